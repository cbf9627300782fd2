// The command line's words placed by CLI11 (which command, which option, its value, what
// is missing or unknown); the values read and checked here.
#include "CliArgs.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>

#include "PieceName.h"
#include "TimeArg.h"

namespace {

// Pairs each command word with its TCliCommand; help and version are handled before this table is
// searched.
struct TCommandName {
    const char* Word;
    TCliCommand Command;
};
// The subcommands are added to CLI11 in this order.
constexpr TCommandName CommandNames[] = {{"info", TCliCommand::Info}, {"cut", TCliCommand::Cut},
                                         {"join", TCliCommand::Join}, {"play", TCliCommand::Play},
                                         {"split", TCliCommand::Split}};

// The value options one command was given, as texts, by their long name.
class TOptionTexts {
public:
    // Binds the option's text under key. take_last keeps the last of repeated values, and since
    // the words reach CLI11 in command-line order, that is the one given last.
    void Add(CLI::App& command, const std::string& names, const std::string& key)
    {
        FOptions[key] = command.add_option(names, FTexts[key])->take_last();
    }
    // Tells a given empty value from an absent option, which would both leave the text "".
    bool Given(const std::string& key) const
    {
        const auto it = FOptions.find(key);
        return it != FOptions.end() && it->second->count() > 0;
    }
    // at throws std::out_of_range for a key that was never added.
    const std::string& operator[](const std::string& key) const { return FTexts.at(key); }

private:
    std::map<std::string, std::string> FTexts;
    std::map<std::string, CLI::Option*> FOptions;
};

void AddFlag(CLI::App& command, const std::string& name, bool& to)
{
    // Refuses a value attached to the flag, such as --plain=false.
    command.add_flag(name, to)->disable_flag_override();
}

// The options cut, join and split share: the mode, the tags and overwriting.
void AddSaveOptions(CLI::App& command, TCliArgs& args, TOptionTexts& texts)
{
    AddFlag(command, "--plain", args.Plain);
    AddFlag(command, "--no-tag", args.NoTag);
    AddFlag(command, "--no-id3v2", args.NoId3v2);
    AddFlag(command, "--no-chapters", args.NoChapters);
    AddFlag(command, "--overwrite", args.Overwrite);
    // Each tag field gets an option --name, keyed by the bare name that ReadTags looks up.
    for (TTagField field : TagFields)
        texts.Add(command, std::string("--") + TagOptionName(field), TagOptionName(field));
}

// Everything CLI11 places: the args, each command's value texts, switches of its own.
struct TPlaced {
    // Files collects every positional FILE; Silence is split's --silence flag, which ReadSplitWay
    // reads.
    TCliArgs Args;
    std::map<TCliCommand, TOptionTexts> Texts;
    std::vector<std::string> Files;
    bool Silence = false;
};

// Each of the five commands gets its own subcommand and its own TOptionTexts. The save flags of
// cut, join and split all bind into the one shared Args, which works because exactly one
// subcommand is accepted.
void AddCommands(CLI::App& app, TPlaced& placed)
{
    TCliArgs& args = placed.Args;
    for (const TCommandName& name : CommandNames) {
        CLI::App* command = app.add_subcommand(name.Word);
        // Calling set_help_flag with no name removes CLI11's help flag; --help and -h are caught
        // earlier by AsksForHelp.
        command->set_help_flag();
        // FILE is required, so a command without one fails in parse.
        command->add_option("FILE", placed.Files)->required();
        TOptionTexts& t = placed.Texts[name.Command];
        if (name.Command == TCliCommand::Cut || name.Command == TCliCommand::Play) {
            t.Add(*command, "--start", "start");
            t.Add(*command, "--end", "end");
        }
        if (name.Command == TCliCommand::Cut || name.Command == TCliCommand::Join)
            t.Add(*command, "-o,--output", "output");
        if (name.Command == TCliCommand::Join) {
            t.Add(*command, "--keep", "keep");
            t.Add(*command, "--remove", "remove");
        }
        if (name.Command == TCliCommand::Split) {
            // Split's options are all taken as text and checked later in ReadSplit.
            for (const char* key : {"output-dir", "at", "every", "cue", "threshold", "min-silence", "name", "max-pieces"})
                t.Add(*command, std::string("--") + key, key);
            AddFlag(*command, "--silence", placed.Silence);
        }
        if (name.Command != TCliCommand::Info && name.Command != TCliCommand::Play)
            AddSaveOptions(*command, args, t);
    }
}

std::string ReadTime(const TOptionTexts& t, const std::string& key, std::optional<TMilliseconds>& to)
{
    // An absent option leaves `to` untouched; a bad one leaves it empty and returns the time
    // fault.
    if (!t.Given(key))
        return {};
    to = ParseTimeArg(t[key]);
    return to ? std::string() : TimeFault("--" + key, t[key]);
}

std::string ReadTags(const TOptionTexts& t, TCliArgs& args)
{
    for (TTagField field : TagFields)
        if (t.Given(TagOptionName(field)))
            args.Tag[field] = t[TagOptionName(field)];
    // The genre text is replaced by the list's spelling of the name, or "" for none.
    if (args.Tag.Genre) {
        const std::string given = *args.Tag.Genre;
        args.Tag.Genre = ParseGenreArg(given);
        if (!args.Tag.Genre)
            return "--genre: unknown genre \"" + given + "\" (a number 0-147, 255 for none, or a name)";
    }
    // The tag fields need a tag to go into, so turning both tags off while giving any field is
    // refused.
    if (args.NoTag && args.NoId3v2 && args.Tag.Any())
        return "--no-tag with --no-id3v2 leaves no tag for the tag fields";
    return {};
}

std::string ReadOutput(const TOptionTexts& t, TCliArgs& args)
{
    if (!t.Given("output"))
        return "missing --output";
    args.Output = t["output"];
    return args.Output.empty() ? "--output: empty file name" : std::string();
}

// Which of --at, --every, --cue and --silence was given; exactly one is.
std::string ReadSplitWay(const TOptionTexts& t, bool silence, TSplitArgs& split)
{
    // Each bool adds 0 or 1: --at together with --silence makes 2 and is refused.
    const int ways = t.Given("at") + t.Given("every") + t.Given("cue") + silence;
    if (ways != 1)
        return "give exactly one of --at, --every, --cue and --silence";
    if ((t.Given("threshold") || t.Given("min-silence")) && !silence)
        return "--threshold and --min-silence go with --silence";
    if (t.Given("at")) {
        split.By = TSplitBy::At;
        return ReadTimes("--at", t["at"], split.At);
    }
    if (t.Given("every")) {
        split.By = TSplitBy::Every;
        const std::optional<TMilliseconds> every = ParseTimeArg(t["every"]);
        // A time of 0 parses but gets its own message rather than the time fault.
        if (!every || *every <= 0)
            return every ? "--every: the pieces need a length above 0" : TimeFault("--every", t["every"]);
        split.Every = *every;
        return {};
    }
    if (t.Given("cue")) {
        split.By = TSplitBy::Cue;
        split.CueFile = t["cue"];
        return split.CueFile.empty() ? "--cue: empty file name" : std::string();
    }
    split.By = TSplitBy::Silence;
    if (t.Given("threshold")) {
        const std::optional<double> db = ReadDecibels(t["threshold"]);
        if (!db)
            return "--threshold: not a level in dBFS from -200 to 0: \"" + t["threshold"] + "\"";
        split.Silence.ThresholdDb = *db;
    }
    std::optional<TMilliseconds> length;
    if (std::string fault = ReadTime(t, "min-silence", length); !fault.empty())
        return fault;
    // Without --min-silence, the MinLengthMs already in TSplitArgs stays.
    split.Silence.MinLengthMs = length.value_or(split.Silence.MinLengthMs);
    return {};
}

std::string ReadSplit(const TOptionTexts& t, bool silence, TSplitArgs& split)
{
    // A given but empty --output-dir and a missing one get different messages.
    if (!t.Given("output-dir") || t["output-dir"].empty())
        return t.Given("output-dir") ? "--output-dir: empty folder name" : "missing --output-dir";
    split.OutputDir = t["output-dir"];
    if (t.Given("name")) {
        if (std::optional<std::string> fault = PieceNameFault(t["name"]))
            return "--name: " + *fault;
        split.NameTemplate = t["name"];
    }
    if (t.Given("max-pieces")) {
        const std::string& text = t["max-pieces"];
        // At most nine digits always fit in unsigned long, so stoul cannot overflow here. "0",
        // "+5" and "1e3" are refused.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos
            || std::stoul(text) == 0)
            return "--max-pieces: not a count from 1 to 999999999: \"" + text + "\"";
        split.MaxPieces = std::stoul(text);
    }
    return ReadSplitWay(t, silence, split);
}

