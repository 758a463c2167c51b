/*
 * Measures elapsed milliseconds from a start point fixed at static initialisation; the tick count
 * is its low 32 bits.
 */
#include "platform/clock.h"

#include <chrono>

namespace kvt {
namespace {
const auto programStart = std::chrono::steady_clock::now();
}

std::int64_t ClockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - programStart)
      .count();
}

std::uint32_t GetTickCount() { return static_cast<std::uint32_t>(ClockMs()); }

}  // namespace kvt
