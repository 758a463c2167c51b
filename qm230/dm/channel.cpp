/*
 * Lays typed elements over the 15 bytes of one channel and does the record's checks, copies and
 * printing through them. The constructor ties each element to an address and a bit mask, so the
 * values live in the image and not in the record. Validate, Assign and Equals walk the one ordered
 * list that NamedFields returns, while Bytes and SetBytes go past the elements to the raw data.
 * CheckRules compares fields with each other and with a context that the caller fills beforehand.
 */
#include "qm230/dm/channel.h"

#include <cstring>
#include <ios>

#include "dm/cp_image.h"
#include "dm/e_clksft.h"
#include "dm/rawdata.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/channel";
// An alias digit without a character; four bits cannot hold one.
constexpr std::uint16_t kAssertAliasDigit = 500;

constexpr std::int16_t kId = kElementId;

std::uint16_t At(std::uint16_t base, std::uint16_t offset) { return static_cast<std::uint16_t>(base + offset); }

// The alphabet position of a character, or -1.
int AliasValue(char c) {
  // The bound of 16 leaves out the terminator at index 16 of the alphabet, so '\0' gives -1 like
  // any other foreign character. Lower-case letters are not in the alphabet either.
  for (int i = 0; i < 16; ++i) {
    if (kAliasAlphabet[i] == c) return i;
  }
  return -1;
}

// A value outside 0..15 asserts and prints as a blank. Digit 15 is a blank too, so the character
// alone does not tell the two apart.
char AliasCharacter(std::int32_t value) {
  if (value < 0 || value > 15) {
    AssertFailed(kModule, kAssertAliasDigit);
    return ' ';
  }
  return kAliasAlphabet[value];
}

// The stream is put back to decimal after each value. Dump relies on this when it prints the
// frequencies after a run of these lines.
std::ostream& HexLine(std::ostream& out, const char* label, C_CODEPLUG_ELEMENT& element) {
  return out << label << std::hex << element.Value() << std::dec << '\n';
}

}  // namespace

