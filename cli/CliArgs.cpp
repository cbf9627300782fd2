#include "CliArgs.h"

#include <algorithm>
#include <cctype>

#include "ID3v1Tag.h"
#include "TimeArg.h"

namespace {

struct TOptionContext {
    TCliArgs& Args;
    std::string& Error;
};

bool SetTime(std::optional<TMilliseconds>& to, const std::string& option, const std::string& value,
             std::string& error)
{
    to = ParseTimeArg(value);
    if (!to)
        error = option + ": not a time: \"" + value
            + "\" (milliseconds such as 61500, or a time such as 1:01.5 or 000:01:01.500)";
    return to.has_value();
}

// The tag field an option sets, or none.
std::optional<TTagField> TagFieldOption(const std::string& name)
{
    for (TTagField field : TagFields)
        if (name == "--" + std::string(TagOptionName(field)))
            return field;
    return std::nullopt;
}

// Applies an option with its value; false with error set when it cannot.
bool ApplyValueOption(TCliArgs& args, const std::string& name, const std::string& value,
                      std::string& error)
{
    if (name == "--keep" || name == "--remove") {
        error = ApplyJoinRanges(args.Join, name, value);
        return error.empty();
    }
    if (name == "--start")
        return SetTime(args.Start, name, value, error);
    if (name == "--end")
        return SetTime(args.End, name, value, error);
    if (name == "--output" || name == "-o") {
        if (value.empty()) {
            error = name + ": empty file name";
            return false;
        }
        args.Output = value;
        return true;
    }
    if (name == "--genre") {
        args.Tag.Genre = ParseGenreArg(value);
        if (!args.Tag.Genre)
            error = "--genre: unknown genre \"" + value + "\" (a number 0-147, 255 for none, or a name)";
        return args.Tag.Genre.has_value();
    }
    args.Tag[*TagFieldOption(name)] = value;
    return true;
}

bool TakesValue(const std::string& name)
{
    static const char* const names[] = {"--start", "--end", "--output", "-o", "--keep", "--remove"};
    return TagFieldOption(name).has_value() || std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The switch an option without a value sets, or none.
bool* FlagNamed(TCliArgs& args, const std::string& name)
{
    if (name == "--no-tag")
        return &args.NoTag;
    if (name == "--no-id3v2")
        return &args.NoId3v2;
    if (name == "--no-chapters")
        return &args.NoChapters;
    if (name == "--plain")
        return &args.Plain;
    return nullptr;
}

// Which options each command understands.
bool Allowed(TCliCommand command, const std::string& name)
{
    const bool ranges = name == "--keep" || name == "--remove";
    if (command == TCliCommand::Cut)
        return !ranges;
    // join takes cut's options, its ranges in place of the one range.
    if (command == TCliCommand::Join)
        return name != "--start" && name != "--end";
    // split takes cut's options but those of its one range and one output.
    if (command == TCliCommand::Split)
        return name != "--start" && name != "--end" && name != "--output" && name != "-o" && !ranges;
    if (command == TCliCommand::Play)
        return name == "--start" || name == "--end";
    return false;
}

std::optional<TCliCommand> CommandNamed(const std::string& word)
{
    if (word == "info")
        return TCliCommand::Info;
    if (word == "cut")
        return TCliCommand::Cut;
    if (word == "play")
        return TCliCommand::Play;
    if (word == "split")
        return TCliCommand::Split;
    if (word == "join")
        return TCliCommand::Join;
    if (word == "help" || word == "--help" || word == "-h")
        return TCliCommand::Help;
    if (word == "--version" || word == "-V")
        return TCliCommand::Version;
    return std::nullopt;
}

std::string CheckComplete(const TCliArgs& args)
{
    if (args.File.empty())
        return "missing FILE";
    if (args.Command == TCliCommand::Cut) {
        if (args.Output.empty())
            return "cut: missing --output";
        if (args.NoTag && args.NoId3v2 && args.Tag.Any())
            return "cut: --no-tag with --no-id3v2 leaves no tag for the tag fields";
    }
    if (args.Command == TCliCommand::Join) {
        if (args.Output.empty())
            return "join: missing --output";
        if (args.Join.Given != 1)
            return "join: give exactly one of --keep and --remove";
        if (args.NoTag && args.NoId3v2 && args.Tag.Any())
            return "join: --no-tag with --no-id3v2 leaves no tag for the tag fields";
    }
    if (args.Command == TCliCommand::Split) {
        if (args.NoTag && args.NoId3v2 && args.Tag.Any())
            return "split: --no-tag with --no-id3v2 leaves no tag for the tag fields";
        return SplitArgsFault(args.Split);
    }
    if (args.Start && args.End && *args.End < *args.Start)
        return "--end lies before --start";
    return {};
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
    case TTagField::Genre: break;
    }
    return "genre";
}

std::optional<std::string> ParseGenreArg(const std::string& text)
{
    if (text.empty())
        return "";
    int number = -1;
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        if (text.size() > 3)
            return std::nullopt;
        number = std::stoi(text);
        if (number == 255)
            return "";
    } else {
        number = GenreNumber(text);
    }
    if (number < 0 || number >= Mp3GenreCount)
        return std::nullopt;
    return Mp3Genres[number];
}

TParsedArgs ParseCliArgs(const std::vector<std::string>& args)
{
    TParsedArgs parsed;
    TCliArgs& out = parsed.Args;
    if (args.empty()) {
        parsed.Error = "missing command";
        return parsed;
    }
    auto command = CommandNamed(args[0]);
    if (!command) {
        parsed.Error = "unknown command \"" + args[0] + "\"";
        return parsed;
    }
    out.Command = *command;
    if (out.Command == TCliCommand::Version)
        return parsed;

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help" || word == "-h") {
            out.Command = TCliCommand::Help;
            return parsed;
        }
        if (out.Command == TCliCommand::Help)
            continue;
        if (optionsEnded || word.empty() || word[0] != '-' || word == "-") {
            if (!out.File.empty() && out.Command == TCliCommand::Split) {
                out.MoreFiles.push_back(word);
                continue;
            }
            if (!out.File.empty()) {
                parsed.Error = "unexpected argument \"" + word + "\"";
                return parsed;
            }
            out.File = word;
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = word;
        std::optional<std::string> value;
        if (std::size_t eq = word.find('='); eq != std::string::npos && word.rfind("--", 0) == 0) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
        }
        if (out.Command == TCliCommand::Split && IsSplitOption(name)) {
            if (SplitOptionTakesValue(name) && !value) {
                if (i + 1 >= args.size()) {
                    parsed.Error = name + " needs a value";
                    return parsed;
                }
                value = args[++i];
            } else if (!SplitOptionTakesValue(name) && value) {
                parsed.Error = name + " takes no value";
                return parsed;
            }
            parsed.Error = ApplySplitOption(out.Split, name, value);
            if (!parsed.Error.empty())
                return parsed;
            continue;
        }
        bool* flag = FlagNamed(out, name);
        bool known = flag || TakesValue(name);
        if (!known || !Allowed(out.Command, name)) {
            parsed.Error = "unknown option \"" + name + "\"";
            return parsed;
        }
        if (flag) {
            if (value) {
                parsed.Error = name + " takes no value";
                return parsed;
            }
            *flag = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                parsed.Error = name + " needs a value";
                return parsed;
            }
            value = args[++i];
        }
        if (!ApplyValueOption(out, name, *value, parsed.Error))
            return parsed;
    }
    if (out.Command != TCliCommand::Help)
        parsed.Error = CheckComplete(out);
    return parsed;
}
