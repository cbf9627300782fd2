#pragma once
#include <cstdint>

// A save's copied bytes can share the source's disk blocks (see TSafeOutput::CopyFrom) only
// where they lie at the same offset within a block in both files. The ID3v2 tag's padding,
// free to choose, is what moves the copied bytes into step.

// The padding, 0 to blockSize - 1 bytes, to add in front of a copied run so that its first
// byte, at sourcePos in the source, lands at the same offset within a block of the output.
// before is every byte the output holds ahead of that byte without the added padding: the
// tag as rendered and what the save writes after it (header frame, carriers). 0 when
// blockSize is below 2.
std::int64_t AlignmentPadding(std::int64_t sourcePos, std::int64_t before, std::int64_t blockSize);
