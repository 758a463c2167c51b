// One channel of the QM230 family: where each field lies in its 15 bytes,
// the alias alphabet, copy and comparison with the spare bits, the clock
// shift, the dump and the 32 consistency rules with their messages.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "tests/qm230/qm230_fixture.h"

namespace kvt::test {
namespace {

using R = C_CHANNEL_RECORD_QM230;

// One row of the record's bit layout. The mask is read over two bytes because the twelve-bit codes
// cross a byte border; fields within one byte use its upper half only. The two frequencies are not
// in this table and have a test of their own.
struct FIELD_CASE {
  const char* name;
  std::function<C_BITFIELD_ELEMENT&(R&)> field;
  std::uint16_t offset;  // from the record's first byte
  std::uint16_t mask;    // over bytes offset, offset + 1 (high byte first)
  std::int32_t max;
};

// The member name serves both as the text shown on failure and as the access, so the two cannot
// drift apart.
#define FIELD(member, offset, mask, max)                                              \
  FIELD_CASE {                                                                        \
#member, [](R & r) -> C_BITFIELD_ELEMENT& { return r.member; }, offset, mask, max \
  }

// The rows run through bytes 0 to 10 in order and their masks fill these bytes without gap or
// overlap, the spare nibble and bit included. Each largest value sets every bit of its mask, which
// the test below relies on. A new or moved field has to keep both properties.
std::vector<FIELD_CASE> FieldCases() {
  return {
      FIELD(PreEmphDeEmph, 0, 0x8000, 1),
      FIELD(RxOnly, 0, 0x4000, 1),
      FIELD(InhibitChannelSelection, 0, 0x2000, 1),
      FIELD(AutoResetTxInhibit, 0, 0x1000, 1),
      FIELD(TalkAround, 0, 0x0800, 1),
      FIELD(ForcedMonitorEnable, 0, 0x0400, 1),
      FIELD(AutoResetMode, 0, 0x0300, 3),
      FIELD(SpareNibble, 1, 0xF000, 15),
      FIELD(Alias, 1, 0x0800, 1),
      FIELD(PowerLevel, 1, 0x0400, 1),
      FIELD(TxInhibitMode, 1, 0x0300, 3),
      FIELD(PTTKeyupTone, 2, 0xC000, 3),
      FIELD(PTTDekeyTone, 2, 0x3000, 3),
      FIELD(Call1Tone, 2, 0x0C00, 3),
      FIELD(Call2Tone, 2, 0x0300, 3),
      FIELD(DecodeTone, 3, 0xC000, 3),
      FIELD(PTTKeyupMode, 3, 0x3000, 3),
      FIELD(PTTDekeyEnable, 3, 0x0800, 1),
      FIELD(Call1Enable, 3, 0x0400, 1),
      FIELD(Call2Enable, 3, 0x0200, 1),
      FIELD(DecodeEnable, 3, 0x0100, 1),
      FIELD(RxSquelch, 4, 0xC000, 3),
      FIELD(Monitor1Squelch, 4, 0x3800, 7),
      FIELD(Monitor2Squelch, 4, 0x0700, 7),
      FIELD(AliasDigit1, 5, 0xF000, 15),
      FIELD(AliasDigit2, 5, 0x0F00, 15),
      FIELD(AliasDigit3, 6, 0xF000, 15),
      FIELD(ClockShift, 6, 0x0800, 1),
      FIELD(SideTone, 6, 0x0400, 1),
      FIELD(TxTOT, 6, 0x0200, 1),
      FIELD(SpareBit, 6, 0x0100, 1),
      FIELD(OptionBoardEnable, 7, 0x8000, 1),
      FIELD(TOC, 7, 0x4000, 1),
      FIELD(TxDKQMode, 7, 0x3000, 3),
      FIELD(TxDKQCode, 7, 0x0FFF, 4095),
      FIELD(BusyChannelLockout, 9, 0x8000, 1),
      FIELD(KQOverride, 9, 0x4000, 1),
      FIELD(RxDKQMode, 9, 0x3000, 3),
      FIELD(RxDKQCode, 9, 0x0FFF, 4095),
  };
}

#undef FIELD

// A record at an address that is no multiple of anything in the layout.
constexpr std::uint16_t kAt = 701;

// Places single records at an address in a valid image. The image supplies the base frequency and
// the model, without which frequencies could be neither counted nor checked.
class ChannelRecordTest : public Qm230Test {
protected:
  void SetUp() override {
    Qm230Test::SetUp();
    PutImage(codeplug, Qm230CodeplugImage({}));
  }
  // Records store frequencies as steps above this element's value, so a record must get the one of
  // the image it lies in.
  C_CODEPLUG_ELEMENT* Base() { return codeplug.image.BaseFrequencyElement(); }
  // The record is a view on the image's bytes, not a copy: what is set through it shows up in
  // Around, and what Clear does shows up in it.
  R Record(std::uint16_t at = kAt) { return R(&codeplug.image, at, Base()); }
  // Clears the 15 bytes of the record and not the bytes beside it.
  void Clear(std::uint16_t at = kAt) {
    for (std::uint16_t i = 0; i < 15; ++i) codeplug.GetRawData()->SetByte(at + i, 0);
  }
  // The record with one byte on either side, 17 in all, so index i + 1 is record byte i. The outer
  // two show whether a write ran over the edge.
  Bytes Around(std::uint16_t at = kAt) {
    Bytes b;
    for (std::uint32_t i = at - 1u; i <= at + 15u; ++i) b.push_back(codeplug.GetRawData()->GetByte(i));
    return b;
  }

