// The one save frame as cut, piece and join all go through it: the length each prints is
// the one an analysis of the written file reads, the same refusals before anything is
// written, no file replaced that nothing asked to replace, and many pieces all or nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ExactFixture.h"
#include "JoinRequest.h"
#include "Mp3Error.h"
#include "SaveFrame.h"
#include "TempLeftovers.h"

namespace {

enum class TKind { Cut, Piece, Join };

const char* KindName(TKind kind)
{
    return kind == TKind::Cut ? "cut" : kind == TKind::Piece ? "piece" : "join";
}

// Saves ranges of source into output as the kind does (a piece: the first of two pieces,
// the second into output + ".2"); the result of the piece at output.
TSaveResult SaveAs(TKind kind, const TMp3Analysis& analysis, const std::vector<TTimeRange>& ranges,
                   const std::string& output, TCutMode mode, TJobProgress* progress = nullptr, bool overwrite = false,
                   const TId3v2Source* tag = nullptr)
{
    // The source's leading tag as read with its analysis (the file may be gone since).
    const TId3v2Source id3v2 = tag ? *tag : analysis.Valid ? TId3v2Source::FromFile(analysis.FileName) : TId3v2Source{};
    if (kind == TKind::Piece) {
        TPiecesRequest request;
        request.Source = analysis.FileName;
        request.Mode = mode;
        request.Overwrite = overwrite;
        request.Pieces.push_back({ranges.front(), output, {}, {}});
        request.Pieces.push_back({{ranges.front().EndOr(0), std::nullopt}, output + ".2", {}, {}});
        return CarryOutPieces(request, analysis, id3v2, progress).front().Saved;
    }
    TCutRequest request;
    request.Source = analysis.FileName;
    request.Ranges = ranges;
    request.Mode = mode;
    request.Output = output;
    request.Overwrite = overwrite;
    if (kind == TKind::Cut) {
        request.Ranges.resize(1);
        return CarryOutCut(request, analysis, id3v2, progress).Saved;
    }
    return CarryOutJoin(request, analysis, id3v2, progress).Cut.Saved;
}

struct TLengthCase {
    const char* Fixture;
    TKind Kind;
    TCutMode Mode;
    std::vector<TTimeRange> Ranges;
};

} // namespace

// Every kind of save prints the length that the written file is read back as.
TEST(OneSave, PrintsTheLengthAnAnalysisOfTheWrittenFileReads)
{
    using enum TKind;
    const TCutMode exact = TCutMode::Exact, plain = TCutMode::Plain;
    const std::vector<TLengthCase> cases = {
        {"cbr128_stereo_44k_tag.mp3", Cut, exact, {{123, 1777}}},
        {"cbr128_stereo_44k_tag.mp3", Cut, plain, {{123, 1777}}},
        {"cbr128_stereo_44k_tag.mp3", Piece, exact, {{0, 1001}}},
        {"cbr128_stereo_44k_tag.mp3", Join, exact, {{0, 100}, {300, 1400}}},
        {"cbr128_stereo_44k_tag.mp3", Join, plain, {{0, 100}, {300, 1400}}},
        {"ex_v5_stereo_44k.mp3", Cut, exact, {{250, 1250}}},
        {"ex_v5_stereo_44k.mp3", Piece, plain, {{333, 999}}},
        {"ex_v5_stereo_44k.mp3", Join, exact, {{10, 500}, {700, 1500}}},
        {"layer2_stereo_44k.mp2", Cut, exact, {{100, 900}}},
        {"layer2_stereo_44k.mp2", Piece, plain, {{0, 777}}},
        {"layer2_stereo_44k.mp2", Join, exact, {{0, 480}, {1000, 1333}}},
        {"layer2_mono_48k.mp2", Join, plain, {{50, 400}, {600, 1100}}},
    };
    for (const TLengthCase& c : cases) {
        SCOPED_TRACE(std::string(c.Fixture) + " " + KindName(c.Kind) + (c.Mode == exact ? " exact" : " plain"));
        TScratchFolder scratch;
        const TMp3Analysis analysis = AnalyseMp3File(FixturePath(c.Fixture));
        const std::string out = scratch.Path("out.mp3");
        const TSaveResult saved = SaveAs(c.Kind, analysis, c.Ranges, out, c.Mode);
        ASSERT_TRUE(saved.Saved()) << saved.Reason;
        EXPECT_EQ(AnalyseMp3File(out).DurationMs, saved.DurationMs);
        // The kept stretches, in order, within the source, one per range.
        ASSERT_EQ(saved.KeptSamples.size(), c.Kind == Join ? c.Ranges.size() : 1u);
        EXPECT_EQ(saved.RemovedSamples.size(), saved.KeptSamples.size() - 1);
        for (std::size_t k = 0; k < saved.KeptSamples.size(); ++k) {
            const TSampleRange& kept = saved.KeptSamples[k];
            EXPECT_LT(kept.First, kept.End);
            EXPECT_LE(kept.End, analysis.Timeline.Samples);
            if (k > 0) {
                EXPECT_EQ(saved.RemovedSamples[k - 1].First, saved.KeptSamples[k - 1].End);
                EXPECT_EQ(saved.RemovedSamples[k - 1].End, kept.First);
            }
        }
        if (c.Mode == exact && c.Kind == Cut && analysis.Layer == 3)
            EXPECT_EQ(saved.KeptSamples.front(), (TSampleRange{analysis.Timeline.SampleAt(c.Ranges.front().Start),
                                                               analysis.Timeline.SampleAt(*c.Ranges.front().End)}));
    }
}

