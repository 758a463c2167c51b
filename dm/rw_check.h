// C_RADIO_WIDE_CHECK_CONTEXT: what the radio-wide and emergency cross-checks consult.
#pragma once
// What the radio-wide and emergency cross-checks consult of the codeplug a
// block belongs to: the channel pool, the scan configurations, the other of
// the two blocks and the working codeplug's option-board areas.
//
// A block reaches the context through its image holder: the lookup installed
// with SetRadioWideCheckContextLookup turns a holder into the context of its
// codeplug (the personality provides it). A holder without one, such as an
// editing window's private copy, gets no context; the cross-checks then apply
// only the rules that need nothing outside the block itself, and pass the
// others. Any accessor may also give nullptr (or 0 for StoreOptionBoard),
// which makes the rules that need it pass in the same way.

#include <cstdint>
#include <functional>
#include <span>

#include "dm/holdlook.h"

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_CHANNEL_RECORD;
class C_SCAN_CONFIGURATION;
class C_RADIO_WIDE_BLOCK;
class C_EMERGENCY_BLOCK;

// Transfer kinds of the two option-board areas.
inline constexpr std::uint16_t kInternalOptionBoardTransfer = 3;  // 22 bytes, image 640..661
inline constexpr std::uint16_t kOptionBoardDataTransfer = 4;      // 65 bytes, image 3528..3592

class C_RADIO_WIDE_CHECK_CONTEXT {
public:
  C_RADIO_WIDE_CHECK_CONTEXT() = default;
  C_RADIO_WIDE_CHECK_CONTEXT(const C_RADIO_WIDE_CHECK_CONTEXT&) = default;
  C_RADIO_WIDE_CHECK_CONTEXT& operator=(const C_RADIO_WIDE_CHECK_CONTEXT&) = default;
  virtual ~C_RADIO_WIDE_CHECK_CONTEXT() = default;

  // The number of channels of the channel pool.
  virtual std::uint16_t ChannelCount() = 0;
  // Channel 1..ChannelCount, nullptr for any other number.
  virtual C_CHANNEL_RECORD* Channel(std::uint16_t number) = 0;
  // Scan configuration A (0) or B (1).
  virtual C_SCAN_CONFIGURATION* ScanConfiguration(int which) = 0;
  virtual C_RADIO_WIDE_BLOCK* RadioWideBlock() = 0;
  virtual C_EMERGENCY_BLOCK* EmergencyBlock() = 0;
  // The working codeplug's Store of the transfer kind into buffer (22 bytes
  // for kind 3, 65 for kind 4); 1 when the bytes were stored, 0 when they
  // could not be.
  virtual std::int16_t StoreOptionBoard(std::uint16_t kind, std::span<std::uint8_t> buffer) = 0;
};

// Turns an image holder into the context of its codeplug, or nullptr.
using RadioWideCheckContextLookup = HolderLookup<C_RADIO_WIDE_CHECK_CONTEXT>::Function;
// Installs the lookup; an empty one (the start state) gives no holder a
// context. Returns the lookup it replaces.
RadioWideCheckContextLookup SetRadioWideCheckContextLookup(RadioWideCheckContextLookup lookup);
// The context of a holder; nullptr for a null holder or without a lookup.
C_RADIO_WIDE_CHECK_CONTEXT* RadioWideCheckContextOf(C_CODEPLUG_IMAGE* holder);

}  // namespace kvt
