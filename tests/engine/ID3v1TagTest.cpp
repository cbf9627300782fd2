/*
 * Round-trips the 128-byte ID3v1 record through ReadID3v1Tag and ID3v1TagBytes. It covers the
 * version 1.0 and 1.1 comment layouts, the field offsets and the TAG header check, and pins
 * entries of the genre name table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ID3v1Io.h"
#include "Mp3Bytes.h"

namespace {

// Builds a tag with 'c' in comment bytes 97 to 124, the given bytes at 125 and 126, and genre 12.
// A zero at 125 is what makes byte 126 a track number.
TID3v1Bytes TagBytes(std::uint8_t at125, std::uint8_t at126)
{
    TID3v1Bytes b{};
    std::memcpy(b.data(), "TAG", 3);
    for (int i = 97; i < 125; ++i)
        b[i] = 'c';
    b[125] = at125;
    b[126] = at126;
    b[127] = 12;
    return b;
}

TEST(ID3v1Read, Version10KeepsTheWholeComment)
{
    TID3v1Tag tag = ReadID3v1Tag(TagBytes('x', 'y'));
    // A non-zero byte at 125 means no track, so all 30 bytes stay in the comment.
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(28, 'c') + "xy");
    EXPECT_EQ(tag.Track, 0);
    EXPECT_EQ(tag.Genre, 12);
}

TEST(ID3v1Read, Version11ZeroTrack)
{
    TID3v1Tag tag = ReadID3v1Tag(TagBytes(0, 0));
    // Zero at both 125 and 126 reads as track 0, and both bytes stay zero in the comment.
    EXPECT_EQ(std::string(tag.Comment, 30), std::string(28, 'c') + std::string(2, '\0'));
    EXPECT_EQ(tag.Track, 0);
}

TEST(ID3v1Read, Version11Track)
{
    TID3v1Tag tag = ReadID3v1Tag(TagBytes(0, 7));
    EXPECT_EQ(tag.Comment[28], 0);
    EXPECT_EQ(tag.Comment[29], 0);
    EXPECT_EQ(tag.Track, 7);
}

TEST(ID3v1Read, FieldsStayAtTheirOffsets)
{
    TID3v1Bytes b{};
    // Each byte holds its offset plus one, so a field's first byte shows where it starts. The
    // title starts at 3, artist at 33, album at 63 and year at 93; the comment ends at 126 and the
    // genre is at 127.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i + 1);
    TID3v1Tag tag = ReadID3v1Tag(b);
    EXPECT_EQ(static_cast<std::uint8_t>(tag.Title[0]), 4);
    EXPECT_EQ(static_cast<std::uint8_t>(tag.Artist[0]), 34);
    EXPECT_EQ(static_cast<std::uint8_t>(tag.Album[0]), 64);
    EXPECT_EQ(static_cast<std::uint8_t>(tag.Year[0]), 94);
    EXPECT_EQ(static_cast<std::uint8_t>(tag.Comment[29]), 127);
    EXPECT_EQ(tag.Genre, 128);
}

TEST(ID3v1Write, TrackTakesTheLastTwoCommentBytes)
{
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    std::memset(tag.Comment, 'c', 30);
    tag.Genre = 255;

    TID3v1Bytes noTrack = ID3v1TagBytes(tag);
    // With track 0 the comment keeps all 30 bytes.
    EXPECT_EQ(noTrack[125], 'c');
    EXPECT_EQ(noTrack[126], 'c');
    EXPECT_EQ(noTrack[127], 0xFF);

    tag.Track = 12;
    TID3v1Bytes withTrack = ID3v1TagBytes(tag);
    EXPECT_EQ(withTrack[124], 'c');
    // A track writes zero at 125 and the number at 126, over the last two comment bytes.
    EXPECT_EQ(withTrack[125], 0x00);
    EXPECT_EQ(withTrack[126], 0x0C);
    EXPECT_EQ(std::memcmp(withTrack.data(), "TAG", 3), 0);
}

TEST(ID3v1Write, ReadBackGivesTheSameRecord)
{
    TID3v1Tag tag{};
    std::memcpy(tag.Header, "TAG", 3);
    std::memcpy(tag.Title, "A title of exactly thirty byte", 30);
    std::memcpy(tag.Comment, "short", 5);
    tag.Track = 3;
    tag.Genre = 147;
    TID3v1Tag back = ReadID3v1Tag(ID3v1TagBytes(tag));
    // The comment's last two bytes are zero from {}, so the track written over them reads back to
    // the same record.
    EXPECT_EQ(std::memcmp(&back, &tag, sizeof tag), 0);
}

TEST(ID3v1Tag, HeaderMustReadTAGExactly)
{
    TID3v1Tag tag{};
    // An all-zero header and lowercase "tag" both fail, so the check is case-sensitive.
    EXPECT_FALSE(HasTagHeader(tag));
    std::memcpy(tag.Header, "tag", 3);
    EXPECT_FALSE(HasTagHeader(tag));
    std::memcpy(tag.Header, "TAG", 3);
    EXPECT_TRUE(HasTagHeader(tag));
}

TEST(Mp3Genres, TableAsShownToTheUser)
{
    // 148 names, indices 0 to 147, checked with the spellings the table holds.
    ASSERT_EQ(Mp3Genres.size(), 148u);
    for (const char* name : Mp3Genres)
        ASSERT_NE(name, nullptr);
    EXPECT_STREQ(Mp3Genres[0], "Blues");
    EXPECT_STREQ(Mp3Genres[12], "Other");
    EXPECT_STREQ(Mp3Genres[67], "Psychadelic");
    EXPECT_STREQ(Mp3Genres[79], "Hard Rock");
    EXPECT_STREQ(Mp3Genres[80], "Folk");
    EXPECT_STREQ(Mp3Genres[85], "Bebob");
    EXPECT_STREQ(Mp3Genres[123], "Acapella");
    EXPECT_STREQ(Mp3Genres[144], "Trash Metal");
    EXPECT_STREQ(Mp3Genres[146], "Jpop");
    EXPECT_STREQ(Mp3Genres[147], "Synthpop");
}

} // namespace
