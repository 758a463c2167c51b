// C_CHANNEL_RECORD: one channel of the channel pool.
#pragma once
// One channel of the channel pool: the elements over one channel's bytes in
// the codeplug image. A channel is 24 image bytes, or 20 in the compact
// layout of radio type 1 (and of a codeplug before any load, which the data
// model treats like type 1), where the transmit signalling index and the last
// three bytes share byte 19 so that a record never touches the next one.
//
// Frequencies are stored relative to the radio's base frequency (the
// frequency reference given to the constructor), so a change of the base
// frequency moves every channel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_freq.h"

namespace kvt {

inline constexpr std::uint16_t kChannelRecordBytes = 24;
inline constexpr std::uint16_t kCompactChannelRecordBytes = 20;
// Signalling indexes name signalling systems 1..32; 0 is none.
inline constexpr std::int32_t kMaxSignallingIndex = 32;
inline constexpr int kChannelDecoders = 8;
inline constexpr int kAliasLength = 3;
// The elements of a channel record, the reserved ones included.
inline constexpr std::size_t kChannelFieldCount = 64;

// The character an alias code (0..15) shows as; this program's channels use
// their own table for the codes 10 to 15. A code outside 0..15 shows as '?'.
char AliasCharacter(std::uint32_t code);
// The alias code of a character (case-sensitive), or -1 when the character
// is not in the table.
std::int16_t AliasCode(char character);

class C_CHANNEL_RECORD : public C_POOL_RECORD {
public:
  // The layout (24 or 20 bytes) follows the radio type in force now.
  C_CHANNEL_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address, C_CODEPLUG_ELEMENT* frequencyReference);
  C_CHANNEL_RECORD(const C_CHANNEL_RECORD&) = delete;
  C_CHANNEL_RECORD& operator=(const C_CHANNEL_RECORD&) = delete;
  ~C_CHANNEL_RECORD() override;

  // IsValid of every field but the reserved ones, all of them called; 1 when
  // all are valid. Only a frequency and a signalling index above 32 can fail.
  std::int16_t Validate(bool notify) override;
  // Every element, the reserved ones included, from source (a channel
  // record; any other record is left alone): its bytes as they stand when
  // both records count from the same base, else every element's value.
  void Assign(C_POOL_RECORD& source) override;
  // 1 when every field but the reserved ones is equal (0 for another kind of
  // record).
  std::int16_t Equals(C_POOL_RECORD& other) override;
  // The channel's text dump is DumpChannel, which the channel pool calls.
  std::ostream& Dump(std::ostream& out, std::uint16_t number) override;

  // The three alias characters, code 1 first.
  std::array<char, kAliasLength> DecodeAlias();
  // Sets the three alias codes from the first three characters of text;
  // returns 1, or 0 without changing any code when a character (a NUL
  // included) is not in the alias table.
  std::int16_t EncodeAlias(const char* text);

  // 1 when one of the radio-wide button functions 1 to 6 is value, or, in
  // image state 1, button function 7; else 0.
  std::int16_t IsButtonFunction(std::int32_t value);
  // 1 when one of the six radio-wide GP line functions is value; else 0.
  std::int16_t IsGpLineFunction(std::int32_t value);

  // One line per field, label padded to 27 characters, value in decimal.
  std::ostream& DumpChannel(std::ostream& out);

  // True for the 20-byte layout.
  bool IsCompact() const { return compact_; }
  // The record size of the radio type in force (the layout word
  // channelRecordSize): 20 in type 1 (and 0), 24 in types 2-4.
  static std::uint16_t ChannelRecordSize();
  // The record's size in the image.
  std::uint16_t Size() const { return compact_ ? kCompactChannelRecordBytes : kChannelRecordBytes; }
  // The decode enable of decoder 1..8; decoder outside that range gives
  // DecodeEnable1.
  C_BF8_ELEMENT& DecodeEnable(int decoder);
  C_CODEPLUG_ELEMENT* FrequencyReference() const { return frequencyReference_; }

