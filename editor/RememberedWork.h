#pragma once
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Milliseconds.h"
#include "SegmentList.h"

// One version of a file: its path (the file system's bytes, absolute), its size and when
// its contents last changed. A file rewritten or replaced differs in its size or its time.
struct TFileStamp {
    std::string Path;
    std::int64_t Size = -1;
    std::int64_t ModifiedSec = 0;
    std::int64_t ModifiedNsec = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file at path as it is now (Size -1 when there is none); a relative path
// is taken from the working folder.
TFileStamp StampOf(const std::string& path);

// What the user made of one file: the markers, the segments and the template their files
// are named by (empty: the default).
struct TFileWork {
    TFileStamp File;
    TMilliseconds Start = 0;
    TMilliseconds End = 0;
    std::vector<TSegment> Segments;
    std::string NameTemplate;
};

// The work done on files, remembered from one run to the next, the newest first. Bounded:
// beyond the limit the file worked on longest ago is dropped.
class TRememberedWork {
public:
    static constexpr std::size_t DefaultLimit = 50;
    explicit TRememberedWork(std::size_t limit = DefaultLimit);

    // The work remembered for this very version of the file; none for a file not worked on,
    // or one whose size or time has changed since.
    std::optional<TFileWork> Find(const TFileStamp& file) const;
    // Remembers the work on its file as the newest. Work with nothing in it (the markers at
    // 0 and the file's length, no segments, the default template) is not kept: the file is
    // forgotten.
    void Remember(const TFileWork& work, TMilliseconds length);
    const std::vector<TFileWork>& Entries() const { return FEntries; }

    QByteArray ToJson() const;
    // What can be read of the text: entries that make no sense are left out, the rest kept
    // up to the limit.
    static TRememberedWork FromJson(const QByteArray& json, std::size_t limit = DefaultLimit);

private:
    std::vector<TFileWork> FEntries;
    std::size_t FLimit;
};

// The segments as the window's list of a file of this length: those that do not fit it
// are left out, the rest kept by the list's rules; none chosen.
TSegmentList RestoredList(const std::vector<TSegment>& segments, TMilliseconds length);

// The file beside the settings file that keeps the remembered work.
QString RememberedWorkFileName();
// A missing or unreadable file remembers nothing.
TRememberedWork ReadRememberedWork(const QString& path);
// False when it cannot be written.
bool WriteRememberedWork(const QString& path, const TRememberedWork& work);
