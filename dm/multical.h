// C_MULTICALL_BLOCK: a multicall configuration.
#pragma once
// A multicall configuration: up to three digit places of an encoder sequence
// are variable, each running from a first to a last digit value and skipping
// one lockout value. Configuration 1 (image 952) varies encoder sequence 1,
// configuration 2 (image 960) encoder sequence 2.
//
// QM470 family only; the second model has no multicall blocks.

#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"

namespace kvt {

inline constexpr bool kHasMulticallBlocks = kIsKvtw;

inline constexpr std::uint16_t kMulticallBlock1Base = 952;
inline constexpr std::uint16_t kMulticallBlock2Base = 960;
inline constexpr std::uint16_t kMulticallBlockBytes = 8;

// Messages of the cross-check.
enum : std::int16_t {
  MSG_MULTICALL_EMPTY_RANGE = 260,
  MSG_MULTICALL_PLACE_BEYOND_SEQUENCE = 262,
  MSG_MULTICALL_LOCKOUT_AT_RANGE_END = 264,
};

class C_MULTICALL_BLOCK : public C_CODEPLUG_RECORD {
public:
  // The block's eight bytes from base (952 or 960 in a codeplug; a window
  // keeps its work copy at an address of its own image).
  C_MULTICALL_BLOCK(C_CODEPLUG_IMAGE* holder, std::uint16_t base);
  C_MULTICALL_BLOCK(const C_MULTICALL_BLOCK&) = delete;
  C_MULTICALL_BLOCK& operator=(const C_MULTICALL_BLOCK&) = delete;
  ~C_MULTICALL_BLOCK() override;

  // The flag, the variable places and the nine digits; not the reserved
  // nibbles, not Spare.
  std::int16_t Validate(bool notify) override;
  // Variable places beyond the length of the encoder sequence the block
  // varies (262), an empty digit range (260), a lockout digit at an end of
  // its range (264). Without the codeplug's context (a private copy) the
  // sequence is unknown and only the digit rules are applied.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  // All 15 fields, the reserved nibbles and Spare included.
  void CopyFrom(C_MULTICALL_BLOCK& source);
  std::ostream& Dump(std::ostream& out);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Base() const { return base_; }

  C_BF8_ELEMENT HoldOverChannelChange;
  C_BF8_ELEMENT VariableDigitPlaces;
  C_BF8_ELEMENT FirstVarDigitFirst;
  C_BF8_ELEMENT FirstVarDigitLast;
  C_BF8_ELEMENT SndVarDigitFirst;
  C_BF8_ELEMENT SndVarDigitLast;
  C_BF8_ELEMENT ThirdVarDigitFirst;
  C_BF8_ELEMENT ThirdVarDigitLast;
  C_BF8_ELEMENT reserved4;
  C_BF8_ELEMENT FirstVarDigitLockout;
  C_BF8_ELEMENT reserved5;
  C_BF8_ELEMENT SndVarDigitLockout;
  C_BF8_ELEMENT reserved6;
  C_BF8_ELEMENT ThirdVarDigitLockout;
  C_BF8_ELEMENT Spare;

private:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t base_;
};

}  // namespace kvt
