/*
 * Tests two small records of the same codeplug image, a five-byte emergency block and a four-byte
 * voting record. Stored bytes and field values are checked against each other in both directions
 * through dump, validation and copying. The cross-check cases then build a pool of eight channels,
 * change a few settings and compare the messages from the emergency block's CrossCheck. Those
 * rules depend on whether a revert channel is enabled, on the squelch setting and on the buttons
 * of the radio-wide block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dm/emergncy.h"
#include "dm/vote.h"
#include "tests/dm/radiowide_fixture.h"

namespace kvt {
namespace {

using test::Messages;
using test::RadioFixture;
using test::RadioWideCodeplug;

// Offsets from this address select the five bytes: 0 to 3 hold packed fields, 2 being the transmit
// and receive times, and 4 is the revert channel.
constexpr std::uint16_t kBlock = kEmergencyBlockAddress;

// The second model has neither the emergency block nor the voting record.
class KvtwBlock : public ::testing::Test {};

using EmergencyBlock = KvtwBlock;
using VoteRecord = KvtwBlock;

TEST_F(EmergencyBlock, DumpOfAPatternedImage) {
  RadioFixture f;
  C_EMERGENCY_BLOCK block(&f.holder);
  // Several fields share a byte. 0xB5 is 101 1 0101: gain 5, encode 1, telegram 5. The low nibble
  // of 0x6C, 12, gives a debounce time of 12 * 264 = 3168. 0x9E splits into 9 and 14, shown as 45
  // and 75.
  f.Bytes(kBlock, {0xB5, 0x6C, 0x9E, 0xD3, 0x2A});
  std::ostringstream out;
  block.Dump(out);
  EXPECT_EQ(out.str(),
            "MicGain               = 5\n"
            "EncodeEnable          = 1\n"
            "Telegram              = 5\n"
            "Squelch               = 1\n"
            "ToneEnable            = 1\n"
            "OnOffEnable           = 0\n"
            "DebounceTime          = 3168\n"
            "TxTime                = 45\n"
            "RxTime                = 75\n"
            "MicSource             = 1\n"
            "SecretEmergency       = 1\n"
            "ChannelRevertEnable   = 0\n"
            "MicGainEnable         = 1\n"
            "Cycles                = 1\n"
            "Mode                  = 1\n"
            "RevertChannel         = 42\n");
}

TEST_F(EmergencyBlock, ScaledTimesAndTheirRanges) {
  // The time steps by 5 but leaves out 50: stored 0 to 9 give 0 to 45, and 10 to 15 give 55 to 80.
  // A plain multiplication by 5 would therefore be wrong from 10 upwards.
  const std::vector<std::int32_t> times = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 55, 60, 65, 70, 75, 80};
  for (std::uint8_t stored = 0; stored < 16; ++stored) {
    RadioFixture f;
    C_EMERGENCY_BLOCK block(&f.holder);
    // The same number goes into both nibbles, so each stored value is tried for the transmit and
    // the receive time at once.
    f.Raw().SetByte(kBlock + 2, static_cast<std::uint8_t>(stored << 4 | stored));
    f.Raw().SetByte(kBlock + 1, stored);
    EXPECT_EQ(block.TxTime.Value(), times[stored]);
    EXPECT_EQ(block.RxTime.Value(), times[stored]);
    EXPECT_EQ(block.DebounceTime.Value(), 264 * stored);
    // Stored 15 decodes to 80 but is out of range. The two times cause the failure, not the
    // debounce time, which the next test shows to be valid at 15.
    EXPECT_EQ(block.Validate(false), stored == 15 ? 0 : 1) << int{stored};
  }
  RadioFixture f;
  C_EMERGENCY_BLOCK block(&f.holder);
  block.TxTime.Set(75);
  block.RxTime.Set(55);
  // This is the reverse direction: 75 encodes as 14 in the high nibble and 55 as 10 in the low
  // one, giving 0xEA.
  EXPECT_EQ(f.Raw().GetByte(kBlock + 2), 0xEA);
}

TEST_F(EmergencyBlock, ValidateChecksAllSixteenFields) {
  RadioFixture f;
  C_EMERGENCY_BLOCK block(&f.holder);
  // These are upper limits: bits at 1 where the field permits it, 14 in both time nibbles because
  // 15 is rejected, and 128 as the highest revert channel value. One more in the last byte, 129,
  // makes Validate fail.
  f.Bytes(kBlock, {0xFF, 0xFF, 0xEE, 0xFF, 128});
  int checks = 0;
  f.holder.SetCheckCallback([&](std::int16_t code) {
    ++checks;
    return code;
  });
  EXPECT_EQ(block.Validate(true), 1);
  EXPECT_EQ(checks, 16);
  f.Raw().SetByte(kBlock + 4, 129);
  EXPECT_EQ(block.Validate(false), 0);
}

TEST_F(EmergencyBlock, CopyFromCopiesEveryFieldAcrossHolders) {
  RadioFixture from;
  RadioFixture to;
  C_EMERGENCY_BLOCK source(&from.holder);
  C_EMERGENCY_BLOCK target(&to.holder);
  // The last byte, 0xC8 = 200, is outside the valid range and still has to arrive unchanged.
  // CopyFrom carries values over without checking them.
  from.Bytes(kBlock, {0xB5, 0x6C, 0x9E, 0xD3, 0xC8});
  target.CopyFrom(source);
  EXPECT_EQ(to.Bytes(kBlock, kEmergencyBlockBytes), from.Bytes(kBlock, kEmergencyBlockBytes));
}

struct EmergencyCase {
  // Used as the generated test's name, so it has to be unique in the suite and free of spaces and
  // punctuation.
  const char* name;
  std::function<void(RadioWideCodeplug&)> setup;
  std::vector<std::int16_t> messages;
};

void PrintTo(const EmergencyCase& c, std::ostream* out) { *out << c.name; }

class EmergencyCrossCheck : public KvtwBlock, public ::testing::WithParamInterface<EmergencyCase> {};

TEST_P(EmergencyCrossCheck, Rules) {
  const EmergencyCase& c = GetParam();
  RadioWideCodeplug codeplug;
  // Each case starts from eight channels. The setup runs afterwards and may replace the count or
  // leave out a block.
  codeplug.SetChannels(8);
  c.setup(codeplug);
  C_VALIDATION_LOG log;
  const std::int16_t result = codeplug.emergency.CrossCheck(log, false);
  // The order of the codes is checked as well as their presence, because the whole vectors are
  // compared.
  EXPECT_EQ(Messages(log), c.messages);
  EXPECT_EQ(result, c.messages.empty() ? 1 : 0);
  for (const C_VALIDATION_RECORD& record : log.Records()) {
    EXPECT_EQ(record.Severity(), SEVERITY_ERROR);
    EXPECT_EQ(record.Arguments().First(), nullptr);
  }
}

// Revert to channel 8 (stored 7), the last of the pool.
void RevertToLast(RadioWideCodeplug& c) {
  // Both settings are needed: the cross-check ignores the stored channel while revert is off. The
  // number is zero-based, so 7 is still inside a pool of eight and 8 is the first value beyond it.
  c.emergency.ChannelRevertEnable.Set(1);
  c.emergency.RevertChannel.Set(7);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmergencyCrossCheck,
                         ::testing::Values(EmergencyCase{"NewBlock", [](RadioWideCodeplug&) {}, {}},
                                           EmergencyCase{"RevertToLastChannel", RevertToLast, {}},
                                           EmergencyCase{"RevertChannelWithSignalling",
                                                         [](RadioWideCodeplug& c) {
                                                           RevertToLast(c);
                                                           // A revert channel must have no transmit signalling,
                                                           // so a nonzero index gives 402. This rule does not
                                                           // depend on the squelch setting.
                                                           c.Ch(8).TxSignallingIndex.Set(3);
                                                         },
                                                         {402}},
                                           EmergencyCase{"RevertChannelDkqUnderDkqSquelch",
                                                         [](RadioWideCodeplug& c) {
                                                           RevertToLast(c);
                                                           // Squelch 1 brings in the RxDKQMode rules. A revert
                                                           // channel in mode 1 then gives 247; with squelch 2,
                                                           // or with modes 2 and 3, nothing is logged.
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(8).RxDKQMode.Set(1);
                                                         },
                                                         {247}},
                                           EmergencyCase{"RevertChannelBeyondPool",
                                                         [](RadioWideCodeplug& c) {
                                                           c.emergency.ChannelRevertEnable.Set(1);
                                                           c.emergency.RevertChannel.Set(8);  // channel 9
                                                           c.emergency.Squelch.Set(1);
                                                           // All eight channels have signalling, so a rule that
                                                           // clamped channel 9 to the last record would log
                                                           // 402. The expected 250 alone shows that a missing
                                                           // revert channel ends the checks on that channel.
                                                           for (std::uint16_t n = 1; n <= 8; ++n)
                                                             c.Ch(n).TxSignallingIndex.Set(1);
                                                         },
                                                         {250}},
                                           EmergencyCase{"RevertChannelFarBeyondPool",
                                                         [](RadioWideCodeplug& c) {
                                                           c.emergency.ChannelRevertEnable.Set(1);
                                                           // Stored 255 is channel 256. Worked out in eight
                                                           // bits the sum would wrap to 0 and could pass as
                                                           // inside the pool, so this case requires a wider
                                                           // calculation.
                                                           c.radio.Raw().SetByte(kBlock + 4, 255);  // channel 256
                                                         },
                                                         {250}},
                                           EmergencyCase{"OtherSquelchNoDkqRule",
                                                         [](RadioWideCodeplug& c) {
                                                           RevertToLast(c);
                                                           c.emergency.Squelch.Set(2);
                                                           c.radioWide.Button1Function.Set(18);
                                                           for (std::uint16_t n = 1; n <= 8; ++n)
                                                             c.Ch(n).RxDKQMode.Set(1);
                                                         },
                                                         {}},
                                           EmergencyCase{"NoRevertAnyDkqChannel",
                                                         [](RadioWideCodeplug& c) {
                                                           c.emergency.Squelch.Set(1);
                                                           // With no revert channel any channel may be in use,
                                                           // so a single one in mode 1 is enough for 249.
                                                           c.Ch(3).RxDKQMode.Set(1);
                                                         },
                                                         {249}},
                                           EmergencyCase{"NoRevertDkqChannelAndEmergencyButton",
                                                         [](RadioWideCodeplug& c) {
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(3).RxDKQMode.Set(1);
                                                           // Function 18 on a button adds 248 to the 249 above,
                                                           // and 248 is logged first.
                                                           c.radioWide.Button6Function.Set(18);
                                                         },
                                                         {248, 249}},
                                           EmergencyCase{"ButtonSevenIsNotAnEmergencyButton",
                                                         [](RadioWideCodeplug& c) {
                                                           RevertToLast(c);
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(3).RxDKQMode.Set(1);
                                                           // Buttons 1 to 6 are searched, so function 18 on
                                                           // button 7 does not bring 248. Channel 3 is not the
                                                           // revert channel, so 247 does not apply either.
                                                           c.radioWide.Button7Function.Set(18);
                                                         },
                                                         {}},
                                           EmergencyCase{"OtherDkqModesDoNotCount",
                                                         [](RadioWideCodeplug& c) {
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(3).RxDKQMode.Set(2);
                                                           c.Ch(4).RxDKQMode.Set(3);
                                                         },
                                                         {}},
                                           EmergencyCase{"AllRulesInOrder",
                                                         [](RadioWideCodeplug& c) {
                                                           RevertToLast(c);
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(8).TxSignallingIndex.Set(1);
                                                           c.Ch(8).RxDKQMode.Set(1);
                                                           // With revert enabled 249 drops out, so the full
                                                           // sequence is 402, 247, 248. The button rule still
                                                           // applies, because it looks at the pool and not at
                                                           // the revert setting.
                                                           c.radioWide.Button3Function.Set(18);
                                                         },
                                                         {402, 247, 248}},
                                           EmergencyCase{"NoRadioWideBlockInTheContext",
                                                         [](RadioWideCodeplug& c) {
                                                           // The button is set but the context does not supply
                                                           // its block, so 248 passes while 249, which needs
                                                           // channels alone, is still logged.
                                                           c.withRadioWide = false;
                                                           c.emergency.Squelch.Set(1);
                                                           c.Ch(3).RxDKQMode.Set(1);
                                                           c.radioWide.Button6Function.Set(18);
                                                         },
                                                         {249}},
                                           EmergencyCase{"CountAboveTheRecords",
                                                         [](RadioWideCodeplug& c) {
                                                           c.count = 200;
                                                           c.emergency.ChannelRevertEnable.Set(1);
                                                           // Stored 100 is channel 101, inside the claimed 200
                                                           // and so no 250, but past the eight records. The
                                                           // rules that need its record then pass.
                                                           c.emergency.RevertChannel.Set(100);
                                                           c.emergency.Squelch.Set(1);
                                                         },
                                                         {}}),
                         [](const ::testing::TestParamInfo<EmergencyCase>& param) {
                           return std::string(param.param.name);
                         });

// Validate checks the stored number against its range whether or not it is used. CrossCheck looks
// at it only when revert is enabled, so 200 passes there.
TEST_F(EmergencyBlock, OutOfRangeRevertChannelFailsOnlyValidate) {
  RadioWideCodeplug c;
  c.SetChannels(8);
  c.radio.Raw().SetByte(kBlock + 4, 200);
  EXPECT_EQ(c.emergency.Validate(false), 0);
  C_VALIDATION_LOG log;
  EXPECT_EQ(c.emergency.CrossCheck(log, false), 1);
  EXPECT_TRUE(Messages(log).empty());
}

TEST_F(EmergencyBlock, CrossCheckWithoutContextPasses) {
  RadioFixture f;
  C_EMERGENCY_BLOCK block(&f.holder);
  // With a codeplug these settings could break the pool and squelch rules. A lone block has no
  // channels to compare with, so CrossCheck returns 1 and logs nothing.
  block.ChannelRevertEnable.Set(1);
  block.RevertChannel.Set(127);
  block.Squelch.Set(1);
  C_VALIDATION_LOG log;
  EXPECT_EQ(block.CrossCheck(log, false), 1);
  EXPECT_EQ(log.First(), nullptr);
}

// ---- voting record ----------------------------------------------------------------

TEST_F(VoteRecord, FieldsDumpAndCopy) {
  RadioFixture f;
  C_VOTE_RECORD record(&f.holder);
  // The first three bytes are plain numbers, 156, 64 and 7. In the last byte just bit 0 is a
  // field, so 0xFF shows as FastVote 1.
  f.Bytes(kVoteRecordAddress, {0x9C, 0x40, 0x07, 0xFF});
  EXPECT_EQ(record.Validate(true), 1);
  std::ostringstream out;
  record.Dump(out);
  EXPECT_EQ(out.str(),
            "FastVoteThreshold\t\t= 156\n"
            "VoteThreshold         = 64\n"
            "DropoutThreshold      = 7\n"
            "FastVote            \t= 1\n");
  RadioFixture g;
  C_VOTE_RECORD copy(&g.holder);
  // Sets an unowned bit in the target that the copy must leave alone. Bit 0 arrives from the
  // source, giving 0x81, while the source's other set bits are not carried over.
  g.Raw().SetByte(kVoteRecordAddress + 3, 0x80);
  copy.CopyFrom(record);
  // Bits 7-1 of the last byte belong to no field.
  EXPECT_EQ(g.Bytes(kVoteRecordAddress, 4), (std::vector<std::uint8_t>{0x9C, 0x40, 0x07, 0x81}));
}

}  // namespace
}  // namespace kvt
