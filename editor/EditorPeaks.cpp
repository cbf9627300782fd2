// The waveform's level pictures of the loaded file, computed on the workers' threads.
#include "EditorWindow.h"

#include <QPointer>

#include "EnvelopeWorker.h"
#include "Mp3Cutter.h"
#include "SegmentBar.h"
#include "WavePeaks.h"

void TEditorWindow::RunPeaks(TEnvelopeWorker& worker, int layer, int columns, TMilliseconds from, TMilliseconds to,
                             const int* run, std::function<void()> then)
{
    const TMp3Analysis& info = FMp3->Analysis();
    // The pictures span the timeline the markers count in, not the whole decoded stream.
    const TGaplessTimeline& timeline = info.Timeline;
    TEnvelopeSpan span{timeline.RawStart, timeline.Samples};
    if (from > 0 || to < info.DurationMs) {
        span = {timeline.RawStart + timeline.SampleAt(from),
                std::max<std::int64_t>(1, timeline.SampleAt(to) - timeline.SampleAt(from))};
    }
    const int runAtStart = *run;
    QPointer<TEditorWindow> self(this);
    worker.Start(info.FileName, columns, [self, run, runAtStart, layer, from, to, then](const TLoudnessEnvelope& got) {
        // On the worker's thread: the picture is drawn on the window's.
        auto envelope = std::make_shared<const TLoudnessEnvelope>(got);
        QMetaObject::invokeMethod(
            self.data(),
            [self, run, runAtStart, layer, from, to, then, envelope] {
                if (!self || *run != runAtStart)
                    return;
                self->FSegment->SetPeakLayer(static_cast<TWavePeaks::TLayer>(layer), envelope, from, to);
                if (envelope->Complete && then)
                    then();
            },
            Qt::QueuedConnection);
    }, span);
}

void TEditorWindow::StartEnvelope()
{
    const TMilliseconds length = FMp3->Analysis().DurationMs;
    // A picture of the whole file first, quickly; then the fine peaks, filled in from the start.
    RunPeaks(*FEnvelope, static_cast<int>(TWavePeaks::TLayer::Overview), FSegment->View().Columns(), 0, length,
             &FEnvelopeRun, [this, length] {
                 RunPeaks(*FEnvelope, static_cast<int>(TWavePeaks::TLayer::Fine), TWavePeaks::FineColumns(length), 0,
                          length, &FEnvelopeRun, {});
             });
}

void TEditorWindow::StartDetail(TMilliseconds from, TMilliseconds to, int columns)
{
    ++FDetailRun;
    RunPeaks(*FDetail, static_cast<int>(TWavePeaks::TLayer::Detail), columns, from, to, &FDetailRun, {});
}
