// The time field: what is typed is reported only on Enter or when the field is left.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "TimeField.h"

TEST(TimeField, TypingIsReportedOnlyOnEnterOrLeavingAndOnlyWhenChanged)
{
    QWidget host;
    auto* field = new TTimeField(&host);
    host.show();
    QSignalSpy committed(field, &TTimeField::Committed);
    ASSERT_EQ(field->text(), QStringLiteral("000:00:00.000"));

    field->SetTextQuietly(QStringLiteral("000:01:00.000"));
    field->setFocus();
    field->selectAll();
    // Digits one by one: nothing is reported while typing.
    for (const QChar c : QStringLiteral("001:23:50.000"))
        QTest::keyClick(field, c.toLatin1());
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("001:23:50.000"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(committed.count(), 1);
    // Enter on the text last set reports nothing.
    field->SetTextQuietly(field->text());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(committed.count(), 1);

    // (Leaving the field is tried in the window, whose focus moves for sure.)
}

TEST(TimeField, EscapePutsBackTheTextLastSet)
{
    QWidget host;
    auto* field = new TTimeField(&host);
    host.show();
    QSignalSpy committed(field, &TTimeField::Committed);
    field->SetTextQuietly(QStringLiteral("000:02:00.000"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("99"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("000:02:00.000"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(committed.count(), 0);
    field->setText(QStringLiteral("7"));
    field->Revert();
    EXPECT_EQ(field->text(), QStringLiteral("000:02:00.000"));
}
