#include <gtest/gtest.h>

#include <cstring>

#include "TagText.h"

namespace {

// "中文" in GBK: D6 D0 CE C4.
const std::string ChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
const std::string ChineseGbk = "\xD6\xD0\xCE\xC4";

TEST(TagText, GbkUtf8BothWays)
{
    EXPECT_EQ(Utf8ToGbk(ChineseUtf8), ChineseGbk);
    EXPECT_EQ(GbkToUtf8(ChineseGbk), ChineseUtf8);
    EXPECT_EQ(GbkToUtf8("plain ASCII"), "plain ASCII");
}

TEST(TagText, WhatGbkCannotHoldBecomesQuestionMark)
{
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x8E\xB5z"), "a?z"); // a musical note emoji
    EXPECT_EQ(Utf8ToGbk("a\xFFz"), "a?z");              // broken UTF-8
    EXPECT_EQ(GbkToUtf8("a\xD6"), "a?");                // a lead byte without its trail
}

TEST(TagText, FieldTextStopsAtTheFirstZero)
{
    char field[30] = {};
    std::memcpy(field, ChineseGbk.data(), ChineseGbk.size());
    EXPECT_EQ(TagFieldText(field, sizeof field), ChineseUtf8);
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(TagFieldText(field, sizeof field), std::string(30, 'x'));
}

TEST(CutToBytes, NeverSplitsADoubleByteCharacter)
{
    struct TCase {
        std::string Text;
        std::size_t N;
        std::string Expected;
    };
    const std::string a29 = std::string(29, 'a');
    // A trail byte may itself lie in the lead range (D0 here); only a walk from the start
    // tells them apart.
    const std::string pairs = "\xD6\xD0\xD6\xD0\xD6\xD0";
    const TCase cases[] = {
        {"short", 30, "short"},
        {std::string(45, 'b'), 30, std::string(30, 'b')},
        {a29 + ChineseGbk, 30, a29},           // byte 30 is a lead byte
        {"a" + ChineseGbk + "b", 3, "a\xD6\xD0"},
        {ChineseGbk + "xyz", 4, ChineseGbk},
        {pairs, 5, "\xD6\xD0\xD6\xD0"},
        {pairs, 6, pairs},
        {"", 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutToBytes(c.Text, c.N), c.Expected) << c.Text << " / " << c.N;
}

TEST(ReadTrackNumber, PlatformIntegerReading)
{
    const std::pair<const char*, int> cases[] = {
        {"7", 7},       {"  12", 12},   {"+3", 3},   {"255", 255},  {"$FF", 255},
        {"x1f", 31},    {"0x10", 16},   {"0X0A", 10}, {"", 0},       {"0", 0},
        {"300", 0},     {"-5", 0},      {"12 ", 0},  {"1a", 0},     {"abc", 0},
        {"$", 0},       {"99999999999", 0}, {"$100", 0}, {"-$FF", 0},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(ReadTrackNumber(text), n) << '"' << text << '"';
}

TEST(BuildID3v1Tag, NotIncludedIsAllZero)
{
    TTagTexts texts;
    texts.Title = "ignored";
    TID3v1Tag tag = BuildID3v1Tag(texts);
    TID3v1Tag zero{};
    EXPECT_EQ(std::memcmp(&tag, &zero, sizeof tag), 0);
}

TEST(BuildID3v1Tag, FieldsCutToTheirBytes)
{
    TTagTexts texts;
    texts.Include = true;
    texts.Title = std::string(29, 'a') + ChineseUtf8;
    texts.Artist = "Artist";
    texts.Album = std::string(45, 'b');
    texts.Year = "20261";
    texts.Comment = std::string(30, 'c');
    texts.GenreIndex = -1;
    TID3v1Tag tag = BuildID3v1Tag(texts);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(std::string(tag.Title, 30), std::string(29, 'a') + '\0');
    EXPECT_EQ(std::string(tag.Artist, 7), std::string("Artist") + '\0');
    EXPECT_EQ(std::string(tag.Album, 30), std::string(30, 'b'));
    EXPECT_EQ(std::string(tag.Year, 4), "2026");
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(30, 'c'));
    EXPECT_EQ(tag.Track, 0);
    EXPECT_EQ(tag.Genre, 255);
}

TEST(BuildID3v1Tag, TrackShortensTheComment)
{
    TTagTexts texts;
    texts.Include = true;
    texts.Comment = std::string(30, 'c');
    texts.Track = "7";
    texts.GenreIndex = 12;
    TID3v1Tag tag = BuildID3v1Tag(texts);
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(28, 'c') + std::string(2, '\0'));
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.Genre, 12);

    for (const char* noTrack : {"", "0", "300", "-5"}) {
        texts.Track = noTrack;
        tag = BuildID3v1Tag(texts);
        EXPECT_EQ(std::string(tag.Comment, 30), std::string(30, 'c')) << noTrack;
        EXPECT_EQ(tag.Track, 0) << noTrack;
    }
}

TEST(BuildID3v1Tag, ChineseTextsAreStoredAsGbk)
{
    TTagTexts texts;
    texts.Include = true;
    texts.Title = ChineseUtf8;
    TID3v1Tag tag = BuildID3v1Tag(texts);
    EXPECT_EQ(std::string(tag.Title, 4), ChineseGbk);
    EXPECT_EQ(TagFieldText(tag.Title, sizeof tag.Title), ChineseUtf8);
}

} // namespace
