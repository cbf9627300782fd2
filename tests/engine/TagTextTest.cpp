/*
 * Tests the tag text layer: conversion between UTF-8 and GBK with '?' for what cannot be carried,
 * cutting GBK text to fixed ID3v1 field widths without splitting a character, reading track
 * numbers and genre names, and building ID3v1 tags from edited values over an optional source tag.
 * Several tests rely on the conversions going both ways: a field built from UTF-8 is stored as
 * GBK, and TagFieldText must read it back as the same UTF-8.
 */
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

// A lead byte whose next byte cannot be its trail (trails are 40-7E and 80-FE) is one bad
// character: the byte after it stays, so a quote or a line end of a cue sheet survives.
TEST(TagText, BrokenGbkLeadByteKeepsTheByteAfterIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\x81\"x", "?\"x"},
        {"\"T\xD6\"", "\"T?\""},
        {"a\xD6\n", "a?\n"},
        {"a\xD6\r\n", "a?\r\n"},
        {"\xD6\x7F", "?\x7F"},                    // 7F lies between the two trail ranges
        {"\xD6\x22" + ChineseGbk, "?\"" + ChineseUtf8}, // the text after it reads on
        {"\xA1\xFFx", "??x"},                      // FF is no trail and no lead either
        {"\xFE\xFEx", "?x"},                       // lead and trail, but no character: one '?'
        {"\xD6\xD0\xD6", ChineseUtf8.substr(0, 3) + "?"},
    };
    for (const auto& [gbk, utf8] : cases)
        EXPECT_EQ(GbkToUtf8(gbk), utf8) << gbk;
}

TEST(TagText, FieldTextStopsAtTheFirstZero)
{
    // Zero-filled, so the four GBK bytes are followed by the zero the reader stops at.
    char field[30] = {};
    std::memcpy(field, ChineseGbk.data(), ChineseGbk.size());
    EXPECT_EQ(TagFieldText(field, sizeof field), ChineseUtf8);
    // With no zero anywhere, all 30 bytes are read: the field's width alone bounds the text.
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
    // 29 single bytes and then a two-byte character put a lead byte at byte 30, so a 30-byte cut
    // drops the whole character and keeps 29 bytes.
    const std::string a29 = std::string(29, 'a');
    // A trail byte may itself lie in the lead range (D0 here); only a walk from the start
    // tells them apart.
    const std::string pairs = "\xD6\xD0\xD6\xD0\xD6\xD0";
    // For pairs cut to 5: walking from the start, characters end after bytes 2 and 4, so byte 5 is
    // a lead and the cut keeps 4 bytes.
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
    // Leading spaces, a plus sign and hexadecimal after $, x, 0x or 0X are read; a value above
    // 255, a negative one, trailing characters or unreadable text give 0, which also stands for no
    // track.
    const std::pair<const char*, int> cases[] = {
        {"7", 7},       {"  12", 12},   {"+3", 3},   {"255", 255},  {"$FF", 255},
        {"x1f", 31},    {"0x10", 16},   {"0X0A", 10}, {"", 0},       {"0", 0},
        {"300", 0},     {"-5", 0},      {"12 ", 0},  {"1a", 0},     {"abc", 0},
        {"$", 0},       {"99999999999", 0}, {"$100", 0}, {"-$FF", 0},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(ReadTrackNumber(text), n) << '"' << text << '"';
}

TEST(BuildID3v1Tag, FieldsCutToTheirBytes)
{
    TTagValues texts;
    // 29 ASCII bytes leave one byte of the 30-byte title, too few for a two-byte character, so the
    // character is dropped whole and the last byte stays zero.
    texts.Title = std::string(29, 'a') + ChineseUtf8;
    texts.Artist = "Artist";
    texts.Album = std::string(45, 'b');
    // The year field holds four bytes, so the fifth character is cut.
    texts.Year = "20261";
    texts.Comment = std::string(30, 'c');
    TID3v1Tag tag = BuildID3v1Tag(texts);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(std::string(tag.Title, 30), std::string(29, 'a') + '\0');
    EXPECT_EQ(std::string(tag.Artist, 7), std::string("Artist") + '\0');
    EXPECT_EQ(std::string(tag.Album, 30), std::string(30, 'b'));
    EXPECT_EQ(std::string(tag.Year, 4), "2026");
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(30, 'c'));
    // With no track given the track is 0, and with no genre 255 stands for none.
    EXPECT_EQ(tag.Track, 0);
    EXPECT_EQ(tag.Genre, 255);
}

TEST(BuildID3v1Tag, TrackShortensTheComment)
{
    TTagValues texts;
    texts.Comment = std::string(30, 'c');
    texts.Track = "7";
    texts.Genre = "other";
    TID3v1Tag tag = BuildID3v1Tag(texts);
    // With a track, the comment keeps only 28 bytes, and its last two read as zeros through the
    // Comment field.
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(28, 'c') + std::string(2, '\0'));
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.Genre, 12);

    // Each of these reads as 0, meaning no track, so the comment keeps all 30 bytes.
    for (const char* noTrack : {"", "0", "300", "-5"}) {
        texts.Track = noTrack;
        tag = BuildID3v1Tag(texts);
        EXPECT_EQ(std::string(tag.Comment, 30), std::string(30, 'c')) << noTrack;
        EXPECT_EQ(tag.Track, 0) << noTrack;
    }
}

