/*
 * Rewrites the global_gain fields of one layer 3 frame in place by the steps given for each
 * granule. Frames that are not layer 3, short frames and encoder header frames are left untouched,
 * and the CRC is renewed only when some field actually changed.
 */
#include "ApplyGain.h"

#include <algorithm>

#include "FrameHeader.h"
#include "GainField.h"

TFrameGainResult ApplyGainSteps(std::uint8_t* frame, std::size_t size, TGranuleSteps steps)
{
    TFrameGainResult result;
    if (size < 4)
        return result;
    const TFrameHeader header = TFrameHeader::Decode(frame);
    if (!header.Valid || header.Layer != 3)
        return result;
    // The header and side information must be wholly at hand before any gain bit is read or
    // written.
    if (size < static_cast<std::size_t>(MainDataOffset(header))) {
        result.Outcome = TFrameGain::Short;
        return result;
    }
    if (IsInfoFrame(header, frame, size)) {
        result.Outcome = TFrameGain::HeaderFrame;
        return result;
    }
    result.Outcome = TFrameGain::Changed;
    const TSideInfoLayout& layout = SideInfoLayoutOf(header);
    bool changed = false;
    for (int g = 0; g < layout.Granules; ++g) {
        const int by = steps[static_cast<std::size_t>(g)];
        if (by == 0)
            continue;
        for (int c = 0; c < layout.Channels; ++c) {
            const int was = ReadGlobalGain(header, frame, g, c);
            const int now = std::clamp(was + by, 0, 255);
            // Records that the 0..255 range cut a step short: 250 + 10 is written as 255.
            result.Clamped = result.Clamped || now != was + by;
            WriteGlobalGain(header, frame, g, c, now);
            changed = changed || now != was;
        }
    }
    if (changed)
        RenewFrameCrc(header, frame);
    return result;
}
