#include "Mp3Analysis.h"

#include <algorithm>

#include "AudioLayout.h"
#include "FileReader.h"
#include "FrameCensus.h"
#include "FrameHeader.h"

TMp3Analysis AnalyseMp3File(const std::string& fileName, TJobProgress* progress)
{
    TMp3Analysis info;
    info.FileName = fileName;

    TFileReader file(fileName);
    info.FileSize = file.Size();
    info.Identity = file.Identity();
    // The search for the first frame and the tail's tags read out of order: they only
    // check for a stop; the census, which reads the file front to back, reports.
    if (progress) {
        progress->SetTotal(info.FileSize);
        file.WatchReads([progress](std::int64_t) { progress->Check(); });
    }

    const TAudioLayout layout = LocateAudio(file);
    info.ID3v2Size = layout.ID3v2Size;
    info.ZeroPadding = layout.Skipped;
    if (!layout.Found)
        return info;

    const TFrameHeader& header = layout.First;
    info.MpegVersion = header.MpegVersion;
    info.Layer = header.Layer;
    info.Bitrate = header.Bitrate;
    info.SampleRate = header.SampleRate;
    info.Padding = header.Padding;
    info.FrameLength = header.FrameLength;
    info.SamplesPerFrame = header.SamplesPerFrame;
    info.Mono = header.Mono;
    std::uint8_t probe[InfoProbeBytes];
    const std::size_t probed =
        file.ReadAt(layout.AudioStart(), probe, std::min<std::size_t>(sizeof probe, header.FrameLength));
    info.XingHeader = IsInfoFrame(header, probe, probed);
    info.Valid = true;
    if (layout.HasID3v1) {
        info.ID3v1Size = ID3v1TagSize;
        info.Tag = ReadID3v1Tag(layout.ID3v1);
    }
    info.APESize = layout.HasAPEFooter ? 32 : 0;

    // The one place the playing length is decided: the gapless timeline of every audio
    // frame the cut would copy, header frames counting nothing. Needs no decoder, so a
    // stream that changes its format midway or holds damaged stretches still gets its
    // whole length.
    if (progress)
        file.WatchReads([progress](std::int64_t end) { progress->Reach(end); });
    const TFrameCensus census = CountFrames(file, info.AudioStart(), info.AudioEnd());
    info.AudioFrames = census.AudioFrames;
    info.Index = census.Index;
    info.Timeline = TimelineOf(file, info.AudioStart(), census);
    info.DurationMs = census.OneFormat ? info.Timeline.DurationMs() : census.WholeMsRoundedUp();
    // The preview and the waveform open this file's audio stream next: from these
    // stretches, not from another walk.
    if (census.AudioFrames > 0)
        RememberAudioRuns(info.Identity, census.Runs);
    return info;
}
