/*
 * Shifts between channel numbers counted from 1 and stored bytes counted from 0.
 */
#include "dm/e_chan.h"

namespace kvt {

std::int16_t C_CHANNEL_NUMBER_ELEMENT::Get(std::int32_t& value) {
  std::int32_t stored = 0;
  const std::int16_t result = C_BF8_ELEMENT::Get(stored);
  // Stored 127 reads as 128, stored 128 as 255. Without an image stored stays 0, so value becomes
  // 1 while the result is 0.
  value = stored >= 128 ? kNoChannel : stored + 1;
  return result;
}

std::int16_t C_CHANNEL_NUMBER_ELEMENT::Check(std::int32_t value, bool notify) {
  std::int16_t code = RangeCode(value, notify);
  if (code == CHECK_VALID && value > 128 && value != kNoChannel) code = CHECK_NOT_REPRESENTABLE;
  return Notify(code, notify);
}

std::int16_t C_CHANNEL_NUMBER_ELEMENT::Set(std::int32_t value) {
  return C_BF8_ELEMENT::Set(value <= 0 || value > 128 ? kNoChannel : value - 1);
}

}  // namespace kvt
