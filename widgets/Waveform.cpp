#include "Waveform.h"

#include <QPainter>
#include <algorithm>

TWaveform::TWaveform(QWidget* parent) : QWidget(parent)
{
    // A picture only: the mouse and the keyboard belong to the controls around it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TWaveform::SetPeaks(const std::vector<float>& peaks, int known)
{
    FPeaks = peaks;
    FKnown = std::clamp(known, 0, static_cast<int>(FPeaks.size()));
    update();
}

void TWaveform::Clear()
{
    SetPeaks({}, 0);
}

void TWaveform::SetSelection(double from, double to)
{
    FFrom = std::clamp(std::min(from, to), 0.0, 1.0);
    FTo = std::clamp(std::max(from, to), 0.0, 1.0);
    update();
}

bool TWaveform::IsSelected(int x) const
{
    if (width() <= 0)
        return false;
    const double middle = (x + 0.5) / width();
    return middle >= FFrom && middle <= FTo;
}

void TWaveform::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const QPalette& colours = palette();
    QColor ground = colours.color(QPalette::Highlight);
    ground.setAlpha(40);
    const int mid = h / 2;
    const double half = (h - 1) / 2.0;
    for (int x = 0; x < w; ++x) {
        const bool selected = IsSelected(x);
        if (selected)
            p.fillRect(x, 0, 1, h, ground);
        p.setPen(colours.color(selected ? QPalette::Highlight : QPalette::Mid));
        // The columns of the picture are spread over the widget's width.
        const int column = FPeaks.empty() ? -1 : static_cast<int>(static_cast<long long>(x) * FPeaks.size() / w);
        if (column < 0 || column >= FKnown) {
            p.drawPoint(x, mid);
            continue;
        }
        const int reach = static_cast<int>(std::clamp(FPeaks[column], 0.0f, 1.0f) * half + 0.5);
        p.drawLine(x, mid - reach, x, mid + reach);
    }
}
