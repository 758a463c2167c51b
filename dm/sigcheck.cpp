/*
 * Serves the signalling cross-checks in two ways: through the context a holder leads to, and by
 * reading the holder's image directly. The image functions return 0 for a null holder or one
 * without an image, so a caller cannot tell that from a real 0.
 */
#include "dm/sigcheck.h"

#include <utility>

#include "dm/cp_image.h"
#include "dm/rawdata.h"

namespace kvt {
namespace {

// The radio-wide block's push-button functions.
constexpr std::uint16_t kFirstButton = 159;
constexpr std::uint16_t kLastButton = 164;
constexpr std::uint16_t kButton7 = 184;

}  // namespace

void SetSignallingCheckContextLookup(SignallingCheckContextLookup lookup) {
  HolderLookup<C_SIGNALLING_CHECK_CONTEXT>::Set(std::move(lookup));
}

C_SIGNALLING_CHECK_CONTEXT* SignallingCheckContextOf(C_CODEPLUG_IMAGE* holder) {
  return HolderLookup<C_SIGNALLING_CHECK_CONTEXT>::Of(holder);
}

std::int32_t DigitPlacesBeyond(std::int32_t length) {
  // Lengths come from 3- and 4-bit fields; a wider one cannot shift past
  // the word.
  const std::uint32_t shift = length < 0 || length > 16 ? 16u : static_cast<std::uint32_t>(length);
  // Length 5 gives 0xFFE0, returned as -32; length 0 gives -1, and 16 or a negative length gives
  // 0.
  const auto shifted = static_cast<std::uint16_t>((0xFFFFu << shift) & 0xFFFFu);
  return static_cast<std::int32_t>(static_cast<std::int16_t>(shifted));
}

std::uint16_t ImageStateOf(C_CODEPLUG_IMAGE* holder) {
  const C_RAW_DATA* raw = holder ? holder->GetRawData() : nullptr;
  return raw ? raw->GetState() : 0;
}

std::int16_t ImageHasButtonFunction(C_CODEPLUG_IMAGE* holder, std::int32_t value, bool withButton7) {
  const C_RAW_DATA* raw = holder ? holder->GetRawData() : nullptr;
  if (!raw) return 0;
  for (std::uint16_t address = kFirstButton; address <= kLastButton; ++address) {
    // The byte is compared with the full 32-bit value, so anything outside 0..255 matches no
    // button.
    if (raw->GetByte(address) == value) return 1;
  }
  return withButton7 && raw->GetState() == 1 && raw->GetByte(kButton7) == value ? 1 : 0;
}

}  // namespace kvt
