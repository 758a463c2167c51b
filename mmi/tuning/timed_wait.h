// TimedWait: the one timed wait of the tuning windows, with its clock seam.
#pragma once
// A tuning window waits for the radio to settle (after its last command
// before the reset, between measurements). While it waits the windows keep
// being painted; user input stays in the window system's queue and no program
// code runs, so nothing can act on the window half way through its sequence.
// Tests put a clock of their own in, which makes every wait take no time and
// records how long each one was.

#include <cstdint>
#include <functional>

namespace kvt {

// Waits ms milliseconds (nothing for 0 or less).
void TimedWait(std::int32_t ms);

// What TimedWait waits on: now() in milliseconds, and a pause of up to
// ms milliseconds between looks at it.
struct WaitClock {
  std::function<std::int64_t()> now;
  std::function<void(std::int32_t ms)> pause;
};
// Returns the clock it replaces; a clock with an empty part restores the
// program's own (platform/clock.h, a sleep).
WaitClock SetWaitClock(WaitClock clock);

}  // namespace kvt
