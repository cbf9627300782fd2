/*
 * Reads and writes cue sheets. ParseCueSheet turns the bytes into UTF-8, splits each line into
 * words and lets ReadCommand fill a TCueSheet one command at a time, stopping at the first fault
 * with its line. Checked then demands an INDEX 01 for each track, rising within each FILE.
 * CuePieces turns the tracks of one source into millisecond segments that cover it end to end, and
 * CueSheetText writes segments back as a sheet. The helpers convert times between mm:ss:ff text,
 * cue frames, milliseconds and samples.
 */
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

// Compares that ignore case go through this ASCII upper-casing; the cast to unsigned char keeps
// toupper defined for bytes above 0x7F.
std::string Upper(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line's words: bare words end at a blank, quoted ones at the closing quote; Unclosed
// when a quote never closes.
struct TWords {
    std::vector<std::string> Words;
    bool Unclosed = false;
};

// A quote counts only at the start of a word. Inside a bare word it stays part of the word, and a
// closing quote ends the word even with no blank after it, so "a"b gives a and b.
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
                out.Unclosed = true;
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

// A number of at most maxDigits digits (9 still fits an int).
std::optional<int> SmallNumber(std::string_view text, std::size_t maxDigits)
{
    // Only digits pass, so std::stoi cannot throw, and 9 digits stay below 1,000,000,000, which
    // fits an int.
    if (text.empty() || text.size() > maxDigits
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

// A word quoted in a fault: a file that is no sheet (an MP3 given as one) may hold a
// first "word" of thousands of bytes.
std::string Shortened(const std::string& word)
{
    constexpr std::size_t MaxCharacters = 40;
    std::size_t characters = 0;
    // Counts characters by skipping UTF-8 continuation bytes; the word is cut where the 41st
    // character begins, so 40 whole characters come before the "...".
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80 && ++characters > MaxCharacters)
            return word.substr(0, i) + "...";
    }
    return word;
}

TCueFault Fault(TCueFaultKind kind, int line = 0)
{
    TCueFault fault;
    fault.Kind = kind;
    fault.Line = line;
    return fault;
}

TCueFault WordFault(TCueFaultKind kind, std::string word)
{
    TCueFault fault = Fault(kind);
    fault.Word = std::move(word);
    return fault;
}

// Only for a track that has an INDEX 01, since StartAt is read without a check; the fault points
// at that INDEX line.
TCueFault IndexFault(TCueFaultKind kind, const TCueTrack& track)
{
    TCueFault fault = Fault(kind, track.StartLine);
    fault.At = *track.StartAt;
    return fault;
}

// Reads one command into the sheet; what is wrong with it when it cannot (its line is
// filled in by the caller).
TCueFault ReadCommand(TCueSheet& sheet, const std::vector<std::string>& words, int line)
{
    const std::string command = Upper(words[0]);
    const std::size_t args = words.size() - 1;
    if (command == "FILE") {
        if (args < 1)
            return Fault(TCueFaultKind::FileNeedsName);
        sheet.Files.push_back(words[1]);
        return {};
    }
    if (command == "TRACK") {
        // A recording of many hours may hold more than 99 tracks.
        const std::optional<int> number = args >= 1 ? SmallNumber(words[1], 9) : std::nullopt;
        if (!number || *number < 1)
            return Fault(TCueFaultKind::TrackNeedsNumber);
        TCueTrack track;
        track.Number = *number;
        track.File = sheet.Files.empty() ? std::string() : sheet.Files.back();
        track.Line = line;
        sheet.Tracks.push_back(track);
        return {};
    }
    if (command == "TITLE" || command == "PERFORMER") {
        if (args < 1)
            return WordFault(TCueFaultKind::CommandNeedsText, command);
        // Before the first TRACK these name the album, after it the latest track. Only the first
        // word is taken, and a repeated command overwrites the value.
        std::string& to = sheet.Tracks.empty()
            ? (command == "TITLE" ? sheet.Title : sheet.Performer)
            : (command == "TITLE" ? sheet.Tracks.back().Title : sheet.Tracks.back().Performer);
        to = words[1];
        return {};
    }
    if (command == "INDEX") {
        if (sheet.Tracks.empty())
            return Fault(TCueFaultKind::IndexBeforeTrack);
        const std::optional<int> number = args >= 1 ? SmallNumber(words[1], 3) : std::nullopt;
        if (!number || *number > 99)
            return Fault(TCueFaultKind::IndexNeedsNumber);
        const std::optional<std::int64_t> at = args >= 2 ? ParseCueTime(words[2]) : std::nullopt;
        if (!at)
            return Fault(TCueFaultKind::IndexNeedsTime);
        TCueTrack& track = sheet.Tracks.back();
        // INDEX 00 is kept, and a repeat overwrites it; indexes 02 to 99 are accepted and dropped.
        if (*number == 0)
            track.PregapAt = *at;
        if (*number == 1) {
            // A second INDEX 01 is refused, because the track would have two starts.
            if (track.StartAt)
                {
                TCueFault fault = Fault(TCueFaultKind::SecondIndex01);
                fault.Track = track.Number;
                return fault;
            }
            track.StartAt = *at;
            track.StartLine = line;
        }
        return {};
    }
    if (std::find(std::begin(IgnoredCommands), std::end(IgnoredCommands), command) != std::end(IgnoredCommands))
        return {};
    return WordFault(TCueFaultKind::UnknownCommand, Shortened(words[0]));
}

TCueParse Refused(TCueFault fault)
{
    TCueParse parse;
    parse.Line = fault.Line;
    parse.Error = CueFaultText(fault);
    parse.Fault = std::move(fault);
    return parse;
}

// Every track has its start, after the start of the track before in the same FILE.
TCueParse Checked(TCueSheet sheet, int lines)
{
    if (sheet.Tracks.empty())
        return Refused(Fault(TCueFaultKind::NoTrack, std::max(1, lines)));
    for (std::size_t i = 0; i < sheet.Tracks.size(); ++i) {
        const TCueTrack& track = sheet.Tracks[i];
        if (!track.StartAt) {
            TCueFault fault = Fault(TCueFaultKind::NoIndex01, track.Line);
            fault.Track = track.Number;
            return Refused(fault);
        }
        const TCueTrack* before = i > 0 ? &sheet.Tracks[i - 1] : nullptr;
        // Starts must rise only within one FILE, so a track of a new FILE may start again at
        // 00:00:00. An equal start is refused, since it would leave the track before it empty.
        if (before && before->File == track.File && *track.StartAt <= *before->StartAt) {
            TCueFault fault = IndexFault(TCueFaultKind::IndexNotAfter, track);
            fault.Before = *before->StartAt;
            return Refused(fault);
        }
    }
    TCueParse parse;
    parse.Sheet = std::move(sheet);
    return parse;
}

} // namespace

