/*
 * Lays 64 elements over one channel's bytes in the codeplug image and copies, compares, checks and
 * prints them as one record. The constructor fixes each element's address from the record address
 * and the radio type in force, so the type has to be set before a record is built. ForEachField is
 * the shared list that Validate, Assign and Equals walk instead of naming fields. Assign first
 * tries CopyBytesFrom and goes through values only when that refuses. The alias functions turn
 * 4-bit codes into characters and back, and the two function tests look at radio-wide settings
 * outside the record.
 */
#include "dm/channel.h"

#include <cstring>

#include "dm/cp_image.h"
#include "dm/layout.h"
#include "dm/rawdata.h"
#include "dm/sigcheck.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

// The alias characters of the codes 0 to 15.
constexpr const char* kAliasTable = Pick("0123456789G-AbCd", "0123456789ACEFH ");
// Both tables hold exactly 16 characters, so this bound keeps the index inside either one. Code 11
// is '-' in the first table and 'C' in the second.
constexpr std::uint32_t kAliasCodes = 16;

// The radio-wide bytes the GP-line test reads.
constexpr std::uint16_t kFirstGpLine = 172;
// Inclusive end: 172 to 177 are six addresses, counted from the start of the image and not from
// the channel.
constexpr std::uint16_t kLastGpLine = 177;
// Drops bit 7 before the comparison: a byte of 0xCD counts as function 0x4D, which is 77.
constexpr std::uint8_t kGpFunctionMask = 0x7F;

// Where the compact layout puts the fields of bytes 20 to 23.
constexpr std::uint16_t kCompactTailByte = 19;

// The 24-byte layout belongs to radio types 2 to 4. Type 1, and a codeplug
// before any load (type 0), keep their channels 20 bytes apart, so a record
// must not reach beyond its 20 bytes there.
bool CompactLayoutInForce() { return radioType < 2 || radioType > 4; }

// Calls f (element, reserved) for every element in declared order.
template <typename F>
void ForEachField(C_CHANNEL_RECORD& r, F&& f) {
  // The order matters because Assign and Equals collect the elements of one record and pair them
  // by position with those of the other. A new element needs a line here and a larger
  // kChannelFieldCount; with the count left at 64, the bounds tests in those two methods would
  // drop the last element. The flag true marks elements that Validate and Equals pass over but
  // Assign still copies.
  f(r.PreEmphDeEmph, false);
  f(r.RxOnly, false);
  f(r.InhibitChannelSelection, false);
  f(r.AutoResetTxInhibit, false);
  f(r.TalkAround, false);
  f(r.ForcedMonitorEnable, false);
  f(r.AutoResetMode, false);
  f(r.AuthorisationEnable, false);
  f(r.SignallingStandard, false);
  f(r.Alias, false);
  f(r.PowerLevel, false);
  f(r.TxInhibitMode, false);
  f(r.PttKeyupTelegram, false);
  f(r.PttDekeyTelegram, false);
  f(r.Call1Telegram, false);
  f(r.Call2Telegram, false);
  f(r.reservedField1, true);
  f(r.ScanList, false);
  f(r.Call3Telegram, false);
  f(r.DecodeEnable8, false);
  f(r.DecodeEnable7, false);
  f(r.DecodeEnable6, false);
  f(r.DecodeEnable5, false);
  f(r.DecodeEnable4, false);
  f(r.DecodeEnable3, false);
  f(r.DecodeEnable2, false);
  f(r.DecodeEnable1, false);
  f(r.AutoResetDeauthorises, false);
  f(r.AuthorisationRequestEnable, false);
  f(r.PTTKeyupMode, false);
  f(r.PTTDekeyEnable, false);
  f(r.Call1Enable, false);
  f(r.Call2Enable, false);
  f(r.Call3Enable, false);
  f(r.RxSquelch, false);
  f(r.Monitor1Squelch, false);
  f(r.Monitor2Squelch, false);
  f(r.aliasCode1, false);
  f(r.aliasCode2, false);
  f(r.aliasCode3, false);
  f(r.SideTone, false);
  f(r.TxTOT, false);
  f(r.AutoScan, false);
  f(r.OptionBoardEnable, false);
  f(r.TOC, false);
  f(r.ScanType, false);
  f(r.TxDKQMode, false);
  f(r.TxDKQCode, false);
  f(r.BusyChannelLockout, false);
  f(r.KQOverride, false);
  f(r.RxDKQMode, false);
  f(r.RxDKQCode, false);
  f(r.TxFrequency, false);
  f(r.RxFrequency, false);
  f(r.reservedField2, true);
  f(r.TxSynthReference, false);
  f(r.RxSynthReference, false);
  f(r.reservedField3, true);
  f(r.RxSignallingIndex, false);
  f(r.reservedField4, true);
  f(r.TxSignallingIndex, false);
  f(r.reservedByte1, true);
  f(r.reservedByte2, true);
  f(r.reservedByte3, true);
}

}  // namespace

