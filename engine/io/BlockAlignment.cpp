/*
 * Pads a copied run so it sits at the same block offset as in its source.
 */
#include "BlockAlignment.h"

std::int64_t AlignmentPadding(std::int64_t sourcePos, std::int64_t before, std::int64_t blockSize)
{
    if (blockSize < 2)
        return 0;
    const std::int64_t padding = (sourcePos - before) % blockSize;
    // C++ % keeps the sign: sourcePos 100, before 200, block 4096 gives -100, wrapped to 3996.
    return padding < 0 ? padding + blockSize : padding;
}
