/*
 * Builds the user-facing texts of save refusals: three shared phrases that other code reuses, and
 * TSaveResult::Refused, which stores the refusal's facts (path, system error, folder) and picks
 * one sentence for each TSaveRefusal. Every path shown is wrapped in double quotes, and texts for
 * system failures take their wording from strerror of the error number.
 */
#include "SaveResult.h"

#include <cstring>

std::string NotAnMp3Text(const std::string& path)
{
    return "\"" + path + "\" is not a valid MP3 file (no MPEG audio frames found)";
}

std::string NoAudioText(const std::string& path)
{
    return "\"" + path + "\" holds no audio: its only frame is an encoder's header frame";
}

std::string EmptyPieceText(const std::string& path)
{
    return "no audio frame lies in the piece \"" + path + "\"";
}

TSaveResult TSaveResult::Refused(TSaveRefusal why, const std::string& path, int err,
                                 const std::string& folder)
{
    // quoted and cannot are built for every refusal, even those whose text uses neither.
    const std::string quoted = "\"" + path + "\"";
    const std::string cannot = "cannot create " + quoted + ": ";
    TSaveResult result;
    result.Refusal = why;
    result.Path = path;
    result.SystemError = err;
    result.Folder = folder;
    switch (why) {
    // None leaves Reason empty, as a saved result has it.
    case TSaveRefusal::None: break;
    case TSaveRefusal::NoValidFile:
        // An empty path means nothing was analysed yet, so no file is named; otherwise the shared
        // not-an-MP3 text is used.
        result.Reason = path.empty() ? "no MP3 file has been analysed" : NotAnMp3Text(path);
        break;
    case TSaveRefusal::NoAudio: result.Reason = NoAudioText(path); break;
    case TSaveRefusal::SourceGone: result.Reason = quoted + " is gone since it was analysed"; break;
    case TSaveRefusal::SourceChanged:
        result.Reason = quoted + " has changed since it was opened; open it again";
        break;
    case TSaveRefusal::SourceChangedWhileSaving:
        result.Reason = quoted + " changed while it was being cut; nothing was saved";
        break;
    case TSaveRefusal::OutputIsSource:
        result.Reason = "refused to write " + quoted + ": it is the source file; choose another output";
        break;
    case TSaveRefusal::OutputIsFolder: result.Reason = cannot + "it names a folder"; break;
    case TSaveRefusal::OutputNotRegularFile:
        result.Reason = cannot + "it exists and is not a regular file";
        break;
    // The only text that names the output's folder rather than the file itself.
    case TSaveRefusal::FolderMissing: result.Reason = cannot + "no folder \"" + folder + "\""; break;
    case TSaveRefusal::OutputExists: result.Reason = cannot + "a file of that name exists"; break;
    case TSaveRefusal::NothingKept: result.Reason = EmptyPieceText(path) + "; nothing was saved"; break;
    case TSaveRefusal::CommitFailed:
        result.Reason = "cannot put " + quoted + " in place: " + std::strerror(err);
        break;
    case TSaveRefusal::Withdrawn:
        result.Reason = quoted + " was not saved: another file of the same request failed";
        break;
    case TSaveRefusal::OutputNotWritable:
    // Both writable cases share one text, so the system's reason alone tells the user whether the
    // file or its folder could not be written.
    case TSaveRefusal::FolderNotWritable: result.Reason = cannot + std::strerror(err); break;
    }
    return result;
}
