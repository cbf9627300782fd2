#include "SaveFrame.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <sys/resource.h>

#include "FileIdentity.h"
#include "FileReader.h"
#include "FrameHeader.h"
#include "GaplessTimeline.h"
#include "ID3v1Io.h"
#include "Mp3Error.h"
#include "SafeOutput.h"
#include "TempLeftovers.h"

namespace {

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The refusals the analysis alone decides, before the source is opened.
TSaveResult SourceRefusal(const TMp3Analysis& source)
{
    using enum TSaveRefusal;
    if (!source.Valid)
        return TSaveResult::Refused(NoValidFile, source.FileName);
    if (!source.HoldsAudio())
        return TSaveResult::Refused(NoAudio, source.FileName);
    if (IdentityOf(source.FileName).Size < 0)
        return TSaveResult::Refused(SourceGone, source.FileName);
    return {};
}

// Copies the frames of [pos, pos + n) one at a time through memory, each edited on its way.
bool CopyEditedFrames(TFileReader& source, std::int64_t pos, std::int64_t n, TSafeOutput& output,
                      const TCopiedFrameEdit& edit)
{
    std::array<std::uint8_t, MaxFrameLength> frame{};
    while (n > 0) {
        const std::size_t head = source.ReadAt(pos, frame.data(), std::min<std::int64_t>(n, 4));
        const TFrameHeader header = head == 4 ? TFrameHeader::Decode(frame.data()) : TFrameHeader{};
        const bool whole = header.Valid && header.FrameLength <= n;
        // Bytes that are no frame of their own (there should be none) pass unedited.
        const auto length = static_cast<std::size_t>(whole ? header.FrameLength : std::min<std::int64_t>(n, MaxFrameLength));
        if (source.ReadAt(pos, frame.data(), length) < length)
            return false;
        if (whole)
            edit(frame.data(), length);
        output.Write(frame.data(), length);
        pos += static_cast<std::int64_t>(length);
        n -= static_cast<std::int64_t>(length);
    }
    return true;
}

// Plans the body, then writes the leading bytes, the audio and the ID3v1 tag.
TSaveResult WriteSave(const TSaveSource& source, const TSaveJob& job, TSafeOutput& output)
{
    const std::int64_t trailing = HasTagHeader(job.Trailing) ? ID3v1TagSize : 0;
    if (job.Progress) {
        TJobProgress* progress = job.Progress;
        source.Reader.WatchReads([progress](std::int64_t) { progress->Check(); });
        output.SetProgress(progress);
    }
    const TBodyPlan plan = job.Body->Plan(source, trailing);
    if (plan.Empty && job.RefuseEmpty)
        return TSaveResult::Refused(TSaveRefusal::NothingKept, job.Output);
    const std::vector<std::uint8_t> leading = job.Leading ? job.Leading(plan) : std::vector<std::uint8_t>{};
    if (job.Progress)
        job.Progress->SetTotal(static_cast<std::int64_t>(leading.size()) + plan.AudioBytes);
    if (job.EditCopiedFrame)
        output.RouteCopies([&output, &edit = job.EditCopiedFrame](TFileReader& from, std::int64_t pos, std::int64_t n) {
            return CopyEditedFrames(from, pos, n, output, edit);
        });
    output.Write(leading.data(), leading.size());
    const TBodyWritten body = job.Body->Write(source, output);
    if (trailing > 0)
        WriteID3v1Tag(output, job.Trailing);
    TSaveResult result;
    result.Bytes = static_cast<std::int64_t>(leading.size()) + body.Bytes;
    result.DurationMs = body.DurationMs;
    result.KeptSamples = plan.KeptSamples;
    result.RemovedSamples = plan.RemovedSamples;
    return result;
}

// A save written completely, not yet put in place.
struct TPrepared {
    TSaveResult Result;
    std::unique_ptr<TSafeOutput> Output; // none when refused
};

TPrepared Prepare(const TMp3Analysis& source, const TSaveJob& job)
{
    using enum TSaveRefusal;
    TPrepared prepared;
    if (prepared.Result = SourceRefusal(source); !prepared.Result.Saved())
        return prepared;
    if (const std::string fault = job.Body->Fault(source); !fault.empty())
        throw std::invalid_argument(fault);
    TFileReader reader(source.FileName);
    // The body's places come from the analysis: a file replaced or rewritten since then,
    // even with the same size, would be cut at the wrong places.
    if (!(reader.Identity() == source.Identity)) {
        prepared.Result = TSaveResult::Refused(SourceChanged, source.FileName);
        return prepared;
    }
    RemoveTempLeftoversOnce(FolderOf(job.Output));
    auto output = std::make_unique<TSafeOutput>();
    if (job.SyncLater)
        output->SyncLater();
    if (prepared.Result = output->Create(job.Output, reader.Device(), reader.Inode(), job.Overwrite);
        !prepared.Result.Saved())
        return prepared;
    // A source shortened or rewritten while it is read leaves a file that is not what was
    // asked, however far the body got: nothing is put in place then.
    const auto changedMeanwhile = [&] { return !(IdentityOf(reader.Descriptor()) == source.Identity); };
    try {
        prepared.Result = WriteSave(TSaveSource{source, reader}, job, *output);
    } catch (const EMp3Error&) {
        if (!changedMeanwhile())
            throw;
        prepared.Result = TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
    }
    if (prepared.Result.Saved() && changedMeanwhile())
        prepared.Result = TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
    if (prepared.Result.Saved())
        prepared.Output = std::move(output);
    return prepared;
}

// How many complete files a batch keeps open. The soft open-file limit is raised to the
// hard one once (a process may do so itself); half of it is left to everything else.
std::size_t OpenFileBudget()
{
    static const std::size_t budget = [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return std::size_t{0};
        if (limit.rlim_cur < limit.rlim_max) {
            rlimit raised = limit;
            raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? std::max<rlim_t>(limit.rlim_cur, 65536) : limit.rlim_max;
            if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
                limit = raised;
        }
        return static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, 1 << 20) / 2);
    }();
    return budget;
}

} // namespace

