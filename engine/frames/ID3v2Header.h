#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The 10-byte header that starts an ID3v2 tag: "ID3", version, flags, and the size of
// what follows as four 7-bit ("syncsafe") bytes. A version 2.4 tag may end in a footer
// that repeats the header.
struct TID3v2Header {
    static constexpr int Size = 10;
    static constexpr int FooterSize = 10;
    static constexpr std::uint8_t FooterFlag = 0x10;
    static constexpr std::uint8_t ExtendedHeaderFlag = 0x40;
    static constexpr std::uint8_t UnsynchronisationFlag = 0x80;

    int Version = 0;        // the major version: 2, 3 or 4
    bool HasFooter = false; // only a version 2.4 tag has one
    std::int64_t BodySize = 0;
    // A known version and revision, and size bytes below 0x80. Skipping a tag takes any
    // header as readers do; parsing one needs a well-formed one.
    bool WellFormed = false;

    // The whole tag, its header and footer included.
    std::int64_t TagSize() const { return Size + BodySize + (HasFooter ? FooterSize : 0); }

    // Nothing unless the first avail bytes at b hold a whole header starting with "ID3".
    // The top bit of each size byte is dropped.
    static std::optional<TID3v2Header> Decode(const std::uint8_t* b, std::size_t avail);

    // The largest size of what follows the header that its four 7-bit bytes can say.
    static constexpr std::int64_t MaxBodySize = (std::int64_t{1} << 28) - 1;
    // Writes bodySize (at most MaxBodySize) into the size bytes of the header at b.
    static void PutBodySize(std::uint8_t* b, std::int64_t bodySize);
};

// A save aligns its copied audio to the disk's blocks (AlignmentPadding) by growing the
// tag's padding, which is free to choose.
// Adds extra zero bytes to the padding of the ID3v2 tag that starts tag (zeros after its
// frames; bytes after the tag stay after it) and sets the tag's size to match. False, the
// bytes untouched, when that cannot be done: no well-formed tag, a footer (a tag with one
// has no padding), an extended header or compression flag (their fields would go stale),
// or a size beyond what the header can say. The save then stays unaligned.
bool GrowTagPadding(std::vector<std::uint8_t>& tag, std::int64_t extra);
