// Conversions from floating point that every input survives.
#pragma once
// Conversions from floating point that every input survives: the whole part
// of a value, held to the target's range (NaN gives 0).

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvt {

template <typename Int>
inline Int TruncTo(double value) {
  if (std::isnan(value)) return 0;
  constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
  // The largest double below 2^bits, so that the cast stays defined.
  constexpr double high = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (value <= low) return std::numeric_limits<Int>::min();
  if (value >= high) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

inline std::int32_t TruncToInt32(double value) { return TruncTo<std::int32_t>(value); }
inline std::int64_t TruncToInt64(double value) { return TruncTo<std::int64_t>(value); }

}  // namespace kvt
