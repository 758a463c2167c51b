/*
 * Reinterprets the byte the base class reads: 0xFF becomes -1 and 0x80 becomes -128.
 */
#include "dm/e_sgn8.h"

namespace kvt {

std::int16_t C_SIGNED8_ELEMENT::Get(std::int32_t& value) {
  std::int32_t raw = 0;
  const std::int16_t result = C_BF8_ELEMENT::Get(raw);
  value = static_cast<std::int8_t>(static_cast<std::uint8_t>(raw & 0xFF));
  return result;
}

}  // namespace kvt
