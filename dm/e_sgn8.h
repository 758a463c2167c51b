// C_SIGNED8_ELEMENT: a byte read as a signed number.
#pragma once
// A byte field read as a signed 8-bit number.

#include <cstdint>

#include "dm/e_bf8.h"

namespace kvt {

class C_SIGNED8_ELEMENT : public C_BF8_ELEMENT {
public:
  using C_BF8_ELEMENT::C_BF8_ELEMENT;

  std::int16_t Get(std::int32_t& value) override;
};

}  // namespace kvt
