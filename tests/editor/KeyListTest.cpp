// Keys you can find: F1's list holds every key the window takes, the buttons' tooltips name
// their keys, the markers are sliders to assistive technology and Enter presses the
// focused button.
#include "EditorTestSupport.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

#include "../dialogs/ModalDriver.h"
#include "AboutBox.h"
#include "KeyListDialog.h"
#include "KeyListTexts.h"
#include "MarkerImage.h"
#include "PictureButton.h"
#include "SegmentPage.h"
#include "SidePageControl.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TimelineTexts.h"
#include "TrackBar.h"

namespace {

QString Time(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }

// Every key and gesture text of the list.
QSet<QString> ListedKeys()
{
    QSet<QString> keys;
    for (const TKeyListGroup& group : BuiltInKeyList())
        for (const TKeyListEntry& entry : group.Entries)
            for (const QString& key : entry.Keys)
                keys.insert(key);
    return keys;
}

QString PortableText(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

// Whether the window, with no control taking it first, takes the key.
bool WindowTakes(QWidget* window, const QKeyCombination& key)
{
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(window, &press);
    return press.isAccepted();
}

// No file loaded, so no key can start anything lasting.
class KeyList : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Editor->activateWindow();
    }
};

TEST_F(KeyList, F1OpensTheKeyListFromAnywhereAndTheAboutButtonTheAboutBox)
{
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));  // the time fields take the focus
    const TEditorParts e = Parts();
    for (QWidget* from : {static_cast<QWidget*>(Editor.get()), static_cast<QWidget*>(e.StartTimeEdit)}) {
        SCOPED_TRACE(from->objectName().toStdString());
        // Active again after the last dialog, as the window's keys need.
        Editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
        bool shown = false;
        WhenModal<TKeyListDialog>([&](TKeyListDialog* dialog) {
            shown = true;
            EXPECT_EQ(dialog->parentWidget(), Editor.get());
            EXPECT_GT(dialog->List()->topLevelItemCount(), 0);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        from->setFocus();
        QTest::keyClick(from, Qt::Key_F1);
        EXPECT_TRUE(shown);
    }
    bool about = false;
    WhenModal<TAboutBox>([&](TAboutBox* box) {
        about = true;
        box->accept();
    });
    e.AboutButton->click();
    EXPECT_TRUE(about);
}

// The list cannot drift from the keys: whatever shortcut the window installs, and whatever
// plain key it takes itself, is listed.
TEST_F(KeyList, EveryShortcutAndEveryKeyTheWindowTakesIsListed)
{
    const QSet<QString> listed = ListedKeys();
    const QList<QShortcut*> shortcuts = Editor->findChildren<QShortcut*>();
    ASSERT_GE(shortcuts.size(), 8);
    QSet<QString> installed;
    for (const QShortcut* shortcut : shortcuts)
        for (const QKeySequence& keys : shortcut->keys()) {
            installed.insert(PortableText(keys));
            EXPECT_TRUE(listed.contains(PortableText(keys))) << PortableText(keys).toStdString();
        }

    QList<Qt::Key> plain;
    for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key)
        plain << static_cast<Qt::Key>(key);
    // Backtab is how Qt reports Shift+Tab, which the list names.
    for (int key = Qt::Key_Escape; key <= Qt::Key_PageDown; ++key)
        if (key != Qt::Key_Backtab)
            plain << static_cast<Qt::Key>(key);
    for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
        plain << static_cast<Qt::Key>(key);
    int taken = 0;
    for (Qt::Key key : plain) {
        const QString text = PortableText(QKeySequence(key));
        // A shortcut's key would carry out its work (F1 its dialog); it is listed above.
        if (installed.contains(text) || !WindowTakes(Editor.get(), QKeyCombination(key)))
            continue;
        ++taken;
        EXPECT_TRUE(listed.contains(text)) << text.toStdString();
    }
    EXPECT_GE(taken, 8);  // Space, Esc, I, O, X, [, ], Return, Enter, Tab

    // And back: a key the list gives the window (not one control) is one it takes, or a
    // shortcut of it.
    for (const TKeyListGroup& group : BuiltInKeyList())
        for (const TKeyListEntry& entry : group.Entries) {
            if (entry.Action.contains(QStringLiteral("：")))
                continue;  // a control's own key
            for (const QString& key : entry.Keys) {
                const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
                const bool aKey = std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
                if (!aKey)
                    continue;
                ASSERT_EQ(sequence.count(), 1) << key.toStdString();
                EXPECT_TRUE(installed.contains(key) || WindowTakes(Editor.get(), sequence[0])) << key.toStdString();
            }
        }
}

TEST_F(KeyList, EachButtonsTooltipNamesItsKey)
{
    const TEditorParts e = Parts();
    const TKeyNames k = BuiltInKeyNames();
    auto* page = Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"));
    ASSERT_TRUE(page);
    const struct {
        QWidget* Button;
        QStringList Keys;
    } buttons[] = {
        {e.OpenButton, {k.Open}},
        {e.SaveButton, {k.Save}},
        {e.CloseButton, {k.Quit}},
        {e.PlayButton, {k.Space}},
        {e.StopButton, {k.Space, k.Escape}},
        {page->findChild<QPushButton*>(QStringLiteral("AddSegmentButton")), {k.AddSegment}},
        {page->findChild<QPushButton*>(QStringLiteral("RemoveSegmentButton")), {k.RemoveSegment}},
    };
    const QSet<QString> listed = ListedKeys();
    for (const auto& b : buttons) {
        ASSERT_TRUE(b.Button);
        SCOPED_TRACE(b.Button->objectName().toStdString());
        for (const QString& key : b.Keys) {
            EXPECT_TRUE(b.Button->toolTip().contains(key)) << b.Button->toolTip().toStdString();
            EXPECT_TRUE(listed.contains(key));
        }
    }
    EXPECT_EQ(e.OpenButton->toolTip(), HintWithKeys(e.OpenButton->accessibleName(), {k.Open}));
}

