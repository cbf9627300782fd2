#include "Waveform.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int SegmentStrip = 3;  // rows of the segment strips at the bottom
}

TWaveform::TWaveform(QWidget* parent) : QWidget(parent)
{
    // A picture only: the mouse and the keyboard belong to the controls around it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TWaveform::SetView(const TTimelineView* view)
{
    FView = view;
    update();
}

void TWaveform::SetColumns(std::vector<TWaveColumn> columns)
{
    FColumns = std::move(columns);
    update();
}

void TWaveform::Clear()
{
    FPeak = 0;
    SetColumns({});
}

void TWaveform::SetPeak(float peak)
{
    if (peak == FPeak)
        return;
    FPeak = peak;
    update();
}

float TWaveform::GainFor(float peak)
{
    // Also for a peak that is no number: the levels as they are.
    return peak >= SilenceFloor ? 1.0f / peak : 1.0f;
}

int TWaveform::KnownColumns() const
{
    return static_cast<int>(std::count_if(FColumns.begin(), FColumns.end(), [](const TWaveColumn& c) { return c.Known; }));
}

void TWaveform::SetSelection(TMs from, TMs to)
{
    FFrom = std::min(from, to);
    FTo = std::max(from, to);
    update();
}

void TWaveform::SetSegments(std::vector<std::pair<TMs, TMs>> spans)
{
    FSegments = std::move(spans);
    update();
}

TWaveform::TMs TWaveform::TimeOfColumn(int x) const { return FView ? FView->TimeAt(x + this->x()) : x; }

int TWaveform::ColumnOf(TMs t) const { return FView ? FView->PixelOf(t) - x() : static_cast<int>(t); }

bool TWaveform::IsSelected(int x) const
{
    if (FFrom >= FTo)
        return false;
    if (FView && (x + this->x() < FView->FirstPixel() || x + this->x() > FView->LastPixel()))
        return false;
    const TMs t = TimeOfColumn(x);
    return t >= FFrom && t <= FTo;
}

void TWaveform::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const QPalette& colours = palette();
    QColor ground = colours.color(QPalette::Highlight);
    ground.setAlpha(40);
    // The bars leave the strip rows free when there are segments to show.
    const int barRows = FSegments.empty() ? h : std::max(1, h - SegmentStrip - 1);
    const int mid = barRows / 2;
    const double half = (barRows - 1) / 2.0;
    const float gain = GainFor(FPeak);
    for (int x = 0; x < w; ++x) {
        const bool selected = IsSelected(x);
        if (selected)
            p.fillRect(x, 0, 1, h, ground);
        p.setPen(colours.color(selected ? QPalette::Highlight : QPalette::Mid));
        const TWaveColumn column = x < static_cast<int>(FColumns.size()) ? FColumns[static_cast<std::size_t>(x)]
                                                                         : TWaveColumn{};
        if (!column.Known) {
            p.drawPoint(x, mid);
            continue;
        }
        // Upwards is loud positive; a column always shows at least its middle row.
        const int top = mid - static_cast<int>(std::clamp(column.High * gain, 0.0f, 1.0f) * half + 0.5);
        const int bottom = mid + static_cast<int>(std::clamp(-column.Low * gain, 0.0f, 1.0f) * half + 0.5);
        p.drawLine(x, std::min(top, mid), x, std::max(bottom, mid));
    }
    // Each segment a strip of its own shade, so neighbours that touch stay apart.
    for (std::size_t i = 0; i < FSegments.size(); ++i) {
        const int left = std::max(0, ColumnOf(FSegments[i].first));
        const int right = std::min(w - 1, ColumnOf(FSegments[i].second));
        if (right < left)
            continue;
        QColor strip = colours.color(QPalette::Dark);
        if (i % 2 == 1)
            strip = strip.lighter(140);
        p.fillRect(left, h - SegmentStrip, right - left + 1, SegmentStrip, strip);
    }
}
