// Prints how long the timeline takes to redraw after a zoom or a scroll step on a 2-hour
// file whose fine peaks exist, and how much memory the fine peaks of a 10-hour file take.
// The segment bar is drawn offscreen into a picture, as the window would paint it.
// Usage: timeline_bench [hours] [steps per measurement]
#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "LoudnessEnvelope.h"
#include "SegmentBar.h"
#include "WavePeaks.h"

namespace {

// Fine peaks of a file this long, every column known: a tone whose level wanders.
std::shared_ptr<TLoudnessEnvelope> FinePeaks(TMilliseconds length)
{
    auto envelope = std::make_shared<TLoudnessEnvelope>();
    const int columns = TWavePeaks::FineColumns(length);
    envelope->Lows.resize(static_cast<std::size_t>(columns));
    envelope->Highs.resize(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        const auto level = static_cast<std::int16_t>(16000 + 15000 * std::sin(i / 997.0));
        envelope->Highs[static_cast<std::size_t>(i)] = level;
        envelope->Lows[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(-level);
    }
    envelope->Done = columns;
    envelope->Complete = true;
    return envelope;
}

// Milliseconds each call of step takes, the bar redrawn after it: median and worst.
void Measure(const char* what, TSegmentBar& bar, int count, const std::function<void(int)>& step)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        const QPixmap picture = bar.grab();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (picture.isNull())
            std::exit(1);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %6.2f ms, worst %6.2f ms (%d steps; aim: 16 ms)\n", what, times[times.size() / 2],
                times.back(), count);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double hours = argc > 1 ? std::atof(argv[1]) : 2.0;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 40;
    const auto length = static_cast<TMilliseconds>(hours * 3600 * 1000);

    QWidget window;
    window.resize(720, 200);
    TSegmentBar bar(&window);
    bar.setGeometry(0, 0, 720, 120);
    window.show();
    bar.ShowLength(length);
    bar.SetPeakLayer(TWavePeaks::TLayer::Fine, FinePeaks(length), 0, length);
    const int middle = bar.View().FirstPixel() + bar.View().Columns() / 2;

    std::printf("timeline of a %.1f-hour file, %d columns, fine peaks every %lld ms\n", hours, bar.View().Columns(),
                static_cast<long long>(TWavePeaks::FinePeakMs));
    Measure("zoom in one step (whole file to 1 ms/px)", bar, steps, [&](int i) {
        if (bar.View().Span() <= bar.View().SmallestSpan() || i == 0)
            bar.ShowWholeFile();
        bar.ZoomAt(middle, 1);
    });
    Measure("zoom out one step", bar, steps, [&](int) {
        if (bar.View().Whole())
            bar.ZoomAt(middle, 20);
        bar.ZoomAt(middle, -1);
    });
    bar.ShowWholeFile();
    bar.ZoomAt(middle, 6);
    Measure("scroll a tenth of the view (about 1 s/px)", bar, steps, [&](int) { bar.ScrollView(0.1); });
    bar.ZoomAt(middle, 20);
    Measure("scroll a tenth of the view (deepest)", bar, steps, [&](int) { bar.ScrollView(0.1); });

    const TMilliseconds tenHours = 10LL * 3600 * 1000;
    const double mib = TWavePeaks::FineColumns(tenHours) * 2.0 * sizeof(std::int16_t) / (1024.0 * 1024.0);
    std::printf("fine peaks of a 10-hour file: %.1f MiB (aim: under 32 MiB)\n", mib);
    return 0;
}
