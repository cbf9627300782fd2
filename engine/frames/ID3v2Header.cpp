/*
 * Decodes and rewrites the 10-byte ID3v2 header, whose size is held as four 7-bit bytes.
 * GrowTagPadding uses Decode to vet a tag, inserts zeros at its end and calls PutBodySize to
 * restate the size.
 */
#include "ID3v2Header.h"

#include <cstring>

std::optional<TID3v2Header> TID3v2Header::Decode(const std::uint8_t* b, std::size_t avail)
{
    if (avail < static_cast<std::size_t>(Size) || std::memcmp(b, "ID3", 3) != 0)
        return std::nullopt;
    TID3v2Header header;
    header.Version = b[3];
    header.HasFooter = b[3] == 4 && (b[5] & FooterFlag) != 0;
    // WellFormed needs major version 2–4, a revision byte other than 0xFF, and no size byte with
    // its top bit set.
    header.WellFormed = b[3] >= 2 && b[3] <= 4 && b[4] != 0xFF
        && ((b[6] | b[7] | b[8] | b[9]) & 0x80) == 0;
    // Size bytes 00 00 02 01 give (2 << 7) | 1 = 257.
    header.BodySize = (std::int64_t{b[6] & 0x7F} << 21) | ((b[7] & 0x7F) << 14)
        | ((b[8] & 0x7F) << 7) | (b[9] & 0x7F);
    return header;
}

void TID3v2Header::PutBodySize(std::uint8_t* b, std::int64_t bodySize)
{
    for (int i = 0; i < 4; ++i)
        b[6 + i] = static_cast<std::uint8_t>((bodySize >> (7 * (3 - i))) & 0x7F);
}

bool GrowTagPadding(std::vector<std::uint8_t>& tag, std::int64_t extra)
{
    if (extra < 0)
        return false;
    const auto header = TID3v2Header::Decode(tag.data(), tag.size());
    // TagSize is checked against the buffer so that the insertion point lies inside it.
    if (!header || !header->WellFormed || header->HasFooter
        || (tag[5] & TID3v2Header::ExtendedHeaderFlag) != 0
        || header->TagSize() > static_cast<std::int64_t>(tag.size())
        || header->BodySize + extra > TID3v2Header::MaxBodySize)
        return false;
    if (extra == 0)
        return true;
    // Zeros go right after the tag's last byte, where padding ends, so bytes following the tag
    // stay after it.
    tag.insert(tag.begin() + header->TagSize(), static_cast<std::size_t>(extra), 0);
    TID3v2Header::PutBodySize(tag.data(), header->BodySize + extra);
    return true;
}
