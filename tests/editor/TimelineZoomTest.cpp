// Zoom and scroll of the timeline through the window's keys and wheel, and the waveform's
// columns drawn from the level pictures at any view.
#include "EditorTestSupport.h"

#include <QCursor>
#include <QLabel>
#include <QToolTip>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "LoudnessEnvelope.h"
#include "Mp3Analysis.h"
#include "Mp3Cutter.h"
#include "Mpg123Decoder.h"
#include "TimeField.h"
#include "TimeText.h"
#include "MarkerImage.h"
#include "TrackBar.h"
#include "WavePeaks.h"
#include "Waveform.h"

namespace {

class Zoom : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open(TenMinuteFile());
        ASSERT_TRUE(Prompts->Messages.isEmpty());
        Editor->activateWindow();
    }
    void Wheel(QWidget* target, QPoint at, int notches, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    const TTimelineView& View() const { return Parts().Segment->View(); }
};

TEST_F(Zoom, KeysZoomAboutTheThumbAndCtrlZeroShowsTheWholeFile)
{
    const TEditorParts e = Parts();
    e.Segment->SetPosition(200000);
    ASSERT_TRUE(View().Whole());
    // The mouse away from the timeline: the keys zoom about the thumb.
    QCursor::setPos(Editor->mapToGlobal(QPoint(10, 440)));
    const int thumbColumn = View().PixelOf(200000);
    e.PositionBar->setFocus();
    QTest::keyClick(e.PositionBar, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(static_cast<double>(View().Span()), View().Length() / 2.0, 1.0);
    EXPECT_NEAR(View().PixelOf(200000), thumbColumn, 1);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(e.PositionBar, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().MsPerPixel(), 1.0);
    EXPECT_TRUE(View().InView(200000));
    QTest::keyClick(e.PositionBar, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().MsPerPixel(), 2.0);
    // From a text field too: keys with Ctrl act wherever the focus is.
    e.StartTimeEdit->setFocus();
    QTest::keyClick(e.StartTimeEdit, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(View().Whole());
    EXPECT_EQ(e.StartTimeEdit->text(), QStringLiteral("000:00:00.000"));
}

TEST_F(Zoom, OneKeyOrADoubleClickFillsTheViewWithTheSelectionAnotherZoomsOntoAFlag)
{
    const TEditorParts e = Parts();
    e.Segment->SetSelection(162250, 192250);
    const QImage flag = e.StartMarker->Picture();
    e.PositionBar->setFocus();
    QTest::keyClick(e.PositionBar, Qt::Key_E, Qt::ControlModifier);
    // Both flags in view, near its ends.
    EXPECT_LE(View().From(), 162250);
    EXPECT_GE(View().To(), 192250);
    EXPECT_LT(View().Span(), 30000 * 12 / 10);
    QTest::keyClick(e.PositionBar, Qt::Key_0, Qt::ControlModifier);
    ASSERT_TRUE(View().Whole());
    QTest::mouseDClick(e.Segment->Waveform(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_LE(View().From(), 162250);
    EXPECT_LT(View().Span(), 30000 * 12 / 10);

    // The focused flag at 1 ms a pixel, in the middle of the view.
    e.EndMarker->setFocus();
    QTest::keyClick(e.EndMarker, Qt::Key_M, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View().MsPerPixel(), 1.0);
    EXPECT_TRUE(View().InView(192250));
    EXPECT_NEAR(View().PixelOf(192250), (View().FirstPixel() + View().LastPixel()) / 2, 2);
    // The start flag, out of view to the left, is an arrow at the edge; in view again, a flag.
    EXPECT_NE(e.StartMarker->Picture(), flag);
    EXPECT_LE(e.StartMarker->x(), View().FirstPixel());
    QTest::keyClick(e.EndMarker, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(e.StartMarker->Picture(), flag);
}

TEST_F(Zoom, CtrlWheelZoomsAboutTheMouseAndTheWheelScrollsAZoomedView)
{
    const TEditorParts e = Parts();
    // The bar leaves the wheel to the segment bar beneath it (a real wheel event goes on to
    // the parent; a test's does not, so the rest goes to the segment bar itself).
    QWheelEvent onBar(QPointF(300, 10), e.PositionBar->mapToGlobal(QPointF(300, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.PositionBar, &onBar);
    EXPECT_FALSE(onBar.isAccepted());
    const QPoint at(e.PositionBar->x() + 300, e.PositionBar->y() + 10);
    const TMilliseconds under = View().TimeAt(at.x());
    Wheel(e.Segment, at, 3, Qt::ControlModifier);
    EXPECT_NEAR(static_cast<double>(View().Span()), View().Length() / 8.0, 1.0);
    EXPECT_LE(std::abs(View().TimeAt(at.x()) - under), View().MsPerPixel() + 1);
    // The plain wheel, and with Shift, scrolls: down is later.
    const TMilliseconds from = View().From();
    Wheel(e.Segment, at, -1, Qt::NoModifier);
    EXPECT_GT(View().From(), from);
    Wheel(e.Segment, at, 1, Qt::ShiftModifier);
    EXPECT_EQ(View().From(), from);
    // The whole file does not scroll.
    e.Segment->ShowWholeFile();
    Wheel(e.Segment, at, -1, Qt::NoModifier);
    EXPECT_TRUE(View().Whole());
    // A press on the zoomed bar gives the time of its column.
    e.Segment->ZoomAt(300, 6);
    QTest::mouseClick(e.PositionBar, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(e.Segment->Position(), View().TimeAt(100 + e.PositionBar->x()));
}

TEST_F(Zoom, TheViewFollowsThePositionWhenZoomed)
{
    const TEditorParts e = Parts();
    e.Segment->ZoomAt(View().FirstPixel(), 6);
    ASSERT_EQ(View().From(), 0);
    // A preview's tick past the view: the view pages on to show it.
    e.Segment->SetPosition(300000);
    e.Segment->FollowPosition();
    EXPECT_TRUE(View().InView(300000));
    EXPECT_LT(View().PixelOf(300000), View().LastPixel() - View().Columns() / 16);
}

TEST_F(Zoom, MarkersAndThumbStepByTenSecondsAndAMinuteAndTheThumbJumpsToTheMarkers)
{
    const TEditorParts e = Parts();
    const TMilliseconds length = e.Segment->PositionMaximum();
    const struct {
        QWidget* Target;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        TMilliseconds Start, End, Position;
    } steps[] = {
        {e.StartMarker, Qt::Key_Right, Qt::ControlModifier, 10000, length, 0},
        {e.StartMarker, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 70000, length, 0},
        {e.StartMarker, Qt::Key_Right, Qt::ShiftModifier, 71000, length, 0},
        {e.StartMarker, Qt::Key_Left, Qt::ControlModifier, 61000, length, 0},
        {e.EndMarker, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 61000, length - 60000, 0},
        {e.PositionBar, Qt::Key_Right, Qt::ControlModifier, 61000, length - 60000, 10000},
        {e.PositionBar, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 61000, length - 60000, 70000},
        {e.PositionBar, Qt::Key_Right, Qt::NoModifier, 61000, length - 60000, 70001},
        {e.PositionBar, Qt::Key_BracketRight, Qt::NoModifier, 61000, length - 60000, length - 60000},
        {e.PositionBar, Qt::Key_BracketLeft, Qt::NoModifier, 61000, length - 60000, 61000},
        {e.PositionBar, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 61000, length - 60000, 1000},
        {e.PositionBar, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 61000, length - 60000, 0},
    };
    int i = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(i++);
        s.Target->setFocus();
        QTest::keyClick(s.Target, s.Key, s.Modifiers);
        EXPECT_EQ(e.Segment->StartTime(), s.Start);
        EXPECT_EQ(e.Segment->EndTime(), s.End);
        EXPECT_EQ(e.Segment->Position(), s.Position);
    }
    // Zoomed in at the start, a jump to the end marker brings the view to it.
    e.Segment->ZoomAt(View().FirstPixel(), 8);
    ASSERT_FALSE(View().InView(e.Segment->EndTime()));
    QTest::keyClick(e.PositionBar, Qt::Key_BracketRight);
    EXPECT_EQ(e.Segment->Position(), length - 60000);
    EXPECT_TRUE(View().InView(length - 60000));
    // Not from a text field: there the brackets are typed.
    e.StartTimeEdit->setFocus();
    QTest::keyClick(e.StartTimeEdit, Qt::Key_BracketLeft);
    EXPECT_EQ(e.Segment->Position(), length - 60000);
}

// Mixed-channel levels of the decoded fixture, as the oracle: lowest and highest sample of
// the times from .. to (ms of the timeline).
struct TDecoded {
    std::vector<std::int16_t> Mono;
    long Rate = 0;
    std::int64_t RawStart = 0;
    TWaveColumn Levels(TMilliseconds from, TMilliseconds to) const
    {
        const auto first = static_cast<std::size_t>(RawStart + from * Rate / 1000);
        const auto last = std::min(Mono.size(), static_cast<std::size_t>(RawStart + to * Rate / 1000));
        int low = 0, high = 0;
        for (std::size_t i = first; i < last; ++i) {
            low = std::min<int>(low, Mono[i]);
            high = std::max<int>(high, Mono[i]);
        }
        return {low / 32768.0f, high / 32768.0f, true};
    }
};

TEST(WavePeaks, ColumnsAtSeveralResolutionsMatchTheDecodedSamples)
{
    const std::string path = Fixture("silence_then_tone_44k.mp3").toStdString();
    const TMp3Analysis info = AnalyseMp3File(path);
    TDecoded decoded;
    {
        TMpg123Decoder decoder(path);
        decoded.Rate = decoder.Rate();
        decoded.RawStart = info.Timeline.RawStart;
        std::vector<std::int16_t> stereo(static_cast<std::size_t>(decoder.TotalSamples()) * 2);
        const std::size_t got = decoder.Read(stereo.data(), static_cast<std::size_t>(decoder.TotalSamples()));
        for (std::size_t i = 0; i < got; ++i)
            decoded.Mono.push_back(static_cast<std::int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2));
    }
    const TMilliseconds length = info.DurationMs;
    std::atomic<bool> cancel{false};
    const TEnvelopeSpan whole{info.Timeline.RawStart, info.Timeline.Samples};
    TWavePeaks peaks;
    const auto fine = std::make_shared<TLoudnessEnvelope>(
        ComputeLoudnessEnvelope(path, TWavePeaks::FineColumns(length), cancel, {}, whole));
    peaks.SetLayer(TWavePeaks::TLayer::Fine, fine, 0, length);
    // A column shows at least what its own times hold and at most what the pictures' columns
    // it draws from hold (the quarter-rate decode smears a little either way, more so in
    // columns of a millisecond).
    auto expectWithin = [&](const TWaveColumn& got, TMilliseconds from, TMilliseconds to, TMilliseconds grain) {
        const float off = grain >= TWavePeaks::FinePeakMs ? 0.06f : 0.12f;
        ASSERT_TRUE(got.Known);
        const TWaveColumn narrow = decoded.Levels(from, to);
        const TWaveColumn wide = decoded.Levels(std::max<TMilliseconds>(0, from / grain * grain - grain),
                                                (to + grain - 1) / grain * grain + grain);
        EXPECT_GE(got.High, narrow.High - off);
        EXPECT_LE(got.High, wide.High + off);
        EXPECT_LE(got.Low, narrow.Low + off);
        EXPECT_GE(got.Low, wide.Low - off);
    };

    TTimelineView view(137, 568, length);
    for (const int zoom : {0, 1, 2}) {
        view.ShowWhole();
        view.ZoomAt(137 + 216, std::pow(2.0, zoom));
        SCOPED_TRACE(testing::Message() << "zoom " << zoom << ": " << view.MsPerPixel() << " ms a column");
        EXPECT_FALSE(peaks.WantsDetail(view) && view.MsPerPixel() >= TWavePeaks::FinePeakMs);
        const std::vector<TWaveColumn> columns = peaks.ColumnsFor(view, 137, 432);
        ASSERT_EQ(columns.size(), 432u);
        for (int i = 0; i < 431; ++i) {
            SCOPED_TRACE(i);
            expectWithin(columns[static_cast<std::size_t>(i)], view.ColumnStart(137 + i), view.ColumnStart(138 + i),
                         TWavePeaks::FinePeakMs);
        }
    }
    // Deeper than the fine peaks, the view asks for its stretch decoded in full, and then
    // draws from it.
    view.Show(1500, 1500 + 431);
    EXPECT_TRUE(peaks.WantsDetail(view));
    const TMilliseconds from = 1069, to = 2362;
    peaks.SetLayer(TWavePeaks::TLayer::Detail,
                   std::make_shared<TLoudnessEnvelope>(ComputeLoudnessEnvelope(
                       path, static_cast<int>(to - from), cancel, {},
                       {info.Timeline.RawStart + from * 44100 / 1000, (to - from) * 44100 / 1000})),
                   from, to);
    EXPECT_FALSE(peaks.WantsDetail(view));
    const std::vector<TWaveColumn> deep = peaks.ColumnsFor(view, 137, 432);
    for (int i = 0; i < 431; ++i) {
        SCOPED_TRACE(i);
        expectWithin(deep[static_cast<std::size_t>(i)], view.ColumnStart(137 + i), view.ColumnStart(138 + i), 1);
    }
}

} // namespace

namespace {
// Where the user is: after each zoom or scroll the status line says what is in view, and the
// mouse over the timeline shows the time under it.
TEST_F(Zoom, TheStatusLineSaysWhatIsInViewAndTheMouseShowsItsTime)
{
    const TEditorParts e = Parts();
    const QPoint at(e.PositionBar->x() + 200, e.PositionBar->y() + 10);
    Wheel(e.Segment, at, 20, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(View().MsPerPixel(), 1.0);
    const QString from = QString::fromStdString(MsToTimeText(View().From()));
    const QString to = QString::fromStdString(MsToTimeText(View().To()));
    EXPECT_EQ(e.StatusLine->text(), QString::fromUtf8("显示 %1 至 %2（每像素 1.0 毫秒）").arg(from, to));

    Wheel(e.Segment, at, -1, Qt::NoModifier);  // scrolls later
    EXPECT_TRUE(e.StatusLine->text().contains(QString::fromStdString(MsToTimeText(View().From()))));
    EXPECT_NE(QString::fromStdString(MsToTimeText(View().From())), from);

    // Over the waveform, away from the bar, and over the bar: the time of that column.
    auto* wave = e.Segment->Waveform();
    for (QWidget* over : {static_cast<QWidget*>(wave), static_cast<QWidget*>(e.PositionBar)}) {
        const QPoint local(over == wave ? 150 : 150 + wave->x() - e.PositionBar->x(), 3);
        QMouseEvent move(QEvent::MouseMove, local, over->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(over, &move);
        const int column = over->mapTo(e.Segment, local).x();
        EXPECT_EQ(QToolTip::text(), QString::fromStdString(MsToTimeText(View().TimeAt(column))));
        QToolTip::hideText();
    }

    QTest::keyClick(e.PositionBar, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(e.StatusLine->text(), QString::fromUtf8("显示整个文件（%1）").arg(e.EndTimeEdit->text()));
}
} // namespace

namespace {
// Zoomed deeper than the fine peaks, the stretch in view is decoded and drawn: every column
// of the waveform known, and at 1 ms a column, a tone's columns full of level.
TEST_F(Zoom, ADeepViewIsDecodedAndDrawn)
{
    const TEditorParts e = Parts();
    auto* wave = e.Segment->Waveform();
    const QPoint at(e.PositionBar->x() + 200, e.PositionBar->y() + 10);
    Wheel(e.Segment, at, 20, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(View().MsPerPixel(), 1.0);
    // Waits only bound a failure: the decode runs on a worker.
    QTRY_COMPARE_WITH_TIMEOUT(wave->KnownColumns(), static_cast<int>(wave->Columns().size()), 60000);
    const auto loud = std::count_if(wave->Columns().begin(), wave->Columns().end(),
                                    [](const TWaveColumn& c) { return c.High - c.Low > 0.01f; });
    EXPECT_GT(loud, static_cast<long>(wave->Columns().size()) / 2);
}
} // namespace
