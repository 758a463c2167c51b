/*
 * Splits a codeplug version byte into a radio type; 0x41, version 2.1, gives 3.
 */
#include "dm/personal.h"

namespace kvt {

std::int16_t RadioTypeOfVersion(std::uint8_t versionByte) {
  const int major = versionByte >> 5;
  const int minor = versionByte & 0x1F;
  if (major == 1) return 1;
  if (major == 2 && minor <= 2) return static_cast<std::int16_t>(2 + minor);
  return 0;
}

}  // namespace kvt
