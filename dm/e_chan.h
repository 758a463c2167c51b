// C_CHANNEL_NUMBER_ELEMENT: a channel number stored as the number minus 1.
#pragma once
// A 1-based channel number 1..128 stored as number - 1 in a byte; 255 (any
// stored value of 128 or more) means no channel.

#include <cstdint>

#include "dm/e_bf8.h"

namespace kvt {

inline constexpr std::int32_t kNoChannel = 255;

class C_CHANNEL_NUMBER_ELEMENT : public C_BF8_ELEMENT {
public:
  using C_BF8_ELEMENT::C_BF8_ELEMENT;

  std::int16_t Get(std::int32_t& value) override;
  // 0, negative or above 128 stores "no channel".
  std::int16_t Set(std::int32_t value) override;
  // As any bit field, but a number above 128 other than 255 (none), which
  // Set would store as none, is not representable.
  std::int16_t Check(std::int32_t value, bool notify) override;
};

}  // namespace kvt