// The parameter is unsigned, so a negative value cast by a caller becomes a large number and ends
// at '?' like other codes above 15.
char AliasCharacter(std::uint32_t code) { return code < kAliasCodes ? kAliasTable[code] : '?'; }

std::int16_t AliasCode(char character) {
  // strchr also finds the terminating NUL, so without this test '\0' would come back as code 16
  // and a text that is too short would pass as an alias.
  if (character == '\0') return -1;
  const char* found = std::strchr(kAliasTable, character);
  // The distance from the start of the table is the code: with the first table 'A' gives 12, while
  // 'a' is not found and gives -1.
  return found ? static_cast<std::int16_t>(found - kAliasTable) : -1;
}

// The offsets are those of the 24-byte layout; the body corrects them for the compact one. The
// maximum of each bit field is what its mask can hold, except for the two signalling indexes,
// where 0x3F could hold 63 but the limit is 32. The 12-bit DKQ codes start in the same byte as the
// flags and mode beside them. The frequency elements take the parameter, since frequencyReference_
// is declared after them and not yet set when they are built. compact_ is decided once and does
// not follow a later change of radio type.
C_CHANNEL_RECORD::C_CHANNEL_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t a, C_CODEPLUG_ELEMENT* reference)
    : C_POOL_RECORD(holder, a),
      PreEmphDeEmph(holder, a, kId, 0, 1, -1, 0x80),
      RxOnly(holder, a, kId, 0, 1, -1, 0x40),
      InhibitChannelSelection(holder, a, kId, 0, 1, -1, 0x20),
      AutoResetTxInhibit(holder, a, kId, 0, 1, -1, 0x10),
      TalkAround(holder, a, kId, 0, 1, -1, 0x08),
      ForcedMonitorEnable(holder, a, kId, 0, 1, -1, 0x04),
      AutoResetMode(holder, a, kId, 0, 3, 1, 0x03),
      AuthorisationEnable(holder, a + 1u, kId, 0, 1, -1, 0x80),
      SignallingStandard(holder, a + 1u, kId, 0, 7, 1, 0x70),
      Alias(holder, a + 1u, kId, 0, 1, -1, 0x08),
      PowerLevel(holder, a + 1u, kId, 0, 1, -1, 0x04),
      TxInhibitMode(holder, a + 1u, kId, 0, 3, 1, 0x03),
      PttKeyupTelegram(holder, a + 2u, kId, 0, 15, 1, 0xF0),
      PttDekeyTelegram(holder, a + 2u, kId, 0, 15, 1, 0x0F),
      Call1Telegram(holder, a + 3u, kId, 0, 15, 1, 0xF0),
      Call2Telegram(holder, a + 3u, kId, 0, 15, 1, 0x0F),
      reservedField1(holder, a + 4u, kId, 0, 3, 1, 0xC0),
      ScanList(holder, a + 4u, kId, 0, 3, 1, 0x30),
      Call3Telegram(holder, a + 4u, kId, 0, 15, 1, 0x0F),
      DecodeEnable8(holder, a + 5u, kId, 0, 1, -1, 0x80),
      DecodeEnable7(holder, a + 5u, kId, 0, 1, -1, 0x40),
      DecodeEnable6(holder, a + 5u, kId, 0, 1, -1, 0x20),
      DecodeEnable5(holder, a + 5u, kId, 0, 1, -1, 0x10),
      DecodeEnable4(holder, a + 5u, kId, 0, 1, -1, 0x08),
      DecodeEnable3(holder, a + 5u, kId, 0, 1, -1, 0x04),
      DecodeEnable2(holder, a + 5u, kId, 0, 1, -1, 0x02),
      DecodeEnable1(holder, a + 5u, kId, 0, 1, -1, 0x01),
      AutoResetDeauthorises(holder, a + 6u, kId, 0, 1, -1, 0x80),
      AuthorisationRequestEnable(holder, a + 6u, kId, 0, 1, -1, 0x40),
      PTTKeyupMode(holder, a + 6u, kId, 0, 3, 1, 0x30),
      PTTDekeyEnable(holder, a + 6u, kId, 0, 1, -1, 0x08),
      Call1Enable(holder, a + 6u, kId, 0, 1, -1, 0x04),
      Call2Enable(holder, a + 6u, kId, 0, 1, -1, 0x02),
      Call3Enable(holder, a + 6u, kId, 0, 1, -1, 0x01),
      RxSquelch(holder, a + 7u, kId, 0, 3, 1, 0xC0),
      Monitor1Squelch(holder, a + 7u, kId, 0, 7, 1, 0x38),
      Monitor2Squelch(holder, a + 7u, kId, 0, 7, 1, 0x07),
      aliasCode1(holder, a + 8u, kId, 0, 15, 1, 0xF0),
      aliasCode2(holder, a + 8u, kId, 0, 15, 1, 0x0F),
      aliasCode3(holder, a + 9u, kId, 0, 15, 1, 0xF0),
      SideTone(holder, a + 9u, kId, 0, 1, -1, 0x04),
      TxTOT(holder, a + 9u, kId, 0, 1, -1, 0x02),
      AutoScan(holder, a + 9u, kId, 0, 1, -1, 0x01),
      OptionBoardEnable(holder, a + 10u, kId, 0, 1, -1, 0x80),
      TOC(holder, a + 10u, kId, 0, 1, -1, 0x40),
      ScanType(holder, a + 9u, kId, 0, 1, -1, 0x08),
      TxDKQMode(holder, a + 10u, kId, 0, 3, 1, 0x30),
      TxDKQCode(holder, a + 10u, kId, 0, 4095, 1, 0x0FFF),
      BusyChannelLockout(holder, a + 12u, kId, 0, 1, -1, 0x80),
      KQOverride(holder, a + 12u, kId, 0, 1, -1, 0x40),
      RxDKQMode(holder, a + 12u, kId, 0, 3, 1, 0x30),
      RxDKQCode(holder, a + 12u, kId, 0, 4095, 1, 0x0FFF),
      TxFrequency(holder, a + 14u, kId, 1, reference),
      RxFrequency(holder, a + 16u, kId, 0, reference),
      reservedField2(holder, a + 18u, kId, 0, 15, 1, 0xF0),
      TxSynthReference(holder, a + 18u, kId, 0, 3, 1, 0x0C),
      RxSynthReference(holder, a + 18u, kId, 0, 3, 1, 0x03),
      reservedField3(holder, a + 19u, kId, 0, 3, 1, 0xC0),
      RxSignallingIndex(holder, a + 19u, kId, 0, kMaxSignallingIndex, 1, 0x3F),
      reservedField4(holder, a + 20u, kId, 0, 3, 1, 0xC0),
      TxSignallingIndex(holder, a + 20u, kId, 0, kMaxSignallingIndex, 1, 0x3F),
      reservedByte1(holder, a + 21u, kId, 0, 255, 1, 0xFF),
      reservedByte2(holder, a + 22u, kId, 0, 255, 1, 0xFF),
      reservedByte3(holder, a + 23u, kId, 0, 255, 1, 0xFF),
      frequencyReference_(reference),
      compact_(CompactLayoutInForce()) {
  // Moves the elements of bytes 20 to 23 back into byte 19, the last one of a 20-byte record. For
  // a record at 100 the tail is 119 and the next record starts at 120; left at 120 to 123, these
  // elements would write into that neighbour. They now share the byte with reservedField3 and
  // RxSignallingIndex, so setting one can change what the others read.
  if (compact_) {
    const std::uint16_t tail = static_cast<std::uint16_t>(a + kCompactTailByte);
    reservedField4.SetAddress(tail);
    TxSignallingIndex.SetAddress(tail);
    reservedByte1.SetAddress(tail);
    reservedByte2.SetAddress(tail);
    reservedByte3.SetAddress(tail);
  }
}

