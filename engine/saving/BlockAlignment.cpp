/*
 * Works out how many bytes put a byte of the new file at the same offset, modulo the block size,
 * as its source position, and adds that many zero bytes of ID3v2 padding to a tag.
 */
#include "BlockAlignment.h"

#include "ID3v2Header.h"

std::int64_t AlignmentPadding(std::int64_t sourcePos, std::int64_t before, std::int64_t blockSize)
{
    if (blockSize < 2)
        return 0;
    // C++ % keeps the dividend's sign: sourcePos 100, before 300 and block 4096 give -200, lifted
    // to 3896, so before + padding matches sourcePos modulo 4096.
    const std::int64_t padding = (sourcePos - before) % blockSize;
    return padding < 0 ? padding + blockSize : padding;
}

bool GrowTagPadding(std::vector<std::uint8_t>& tag, std::int64_t extra)
{
    if (extra < 0)
        return false;
    const auto header = TID3v2Header::Decode(tag.data(), tag.size());
    if (!header || !header->WellFormed || header->HasFooter
        || (tag[5] & TID3v2Header::ExtendedHeaderFlag) != 0
        || header->TagSize() > static_cast<std::int64_t>(tag.size())
        || header->BodySize + extra > TID3v2Header::MaxBodySize)
        return false;
    if (extra == 0)
        return true;
    tag.insert(tag.begin() + header->TagSize(), static_cast<std::size_t>(extra), 0);
    TID3v2Header::PutBodySize(tag.data(), header->BodySize + extra);
    return true;
}
