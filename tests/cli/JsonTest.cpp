/*
 * Checks the JSON text the tool writes: JsonString's escaping, with invalid UTF-8 turned into
 * replacement characters, TJsonObject's number and path output, and the object InfoJson builds
 * from a TMp3Analysis and an optional ID3v2 record. Most checks parse the text back with Qt's JSON
 * reader, so the output must be valid JSON as well as match the expected values. Raw file names,
 * tag bytes and a size past 32 bits are fed in to check that nothing is lost and that the syntax
 * does not break.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

#include "InfoJson.h"
#include "Json.h"

namespace {

struct TEscapeCase {
    std::string In;
    std::string Out;
};

} // namespace

TEST(Json, EscapesStrings)
{
    const TEscapeCase cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"中文", "\"中文\""},
        {"\xF0\x9F\x8E\xB5", "\"\xF0\x9F\x8E\xB5\""},  // four-byte sequence kept
        {"bad\xFF", "\"bad\xEF\xBF\xBD\""},             // stray byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                   // cut-off sequence
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},   // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // surrogate
        {"\xD6\xD0\xCE\xC4", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // raw GBK
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.In), c.Out) << c.In;
}

TEST(Json, NumbersInShortestForm)
{
    TJsonObject json;
    // Whole doubles print without a fraction, so 1.0 and 0.0 read 1 and 0.
    json.Number("a", 1.0).Number("b", 2.0).Number("c", 2.5).Number("d", 0.0).Int("e", -1);
    EXPECT_EQ(json.Text(), R"({"a": 1, "b": 2, "c": 2.5, "d": 0, "e": -1})");
}

TEST(Json, InfoObjectReadsBackWithEveryKey)
{
    TMp3Analysis info;
    info.FileName = "dir/\"odd\"\n\xFFname.mp3";
    // Above 2^32, so a 32-bit size could not hold it.
    info.FileSize = 5'000'000'000;
    info.Valid = true;
    info.MpegVersion = 2.5;
    info.Layer = 3;
    info.ID3v1Size = 128;
    std::memcpy(info.Tag.Header, "TAG", 3);
    std::memcpy(info.Tag.Title, "\xD6\xD0\xCE\xC4", 4); // "中文" in GBK
    // The comment holds a NUL with bytes after it, and the output must drop those bytes.
    std::memcpy(info.Tag.Comment, "ends\0hidden", 11);
    info.Tag.Track = 9;
    info.Tag.Genre = 200;

    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(InfoJson(info, std::nullopt)), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << InfoJson(info, std::nullopt);
    QJsonObject o = doc.object();
    const char* keys[] = {"fileName", "fileSize", "valid", "mpegVersion", "layer", "bitrate",
                          "sampleRate", "frameLength", "padding", "mono", "xingHeader",
                          "id3v1Size", "id3v2Size", "apeSize", "zeroPadding", "durationMs", "encoderDelay", "encoderPadding",
                          "samples", "tag", "id3v2", "chapters", "fileNameBytes"};
    // Comparing the count as well as each key also rejects any key not on the list.
    EXPECT_EQ(o.size(), static_cast<qsizetype>(std::size(keys)));
    for (const char* key : keys)
        EXPECT_TRUE(o.contains(key)) << key;
    // fileName shows the stray byte as U+FFFD, while fileNameBytes percent-encodes the quote,
    // newline and stray byte so the name's exact bytes survive.
    EXPECT_EQ(o["fileName"].toString(), QString::fromUtf8("dir/\"odd\"\n\uFFFDname.mp3"));
    EXPECT_EQ(o["fileNameBytes"].toString(), "dir/%22odd%22%0A%FFname.mp3");
    EXPECT_EQ(o["fileSize"].toInteger(), 5'000'000'000);
    EXPECT_EQ(o["mpegVersion"].toDouble(), 2.5);
    QJsonObject tag = o["tag"].toObject();
    EXPECT_EQ(tag["title"].toString(), QString::fromUtf8("中文"));
    EXPECT_EQ(tag["comment"].toString(), "ends");
    EXPECT_EQ(tag["track"].toInt(), 9);
    EXPECT_EQ(tag["genre"].toInt(), 200);
    // Genre 200 has no name, so genreName is null rather than a string.
    EXPECT_TRUE(tag["genreName"].isNull());

    EXPECT_TRUE(o["id3v2"].isNull());

    // With ID3v1Size at 0, the tag fields that are still set are ignored and tag becomes null.
    info.ID3v1Size = 0;
    TId3v2Record id3v2;
    id3v2.Version = 4;
    id3v2.Fields.Title = "长标题 \"quoted\"";
    id3v2.Fields.Track = "3/12";
    o = QJsonDocument::fromJson(QByteArray::fromStdString(InfoJson(info, id3v2))).object();
    EXPECT_TRUE(o["tag"].isNull());
    QJsonObject v2 = o["id3v2"].toObject();
    // Version 4 is printed as "2.4", and unset fields such as genre come out as empty strings.
    EXPECT_EQ(v2["version"].toString(), "2.4");
    EXPECT_EQ(v2["title"].toString(), QString::fromUtf8("长标题 \"quoted\""));
    EXPECT_EQ(v2["track"].toString(), "3/12");
    EXPECT_EQ(v2["genre"].toString(), "");
    EXPECT_EQ(v2.size(), 8);
    EXPECT_TRUE(o["chapters"].toArray().isEmpty());

    // Chapter fields in order: id, title, then start and end in ms.
    id3v2.Chapters = {{"ch1", "第一章 \"A\"", 0, 1500}, {"x", "", 1500, 3000}};
    const QJsonArray chapters =
        QJsonDocument::fromJson(QByteArray::fromStdString(InfoJson(info, id3v2))).object()["chapters"].toArray();
    ASSERT_EQ(chapters.size(), 2);
    const QJsonObject first = chapters[0].toObject();
    EXPECT_EQ(first["id"].toString(), "ch1");
    EXPECT_EQ(first["title"].toString(), QString::fromUtf8("第一章 \"A\""));
    EXPECT_EQ(first["startMs"].toInteger(), 0);
    EXPECT_EQ(first["endMs"].toInteger(), 1500);
    EXPECT_EQ(chapters[1].toObject()["startMs"].toInteger(), 1500);
}

// A file name that is not UTF-8 keeps valid JSON and still names the file, byte for byte.
TEST(Json, PathsThatAreNotUtf8AreGivenByteForByte)
{
    const struct {
        std::string Path;
        const char* Bytes; // nothing: the name is UTF-8 and goes as it is
    } cases[] = {
        {"/music/song.mp3", nullptr},
        {"/music/歌曲 (live).mp3", nullptr},
        {"/music/\xB8\xE8\xC7\xFA.mp3", "/music/%B8%E8%C7%FA.mp3"},
        {"a b%\xFF", "a%20b%25%FF"},
    };
    for (const auto& c : cases) {
        TJsonObject json;
        json.Path("output", c.Path).Int("bytes", 1);
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json.Text())).object();
        EXPECT_EQ(o["output"].toString().toStdString(), QString::fromUtf8(c.Path).toStdString()) << c.Path;
        // outputBytes appears only for names that are not valid UTF-8, and it then percent-encodes
        // space and % as well, as a b% shows.
        EXPECT_EQ(o.contains("outputBytes"), c.Bytes != nullptr) << c.Path;
        if (c.Bytes) {
            EXPECT_EQ(o["outputBytes"].toString().toStdString(), c.Bytes);
            // Decoding the percent-encoding must give back the path's exact bytes.
            EXPECT_EQ(QByteArray::fromPercentEncoding(o["outputBytes"].toString().toLatin1()).toStdString(), c.Path);
        }
    }
}
