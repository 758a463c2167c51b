// C_BF32_ELEMENT: a bit field over an image word with a 32-bit mask.
#pragma once
// A bit field over the same big-endian word as C_BF16_ELEMENT, with a 32-bit
// mask: a mask over bits 16-31 carries the sign of bit 15 into the value
// (KVTW; the second model's masks are 16-bit).

#include <cstdint>

#include "dm/e_bf16.h"

namespace kvt {

class C_BF32_ELEMENT : public C_BF16_ELEMENT {
public:
  C_BF32_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                 std::int32_t max, std::int32_t step, std::uint32_t mask);

  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
};

}  // namespace kvt
