// The segment bar's view of the timeline: zoom, scroll, following the preview, and the
// waveform drawn for whatever is in view.
#include "SegmentBar.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "EditorColours.h"
#include "MarkerImage.h"
#include "TimeText.h"
#include "TimelineTexts.h"
#include "TrackBar.h"
#include "Waveform.h"

#include <cmath>

namespace {
constexpr double ZoomStep = 2.0;
// One notch of a wheel scrolls this share of the view.
constexpr double WheelScroll = 0.125;
}

void TSegmentBar::ClearPeaks()
{
    FPeaks.Clear();
    FWaveform->Clear();
}

void TSegmentBar::SetPeakLayer(TWavePeaks::TLayer layer, std::shared_ptr<const TLoudnessEnvelope> envelope,
                               TMilliseconds from, TMilliseconds to)
{
    FPeaks.SetLayer(layer, std::move(envelope), from, to);
    RedrawWaveform();
}

void TSegmentBar::SetSegments(std::vector<std::pair<TMilliseconds, TMilliseconds>> spans)
{
    FWaveform->SetSegments(std::move(spans));
}

void TSegmentBar::RedrawWaveform()
{
    if (FLength <= 0) {
        FWaveform->Clear();
        return;
    }
    FWaveform->SetPeak(FPeaks.Peak());
    FWaveform->SetColumns(FPeaks.ColumnsFor(FView, FWaveform->x(), FWaveform->width()));
    if (FPeaks.WantsDetail(FView)) {
        // A view's width to each side, so that scrolling a little finds it decoded.
        const TMilliseconds span = FView.Span();
        const TMilliseconds from = std::max<TMilliseconds>(0, FView.From() - span);
        const TMilliseconds to = std::min(FLength, FView.To() + span);
        const int columns = static_cast<int>(std::llround(static_cast<double>(to - from) / FView.MsPerPixel()));
        emit DetailWanted(from, to, std::max(1, columns));
    }
}

void TSegmentBar::ZoomAt(int x, int steps)
{
    if (FLength <= 0 || steps == 0)
        return;
    FView.ZoomAt(x, std::pow(ZoomStep, steps));
    PlaceOnView();
    emit ViewMoved();
}

void TSegmentBar::ZoomAboutFocus(int steps)
{
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const bool overTimeline = rect().contains(mouse) && mouse.x() >= FView.FirstPixel() && mouse.x() <= FView.LastPixel()
        && mouse.y() >= FWaveform->y() && mouse.y() < FWaveform->y() + FWaveform->height();
    // The thumb when it is in view, else the middle of the view.
    int x = FView.InView(Position()) ? FView.PixelOf(Position()) : (FView.FirstPixel() + FView.LastPixel()) / 2;
    if (overTimeline)
        x = mouse.x();
    ZoomAt(x, steps);
}

void TSegmentBar::ShowWholeFile()
{
    FView.ShowWhole();
    PlaceOnView();
    emit ViewMoved();
}