  // byte 0
  C_BF8_ELEMENT PreEmphDeEmph;
  C_BF8_ELEMENT RxOnly;
  C_BF8_ELEMENT InhibitChannelSelection;
  C_BF8_ELEMENT AutoResetTxInhibit;
  C_BF8_ELEMENT TalkAround;
  C_BF8_ELEMENT ForcedMonitorEnable;
  C_BF8_ELEMENT AutoResetMode;
  // byte 1
  C_BF8_ELEMENT AuthorisationEnable;
  C_BF8_ELEMENT SignallingStandard;
  C_BF8_ELEMENT Alias;
  C_BF8_ELEMENT PowerLevel;
  C_BF8_ELEMENT TxInhibitMode;
  // bytes 2 and 3: encoder telegram numbers
  C_BF8_ELEMENT PttKeyupTelegram;
  C_BF8_ELEMENT PttDekeyTelegram;
  C_BF8_ELEMENT Call1Telegram;
  C_BF8_ELEMENT Call2Telegram;
  // byte 4
  C_BF8_ELEMENT reservedField1;
  C_BF8_ELEMENT ScanList;
  C_BF8_ELEMENT Call3Telegram;
  // byte 5: bit k-1 enables decoder k
  C_BF8_ELEMENT DecodeEnable8;
  C_BF8_ELEMENT DecodeEnable7;
  C_BF8_ELEMENT DecodeEnable6;
  C_BF8_ELEMENT DecodeEnable5;
  C_BF8_ELEMENT DecodeEnable4;
  C_BF8_ELEMENT DecodeEnable3;
  C_BF8_ELEMENT DecodeEnable2;
  C_BF8_ELEMENT DecodeEnable1;
  // byte 6
  C_BF8_ELEMENT AutoResetDeauthorises;
  C_BF8_ELEMENT AuthorisationRequestEnable;
  C_BF8_ELEMENT PTTKeyupMode;
  C_BF8_ELEMENT PTTDekeyEnable;
  C_BF8_ELEMENT Call1Enable;
  C_BF8_ELEMENT Call2Enable;
  C_BF8_ELEMENT Call3Enable;
  // byte 7
  C_BF8_ELEMENT RxSquelch;
  C_BF8_ELEMENT Monitor1Squelch;
  C_BF8_ELEMENT Monitor2Squelch;
  // bytes 8 and 9
  C_BF8_ELEMENT aliasCode1;
  C_BF8_ELEMENT aliasCode2;
  C_BF8_ELEMENT aliasCode3;
  C_BF8_ELEMENT SideTone;
  C_BF8_ELEMENT TxTOT;
  C_BF8_ELEMENT AutoScan;
  // bytes 10 and 11
  C_BF8_ELEMENT OptionBoardEnable;
  C_BF8_ELEMENT TOC;
  C_BF8_ELEMENT ScanType;  // byte 9 bit 3
  C_BF8_ELEMENT TxDKQMode;
  C_BF16_ELEMENT TxDKQCode;
  // bytes 12 and 13
  C_BF8_ELEMENT BusyChannelLockout;
  C_BF8_ELEMENT KQOverride;
  C_BF8_ELEMENT RxDKQMode;
  C_BF16_ELEMENT RxDKQCode;
  // bytes 14 to 17
  C_FREQ_ELEMENT TxFrequency;
  C_FREQ_ELEMENT RxFrequency;
  // byte 18
  C_BF8_ELEMENT reservedField2;
  C_BF8_ELEMENT TxSynthReference;
  C_BF8_ELEMENT RxSynthReference;
  // byte 19
  C_BF8_ELEMENT reservedField3;
  C_BF8_ELEMENT RxSignallingIndex;
  // byte 20 (byte 19 in the compact layout)
  C_BF8_ELEMENT reservedField4;
  C_BF8_ELEMENT TxSignallingIndex;
  // bytes 21 to 23 (byte 19 in the compact layout)
  C_BF8_ELEMENT reservedByte1;
  C_BF8_ELEMENT reservedByte2;
  C_BF8_ELEMENT reservedByte3;

private:
  // The record's bytes from from, when both have the same layout and count
  // their frequencies from the same base; false (nothing copied) otherwise.
  bool CopyBytesFrom(const C_CHANNEL_RECORD& from);

  C_CODEPLUG_ELEMENT* frequencyReference_;
  bool compact_;
};

}  // namespace kvt
