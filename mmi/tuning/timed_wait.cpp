#include "mmi/tuning/timed_wait.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/clock.h"
#include "platform/msgpump.h"

namespace kvt {

namespace {

// Short enough that a window being dragged over this one repaints smoothly.
constexpr std::int32_t kPaintIntervalMs = 10;

WaitClock ProgramClock() {
  return {[] { return ClockMs(); },
          [](std::int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

WaitClock& TheClock() {
  static WaitClock clock = ProgramClock();
  return clock;
}

}  // namespace

void TimedWait(std::int32_t ms) {
  if (ms <= 0) return;
  WaitClock& clock = TheClock();
  const std::int64_t end = clock.now() + ms;
  for (std::int64_t now = clock.now(); now < end; now = clock.now()) {
    // The kit's pump paints and queues input without handing it to anyone.
    PumpMessages();
    const std::int64_t left = end - now;
    clock.pause(static_cast<std::int32_t>(left < kPaintIntervalMs ? left : kPaintIntervalMs));
  }
}

WaitClock SetWaitClock(WaitClock clock) {
  WaitClock old = std::exchange(TheClock(), clock.now && clock.pause ? std::move(clock) : ProgramClock());
  return old;
}

}  // namespace kvt
