/*
 * Builds the info command's JSON: the analysed file's fields first, then its ID3v1 tag, its ID3v2
 * tag and its chapters as nested values written in through Raw. Each nested part is a complete
 * JSON text built by its own function.
 */
#include "InfoJson.h"

#include "CliArgs.h"
#include "Json.h"
#include "TagText.h"

namespace {

// The texts both tags report, under the same keys.
TJsonObject& AddTextFields(TJsonObject& json, const TTagValues& fields)
{
    // Track and genre are left out here because the two tags give them differently: ID3v1 as
    // numbers, ID3v2 as text.
    for (TTagField field : {TTagField::Title, TTagField::Artist, TTagField::Album, TTagField::Year,
                            TTagField::Comment})
        json.String(TagOptionName(field), fields.Text(field));
    return json;
}

} // namespace

std::string TagJson(const TMp3Analysis& info)
{
    if (!info.HasID3v1Tag())
        return "null";
    const TID3v1Tag& tag = info.Tag;
    TJsonObject json;
    AddTextFields(json, TagValuesOf(tag)).Int("track", tag.Track).Int("genre", tag.Genre);
    // An index outside the genre table gets a null name instead of a read past the end of
    // Mp3Genres.
    if (tag.Genre < Mp3GenreCount)
        json.String("genreName", Mp3Genres[tag.Genre]);
    else
        json.Null("genreName");
    return json.Text();
}

std::string Id3v2Json(const std::optional<TId3v2Record>& id3v2)
{
    if (!id3v2)
        return "null";
    const TTagValues& f = id3v2->Fields;
    TJsonObject json;
    json.String("version", "2." + std::to_string(id3v2->Version));
    return AddTextFields(json, f).String("track", f.Text(TTagField::Track)).String("genre", f.Text(TTagField::Genre)).Text();
}

std::string ChaptersJson(const std::optional<TId3v2Record>& id3v2)
{
    std::string list = "[";
    // Without a tag, the loop runs over an empty temporary vector, so the result is "[]".
    for (const TChapter& c : id3v2 ? id3v2->Chapters : std::vector<TChapter>{}) {
        // The list holds only "[" until the first element is added, so a size above 1 means a
        // separator is needed.
        list += list.size() > 1 ? ", " : "";
        list += TJsonObject().String("id", c.Id).String("title", c.Title).Int("startMs", c.StartMs).Int("endMs", c.EndMs).Text();
    }
    return list + "]";
}

std::string InfoJson(const TMp3Analysis& info, const std::optional<TId3v2Record>& id3v2)
{
    TJsonObject json;
    // The order of these calls is the key order of the output. An invalid file gets null for both
    // tags and [] for chapters, whatever was read from it.
    json.Path("fileName", info.FileName)
        .Int("fileSize", info.FileSize)
        .Bool("valid", info.Valid)
        .Number("mpegVersion", info.MpegVersion)
        .Int("layer", info.Layer)
        .Int("bitrate", info.Bitrate)
        .Int("sampleRate", info.SampleRate)
        .Int("frameLength", info.FrameLength)
        .Int("padding", info.Padding)
        .Bool("mono", info.Mono)
        .Bool("xingHeader", info.XingHeader)
        .Int("id3v1Size", info.ID3v1Size)
        .Int("id3v2Size", info.ID3v2Size)
        .Int("apeSize", info.APESize)
        .Int("zeroPadding", info.ZeroPadding)
        .Int("durationMs", info.DurationMs)
        .Int("encoderDelay", info.Timeline.EncoderDelay)
        .Int("encoderPadding", info.Timeline.EncoderPadding)
        .Int("samples", info.Timeline.Samples)
        .Raw("tag", info.Valid ? TagJson(info) : "null")
        .Raw("id3v2", info.Valid ? Id3v2Json(id3v2) : "null")
        .Raw("chapters", info.Valid ? ChaptersJson(id3v2) : "[]");
    return json.Text();
}
