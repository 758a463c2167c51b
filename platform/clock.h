// ClockMs: the program's clock.
#pragma once
// The program's clock: milliseconds since the program started, on a monotonic
// clock, 64 bits wide so that it never wraps in a run.

#include <cstdint>

namespace kvt {

std::int64_t ClockMs();

// The tick count of the 16-bit services: the same clock, 32 bits wide. It
// wraps after 49.7 days; compare tick counts by their difference, never by
// size.
std::uint32_t GetTickCount();

}  // namespace kvt
