#pragma once
#include <cstddef>
#include <cstdint>

// The CRC-16 of the LAME tag (reflected polynomial 0x8005, as 0xA001 shifting right),
// continued from crc; start a new one with 0.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t n, std::uint16_t crc = 0);
