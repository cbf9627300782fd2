/*
 * Saves the source with a new leading tag. A body copies everything from the first audio frame to
 * the file's end in one run and is handed to RunSave with the given bytes as the leading part.
 */
#include "RetagSave.h"

#include "ExactCut.h"
#include "FileReader.h"
#include "SafeOutput.h"
#include "SaveFrame.h"

namespace {

// Everything from the first audio frame to the file's end, as it stands.
class TWholeAudioBody : public TSaveBody {
public:
    TBodyPlan Plan(const TSaveSource& source, std::int64_t) override
    {
        const TMp3Analysis& analysis = source.Analysis;
        TBodyPlan plan;
        plan.KeptSamples = {{0, analysis.Timeline.Samples}};
        plan.AudioBytes = analysis.FileSize - analysis.AudioStart();
        return plan;
    }

    TBodyWritten Write(const TSaveSource& source, TSafeOutput& output) override
    {
        const TMp3Analysis& analysis = source.Analysis;
        const std::int64_t rest = analysis.FileSize - analysis.AudioStart();
        if (!output.CopyFrom(source.Reader, analysis.AudioStart(), rest))
            throw SourceShrankError();
        // Bytes leaves out the ID3v1 tag copied at the end, since RunSave adds the leading bytes
        // to it. The duration is the analysis' own because the audio is unchanged.
        return {rest - analysis.ID3v1Size, analysis.DurationMs};
    }
};

} // namespace

TSaveResult SaveWithLeadingTag(const TMp3Analysis& source, const std::vector<std::uint8_t>& leading,
                               const std::string& outputName, bool overwrite)
{
    TWholeAudioBody body;
    TSaveJob job;
    job.Output = outputName;
    job.Overwrite = overwrite;
    job.Body = &body;
    job.Leading = [&leading](const TBodyPlan&) { return leading; };
    return RunSave(source, job);
}