std::string ReadJoin(const TOptionTexts& t, TJoinArgs& join)
{
    // Fails when both options are given or neither is.
    if (t.Given("keep") == t.Given("remove"))
        return "give exactly one of --keep and --remove";
    join.Remove = t.Given("remove");
    const std::string option = join.Remove ? "remove" : "keep";
    return ReadRanges("--" + option, t[option], join.Ranges);
}

// The values of the command's options read and checked; the fault in one line.
std::string ReadValues(TPlaced& placed)
{
    TCliArgs& args = placed.Args;
    const TOptionTexts& t = placed.Texts[args.Command];
    // Only split accepts more than one FILE; the extra names go to MoreFiles.
    const bool one = args.Command != TCliCommand::Split;
    if (one && placed.Files.size() > 1)
        return "unexpected argument \"" + placed.Files[1] + "\"";
    // FILE is required, so after a successful parse Files holds at least one name.
    args.File = placed.Files.front();
    args.MoreFiles.assign(placed.Files.begin() + 1, placed.Files.end());
    // Each step runs only while fault is empty, so the first fault is the one reported. --start
    // and --end are asked of every command, but only cut and play define them; for the others
    // Given is false and nothing is read.
    std::string fault = ReadTime(t, "start", args.Start);
    if (fault.empty())
        fault = ReadTime(t, "end", args.End);
    // For example, --start 2:00 --end 1:00 is refused.
    if (fault.empty() && args.Start && args.End && *args.End < *args.Start)
        fault = "--end lies before --start";
    if (fault.empty() && (args.Command == TCliCommand::Cut || args.Command == TCliCommand::Join))
        fault = ReadOutput(t, args);
    if (fault.empty() && args.Command == TCliCommand::Join)
        fault = ReadJoin(t, args.Join);
    if (fault.empty() && args.Command == TCliCommand::Split)
        fault = ReadSplit(t, placed.Silence, args.Split);
    if (fault.empty() && args.Command != TCliCommand::Info && args.Command != TCliCommand::Play)
        fault = ReadTags(t, args);
    return fault;
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& word : args) {
        // Words after "--" are plain arguments, so a file named --help placed after "--" does not
        // ask for help.
        if (word == "--")
            return false;
        if (word == "--help" || word == "-h")
            return true;
    }
    return false;
}

} // namespace