  C_CODEPLUG_CONTAINER codeplug;
};

// Compares all 17 bytes for each field, so a stray bit anywhere in the record or just beside it
// fails the test, not only a wrong value.
TEST_F(ChannelRecordTest, EveryFieldHoldsExactlyItsBits) {
  for (const FIELD_CASE& c : FieldCases()) {
    SCOPED_TRACE(c.name);
    // Starts each field from zero; the bits of the field before would otherwise remain.
    Clear();
    R r(&codeplug.image, kAt, Base());
    c.field(r).Set(c.max);
    // Zeros for the outer bytes too: Clear leaves them alone, so this also relies on the image
    // holding 0 there.
    Bytes expected(17, 0);
    // The largest value fills the mask, so the mask itself is what the bytes must show. TxDKQCode,
    // offset 7 and mask 0x0FFF, gives 0x0F at index 8 and 0xFF at index 9.
    expected[1u + c.offset] = static_cast<std::uint8_t>(c.mask >> 8);
    expected[2u + c.offset] = static_cast<std::uint8_t>(c.mask & 0xFF);
    EXPECT_EQ(Around(), expected);
    EXPECT_EQ(c.field(r).Value(), c.max);
    std::int32_t min = 0, max = 0, step = 0;
    // The range the field reports has to end at the same value that its bits can hold.
    c.field(r).GetRange(min, max, step, false);
    EXPECT_EQ(max, c.max);
  }
}

// A frequency is stored as a number of steps above the base, and the top bit of the word tells
// which raster the steps use. Both rasters are tried, each with a frequency that does not lie on
// the other.
TEST_F(ChannelRecordTest, FrequenciesCountFromTheBaseFrequencyOnTheirRaster) {
  Clear();
  R r = Record();
  r.TxFrequency.Set(450'012'500);  // 6.25 kHz raster: 8002 steps above 400 MHz
  r.RxFrequency.Set(460'005'000);  // 5 kHz raster: 12001 steps
  const Bytes b = Around();
  // 50,012,500 Hz above the base divided by 6250 is 8002, or 0x1F42. With the top bit for this
  // raster the two bytes are 0x9F and 0x42.
  EXPECT_EQ(b[12], 0x80 | (8002 >> 8));
  EXPECT_EQ(b[13], 8002 & 0xFF);
  // 60,005,000 divided by 5000 is 12001, or 0x2EE1, stored with the top bit clear.
  EXPECT_EQ(b[14], 12001 >> 8);
  EXPECT_EQ(b[15], 12001 & 0xFF);
  EXPECT_EQ(r.TxFrequency.Value(), 450'012'500);
  EXPECT_EQ(r.RxFrequency.Value(), 460'005'000);
  EXPECT_EQ(r.Validate(false), 1);
  // Outside the model's band (403-470 MHz).
  r.RxFrequency.Set(480'000'000);
  // The model's band is judged by Validate, so a record can hold a frequency outside it until it
  // is checked.
  EXPECT_EQ(r.Validate(false), 0);
}

TEST_F(ChannelRecordTest, TheAliasUsesItsOwnAlphabet) {
  Clear();
  R r = Record();
  // The letters have gaps, so values are not hexadecimal digits: C is 11, not 12, and a blank is
  // 15.
  EXPECT_EQ(r.SetAliasText("A C"), 1);
  EXPECT_EQ(r.AliasDigit1.Value(), 10);
  EXPECT_EQ(r.AliasDigit2.Value(), 15);
  EXPECT_EQ(r.AliasDigit3.Value(), 11);
  EXPECT_EQ(r.AliasCharacters(), (std::array<char, 3>{'A', ' ', 'C'}));
  // B is no alias character, nor a small letter; a short text lacks one.
  for (const char* refused : {"AB1", "a12", "12", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(r.SetAliasText(refused), 0);
    // Refusal is all or nothing. "AB1" and "12" begin with characters that are allowed, yet even
    // the first digit keeps its earlier value.
    EXPECT_EQ(r.AliasCharacters(), (std::array<char, 3>{'A', ' ', 'C'}));
  }
  // A null text is refused like a bad one and must not be read.
  EXPECT_EQ(r.SetAliasText(nullptr), 0);
  // Every digit value has its character and comes back from it.
  const std::string alphabet = "0123456789ACEFH ";
  // The position in the alphabet is the digit value, so this walks all sixteen values of the four
  // bits.
  for (int v = 0; v < 16; ++v) {
    // The other two characters only make up the length of three that SetAliasText asks for.
    const char text[] = {alphabet[static_cast<std::size_t>(v)], '9', 'H', '\0'};
    ASSERT_EQ(r.SetAliasText(text), 1);
    EXPECT_EQ(r.AliasDigit1.Value(), v);
    EXPECT_EQ(r.AliasCharacters()[0], alphabet[static_cast<std::size_t>(v)]);
  }
}

// Assign and Equals treat the spare bits differently on purpose: a copy must not lose them, but
// two channels that differ only there count as the same.
TEST_F(ChannelRecordTest, AssignCarriesTheSpareBitsAndEqualsIgnoresThem) {
  // The source in another codeplug's image, at another address.
  C_CODEPLUG_CONTAINER other;
  PutImage(other, Qm230CodeplugImage({}));
  // A record in a second image needs that image's own base frequency element.
  R source(&other.image, 1001, other.image.BaseFrequencyElement());
  // Bytes 0x70 to 0x7E, each different, so a byte copied to the wrong place is noticed.
  RecordBytes bytes = Marked(7);
  // A transmit code on the 6.25 kHz raster only (8061 steps) and a receive
  // code on the 5 kHz raster only (8062 steps).
  bytes[11] = 0x9F;
  bytes[12] = 0x7D;
  bytes[13] = 0x1F;
  bytes[14] = 0x7E;
  // With these codes each frequency, 450,381,250 and 440,310,000 Hz, has only one way to be
  // stored. A frequency lying on both rasters could come back in the other form, and the bytes
  // would then differ although the value is the same.
  source.SetBytes(bytes);
  Clear();
  R target = Record();
  R::Assign(source, target);
  EXPECT_EQ(R::Equals(source, target), 1);
  // Equals would not notice missing spare bits, so the bytes are compared as well.
  EXPECT_EQ(target.Bytes(), source.Bytes());
  EXPECT_EQ(target.SpareNibble.Value(), source.SpareNibble.Value());
  EXPECT_EQ(target.SpareBit.Value(), source.SpareBit.Value());

  // Flipping bits makes sure that the value differs whatever it was: the nibble goes from 7 to 2,
  // and the spare bit from 0 to 1.
  target.SpareNibble.Set(source.SpareNibble.Value() ^ 0x5);
  target.SpareBit.Set(source.SpareBit.Value() ^ 1);
  EXPECT_EQ(R::Equals(source, target), 1);
  // A single bit in a field that counts, 0x97A to 0x17A, is enough to make the records differ.
  target.RxDKQCode.Set(source.RxDKQCode.Value() ^ 0x800);
  EXPECT_EQ(R::Equals(source, target), 0);
}

TEST_F(ChannelRecordTest, RefreshSetsTheClockShiftFromTheReceiveFrequency) {
  Clear();
  R r = Record();
  // 227 times 1.9872 MHz is 451.0944 MHz.
  r.RxFrequency.Set(451'100'000);
  r.TxFrequency.Set(450'000'000);
  r.Refresh();
  EXPECT_EQ(r.ClockShift.Value(), 1);
  // The frequencies change places: a transmit frequency near the multiple must not set the shift,
  // and the value left from the first half has to be cleared.
  r.RxFrequency.Set(450'000'000);
  r.TxFrequency.Set(451'100'000);
  r.Refresh();
  EXPECT_EQ(r.ClockShift.Value(), 0);
}

// Compares the whole text, so the order of the fields, their spelling and the last line break are
// fixed too. The spare nibble and the spare bit, 5 and 1 in these bytes, have no line of their
// own.
TEST_F(ChannelRecordTest, DumpNamesEveryFieldInHexadecimal) {
  Clear(0x10F);
  R r = Record(0x10F);
  // Some of the values traced: 0xA5 is 1010 0101 and gives the first seven fields; 0x1A and the C
  // of 0xCB are alias digits 1, 10 and 12, shown as 1AE; 0x7ABC splits into TOC 1, mode 3 and code
  // 0xabc; 0x2710 is 10000 steps of 5 kHz, thus 450 MHz.
  r.SetBytes({0xA5, 0x5B, 0xE4, 0x9A, 0x6D, 0x1A, 0xCB, 0x7A, 0xBC, 0x91, 0x23, 0x9F, 0x42, 0x27, 0x10});
  std::ostringstream out;
  r.Dump(out);
  EXPECT_EQ(out.str(), R"(Channel Offset: 0x10f
PreEmphDeEmph 0x1
RxOnly 0x0
InhibitChannelSelection 0x1
AutoResetTxInhibit 0x0
TalkAround 0x0
ForcedMonitorEnable 0x1
AutoResetMode 0x1
Alias 0x1
PowerLevel 0x0
TxInhibitMode 0x3
PTTKeyupTone 0x3
PTTDekeyTone 0x2
Call1Tone 0x1
Call2Tone 0x0
DecodeTone 0x2
PTTKeyupMode 0x1
PTTDekeyEnable 0x1
Call1Enable 0x0
Call2Enable 0x1
DecodeEnable 0x0
RxSquelch 0x1
Monitor1Squelch 0x5
Monitor2Squelch 0x5
Channel Alias: 1AE
ClockShift 0x1
SideTone 0x0
TxTOT 0x1
OptionBoardEnable 0x0
TOC 0x1
TxDKQMode 0x3
TxDKQCode 0xabc
BusyChannelLockout 0x1
KQOverride 0x0
RxDKQMode 0x1
RxDKQCode 0x123
TxFrequency 450012500Hz
RxFrequency 450000000Hz
)");
}

// The rules: a record with every field 0 passes all of them, in both modes.
// Each case changes it and expects exactly the messages given, in order.
struct RULE_CASE {
  const char* name;
  // Gets the context as well, because some rules depend on the codeplug's mode, the buttons or the
  // line modes and not on the record alone.
  std::function<void(R&, QM230_CHANNEL_RULE_CONTEXT&)> change;
  // An empty list means that the record must pass.
  std::vector<std::int16_t> messages;
};

// Busy-channel lockout with everything it needs: transmit inhibit on coded
// squelch, a receive code, coded receive squelch and both monitor squelches
// on the same setting.
void LockoutReady(R& r) {
  // A case that breaks one of these conditions starts from here, so only the rules touched by its
  // own change can fail.
  r.BusyChannelLockout.Set(1);
  r.TxInhibitMode.Set(2);
  r.RxDKQMode.Set(1);
  r.RxSquelch.Set(1);
  r.Monitor1Squelch.Set(1);
  r.Monitor2Squelch.Set(1);
}

std::vector<RULE_CASE> RuleCases() {
  using C = QM230_CHANNEL_RULE_CONTEXT;
  // A number at the start of a name is the rule expected to fail; the cases without one lie just
  // beside it and must pass. Buttons and line modes are put at different positions, such as 0, 3,
  // 4 and 5, so a check that looks at one fixed place fails. One change can break several rules:
  // taking the receive code from a ready lockout gives 170 for the transmit inhibit, 171 for the
  // squelch and 261 for the lockout itself.
  return {
      {"nothing set", [](R&, C&) {}, {}},
      {"1 receive only with a transmit code", [](R& r, C&) { r.RxOnly.Set(1), r.TxDKQMode.Set(1); }, {251}},
      {"receive only alone", [](R& r, C&) { r.RxOnly.Set(1); }, {}},
      {"2 auto-reset transmit inhibit with lockout",
       [](R& r, C&) { LockoutReady(r), r.AutoResetTxInhibit.Set(1); },
       {175}},
      {"lockout with all it needs", [](R& r, C&) { LockoutReady(r); }, {}},
      {"3, 4 talk-around without its button, on one frequency", [](R& r, C&) { r.TalkAround.Set(1); }, {173, 172}},
      {"talk-around with button 7 on two frequencies",
       [](R& r, C& c) { r.TalkAround.Set(1), r.TxFrequency.Set(450'025'000), c.buttons[4] = 7; },
       {}},
      {"5 forced monitor without auto-reset", [](R& r, C&) { r.ForcedMonitorEnable.Set(1); }, {187}},
      {"forced monitor with auto-reset",
       [](R& r, C&) { r.ForcedMonitorEnable.Set(1), r.AutoResetMode.Set(2); },
       {}},
      {"6 alias in the small codeplug", [](R& r, C& c) { r.Alias.Set(1), c.mode = 2; }, {160}},
      {"alias in the large codeplug", [](R& r, C&) { r.Alias.Set(1); }, {}},
      {"7 transmit inhibit without a receive code", [](R& r, C&) { r.TxInhibitMode.Set(3); }, {170}},
      {"transmit inhibit 1 needs no code", [](R& r, C&) { r.TxInhibitMode.Set(1); }, {}},
      {"8 key-up signalling on receive only", [](R& r, C&) { r.PTTKeyupMode.Set(2), r.RxOnly.Set(1); }, {180}},
      {"key-up mode 3 on receive only", [](R& r, C&) { r.PTTKeyupMode.Set(3), r.RxOnly.Set(1); }, {}},
      {"9 de-key signalling on receive only", [](R& r, C&) { r.PTTDekeyEnable.Set(1), r.RxOnly.Set(1); }, {181}},
      {"10 call 1 on receive only",
       [](R& r, C& c) { r.Call1Enable.Set(1), r.RxOnly.Set(1), c.buttons[0] = 2; },
       {182}},
      {"11 call 1 without its button", [](R& r, C&) { r.Call1Enable.Set(1); }, {178}},
      {"12 call 2 on receive only",
       [](R& r, C& c) { r.Call2Enable.Set(1), r.RxOnly.Set(1), c.buttons[5] = 3; },
       {183}},
      {"13 call 2 without its button", [](R& r, C&) { r.Call2Enable.Set(1); }, {179}},
      {"14 decode in the small codeplug without line mode 75",
       [](R& r, C& c) { r.DecodeEnable.Set(1), c.mode = 2, c.lineModes[0] = 74; },
       {254}},
      {"decode in the small codeplug with line mode 75",
       [](R& r, C& c) { r.DecodeEnable.Set(1), c.mode = 2, c.lineModes[5] = 75; },
       {}},
      {"decode in the large codeplug", [](R& r, C&) { r.DecodeEnable.Set(1); }, {}},
      {"15 coded squelch without a receive code", [](R& r, C&) { r.RxSquelch.Set(1); }, {171}},
      {"16 squelch 2 without decode", [](R& r, C&) { r.RxSquelch.Set(2); }, {188}},
      {"squelch 2 with decode", [](R& r, C&) { r.RxSquelch.Set(2), r.DecodeEnable.Set(1); }, {}},
      {"17 squelch 3 with a code but no decode", [](R& r, C&) { r.RxSquelch.Set(3), r.RxDKQMode.Set(1); }, {189}},
      {"squelch 3 with code and decode",
       [](R& r, C&) { r.RxSquelch.Set(3), r.RxDKQMode.Set(1), r.DecodeEnable.Set(1); },
       {}},
      {"18 monitor 1 squelch 5 without a code", [](R& r, C&) { r.Monitor1Squelch.Set(5); }, {171}},
      {"19 monitor 1 squelch 6 without decode", [](R& r, C&) { r.Monitor1Squelch.Set(6); }, {188}},
      {"20 monitor 1 squelch 7 without a code",
       [](R& r, C&) { r.Monitor1Squelch.Set(7), r.DecodeEnable.Set(1); },
       {189}},
      {"21 lockout, monitor 1 on another squelch",
       [](R& r, C&) { LockoutReady(r), r.Monitor1Squelch.Set(2); },
       {252}},
      {"lockout, monitor 1 squelch 5 has the same low bits",
       [](R& r, C&) { LockoutReady(r), r.Monitor1Squelch.Set(5); },
       {}},
      {"22 monitor 2 squelch 5 without a code", [](R& r, C&) { r.Monitor2Squelch.Set(5); }, {171}},
      {"23 monitor 2 squelch 6 without decode", [](R& r, C&) { r.Monitor2Squelch.Set(6); }, {188}},
      {"24 monitor 2 squelch 7 with a code, no decode",
       [](R& r, C&) { r.Monitor2Squelch.Set(7), r.RxDKQMode.Set(1); },
       {189}},
      {"25 lockout, monitor 2 squelch 0", [](R& r, C&) { LockoutReady(r), r.Monitor2Squelch.Set(0); }, {252}},
      {"26 side tone with nothing to sound on", [](R& r, C&) { r.SideTone.Set(1); }, {190}},
      {"side tone with de-key signalling", [](R& r, C&) { r.SideTone.Set(1), r.PTTDekeyEnable.Set(1); }, {}},
      {"27 option board without line mode 5", [](R& r, C&) { r.OptionBoardEnable.Set(1); }, {191}},
      {"option board with line mode 5", [](R& r, C& c) { r.OptionBoardEnable.Set(1), c.lineModes[3] = 5; }, {}},
      {"28 TOC without a coded transmit mode", [](R& r, C&) { r.TOC.Set(1), r.TxDKQMode.Set(1); }, {166}},
      {"TOC with transmit mode 3", [](R& r, C&) { r.TOC.Set(1), r.TxDKQMode.Set(3); }, {}},
      {"29 lockout without coded transmit inhibit",
       [](R& r, C&) { LockoutReady(r), r.TxInhibitMode.Set(1); },
       {253}},
      {"30 lockout without a receive code",
       [](R& r, C&) { LockoutReady(r), r.RxDKQMode.Set(0); },
       {170, 171, 261}},
      {"31 lockout on uncoded squelch",
       [](R& r, C&) {
         // Both monitor squelches move along with the receive squelch, or 252 would be reported
         // too, and decode is switched on to keep 188 away. That leaves only the rule under test.
         LockoutReady(r), r.RxSquelch.Set(2), r.Monitor1Squelch.Set(2), r.Monitor2Squelch.Set(2),
             r.DecodeEnable.Set(1);
       },
       {262}},
      {"32 KQ override on uncoded squelch", [](R& r, C&) { r.KQOverride.Set(1); }, {192}},
      {"KQ override on squelch 3",
       [](R& r, C&) { r.KQOverride.Set(1), r.RxSquelch.Set(3), r.RxDKQMode.Set(1), r.DecodeEnable.Set(1); },
       {}},
      {"every failure is reported, in rule order",
       [](R& r, C&) { r.RxOnly.Set(1), r.TxDKQMode.Set(1), r.PTTDekeyEnable.Set(1), r.KQOverride.Set(1); },
       {251, 181, 192}},
  };
}

TEST_F(ChannelRecordTest, EachRuleFailsOnlyWhereItSays) {
  for (const RULE_CASE& c : RuleCases()) {
    SCOPED_TRACE(c.name);
    Clear();
    R r = Record();
    // Set after Clear and before the change, so that a case may replace them. They are equal on
    // purpose: talk-around on one frequency is itself a failure, 172, and the passing case moves
    // the transmit frequency away.
    r.TxFrequency.Set(450'000'000);
    r.RxFrequency.Set(450'000'000);
    // A new context for every case, because the cases alter its mode, buttons and line modes.
    QM230_CHANNEL_RULE_CONTEXT context;
    c.change(r, context);
    C_VALIDATION_LOG log;
    // The result has to agree with the log: 1 only when no message is expected.
    EXPECT_EQ(r.CheckRules(context, log), c.messages.empty() ? 1 : 0);
    std::vector<LOGGED> expected;
    for (std::int16_t m : c.messages) expected.push_back(Rule(m));
    // Comparing the whole lists also catches an extra message or a wrong order, not just a missing
    // one.
    EXPECT_EQ(Logged(&log), expected);
  }
}

}  // namespace
}  // namespace kvt::test
