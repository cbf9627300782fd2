#pragma once
#include <cstdint>

// Every time the engine, the player and their callers pass around: whole milliseconds,
// 64 bits wide so that no file length or position can overflow it.
using TMilliseconds = std::int64_t;
