// C_SIGNALLING_SYSTEM: one XKD signalling system.
#pragma once
// One XKD signalling system (23 bytes in the signalling pool): its timing,
// identity and decoding settings. Channels and call-list entries name it by
// its 1-based number in the pool.

#include <array>
#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_scaled.h"

namespace kvt {

inline constexpr std::uint16_t kSignallingSystemBytes = 23;

class C_SIGNALLING_SYSTEM : public C_POOL_RECORD {
public:
  C_SIGNALLING_SYSTEM(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_SIGNALLING_SYSTEM(const C_SIGNALLING_SYSTEM&) = delete;
  C_SIGNALLING_SYSTEM& operator=(const C_SIGNALLING_SYSTEM&) = delete;
  ~C_SIGNALLING_SYSTEM() override;

  // IsValid of every labelled field, every one called; SystemFlag only in
  // types 3 and 4, CallType only in type 2.
  std::int16_t Validate(bool notify) override;
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // All 32 fields from source (a signalling system; another record is left
  // alone).
  void Assign(C_POOL_RECORD& source) override;
  // 1 when the fields that Validate checks are equal.
  std::int16_t Equals(C_POOL_RECORD& other) override;
  // One line per labelled field (never SystemFlag; CallType only in type 2);
  // number is not written.
  std::ostream& Dump(std::ostream& out, std::uint16_t number) override;

  void SetDefaults();

  C_BF8_ELEMENT SignallingSystem;        // 0    33..46
  C_BF8_ELEMENT KeyupMode;               // 1    7-6
  C_SCALED8_ELEMENT AckPretime;          // 1    5-0  x 32.96
  C_SCALED8_ELEMENT DOSHoldoff;          // 2         x 8.24
  C_SCALED8_ELEMENT PTTPretime;          // 3         x 16.48
  C_SCALED8_ELEMENT FixedRetryWaitTime;  // 4         x 65.92
  C_BF8_ELEMENT SystemFlag;              // 5    7    types 3-4
  C_BF8_ELEMENT Sidetone;                // 5    6
  C_BF8_ELEMENT ShortSidetone;           // 5    5
  C_BF8_ELEMENT PostPTT_ID;              // 5    4
  C_BF8_ELEMENT CallType;                // 5    3-0  type 2
  C_BF8_ELEMENT DecodeDisplay;           // 6    7
  C_BF8_ELEMENT Console;                 // 6    6
  C_BF8_ELEMENT CallReminder;            // 6    5
  C_BF8_ELEMENT RetryDuration_M;         // 6    4-0
  C_BF8_ELEMENT SystemSpare7;            // 7
  C_BF8_ELEMENT SystemSpare8;            // 8
  C_BF16_ELEMENT PrimaryID;              // 9..10   1..0xDEEE
  C_BF16_ELEMENT VariableID;             // 11..12  0xE000..0xEEEE
  C_BF8_ELEMENT SystemSpare13;           // 13
  C_BF8_ELEMENT DOSEnable;               // 14   7
  C_BF8_ELEMENT DOSBoth;                 // 14   6
  C_SCALED8_ELEMENT DOSCoastTime;        // 14   5-0  x 8.24
  C_BF16_ELEMENT ReqFuncSubRegister;     // 15..16
  C_SCALED8_ELEMENT PolitePatientTime;   // 17        x 1.05
  C_BF8_ELEMENT CADecodeTone;            // 18   7
  C_BF8_ELEMENT SCDecodeTone;            // 18   6
  C_BF8_ELEMENT PreambleBitSyncNo;       // 18   5-0  1..63
  C_BF8_ELEMENT SystemSpare19;           // 19
  C_BF8_ELEMENT SystemSpare20;           // 20
  C_BF8_ELEMENT SystemSpare21;           // 21
  C_BF8_ELEMENT SystemSpare22;           // 22

private:
  std::array<C_BITFIELD_ELEMENT*, 25> CheckedFields();
  std::array<C_BITFIELD_ELEMENT*, 32> AllFields();
};

}  // namespace kvt
