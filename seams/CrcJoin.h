#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The music CRC (CRC-16, see Crc16) of bytes joined from pieces whose own CRCs are known:
// a frame's CRC taken while the source is walked stands in for reading it again.
class TCrcJoin {
public:
    // The CRC of what was added so far followed by n bytes whose own CRC is crc.
    void Append(std::uint16_t crc, int n);
    // Adds bytes at hand.
    void Add(const std::uint8_t* bytes, std::size_t n);
    std::uint16_t Value() const { return FCrc; }

private:
    using TMatrix = std::array<std::uint16_t, 16>; // column i: what bit i of the CRC becomes
    const TMatrix& ShiftBy(int n);

    std::uint16_t FCrc = 0;
    std::vector<TMatrix> FShifts; // by byte count; all zero while not made
    std::vector<bool> FMade;
};
