#include "RetagSave.h"

#include "FileIdentity.h"
#include "FileReader.h"
#include "Mp3Error.h"
#include "SafeOutput.h"

TSaveResult SaveWithLeadingTag(const TMp3Analysis& source, const std::vector<std::uint8_t>& leading,
                               const std::string& outputName)
{
    using enum TSaveRefusal;
    if (!source.Valid)
        return TSaveResult::Refused(NoValidFile, source.FileName);
    if (!source.HoldsAudio())
        return TSaveResult::Refused(NoAudio, source.FileName);
    if (IdentityOf(source.FileName).Size < 0)
        return TSaveResult::Refused(SourceGone, source.FileName);
    TFileReader reader(source.FileName);
    // Where the audio starts comes from the analysis: only the file analysed may be copied.
    if (!(reader.Identity() == source.Identity))
        return TSaveResult::Refused(SourceChanged, source.FileName);
    TSafeOutput output;
    if (TSaveResult refused = output.Create(outputName, reader.Device(), reader.Inode()); !refused.Saved())
        return refused;
    output.Write(leading.data(), leading.size());
    const std::int64_t rest = source.FileSize - source.AudioStart();
    const bool whole = output.CopyFrom(reader, source.AudioStart(), rest);
    if (!whole || !(IdentityOf(reader.Descriptor()) == source.Identity))
        return TSaveResult::Refused(SourceChangedWhileSaving, source.FileName);
    output.Commit();
    TSaveResult result;
    result.Bytes = static_cast<std::int64_t>(leading.size()) + rest - source.ID3v1Size;
    result.DurationMs = source.DurationMs;
    return result;
}
