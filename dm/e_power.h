// C_POWER_ELEMENT: a transmit power.
#pragma once
// Transmit power: the byte holds 20 x the square root of the power value.

#include <cstdint>

#include "dm/e_bf8.h"

namespace kvt {

class C_POWER_ELEMENT : public C_BF8_ELEMENT {
public:
  using C_BF8_ELEMENT::C_BF8_ELEMENT;

  // (raw / 20) squared, rounded half up.
  std::int16_t Get(std::int32_t& value) override;
  // 20 x the square root of value, rounded half up; 0 for values below 1.
  std::int16_t Set(std::int32_t value) override;
  // From the model's minimum power to the radio's programmed maximum power.
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override;

  // The conversions themselves.
  static std::int32_t FromRaw(std::uint32_t raw);
  static std::int32_t ToRaw(std::int32_t value);
};

}  // namespace kvt