TMilliseconds GaplessLengthMs(std::int64_t samples, int rate)
{
    return SamplesToMsRoundedUp(samples, rate);
}

TMilliseconds FramesLengthMs(std::int64_t ticks)
{
    return TicksToMsRoundedUp(ticks);
}

TSaveResult RunSave(const TMp3Analysis& source, const TSaveJob& job)
{
    TPrepared prepared = Prepare(source, job);
    if (!prepared.Output)
        return prepared.Result;
    if (TSaveResult committed = prepared.Output->Commit(); !committed.Saved())
        return committed;
    return prepared.Result;
}

struct TSaveBatch::TWritten {
    TSaveResult Result;
    std::string Output;
    std::unique_ptr<TSafeOutput> File;
};

TSaveBatch::TSaveBatch(const TMp3Analysis& source) : FSource(source) {}

TSaveBatch::~TSaveBatch() = default;

TSaveResult TSaveBatch::Add(const TSaveJob& job)
{
    TSaveJob batched = job;
    // One flush per folder once all are in place: each flush waits for the disk.
    batched.SyncLater = true;
    TPrepared prepared = Prepare(FSource, batched);
    if (!prepared.Output)
        return prepared.Result;
    // A complete file waits unnamed and open, so that however the run ends (killed, or
    // Ctrl+C) nothing of it is left. Past the open-file budget the rest wait under a name
    // and closed, so that thousands of pieces do not meet the open-file limit; a killed
    // run's names go at the next start in their folder (TempLeftovers.h).
    if (FWritten.size() < OpenFileBudget())
        prepared.Output->Settle();
    else
        prepared.Output->Park();
    FWritten.push_back(std::make_unique<TWritten>(TWritten{prepared.Result, job.Output, std::move(prepared.Output)}));
    return FWritten.back()->Result;
}

std::vector<TSaveResult> TSaveBatch::CommitAll()
{
    using enum TSaveRefusal;
    std::vector<TSaveResult> results;
    // The last look at the source: a change after the first piece was written leaves none.
    const bool changed = !(IdentityOf(FSource.FileName) == FSource.Identity);
    bool failed = false;
    std::set<std::string> folders;
    for (const std::unique_ptr<TWritten>& written : FWritten) {
        if (changed) {
            results.push_back(TSaveResult::Refused(SourceChangedWhileSaving, FSource.FileName));
            continue;
        }
        if (failed) {
            results.push_back(TSaveResult::Refused(Withdrawn, written->Output));
            continue;
        }
        // The job's progress lived as long as its own writing: the commit reports to none.
        written->File->SetProgress(nullptr);
        TSaveResult committed = written->File->Commit();
        failed = !committed.Saved();
        results.push_back(failed ? std::move(committed) : written->Result);
        if (!failed)
            folders.insert(FolderOf(written->Output));
    }
    // Whatever was not put in place goes with its temporary file.
    FWritten.clear();
    for (const std::string& folder : folders)
        SyncFolder(folder);
    return results;
}