namespace {

// A source of the test's own, which a case may change or remove after its analysis.
struct TRefusalSetup {
    TScratchFolder Scratch;
    std::string Source = Scratch.Path("source.mp3");
    std::string Output = Scratch.Path("out.mp3");
    TRefusalSetup()
    {
        std::filesystem::copy_file(FixturePath("cbr128_stereo_44k_tag.mp3"), Source);
    }
};

struct TRefusalCase {
    const char* Name;
    TSaveRefusal Refusal;
    std::function<void(TRefusalSetup&)> Before; // before the analysis
    std::function<void(TRefusalSetup&)> After;  // after it
};

void Append(const std::string& path, const char* bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

} // namespace

// Cut, piece and join refuse alike, and a refusal writes nothing.
TEST(OneSave, RefusesAlikeBeforeWritingAnything)
{
    using enum TSaveRefusal;
    const auto none = [](TRefusalSetup&) {};
    const std::vector<TRefusalCase> cases = {
        {"not an mp3", NoValidFile, [](TRefusalSetup& s) { std::filesystem::copy_file(FixturePath("wav_renamed.mp3"), s.Source, std::filesystem::copy_options::overwrite_existing); }, none},
        {"source gone", SourceGone, none, [](TRefusalSetup& s) { std::filesystem::remove(s.Source); }},
        {"source changed", SourceChanged, none, [](TRefusalSetup& s) { Append(s.Source, "x"); }},
        {"output is the source", OutputIsSource, none, [](TRefusalSetup& s) { s.Output = s.Source; }},
        {"output exists", OutputExists, none, [](TRefusalSetup& s) { Append(s.Output, "mine"); }},
        {"output a folder", OutputIsFolder, none, [](TRefusalSetup& s) { std::filesystem::create_directory(s.Output); }},
        {"folder missing", FolderMissing, none, [](TRefusalSetup& s) { s.Output = s.Scratch.Path("no/out.mp3"); }},
    };
    for (const TRefusalCase& c : cases)
        for (const TKind kind : {TKind::Cut, TKind::Piece, TKind::Join}) {
            SCOPED_TRACE(std::string(c.Name) + ", " + KindName(kind));
            TRefusalSetup setup;
            c.Before(setup);
            const TMp3Analysis analysis = AnalyseMp3File(setup.Source);
            const TId3v2Source tag = TId3v2Source::FromFile(setup.Source);
            c.After(setup);
            const std::vector<std::string> before = FolderEntries(setup.Scratch.Path(""));
            const TSaveResult saved = SaveAs(kind, analysis, {{100, 600}, {900, 1500}}, setup.Output, TCutMode::Exact,
                                             nullptr, false, &tag);
            EXPECT_EQ(saved.Refusal, c.Refusal) << saved.Reason;
            EXPECT_EQ(saved.Reason, TSaveResult::Refused(c.Refusal, saved.Path, saved.SystemError, saved.Folder).Reason);
            EXPECT_EQ(FolderEntries(setup.Scratch.Path("")), before);
        }
}

// A join's ranges are checked after the source's own refusals, before anything is written;
// a join that keeps no frame is refused as a split's empty piece is worded.
TEST(OneSave, JoinRefusesFaultyRangesAndAnEmptyResult)
{
    TScratchFolder scratch;
    const TMp3Analysis layer2 = AnalyseMp3File(FixturePath("layer2_stereo_44k.mp2"));
    const std::string out = scratch.Path("k.mp2");
    EXPECT_THROW(SaveAs(TKind::Join, layer2, {{500, 400}}, out, TCutMode::Exact), std::invalid_argument);
    for (const TCutMode mode : {TCutMode::Exact, TCutMode::Plain}) {
        const TSaveResult empty = SaveAs(TKind::Join, layer2, {{1000, 1003}}, out, mode);
        EXPECT_EQ(empty.Refusal, TSaveRefusal::NothingKept);
        EXPECT_EQ(empty.Reason.rfind(EmptyPieceText(out), 0), 0u) << empty.Reason;
        EXPECT_TRUE(FolderEntries(scratch.Path("")).empty());
    }
    TMp3Analysis nothing;
    EXPECT_EQ(SaveAs(TKind::Join, nothing, {{500, 400}}, out, TCutMode::Exact).Refusal, TSaveRefusal::NoValidFile);
}

// A name taken while the save runs (by another save, say) is never replaced without
// Overwrite: that save fails with the reason the check before it gives.
TEST(OneSave, NeverReplacesANameTakenWhileItRuns)
{
    for (const TKind kind : {TKind::Cut, TKind::Piece, TKind::Join})
        for (const bool overwrite : {false, true}) {
            SCOPED_TRACE(std::string(KindName(kind)) + (overwrite ? ", overwrite" : ""));
            TScratchFolder scratch;
            const TMp3Analysis analysis = AnalyseMp3File(FixturePath("cbr128_stereo_44k_tag.mp3"));
            const std::string out = scratch.Path("out.mp3");
            // The other save: its file appears once this one has begun.
            bool taken = false;
            TJobProgress progress([&](std::int64_t, std::int64_t) {
                if (!taken)
                    Append(out, "the other save's");
                taken = true;
                return true;
            });
            const TSaveResult saved = SaveAs(kind, analysis, {{100, 600}, {900, 1500}}, out, TCutMode::Exact,
                                             &progress, overwrite);
            ASSERT_TRUE(taken);
            if (overwrite) {
                EXPECT_TRUE(saved.Saved()) << saved.Reason;
                EXPECT_EQ(AnalyseMp3File(out).DurationMs, saved.DurationMs);
                continue;
            }
            EXPECT_EQ(saved.Refusal, TSaveRefusal::OutputExists) << saved.Reason;
            const TBytes kept = ReadFileBytes(out);
            EXPECT_EQ(std::string(kept.begin(), kept.end()), "the other save's");
            // Nothing else of this save is left (a piece's second file neither).
            EXPECT_EQ(FolderEntries(scratch.Path("")), std::vector<std::string>{"out.mp3"});
        }
}

namespace {

TPiecesRequest EveryPiece(const std::string& source, const std::string& folder, int count, TMilliseconds step)
{
    TPiecesRequest request;
    request.Source = source;
    request.Mode = TCutMode::Exact;
    for (int i = 0; i < count; ++i)
        request.Pieces.push_back({{i * step, (i + 1) * step}, folder + "/p" + std::to_string(i) + ".mp3", {}, {}});
    return request;
}

} // namespace

// A source changed while its pieces are written leaves no piece, and says so.
TEST(OneSave, PiecesOfASourceChangedMeanwhileLeaveNone)
{
    TScratchFolder scratch;
    const std::string source = scratch.Path("source.mp3");
    std::filesystem::copy_file(FixturePath("cbr128_stereo_44k_tag.mp3"), source);
    std::filesystem::create_directory(scratch.Path("o"));
    const TMp3Analysis analysis = AnalyseMp3File(source);
    const TPiecesRequest request = EveryPiece(source, scratch.Path("o"), 6, 250);
    // Shortened once the third piece is under way: the pieces written before still stand
    // whole, the source does not.
    TJobProgress progress([&](std::int64_t done, std::int64_t) {
        if (done >= 2500 && std::filesystem::file_size(source) == std::filesystem::file_size(FixturePath("cbr128_stereo_44k_tag.mp3")))
            std::filesystem::resize_file(source, std::filesystem::file_size(source) - 128);
        return true;
    });
    std::size_t told = 0;
    const std::vector<TCutOutcome> outcomes = CarryOutPieces(request, analysis, TId3v2Source::FromFile(source), &progress,
                                                             [&](std::size_t, const TCutOutcome&) { ++told; });
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.back().Saved.Refusal, TSaveRefusal::SourceChangedWhileSaving);
    for (const TCutOutcome& outcome : outcomes)
        EXPECT_FALSE(outcome.Saved.Saved());
    EXPECT_EQ(told, 1u); // the refusal alone
    EXPECT_TRUE(FolderEntries(scratch.Path("o")).empty());
}