C_CHANNEL_RECORD::~C_CHANNEL_RECORD() = default;

// A failing field only clears the result and the walk goes on, so the later fields are still
// asked, with the same notify. The reserved test comes first and keeps IsValid from being called
// on those elements.
std::int16_t C_CHANNEL_RECORD::Validate(bool notify) {
  std::int16_t valid = 1;
  ForEachField(*this, [&](C_BITFIELD_ELEMENT& field, bool reserved) {
    if (!reserved && field.IsValid(notify) != 1) valid = 0;
  });
  return valid;
}

// Refuses before the first byte is written, so Assign can still fall back on copying by value.
// Both records need an image behind them, the same size, and byte ranges that lie inside their
// images.
bool C_CHANNEL_RECORD::CopyBytesFrom(const C_CHANNEL_RECORD& from) {
  const C_RAW_DATA* fromRaw = from.holder_ ? from.holder_->GetRawData() : nullptr;
  C_RAW_DATA* toRaw = holder_ ? holder_->GetRawData() : nullptr;
  if (!fromRaw || !toRaw || from.Size() != Size()) return false;
  // The sums are taken in 32 bits: a record at 65530 with 24 bytes ends at 65554, where a 16-bit
  // sum would wrap to 18 and seem to fit. A record ending exactly at the image size is accepted.
  if (std::uint32_t{from.address_} + from.Size() > fromRaw->GetSize() ||
      std::uint32_t{address_} + Size() > toRaw->GetSize()) {
    return false;
  }
  // The frequency codes count from the base frequency: the bytes mean the
  // same channel only where both records count from the same base.
  C_CODEPLUG_ELEMENT* theirBase = from.frequencyReference_;
  C_CODEPLUG_ELEMENT* ourBase = frequencyReference_;
  // Two records without a base match each other; one with and one without do not. After this test
  // ourBase is non-null whenever theirBase is, which the next line relies on.
  if ((theirBase == nullptr) != (ourBase == nullptr)) return false;
  // Compares values and not pointers, so records held by two different images qualify when their
  // base frequencies are equal.
  if (theirBase != nullptr && theirBase->Value() != ourBase->Value()) return false;
  // Whole bytes are copied, reserved bits included, so in the compact layout the shared byte 19 is
  // carried over in a single write.
  for (std::uint16_t i = 0; i < Size(); ++i) {
    toRaw->SetByte(std::uint32_t{address_} + i, fromRaw->GetByte(std::uint32_t{from.address_} + i));
  }
  return true;
}

