#include "CueSheet.h"

#include <algorithm>
#include <cctype>

#include "SheetText.h"

namespace {

// Commands a sheet may hold that say nothing about where the tracks lie.
constexpr std::string_view IgnoredCommands[] = {
    "REM",     "CATALOG",  "CDTEXTFILE", "FLAGS",   "ISRC",      "SONGWRITER", "PREGAP",
    "POSTGAP", "ARRANGER", "COMPOSER",   "MESSAGE", "DISC_ID",   "GENRE",      "TOC_INFO1",
    "TOC_INFO2", "UPC_EAN", "SIZE_INFO",
};

std::string Upper(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line's words: bare words end at a blank, quoted ones at the closing quote. Empty
// Error when the line can be split.
struct TWords {
    std::vector<std::string> Words;
    std::string Error;
};

TWords SplitWords(std::string_view line)
{
    TWords out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            return out;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                out.Error = "a quoted text has no closing quote";
                return out;
            }
            out.Words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end]))
                ++end;
            out.Words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
}

std::optional<int> SmallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 3
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(std::string(text));
}

std::string LastPathPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameName(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

std::string LineText(int line) { return "line " + std::to_string(line) + ": "; }

// Reads one command into the sheet; the error text when it cannot.
std::string ReadCommand(TCueSheet& sheet, const std::vector<std::string>& words, int line)
{
    const std::string command = Upper(words[0]);
    const std::size_t args = words.size() - 1;
    if (command == "FILE") {
        if (args < 1)
            return "FILE needs a file name";
        sheet.Files.push_back(words[1]);
        return {};
    }
    if (command == "TRACK") {
        const std::optional<int> number = args >= 1 ? SmallNumber(words[1]) : std::nullopt;
        if (!number || *number < 1 || *number > 99)
            return "TRACK needs a number from 1 to 99";
        TCueTrack track;
        track.Number = *number;
        track.File = sheet.Files.empty() ? std::string() : sheet.Files.back();
        track.Line = line;
        sheet.Tracks.push_back(track);
        return {};
    }
    if (command == "TITLE" || command == "PERFORMER") {
        if (args < 1)
            return command + " needs a text";
        std::string& to = sheet.Tracks.empty()
            ? (command == "TITLE" ? sheet.Title : sheet.Performer)
            : (command == "TITLE" ? sheet.Tracks.back().Title : sheet.Tracks.back().Performer);
        to = words[1];
        return {};
    }
    if (command == "INDEX") {
        if (sheet.Tracks.empty())
            return "INDEX before any TRACK";
        const std::optional<int> number = args >= 1 ? SmallNumber(words[1]) : std::nullopt;
        if (!number || *number > 99)
            return "INDEX needs a number from 0 to 99";
        const std::optional<std::int64_t> at = args >= 2 ? ParseCueTime(words[2]) : std::nullopt;
        if (!at)
            return "INDEX needs a time mm:ss:ff (frames 0-74, seconds 0-59)";
        TCueTrack& track = sheet.Tracks.back();
        if (*number == 0)
            track.PregapAt = *at;
        if (*number == 1) {
            if (track.StartAt)
                return "a second INDEX 01 in track " + std::to_string(track.Number);
            track.StartAt = *at;
            track.StartLine = line;
        }
        return {};
    }
    if (std::find(std::begin(IgnoredCommands), std::end(IgnoredCommands), command) != std::end(IgnoredCommands))
        return {};
    return "unknown command \"" + words[0] + "\"";
}

// Every track has its start, after the start of the track before in the same FILE.
TCueParse Checked(TCueSheet sheet, int lines)
{
    TCueParse parse;
    if (sheet.Tracks.empty()) {
        parse.Line = std::max(1, lines);
        parse.Error = LineText(parse.Line) + "the sheet holds no TRACK";
        return parse;
    }
    for (std::size_t i = 0; i < sheet.Tracks.size(); ++i) {
        const TCueTrack& track = sheet.Tracks[i];
        if (!track.StartAt) {
            parse.Line = track.Line;
            parse.Error = LineText(track.Line) + "track " + std::to_string(track.Number) + " has no INDEX 01";
            return parse;
        }
        const TCueTrack* before = i > 0 ? &sheet.Tracks[i - 1] : nullptr;
        if (before && before->File == track.File && *track.StartAt <= *before->StartAt) {
            parse.Line = track.StartLine;
            parse.Error = LineText(track.StartLine) + "INDEX 01 " + CueTimeText(*track.StartAt)
                + " does not come after the track before (" + CueTimeText(*before->StartAt) + ")";
            return parse;
        }
    }
    parse.Sheet = std::move(sheet);
    return parse;
}

} // namespace

