#include "InfoJson.h"

#include "Json.h"
#include "TagText.h"

namespace {

// The texts both tags report, under the same keys.
template <typename TFields>
TJsonObject& AddTextFields(TJsonObject& json, const TFields& fields)
{
    return json.String("title", fields.Title)
        .String("artist", fields.Artist)
        .String("album", fields.Album)
        .String("year", fields.Year)
        .String("comment", fields.Comment);
}

} // namespace

std::string TagJson(const TMp3Analysis& info)
{
    if (!info.HasID3v1Tag())
        return "null";
    const TID3v1Tag& tag = info.Tag;
    const TTagTexts texts = TagTextsOf(tag);
    TJsonObject json;
    AddTextFields(json, texts).Int("track", tag.Track).Int("genre", tag.Genre);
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
    const TId3v2Fields& f = id3v2->Fields;
    TJsonObject json;
    json.String("version", "2." + std::to_string(id3v2->Version));
    return AddTextFields(json, f).String("track", f.Track).String("genre", f.Genre).Text();
}

std::string InfoJson(const TMp3Analysis& info, const std::optional<TId3v2Record>& id3v2)
{
    TJsonObject json;
    json.String("fileName", info.FileName)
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
        .Raw("id3v2", info.Valid ? Id3v2Json(id3v2) : "null");
    return json.Text();
}
