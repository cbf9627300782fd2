#pragma once
#include <QString>

#include <cstdint>

// The name the save dialog suggests for a segment: the source's stem (FileNameStem), then
// the segment's start and end as hours, minutes and seconds, then its extension ("song.mp3"
// from 1:30 to 2:45 gives "song_000130-000245.mp3"). Always longer than the source's own name, so it is
// never that name.
QString SuggestedSegmentName(const QString& sourcePath, std::int64_t startMs, std::int64_t endMs);
