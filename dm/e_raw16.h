// C_RAW16_ELEMENT: a 16-bit field that reads 0 without an image.
#pragma once
// A 16-bit field that reads 0 without an image and does not assert for it.

#include <cstdint>

#include "dm/e_bf16.h"

namespace kvt {

class C_RAW16_ELEMENT : public C_BF16_ELEMENT {
public:
  using C_BF16_ELEMENT::C_BF16_ELEMENT;

  std::int16_t Get(std::int32_t& value) override;
};

}  // namespace kvt
