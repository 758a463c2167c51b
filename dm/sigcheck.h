// C_SIGNALLING_CHECK_CONTEXT: what the signalling cross-checks consult.
#pragma once
// What the cross-checks of the signalling blocks (5-tone tables, multicall
// and the XKD records) consult of the codeplug a block belongs to: the
// channel pool, the two multicall blocks and the encoder sequences.
//
// A block reaches them through its image holder: the lookup installed with
// SetSignallingCheckContextLookup turns a holder into the context of its
// codeplug. A holder without one (the private holder of an editing window)
// has no context, and a block on it applies only the rules that need nothing
// beyond its own fields and its own image.

#include <cstdint>
#include <functional>

#include "dm/holdlook.h"

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_MULTICALL_BLOCK;
class C_ENCODER_SEQUENCE_TABLE;

class C_SIGNALLING_CHECK_CONTEXT {
public:
  C_SIGNALLING_CHECK_CONTEXT() = default;
  C_SIGNALLING_CHECK_CONTEXT(const C_SIGNALLING_CHECK_CONTEXT&) = default;
  C_SIGNALLING_CHECK_CONTEXT& operator=(const C_SIGNALLING_CHECK_CONTEXT&) = default;
  virtual ~C_SIGNALLING_CHECK_CONTEXT() = default;

  // The number of channels of the channel pool.
  virtual std::uint16_t ChannelCount() = 0;
  // TxSignallingIndex and RxDKQMode of channel 1..ChannelCount; -1 for any
  // other number.
  virtual std::int32_t ChannelTxSignallingIndex(std::uint16_t number) = 0;
  virtual std::int32_t ChannelRxDKQMode(std::uint16_t number) = 0;
  // Multicall configuration 1 or 2 of the personality; nullptr for any other
  // number.
  virtual C_MULTICALL_BLOCK* MulticallBlock(int configuration) = 0;
  // The personality's encoder sequence table.
  virtual C_ENCODER_SEQUENCE_TABLE* EncoderSequences() = 0;
};

// Turns an image holder into the context of its codeplug, or nullptr.
using SignallingCheckContextLookup = HolderLookup<C_SIGNALLING_CHECK_CONTEXT>::Function;
// Installs the lookup; an empty one (the start state) gives no holder a
// context.
void SetSignallingCheckContextLookup(SignallingCheckContextLookup lookup);
// The context of the holder's codeplug; nullptr without holder or lookup.
C_SIGNALLING_CHECK_CONTEXT* SignallingCheckContextOf(C_CODEPLUG_IMAGE* holder);

// The radio-wide push-button test of the signalling records, on the image of
// holder: 1 when one of button functions 1 to 6 (image 159..164) is value,
// or, when withButton7 is set and the image state is 1, button function 7
// (image 184); else 0 (also without holder or image).
std::int16_t ImageHasButtonFunction(C_CODEPLUG_IMAGE* holder, std::int32_t value, bool withButton7);

// The digit places beyond a sequence of length digits, as a mask over the
// place bits: 0xFFFF shifted left by length as a 16-bit value, widened with
// its sign. A place mask that has any of these bits names a place the
// sequence does not have.
std::int32_t DigitPlacesBeyond(std::int32_t length);

// The image state (the codeplug mode) of holder's image, 0 without one.
std::uint16_t ImageStateOf(C_CODEPLUG_IMAGE* holder);

}  // namespace kvt
