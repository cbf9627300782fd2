// The cue sheet reader over arbitrary bytes (UTF-8, UTF-16, GBK or none of them): never
// crashes; a sheet is read or refused with its line; where it reads, the pieces planned
// against a few file lengths cover the file from 0 to its end, one after another, and the
// sheet the program would write for them reads back into the same pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "CueFile.h"
#include "CueSheet.h"
#include "FuzzSupport.h"
#include "SheetText.h"

namespace {

// A text as CueSheetText writes it between its quotes.
std::string Written(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

void CheckPieces(const TCueSheet& sheet, TMilliseconds duration, const std::string& sourceName)
{
    const TCuePieces planned = CuePieces(sheet, duration, sourceName);
    FUZZ_CHECK(planned.Error == CueFaultText(planned.Fault));
    if (!planned.Error.empty()) {
        FUZZ_CHECK(planned.Pieces.empty() && planned.Fault.Kind != TCueFaultKind::None);
        return;
    }
    const std::vector<TSegment>& pieces = planned.Pieces;
    FUZZ_CHECK(!pieces.empty() && pieces.size() <= sheet.Tracks.size());
    FUZZ_CHECK(pieces.front().Start == 0 && pieces.back().End == duration);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(pieces[i].Number == static_cast<int>(i) + 1);
        FUZZ_CHECK(i + 1 == pieces.size() || (pieces[i].Start < pieces[i].End && pieces[i].End == pieces[i + 1].Start));
    }
    if (pieces.back().Start >= duration)
        return; // a last piece without length is the caller's to refuse

    // The sheet the program writes for these pieces reads back into them.
    const std::string text = CueSheetText(pieces, "/music/" + sourceName, sheet.Title, sheet.Performer);
    const TCueParse back = ParseCueSheet(text);
    FUZZ_CHECK(back.Sheet.has_value());
    const TCuePieces again = CuePieces(*back.Sheet, duration, sourceName);
    FUZZ_CHECK(again.Error.empty() && again.Pieces.size() == pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FUZZ_CHECK(again.Pieces[i].Start == pieces[i].Start && again.Pieces[i].End == pieces[i].End);
        FUZZ_CHECK(again.Pieces[i].Title == Written(pieces[i].Title));
        FUZZ_CHECK(again.Pieces[i].Album == Written(pieces[i].Album));
        // An empty performer of the sheet and of a piece are both no performer.
        FUZZ_CHECK(again.Pieces[i].Artist == Written(pieces[i].Artist)
                   || (pieces[i].Artist.empty() && again.Pieces[i].Artist == Written(sheet.Performer)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TCueParse parse = ParseCueSheet(bytes);

    // The file reader reads the same, and names the file before the same fault.
    static const std::string path = ScratchFile("sheet.cue");
    WriteFile(path, data, size);
    const TCueFile file = ReadCueFile(path);
    FUZZ_CHECK(file.Sheet.has_value() == parse.Sheet.has_value());

    if (!parse.Sheet) {
        FUZZ_CHECK(parse.Line >= 1 && parse.Fault.Line == parse.Line && parse.Fault.Kind != TCueFaultKind::None);
        FUZZ_CHECK(parse.Error == CueFaultText(parse.Fault));
        FUZZ_CHECK(parse.Error.starts_with("line " + std::to_string(parse.Line) + ": "));
        FUZZ_CHECK(file.Error == "cue sheet \"" + path + "\": " + parse.Error);
        // The line at fault exists (an empty sheet's fault is on its first line).
        FUZZ_CHECK(parse.Line <= 1 + std::count(bytes.begin(), bytes.end(), '\n'));
        return 0;
    }
    const TCueSheet& sheet = *parse.Sheet;
    FUZZ_CHECK(parse.Error.empty() && parse.Fault.Kind == TCueFaultKind::None && file.Error.empty());
    FUZZ_CHECK(!sheet.Tracks.empty());
    FUZZ_CHECK(IsValidUtf8(sheet.Title) && IsValidUtf8(sheet.Performer));
    for (const std::string& name : sheet.Files)
        FUZZ_CHECK(IsValidUtf8(name));
    for (std::size_t i = 0; i < sheet.Tracks.size(); ++i) {
        const TCueTrack& track = sheet.Tracks[i];
        FUZZ_CHECK(track.Number >= 1 && track.StartAt && *track.StartAt >= 0);
        FUZZ_CHECK(track.Line >= 1 && track.StartLine > track.Line);
        FUZZ_CHECK(IsValidUtf8(track.Title) && IsValidUtf8(track.Performer));
        if (i > 0 && sheet.Tracks[i - 1].File == track.File)
            FUZZ_CHECK(*track.StartAt > *sheet.Tracks[i - 1].StartAt);
    }

    // Made-up file lengths around where the last track starts, for the first FILE's name
    // and for one the sheet does not name.
    const TMilliseconds lastStart = CueFramesToMs(*sheet.Tracks.back().StartAt);
    // CuePieces and CueSheetText take the last part of a path themselves.
    const std::string sourceName = sheet.Files.empty() ? std::string("source.mp3") : sheet.Files.front();
    for (const TMilliseconds duration : {TMilliseconds{0}, TMilliseconds{1}, lastStart, lastStart + 1,
                                         lastStart + static_cast<TMilliseconds>(size) * 1000})
        for (const std::string& name : {sourceName, std::string("elsewhere.mp3")})
            CheckPieces(sheet, duration, name);
    return 0;
}
