/*
 * Writes a segment of the analysed file. Once the file is confirmed to exist with its analysed
 * size, a frame walk over the analysed audio bounds skips to start. It then copies frames into a
 * TSafeOutput until their time reaches end minus start, appends the tag if it has its header, and
 * commits.
 */
#include "WrenMp3.h"

#include <sys/stat.h>

#include "FileReader.h"
#include "FrameWalk.h"
#include "ID3v1Io.h"
#include "SafeOutput.h"

bool TWrenMP3::SaveSegment(std::int32_t start, std::int32_t end, const std::string& outputName,
                           TID3v1Tag tag, std::int64_t& bytes, std::int64_t& duration)
{
    struct stat st {};
    if (!DataInfo.Valid || ::stat(DataInfo.FileName.c_str(), &st) != 0)
        return false;

    TFileReader source(DataInfo.FileName);
    // The walk's bounds come from the analysis; a file changed since then would be cut
    // at the wrong places.
    if (source.Size() != DataInfo.FileSize)
        throw EMp3Error("The file \"" + DataInfo.FileName
                        + "\" has changed since it was opened. Open it again.");
    TSafeOutput output;
    if (!output.Create(outputName, source.Device(), source.Inode()))
        return false;

    const std::int64_t audioEnd = DataInfo.FileSize - DataInfo.ID3v1Size - DataInfo.APESize;
    TFrameWalk walk(source, std::int64_t{DataInfo.ID3v2Size} + DataInfo.ZeroPadding, audioEnd);
    // A start of 0 or less skips nothing, so the cut begins at the first frame.
    if (start > 0)
        SkipToTime(walk, start);

    std::int64_t written = 0;
    double copied = 0.0;
    const double span = static_cast<double>(std::int64_t{end} - start);
    // The frame that crosses the span is still copied whole: with a 1000 ms span and 26 ms frames,
    // 39 frames are copied, reaching 1014 ms.
    while (!walk.AtEnd() && span > copied) {
        TFrameStep step = walk.CopyFrame(output);
        written += step.Bytes;
        copied += step.Ms;
    }

    if (HasTagHeader(tag))
        WriteID3v1Tag(output, tag);
    output.Commit();

    bytes = written;
    duration = static_cast<std::int64_t>(copied);
    return true;
}