std::optional<std::int64_t> ParseCueTime(std::string_view text)
{
    // Each part takes 1 to 6 digits, so minutes may pass 99 and nothing overflows; "03:25:40"
    // gives (3 × 60 + 25) × 75 + 40 = 15415 frames.
    std::int64_t parts[3] = {};
    int part = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ':') {
            // A colon after no digits (":1:2", "1::2") or a third colon is refused.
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
    // Adds half the divisor to round halves up; 1 frame gives (1000 + 37) / 75 = 13 ms.
    return (frames * 1000 + CueFramesPerSecond / 2) / CueFramesPerSecond;
}

std::int64_t MsToCueFrames(TMilliseconds ms)
{
    // Rounds to the nearest frame; 7 ms gives (525 + 500) / 1000 = 1 frame.
    return (ms * CueFramesPerSecond + 500) / 1000;
}

std::int64_t CueFramesToSamples(std::int64_t frames, int sampleRate)
{
    // Doubling both sides rounds half up exactly, where adding 75 / 2 would lose the half; 1 frame
    // at 44100 Hz gives (88200 + 75) / 150 = 588.
    return (2 * frames * sampleRate + CueFramesPerSecond) / (2 * CueFramesPerSecond);
}

std::string CueTimeText(std::int64_t frames)
{
    // 15415 frames gives 03:25:40; minutes beyond 99 take more digits.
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
        // Lines end in LF, CRLF or CR alone.
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view content(text.data() + from, end - from);
        // A CR directly followed by LF counts as one line end. A text that ends in a line end gets
        // no empty last line, because the loop stops at its end.
        from = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        ++line;
        TWords words = SplitWords(content);
        // Blank lines give no words and no fault. The first fault ends the parse, and its line is
        // set here.
        TCueFault fault = Fault(words.Unclosed ? TCueFaultKind::UnclosedQuote : TCueFaultKind::None);
        if (!words.Unclosed && !words.Words.empty())
            fault = ReadCommand(sheet, words.Words, line);
        if (fault.Kind != TCueFaultKind::None) {
            fault.Line = line;
            return Refused(fault);
        }
    }
    return Checked(std::move(sheet), line);
}

TCuePieces CuePieces(const TCueSheet& sheet, TMilliseconds duration, const std::string& sourceName)
{
    TCuePieces out;
    std::vector<const TCueTrack*> tracks;
    // With several FILEs a track counts only if the last path part of its FILE matches the
    // source's, ignoring case; with one FILE or none, every track counts.
    const std::string name = LastPathPart(sourceName);
    for (const TCueTrack& track : sheet.Tracks)
        if (sheet.Files.size() <= 1 || SameName(LastPathPart(track.File), name))
            tracks.push_back(&track);
    const auto refuse = [&out](TCueFault fault) {
        out.Error = CueFaultText(fault);
        out.Fault = std::move(fault);
        out.Pieces.clear();
        return out;
    };
    if (tracks.empty())
        return refuse(WordFault(TCueFaultKind::NoTrackOfFile, name));
    // The first piece starts at 0 whatever its INDEX 01 says, and each piece ends at the next
    // track's start. Starts of 00:00:00 and 03:25:40 in a 400000 ms file give 0–205533 and
    // 205533–400000 ms.
    TMilliseconds start = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TCueTrack& track = *tracks[i];
        TSegment piece;
        piece.Start = start;
        piece.End = duration;
        if (i + 1 < tracks.size()) {
            const TCueTrack& next = *tracks[i + 1];
            piece.End = CueFramesToMs(*next.StartAt);
            // A next start at or past the duration would leave the next piece empty. Either
            // refusal drops the pieces already built.
            if (piece.End >= duration)
                return refuse(IndexFault(TCueFaultKind::IndexPastEnd, next));
            if (piece.End <= piece.Start) {
                TCueFault fault = IndexFault(TCueFaultKind::IndexLeavesEmpty, next);
                fault.Track = track.Number;
                return refuse(fault);
            }
        }
        piece.Title = track.Title;
        // Numbers count the kept tracks from 1, not the sheet's TRACK numbers.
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
    // A quoted cue text has no escape, so double quotes become single ones and line breaks become
    // blanks, which would otherwise end the command's line.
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
        // Written only where it differs from the sheet's performer, which CuePieces fills back in
        // for tracks without one.
        if (!segment.Artist.empty() && segment.Artist != performer)
            out += "    PERFORMER " + quoted(segment.Artist) + "\r\n";
        out += "    INDEX 01 " + CueTimeText(MsToCueFrames(segment.Start)) + "\r\n";
    }
    return out;
}
