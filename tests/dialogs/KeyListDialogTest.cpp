// The key list, and what every dialog shows assistive technology and the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "AboutBox.h"
#include "FormShadow.h"
#include "KeyListDialog.h"
#include "KeyListTexts.h"
#include "ModalDriver.h"
#include "PictureButton.h"
#include "PlayStartDialog.h"
#include "X11Stacking.h"

namespace {
// Each test runs under the same compositing override and resets it afterwards.
class KeyListDialog : public ::testing::Test {
protected:
    void SetUp() override { SetCompositingManagerOverride(1); }
    void TearDown() override { SetCompositingManagerOverride(-1); }
};

// Counts the top-level TFormShadow windows that are still open.
int ShadowWindows()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<TFormShadow*>(w) != nullptr;
    return count;
}

// True when any character is at or above U+4E00. An empty string, or one in plain ASCII, gives
// false.
bool Chinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00; });
}
}  // namespace

TEST_F(KeyListDialog, ListsEveryGroupAndKeyAsTheTextsHaveThem)
{
    // The expectations come from the built-in data, so the test follows changes to the list rather
    // than fixed strings.
    const QList<TKeyListGroup> groups = BuiltInKeyList();
    const TKeyListTexts texts = BuiltInKeyListTexts();
    bool shown = false;
    WhenModal<TKeyListDialog>([&](TKeyListDialog* dialog) {
        shown = true;
        QTreeWidget* list = dialog->List();
        EXPECT_EQ(list, PartOf<QTreeWidget>(dialog, "KeyList"));
        EXPECT_TRUE(list->hasFocus());  // the arrows read it at once
        EXPECT_EQ(list->headerItem()->text(0), texts.KeyColumn);
        EXPECT_EQ(list->headerItem()->text(1), texts.ActionColumn);
        // These are ASSERTs because the loops below index groups and items by the same counts; a
        // mismatch would overrun them.
        ASSERT_EQ(list->topLevelItemCount(), groups.size());
        for (int g = 0; g < groups.size(); ++g) {
            const QTreeWidgetItem* heading = list->topLevelItem(g);
            EXPECT_EQ(heading->text(0), groups[g].Title);
            EXPECT_TRUE(heading->isExpanded());
            ASSERT_EQ(heading->childCount(), groups[g].Entries.size());
            for (int e = 0; e < heading->childCount(); ++e) {
                SCOPED_TRACE(groups[g].Entries[e].Action.toStdString());
                // A key cell is the entry's keys joined with the texts' separator, in their listed
                // order.
                EXPECT_EQ(heading->child(e)->text(0), groups[g].Entries[e].Keys.join(texts.KeySeparator));
                EXPECT_EQ(heading->child(e)->text(1), groups[g].Entries[e].Action);
                EXPECT_TRUE(Chinese(heading->child(e)->text(1)));
            }
        }
        // The && checks that the shadow exists before asking whether it is visible.
        EXPECT_TRUE(dialog->Shadow() && dialog->Shadow()->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ShowKeyListDialog();
    EXPECT_TRUE(shown);
    // After Escape, no shadow may remain.
    EXPECT_EQ(ShadowWindows(), 0);
}

TEST_F(KeyListDialog, GroupsCoverEveryTaskAndNoKeyTwiceInOneGroup)
{
    const QList<TKeyListGroup> groups = BuiltInKeyList();
    EXPECT_GE(groups.size(), 7);
    for (const TKeyListGroup& group : groups) {
        SCOPED_TRACE(group.Title.toStdString());
        EXPECT_TRUE(Chinese(group.Title));
        EXPECT_FALSE(group.Entries.isEmpty());
        QStringList seen;
        for (const TKeyListEntry& entry : group.Entries) {
            EXPECT_FALSE(entry.Keys.isEmpty());
            EXPECT_FALSE(entry.Action.isEmpty());
            // A key with a meaning of its own per control says on which: the words before
            // the colon.
            for (const QString& key : entry.Keys) {
                // The prefix is the action's text before the first full-width colon, or the whole
                // action if it has none. A key may repeat within a group only when this prefix
                // differs.
                const QString where = entry.Action.section(QStringLiteral("："), 0, 0);
                EXPECT_FALSE(seen.contains(key + where)) << key.toStdString();
                seen << key + where;
            }
        }
    }
    // A tooltip names its keys after what the button does.
    EXPECT_EQ(HintWithKeys(QStringLiteral("打开"), {QStringLiteral("Ctrl+O")}), QStringLiteral("打开（Ctrl+O）"));
    EXPECT_EQ(HintWithKeys(QStringLiteral("停止"), {QStringLiteral("Space"), QStringLiteral("Esc")}),
              QStringLiteral("停止（Space / Esc）"));
    EXPECT_EQ(HintWithKeys(QStringLiteral("关于"), {}), QStringLiteral("关于"));
}

// Each dialog is a named dialog to assistive technology, its close button named as well;
// Enter presses the button with the focus, the close button included (not the default OK).
TEST_F(KeyListDialog, EveryDialogAndItsCloseButtonAreNamedAndEnterPressesTheFocusedButton)
{
    const struct {
        const char* Kind;
        std::function<TSkinnedDialog*()> Make;
        const char* OtherButton;  // a button besides OK, or nullptr
    } dialogs[] = {
        {"about", [] { return new TAboutBox(nullptr); }, nullptr},
        {"play start", [] { return new TPlayStartDialog(nullptr); }, "CancelButton"},
        {"key list", [] { return new TKeyListDialog(nullptr); }, nullptr},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.Kind);
        TSkinnedDialog* dialog = d.Make();
        // The unique_ptr deletes the dialog on each iteration, including when an ASSERT below
        // leaves the test early.
        const std::unique_ptr<QDialog> owner(dialog);
        EXPECT_TRUE(Chinese(dialog->accessibleName()));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->role(), QAccessible::Dialog);
        EXPECT_EQ(face->text(QAccessible::Name), dialog->accessibleName());
        QAccessibleInterface* close = QAccessible::queryAccessibleInterface(dialog->CloseButton());
        EXPECT_EQ(close->role(), QAccessible::Button);
        EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("关闭"));
        EXPECT_EQ(dialog->CloseButton()->toolTip(), QStringLiteral("关闭"));

        // Enter on a button: that button's answer.
        QList<std::pair<QAbstractButton*, int>> presses = {{PartOf<QPushButton>(dialog, "OkButton"), QDialog::Accepted},
                                                          {dialog->CloseButton(), QDialog::Rejected}};
        if (d.OtherButton)
            presses.append({PartOf<QPushButton>(dialog, d.OtherButton), QDialog::Rejected});
        for (const auto& [button, answer] : presses) {
            SCOPED_TRACE(button->objectName().toStdString());
            // The result is reset before each press, so a result left over from the previous press
            // cannot satisfy the check.
            dialog->setResult(-1);
            // Each earlier press hid the dialog, so it is shown again before the next button is
            // tried.
            dialog->show();
            button->setFocus();
            // Enter goes to the focused button itself, which must answer with its own result
            // rather than the default OK.
            QTest::keyClick(button, Qt::Key_Return);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), answer);
        }
    }
}