// The masks of each byte cover its eight bits without overlap, so a Set of one field leaves its
// neighbours alone; keep it so when a field is added. The two numbers after kId are the range and
// fit the mask: 0x38 is three bits, hence 0..7. The two 12-bit codes start in the byte that also
// holds their mode: 0x80, 0x40 and 0x30 take its high nibble, and 0x0FFF spans its low nibble and
// the next byte. The elements take the parameters because holder_ and address_ are initialized
// last.
C_CHANNEL_RECORD_QM230::C_CHANNEL_RECORD_QM230(C_CODEPLUG_IMAGE* holder, std::uint16_t b,
                                               C_CODEPLUG_ELEMENT* reference)
    : PreEmphDeEmph(holder, b, kId, 0, 1, -1, 0x80),
      RxOnly(holder, b, kId, 0, 1, -1, 0x40),
      InhibitChannelSelection(holder, b, kId, 0, 1, -1, 0x20),
      AutoResetTxInhibit(holder, b, kId, 0, 1, -1, 0x10),
      TalkAround(holder, b, kId, 0, 1, -1, 0x08),
      ForcedMonitorEnable(holder, b, kId, 0, 1, -1, 0x04),
      AutoResetMode(holder, b, kId, 0, 3, 1, 0x03),
      SpareNibble(holder, At(b, 1), kId, 0, 15, 1, 0xF0),
      Alias(holder, At(b, 1), kId, 0, 1, -1, 0x08),
      PowerLevel(holder, At(b, 1), kId, 0, 1, -1, 0x04),
      TxInhibitMode(holder, At(b, 1), kId, 0, 3, 1, 0x03),
      PTTKeyupTone(holder, At(b, 2), kId, 0, 3, 1, 0xC0),
      PTTDekeyTone(holder, At(b, 2), kId, 0, 3, 1, 0x30),
      Call1Tone(holder, At(b, 2), kId, 0, 3, 1, 0x0C),
      Call2Tone(holder, At(b, 2), kId, 0, 3, 1, 0x03),
      DecodeTone(holder, At(b, 3), kId, 0, 3, 1, 0xC0),
      PTTKeyupMode(holder, At(b, 3), kId, 0, 3, 1, 0x30),
      PTTDekeyEnable(holder, At(b, 3), kId, 0, 1, -1, 0x08),
      Call1Enable(holder, At(b, 3), kId, 0, 1, -1, 0x04),
      Call2Enable(holder, At(b, 3), kId, 0, 1, -1, 0x02),
      DecodeEnable(holder, At(b, 3), kId, 0, 1, -1, 0x01),
      RxSquelch(holder, At(b, 4), kId, 0, 3, 1, 0xC0),
      Monitor1Squelch(holder, At(b, 4), kId, 0, 7, 1, 0x38),
      Monitor2Squelch(holder, At(b, 4), kId, 0, 7, 1, 0x07),
      AliasDigit1(holder, At(b, 5), kId, 0, 15, 1, 0xF0),
      AliasDigit2(holder, At(b, 5), kId, 0, 15, 1, 0x0F),
      AliasDigit3(holder, At(b, 6), kId, 0, 15, 1, 0xF0),
      ClockShift(holder, At(b, 6), kId, 0, 1, -1, 0x08),
      SideTone(holder, At(b, 6), kId, 0, 1, -1, 0x04),
      TxTOT(holder, At(b, 6), kId, 0, 1, -1, 0x02),
      SpareBit(holder, At(b, 6), kId, 0, 1, -1, 0x01),
      OptionBoardEnable(holder, At(b, 7), kId, 0, 1, -1, 0x80),
      TOC(holder, At(b, 7), kId, 0, 1, -1, 0x40),
      TxDKQMode(holder, At(b, 7), kId, 0, 3, 1, 0x30),
      TxDKQCode(holder, At(b, 7), kId, 0, 4095, 1, 0x0FFF),
      BusyChannelLockout(holder, At(b, 9), kId, 0, 1, -1, 0x80),
      KQOverride(holder, At(b, 9), kId, 0, 1, -1, 0x40),
      RxDKQMode(holder, At(b, 9), kId, 0, 3, 1, 0x30),
      RxDKQCode(holder, At(b, 9), kId, 0, 4095, 1, 0x0FFF),
      TxFrequency(holder, At(b, 11), kId, 1, reference),
      RxFrequency(holder, At(b, 13), kId, 0, reference),
      holder_(holder),
      address_(b) {}

C_CHANNEL_RECORD_QM230::~C_CHANNEL_RECORD_QM230() = default;

// The order is fixed, so an index means the same field in any two records; Assign and Equals pair
// fields that way. A new field must be added here and the array size raised, or the three walks
// miss it. A size larger than the list would leave null pointers at the end, which the walks would
// dereference.
std::array<C_CODEPLUG_ELEMENT*, 39> C_CHANNEL_RECORD_QM230::NamedFields() {
  return {&PreEmphDeEmph,
          &RxOnly,
          &InhibitChannelSelection,
          &AutoResetTxInhibit,
          &TalkAround,
          &ForcedMonitorEnable,
          &AutoResetMode,
          &Alias,
          &PowerLevel,
          &TxInhibitMode,
          &PTTKeyupTone,
          &PTTDekeyTone,
          &Call1Tone,
          &Call2Tone,
          &DecodeTone,
          &PTTKeyupMode,
          &PTTDekeyEnable,
          &Call1Enable,
          &Call2Enable,
          &DecodeEnable,
          &RxSquelch,
          &Monitor1Squelch,
          &Monitor2Squelch,
          &AliasDigit1,
          &AliasDigit2,
          &AliasDigit3,
          &ClockShift,
          &SideTone,
          &TxTOT,
          &OptionBoardEnable,
          &TOC,
          &TxDKQMode,
          &TxDKQCode,
          &BusyChannelLockout,
          &KQOverride,
          &RxDKQMode,
          &RxDKQCode,
          &TxFrequency,
          &RxFrequency};
}

