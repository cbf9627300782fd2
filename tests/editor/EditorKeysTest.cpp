// Keyboard, selection length, save notice, waveform and names for assistive technology.
#include "EditorTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

#include "BuiltInTexts.h"
#include "MarkerImage.h"
#include "Mp3Cutter.h"
#include "PictureButton.h"
#include "SidePageControl.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Waveform.h"

namespace {

QString Time(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }

class Keys : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(Fixture("cbr128_stereo_44k_tag.mp3"));
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Editor->activateWindow();
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }
    bool Previewing() const { return Parts().StopButton->isEnabled() && Editor->PreviewTimerActive(); }
};

TEST_F(Keys, MarkersStepByOneFrameOrOneSecondWithTheirFieldsFollowing)
{
    const TEditorParts e = Parts();
    const TMilliseconds length = e.Segment->EndTime();
    // 1152 samples at 44.1 kHz: frame edges at 26.12 ms steps, rounded to whole ms.
    const struct {
        TMarkerImage* Marker;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TMilliseconds Start, End;
    } steps[] = {
        {e.StartMarker, Qt::Key_Right, Qt::NoModifier, 26, length},
        {e.StartMarker, Qt::Key_Right, Qt::NoModifier, 52, length},
        {e.StartMarker, Qt::Key_Right, Qt::ShiftModifier, 1052, length},
        {e.StartMarker, Qt::Key_Left, Qt::NoModifier, 1045, length},
        {e.StartMarker, Qt::Key_Left, Qt::ShiftModifier, 45, length},
        {e.StartMarker, Qt::Key_Left, Qt::ShiftModifier, 0, length}, // not below 0
        {e.StartMarker, Qt::Key_Left, Qt::NoModifier, 0, length},
        {e.EndMarker, Qt::Key_Right, Qt::NoModifier, 0, length}, // not beyond the length
        {e.EndMarker, Qt::Key_Left, Qt::ShiftModifier, 0, length - 1000},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Start);
        Key(s.Marker, s.Key, s.Modifiers);
        EXPECT_EQ(e.Segment->StartTime(), s.Start);
        EXPECT_EQ(e.Segment->EndTime(), s.End);
        EXPECT_EQ(e.StartTimeEdit->text(), Time(s.Start));
        EXPECT_EQ(e.EndTimeEdit->text(), Time(s.End));
        EXPECT_TRUE(s.Marker->hasFocus());
    }
}

TEST_F(Keys, IAndOPutTheMarkersAtTheThumbButNotFromATextField)
{
    const TEditorParts e = Parts();
    e.PositionBar->setValue(1200);
    Key(e.PositionBar, Qt::Key_I);
    EXPECT_EQ(e.Segment->StartTime(), 1200);
    e.PositionBar->setValue(2000);
    Key(e.PositionBar, Qt::Key_O);
    EXPECT_EQ(e.Segment->EndTime(), 2000);
    EXPECT_EQ(e.EndTimeEdit->text(), Time(2000));
    // The start cannot pass the end.
    e.PositionBar->setValue(2500);
    Key(e.PositionBar, Qt::Key_I);
    EXPECT_EQ(e.Segment->StartTime(), 2000);

    // In a text field the keys are text.
    e.FilePages->SetCurrentIndex(1);
    e.TitleEdit->clear();
    e.PositionBar->setValue(100);
    Key(e.TitleEdit, Qt::Key_I);
    QTest::keyClick(e.TitleEdit, Qt::Key_Space);
    QTest::keyClick(e.TitleEdit, Qt::Key_O);
    EXPECT_EQ(e.TitleEdit->text(), QStringLiteral("i o"));
    EXPECT_EQ(e.Segment->StartTime(), 2000);
    EXPECT_FALSE(Previewing());
}

