// tessary-cut chapters: the same audio under a tag with new chapters. It reads its own few
// options, so that it stands apart from the other commands' arguments.
#include <algorithm>
#include <exception>
#include <ostream>

#include <nlohmann/json.hpp>

#include "AnalyseSource.h"
#include "ChapterSave.h"
#include "Commands.h"
#include "CueFile.h"
#include "FileReader.h"
#include "Json.h"
#include "Segments.h"
#include "TimeArg.h"

namespace {

// At and Titles are optionals so that a given but empty --at still counts as a way in
// ReadChaptersArgs.
struct TChaptersArgs {
    std::string File, Output, Cue, FromJson;
    std::optional<std::string> At, Titles;
    bool Overwrite = false;
};

// What the chapters are, or why they cannot be had (exit status 2).
struct TChapterList {
    // Error is empty on success; otherwise Chapters is left empty.
    std::vector<TChapter> Chapters;
    std::string Error;
};

// Splits on the given separator and always yields at least one part: "" gives one empty part and
// "a|" gives "a" and "".
std::vector<std::string> Parts(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    return parts;
}

std::string ReadChaptersArgs(const std::vector<std::string>& args, TChaptersArgs& a)
{
    // Starts at 1 to skip the command word. A word that is empty or does not start with '-' is the
    // file. Every option other than --overwrite takes the next word as its value, even when that
    // word starts with '-'.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.empty() || word[0] != '-') {
            if (!a.File.empty())
                return "chapters: one FILE only (\"" + word + "\" too)";
            a.File = word;
            continue;
        }
        if (word == "--overwrite") {
            a.Overwrite = true;
            continue;
        }
        if (i + 1 >= args.size())
            return word + ": needs a value";
        const std::string& value = args[++i];
        if (word == "--output" || word == "-o")
            a.Output = value;
        else if (word == "--cue")
            a.Cue = value;
        else if (word == "--from-json")
            a.FromJson = value;
        else if (word == "--at")
            a.At = value;
        else if (word == "--titles")
            a.Titles = value;
        else
            return "chapters: unknown option " + word;
    }
    // Counts the chapter sources given: --cue x --at 1:00 makes 2 and is refused.
    const int ways = !a.Cue.empty() + !a.FromJson.empty() + a.At.has_value();
    if (a.File.empty() || a.Output.empty())
        return "chapters: give FILE and --output OUT";
    if (ways != 1)
        return "chapters: give exactly one of --cue, --at and --from-json";
    // --titles names only the --at chapters; the cue and JSON readers take their titles from their
    // own files.
    if (a.Titles && !a.At)
        return "chapters: --titles goes with --at";
    return {};
}

std::vector<TChapter> ChaptersOf(const std::vector<TSegment>& pieces)
{
    std::vector<TChapter> chapters;
    for (const TSegment& piece : pieces)
        chapters.push_back({"ch" + std::to_string(chapters.size() + 1), piece.Title, piece.Start, piece.End});
    return chapters;
}

TChapterList ChaptersAt(const std::string& at, const std::optional<std::string>& titles, TMilliseconds duration)
{
    std::vector<TMilliseconds> points;
    for (const std::string& part : Parts(at, ',')) {
        const std::optional<TMilliseconds> point = ParseTimeArg(part);
        if (!point)
            return {{}, "--at: not a time: \"" + part + "\""};
        points.push_back(*point);
    }
    // A split point at 0 would give an empty first piece, so "--at 0,1:00" yields the same
    // chapters as "--at 1:00".
    if (!points.empty() && points.front() == 0) // the first chapter starts at 0 anyway
        points.erase(points.begin());
    // SplitPointsFault judges the points against the duration, and its text is reported under
    // --at.
    if (const std::optional<std::string> fault = SplitPointsFault(points, duration))
        return {{}, "--at: " + *fault};
    TChapterList list{ChaptersOf(PiecesBetween(points, duration)), {}};
    // Titles are split on '|', so a title may hold commas. "--at 1:00,2:00" makes three chapters,
    // so up to three titles are accepted. Fewer titles leave the later chapters with the titles
    // PiecesBetween gave them, and more titles are an error.
    const std::vector<std::string> names = titles ? Parts(*titles, '|') : std::vector<std::string>{};
    if (names.size() > list.Chapters.size())
        return {{}, "--titles: " + std::to_string(names.size()) + " titles for " + std::to_string(list.Chapters.size())
                        + " chapters"};
    for (std::size_t i = 0; i < names.size(); ++i)
        list.Chapters[i].Title = names[i];
    return list;
}

TChapterList ChaptersOfCue(const std::string& path, const std::string& source, TMilliseconds duration)
{
    const TCueFile cue = ReadCueFile(path);
    if (!cue.Sheet)
        return {{}, cue.Error};
    const TCuePieces pieces = CuePieces(*cue.Sheet, duration, source);
    if (!pieces.Error.empty())
        return {{}, "\"" + path + "\": " + pieces.Error};
    return {ChaptersOf(pieces.Pieces), {}};
}

