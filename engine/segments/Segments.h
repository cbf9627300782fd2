#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Milliseconds.h"

// One piece of a file: the time from Start up to End, and the texts it is saved with
// (empty where the source's own are kept). Number counts the pieces from 1.
struct TSegment {
    TMilliseconds Start = 0;
    TMilliseconds End = 0;
    std::string Title;
    std::string Artist;
    std::string Album;
    int Number = 0;

    TMilliseconds Length() const { return End - Start; }
    bool operator==(const TSegment&) const = default;
};

// Why split points cannot cut a file, or none when they can: each point must lie strictly
// inside the file (0 < point < duration) and strictly after the one before.
std::optional<std::string> SplitPointsFault(const std::vector<TMilliseconds>& points,
                                            TMilliseconds duration);

// The pieces between the points, numbered from 1: the first from 0, the last to duration,
// so that they cover the whole file with no gap and no overlap. The points must pass
// SplitPointsFault.
std::vector<TSegment> PiecesBetween(const std::vector<TMilliseconds>& points, TMilliseconds duration);

// The points that cut a file into pieces of length `every` (the last one shorter); none
// when every is not positive or the file is not longer than one piece.
std::vector<TMilliseconds> EveryPoints(TMilliseconds every, TMilliseconds duration);

// How many pieces EveryPoints cuts the file into, counted without making them.
std::int64_t EveryPieceCount(TMilliseconds every, TMilliseconds duration);

// The points where the pieces after the first begin.
std::vector<TMilliseconds> PointsOf(const std::vector<TSegment>& pieces);