// Changes nothing when source is another kind of record or this record itself. The route by value
// is taken when CopyBytesFrom refuses, for example because the bases differ: this record's own
// element then codes the frequency against its own base, where copied bytes would stand for
// another frequency.
void C_CHANNEL_RECORD::Assign(C_POOL_RECORD& source) {
  auto* from = dynamic_cast<C_CHANNEL_RECORD*>(&source);
  if (!from || from == this) return;
  // A frequency on both rasters can be coded two ways; setting it by value
  // would recode it, so a copy takes the bytes as they are.
  if (CopyBytesFrom(*from)) return;
  // Both records list their elements in the same order: walk the source's
  // alongside.
  C_BITFIELD_ELEMENT* sourceFields[kChannelFieldCount] = {};
  // n is the next free slot. The first walk stores pointers to the source's elements in list
  // order; their values are read only in the second walk.
  std::size_t n = 0;
  ForEachField(*from, [&](C_BITFIELD_ELEMENT& field, bool) {
    if (n < kChannelFieldCount) sourceFields[n++] = &field;
  });
  // Back to slot 0: the second walk must start level with the first, or each element would take
  // the value of a different one.
  n = 0;
  ForEachField(*this, [&](C_BITFIELD_ELEMENT& field, bool) {
    if (n < kChannelFieldCount) field.Set(sourceFields[n++]->Value());
  });
}

