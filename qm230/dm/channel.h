#pragma once
// One channel of a QM230-family codeplug: 15 image bytes at the address its
// channel table gives it, seen through 41 typed fields.
//
//   byte  bits  field
//   +0    7..0  PreEmphDeEmph RxOnly InhibitChannelSelection AutoResetTxInhibit
//               TalkAround ForcedMonitorEnable AutoResetMode(1-0)
//   +1    7..0  (spare nibble 7-4) Alias PowerLevel TxInhibitMode(1-0)
//   +2    7..0  PTTKeyupTone PTTDekeyTone Call1Tone Call2Tone (2 bits each)
//   +3    7..0  DecodeTone(7-6) PTTKeyupMode(5-4) PTTDekeyEnable Call1Enable
//               Call2Enable DecodeEnable
//   +4    7..0  RxSquelch(7-6) Monitor1Squelch(5-3) Monitor2Squelch(2-0)
//   +5    7..0  alias digit 1 (7-4), alias digit 2 (3-0)
//   +6    7..0  alias digit 3 (7-4) ClockShift SideTone TxTOT (spare bit 0)
//   +7..+8      OptionBoardEnable TOC TxDKQMode(5-4) TxDKQCode (low 12 bits)
//   +9..+10     BusyChannelLockout KQOverride RxDKQMode(5-4) RxDKQCode
//   +11..+12    TxFrequency, +13..+14 RxFrequency (codes above the base
//               frequency of the tuning block)
// The two spare fields are carried by Assign and by byte copies but take no
// part in the checks, the comparison or the dump.

#include <array>
#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_freq.h"
#include "dm/validrec.h"

namespace kvt {

inline constexpr std::uint16_t kQm230ChannelRecordSize = 15;

// The characters of the alias digits 0..15 (15 is a blank).
inline constexpr char kAliasAlphabet[] = "0123456789ACEFH ";

// What the channel rules consult outside the channel: the six button
// functions (image bytes 317..319, high nibble first), the six line modes
// (bits 6-0 of image bytes 327..332) and the codeplug mode.
struct QM230_CHANNEL_RULE_CONTEXT {
  std::array<std::int32_t, 6> buttons{};
  std::array<std::int32_t, 6> lineModes{};
  std::uint16_t mode = 1;

  bool AnyButton(std::int32_t function) const;
  bool AnyLineMode(std::int32_t lineMode) const;
};

class C_CHANNEL_RECORD_QM230 : public C_CODEPLUG_RECORD {
public:
  // reference: the base-frequency element both frequencies count from.
  C_CHANNEL_RECORD_QM230(C_CODEPLUG_IMAGE* holder, std::uint16_t address, C_CODEPLUG_ELEMENT* reference);
  C_CHANNEL_RECORD_QM230(const C_CHANNEL_RECORD_QM230&) = delete;
  C_CHANNEL_RECORD_QM230& operator=(const C_CHANNEL_RECORD_QM230&) = delete;
  ~C_CHANNEL_RECORD_QM230() override;

  // IsValid of every field but the spare ones, every one called; the AND.
  std::int16_t Validate(bool notify) override;
  // Every field value of source into destination (Get, then Set), the spare
  // ones included; the two may lie on different holders and addresses.
  static void Assign(C_CHANNEL_RECORD_QM230& source, C_CHANNEL_RECORD_QM230& destination);
  // 1 when every field but the spare ones reads the same in both.
  static std::int16_t Equals(C_CHANNEL_RECORD_QM230& a, C_CHANNEL_RECORD_QM230& b);
  // The 32 consistency rules in their order, every one of them applied;
  // each one that fails adds its message (severity 1). 1 when none failed.
  std::int16_t CheckRules(const QM230_CHANNEL_RULE_CONTEXT& context, C_VALIDATION_LOG& log);
  // ClockShift from the receive frequency.
  void Refresh();
  // The alias from three characters of kAliasAlphabet; 0, with nothing
  // changed, when one is not in it.
  std::int16_t SetAliasText(const char* text);
  std::array<char, 3> AliasCharacters();
  std::ostream& Dump(std::ostream& out);

  // The 15 bytes as the image holds them, and back: what the channel table
  // moves when it renumbers, so that a channel keeps every bit it had.
  std::array<std::uint8_t, kQm230ChannelRecordSize> Bytes() const;
  void SetBytes(const std::array<std::uint8_t, kQm230ChannelRecordSize>& bytes);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Address() const { return address_; }

  // byte +0
  C_BF8_ELEMENT PreEmphDeEmph;
  C_BF8_ELEMENT RxOnly;
  C_BF8_ELEMENT InhibitChannelSelection;
  C_BF8_ELEMENT AutoResetTxInhibit;
  C_BF8_ELEMENT TalkAround;
  C_BF8_ELEMENT ForcedMonitorEnable;
  C_BF8_ELEMENT AutoResetMode;
  // byte +1
  C_BF8_ELEMENT SpareNibble;
  C_BF8_ELEMENT Alias;
  C_BF8_ELEMENT PowerLevel;
  C_BF8_ELEMENT TxInhibitMode;
  // byte +2
  C_BF8_ELEMENT PTTKeyupTone;
  C_BF8_ELEMENT PTTDekeyTone;
  C_BF8_ELEMENT Call1Tone;
  C_BF8_ELEMENT Call2Tone;
  // byte +3
  C_BF8_ELEMENT DecodeTone;
  C_BF8_ELEMENT PTTKeyupMode;
  C_BF8_ELEMENT PTTDekeyEnable;
  C_BF8_ELEMENT Call1Enable;
  C_BF8_ELEMENT Call2Enable;
  C_BF8_ELEMENT DecodeEnable;
  // byte +4
  C_BF8_ELEMENT RxSquelch;
  C_BF8_ELEMENT Monitor1Squelch;
  C_BF8_ELEMENT Monitor2Squelch;
  // bytes +5, +6: the alias digits, left to right
  C_BF8_ELEMENT AliasDigit1;
  C_BF8_ELEMENT AliasDigit2;
  C_BF8_ELEMENT AliasDigit3;
  C_BF8_ELEMENT ClockShift;
  C_BF8_ELEMENT SideTone;
  C_BF8_ELEMENT TxTOT;
  C_BF8_ELEMENT SpareBit;
  // bytes +7, +8
  C_BF8_ELEMENT OptionBoardEnable;
  C_BF8_ELEMENT TOC;
  C_BF8_ELEMENT TxDKQMode;
  C_BF16_ELEMENT TxDKQCode;
  // bytes +9, +10
  C_BF8_ELEMENT BusyChannelLockout;
  C_BF8_ELEMENT KQOverride;
  C_BF8_ELEMENT RxDKQMode;
  C_BF16_ELEMENT RxDKQCode;
  // bytes +11 .. +14
  C_FREQ_ELEMENT TxFrequency;
  C_FREQ_ELEMENT RxFrequency;

private:
  // Every field but the two spare ones, in layout order.
  std::array<C_CODEPLUG_ELEMENT*, 39> NamedFields();

  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t address_;
};

}  // namespace kvt
