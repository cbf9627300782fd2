/*
 * Parses the split command's options into TSplitArgs, one call per option. Each call returns an
 * empty text on success or the message to show. SetWay makes --at, --every, --cue and --silence
 * exclusive of one another. SplitArgsFault checks the finished set for what no single option can
 * show: a missing folder, no way chosen, or silence tuning without --silence.
 */
#include "SplitArgs.h"

#include <algorithm>
#include <charconv>

#include "PieceName.h"
#include "TimeArg.h"

namespace {

constexpr const char* ValueOptions[] = {"--output-dir", "--at", "--every", "--cue",
                                        "--threshold", "--min-silence", "--name"};
constexpr const char* OneOf = "give exactly one of --at, --every, --cue and --silence";

std::string SetWay(TSplitArgs& split, TSplitBy by)
{
    // Giving the same way twice is allowed, and the later value replaces the earlier one. Only a
    // second, different way is refused.
    if (split.By != TSplitBy::None && split.By != by)
        return std::string("split: ") + OneOf;
    split.By = by;
    return {};
}

std::string TimeFault(const std::string& option, const std::string& text)
{
    return option + ": not a time: \"" + text
        + "\" (milliseconds such as 61500, or a time such as 1:01.5 or 000:01:01.500)";
}

std::string ReadPoints(TSplitArgs& split, const std::string& text)
{
    // Cleared so that a repeated --at replaces the points instead of adding to them.
    split.At.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // Example: "1:00,2:00" is read as "1:00" and then "2:00". The first part that is not a
        // time refuses the whole option and is quoted in the message.
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::optional<TMilliseconds> point = ParseTimeArg(part);
        if (!point)
            return TimeFault("--at", part);
        split.At.push_back(*point);
        if (comma == std::string::npos)
            return {};
        from = comma + 1;
    }
}

std::optional<double> ReadDecibels(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // !(value <= 0) also rejects NaN, which fails every comparison; with value < -200 it keeps the
    // level within -200..0. ptr != end requires the whole text to be a number, so "-40dB" is
    // refused.
    if (ec != std::errc() || ptr != end || !(value <= 0) || value < -200)
        return std::nullopt;
    return value;
}

} // namespace

bool SplitOptionTakesValue(const std::string& name)
{
    return std::find(std::begin(ValueOptions), std::end(ValueOptions), name) != std::end(ValueOptions);
}

bool IsSplitOption(const std::string& name)
{
    return SplitOptionTakesValue(name) || name == "--silence" || name == "--overwrite";
}

std::string ApplySplitOption(TSplitArgs& split, const std::string& name, const std::optional<std::string>& value)
{
    // A missing value reads as empty text; --output-dir and --cue refuse it outright.
    const std::string text = value.value_or("");
    if (name == "--overwrite") {
        split.Overwrite = true;
        return {};
    }
    if (name == "--silence")
        return SetWay(split, TSplitBy::Silence);
    if (name == "--output-dir") {
        if (text.empty())
            return "--output-dir: empty folder name";
        split.OutputDir = text;
        return {};
    }
    if (name == "--name") {
        if (std::optional<std::string> fault = PieceNameFault(text))
            return "--name: " + *fault;
        split.NameTemplate = text;
        return {};
    }
    if (name == "--at") {
        if (std::string fault = SetWay(split, TSplitBy::At); !fault.empty())
            return fault;
        return ReadPoints(split, text);
    }
    if (name == "--every") {
        if (std::string fault = SetWay(split, TSplitBy::Every); !fault.empty())
            return fault;
        const std::optional<TMilliseconds> every = ParseTimeArg(text);
        // A step of zero or below gets its own message; text that is not a time gets the format
        // hint.
        if (!every || *every <= 0)
            return every ? "--every: the pieces need a length above 0" : TimeFault(name, text);
        split.Every = *every;
        return {};
    }
    if (name == "--cue") {
        if (std::string fault = SetWay(split, TSplitBy::Cue); !fault.empty())
            return fault;
        if (text.empty())
            return "--cue: empty file name";
        split.CueFile = text;
        return {};
    }
    // Every name not handled above arrives here and marks the silence as tuned, even if its value
    // is then refused. Any name other than --threshold is read as --min-silence.
    split.SilenceTuned = true;
    if (name == "--threshold") {
        const std::optional<double> db = ReadDecibels(text);
        if (!db)
            return "--threshold: not a level in dBFS from -200 to 0: \"" + text + "\"";
        split.Silence.ThresholdDb = *db;
        return {};
    }
    const std::optional<TMilliseconds> length = ParseTimeArg(text);
    if (!length)
        return TimeFault(name, text);
    split.Silence.MinLengthMs = *length;
    return {};
}

std::string SplitArgsFault(const TSplitArgs& split)
{
    if (split.OutputDir.empty())
        return "split: missing --output-dir";
    if (split.By == TSplitBy::None)
        return std::string("split: ") + OneOf;
    if (split.SilenceTuned && split.By != TSplitBy::Silence)
        return "split: --threshold and --min-silence go with --silence";
    return {};
}
