#pragma once
#include <cstdint>

// The padding, 0 to blockSize - 1 bytes, to add in front of a copied run so that its first
// byte, at sourcePos in the source, lands at the same offset within a block of the output.
// before is every byte the output holds ahead of that byte without the added padding: the
// tag as rendered and what the save writes after it (header frame, carriers). 0 when
// blockSize is below 2. (See BlockAlignment.h for the tag padding that supplies it.)
constexpr std::int64_t AlignmentPadding(std::int64_t sourcePos, std::int64_t before, std::int64_t blockSize)
{
    if (blockSize < 2)
        return 0;
    const std::int64_t padding = (sourcePos - before) % blockSize;
    return padding < 0 ? padding + blockSize : padding;
}
