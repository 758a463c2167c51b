// C_MAX_POWER_ELEMENT: the radio's programmed maximum power.
#pragma once
// The radio's programmed maximum power, the upper limit of every power
// element; its own limits are the model's power range.

#include <cstdint>

#include "dm/e_power.h"

namespace kvt {

class C_MAX_POWER_ELEMENT : public C_POWER_ELEMENT {
public:
  using C_POWER_ELEMENT::C_POWER_ELEMENT;

  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override;
};

}  // namespace kvt
