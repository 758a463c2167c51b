// C_BF8_ELEMENT: a bit field in one image byte.
#pragma once
// A bit field in one image byte.

#include <cstdint>

#include "dm/cp_int.h"

namespace kvt {

class C_BF8_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  C_BF8_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                std::int32_t max, std::int32_t step, std::uint16_t mask);

  // (byte AND mask) shifted down; an element without image asserts and reads 0.
  std::int16_t Get(std::int32_t& value) override;
  // Keeps the byte's other bits; a value wider than the field loses its high
  // bits.
  std::int16_t Set(std::int32_t value) override;
  void CopyStored(C_CODEPLUG_ELEMENT& source) override;

  virtual void SetAddress(std::uint16_t address);
  virtual std::uint16_t GetAddress(std::uint16_t& address);
  // Replaces the fixed range.
  virtual void SetRange(std::int32_t min, std::int32_t max);
};

}  // namespace kvt
