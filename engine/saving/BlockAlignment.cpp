#include "BlockAlignment.h"

#include "ID3v2Header.h"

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
