// C_BF16_ELEMENT: a bit field in a big-endian image word.
#pragma once
// A bit field in a big-endian image word (high byte at the lower address).

#include <cstdint>

#include "dm/cp_int.h"

namespace kvt {

class C_BF16_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  C_BF16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                 std::int32_t max, std::int32_t step, std::uint16_t mask);

  // (word AND mask) shifted down. In KVTW the word is sign-extended before the
  // mask, which a 16-bit mask never shows.
  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
  void CopyStored(C_CODEPLUG_ELEMENT& source) override;

protected:
  // The 32-bit mask that only the wider kind can give.
  C_BF16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                 std::int32_t max, std::int32_t step, std::uint32_t mask, const char* module);

  std::int16_t GetWith(std::int32_t& value, bool assertImage, std::uint16_t assertLine);
  std::int16_t SetWith(std::int32_t value, std::uint16_t assertLine);

  const char* module_;
};

}  // namespace kvt
