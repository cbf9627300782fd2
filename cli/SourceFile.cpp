/*
 * Checks a path with stat before the engine sees it. A missing path, a folder or a non-regular
 * file becomes a reason text, and an EMp3Error thrown by the analysis becomes the same kind of
 * text.
 */
#include "SourceFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

std::string AnalyseInto(TWrenMP3& engine, const std::string& file)
{
    struct stat st {};
    if (stat(file.c_str(), &st) != 0)
        return "cannot open \"" + file + "\": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return "cannot open \"" + file + "\": it is a folder";
    // A pipe or a device could block the analysis forever or change under it.
    if (!S_ISREG(st.st_mode))
        return "cannot open \"" + file + "\": not a regular file";
    try {
        engine.AnalyseFile(file);
    } catch (const EMp3Error& e) {
        return e.what();
    }
    return {};
}

std::string NotMp3Reason(const std::string& file)
{
    return "\"" + file + "\" is not a valid MP3 file (no MPEG audio frame where the audio begins)";
}
