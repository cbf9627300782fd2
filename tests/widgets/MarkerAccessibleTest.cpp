// The marker picture to assistive technology: a slider whose value its owner sets, and
// whose value a screen reader can ask to change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>

#include "MarkerImage.h"

namespace {

TEST(MarkerAccessible, IsASliderReadingItsTimeText)
{
    QWidget parent;
    auto* marker = new TMarkerImage(&parent);
    marker->setAccessibleName(QStringLiteral("start"));
    marker->SetValue(61500, 0, 120000, QStringLiteral("000:01:01.500"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(marker);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->role(), QAccessible::Slider);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("start"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("000:01:01.500"));
    QAccessibleValueInterface* value = face->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currentValue().toLongLong(), 61500);
    EXPECT_EQ(value->minimumValue().toLongLong(), 0);
    EXPECT_EQ(value->maximumValue().toLongLong(), 120000);
    EXPECT_EQ(value->minimumStepSize().toLongLong(), 1);

    // The owner moves it; the reader reads the new value.
    marker->SetValue(1000, 0, 120000, QStringLiteral("000:00:01.000"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("000:00:01.000"));
    EXPECT_EQ(value->currentValue().toLongLong(), 1000);
}

TEST(MarkerAccessible, ASetValueIsAskedOfTheOwnerNotTaken)
{
    QWidget parent;
    auto* marker = new TMarkerImage(&parent);
    marker->SetValue(0, 0, 5000, QStringLiteral("0"));
    QSignalSpy texts(marker, &TMarkerImage::ValueTextWanted);
    QSignalSpy numbers(marker, &TMarkerImage::ValueWanted);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(marker);
    ASSERT_TRUE(face);

    face->setText(QAccessible::Value, QStringLiteral("1:44"));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0][0].toString(), QStringLiteral("1:44"));
    face->valueInterface()->setCurrentValue(2500);
    ASSERT_EQ(numbers.size(), 1);
    EXPECT_EQ(numbers[0][0].toLongLong(), 2500);
    // What is no number is not passed on.
    face->valueInterface()->setCurrentValue(QStringLiteral("soon"));
    EXPECT_EQ(numbers.size(), 1);
    // Until the owner says so, the value stays.
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("0"));
    // Its name is not its value.
    face->setText(QAccessible::Name, QStringLiteral("end"));
    EXPECT_EQ(texts.size(), 1);
}

}  // namespace