const char* TagOptionName(TTagField field)
{
    switch (field) {
    case TTagField::Title: return "title";
    case TTagField::Artist: return "artist";
    case TTagField::Album: return "album";
    case TTagField::Year: return "year";
    case TTagField::Comment: return "comment";
    case TTagField::Track: return "track";
    // Genre reaches the return after the switch, which also covers any value outside the
    // enumeration.
    case TTagField::Genre: break;
    }
    return "genre";
}

TParsedArgs ParseCliArgs(const std::vector<std::string>& args)
{
    TParsedArgs parsed;
    if (args.empty()) {
        parsed.Error = "missing command";
        return parsed;
    }
    // For help, parsed comes back with no error and its default Command.
    if (args[0] == "help" || AsksForHelp(args))
        return parsed;
    if (args[0] == "--version" || args[0] == "-V") {
        parsed.Args.Command = TCliCommand::Version;
        return parsed;
    }
    // The first word must be one of the five command words; no option may come before it.
    const auto named = std::find_if(std::begin(CommandNames), std::end(CommandNames),
                                    [&](const TCommandName& c) { return args[0] == c.Word; });
    if (named == std::end(CommandNames)) {
        parsed.Error = "unknown command \"" + args[0] + "\"";
        return parsed;
    }
    TPlaced placed;
    placed.Args.Command = named->Command;
    // A fresh CLI::App is built on each call, and its options bind into placed, which lives only
    // for this call.
    CLI::App app("tessary-cut", "tessary-cut");
    app.set_help_flag();
    app.require_subcommand(1);
    AddCommands(app, placed);
    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // CLI11's message is prefixed with the command word, for example "cut: ".
        parsed.Error = std::string(named->Word) + ": " + error.what();
        return parsed;
    }
    if (std::string fault = ReadValues(placed); !fault.empty())
        parsed.Error = std::string(named->Word) + ": " + fault;
    // Args is moved out even after a value fault, so the caller gets the values read before the
    // fault together with Error.
    parsed.Args = std::move(placed.Args);
    return parsed;
}