// Pairs the elements as Assign does and leaves the comparison to each element's own Equals. It
// works on elements and not on bytes, so a 24-byte record can be compared with a 20-byte one.
std::int16_t C_CHANNEL_RECORD::Equals(C_POOL_RECORD& other) {
  auto* with = dynamic_cast<C_CHANNEL_RECORD*>(&other);
  if (!with) return 0;
  C_BITFIELD_ELEMENT* otherFields[kChannelFieldCount] = {};
  std::size_t n = 0;
  ForEachField(*with, [&](C_BITFIELD_ELEMENT& field, bool) {
    if (n < kChannelFieldCount) otherFields[n++] = &field;
  });
  n = 0;
  std::int16_t equal = 1;
  ForEachField(*this, [&](C_BITFIELD_ELEMENT& field, bool reserved) {
    if (n >= kChannelFieldCount) return;
    // The slot is used up before the reserved test; leaving it in place for a reserved element
    // would shift the pairs that follow by one.
    C_BITFIELD_ELEMENT& theirs = *otherFields[n++];
    if (!reserved && field.Equals(theirs) != 1) equal = 0;
  });
  return equal;
}

// Hands the stream back untouched, so code that dumps a channel through C_POOL_RECORD gets neither
// text nor an error.
std::ostream& C_CHANNEL_RECORD::Dump(std::ostream& out, std::uint16_t) { return out; }

// The array has no terminating NUL and must not be used as a C string. With the first table the
// codes 1, 2 and 11 give '1', '2' and '-'.
std::array<char, kAliasLength> C_CHANNEL_RECORD::DecodeAlias() {
  return {AliasCharacter(static_cast<std::uint32_t>(aliasCode1.Value())),
          AliasCharacter(static_cast<std::uint32_t>(aliasCode2.Value())),
          AliasCharacter(static_cast<std::uint32_t>(aliasCode3.Value()))};
}

// Null gives 0, and so does a text shorter than three characters; characters after the third are
// not looked at. With the first table the text 7GAx sets the codes 7, 10 and 12.
std::int16_t C_CHANNEL_RECORD::EncodeAlias(const char* text) {
  if (!text) return 0;
  std::int16_t codes[kAliasLength] = {};
  // Stops at the first character outside the table, so a shorter text is
  // never read beyond its end.
  for (int i = 0; i < kAliasLength; ++i) {
    codes[i] = AliasCode(text[i]);
    if (codes[i] < 0) return 0;
  }
  // Reached only when the three lookups have succeeded. Setting each code inside the loop would
  // leave a half-changed alias behind after a bad character.
  aliasCode1.Set(codes[0]);
  aliasCode2.Set(codes[1]);
  aliasCode3.Set(codes[2]);
  return 1;
}

std::int16_t C_CHANNEL_RECORD::IsButtonFunction(std::int32_t value) {
  return ImageHasButtonFunction(holder_, value, true);
}

// Reads the image on each call, so the answer follows a changed GP line setting although the
// channel itself is untouched. Without an image the answer is 0.
std::int16_t C_CHANNEL_RECORD::IsGpLineFunction(std::int32_t value) {
  const C_RAW_DATA* raw = holder_ ? holder_->GetRawData() : nullptr;
  if (!raw) return 0;
  for (std::uint16_t address = kFirstGpLine; address <= kLastGpLine; ++address) {
    // Only seven bits are left to compare, so a value outside 0 to 127 cannot match. Bytes 0x00
    // and 0x80 both match value 0.
    if ((raw->GetByte(address) & kGpFunctionMask) == value) return 1;
  }
  return 0;
}