TEST(BuildID3v1Tag, ChineseTextsAreStoredAsGbk)
{
    TTagValues texts;
    texts.Title = ChineseUtf8;
    TID3v1Tag tag = BuildID3v1Tag(texts);
    EXPECT_EQ(std::string(tag.Title, 4), ChineseGbk);
    EXPECT_EQ(TagFieldText(tag.Title, sizeof tag.Title), ChineseUtf8);
}

TEST(GenreNumber, NamesOfTheListInAnyCase)
{
    // Matching ignores case but not spaces; an empty or unknown name gives -1.
    const std::pair<const char*, int> cases[] = {
        {"Blues", 0}, {"rOCK", 17}, {"r&b", 14}, {"Synthpop", 147}, {"", -1}, {"Rock ", -1}, {"华语流行", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(GenreNumber(name), number) << '"' << name << '"';
}

TEST(TagValues, EditsOverABase)
{
    const TTagValues base{"Title", "Artist", "Album", "2026", "comment", "7", "Rock"};
    TTagValues edits;
    EXPECT_FALSE(edits.Any());
    EXPECT_EQ(Overlaid(base, edits).Title, "Title");
    edits.Artist = "New";
    // An empty string is still an edit: the overlay clears the base's track instead of keeping it,
    // so a field set to "" differs from one never set.
    edits.Track = "";
    EXPECT_TRUE(edits.Any());
    const TTagValues both = Overlaid(base, edits);
    EXPECT_EQ(both.Artist, "New");
    EXPECT_EQ(both.Track, "");
    EXPECT_EQ(both.Genre, "Rock");
    // A field that was never set reads as empty text.
    EXPECT_EQ(edits.Text(TTagField::Title), "");
    EXPECT_EQ(both[TTagField::Year], "2026");
}

// The tag a command-line cut writes: the source's own without edits, else the source's
// values with the edits.
TID3v1Tag SourceTag()
{
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    std::memcpy(tag.Title, "Tone Title", 10);
    std::memcpy(tag.Artist, "Tessary Test", 12);
    std::memcpy(tag.Year, "2026", 4);
    std::memcpy(tag.Comment, "a comment", 9);
    tag.Track = 7;
    tag.Genre = 12;
    return tag;
}

// The bytes of a fixed-width field up to its first zero, or the whole width when it holds none.
std::string Field(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

TEST(EditedID3v1Tag, WithoutEditsTheSourceTagByteForByte)
{
    TID3v1Tag source = SourceTag();
    // An unnamed genre number and album bytes that GBK conversion would turn into '?' both
    // survive, because without edits the source tag is copied as it is.
    source.Genre = 200; // a number no name stands for survives too
    std::memcpy(source.Album, "\x81\x30odd", 5);
    TID3v1Tag tag = EditedID3v1Tag(source, {});
    EXPECT_EQ(std::memcmp(&tag, &source, sizeof tag), 0);

    // Without a source tag and without edits there is no tag to write.
    EXPECT_FALSE(HasTagHeader(EditedID3v1Tag(std::nullopt, {})));
}

TEST(EditedID3v1Tag, EditsStartFromTheSourceTag)
{
    TTagValues edits;
    edits.Artist = "New Artist";
    TID3v1Tag tag = EditedID3v1Tag(SourceTag(), edits);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(Field(tag.Title, 30), "Tone Title");
    EXPECT_EQ(Field(tag.Artist, 30), "New Artist");
    EXPECT_EQ(Field(tag.Year, 4), "2026");
    EXPECT_EQ(Field(tag.Comment, 30), "a comment");
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.Genre, 12);

    // Empty edits clear the track and genre instead of keeping the source's 7 and 12.
    edits.Track = "";
    edits.Genre = "";
    tag = EditedID3v1Tag(SourceTag(), edits);
    EXPECT_EQ(tag.Track, 0);
    EXPECT_EQ(tag.Genre, 255);
}

TEST(EditedID3v1Tag, EditsWithoutSourceTagStartEmpty)
{
    TTagValues edits;
    edits.Title = "中文标题";
    edits.Comment = std::string(30, 'c');
    // "$FF" reads as hexadecimal 255, the largest track the tag holds.
    edits.Track = "$FF";
    TID3v1Tag tag = EditedID3v1Tag(std::nullopt, edits);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(Field(tag.Title, 30), "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2");
    EXPECT_EQ(Field(tag.Artist, 30), "");
    // Here too the track takes the comment's last two bytes.
    EXPECT_EQ(Field(tag.Comment, 30), std::string(28, 'c'));
    EXPECT_EQ(tag.Track, 255);
    EXPECT_EQ(tag.Genre, 255);
}

} // namespace