TEST_F(Keys, SelectionLengthFollowsEveryMarkerMove)
{
    const TEditorParts e = Parts();
    auto* length = Editor->findChild<QLabel*>(QStringLiteral("SelectionLength"));
    ASSERT_TRUE(length);
    EXPECT_EQ(length->text(), Time(e.Segment->EndTime()));
    EnterTime(e.StartTimeEdit, QStringLiteral("000:00:01.000"));
    EXPECT_EQ(length->text(), Time(e.Segment->EndTime() - 1000));
    Key(e.EndMarker, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(length->text(), Time(e.Segment->EndTime() - 1000));
    EXPECT_EQ(e.Segment->EndTime() - e.Segment->StartTime(), e.Segment->SelectionLength());
    // The waveform's highlight is the selection.
    const TWaveform* wave = e.Segment->Waveform();
    EXPECT_EQ(wave->SelectionFrom(), 1000);
    EXPECT_EQ(wave->SelectionTo(), e.Segment->EndTime());
}

TEST_F(Keys, SpacePlaysTheSelectionAloneAndStopsAtItsEnd)
{
    // Ten minutes: a preview to the end of the file outlasts the test however slow it runs.
    Open(TenMinuteFile());
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const TEditorParts e = Parts();
    EnterTime(e.StartTimeEdit, QStringLiteral("000:00:01.000"));
    EnterTime(e.EndTimeEdit, QStringLiteral("000:00:01.400"));
    Key(e.PositionBar, Qt::Key_Space);
    ASSERT_TRUE(Previewing());
    EXPECT_EQ(e.PositionBar->value(), 1000);
    // It ends by itself at the end marker, well before the file's end; the thumb never
    // passes the end marker.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Previewing(); }, 60000));
    EXPECT_LE(e.PositionBar->value(), 1400 + 50);
    EXPECT_TRUE(e.PlayButton->isEnabled());

    // Space again starts it, and Space during it stops it; so does Escape.
    for (Qt::Key stop : {Qt::Key_Space, Qt::Key_Escape}) {
        Key(e.PositionBar, Qt::Key_Space);
        ASSERT_TRUE(Previewing());
        QTest::keyClick(Editor.get(), stop);
        EXPECT_FALSE(Previewing());
    }
    // The dialog's choices still play on past the end marker, to the end of the file.
    Prompts->PlayStartAnswers = {0};
    e.PlayButton->click();
    ASSERT_TRUE(Previewing());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            EXPECT_TRUE(Previewing());
            return e.PositionBar->value() > 1400 + 200;
        },
        60000));
    e.StopButton->click();
}

TEST_F(Keys, TabAfterPlayReachesStop)
{
    const TEditorParts e = Parts();
    e.PlayButton->setFocus(Qt::TabFocusReason);
    Prompts->PlayStartAnswers = {0};
    QTest::keyClick(e.PlayButton, Qt::Key_Space);
    ASSERT_TRUE(Previewing());
    // The focus moved from the play button, now off, to the stop button.
    EXPECT_TRUE(e.StopButton->hasFocus());
    QTest::keyClick(e.StopButton, Qt::Key_Space);
    EXPECT_FALSE(Previewing());
    EXPECT_TRUE(e.PlayButton->hasFocus());
    EXPECT_EQ(e.PlayButton->nextInFocusChain(), e.StopButton);
}

TEST_F(Keys, CtrlKeysOpenSaveAndClose)
{
    const TEditorParts e = Parts();
    // Ctrl+S saves, from a text field too; the status line names the file and its length.
    const QString out = Folder.filePath(QStringLiteral("part.mp3"));
    EnterTime(e.StartTimeEdit, QStringLiteral("000:00:01.000"));
    Prompts->SaveAnswers = {out};
    Key(e.StartTimeEdit, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(out));
    EXPECT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_TRUE(e.StatusLine->text().contains(out)) << e.StatusLine->text().toStdString();
    EXPECT_TRUE(e.StatusLine->text().startsWith(QStringLiteral("已保存")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e.StatusLine)->text(QAccessible::Name), e.StatusLine->text());

    // Ctrl+O opens; a file that is no MP3 is announced on the status line as well.
    Prompts->OpenAnswers = {Fixture("wav_renamed.mp3")};
    Key(e.PositionBar, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(e.StatusLine->text().endsWith(BuiltInMessages().Ms_NotMP3));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(e.StatusLine)->text(QAccessible::Name), e.StatusLine->text());
    EXPECT_FALSE(e.SaveButton->isEnabled());
    // Without a loaded file Ctrl+S does nothing.
    Prompts->SaveAnswers = {Folder.filePath(QStringLiteral("none.mp3"))};
    QTest::keyClick(Editor.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Prompts->SaveAnswers.size(), 1);

    QTest::keyClick(Editor.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Editor->isVisible());
}

TEST_F(Keys, WaveformArrivesAfterAnOpenAndGoesWithTheNext)
{
    const TEditorParts e = Parts();
    const TWaveform* wave = e.Segment->Waveform();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wave->KnownColumns() == wave->width(); }, 30000));
    Prompts->OpenAnswers = {Fixture("wav_renamed.mp3")};
    e.OpenButton->click();
    EXPECT_EQ(wave->KnownColumns(), 0);
}