// Leaves out the reserved elements and shows the three alias codes as one line of characters
// instead of three numbers.
std::ostream& C_CHANNEL_RECORD::DumpChannel(std::ostream& out) {
  const std::array<char, kAliasLength> alias = DecodeAlias();
  DumpLine(out, "PreEmphDeEmph              = ", PreEmphDeEmph);
  DumpLine(out, "RxOnly                     = ", RxOnly);
  DumpLine(out, "InhibitChannelSelection    = ", InhibitChannelSelection);
  DumpLine(out, "AutoResetTxInhibit         = ", AutoResetTxInhibit);
  DumpLine(out, "TalkAround                 = ", TalkAround);
  DumpLine(out, "ForcedMonitorEnable        = ", ForcedMonitorEnable);
  DumpLine(out, "AutoResetMode              = ", AutoResetMode);
  DumpLine(out, "AuthorisationEnable        = ", AuthorisationEnable);
  DumpLine(out, "SignallingStandard         = ", SignallingStandard);
  DumpLine(out, "Alias                      = ", Alias);
  DumpLine(out, "PowerLevel                 = ", PowerLevel);
  DumpLine(out, "TxInhibitMode              = ", TxInhibitMode);
  DumpLine(out, "PttKeyupTelegram           = ", PttKeyupTelegram);
  DumpLine(out, "PttDekeyTelegram           = ", PttDekeyTelegram);
  DumpLine(out, "Call1Telegram              = ", Call1Telegram);
  DumpLine(out, "Call2Telegram              = ", Call2Telegram);
  DumpLine(out, "ScanList                   = ", ScanList);
  DumpLine(out, "Call3Telegram              = ", Call3Telegram);
  DumpLine(out, "DecodeEnable8              = ", DecodeEnable8);
  DumpLine(out, "DecodeEnable7              = ", DecodeEnable7);
  DumpLine(out, "DecodeEnable6              = ", DecodeEnable6);
  DumpLine(out, "DecodeEnable5              = ", DecodeEnable5);
  DumpLine(out, "DecodeEnable4              = ", DecodeEnable4);
  DumpLine(out, "DecodeEnable3              = ", DecodeEnable3);
  DumpLine(out, "DecodeEnable2              = ", DecodeEnable2);
  DumpLine(out, "DecodeEnable1              = ", DecodeEnable1);
  DumpLine(out, "AutoResetDeauthorises      = ", AutoResetDeauthorises);
  DumpLine(out, "AuthorisationRequestEnable = ", AuthorisationRequestEnable);
  DumpLine(out, "PTTKeyupMode               = ", PTTKeyupMode);
  DumpLine(out, "PTTDekeyEnable             = ", PTTDekeyEnable);
  DumpLine(out, "Call1Enable                = ", Call1Enable);
  DumpLine(out, "Call2Enable                = ", Call2Enable);
  DumpLine(out, "Call3Enable                = ", Call3Enable);
  DumpLine(out, "RxSquelch                  = ", RxSquelch);
  DumpLine(out, "Monitor1Squelch            = ", Monitor1Squelch);
  DumpLine(out, "Monitor2Squelch            = ", Monitor2Squelch);
  out << "Channel Alias              = " << alias[0] << alias[1] << alias[2] << '\n';
  DumpLine(out, "SideTone                   = ", SideTone);
  DumpLine(out, "TxTOT                      = ", TxTOT);
  DumpLine(out, "AutoScan                   = ", AutoScan);
  DumpLine(out, "OptionBoardEnable          = ", OptionBoardEnable);
  DumpLine(out, "TOC                        = ", TOC);
  DumpLine(out, "TxDKQMode                  = ", TxDKQMode);
  DumpLine(out, "TxDKQCode                  = ", TxDKQCode);
  DumpLine(out, "BusyChannelLockout         = ", BusyChannelLockout);
  DumpLine(out, "KQOverride                 = ", KQOverride);
  DumpLine(out, "RxDKQMode                  = ", RxDKQMode);
  DumpLine(out, "RxDKQCode                  = ", RxDKQCode);
  DumpLine(out, "TxFrequency                = ", TxFrequency);
  DumpLine(out, "RxFrequency                = ", RxFrequency);
  DumpLine(out, "TxSynthReference           = ", TxSynthReference);
  DumpLine(out, "RxSynthReference           = ", RxSynthReference);
  DumpLine(out, "RxSignallingIndex          = ", RxSignallingIndex);
  DumpLine(out, "TxSignallingIndex          = ", TxSignallingIndex);
  // ScanType comes last, away from the other fields of byte 9, and its label is laid out with
  // tabs; code that reads the dump by column has to allow for this line.
  DumpLine(out, "ScanType\t\t\t\t=", ScanType);
  return out;
}

// Numbers start at 1: a caller counting from 0 to 7 would get DecodeEnable1 twice and never reach
// DecodeEnable8. The result is a reference, so the flag can be set through it as well as read.
C_BF8_ELEMENT& C_CHANNEL_RECORD::DecodeEnable(int decoder) {
  switch (decoder) {
    case 2: return DecodeEnable2;
    case 3: return DecodeEnable3;
    case 4: return DecodeEnable4;
    case 5: return DecodeEnable5;
    case 6: return DecodeEnable6;
    case 7: return DecodeEnable7;
    case 8: return DecodeEnable8;
    default: return DecodeEnable1;
  }
}

// Reads the global word and not a record, so it can differ from Size() of a record built before
// the radio type changed.
std::uint16_t C_CHANNEL_RECORD::ChannelRecordSize() { return channelRecordSize; }

}  // namespace kvt
