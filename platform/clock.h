#pragma once
// The program's clock: milliseconds since the program started, on a monotonic
// clock, 64 bits wide so that it never wraps in a run.

#include <cstdint>

namespace kvt {

std::int64_t ClockMs();

}  // namespace kvt
