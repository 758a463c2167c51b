// C_CALL_LIST_ENTRY: one entry of the XKD call list.
#pragma once
// One entry of the radio's XKD call list (13 bytes in the call-list pool):
// the call's kind, its identities, the signalling system it uses and the
// channel to revert to.

#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"

namespace kvt {

inline constexpr std::uint16_t kCallListEntryBytes = 13;

class C_CALL_LIST_ENTRY : public C_POOL_RECORD {
public:
  C_CALL_LIST_ENTRY(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_CALL_LIST_ENTRY(const C_CALL_LIST_ENTRY&) = delete;
  C_CALL_LIST_ENTRY& operator=(const C_CALL_LIST_ENTRY&) = delete;
  ~C_CALL_LIST_ENTRY() override;

  // IsValid of the ten labelled fields, every one called.
  std::int16_t Validate(bool notify) override;
  // The entry rules run in the call-list pool.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // All 14 fields from source (a call-list entry; another record is left
  // alone).
  void Assign(C_POOL_RECORD& source) override;
  // 1 when the ten labelled fields are equal.
  std::int16_t Equals(C_POOL_RECORD& other) override;
  // Ten lines; number is not written.
  std::ostream& Dump(std::ostream& out, std::uint16_t number) override;

  void SetDefaults();

  // No acknowledgement may be expected of CallID 0xFFFF or 0xE000..0xEFFF.
  std::int16_t CheckAckExpected();
  // SignallingIndex names one of the codeplug's signalling systems.
  std::int16_t CheckSignallingIndex();
  // RevertChannel is 0 (none) or one of the codeplug's channels.
  std::int16_t CheckRevertChannel();

  C_BF8_ELEMENT SignallingType;   // 0    7-0  33..46
  C_BF8_ELEMENT LeftDigit;        // 1    7-4
  C_BF8_ELEMENT MiddleDigit;      // 1    3-0
  C_BF8_ELEMENT RightDigit;       // 2    7-4
  C_BF8_ELEMENT EntrySpare2;      // 2    3-0
  C_BF8_ELEMENT RevertChannel;    // 3    1-based channel, 0 none
  C_BF8_ELEMENT CallFlag;         // 4    7
  C_BF8_ELEMENT ACKExpected;      // 4    6
  C_BF8_ELEMENT SignallingIndex;  // 4    5-0  1-based signalling system
  C_BF8_ELEMENT EntrySpare5;      // 5
  C_BF8_ELEMENT EntrySpare6;      // 6
  C_BF16_ELEMENT CallAlertGRB;    // 7..8
  C_BF16_ELEMENT SelCallGRB;      // 9..10
  C_BF16_ELEMENT CallID;          // 11..12

private:
  C_CODEPLUG_IMAGE* image_;
};

}  // namespace kvt
