/*
 * Runs the radio-wide, emergency and status records over a raw codeplug image and compares what
 * they show, accept, report and copy with expected values. The tests write bytes straight into the
 * image or set fields through a record, then call Validate for the ranges of single fields and
 * CrossCheck for rules that also involve buttons, channels or other fields. Radio type and image
 * state are changed under records that already exist, and the next call has to follow the change.
 * The image lives as long as the test, so a table of cases must rewrite the bytes its result
 * depends on.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "dm/layout.h"
#include "dm/xkd.h"
#include "tests/dm/signalling_fixture.h"

namespace kvt {
namespace {

using test::Lines;
using test::SignallingTest;
using test::Texts;

// What the dumps show of image byte i = (29 i + 7) mod 256.
const char* const kXkdRadioWideType2Dump =
    "MatchSyncThreshold\t= 36\n"
    "PLLBandwidth          = 129\n"
    "PLLHighGain           = 158\n"
    "PLLLowGain            = 187\n"
    "DOSWindow             = 216\n"
    "DOSIncrement          = 245\n"
    "Lock1800Threshold     = 18\n"
    "Lock1200Threshold     = 47\n"
    "DOS1800Threshold      = 76\n"
    "DOS1200Threshold      = 105\n"
    "SelCall       \t\t= 1\n"
    "CallAlert   \t\t\t= 0\n"
    "RadioCheck         \t= 0\n"
    "RetryNumber         \t= 10\n"
    "AckDisplayTime        = 3\n"
    "IndReminderTime       = 26\n"
    "IDDisplayTime         = 0\n";

// Radio types 3 and 4 show the CallAlertVoice and QuickPTT lines that type 2 leaves out. Byte 587
// of the pattern is 134, binary 10000110, so of its five flags only SelCall reads 1.
const char* const kXkdRadioWideType3Dump =
    "MatchSyncThreshold\t= 36\n"
    "PLLBandwidth          = 129\n"
    "PLLHighGain           = 158\n"
    "PLLLowGain            = 187\n"
    "DOSWindow             = 216\n"
    "DOSIncrement          = 245\n"
    "Lock1800Threshold     = 18\n"
    "Lock1200Threshold     = 47\n"
    "DOS1800Threshold      = 76\n"
    "DOS1200Threshold      = 105\n"
    "SelCall       \t\t= 1\n"
    "CallAlert   \t\t\t= 0\n"
    "RadioCheck         \t= 0\n"
    "CallAlertVoice         = 0\n"
    "QuickPTT         \t\t= 0\n"
    "RetryNumber         \t= 10\n"
    "AckDisplayTime        = 3\n"
    "IndReminderTime       = 26\n"
    "IDDisplayTime         = 0\n";

// Some of these values are scaled. Byte 598 is 197, whose low nibble 5 shows as 5 * 264 = 1320;
// byte 603 is 86, whose nibbles 5 and 6 show as 25 and 30.
const char* const kXkdEmergencyDump = R"(EmerAlarm             = 1
EmerActivateAlert     = 0
PoliteFirst           = 0
OnOffEnable           = 1
EmerMicGain           = 0
LongKeyPressDuration  = 1320
AckDelayDuration      = 1864
PoliteTry             = 255
ImpoliteTry           = 28
EmerExitAlert         = 0
EmerAckAlert          = 0
SilentEmergency       = 1
Squelch               = 3
Cycles                = 1
TxTime                = 25
RxTime                = 30
RevertChannel         = 115
MicSource             = 1
MicGainEnable         = 0
Mode                  = 1
RevertReturn          = 0
QueueRejectTime       = 1815
)";

// Buttons 1 to 6 lie in consecutive bytes from 159 to 164; button 7 lies apart at 184 and needs
// its own write.
constexpr std::uint16_t kButton1 = 159;
constexpr std::uint16_t kButton7 = 184;

class XkdTest : public SignallingTest {
protected:
  // Puts the layout back after each test, so that a radio type chosen in one test does not shape
  // the records of the next.
  ~XkdTest() override { ResetCodeplugLayout(); }

  // Buttons 1 to 7; 0 is no function here.
  void Buttons(std::array<std::uint8_t, 7> functions) {
    for (std::uint16_t b = 0; b < 6; ++b) Raw().SetByte(kButton1 + b, functions[b]);
    Raw().SetByte(kButton7, functions[6]);
  }

  // Clears the log first, because the cases of a test share it, then returns the messages of this
  // one cross-check in the order they were logged. It also holds CrossCheck to its result rule for
  // every caller: 1 with an empty log, 0 as soon as there is a message.
  template <typename Record>
  Texts Check(Record& record) {
    ClearLog();
    const std::int16_t result = record.CrossCheck(log, false);
    Texts messages = Messages();
    EXPECT_EQ(result, messages.empty() ? 1 : 0);
    return messages;
  }

  template <typename Record>
  std::string DumpOf(Record& record) {
    std::ostringstream out;
    record.Dump(out);
    return out.str();
  }
};

TEST_F(XkdTest, DumpsOfAPatternedImage) {
  Pattern();
  C_XKD_RADIO_WIDE_BLOCK radioWide(&holder);
  C_XKD_EMERGENCY_RECORD emergency(&holder);
  // The type is chosen after both records were built, so Dump must go by the type in force when it
  // is called.
  UseRadioType(2);
  EXPECT_EQ(Lines(DumpOf(radioWide)), Lines(kXkdRadioWideType2Dump));
  EXPECT_EQ(Lines(DumpOf(emergency)), Lines(kXkdEmergencyDump));
  UseRadioType(3);
  EXPECT_EQ(Lines(DumpOf(radioWide)), Lines(kXkdRadioWideType3Dump));
  UseRadioType(4);
  EXPECT_EQ(Lines(DumpOf(radioWide)), Lines(kXkdRadioWideType3Dump));
}

TEST_F(XkdTest, RadioWideCallsNeedTheCallButtonInImageState1) {
  C_XKD_RADIO_WIDE_BLOCK block(&holder);
  struct Case {
    std::uint16_t state;
    std::int16_t type;
    std::uint8_t calls;  // bits 7-3 of byte 587: SelCall, CallAlert, RadioCheck, CallAlertVoice, QuickPTT
    std::array<std::uint8_t, 7> buttons;
    bool gives410;
  };
  // 410 needs three things at once: image state 1, a call feature switched on, and no button with
  // function 19. SelCall, CallAlert and RadioCheck count for type 2, CallAlertVoice only from type
  // 3 on, which is why 0x10 passes with type 2 and fails with type 3. The row with buttons 1 to 6
  // and 18 shows that other functions do not help, and the next row that button 7 is enough.
  const std::vector<Case> cases = {
      {2, 2, 0x80, {}, false},
      {0, 2, 0x80, {}, false},
      {1, 2, 0x00, {}, false},
      {1, 2, 0x80, {}, true},
      {1, 2, 0x40, {1, 2, 3, 4, 5, 6, 18}, true},
      {1, 2, 0x20, {0, 0, 0, 0, 0, 0, 19}, false},
      {1, 2, 0x80, {0, 0, 19, 0, 0, 0, 0}, false},
      {1, 2, 0x10, {}, false},
      {1, 3, 0x10, {}, true},
      {1, 4, 0x10, {0, 0, 0, 0, 0, 19, 0}, false},
      {1, 3, 0x08, {}, false},  // quick PTT is no call feature
      {2, 3, 0x10, {}, false},
  };
  for (const Case& c : cases) {
    Raw().SetState(c.state);
    UseRadioType(c.type);
    Raw().SetByte(587, c.calls);
    Buttons(c.buttons);
    EXPECT_EQ(Check(block), c.gives410 ? Texts{"410"} : Texts{})
        << "state " << c.state << " type " << c.type << " calls " << int{c.calls};
  }

  // Button 7 counts only in image state 1.
  Buttons({0, 0, 0, 0, 0, 0, 19});
  Raw().SetState(1);
  EXPECT_EQ(block.IsButtonFunction(19), 1);
  Raw().SetState(2);
  EXPECT_EQ(block.IsButtonFunction(19), 0);
}

TEST_F(XkdTest, RadioWideFieldsAndCopies) {
  C_XKD_RADIO_WIDE_BLOCK block(&holder);
  // Stored 0 shows 0, below the range 2..32 of the two display times.
  EXPECT_EQ(block.Validate(false), 0);
  // Both nibbles become 1 and show 2, the lowest value the two display times accept.
  Raw().SetByte(589, 0x11);
  EXPECT_EQ(block.Validate(false), 1);
  // Codes up to 9 show twice their value and later ones skip a step: 9 gives 18, 10 gives 22 and
  // 15 gives 32, so 20 cannot be shown. Writing the same code into both nibbles tests the two
  // fields with one byte.
  for (std::uint8_t stored = 1; stored <= 15; ++stored) {
    Raw().SetByte(589, static_cast<std::uint8_t>(stored << 4 | stored));
    const std::int32_t shown = stored <= 9 ? 2 * stored : 2 * stored + 2;
    EXPECT_EQ(block.IndReminderTime.Value(), shown) << int{stored};
    EXPECT_EQ(block.IDDisplayTime.Value(), shown) << int{stored};
  }
  // The loop left 589 at 0xFF, so both display times stand at their upper limit 32 while
  // AckDisplayTime is tried at its highest code, 15, which shows 16.
  Raw().SetByte(588, 0x0F);
  EXPECT_EQ(block.AckDisplayTime.Value(), 16);
  EXPECT_EQ(block.Validate(false), 1);
  Raw().SetByte(577, 0xC0 | 41);  // the spare bits are not checked, 41 is
  EXPECT_EQ(block.Validate(false), 0);
  Raw().SetByte(577, 0xC0 | 40);
  EXPECT_EQ(block.Validate(false), 1);

  // The voice-call and quick-PTT bits are copied from radio type 3 on;
  // everything else, the spares included, always.
  Pattern();
  C_CODEPLUG_IMAGE other;
  C_XKD_RADIO_WIDE_BLOCK copy(&other);
  UseRadioType(2);
  copy.CopyFrom(block);
  for (std::uint16_t i = 577; i <= 596; ++i) {
    const std::uint8_t expected = i == 587 ? Raw().GetByte(i) & 0xE7 : Raw().GetByte(i);
    EXPECT_EQ(other.GetRawData()->GetByte(i), expected) << i;
  }
  UseRadioType(3);
  copy.CopyFrom(block);
  for (std::uint16_t i = 577; i <= 596; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;
}

TEST_F(XkdTest, EmergencyRevertChannelAndReceiveModes) {
  codeplug.channels.assign(8, {});
  C_XKD_EMERGENCY_RECORD emergency(&holder);
  struct Case {
    const char* what;
    std::int32_t revert;
    std::int32_t squelch;
    // Channel numbers from 1, with the entry that replaces the default one. The first value of a
    // channel is its signalling, the second its receive DKQ; channels not listed keep the default,
    // which has both.
    std::vector<std::pair<std::uint16_t, test::FakeSignallingCodeplug::Channel>> channels;
    std::array<std::uint8_t, 7> buttons;
    Texts messages;
  };
  // A revert channel beyond the pool gives 250 alone. One inside it gives 403 without signalling
  // and, with squelch 1, 247 without receive DKQ. Squelch 1 also looks through the pool: a channel
  // without receive DKQ gives 249 when there is no revert channel, and 248 when a button has
  // function 18, whatever the revert channel. The order of the messages is part of the
  // expectation.
  const std::vector<Case> cases = {
      {"no revert channel", 0, 0, {}, {}, {}},
      {"revert channel 8 of 8", 8, 0, {}, {}, {}},
      {"revert channel 8 without signalling", 8, 0, {{8, {0, 1}}}, {}, {"403"}},
      {"revert channel 8 without receive DKQ", 8, 1, {{8, {1, 0}}}, {}, {"247"}},
      {"revert channel 8 without either", 8, 1, {{8, {0, 0}}}, {}, {"403", "247"}},
      {"revert channel 9 of 8", 9, 1, {}, {}, {"250"}},
      {"revert channel 128 of 8", 128, 1, {{8, {0, 0}}}, {}, {"250"}},
      {"none, a channel without receive DKQ", 0, 1, {{3, {1, 0}}}, {}, {"249"}},
      {"and an emergency button", 0, 1, {{3, {1, 0}}}, {0, 18, 0, 0, 0, 0, 0}, {"248", "249"}},
      {"button 7 does not count", 0, 1, {{3, {1, 0}}}, {0, 0, 0, 0, 0, 0, 18}, {"249"}},
      {"revert elsewhere with the button", 2, 1, {{3, {1, 0}}}, {18, 0, 0, 0, 0, 0, 0}, {"248"}},
      {"squelch 0 ignores receive modes", 0, 0, {{3, {1, 0}}}, {18, 0, 0, 0, 0, 0, 0}, {}},
      {"squelch 2 ignores receive modes", 0, 2, {{3, {1, 0}}}, {18, 0, 0, 0, 0, 0, 0}, {}},
      {"squelch 1, every channel with DKQ", 0, 1, {}, {18, 0, 0, 0, 0, 0, 0}, {}},
  };
  // State 1 is where button 7 counts for the radio-wide block, so the button 7 row shows that the
  // emergency check leaves it out even here.
  Raw().SetState(1);
  for (const Case& c : cases) {
    // Starts again from eight default channels, since the overrides of the previous case would
    // otherwise stay in the pool.
    codeplug.channels.assign(8, {});
    for (auto [number, channel] : c.channels) codeplug.channels[number - 1u] = channel;
    Buttons(c.buttons);
    emergency.RevertChannel.Set(c.revert);
    emergency.Squelch.Set(c.squelch);
    codeplug.channelReads = 0;
    EXPECT_EQ(Check(emergency), c.messages) << c.what;
  }

  // A revert channel beyond the pool is never looked up; with squelch 0
  // nothing else is read either.
  emergency.RevertChannel.Set(9);
  // The last case left function 18 on button 1, so squelch 0 is what keeps the button rule from
  // reading the channels.
  emergency.Squelch.Set(0);
  codeplug.channelReads = 0;
  Check(emergency);
  EXPECT_EQ(codeplug.channelReads, 0);

  // A private copy has no channel pool: nothing can be checked.
  C_CODEPLUG_IMAGE window;
  C_XKD_EMERGENCY_RECORD copy(&window);
  copy.CopyFrom(emergency);
  // 100 is beyond the eight channels of the first codeplug and would give 250 there.
  copy.RevertChannel.Set(100);
  EXPECT_EQ(Check(copy), Texts{});
}

TEST_F(XkdTest, EmergencyFieldsAndCopies) {
  C_XKD_EMERGENCY_RECORD emergency(&holder);
  EXPECT_EQ(emergency.Validate(false), 1);  // a zeroed record is valid

  struct Case {
    std::uint16_t address;
    std::uint8_t byte;
    C_CODEPLUG_ELEMENT* field;
    std::int32_t shown;
    std::int16_t valid;
  };
  // Each byte is tried on an otherwise zero record, so the Validate result depends on that byte
  // alone. Limits are taken from both sides: TxTime 75 passes and 80 fails, AckDelayDuration 2040
  // passes and 2048 fails, RevertChannel 128 passes and 129 fails. QueueRejectTime moves in
  // multiples of 11 but not evenly over the whole range, as 255 shows 2673 = 11 * 243.
  const std::vector<Case> cases = {
      {603, 0xF0, &emergency.TxTime, 80, 0},
      {603, 0xE0, &emergency.TxTime, 75, 1},
      {603, 0x0F, &emergency.RxTime, 80, 0},
      {606, 1, &emergency.QueueRejectTime, 11, 1},
      {606, 2, &emergency.QueueRejectTime, 22, 1},
      {606, 3, &emergency.QueueRejectTime, 33, 1},
      {606, 255, &emergency.QueueRejectTime, 2673, 1},
      {598, 0x0F, &emergency.LongKeyPressDuration, 3960, 1},
      {598, 0xF1, &emergency.LongKeyPressDuration, 264, 1},  // the spare nibble is not checked
      {599, 248, &emergency.AckDelayDuration, 2040, 1},
      {599, 249, &emergency.AckDelayDuration, 2048, 0},
      {604, 128, &emergency.RevertChannel, 128, 1},
      {604, 129, &emergency.RevertChannel, 129, 0},
      {605, 0x07, &emergency.Spare605, 7, 1},
      {607, 0xFF, &emergency.Spare607, 255, 1},
  };
  for (const Case& c : cases) {
    Raw().SetByte(c.address, c.byte);
    EXPECT_EQ(c.field->Value(), c.shown) << c.address << " " << int{c.byte};
    EXPECT_EQ(emergency.Validate(false), c.valid) << c.address << " " << int{c.byte};
    // Back to zero, or an invalid value would make Validate fail for the following cases too.
    Raw().SetByte(c.address, 0);
  }

  Pattern();
  C_CODEPLUG_IMAGE other;
  C_XKD_EMERGENCY_RECORD copy(&other);
  copy.CopyFrom(emergency);
  for (std::uint16_t i = 597; i <= 607; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;
}

TEST_F(XkdTest, StatusEntries) {
  C_STATUS_RECORD status(&holder);
  // All zero: every entry value 0 is below 1.
  EXPECT_EQ(status.Validate(false), 0);
  // 1 is the lowest entry value allowed, and all entries need it before the record is valid.
  for (auto& entry : status.Entries) entry.EntryValue.Set(1);
  EXPECT_EQ(status.Validate(false), 1);
  // Entries are three bytes apart, so entry 5 has its enable field at 611 + 5 * 3 = 626.
  EXPECT_EQ(status.Entries[5].EntryEnable.Address(), 611 + 15);
  EXPECT_EQ(status.Entries[7].EntryValue.Address(), 633);

  struct Case {
    std::uint16_t state;
    std::int32_t designated;
    std::uint8_t enabled;  // bit j: entry j enabled
    std::array<std::uint8_t, 7> buttons;
    Texts messages;
  };
  // 419 says that the designated entry is not enabled: 7 fails with 0x7F, which enables entries 0
  // to 6, and passes with 0x80. 418 follows it in the rows where no entry is enabled and a button
  // has function 20 in image state 1. Button 7 counts there, and state 2 drops the message.
  const std::vector<Case> cases = {
      {1, 0, 0x01, {}, {}},
      {1, 7, 0x7F, {}, {"419"}},
      {1, 7, 0x80, {20, 0, 0, 0, 0, 0, 0}, {}},
      {1, 3, 0x00, {20, 0, 0, 0, 0, 0, 0}, {"419", "418"}},
      {1, 3, 0x00, {0, 0, 0, 0, 0, 0, 20}, {"419", "418"}},
      {1, 3, 0x00, {}, {"419"}},
      {2, 3, 0x00, {20, 0, 0, 0, 0, 0, 0}, {"419"}},
      {1, 2, 0x04, {0, 0, 0, 0, 0, 20, 0}, {}},
  };
  for (const Case& c : cases) {
    Raw().SetState(c.state);
    Buttons(c.buttons);
    status.DesignatedStatus.Set(c.designated);
    for (std::size_t j = 0; j < status.Entries.size(); ++j)
      status.Entries[j].EntryEnable.Set((c.enabled >> j) & 1);
    EXPECT_EQ(Check(status), c.messages) << c.designated << " " << int{c.enabled};
  }

  Pattern();
  C_CODEPLUG_IMAGE other;
  C_STATUS_RECORD copy(&other);
  copy.CopyFrom(status);
  for (std::uint16_t i = 608; i <= 633; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;
  // The record ends at 633. The source holds 217 at 634, so a copy that ran one byte too far would
  // show here.
  EXPECT_EQ(other.GetRawData()->GetByte(634), 0);
}

}  // namespace
}  // namespace kvt
