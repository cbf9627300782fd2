// The window made larger: the timeline, the waveform and the segment list take the room,
// the buttons keep to the right, the size comes back in the next run, and a double-click on
// the title strip maximises and restores.
#include "EditorTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "BorderlessChrome.h"
#include "PictureButton.h"
#include "SegmentBar.h"
#include "SegmentPage.h"
#include "SidePageControl.h"
#include "TitleBar.h"
#include "TrackBar.h"
#include "Waveform.h"

namespace {

class Grow : public EditorTest {
protected:
    QTableWidget* List() const { return Editor->findChild<QTableWidget*>(QStringLiteral("SegmentList")); }
    // Where the parts lie, as the size's test reads them.
    struct TPlaces {
        int TimelineWidth, WaveHeight, ListWidth, StatusBottom, AboutRight, CloseRight;
    };
    TPlaces Places() const
    {
        const TEditorParts e = Parts();
        return {e.Segment->View().Columns(), e.Segment->Waveform()->height(), List()->width(),
                e.StatusLine->geometry().bottom(), e.AboutButton->geometry().right(),
                e.CloseButton->mapTo(Editor.get(), QPoint(e.CloseButton->width(), 0)).x()};
    }
};

TEST_F(Grow, TheTimelineWaveformAndListTakeTheRoomAndTheSizeComesBack)
{
    Open(Fixture("cbr128_stereo_44k_tag.mp3"));
    ASSERT_TRUE(Prompts->Messages.isEmpty());
    EXPECT_EQ(Editor->size(), QSize(592, 452));
    EXPECT_EQ(Editor->minimumSize(), QSize(592, 452));
    // The segment page in view, as the list's width is looked at.
    Parts().FilePages->SetCurrentIndex(2);
    const TPlaces before = Places();
    Editor->resize(900, 700);
    QApplication::processEvents();
    const TPlaces after = Places();
    EXPECT_EQ(after.TimelineWidth, before.TimelineWidth + 308);
    EXPECT_GT(after.WaveHeight, before.WaveHeight + 100);
    EXPECT_EQ(after.ListWidth, before.ListWidth + 308);
    EXPECT_EQ(after.StatusBottom, before.StatusBottom + 248);
    EXPECT_EQ(after.AboutRight, before.AboutRight + 308);
    EXPECT_EQ(after.CloseRight, before.CloseRight + 308);
    // The whole file still fits the timeline; the list needs no sideways scroll.
    EXPECT_TRUE(Parts().Segment->View().Whole());
    EXPECT_FALSE(List()->horizontalScrollBar()->isVisible());
    // The rounded shape follows the size.
    EXPECT_EQ(Editor->mask(), RoundedWindowRegion(QRect(0, 0, 900, 700)));

    // The next run starts at the size this one closed at; smaller than the default it cannot be.
    StartAnew();
    EXPECT_EQ(Editor->size(), QSize(900, 700));
    Editor->resize(300, 200);
    EXPECT_EQ(Editor->size(), QSize(592, 452));
}

TEST_F(Grow, ADoubleClickOnTheTitleStripMaximisesAndRestores)
{
    auto* strip = Editor->findChild<TTitleBar*>();
    ASSERT_NE(strip, nullptr);
    // Two presses in quick succession: the window manager holds the pointer between them
    // while it moves the window, so no double-click event comes.
    for (const bool maximised : {true, false}) {
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(300, 50));
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(300, 50));
        EXPECT_EQ(Editor->isMaximized(), maximised);
    }
}

} // namespace
