/*
 * Writes a join of a source's sample ranges, then judges the written file against a gapless decode
 * of the source. JudgeJoin lists the source's frames, plans the join and writes it through a
 * TSafeOutput that is committed only once the whole stream is done. It then checks the first
 * frame's stored CRC-16 of the audio, and decodes both files. Inside the plan's seam windows it
 * measures signal to error and silent runs; outside them it measures the largest sample
 * difference. FactsOf reads the same timeline and finds the frame with the largest
 * main_data_begin.
 */
#include "JoinJudge.h"

#include <algorithm>
#include <cmath>

#include "Crc16.h"
#include "ExactFixture.h"
#include "FileReader.h"
#include "FrameList.h"
#include "GaplessDecode.h"
#include "JoinStream.h"
#include "Layer3SideInfo.h"
#include "SafeOutput.h"

namespace {

// Copies the source timeline and frame count into the planner's input; the preroll comes from the
// first listed frame.
TJoinSource JoinSourceOf(const TExactSource& source, const TFrameList& frames)
{
    TJoinSource in;
    in.SamplesPerFrame = source.Timeline.SamplesPerFrame;
    in.PrerollFrames = PrerollFrames(frames.First);
    in.RawStart = source.Timeline.RawStart;
    in.Samples = source.Timeline.Samples;
    in.Frames = frames.Count();
    return in;
}

} // namespace

