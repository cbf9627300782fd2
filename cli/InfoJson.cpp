#include "InfoJson.h"

#include "Json.h"
#include "TagText.h"

std::string TagJson(const TMp3DataInfo& info)
{
    if (info.ID3v1Size != ID3v1TagSize)
        return "null";
    const TID3v1Tag& tag = info.Tag;
    TJsonObject json;
    json.String("title", TagFieldText(tag.Title, sizeof tag.Title))
        .String("artist", TagFieldText(tag.Artist, sizeof tag.Artist))
        .String("album", TagFieldText(tag.Album, sizeof tag.Album))
        .String("year", TagFieldText(tag.Year, sizeof tag.Year))
        .String("comment", TagFieldText(tag.Comment, sizeof tag.Comment))
        .Int("track", tag.Track)
        .Int("genre", tag.Genre);
    if (tag.Genre < Mp3GenreCount)
        json.String("genreName", Mp3Genres[tag.Genre]);
    else
        json.Null("genreName");
    return json.Text();
}

std::string InfoJson(const TMp3DataInfo& info)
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
        .Int("durationMs", info.Duration)
        .Raw("tag", info.Valid ? TagJson(info) : "null");
    return json.Text();
}
