/*
 * Sets, tests and sleeps out absolute clock deadlines; the added millisecond and the strict
 * comparison keep a wait of n from ending early.
 */
#include "rif/byteport.h"

#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace kvt {

void SetDeadline(Deadline& deadline, std::int32_t n) { deadline = ClockMs() + n + 1; }

bool DeadlinePassed(Deadline deadline) { return ClockMs() > deadline; }

void SleepUntilPassed(Deadline deadline) {
  while (!DeadlinePassed(deadline)) {
    const std::int64_t left = deadline - ClockMs() + 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(left > 0 ? left : 1));
  }
}

}  // namespace kvt