TJoinVerdict JudgeJoin(const std::string& path, const std::vector<TSampleRange>& ranges, const std::string& output)
{
    TJoinVerdict verdict;
    const TExactSource source = OpenExactSource(path);
    TFileReader reader(path);
    const TFrameList frames = ListFrames(reader, source.AudioStart, source.AudioEnd);
    // The plan is stored before anything is written, so a verdict that returns early still carries
    // it.
    verdict.Plan = PlanJoin(JoinSourceOf(source, frames), ranges);
    const TJoinPlan& plan = verdict.Plan;
    {
        TSafeOutput out;
        if (!out.Create(output, reader.Device(), reader.Inode(), true).Saved())
            return verdict;
        // Returning before Commit leaves Written false when the stream did not finish.
        if (!WriteJoinedStream(reader, frames, source.Timeline, plan, {}, out, 0).Done)
            return verdict;
        out.Commit();
    }
    verdict.Written = true;
    {
        const TBytes bytes = ReadFileBytes(output);
        const TFrameHeader h = TFrameHeader::Decode(bytes.data());
        // The LAME extension follows the Xing fields its flags say are there.
        const std::size_t xing = static_cast<std::size_t>(4 + SideInfoSize(h));
        const std::uint8_t flags = bytes.size() > xing + 7 ? bytes[xing + 7] : 0;
        const std::size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0)
            + (flags & 8 ? 4 : 0);
        const std::size_t audio = static_cast<std::size_t>(h.FrameLength);
        // The CRC covers every byte after the first frame and is stored big-endian at bytes 32 and
        // 33 of the extension; a file no longer than its first frame counts as wrong.
        verdict.MusicCrcRight = bytes.size() > audio
            && ((bytes[lame + 32] << 8) | bytes[lame + 33]) == Crc16(bytes.data() + audio, bytes.size() - audio);
    }

    const TGaplessDecode whole = DecodeGapless(path);
    const TGaplessDecode joined = DecodeGapless(output);
    const int ch = whole.Channels;
    const std::int64_t raw0 = source.Timeline.RawStart;
    std::vector<std::int16_t> want;
    // Decoded sample 0 of the source is raw sample RawStart, so each range is sliced at RawFirst -
    // raw0. For example, RawStart 1105 and RawFirst 2105 start at interleaved index 1000 * ch.
    for (const TPlacedRange& r : plan.Ranges)
        want.insert(want.end(), whole.Samples.begin() + (r.RawFirst - raw0) * ch, whole.Samples.begin() + (r.RawEnd - raw0) * ch);
    verdict.Expected = static_cast<std::int64_t>(want.size()) / ch;
    verdict.Samples = joined.Frames();
    // On a length or channel mismatch the comparisons below are skipped, leaving MaxOutside,
    // WorstSnr and LongestSilence at their defaults.
    if (verdict.Samples != verdict.Expected || joined.Channels != ch)
        return verdict;

    // The windows, and the frames after each that the decoder's overlap still reaches.
    const std::int64_t spf = source.Timeline.SamplesPerFrame;
    // Window frames are in output frames, and out0 maps them to decoded samples. With spf 1152,
    // out0 1105 and frames 10..16, the span is [10415, 20783), clamped to [0, Expected).
    const std::int64_t out0 = plan.Ranges.front().OutFirst;
    std::vector<std::pair<std::int64_t, std::int64_t>> windows;
    for (const TSeamWindow& w : plan.Windows)
        windows.emplace_back(std::max<std::int64_t>(0, w.First * spf - out0),
                             std::min(verdict.Expected, (w.Last + 3) * spf - out0));
    // One cursor walks the windows in their listed order: it steps past windows that end at or
    // before i, and samples inside the current window are skipped.
    std::size_t next = 0;
    for (std::int64_t i = 0; i < verdict.Expected; ++i) {
        while (next < windows.size() && windows[next].second <= i)
            ++next;
        if (next < windows.size() && windows[next].first <= i)
            continue;
        for (int c = 0; c < ch; ++c)
            verdict.MaxOutside = std::max(verdict.MaxOutside, std::abs(joined.Samples[i * ch + c] - want[i * ch + c]));
    }
    // A source sample louder than this is sound, not the quiet edge of a tone's crossing.
    constexpr int Sound = 256;
    for (const auto& [first, end] : windows) {
        double signal = 0, error = 0;
        for (std::int64_t i = first * ch; i < end * ch; ++i) {
            signal += static_cast<double>(want[i]) * want[i];
            const double e = static_cast<double>(joined.Samples[i]) - want[i];
            error += e * e;
        }
        // The run restarts at each window. A silent decoded sample starts a run only where the
        // source is louder than Sound, and it extends a run already started even where the source
        // is quiet.
        std::int64_t run = 0;
        for (std::int64_t i = first; i < end; ++i) {
            bool silent = true, sound = false;
            for (int c = 0; c < ch; ++c) {
                silent = silent && std::abs(joined.Samples[i * ch + c]) <= 1;
                sound = sound || std::abs(want[i * ch + c]) > Sound;
            }
            run = silent && (sound || run > 0) ? run + 1 : 0;
            verdict.LongestSilence = std::max(verdict.LongestSilence, run);
        }
        // A window decoded with no error at all is scored 200 dB.
        const double snr = error > 0 ? 10 * std::log10(signal / error) : 200;
        verdict.Snrs.push_back(snr);
        verdict.WorstSnr = std::min(verdict.WorstSnr, snr);
    }
    return verdict;
}

TFixtureFacts FactsOf(const std::string& path)
{
    const TExactSource source = OpenExactSource(path);
    TFixtureFacts facts;
    facts.SamplesPerFrame = source.Timeline.SamplesPerFrame;
    facts.RawStart = source.Timeline.RawStart;
    facts.Samples = source.Timeline.Samples;
    TFileReader reader(path);
    const TFrameList frames = ListFrames(reader, source.AudioStart, source.AudioEnd);
    // Starting below zero lets a frame whose main_data_begin is 0 still be chosen; if no frame in
    // the scan has valid side info, LargestReachFrame stays 0.
    int largest = -1;
    // Away from the ends, so that a seam can be put before it.
    for (std::int64_t j = 12; j + 6 < frames.Count(); ++j) {
        const TFramePlace& place = frames.Frames[static_cast<std::size_t>(j)];
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(place.Length));
        reader.ReadAt(place.Pos, bytes.data(), bytes.size());
        const TLayer3SideInfo side = ReadSideInfo(TFrameHeader::Decode(bytes.data()), bytes.data(), bytes.size());
        if (side.Valid && side.MainDataBegin > largest) {
            largest = side.MainDataBegin;
            facts.LargestReachFrame = j;
        }
    }
    return facts;
}
