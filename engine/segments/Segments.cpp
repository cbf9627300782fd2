/*
 * Turns split points into pieces and back. SplitPointsFault vets points that PiecesBetween then
 * cuts at, EveryPoints and EveryPieceCount make or count evenly spaced points, and PointsOf
 * recovers the points from contiguous pieces.
 */
#include "Segments.h"

#include "TimeText.h"

std::optional<std::string> SplitPointsFault(const std::vector<TMilliseconds>& points,
                                            TMilliseconds duration)
{
    TMilliseconds previous = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TMilliseconds point = points[i];
        if (point <= 0 || point >= duration)
            return "split point " + MsToTimeText(point) + " lies outside the file (0 to "
                + MsToTimeText(duration) + ")";
        // The first point's lower bound is already checked by point <= 0, and an empty list of
        // points has no fault.
        if (i > 0 && point <= previous)
            return "split point " + MsToTimeText(point) + " does not come after "
                + MsToTimeText(previous);
        previous = point;
    }
    return std::nullopt;
}

std::vector<TSegment> PiecesBetween(const std::vector<TMilliseconds>& points, TMilliseconds duration)
{
    std::vector<TSegment> pieces;
    pieces.reserve(points.size() + 1);
    TMilliseconds start = 0;
    // n points give n + 1 pieces, each starting where the one before ended; no points give one
    // piece from 0 to duration.
    for (std::size_t i = 0; i <= points.size(); ++i) {
        TSegment piece;
        piece.Start = start;
        piece.End = i < points.size() ? points[i] : duration;
        piece.Number = static_cast<int>(i) + 1;
        start = piece.End;
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<TMilliseconds> EveryPoints(TMilliseconds every, TMilliseconds duration)
{
    std::vector<TMilliseconds> points;
    if (every <= 0)
        return points;
    // An interval of 300 over 1000 gives 300, 600, 900; over 900 it gives just 300, 600.
    for (TMilliseconds at = every; at < duration; at += every)
        points.push_back(at);
    return points;
}

std::int64_t EveryPieceCount(TMilliseconds every, TMilliseconds duration)
{
    if (every <= 0 || duration <= every)
        return 1;
    // This rounds up: (1000 + 299) / 300 = 4, which is EveryPoints' three points plus one.
    return (duration + every - 1) / every;
}

std::vector<TMilliseconds> PointsOf(const std::vector<TSegment>& pieces)
{
    std::vector<TMilliseconds> points;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        points.push_back(pieces[i].Start);
    return points;
}
