// C_EMERGENCY_BLOCK: the emergency configuration.
#pragma once
// The emergency configuration at image 188..192: how the radio raises an
// emergency and whether it reverts to a fixed channel. Its cross-check looks
// at the revert channel and the channels' DKQ modes, which it reaches through
// the check context of its holder (dm/rw_check.h). The second model has no
// such block.

#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"
#include "dm/e_scaled.h"

namespace kvt {

inline constexpr std::uint16_t kEmergencyBlockAddress = 188;
inline constexpr std::uint16_t kEmergencyBlockBytes = 5;
// The button function that raises an emergency.
inline constexpr std::int32_t kEmergencyButtonFunction = 18;

// Messages of the emergency cross-check.
enum : std::int16_t {
  MSG_EMERGENCY_REVERT_NOT_IN_POOL = 250,
  MSG_EMERGENCY_REVERT_HAS_SIGNALLING = 402,
  MSG_EMERGENCY_REVERT_DKQ = 247,
  MSG_EMERGENCY_BUTTON_DKQ = 248,
  MSG_EMERGENCY_NO_REVERT_DKQ = 249,
};

class C_EMERGENCY_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_EMERGENCY_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_EMERGENCY_BLOCK(const C_EMERGENCY_BLOCK&) = delete;
  C_EMERGENCY_BLOCK& operator=(const C_EMERGENCY_BLOCK&) = delete;
  ~C_EMERGENCY_BLOCK() override;

  // IsValid of all 16 fields in table order, all of them called.
  std::int16_t Validate(bool notify) override;
  // The emergency rules; each failed rule adds its message (severity 1).
  // 1 when none failed. The notify flag is not used.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  // All 16 fields from source; the source may lie on another holder.
  void CopyFrom(C_EMERGENCY_BLOCK& source);
  // One line per field, stored or shown value in decimal.
  std::ostream& Dump(std::ostream& out);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  // 188
  C_BF8_ELEMENT MicGain;
  C_BF8_ELEMENT EncodeEnable;
  C_BF8_ELEMENT Telegram;
  // 189
  C_BF8_ELEMENT Squelch;
  C_BF8_ELEMENT ToneEnable;
  C_BF8_ELEMENT OnOffEnable;
  C_SCALED8_ELEMENT DebounceTime;
  // 190
  C_SCALED8_ELEMENT TxTime;
  C_SCALED8_ELEMENT RxTime;
  // 191
  C_BF8_ELEMENT MicSource;
  C_BF8_ELEMENT SecretEmergency;
  C_BF8_ELEMENT ChannelRevertEnable;
  C_BF8_ELEMENT MicGainEnable;
  C_BF8_ELEMENT Cycles;
  C_BF8_ELEMENT Mode;
  // 192: the revert channel's number minus 1
  C_BF8_ELEMENT RevertChannel;

private:
  C_CODEPLUG_IMAGE* holder_;
};

}  // namespace kvt