std::int16_t C_CHANNEL_RECORD_QM230::Validate(bool notify) {
  std::int16_t valid = 1;
  for (C_CODEPLUG_ELEMENT* e : NamedFields()) {
    // Only a result of exactly 1 counts as valid. The loop goes on after a failure so that each
    // field gets its call with notify.
    if (e->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

void C_CHANNEL_RECORD_QM230::Assign(C_CHANNEL_RECORD_QM230& source, C_CHANNEL_RECORD_QM230& destination) {
  if (&source == &destination) return;
  const auto from = source.NamedFields();
  const auto to = destination.NamedFields();
  // Values are carried here, not bytes, so a frequency travels in Hz and is set through the
  // destination's own element. The spare fields need their own lines below because NamedFields
  // leaves them out.
  for (std::size_t i = 0; i < from.size(); ++i) to[i]->Set(from[i]->Value());
  destination.SpareNibble.Set(source.SpareNibble.Value());
  destination.SpareBit.Set(source.SpareBit.Value());
}

std::int16_t C_CHANNEL_RECORD_QM230::Equals(C_CHANNEL_RECORD_QM230& a, C_CHANNEL_RECORD_QM230& b) {
  const auto left = a.NamedFields();
  const auto right = b.NamedFields();
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Ends at the first difference. ClockShift is in the list, so two channels with equal
    // frequencies still differ when that bit does.
    if (left[i]->Value() != right[i]->Value()) return 0;
  }
  return 1;
}

// A default context holds six zeros, so asking it for function 0 gives true.
bool QM230_CHANNEL_RULE_CONTEXT::AnyButton(std::int32_t function) const {
  for (std::int32_t b : buttons) {
    if (b == function) return true;
  }
  return false;
}

bool QM230_CHANNEL_RULE_CONTEXT::AnyLineMode(std::int32_t lineMode) const {
  for (std::int32_t m : lineModes) {
    if (m == lineMode) return true;
  }
  return false;
}

// The rules do not exclude one another, so one wrong setting can add several messages. With
// BusyChannelLockout 1, TxInhibitMode 2, RxSquelch 1, both monitor squelches 1 and RxDKQMode 0,
// the log gets 170, 171 and 261. The context must be filled from the same codeplug before the
// call, since the button, line and mode rules see nothing else.
std::int16_t C_CHANNEL_RECORD_QM230::CheckRules(const QM230_CHANNEL_RULE_CONTEXT& c, C_VALIDATION_LOG& log) {
  std::int16_t passed = 1;
  // The one place where a failure is recorded: it adds the message and clears passed, which no
  // later rule sets back to 1.
  auto rule = [&](bool fails, std::int16_t message) {
    if (!fails) return;
    Report(message, log);
    passed = 0;
  };
  const std::int32_t rxOnly = RxOnly.Value();
  const std::int32_t txDkqMode = TxDKQMode.Value();
  const std::int32_t rxDkqMode = RxDKQMode.Value();
  const std::int32_t txInhibit = TxInhibitMode.Value();
  const std::int32_t keyupMode = PTTKeyupMode.Value();
  const std::int32_t dekey = PTTDekeyEnable.Value();
  const std::int32_t call1 = Call1Enable.Value();
  const std::int32_t call2 = Call2Enable.Value();
  const std::int32_t decode = DecodeEnable.Value();
  const std::int32_t squelch = RxSquelch.Value();
  const std::int32_t monitor1 = Monitor1Squelch.Value();
  const std::int32_t monitor2 = Monitor2Squelch.Value();
  const std::int32_t bcl = BusyChannelLockout.Value();
  // Values 1 and 3 are the ones that the rules for 171 and 189 tie to a nonzero RxDKQMode. Value 2
  // depends on DecodeEnable alone.
  const bool squelchCoded = squelch == 1 || squelch == 3;

  rule(rxOnly == 1 && txDkqMode != 0, 251);
  rule(AutoResetTxInhibit.Value() == 1 && bcl == 1, 175);
  rule(TalkAround.Value() == 1 && !c.AnyButton(7), 173);
  rule(TalkAround.Value() == 1 && TxFrequency.Value() == RxFrequency.Value(), 172);
  rule(ForcedMonitorEnable.Value() == 1 && AutoResetMode.Value() == 0, 187);
  // Mode 2 is the descending table's mode, in which a channel may not have Alias set.
  rule(Alias.Value() == 1 && c.mode == 2, 160);
  rule((txInhibit == 2 || txInhibit == 3) && rxDkqMode == 0, 170);
  rule((keyupMode == 1 || keyupMode == 2) && rxOnly == 1, 180);
  rule(dekey == 1 && rxOnly == 1, 181);
  rule(call1 == 1 && rxOnly == 1, 182);
  rule(call1 == 1 && !c.AnyButton(2), 178);
  rule(call2 == 1 && rxOnly == 1, 183);
  rule(call2 == 1 && !c.AnyButton(3), 179);
  rule(decode == 1 && c.mode == 2 && !c.AnyLineMode(75), 254);
  rule(squelch == 1 && rxDkqMode == 0, 171);
  rule(squelch == 2 && decode == 0, 188);
  rule(squelch == 3 && (rxDkqMode == 0 || decode == 0), 189);
  // Monitor values 5, 6 and 7 are 4 plus the squelch values 1, 2 and 3; they have the same needs
  // and give the same messages as those.
  rule(monitor1 == 5 && rxDkqMode == 0, 171);
  rule(monitor1 == 6 && decode == 0, 188);
  rule(monitor1 == 7 && (rxDkqMode == 0 || decode == 0), 189);
  // The low two bits of the monitor value must equal RxSquelch. RxSquelch 3 goes with monitor 3 or
  // 7, since 7 & 3 is 3. Monitor 0 is refused by itself, because 0 & 3 would otherwise match
  // RxSquelch 0.
  rule(bcl == 1 && (squelch != (monitor1 & 3) || monitor1 == 0), 252);
  rule(monitor2 == 5 && rxDkqMode == 0, 171);
  rule(monitor2 == 6 && decode == 0, 188);
  rule(monitor2 == 7 && (rxDkqMode == 0 || decode == 0), 189);
  rule(bcl == 1 && (squelch != (monitor2 & 3) || monitor2 == 0), 252);
  // SideTone needs at least one of the four signalling settings to be on.
  rule(SideTone.Value() == 1 && keyupMode == 0 && dekey == 0 && call1 == 0 && call2 == 0, 190);
  rule(OptionBoardEnable.Value() == 1 && !c.AnyLineMode(5), 191);
  rule(TOC.Value() == 1 && txDkqMode != 2 && txDkqMode != 3, 166);
  // From here on, lockout needs TxInhibitMode 2 or 3, a nonzero RxDKQMode and RxSquelch 1 or 3,
  // each with its own message.
  rule(bcl == 1 && txInhibit != 2 && txInhibit != 3, 253);
  rule(bcl == 1 && rxDkqMode == 0, 261);
  rule(bcl == 1 && !squelchCoded, 262);
  rule(KQOverride.Value() == 1 && !squelchCoded, 192);
  return passed;
}

// ClockShift is a derived bit, so this belongs after a change of RxFrequency. Assign and SetBytes
// do not call it; they carry the bit as it was stored.
void C_CHANNEL_RECORD_QM230::Refresh() { ClockShiftUpdate(ClockShift, RxFrequency); }

// All three characters are looked up before the first Set, which is what keeps a refused text from
// leaving half an alias. "1A " gives the digits 1, 10 and 15. Characters after the third are
// ignored, and null is refused.
std::int16_t C_CHANNEL_RECORD_QM230::SetAliasText(const char* text) {
  if (!text) return 0;
  int digits[3];
  for (int i = 0; i < 3; ++i) {
    // A text shorter than three characters ends in a character that is not
    // in the alphabet.
    if (text[i] == '\0') return 0;
    digits[i] = AliasValue(text[i]);
    if (digits[i] < 0) return 0;
  }
  AliasDigit1.Set(digits[0]);
  AliasDigit2.Set(digits[1]);
  AliasDigit3.Set(digits[2]);
  return 1;
}

std::array<char, 3> C_CHANNEL_RECORD_QM230::AliasCharacters() {
  return {AliasCharacter(AliasDigit1.Value()), AliasCharacter(AliasDigit2.Value()),
          AliasCharacter(AliasDigit3.Value())};
}

// Without a holder or raw data the result is fifteen zeros, which a caller cannot tell from a
// record whose bytes are all zero.
std::array<std::uint8_t, kQm230ChannelRecordSize> C_CHANNEL_RECORD_QM230::Bytes() const {
  std::array<std::uint8_t, kQm230ChannelRecordSize> bytes{};
  const C_RAW_DATA* raw = holder_ ? holder_->GetRawData() : nullptr;
  if (!raw) return bytes;
  for (std::uint16_t i = 0; i < kQm230ChannelRecordSize; ++i) bytes[i] = raw->GetByte(address_ + i);
  return bytes;
}

// Writes the bytes as they are, with no range check and with the spare bits. The frequency codes
// move unchanged, so they read as the same frequencies only against the same base frequency.
// Without raw data nothing is written and the caller is not told.
void C_CHANNEL_RECORD_QM230::SetBytes(const std::array<std::uint8_t, kQm230ChannelRecordSize>& bytes) {
  C_RAW_DATA* raw = holder_ ? holder_->GetRawData() : nullptr;
  if (!raw) return;
  for (std::uint16_t i = 0; i < kQm230ChannelRecordSize; ++i) raw->SetByte(address_ + i, bytes[i]);
}

std::ostream& C_CHANNEL_RECORD_QM230::Dump(std::ostream& out) {
  out << "Channel Offset: 0x" << std::hex << address_ << std::dec << '\n';
  HexLine(out, "PreEmphDeEmph 0x", PreEmphDeEmph);
  HexLine(out, "RxOnly 0x", RxOnly);
  HexLine(out, "InhibitChannelSelection 0x", InhibitChannelSelection);
  HexLine(out, "AutoResetTxInhibit 0x", AutoResetTxInhibit);
  HexLine(out, "TalkAround 0x", TalkAround);
  HexLine(out, "ForcedMonitorEnable 0x", ForcedMonitorEnable);
  HexLine(out, "AutoResetMode 0x", AutoResetMode);
  HexLine(out, "Alias 0x", Alias);
  HexLine(out, "PowerLevel 0x", PowerLevel);
  HexLine(out, "TxInhibitMode 0x", TxInhibitMode);
  HexLine(out, "PTTKeyupTone 0x", PTTKeyupTone);
  HexLine(out, "PTTDekeyTone 0x", PTTDekeyTone);
  HexLine(out, "Call1Tone 0x", Call1Tone);
  HexLine(out, "Call2Tone 0x", Call2Tone);
  HexLine(out, "DecodeTone 0x", DecodeTone);
  HexLine(out, "PTTKeyupMode 0x", PTTKeyupMode);
  HexLine(out, "PTTDekeyEnable 0x", PTTDekeyEnable);
  HexLine(out, "Call1Enable 0x", Call1Enable);
  HexLine(out, "Call2Enable 0x", Call2Enable);
  HexLine(out, "DecodeEnable 0x", DecodeEnable);
  HexLine(out, "RxSquelch 0x", RxSquelch);
  HexLine(out, "Monitor1Squelch 0x", Monitor1Squelch);
  HexLine(out, "Monitor2Squelch 0x", Monitor2Squelch);
  // The three digits are printed together as text, in place of three hex lines.
  const std::array<char, 3> alias = AliasCharacters();
  out << "Channel Alias: " << alias[0] << alias[1] << alias[2] << '\n';
  HexLine(out, "ClockShift 0x", ClockShift);
  HexLine(out, "SideTone 0x", SideTone);
  HexLine(out, "TxTOT 0x", TxTOT);
  HexLine(out, "OptionBoardEnable 0x", OptionBoardEnable);
  HexLine(out, "TOC 0x", TOC);
  HexLine(out, "TxDKQMode 0x", TxDKQMode);
  HexLine(out, "TxDKQCode 0x", TxDKQCode);
  HexLine(out, "BusyChannelLockout 0x", BusyChannelLockout);
  HexLine(out, "KQOverride 0x", KQOverride);
  HexLine(out, "RxDKQMode 0x", RxDKQMode);
  HexLine(out, "RxDKQCode 0x", RxDKQCode);
  out << "TxFrequency " << TxFrequency.Value() << "Hz\n";
  out << "RxFrequency " << RxFrequency.Value() << "Hz\n";
  return out;
}

}  // namespace kvt
