/*
 * Tests a radio-wide settings block whose fields are views onto bytes of a shared codeplug image.
 * A fixture owns the image and a holder, the block is built on that holder, and the tests then
 * either write raw bytes and read fields or set fields and read raw bytes. The first half covers
 * dump, bit placement, validation and copying. The second half runs CrossCheck on a whole
 * codeplug, where rules compare this block with channels, scan lists, the emergency block and
 * option board data, and compares the message codes in the order they are logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dm/alertblk.h"
#include "dm/radwide.h"
#include "tests/dm/radiowide_fixture.h"

namespace kvt {
namespace {

using test::Messages;
using test::RadioFixture;
using test::RadioWideCodeplug;

// The addresses in the tests below are absolute image addresses, with the block starting at 148,
// so an index into a local byte vector is the address less kBlock: byte 151 is element 3.
constexpr std::uint16_t kBlock = kRadioWideBlockAddress;

// The second model has no radio-wide block of this kind.
class RadioWideBlock : public ::testing::Test {};

// Bytes 148..187 of the patterned image the golden dump is worked out on.
const std::vector<std::uint8_t> kPattern = {0x3C, 0x71, 0xA6, 0xDB, 0x10, 0x45, 0x7A, 0xAF, 0xE4, 0x19,
                                            0x4E, 0x83, 0xB8, 0xED, 0x22, 0x57, 0x8C, 0xC1, 0xF6, 0x2B,
                                            0x60, 0x95, 0xCA, 0xFF, 0x34, 0x69, 0x9E, 0xD3, 0x08, 0x3D,
                                            0x72, 0xA7, 0xDC, 0x11, 0x46, 0x7B, 0xB0, 0xE5, 0x1A, 0x4F};

// Call this after the block is constructed. The constructor writes 1 into byte 152, so a pattern
// loaded earlier would lose its 0x10 there and the dump would show 1 channel instead of 16.
void LoadPattern(RadioFixture& f) {
  for (std::size_t i = 0; i < kPattern.size(); ++i)
    f.Raw().SetByte(static_cast<std::uint32_t>(kBlock + i), kPattern[i]);
}

// The expected text pins how stored bits become shown values. The password is high byte first,
// 0x71A6 = 29094. Channel byte 0xDB is out of range and shows as 255. Memory channels are stored
// less one, so the low seven bits of 0xA7, 39, show as 40. The alert offset is signed, 0xF6 = -10.
// Power bytes 149 and 202 show as 56 and 102, which fits the byte squared over 400, rounded.
TEST_F(RadioWideBlock, DumpOfAPatternedImage) {
  RadioFixture f;
  C_RADIO_WIDE_BLOCK block(&f.holder);
  LoadPattern(f);
  std::ostringstream out;
  block.Dump(out);
  // The label spellings, tabs and padding are part of the expected output, so a change to any of
  // them in Dump fails here. The 64 lines match the 64 fields that Validate checks; the five
  // reserved fields are not printed.
  const std::string expected =
      "Serial download                 = 0\n"
      "Internal option board Id        = 3\n"
      "Power on last channel           = 1\n"
      "Tone sig. Pre-/Deemphasis       = 1\n"
      "Forced monitor mode             = 0\n"
      "Handset audio                   = 0\n"
      "Password                        = 29094\n"
      "Designated power up channel     = 255\n"
      "Number of channels              = 16\n"
      "Tx TOT duration                 = 72\n"
      "Channel spacing 20Khz           = 0\n"
      "Busy led                        = 1\n"
      "Tx led                          = 1\n"
      "Rekey inhibit duration          = 11\n"
      "Hold time                       = 1440\n"
      "Periodic Id repeat time         = 239\n"
      "Min. keyup for Id repeat        = 26\n"
      "Hook type                       = 1\n"
      "Auto reset time                 = 15\n"
      "Button 1 function               = 131\n"
      "Button 2 function               = 184\n"
      "Button 3 function               = 237\n"
      "Button 4 function               = 34\n"
      "Button 5 function               = 87\n"
      "Button 6 function               = 140\n"
      "Button 7 function               = 176\n"
      "Fixed alert volume              = 193\n"
      "Alert variable volume offset    = -10\n"
      "Sidetone variable volume offset = 43\n"
      "Radio minimum volume            = 96\n"
      "Power level 1                   = 56\n"
      "Power level 2                   = 102\n"
      "RX audio out                    = 1\n"
      "External alarm option           = 3\n"
      "External alarm duration         = 32\n"
      "GP1 polarity                    = 0\n"
      "GP1 function                    = 52\n"
      "GP2 polarity                    = 0\n"
      "GP2 function                    = 105\n"
      "GP3 polarity                    = 1\n"
      "GP3 function                    = 30\n"
      "GP4 polarity                    = 1\n"
      "GP4 function                    = 83\n"
      "GP5 polarity                    = 0\n"
      "GP5 function                    = 8\n"
      "GP6 polarity                    = 0\n"
      "GP6 function                    = 61\n"
      "User prog. memory channel 1     = 0\n"
      "Memory channel 1                = 115\n"
      "User prog. memory channel 2     = 1\n"
      "Memory cannel 2                 = 40\n"
      "Microphone gain enable          = 1\n"
      "Microphone gain                 = 5\n"
      "GP read delay                   = 3168\n"
      "Option board serial bus Id      = 17\n"
      "External Alarm Delay            = 1\n"
      "Accessory Mic. enable           = 0\n"
      "Ignition overide                = 0\n"
      "Power up mode                   = 3\n"
      "Stun state                      = 0\n"
      "Feature time out time           = 14\n"
      "Auth. request monitor time      = 11\n"
      "Option Board Interface type\t  = 3\n"
      "Option Board Button \t  \t\t  = 1\n";
  std::istringstream got(out.str());
  std::istringstream want(expected);
  std::string g;
  std::string w;
  int line = 0;
  // Comparing line by line names the first field that differs. A mismatch lets the loop go on, but
  // a dump that ends early stops the test, since g would then hold no line worth comparing.
  while (std::getline(want, w)) {
    ++line;
    ASSERT_TRUE(std::getline(got, g)) << "dump ends before line " << line;
    EXPECT_EQ(g, w) << "line " << line;
  }
  // The loop is driven by the expected text, so surplus output would go unnoticed without this
  // last read.
  EXPECT_FALSE(std::getline(got, g)) << "extra line: " << g;
}

TEST_F(RadioWideBlock, NewBlockCountsOneChannelAndKeepsOtherBytes) {
  RadioFixture f;
  // The marker goes in before construction, to show that the constructor leaves the neighbouring
  // byte 151 alone while it sets the channel count in byte 152.
  f.Raw().SetByte(151, 0x42);
  C_RADIO_WIDE_BLOCK block(&f.holder);
  EXPECT_EQ(f.Raw().GetByte(152), 1);
  EXPECT_EQ(f.Raw().GetByte(151), 0x42);
  EXPECT_EQ(block.Holder(), &f.holder);
}

// Fields whose bits share a byte with others: writing one leaves the rest.
TEST_F(RadioWideBlock, FieldsWriteOnlyTheirOwnBits) {
  struct Case {
    const char* name;
    // Returns a reference to the element inside the block it is given, so one table entry can be
    // applied to the fresh block of its own iteration. The explicit return type on each lambda
    // keeps it from returning a copy of the element.
    std::function<C_CODEPLUG_ELEMENT&(C_RADIO_WIDE_BLOCK&)> field;
    std::int32_t value;
    std::uint16_t address;
    std::uint8_t bits;  // the bits the value lands in, the rest of the byte being 1s
  };
  // The bits follow from each field's place and encoding. Option board Id 5 sits in bits 6-4,
  // giving 1 101 1111 = 0xDF. Power up mode 2 sits in bits 3-1, giving 1111 010 1 = 0xF5. A rekey
  // duration of 16 is stored as 15, so its nibble stays 0xF. A feature time of 2 is stored as zero
  // in the top three bits, giving 0x1F. For the password the high byte is the one looked at.
  const std::vector<Case> cases = {
      {"Internal option board Id",
       [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.InternalOptionBoardId; }, 5, 148, 0xDF},
      {"Rekey inhibit duration",
       [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.RekeyInhibitDuration; }, 16, 154, 0xFF},
      {"Auto reset time", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.AutoResetTime; }, 0, 158,
       0xC0},
      {"GP3 function", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.GP3Function; }, 4, 174, 0x84},
      {"Memory cannel 2", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.MemoryChannel2; }, 1, 179,
       0x80},
      {"Ignition overide", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.IgnitionOveride; }, 0, 182,
       0xEF},
      {"Power up mode", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.PowerUpMode; }, 2, 182, 0xF5},
      {"Feature time out time", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.FeatureTimeOutTime; },
       2, 183, 0x1F},
      {"Option Board Interface type",
       [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.OptionBoardInterfaceType; }, 2, 185, 0xBF},
      {"Password", [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.Password; }, 0x1234, 149, 0x12},
      {"Alert variable volume offset",
       [](C_RADIO_WIDE_BLOCK& b) -> C_CODEPLUG_ELEMENT& { return b.AlertVariableVolumeOffset; }, -2, 166, 0xFE},
  };
  for (const Case& c : cases) {
    RadioFixture f;
    C_RADIO_WIDE_BLOCK block(&f.holder);
    // With the whole block at 1s, a Set that cleared a neighbouring bit would show in the byte
    // compared below. The fill has to follow construction, which writes to the block, and precede
    // the Set under test.
    for (std::uint16_t a = kBlock; a < kBlock + kRadioWideBlockBytes; ++a) f.Raw().SetByte(a, 0xFF);
    c.field(block).Set(c.value);
    EXPECT_EQ(f.Raw().GetByte(c.address), c.bits) << c.name;
    // Reading the value back checks the decoding as well: -2 has to return from 0xFE as a signed
    // number, not as 254.
    EXPECT_EQ(c.field(block).Value(), c.value) << c.name;
  }
}

// A block whose every field is in range, power levels within the fixture
// model's 5..25.
void MakeValid(C_RADIO_WIDE_BLOCK& block) {
  // A new block does not pass Validate by itself: zero power bytes read as 0, below the model's
  // minimum of 5, and a zero byte 171 is rejected too. The two levels chosen are the ends of the
  // permitted range.
  block.PowerLevel1.Set(5);
  block.PowerLevel2.Set(25);
  block.ExternalAlarmDuration.Set(2);
}

TEST_F(RadioWideBlock, ValidateChecksEveryFieldButTheReservedOnes) {
  RadioFixture f;
  C_RADIO_WIDE_BLOCK block(&f.holder);
  MakeValid(block);
  // Reserved bits set: they are not checked.
  f.Raw().SetByte(154, 0x40);
  // The low five bits of byte 185 are reserved. Bits 7-5 stay 0, so the interface type and the
  // option board button in the same byte keep valid values.
  f.Raw().SetByte(185, 0x1F);
  f.Raw().SetByte(186, 0xFF);
  int checks = 0;
  // The callback counts the checks and hands each code back unchanged, so it observes Validate
  // without altering the outcome. It refers to the local counter, which therefore has to outlive
  // any Validate call on this holder.
  f.holder.SetCheckCallback([&](std::int16_t code) {
    ++checks;
    return code;
  });
  EXPECT_EQ(block.Validate(true), 1);
  EXPECT_EQ(checks, 64);  // 69 fields less 5 reserved

  struct Case {
    const char* what;
    std::uint16_t address;
    std::uint8_t byte;
  };
  // Each entry breaks one rule through one stored byte. Power bytes are given in stored form: 110
  // squared over 400 is 30.25, read as 30 and above 25, while 40 gives 4, below 5. Byte 200 at
  // address 151 is no channel number and reads as 255.
  const std::vector<Case> invalid = {
      {"power-up channel none", 151, 200},
      {"129 channels", 152, 129},
      {"power level 1 above the programmed maximum", 169, 110},  // 30
      {"power level 2 below the model's minimum", 170, 40},      // 4
      {"external alarm duration 0", 171, 0x00},
  };
  for (const Case& c : invalid) {
    RadioFixture g;
    C_RADIO_WIDE_BLOCK b(&g.holder);
    MakeValid(b);
    // The block must pass before the byte is changed. Otherwise a failure further down could come
    // from something else and the case would prove nothing.
    ASSERT_EQ(b.Validate(false), 1);
    g.Raw().SetByte(c.address, c.byte);
    EXPECT_EQ(b.Validate(false), 0) << c.what;
  }
}

// Copying goes field by field through Get and Set, so a stored byte survives only if its value
// encodes back to the same byte. The reserved fields are copied too: the comparison covers the
// whole block, including the reserved bits.
TEST_F(RadioWideBlock, CopyFromCopiesEveryFieldAcrossHolders) {
  RadioFixture from;
  RadioFixture to;
  C_RADIO_WIDE_BLOCK source(&from.holder);
  C_RADIO_WIDE_BLOCK target(&to.holder);
  // Values that read back as stored: channel numbers in range, power bytes
  // that are exact squares' roots, so Get and Set keep each byte.
  std::vector<std::uint8_t> bytes = kPattern;
  // The pattern's 0xDB at this address reads as 255, the value for no channel, and so cannot be
  // relied on to come back as 0xDB. Byte 5 is a real channel number.
  bytes[151 - kBlock] = 0x05;
  bytes[169 - kBlock] = 100;  // 25
  bytes[170 - kBlock] = 60;   // 9
  for (std::size_t i = 0; i < bytes.size(); ++i)
    from.Raw().SetByte(static_cast<std::uint32_t>(kBlock + i), bytes[i]);
  target.CopyFrom(source);
  EXPECT_EQ(to.Bytes(kBlock, kRadioWideBlockBytes), bytes);
  // The bytes just before and just after the block must keep their initial 0, which shows that the
  // copy stays within the block's own range.
  EXPECT_EQ(to.Raw().GetByte(kBlock - 1), 0);
  EXPECT_EQ(to.Raw().GetByte(kBlock + kRadioWideBlockBytes), 0);
}

// Copy construction differs from CopyFrom: the new object is bound to the same holder, so both
// objects work on one set of bytes and a write through either is seen through the other.
TEST_F(RadioWideBlock, MemberwiseCopyWorksOnTheSameBytes) {
  RadioFixture f;
  C_RADIO_WIDE_BLOCK block(&f.holder);
  C_RADIO_WIDE_BLOCK copy(block);
  EXPECT_EQ(copy.Holder(), &f.holder);
  copy.GP4Function.Set(9);
  copy.GP4Polarity.Set(1);
  // Function 9 fills the low seven bits and polarity 1 is bit 7, so the byte is 0x80 + 0x09 =
  // 0x89.
  EXPECT_EQ(f.Raw().GetByte(175), 0x89);
  EXPECT_EQ(block.GP4Function.Value(), 9);
  block.Button2Function.Set(77);
  EXPECT_EQ(copy.Button2Function.Value(), 77);
  EXPECT_EQ(copy.IsButtonFunction(77), 1);
}

// The two lookups decide whether a function number is assigned anywhere, and the cross-check cases
// below depend on their limits: buttons 1 to 6 count, button 7 does not, and a GP line is matched
// on its seven function bits.
TEST_F(RadioWideBlock, ButtonAndGpLineFunctions) {
  RadioFixture f;
  C_RADIO_WIDE_BLOCK block(&f.holder);
  block.Button6Function.Set(11);
  block.Button7Function.Set(12);
  EXPECT_EQ(block.IsButtonFunction(11), 1);
  EXPECT_EQ(block.IsButtonFunction(12), 0);  // button 7 is not one of them
  block.GP6Function.Set(5);
  block.GP6Polarity.Set(1);
  EXPECT_EQ(block.IsGpLineFunction(5), 1);
  // The stored byte is 0x85 here, polarity bit plus function 5. A lookup that compared whole bytes
  // would find 0x85 and miss 5.
  EXPECT_EQ(block.IsGpLineFunction(0x85), 0);  // the polarity is not part of it
  EXPECT_EQ(block.IsGpLineFunction(4), 0);
}

// ---- cross-check -------------------------------------------------------------------

// A block that passes every rule: a new block with its identification repeat
// time above the minimum keyup.
void Quiet(RadioWideCodeplug& c) { c.radioWide.PeriodicIdRepeatTime.Set(10); }

struct CrossCase {
  // Also becomes the last part of the generated test name, so it must be unique within the suite
  // and made of letters and digits.
  const char* name;
  std::function<void(RadioWideCodeplug&)> setup;
  std::vector<std::int16_t> messages;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CrossCase& c, std::ostream* out) { *out << c.name; }

class RadioWideCrossCheck : public RadioWideBlock, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(RadioWideCrossCheck, Rules) {
  const CrossCase& c = GetParam();
  RadioWideCodeplug codeplug;
  // Runs before the case's own setup, so that a case can still overwrite the repeat time.
  // NewBlockRepeatTimes and EveryRuleInOrder do this to bring message 281 back.
  Quiet(codeplug);
  c.setup(codeplug);
  C_VALIDATION_LOG log;
  const std::int16_t result = codeplug.radioWide.CrossCheck(log, false);
  // Compares the complete list in order, so a case fails on a missing message, an extra one, a
  // repeated one or a changed rule order.
  EXPECT_EQ(Messages(log), c.messages);
  // CrossCheck returns 1 when it logs nothing and 0 as soon as one rule fails.
  EXPECT_EQ(result, c.messages.empty() ? 1 : 0);
  for (const C_VALIDATION_RECORD& record : log.Records()) {
    EXPECT_EQ(record.Severity(), SEVERITY_ERROR);
    EXPECT_EQ(record.Arguments().First(), nullptr);
  }
}

// The last address is included. It must be below 0xFFFF, because the 16-bit counter would wrap to
// 0 and the loop would not end.
void Fill(RadioFixture& f, std::uint16_t first, std::uint16_t last, std::uint8_t value) {
  for (std::uint16_t a = first; a <= last; ++a) f.Raw().SetByte(a, value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadioWideCrossCheck,
    ::testing::Values(
        CrossCase{"Quiet", [](RadioWideCodeplug&) {}, {}},
        CrossCase{
            "NewBlockRepeatTimes", [](RadioWideCodeplug& c) { c.radioWide.PeriodicIdRepeatTime.Set(0); }, {281}},
        CrossCase{"RepeatTimesEqualShownValues",
                  [](RadioWideCodeplug& c) {
                    // Equal times are not enough: 21 against 21 still gives 281, so the repeat
                    // time has to be greater than the minimum keyup. The comparison uses shown
                    // values, not stored bytes, which are encoded differently.
                    c.radioWide.PeriodicIdRepeatTime.Set(21);
                    c.radioWide.MinKeyupForIdRepeat.Set(21);
                  },
                  {281}},
        CrossCase{"PowerUpChannelNone",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(128);
                    c.radio.Raw().SetByte(151, 200);
                    c.radioWide.PowerOnLastChannel.Set(1);
                  },
                  {123}},
        CrossCase{"PowerUpChannelBeyondPool",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    // The power-up channel matters only together with PowerOnLastChannel. Channel
                    // 5 in a pool of 4 gives 123 here, while the same setting without the flag
                    // passes two cases further down.
                    c.radioWide.DesignatedPowerUpChannel.Set(5);
                    c.radioWide.PowerOnLastChannel.Set(1);
                  },
                  {123}},
        CrossCase{"PowerUpChannelUnusedWithoutFlag",
                  [](RadioWideCodeplug& c) { c.radioWide.DesignatedPowerUpChannel.Set(5); },
                  {}},
        CrossCase{"MemoryChannelsBeyondPool",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(3);
                    // Each memory channel has its own message: 4 is just above the pool of 3 and
                    // gives 201, and 128 gives 202.
                    c.radioWide.MemoryChannel1.Set(4);
                    c.radioWide.MemoryChannel2.Set(128);
                  },
                  {201, 202}},
        CrossCase{"ButtonNeedsGpLine", [](RadioWideCodeplug& c) { c.radioWide.Button4Function.Set(5); }, {139}},
        CrossCase{"ButtonWithItsGpLine",
                  [](RadioWideCodeplug& c) {
                    // Button function 5 depends on some GP line having function 4. The line need
                    // not have the button's number: button 4 is satisfied by GP2.
                    c.radioWide.Button4Function.Set(5);
                    c.radioWide.GP2Function.Set(4);
                  },
                  {}},
        CrossCase{"ScanButtonEmptyLists", [](RadioWideCodeplug& c) { c.radioWide.Button3Function.Set(9); }, {142}},
        CrossCase{"ScanButtonOneEntryInListB",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.Button3Function.Set(9);
                    // One entry in either scan list is enough for the scan buttons, even in the
                    // last place of list B, so the search has to cover both lists to their ends.
                    c.scanB.ListEntry(16).Set(1);
                  },
                  {}},
        CrossCase{"ScanButtonWithoutAutoScan",
                  [](RadioWideCodeplug& c) { c.radioWide.Button1Function.Set(10); },
                  {142, 141}},
        CrossCase{"ScanButtonWithAutoScanChannel",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(3);
                    // Function 10 needs two things: a list entry, else 142, and a channel with
                    // AutoScan, else 141. The AutoScan channel may be one that is not in the list,
                    // here 3 against an entry for 2.
                    c.radioWide.Button1Function.Set(10);
                    c.scanA.ListEntry(1).Set(2);
                    c.Ch(3).AutoScan.Set(1);
                  },
                  {}},
        CrossCase{"BothScanButtonsNeedNoAutoScan",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.Button1Function.Set(10);
                    // A button with function 9 lifts the AutoScan demand of function 10, so 141 is
                    // not logged although no channel has AutoScan. The list entry is still needed
                    // to avoid 142.
                    c.radioWide.Button2Function.Set(9);
                    c.scanA.ListEntry(1).Set(1);
                  },
                  {}},
        CrossCase{"MemoryChannelButtons",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.UserProgMemoryChannel1.Set(1);
                    c.radioWide.UserProgMemoryChannel2.Set(1);
                    // Each user-programmable memory channel needs its own button, function 11 or
                    // 12 on buttons 1 to 6. Both failures log the same code, hence 203 twice.
                    c.radioWide.Button7Function.Set(11);  // button 7 does not count
                  },
                  {203, 203}},
        CrossCase{"MemoryChannelButtonsPresent",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.UserProgMemoryChannel1.Set(1);
                    c.radioWide.UserProgMemoryChannel2.Set(1);
                    c.radioWide.Button1Function.Set(12);
                    c.radioWide.Button6Function.Set(11);
                  },
                  {}},
        CrossCase{"EmergencyButtonRevertsToReceiveOnlyChannel",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    c.radioWide.Button2Function.Set(18);
                    // The emergency rule applies once the block can transmit, through a TxTime
                    // above 0 or through EncodeEnable. With revert enabled, just the revert
                    // channel must not be receive-only.
                    c.emergency.TxTime.Set(5);
                    c.emergency.ChannelRevertEnable.Set(1);
                    c.emergency.RevertChannel.Set(3);  // channel 4
                    c.Ch(4).RxOnly.Set(1);
                  },
                  {243}},
        CrossCase{"EmergencyRevertChannelTransmits",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    c.radioWide.Button2Function.Set(18);
                    c.emergency.EncodeEnable.Set(1);
                    c.emergency.ChannelRevertEnable.Set(1);
                    c.emergency.RevertChannel.Set(3);
                    c.Ch(1).RxOnly.Set(1);  // another channel: not looked at
                  },
                  {}},
        CrossCase{"EmergencyRevertChannelBeyondPoolIsNotLookedAt",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    c.radioWide.Button2Function.Set(18);
                    c.emergency.TxTime.Set(5);
                    c.emergency.ChannelRevertEnable.Set(1);
                    // A stored 4 means channel 5, outside the pool of 4. This rule then passes
                    // without falling back to the other channels, although channel 4 is
                    // receive-only.
                    c.emergency.RevertChannel.Set(4);  // channel 5
                    c.Ch(4).RxOnly.Set(1);
                  },
                  {}},
        CrossCase{"EmergencyWithoutRevertAnyReceiveOnlyChannel",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    c.radioWide.Button2Function.Set(18);
                    c.emergency.EncodeEnable.Set(1);
                    // Without a revert channel an emergency may start on any channel, so a single
                    // receive-only channel in the pool is enough for 243.
                    c.Ch(2).RxOnly.Set(1);
                  },
                  {243}},
        CrossCase{"EmergencyThatNeverTransmits",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(4);
                    c.radioWide.Button2Function.Set(18);
                    c.Ch(2).RxOnly.Set(1);
                  },
                  {}},
        CrossCase{"OptionBoardLineWithoutChannel",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(2);
                    c.radioWide.GP1Function.Set(5);
                  },
                  {263}},
        CrossCase{"OptionBoardLineWithChannel",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(2);
                    c.radioWide.GP1Function.Set(5);
                    c.Ch(2).OptionBoardEnable.Set(1);
                  },
                  {}},
        CrossCase{"ChannelsBeyondTheCountAreNotLookedAt",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(3);
                    // The count is lowered after three records are set up. Channel 3 exists and
                    // has the option board enabled, but the search stops at channel 2, so 263 is
                    // still logged.
                    c.count = 2;
                    c.radioWide.GP1Function.Set(5);
                    c.Ch(3).OptionBoardEnable.Set(1);
                  },
                  {263}},
        CrossCase{"SerialDownloadWithoutInterface",
                  [](RadioWideCodeplug& c) { c.radioWide.SerialDownload.Set(1); },
                  {398}},
        CrossCase{"SerialDownloadInterface3",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(3);
                  },
                  {398}},
        CrossCase{"SerialDownloadInternalBoardEmpty",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    // The interface type selects the data area: 1 and 2 each have their own, while
                    // 0 and 3 have none and give 398. An area that holds nothing but its header
                    // bytes counts as empty and gives 397.
                    c.radioWide.OptionBoardInterfaceType.Set(1);
                    c.radio.Raw().SetByte(640, 0x21);  // the identifier does not count
                  },
                  {397}},
        CrossCase{"SerialDownloadInternalBoardData",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(1);
                    c.radio.Raw().SetByte(661, 1);
                  },
                  {}},
        CrossCase{"SerialDownloadDataBoardEmpty",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(2);
                    Fill(c.radio, 512, 576, 0x55);      // not where this data is looked for
                    c.radio.Raw().SetByte(3528, 0x31);  // identifier and length do not count
                    c.radio.Raw().SetByte(3529, 40);
                  },
                  {397}},
        CrossCase{"SerialDownloadDataBoardData",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(2);
                    c.radio.Raw().SetByte(3592, 1);
                  },
                  {}},
        CrossCase{"SerialDownloadStoreFails",
                  [](RadioWideCodeplug& c) {
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(1);
                    // When the area cannot be stored its content is unknown, so the rule passes
                    // instead of logging 397.
                    c.storeWorks = false;
                  },
                  {}},
        CrossCase{"EveryRuleInOrder",
                  [](RadioWideCodeplug& c) {
                    c.SetChannels(2);
                    c.Ch(1).RxOnly.Set(1);
                    c.radioWide.PowerOnLastChannel.Set(1);
                    c.radioWide.DesignatedPowerUpChannel.Set(3);
                    c.radioWide.MemoryChannel1.Set(3);
                    c.radioWide.MemoryChannel2.Set(3);
                    c.radioWide.Button1Function.Set(5);
                    // Function 10 fails twice, but its messages do not stand together: 142 comes
                    // before the two 203s and 141 after them.
                    c.radioWide.Button2Function.Set(10);
                    c.radioWide.Button3Function.Set(18);
                    c.radioWide.UserProgMemoryChannel1.Set(1);
                    c.radioWide.UserProgMemoryChannel2.Set(1);
                    c.radioWide.PeriodicIdRepeatTime.Set(0);
                    c.emergency.TxTime.Set(5);
                    c.radioWide.GP1Function.Set(5);
                    c.radioWide.SerialDownload.Set(1);
                    c.radioWide.OptionBoardInterfaceType.Set(2);
                  },
                  {123, 201, 202, 139, 142, 203, 203, 141, 281, 243, 263, 397}}),
    [](const ::testing::TestParamInfo<CrossCase>& param) { return std::string(param.param.name); });

TEST_F(RadioWideBlock, OptionBoardAreaIsStoredOnlyWhenARuleNeedsIt) {
  RadioWideCodeplug c;
  Quiet(c);
  C_VALIDATION_LOG log;
  c.radioWide.OptionBoardInterfaceType.Set(1);
  c.radioWide.CrossCheck(log, false);
  // Interface type 1 alone triggers no store, because the data matters only once SerialDownload is
  // set. After that each run stores one area, number 3 for type 1 and number 4 for type 2.
  EXPECT_TRUE(c.stores.empty());
  c.radioWide.SerialDownload.Set(1);
  c.radioWide.CrossCheck(log, false);
  c.radioWide.OptionBoardInterfaceType.Set(2);
  c.radioWide.CrossCheck(log, false);
  EXPECT_EQ(c.stores, (std::vector<std::uint16_t>{3, 4}));
}

// A private copy (a holder without a codeplug) applies only the rules about
// the block's own fields.
TEST_F(RadioWideBlock, CrossCheckWithoutContextAppliesOnlyItsOwnRules) {
  RadioFixture f;
  C_RADIO_WIDE_BLOCK block(&f.holder);
  block.PowerOnLastChannel.Set(1);
  block.DesignatedPowerUpChannel.Set(0);  // none
  block.MemoryChannel1.Set(128);
  block.Button1Function.Set(10);
  block.Button2Function.Set(18);
  block.Button3Function.Set(5);
  block.GP1Function.Set(5);
  block.UserProgMemoryChannel2.Set(1);
  block.SerialDownload.Set(1);
  block.OptionBoardInterfaceType.Set(1);
  C_VALIDATION_LOG log;
  EXPECT_EQ(block.CrossCheck(log, false), 0);
  // The rules on the pool, scan lists, emergency block and option board data are skipped although
  // these settings would break several of them. Message 281 appears because Quiet was not applied
  // to this new block.
  EXPECT_EQ(Messages(log), (std::vector<std::int16_t>{139, 203, 281}));
  // Type 0 has no data area, so the serial download rule can fail without any codeplug. With type
  // 1 it needed the area's content and was skipped.
  block.OptionBoardInterfaceType.Set(0);
  log.Clear();
  block.CrossCheck(log, false);
  EXPECT_EQ(Messages(log), (std::vector<std::int16_t>{139, 203, 281, 398}));
}

// A context that lacks a block, or counts more channels than it has, makes
// the rules that need them pass instead of failing on what is not there.
TEST_F(RadioWideBlock, IncompleteContextNeverReadsWhatIsNotThere) {
  RadioWideCodeplug c;
  Quiet(c);
  c.SetChannels(2);
  // The count claims 300 channels where 2 records exist. The search for an option board channel
  // must end at the records, find none and still log 263; the scan and emergency rules pass for
  // want of their blocks.
  c.count = 300;
  c.withScan = false;
  c.withEmergency = false;
  c.radioWide.Button1Function.Set(9);
  c.radioWide.Button2Function.Set(18);
  c.radioWide.GP1Function.Set(5);
  C_VALIDATION_LOG log;
  EXPECT_EQ(c.radioWide.CrossCheck(log, false), 0);
  EXPECT_EQ(Messages(log), (std::vector<std::int16_t>{263}));
}

// ---- alert control block -----------------------------------------------------------

}  // namespace
}  // namespace kvt