TEST_F(Keys, EveryControlHasANameAndTheRightRole)
{
    const TEditorParts e = Parts();
    const QList<QWidget*> controls = {
        e.MinimiseButton, e.CloseButton, e.OpenButton, e.SaveButton, e.AboutButton, e.PlayButton,
        e.StopButton, e.StartTimeEdit, e.EndTimeEdit, e.StartMarker, e.EndMarker, e.PositionBar,
        e.FilePages, e.IncludeTagCheck, e.TitleEdit, e.ArtistEdit, e.AlbumEdit, e.GenreCombo,
        e.TrackEdit, e.YearEdit, e.CommentEdit, e.Segment->Waveform(), e.StatusLine};
    for (QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->accessibleName().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(face);
        // A list box reads out its choice; its name comes from its caption.
        if (w != e.GenreCombo) {
            EXPECT_EQ(face->text(QAccessible::Name), w->accessibleName());
        }
        // Chinese, as the window is.
        const QString name = w->accessibleName();
        EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 0x4e00; })
                    || w == e.StatusLine);
    }
    // Fields are named by their captions, which are their buddies.
    const std::pair<QLabel*, QWidget*> captions[] = {
        {e.StartTimeCaption, e.StartTimeEdit}, {e.EndTimeCaption, e.EndTimeEdit}, {e.TitleCaption, e.TitleEdit},
        {e.ArtistCaption, e.ArtistEdit},       {e.AlbumCaption, e.AlbumEdit},     {e.GenreCaption, e.GenreCombo},
        {e.TrackCaption, e.TrackEdit},         {e.YearCaption, e.YearEdit},       {e.CommentCaption, e.CommentEdit}};
    for (const auto& [caption, field] : captions) {
        EXPECT_EQ(caption->buddy(), field);
        EXPECT_TRUE(caption->text().startsWith(field->accessibleName()));
    }
    const std::pair<QWidget*, QAccessible::Role> roles[] = {
        {e.OpenButton, QAccessible::Button},   {e.PlayButton, QAccessible::Button},
        {e.StartTimeEdit, QAccessible::EditableText}, {e.TitleEdit, QAccessible::EditableText},
        {e.PositionBar, QAccessible::Slider},  {e.IncludeTagCheck, QAccessible::CheckBox},
        {e.GenreCombo, QAccessible::ComboBox}, {Editor.get(), QAccessible::Window},
    };
    for (const auto& [w, role] : roles)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->role(), role) << w->objectName().toStdString();

    // The page switcher is a list of tabs, the current one selected, then the page shown.
    QAccessibleInterface* pages = QAccessible::queryAccessibleInterface(e.FilePages);
    EXPECT_EQ(pages->role(), QAccessible::PageTabList);
    const int tabs = 3; // information, tags, segments
    ASSERT_EQ(pages->childCount(), tabs + 1);
    for (int i = 0; i < tabs; ++i) {
        QAccessibleInterface* tab = pages->child(i);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), e.FilePages->TabCaption(i));
        EXPECT_EQ(tab->state().selected, e.FilePages->CurrentIndex() == i);
        EXPECT_EQ(pages->indexOfChild(tab), i);
    }
    EXPECT_EQ(pages->child(tabs)->object(), e.InfoPage);
    e.FilePages->SetCurrentIndex(1);
    EXPECT_TRUE(pages->child(1)->state().selected);
    EXPECT_EQ(pages->child(tabs)->object(), e.TagPage);
}

// The picture counts in the markers' time: a click 1.25 s into the file shows at 1.25 s of
// the picture, not the encoder's and the decoder's delay (25 ms, five columns) later.
TEST_F(Keys, WaveformShowsASoundAtTheMarkersTime)
{
    Open(Fixture("click_44k.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    const TEditorParts e = Parts();
    const TWaveform* wave = e.Segment->Waveform();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave->KnownColumns() == wave->width(); }, 60000));
    const std::vector<TWaveColumn>& columns = wave->Columns();
    ASSERT_EQ(static_cast<int>(columns.size()), wave->width());
    const auto loudest = static_cast<int>(
        std::max_element(columns.begin(), columns.end(),
                         [](const TWaveColumn& a, const TWaveColumn& b) { return a.High - a.Low < b.High - b.Low; })
        - columns.begin());
    const TMilliseconds length = Editor->Engine()->Analysis().DurationMs;
    ASSERT_EQ(length, 2000);
    EXPECT_NEAR(loudest, 1250 * (wave->width() - 1) / length, 1);
}

} // namespace
