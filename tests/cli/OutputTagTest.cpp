/*
 * Checks how OutputTag chooses the ID3v1 tag for a written file from the source analysis, a no-tag
 * flag and the user's edits. SourceWithTag gives a source whose tag is present, and Field reads a
 * fixed-width field back as a string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "OutputTag.h"

namespace {

TMp3Analysis SourceWithTag()
{
    TMp3Analysis info;
    info.Valid = true;
    // A nonzero ID3v1Size is what marks the tag as present; the tests set it to 0 to drop the tag.
    info.ID3v1Size = 128;
    std::memcpy(info.Tag.Header, "TAG", 3);
    std::memcpy(info.Tag.Title, "Tone Title", 10);
    std::memcpy(info.Tag.Artist, "Tessary Test", 12);
    std::memcpy(info.Tag.Year, "2026", 4);
    std::memcpy(info.Tag.Comment, "a comment", 9);
    info.Tag.Track = 7;
    info.Tag.Genre = 12;
    return info;
}

std::string Field(const char* field, std::size_t width)
{
    // strnlen stops at width, so a field filled to its last byte with no NUL is read without
    // running past the field.
    return std::string(field, strnlen(field, width));
}

} // namespace

TEST(OutputTag, NoTagWritesNone)
{
    TTagEdits edits;
    TID3v1Tag tag = OutputTag(SourceWithTag(), true, edits);
    EXPECT_FALSE(HasTagHeader(tag));
}

TEST(OutputTag, DefaultKeepsTheSourceTagByteForByte)
{
    TMp3Analysis source = SourceWithTag();
    source.Tag.Genre = 200; // a number no name stands for survives too
    std::memcpy(source.Tag.Album, "\x81\x30odd", 5);
    // With no edits, the whole struct must equal the source's byte for byte.
    TID3v1Tag tag = OutputTag(source, false, {});
    EXPECT_EQ(std::memcmp(&tag, &source.Tag, sizeof tag), 0);

    source.ID3v1Size = 0;
    EXPECT_FALSE(HasTagHeader(OutputTag(source, false, {})));
}

TEST(OutputTag, EditsStartFromTheSourceTag)
{
    TTagEdits edits;
    edits.Artist = "New Artist";
    TID3v1Tag tag = OutputTag(SourceWithTag(), false, edits);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(Field(tag.Title, 30), "Tone Title");
    EXPECT_EQ(Field(tag.Artist, 30), "New Artist");
    EXPECT_EQ(Field(tag.Year, 4), "2026");
    EXPECT_EQ(Field(tag.Comment, 30), "a comment");
    EXPECT_EQ(tag.Track, 7);
    EXPECT_EQ(tag.Genre, 12);

    edits.Track = "";
    // An empty track clears it to 0, and a genre index of -1 stores 255.
    edits.GenreIndex = -1;
    tag = OutputTag(SourceWithTag(), false, edits);
    EXPECT_EQ(tag.Track, 0);
    EXPECT_EQ(tag.Genre, 255);
}

TEST(OutputTag, EditsWithoutSourceTagStartEmpty)
{
    TMp3Analysis source = SourceWithTag();
    source.ID3v1Size = 0;
    TTagEdits edits;
    edits.Title = "中文标题";
    edits.Comment = std::string(30, 'c');
    edits.Track = "$FF";
    TID3v1Tag tag = OutputTag(source, false, edits);
    EXPECT_TRUE(HasTagHeader(tag));
    EXPECT_EQ(Field(tag.Title, 30), "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2");
    EXPECT_EQ(Field(tag.Artist, 30), "");
    // The 30-character comment is cut to 28 bytes, which leaves room for the track byte as in
    // ID3v1.1.
    EXPECT_EQ(Field(tag.Comment, 30), std::string(28, 'c'));
    // The $ prefix makes FF a hexadecimal 255.
    EXPECT_EQ(tag.Track, 255);
    EXPECT_EQ(tag.Genre, 255);
}
