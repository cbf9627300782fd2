#pragma once
#include <array>
#include <memory>
#include <vector>

#include "LoudnessEnvelope.h"
#include "Milliseconds.h"
#include "TimelineView.h"
#include "Waveform.h"

// The level pictures of the loaded file at the resolutions they were computed in, and the
// waveform's columns for any view drawn from them: each column from the finest picture that
// knows all of its times.
//
// Layers: the quick overview of the whole file (sampled, ready first), the fine peaks
// (every FinePeakMs of the whole file, filled in from the start) and the detail (a stretch
// decoded in full for a view deeper than the fine peaks).
class TWavePeaks {
public:
    enum class TLayer { Overview, Fine, Detail };
    // The fine peaks' resolution: 10 hours take 3.6 million columns of 4 bytes.
    static constexpr TMilliseconds FinePeakMs = 10;
    static int FineColumns(TMilliseconds length);

    void Clear();
    // The envelope covers from .. to (ms of the timeline) in its equal columns.
    void SetLayer(TLayer layer, std::shared_ptr<const TLoudnessEnvelope> envelope, TMilliseconds from,
                  TMilliseconds to);
    bool HasLayer(TLayer layer) const;
    // The loudest level (0 to 1) known in any layer: every one holds the file's own samples,
    // so this is the file's peak once the fine peaks are complete, and no more before.
    float Peak() const;

    // The widget's columns first .. first + count - 1 (in the view's coordinates).
    std::vector<TWaveColumn> ColumnsFor(const TTimelineView& view, int first, int count) const;

    // Whether a view this deep needs the detail of its stretch, and it is not there yet.
    bool WantsDetail(const TTimelineView& view) const;

private:
    struct TPicture {
        std::shared_ptr<const TLoudnessEnvelope> Envelope;
        TMilliseconds From = 0;
        TMilliseconds To = 0;
        double MsPerColumn() const;
        // The column's levels over from .. to, when every column of them is known.
        bool Levels(TMilliseconds from, TMilliseconds to, TWaveColumn& out) const;
        // The loudest sample of the known columns, |low| or high, found by scanning the
        // columns once: a growing picture scans only its new columns.
        int Loudest = 0;
        int Scanned = 0;
        void ScanFrom(const TPicture& before);
    };
    std::array<TPicture, 3> FLayers;
};