// A write that fails in the fifth piece (the file size limit stands in for a full disk)
// leaves none of the pieces, and the error says so.
TEST(OneSave, AWriteFailureInTheFifthPieceLeavesNone)
{
    TScratchFolder scratch;
    const std::string source = FixturePath("cbr128_stereo_44k_tag.mp3");
    const TMp3Analysis analysis = AnalyseMp3File(source);
    ASSERT_GE(analysis.DurationMs, 2900);
    TPiecesRequest request = EveryPiece(source, scratch.Path(""), 4, 200);
    // The fifth is long: about 33 KB at 128 kbit/s, over the limit the four short ones keep under.
    request.Pieces.push_back({{800, 2900}, scratch.Path("p4.mp3"), {}, {}});
    request.Tags.Id3v2 = false;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 20000;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        CarryOutPieces(request, analysis, TId3v2Source::FromFile(source));
    } catch (const EMp3Error& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_NE(error.find("p4.mp3"), std::string::npos) << error;
    EXPECT_NE(error.find("None of the pieces was saved"), std::string::npos) << error;
    EXPECT_TRUE(FolderEntries(scratch.Path("")).empty());
}

// Every piece of a request, all put in place at the end, keeps its own length.
TEST(OneSave, PutsEveryPieceInPlaceAtTheEnd)
{
    TScratchFolder scratch;
    const std::string source = FixturePath("cbr128_stereo_44k_tag.mp3");
    const TMp3Analysis analysis = AnalyseMp3File(source);
    const TPiecesRequest request = EveryPiece(source, scratch.Path(""), 5, 300);
    std::vector<std::size_t> told;
    const std::vector<TCutOutcome> outcomes = CarryOutPieces(request, analysis, TId3v2Source::FromFile(source), nullptr,
                                                             [&](std::size_t i, const TCutOutcome&) { told.push_back(i); });
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(told, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        ASSERT_TRUE(outcomes[i].Saved.Saved()) << outcomes[i].Saved.Reason;
        EXPECT_EQ(AnalyseMp3File(request.Pieces[i].Output).DurationMs, outcomes[i].Saved.DurationMs);
    }
    EXPECT_EQ(FolderEntries(scratch.Path("")).size(), 5u);
}

