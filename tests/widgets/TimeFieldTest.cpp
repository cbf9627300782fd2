#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "TimeField.h"

TEST(TimeField, EditedComesFromTypingAndSetTextButNotFromTheQuietSetters)
{
    QWidget host;
    auto* field = new TTimeField(&host);
    host.show();
    QSignalSpy edited(field, &TTimeField::Edited);
    ASSERT_EQ(field->text(), QStringLiteral("000:00:00.000"));

    field->SetTextQuietly(QStringLiteral("000:01:00.000"));
    field->RewriteKeepingCaret(QStringLiteral("000:02:00.000"));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("000:02:00.000"));

    field->setText(QStringLiteral("000:03:00.000"));
    EXPECT_EQ(edited.count(), 1);
    field->setFocus();
    field->setCursorPosition(5);
    QTest::keyClicks(field, QStringLiteral("4"));
    EXPECT_EQ(edited.count(), 2);
    EXPECT_EQ(field->text(), QStringLiteral("000:04:00.000"));
}

TEST(TimeField, FieldTextShowsAnEmptyPositionAsASpace)
{
    QWidget host;
    auto* field = new TTimeField(&host);
    host.show();
    field->setFocus();
    field->setCursorPosition(5);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->FieldText(), QStringLiteral("000:0 :00.000"));
}

TEST(TimeField, RewriteKeepsTheCaretOrTheSelection)
{
    QWidget host;
    auto* field = new TTimeField(&host);
    host.show();
    field->setCursorPosition(8);
    field->RewriteKeepingCaret(QStringLiteral("001:00:00.000"));
    EXPECT_EQ(field->cursorPosition(), 8);
    field->setSelection(4, 2);
    field->RewriteKeepingCaret(QStringLiteral("002:00:00.000"));
    EXPECT_EQ(field->selectionStart(), 4);
    EXPECT_EQ(field->selectedText(), QStringLiteral("00"));
}