std::optional<std::int64_t> ParseCueTime(std::string_view text)
{
    std::int64_t parts[3] = {};
    int part = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ':') {
            if (digits == 0 || ++part > 2)
                return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9' && ++digits <= 6) {
            parts[part] = parts[part] * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits == 0 || parts[1] > 59 || parts[2] >= CueFramesPerSecond)
        return std::nullopt;
    return (parts[0] * 60 + parts[1]) * CueFramesPerSecond + parts[2];
}

TMilliseconds CueFramesToMs(std::int64_t frames)
{
    return (frames * 1000 + CueFramesPerSecond / 2) / CueFramesPerSecond;
}

std::int64_t MsToCueFrames(TMilliseconds ms)
{
    return (ms * CueFramesPerSecond + 500) / 1000;
}

std::string CueTimeText(std::int64_t frames)
{
    auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(frames / (60 * CueFramesPerSecond)) + ":" + two(frames / CueFramesPerSecond % 60) + ":"
        + two(frames % CueFramesPerSecond);
}

TCueParse ParseCueSheet(std::string_view bytes)
{
    const std::string text = SheetTextToUtf8(bytes);
    TCueSheet sheet;
    int line = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string_view content(text.data() + from, end - from);
        from = end + 1;
        ++line;
        if (content.ends_with('\r'))
            content.remove_suffix(1);
        TWords words = SplitWords(content);
        std::string error = words.Error;
        if (error.empty() && !words.Words.empty())
            error = ReadCommand(sheet, words.Words, line);
        if (!error.empty()) {
            TCueParse parse;
            parse.Line = line;
            parse.Error = LineText(line) + error;
            return parse;
        }
    }
    return Checked(std::move(sheet), line);
}

TCuePieces CuePieces(const TCueSheet& sheet, TMilliseconds duration, const std::string& sourceName)
{
    TCuePieces out;
    std::vector<const TCueTrack*> tracks;
    const std::string name = LastPathPart(sourceName);
    for (const TCueTrack& track : sheet.Tracks)
        if (sheet.Files.size() <= 1 || SameName(LastPathPart(track.File), name))
            tracks.push_back(&track);
    if (tracks.empty()) {
        out.Error = "the sheet names several files and no track of \"" + name + "\"";
        return out;
    }
    TMilliseconds start = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TCueTrack& track = *tracks[i];
        TSegment piece;
        piece.Start = start;
        piece.End = duration;
        if (i + 1 < tracks.size()) {
            const TCueTrack& next = *tracks[i + 1];
            piece.End = CueFramesToMs(*next.StartAt);
            if (piece.End >= duration) {
                out.Error = LineText(next.StartLine) + "INDEX 01 " + CueTimeText(*next.StartAt)
                    + " lies past the end of the file";
                out.Pieces.clear();
                return out;
            }
            if (piece.End <= piece.Start) {
                out.Error = LineText(next.StartLine) + "INDEX 01 " + CueTimeText(*next.StartAt)
                    + " leaves track " + std::to_string(track.Number) + " empty";
                out.Pieces.clear();
                return out;
            }
        }
        piece.Title = track.Title;
        piece.Artist = track.Performer.empty() ? sheet.Performer : track.Performer;
        piece.Album = sheet.Title;
        piece.Number = static_cast<int>(i) + 1;
        start = piece.End;
        out.Pieces.push_back(piece);
    }
    return out;
}

std::string CueSheetText(const std::vector<TSegment>& segments, const std::string& fileName,
                         const std::string& album, const std::string& performer)
{
    auto quoted = [](std::string text) {
        std::replace(text.begin(), text.end(), '"', '\'');
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        return "\"" + text + "\"";
    };
    std::string out;
    if (!performer.empty())
        out += "PERFORMER " + quoted(performer) + "\r\n";
    if (!album.empty())
        out += "TITLE " + quoted(album) + "\r\n";
    out += "FILE " + quoted(LastPathPart(fileName)) + " MP3\r\n";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TSegment& segment = segments[i];
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        out += "  TRACK " + number + " AUDIO\r\n";
        if (!segment.Title.empty())
            out += "    TITLE " + quoted(segment.Title) + "\r\n";
        if (!segment.Artist.empty() && segment.Artist != performer)
            out += "    PERFORMER " + quoted(segment.Artist) + "\r\n";
        out += "    INDEX 01 " + CueTimeText(MsToCueFrames(segment.Start)) + "\r\n";
    }
    return out;
}
