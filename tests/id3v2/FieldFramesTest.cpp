// A tag is parted before TagLib sees it: the seven fields' frames go to TagLib, every other
// frame is carried over as it stands, in order, and the frames that describe the source's
// whole audio go. A tag that cannot be parted safely goes to TagLib whole, as before.
#include <gtest/gtest.h>

#include <string>

#include "FieldFrames.h"

namespace {

// Four size bytes, big-endian for version 3 and seven bits per byte otherwise: 200 gives 00 00 00
// C8 for 3 and 00 00 01 48 for 4.
std::string Size(int version, std::size_t n)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(version == 3 ? (n >> (8 * (3 - i))) & 0xFF : (n >> (7 * (3 - i))) & 0x7F);
    return s;
}

// Frame header of the four-character id, the data size and two zero flag bytes, then the data.
std::string Frame(int version, const char* id, const std::string& data)
{
    return std::string(id, 4) + Size(version, data.size()) + std::string(2, '\0') + data;
}

// Header with zero revision and flags and a seven-bits-per-byte size (Size with 4) counting frames
// and padding; the padding is zero bytes.
std::string Tag(int version, const std::string& frames, std::size_t padding = 0)
{
    return std::string("ID3") + static_cast<char>(version) + std::string(2, '\0') + Size(4, frames.size() + padding)
        + frames + std::string(padding, '\0');
}

} // namespace

TEST(FieldFrames, FieldsGoToTagLibAndTheRestIsCarriedOverInOrder)
{
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        const std::string title = Frame(version, "TIT2", std::string("\0Song", 5));
        const std::string picture = Frame(version, "APIC", std::string("\0image/png\0\3\0PNG", 16));
        const std::string length = Frame(version, "TLEN", std::string("\0" "180000", 7));
        const std::string userText = Frame(version, "TXXX", std::string("\0k\0v", 4));
        const std::string year = Frame(version, version == 3 ? "TYER" : "TDRC", std::string("\0" "1999", 5));
        const std::string comment = Frame(version, "COMM", std::string("\0eng\0hi", 7));
        // TIT2, the year frame and COMM form FieldTag with no padding; APIC and TXXX are carried
        // over in their order; TLEN, the whole audio's length, is in neither.
        const TFieldFrames parted = PartFieldFrames(Tag(version, title + picture + length + userText + year + comment, 64));
        EXPECT_EQ(parted.FieldTag, Tag(version, title + year + comment));
        EXPECT_EQ(parted.OtherFrames, picture + userText);
    }
}

TEST(FieldFrames, WhatTagLibMayTreatOtherwiseStaysWithIt)
{
    struct TCase {
        const char* Name;
        std::string Tag;
        bool Parted;
        std::string Other; // when parted
    };
    const std::string picture = Frame(3, "APIC", "x");
    // An odd or empty frame still lets the tag be parted and is not carried over; the last four
    // cases leave the tag whole.
    const TCase cases[] = {
        {"an odd name", Tag(3, Frame(3, "Ab!9", "x") + picture), true, picture},
        {"an empty frame", Tag(3, Frame(3, "PRIV", "") + picture), true, picture},
        // Not parted at all:
        {"version 2.2", std::string("ID3\2\0\0\0\0\0\x0A", 10) + "PIC" + std::string("\0\0\4", 3) + "abcd", false, {}},
        {"a size past the tag", Tag(3, picture).substr(0, 10) + "APIC" + Size(3, 999) + std::string(2, '\0'), false, {}},
        {"bytes after the padding", Tag(3, picture + std::string(4, '\0') + "junk"), false, {}},
        {"flags left on the tag", [&] { std::string t = Tag(4, picture); t[5] = '\x80'; return t; }(), false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFieldFrames parted = PartFieldFrames(c.Tag);
        // An empty FieldTag is how a tag left whole shows.
        EXPECT_EQ(!parted.FieldTag.empty(), c.Parted);
        if (c.Parted) {
            EXPECT_EQ(parted.OtherFrames, c.Other);
        }
    }
}