class MarkerSlider : public OpenedEditorTest {};

TEST_F(MarkerSlider, TheFlagsAreSlidersWhoseValueIsTheirTimeAndCanBeSet)
{
    const TEditorParts e = Parts();
    const TMilliseconds length = e.Segment->EndTime();
    QAccessibleInterface* start = QAccessible::queryAccessibleInterface(e.StartMarker);
    QAccessibleInterface* end = QAccessible::queryAccessibleInterface(e.EndMarker);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->role(), QAccessible::Slider);
    EXPECT_EQ(end->role(), QAccessible::Slider);
    EXPECT_EQ(start->text(QAccessible::Name), BuiltInEditorTexts().StartMarkerName);
    EXPECT_EQ(start->text(QAccessible::Value), Time(0));
    EXPECT_EQ(end->text(QAccessible::Value), Time(length));
    EXPECT_EQ(end->valueInterface()->maximumValue().toLongLong(), length);

    const TTimelineTexts refusals = BuiltInTimelineTexts();
    const struct {
        QAccessibleInterface* Flag;
        QString Text;
        TMilliseconds Start, End;
        QString Refusal;  // the start of the status line's reason; empty: taken
    } sets[] = {
        {start, QStringLiteral("0:01"), 1000, length, {}},
        {end, QStringLiteral("2.5"), 1000, 2500, {}}, // seconds, as in the time fields
        {start, QStringLiteral("000:00:01.250"), 1250, 2500, {}},
        {start, QStringLiteral("soon"), 1250, 2500, refusals.UnreadableTime.arg(QStringLiteral("soon"))},
        {start, QStringLiteral("0:02.600"), 1250, 2500, refusals.StartAfterEnd.arg(Time(2500))},
        {end, QStringLiteral("0:01"), 1250, 2500, refusals.EndBeforeStart.arg(Time(1250))},
        {end, QStringLiteral("9:00"), 1250, 2500, refusals.PastTheLength.arg(Time(length))},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.Text.toStdString());
        e.StatusLine->clear();
        s.Flag->setText(QAccessible::Value, s.Text);
        EXPECT_EQ(e.Segment->StartTime(), s.Start);
        EXPECT_EQ(e.Segment->EndTime(), s.End);
        // Read back as it now stands, the fields agreeing.
        EXPECT_EQ(start->text(QAccessible::Value), Time(s.Start));
        EXPECT_EQ(end->text(QAccessible::Value), Time(s.End));
        EXPECT_EQ(start->valueInterface()->currentValue().toLongLong(), s.Start);
        EXPECT_EQ(e.StartTimeEdit->text(), Time(s.Start));
        EXPECT_EQ(e.EndTimeEdit->text(), Time(s.End));
        EXPECT_EQ(e.StatusLine->text(), s.Refusal);
    }
    // The bounds follow the other flag.
    EXPECT_EQ(start->valueInterface()->maximumValue().toLongLong(), 2500);
    EXPECT_EQ(end->valueInterface()->minimumValue().toLongLong(), 1250);
    // A number is taken as ms, within the bounds.
    end->valueInterface()->setCurrentValue(99999);
    EXPECT_EQ(e.Segment->EndTime(), length);
    // A key step is read out too.
    e.StartMarker->setFocus();
    QTest::keyClick(e.StartMarker, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(start->text(QAccessible::Value), Time(2250));
}

TEST_F(MarkerSlider, EnterPressesTheFocusedButtonButNotFromATextField)
{
    const TEditorParts e = Parts();
    // A push button of the window: the play button asks where to start.
    Prompts->PlayStartAnswers = {-1, -1};
    e.PlayButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e.PlayButton, Qt::Key_Return);
    EXPECT_EQ(Prompts->PlayStartAnswers.size(), 1);
    QTest::keyClick(e.PlayButton, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(Prompts->PlayStartAnswers.isEmpty());
    // A picture button: open asks for a file.
    const qsizetype asked = Prompts->OpenFolders.size();
    e.OpenButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e.OpenButton, Qt::Key_Return);
    EXPECT_EQ(Prompts->OpenFolders.size(), asked + 1);
    // A button on a page: the segment list's add.
    e.FilePages->SetCurrentIndex(2);
    auto* page = Editor->findChild<TSegmentPage*>(QStringLiteral("SegmentPage"));
    auto* add = page->findChild<QPushButton*>(QStringLiteral("AddSegmentButton"));
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(page->List().Items.size(), 1u);
    // In a time field Enter takes the time and presses nothing.
    Prompts->PlayStartAnswers = {-1};
    EnterTime(e.StartTimeEdit, QStringLiteral("0:01"));
    EXPECT_EQ(e.Segment->StartTime(), 1000);
    EXPECT_EQ(Prompts->PlayStartAnswers.size(), 1);
    EXPECT_EQ(page->List().Items.size(), 1u);
}

}  // namespace