namespace {
// An arrow in the flag's colour pointing past the view's edge.
QImage MarkerArrow(const QSize& size, const QColor& colour, bool left)
{
    QImage arrow(size.isEmpty() ? QSize(16, 16) : size, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal w = arrow.width(), h = arrow.height();
    const QPointF tip = left ? QPointF(1, h / 2) : QPointF(w - 1, h / 2);
    const qreal back = left ? w - 3 : 3;
    p.drawPolygon(QPolygonF{tip, QPointF(back, 2), QPointF(back, h - 2)});
    return arrow;
}
} // namespace

void TSegmentBar::ShowMarkerPictures()
{
    for (TWhich which : {TWhich::Start, TWhich::End}) {
        const TMilliseconds t = which == TWhich::Start ? FStartTime : FEndTime;
        const QImage& picture = FMarkerPictures[which == TWhich::Start ? 0 : 1];
        if (FLength <= 0 || FView.InView(t))
            Marker(which)->SetPicture(picture);
        else
            Marker(which)->SetPicture(
                MarkerArrow(picture.size(), which == TWhich::Start ? StartGreen : EndRed, t < FView.From()));
    }
}

void TSegmentBar::SetRoom(int width, int extraHeight)
{
    const int down = extraHeight / 2;
    const int barWidth = BarWidth + width - DefaultWidth;
    setGeometry(x(), y(), width, DefaultHeight + 2 * down);
    const TMilliseconds from = FView.From(), to = FView.To();
    FView.SetPixels(BarLeft + ThumbHalf, BarLeft + barWidth - ThumbHalf);
    FView.Show(from, to);
    FTrackBar->setGeometry(BarLeft, BarTop + down, barWidth, FTrackBar->height());
    FPositionText->move(FPositionText->x(), PositionTop + down);
    FWaveform->setGeometry(FView.FirstPixel(), FWaveform->y(), FView.Columns(), WaveHeight + 2 * down);
    if (FLength > 0) {
        PlaceOnView();
        return;
    }
    // No file: the flags at the ends, as they start.
    FStartMarker->move(MarkerLeft(FView, 0), FStartMarker->y());
    FEndMarker->move(MarkerLeft(FView, FView.Length()), FEndMarker->y());
}

void TSegmentBar::ZoomToSelection()
{
    if (FLength <= 0)
        return;
    const TMilliseconds room = std::max<TMilliseconds>(1, (FEndTime - FStartTime) / 20);
    FView.Show(std::max<TMilliseconds>(0, FStartTime - room), std::min(FLength, FEndTime + room));
    PlaceOnView();
    emit ViewMoved();
}

void TSegmentBar::ZoomOntoMarker()
{
    if (FLength <= 0)
        return;
    const TMilliseconds at = FEndMarker->hasFocus() ? FEndTime : FStartTime;
    // One ms between neighbouring columns.
    const TMilliseconds span = FView.Columns() - 1;
    FView.Show(at - span / 2, at - span / 2 + span);
    PlaceOnView();
    emit ViewMoved();
}

void TSegmentBar::ScrollView(double widths)
{
    const int columns = static_cast<int>(std::lround(widths * (FView.Columns() - 1)));
    const TMilliseconds from = FView.From();
    FView.ScrollColumns(columns);
    if (FView.From() != from) {
        PlaceOnView();
        emit ViewMoved();
    }
}

QString TSegmentBar::ViewText() const
{
    const TTimelineTexts t = BuiltInTimelineTexts();
    const auto text = [](TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); };
    if (FView.Whole())
        return t.WholeView.arg(text(FLength));
    const double perPixel = FView.MsPerPixel();
    return t.ViewRange.arg(text(FView.From()), text(FView.To()), QString::number(perPixel, 'f', perPixel < 10 ? 1 : 0));
}

bool TSegmentBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == FWaveform) {
        ZoomToSelection();
        return true;
    }
    if (event->type() == QEvent::MouseMove && FLength > 0) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const int x = static_cast<QWidget*>(watched)->mapTo(this, move->position().toPoint()).x();
        if (move->buttons() == Qt::NoButton && x >= FView.FirstPixel() && x <= FView.LastPixel())
            QToolTip::showText(move->globalPosition().toPoint(),
                               QString::fromStdString(MsToTimeText(FView.TimeAt(x))), static_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void TSegmentBar::FollowPosition()
{
    if (FView.Whole())
        return;
    const TMilliseconds at = Position();
    // Pages on when the thumb nears the right end, so it stays in sight while it plays.
    if (!FView.InView(at) || FView.PixelOf(at) > FView.LastPixel() - FView.Columns() / 16) {
        FView.Show(at - FView.Span() / 8, at - FView.Span() / 8 + FView.Span());
        PlaceOnView();
    }
}

void TSegmentBar::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int notches = (std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : -delta.x()) / 120;
    if (notches == 0 || FLength <= 0) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier)
        ZoomAt(event->position().toPoint().x(), notches);
    else
        // Wheel up, or left, goes back in time.
        ScrollView(-notches * WheelScroll);
    event->accept();
}