std::string FileText(const std::string& path)
{
    TFileReader file(path);
    // At most 64 MiB (64 << 20 bytes) is read, and the text is cut to the count ReadAt returns.
    std::string text(static_cast<std::size_t>(std::min<std::int64_t>(file.Size(), 64 << 20)), '\0');
    text.resize(file.ReadAt(0, text.data(), text.size()));
    return text;
}

// A list as info writes it: [{"id", "title", "startMs", "endMs"}...], alone or as the
// "chapters" of an object. Only startMs is needed: an end defaults to the next start.
TChapterList ChaptersOfJson(const std::string& path, TMilliseconds duration)
{
    using nlohmann::json;
    // Exceptions are off, so invalid JSON gives a discarded value. That value is not an array and
    // leads to the "not a list" error below.
    const json doc = json::parse(FileText(path), nullptr, false);
    // doc is const, so doc["chapters"] is used only after contains has confirmed the key exists.
    const json* list = doc.is_object() && doc.contains("chapters") ? &doc["chapters"] : &doc;
    const std::string fault = "--from-json: \"" + path + "\": ";
    if (!list->is_array())
        return {{}, fault + "not a list of chapters ([{\"startMs\": ...}...], or {\"chapters\": [...]})"};
    TChapterList out;
    for (const json& item : *list) {
        const auto time = [&](const char* key) {
            // Only a non-negative integer counts as a time; 1500.0 or "1500" is refused.
            const json* t = item.is_object() && item.contains(key) ? &item[key] : nullptr;
            return t && t->is_number_integer() && t->get<std::int64_t>() >= 0 ? std::optional(t->get<TMilliseconds>())
                                                                                : std::nullopt;
        };
        const auto text = [&](const char* key) {
            return item.contains(key) && item[key].is_string() ? item[key].get<std::string>() : std::string();
        };
        if (!time("startMs") || (item.contains("endMs") && !time("endMs")))
            return {{}, fault + "chapter " + std::to_string(out.Chapters.size() + 1)
                            + " needs startMs (and endMs, where given) as whole milliseconds"};
        // A missing endMs is stored as -1 and filled in after sorting.
        out.Chapters.push_back({text("id"), text("title"), *time("startMs"), time("endMs").value_or(-1)});
    }
    // The stable sort keeps chapters with equal starts in their file order.
    std::stable_sort(out.Chapters.begin(), out.Chapters.end(),
                     [](const TChapter& a, const TChapter& b) { return a.StartMs < b.StartMs; });
    for (std::size_t i = 0; i < out.Chapters.size(); ++i) {
        TChapter& c = out.Chapters[i];
        if (c.EndMs < 0)
            c.EndMs = i + 1 < out.Chapters.size() ? out.Chapters[i + 1].StartMs : std::max(c.StartMs, duration);
        // After sorting, a filled-in end is never below its start, so only an explicit endMs can
        // fail here.
        if (c.EndMs < c.StartMs)
            return {{}, fault + "chapter \"" + c.Title + "\" ends before it starts"};
    }
    return out;
}

int Chapters(const TChaptersArgs& a, std::ostream& out, std::ostream& err)
{
    const std::optional<TMp3Analysis> analysis = AnalyseSource(a.File, err);
    // The tag is read only when the analysis succeeded. Either failure has already been reported
    // on err and ends with status 1.
    const std::optional<TId3v2Source> id3v2 = analysis ? ReadId3v2Source(a.File, err) : std::nullopt;
    if (!id3v2)
        return 1;
    const TMilliseconds duration = analysis->DurationMs;
    // ReadChaptersArgs ensured exactly one source: At is tried first, then Cue, and FromJson
    // otherwise.
    const TChapterList list = a.At ? ChaptersAt(*a.At, a.Titles, duration)
        : !a.Cue.empty()           ? ChaptersOfCue(a.Cue, a.File, duration)
                                   : ChaptersOfJson(a.FromJson, duration);
    if (!list.Error.empty()) {
        err << "tessary-cut: " << list.Error << '\n';
        // Chapters that cannot be had give status 2, as a bad command line does; read and save
        // failures give 1.
        return 2;
    }
    const TSaveResult saved = SaveWithChapters(*analysis, *id3v2, list.Chapters, a.Output, a.Overwrite);
    if (!saved.Saved()) {
        err << "tessary-cut: " << saved.Reason << '\n';
        return 1;
    }
    // On success a one-line JSON summary goes to out.
    out << TJsonObject()
               .Path("output", a.Output)
               .Int("bytes", saved.Bytes)
               .Int("durationMs", saved.DurationMs)
               .Int("chapters", static_cast<std::int64_t>(list.Chapters.size()))
               .Text()
        << '\n';
    return 0;
}

} // namespace

int RunChaptersCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TChaptersArgs a;
    if (const std::string fault = ReadChaptersArgs(args, a); !fault.empty()) {
        err << "tessary-cut: " << fault << "\n(tessary-cut --help shows the usage)\n";
        return 2;
    }
    // Any std::exception that escapes the command is reported with its message and exit status 1.
    try {
        return Chapters(a, out, err);
    } catch (const std::exception& e) {
        err << "tessary-cut: " << e.what() << '\n';
        return 1;
    }
}
