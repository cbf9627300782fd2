/*
 * Keeps three loudness pictures (layers), each an envelope over a time span, and answers per-pixel
 * levels from the finest picture that covers the pixel. SetLayer replaces a layer and carries over
 * the scan for the loudest sample when the span and column count are unchanged. Peak gives the
 * loudest sample over all layers as a fraction of 32768. ColumnsFor sorts the layers finest first
 * and asks each in turn; WantsDetail says whether the detail layer is missing or too coarse for
 * the view.
 */
#include "WavePeaks.h"

#include <algorithm>

int TWavePeaks::FineColumns(TMilliseconds length)
{
    // Rounds up and never returns 0: length 0 gives 1 column, and 2 × FinePeakMs + 1 gives 3.
    return static_cast<int>(std::max<TMilliseconds>(1, (length + FinePeakMs - 1) / FinePeakMs));
}

void TWavePeaks::Clear() { FLayers = {}; }

void TWavePeaks::SetLayer(TLayer layer, std::shared_ptr<const TLoudnessEnvelope> envelope, TMilliseconds from,
                          TMilliseconds to)
{
    TPicture& picture = FLayers[static_cast<std::size_t>(layer)];
    // To is at least From + 1, so the span that Levels divides by is never 0.
    TPicture grown{std::move(envelope), from, std::max(to, from + 1)};
    // The old picture is read before it is overwritten, so its scan can carry over.
    grown.ScanFrom(picture);
    picture = std::move(grown);
}

void TWavePeaks::TPicture::ScanFrom(const TPicture& before)
{
    if (!Envelope)
        return;
    // Only columns already filled are scanned, bounded by both the column count and the size of
    // Lows.
    const int done = std::clamp(Envelope->Done, 0, static_cast<int>(std::min(Envelope->Columns(), Envelope->Lows.size())));
    // The same picture further on keeps what was found in its columns so far.
    if (before.Envelope && before.From == From && before.To == To
        && before.Envelope->Columns() == Envelope->Columns() && before.Scanned <= done) {
        Loudest = before.Loudest;
        Scanned = before.Scanned;
    }
    for (int c = Scanned; c < done; ++c) {
        const auto column = static_cast<std::size_t>(c);
        // Lows are negated, so a trough of -32768 counts as 32768.
        Loudest = std::max({Loudest, -static_cast<int>(Envelope->Lows[column]), static_cast<int>(Envelope->Highs[column])});
    }
    Scanned = done;
}

float TWavePeaks::Peak() const
{
    int loudest = 0;
    for (const TPicture& picture : FLayers)
        loudest = std::max(loudest, picture.Loudest);
    return static_cast<float>(loudest) / 32768.0f;
}

bool TWavePeaks::HasLayer(TLayer layer) const { return FLayers[static_cast<std::size_t>(layer)].Envelope != nullptr; }

double TWavePeaks::TPicture::MsPerColumn() const
{
    // With no envelope or no columns the huge value sorts the picture last.
    return Envelope && Envelope->Columns() > 0 ? static_cast<double>(To - From) / static_cast<double>(Envelope->Columns())
                                               : 1e300;
}

bool TWavePeaks::TPicture::Levels(TMilliseconds from, TMilliseconds to, TWaveColumn& out) const
{
    if (!Envelope || Envelope->Columns() == 0 || from < From || to > To)
        return false;
    const auto columns = static_cast<std::int64_t>(Envelope->Columns());
    const std::int64_t span = To - From;
    // For From 0, To 1000 and 100 columns, the pixel from 250 to 260 gives first 25 and last (259
    // × 100) / 1000 = 25.
    const std::int64_t first = std::min(columns - 1, (from - From) * columns / span);
    const std::int64_t last = std::clamp((std::max(to, from + 1) - 1 - From) * columns / span, first, columns - 1);
    // A column not yet filled makes this picture decline, so ColumnsFor tries the next one.
    if (last >= Envelope->Done)
        return false;
    // Starting at 0 keeps zero inside every range.
    int low = 0, high = 0;
    for (std::int64_t c = first; c <= last; ++c) {
        low = std::min<int>(low, Envelope->Lows[static_cast<std::size_t>(c)]);
        high = std::max<int>(high, Envelope->Highs[static_cast<std::size_t>(c)]);
    }
    out = {static_cast<float>(low) / 32768.0f, static_cast<float>(high) / 32768.0f, true};
    return true;
}

std::vector<TWaveColumn> TWavePeaks::ColumnsFor(const TTimelineView& view, int first, int count) const
{
    // Finest first.
    std::array<const TPicture*, 3> order{&FLayers[0], &FLayers[1], &FLayers[2]};
    std::sort(order.begin(), order.end(),
              [](const TPicture* a, const TPicture* b) { return a->MsPerColumn() < b->MsPerColumn(); });
    std::vector<TWaveColumn> columns(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const int x = first + i;
        // Pixels outside the view keep an empty column.
        if (x < view.FirstPixel() || x > view.LastPixel())
            continue;
        const TMilliseconds from = view.ColumnStart(x);
        // The last pixel ends at the view's end; every column lasts at least 1 ms.
        const TMilliseconds to = std::max(from + 1, x == view.LastPixel() ? view.To() : view.ColumnStart(x + 1));
        for (const TPicture* picture : order)
            if (picture->Levels(from, to, columns[static_cast<std::size_t>(i)]))
                break;
    }
    return columns;
}

bool TWavePeaks::WantsDetail(const TTimelineView& view) const
{
    // When one pixel already spans FinePeakMs or more, no finer picture is needed.
    if (view.MsPerPixel() >= static_cast<double>(FinePeakMs))
        return false;
    const TPicture& detail = FLayers[static_cast<std::size_t>(TLayer::Detail)];
    // The 1% margin keeps a detail picture that is only slightly coarser than a pixel.
    return !detail.Envelope || view.From() < detail.From || view.To() > detail.To
        || detail.MsPerColumn() > view.MsPerPixel() * 1.01;
}