// Every copied frame can pass through memory on its way; left as it is, the file is the same.
TEST(OneSave, CopiedFramesPassTheEditHook)
{
    TScratchFolder scratch;
    const TMp3Analysis analysis = AnalyseMp3File(FixturePath("ex_v5_stereo_44k.mp3"));
    for (const TCutMode mode : {TCutMode::Exact, TCutMode::Plain}) {
        TCutBody plainBody(200, 1500, mode), editedBody(200, 1500, mode);
        TSaveJob job;
        job.Body = &plainBody;
        job.Output = scratch.Path(mode == TCutMode::Exact ? "a" : "c");
        ASSERT_TRUE(RunSave(analysis, job).Saved());
        int frames = 0;
        job.Body = &editedBody;
        job.Output += "2";
        job.EditCopiedFrame = [&frames](std::uint8_t* frame, std::size_t length) {
            frames += frame[0] == 0xFF && length > 4;
        };
        ASSERT_TRUE(RunSave(analysis, job).Saved());
        EXPECT_GT(frames, 30);
        EXPECT_EQ(ReadFileBytes(job.Output), ReadFileBytes(job.Output.substr(0, job.Output.size() - 1)));
    }
}

// A killed run's temporary file goes when the tool or the window first works in its folder.
TEST(OneSave, LeftoversGoAtTheFirstUseOfTheirFolder)
{
    TScratchFolder scratch;
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    std::string name = TempPattern(scratch.Path(""), "x.mp3");
    name = name.substr(0, name.rfind(".tessary-")) + ".tessary-" + std::to_string(gone) + ".abc123";
    Append(name, "left");
    Append(scratch.Path(".hidden"), "not ours");
    RemoveTempLeftoversOnce(scratch.Path(""));
    EXPECT_EQ(FolderEntries(scratch.Path("")), std::vector<std::string>{".hidden"});
}
