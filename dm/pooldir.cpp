/*
 * Binds nine elements to image bytes 136 to 147, but checks and copies just the three pool
 * pointers; the two counts and bytes 138 to 141 take part in neither.
 */
#include "dm/pooldir.h"

namespace kvt {

C_POOL_DIRECTORY::C_POOL_DIRECTORY(C_CODEPLUG_IMAGE* holder)
    : Count1(holder, 136, kElementId, 0, 3, 1, 0xFF),
      Count2(holder, 137, kElementId, 0, 31, 1, 0xFF),
      Byte138(holder, 138, kElementId, 0, 255, 1, 0xFF),
      Byte139(holder, 139, kElementId, 0, 255, 1, 0xFF),
      Byte140(holder, 140, kElementId, 0, 255, 1, 0xFF),
      Byte141(holder, 141, kElementId, 0, 255, 1, 0xFF),
      ChannelPoolPointer(holder, kChannelPoolPointerAddress, kElementId, 0, 4095, 1, 0xFFFF),
      SignallingPoolPointer(holder, kSignallingPoolPointerAddress, kElementId, 0, 4095, 1, 0xFFFF),
      CallListPoolPointer(holder, kCallListPoolPointerAddress, kElementId, 0, 4095, 1, 0xFFFF) {}

// The three results are collected before they are combined, so a bad channel pointer does not keep
// the other two from being checked and, with notify, reported.
std::int16_t C_POOL_DIRECTORY::Validate(bool notify) {
  const std::int16_t channels = ChannelPoolPointer.IsValid(notify);
  const std::int16_t signalling = SignallingPoolPointer.IsValid(notify);
  const std::int16_t callList = CallListPoolPointer.IsValid(notify);
  return (channels == 1 && signalling == 1 && callList == 1) ? 1 : 0;
}

void C_POOL_DIRECTORY::CopyFrom(C_POOL_DIRECTORY& source) {
  ChannelPoolPointer.CopyValue(source.ChannelPoolPointer);
  SignallingPoolPointer.CopyValue(source.SignallingPoolPointer);
  CallListPoolPointer.CopyValue(source.CallListPoolPointer);
}

// Kinds 1 and 4 share one element, so a pointer change made through one kind shows through the
// other.
C_BF16_ELEMENT* C_POOL_DIRECTORY::PointerOf(std::uint16_t kind) {
  switch (kind) {
    case 1:
    case 4: return &ChannelPoolPointer;
    case 2: return &SignallingPoolPointer;
    case 3: return &CallListPoolPointer;
    default: return nullptr;
  }
}

}  // namespace kvt
