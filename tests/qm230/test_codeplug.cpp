// The whole QM230-family codeplug: a valid image of each mode passes every
// check and validation leaves it as it is; each block's rules log their
// messages in the order the personality runs them; the mode switch rebuilds
// the table, the scan configurations and the checksums from the image; copy,
// checksums and dump.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/qm230/qm230_fixture.h"

namespace kvt::test {
namespace {

using CodeplugTest230 = Qm230Test;

TEST_F(CodeplugTest230, AValidImageOfEachModePassesAndStaysAsItIs) {
  // Covers the smallest and the largest table of each mode, 80 channels in the large one and 16 in
  // the small one.
  for (const QM230_CODEPLUG_PLAN& plan :
       {Qm230Plan(true, 1), Qm230Plan(true, 3), Qm230Plan(true, 80), Qm230Plan(false, 1), Qm230Plan(false, 16)}) {
    SCOPED_TRACE(testing::Message() << plan.large << " " << plan.channels);
    C_CODEPLUG_CONTAINER codeplug;
    const Bytes image = Qm230CodeplugImage(plan);
    PutImage(codeplug, image);
    EXPECT_EQ(codeplug.GetImageState(), plan.large ? 1 : 2);
    EXPECT_EQ(codeplug.personality.ChannelCount(), plan.channels);
    EXPECT_EQ(codeplug.Validate(), 1);
    // A pass is not silent: it leaves exactly one entry, the information message 21.
    EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{{21, SEVERITY_INFORMATION, {}}}));
    // Validation only reads. Comparing the whole image would reveal any field it corrected on the
    // way.
    EXPECT_EQ(Image(codeplug), image);
  }
}

// One fault put into a valid large image with five channels, and the log it
// gives: the radio-wide cross-check, the scan cross-checks of A then B, the
// channels last.
struct FAULT_CASE {
  const char* name;
  // Applied after the valid image is loaded, straight on the fields, so the checks run on a
  // codeplug that is wrong in just this respect.
  std::function<void(C_PERSONALITY&)> fault;
  std::vector<LOGGED> logged;  // empty: the codeplug passes
};

std::vector<FAULT_CASE> FaultCases() {
  using P = C_PERSONALITY;
  return {
      {"power-up channel beyond the table", [](P& p) { p.radioWide.POWER_UP_CHANNEL.Set(6); }, {Rule(122)}},
      {"power-up channel none", [](P& p) { p.radioWide.POWER_UP_CHANNEL.Set(255); }, {}},
      {"power-up channel the last", [](P& p) { p.radioWide.POWER_UP_CHANNEL.Set(5); }, {}},
      {"memory channel 1 beyond", [](P& p) { p.radioWide.MEMORY_CHANNEL1.Set(9); }, {Rule(200)}},
      {"memory channel 2 beyond", [](P& p) { p.radioWide.MEMORY_CHANNEL2.Set(6); }, {Rule(201)}},
      {"memory channel 1 programmable without button 11",
       [](P& p) { p.radioWide.MEMORY_CHANNEL1_PROGRAM.Set(1); },
       {Rule(202)}},
      {"memory channel 2 programmable with button 12",
       [](P& p) { p.radioWide.MEMORY_CHANNEL2_PROGRAM.Set(1), p.radioWide.Buttons[5].Set(12); },
       {}},
      {"both programmable, neither button",
       [](P& p) { p.radioWide.MEMORY_CHANNEL1_PROGRAM.Set(1), p.radioWide.MEMORY_CHANNEL2_PROGRAM.Set(1); },
       {Rule(202), Rule(202)}},
      {"button 3 function 5 without line mode 6", [](P& p) { p.radioWide.Buttons[2].Set(5); }, {Rule(197)}},
      {"button 3 function 5 with line 4 mode 6",
       [](P& p) { p.radioWide.Buttons[2].Set(5), p.radioWide.GpModes[3].Set(6); },
       {}},
      {"line mode 6 without button function 5", [](P& p) { p.radioWide.GpModes[0].Set(6); }, {Rule(196)}},
      {"button function 6 without line mode 7", [](P& p) { p.radioWide.Buttons[0].Set(6); }, {Rule(195)}},
      {"line mode 7 without button function 6", [](P& p) { p.radioWide.GpModes[5].Set(7); }, {Rule(194)}},
      {"option board 2 with button function 9",
       [](P& p) { p.radioWide.OPTION_BOARD.Set(2), p.radioWide.Buttons[1].Set(9); },
       {Rule(125)}},
      {"option board 1 with button function 8",
       [](P& p) { p.radioWide.OPTION_BOARD.Set(1), p.radioWide.Buttons[1].Set(8); },
       {}},
      {"scan A designated channel beyond", [](P& p) { p.scanA->DesignatedTxChannel.Set(6); }, {Rule(259)}},
      {"scan B priority channel beyond", [](P& p) { p.scanB->PriorityChannel.Set(7); }, {Rule(144)}},
      {"scan A list, two entries beyond, said once",
       [](P& p) { p.scanA->ChannelList[3].Set(6), p.scanA->ChannelList[9].Set(8); },
       {Rule(146)}},
      {"scan channels none",
       [](P& p) { p.scanB->DesignatedTxChannel.Set(255), p.scanB->ChannelList[0].Set(255); },
       {}},
      {"a channel rule",
       [](P& p) { p.channelTable->Record(4)->ForcedMonitorEnable.Set(1); },
       {Rule(187), Entry(193, 4)}},
      {"everything in its order",
       [](P& p) {
         // The faults are set in the reverse of the expected log order. The order of the messages
         // can therefore come only from the order in which validation visits the blocks.
         p.channelTable->Record(2)->SideTone.Set(1);
         p.scanB->PriorityChannel.Set(7);
         p.scanA->DesignatedTxChannel.Set(6);
         p.radioWide.POWER_UP_CHANNEL.Set(6);
       },
       {Rule(122), Rule(259), Rule(144), Rule(190), Entry(193, 2)}},
  };
}

TEST_F(CodeplugTest230, EachRuleBreakLogsItsMessage) {
  for (const FAULT_CASE& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    // A new container for each case keeps one fault from reaching the next.
    C_CODEPLUG_CONTAINER codeplug;
    PutImage(codeplug, Qm230CodeplugImage(Qm230Plan(true, 5)));
    c.fault(codeplug.personality);
    const std::int16_t result = codeplug.Validate();
    // An empty list means a pass, and a pass still logs message 21, so the expected log is spelled
    // out here instead of being compared with the empty list.
    if (c.logged.empty()) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{{21, SEVERITY_INFORMATION, {}}}));
    } else {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Logged(codeplug.GetLog()), c.logged);
    }
  }
}

// The blocks check these fields without a rule of their own; the container
// then says which part failed, so the log never leaves a failure unexplained.
TEST_F(CodeplugTest230, FieldsOutOfRangeNameThePersonality) {
  struct CASE {
    const char* name;
    // Takes the container and not only the personality, because two of the faults are written as
    // raw image bytes.
    std::function<void(C_CODEPLUG_CONTAINER&)> fault;
  };
  // Byte 245 belongs to scan configuration A, which starts at 244, and byte 312 is the channel
  // count, with 129 the first value above the limit. For the tone, a longer half period means a
  // lower frequency, so a large value takes it below the minimum.
  const std::vector<CASE> cases = {
      // 30 W, above the radio's maximum of 25 W.
      {"radio-wide power", [](C_CODEPLUG_CONTAINER& c) { c.personality.radioWide.RF_POWER_1.Set(30); }},
      {"single tone below 300 Hz",
       [](C_CODEPLUG_CONTAINER& c) { c.personality.singleTone.Tones[2]->Frequency.HalfPeriod().Set(5000); }},
      {"scan reset timer above 30 s", [](C_CODEPLUG_CONTAINER& c) { c.GetRawData()->SetByte(245, 0xF0); }},
      {"channel count above 128", [](C_CODEPLUG_CONTAINER& c) { c.GetRawData()->SetByte(312, 129); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    C_CODEPLUG_CONTAINER codeplug;
    PutImage(codeplug, Qm230CodeplugImage(Qm230Plan(true, 3)));
    c.fault(codeplug);
    EXPECT_EQ(codeplug.Validate(), 0);
    // The container's entry is the only one in the log. The rule breaks in the test before do not
    // get it, because their own messages already explain the failure.
    EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{{429, SEVERITY_ERROR, {}, {"Personality Data"}}}));
  }
}

TEST_F(CodeplugTest230, ANewCodeplugIsLargeWithOneChannel) {
  C_CODEPLUG_CONTAINER codeplug;
  C_PERSONALITY& p = codeplug.personality;
  // Without any image loaded, the constructor alone must leave a usable large codeplug, with its
  // scan configurations, second checksum and one channel in place.
  EXPECT_EQ(p.GetMode(), CODEPLUG_MODE_LARGE);
  ASSERT_NE(p.channelTable, nullptr);
  EXPECT_EQ(p.channelTable->CurrentSize(), 1);
  EXPECT_EQ(p.channelTable->Record(1)->Address(), 512);
  EXPECT_NE(p.scanA, nullptr);
  EXPECT_NE(p.largePartChecksum, nullptr);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(312), 1);
  // Its checksums cover the ranges of the large mode.
  codeplug.GetRawData()->SetByte(100, 0x21);
  codeplug.GetRawData()->SetByte(2000, 0x42);
  codeplug.UpdateChecksums();
  // The sum starts at 0xAB, adds the bytes below 378 and keeps the low eight bits. In a new
  // codeplug only bytes 0, 100 and 312 contribute: 171 + 59 + 33 + 1 = 264, which leaves 8.
  EXPECT_EQ(codeplug.GetRawData()->GetByte(378), (0xAB + 59 + 0x21 + 1) & 0xFF);
  // The second sum has the same start value and covers the large part. Byte 518 lies in record 1,
  // which starts at 512, and is read back because a new channel may hold something there.
  EXPECT_EQ(codeplug.GetRawData()->GetByte(2559), (0xAB + 0x42 + codeplug.GetRawData()->GetByte(518)) & 0xFF);
}

TEST_F(CodeplugTest230, EveryModeChangeRebuildsFromTheImage) {
  C_CODEPLUG_CONTAINER codeplug;
  C_PERSONALITY& p = codeplug.personality;
  // A value other than 59 is planted in byte 0, so that the mode change can be seen to write it
  // again. The same is done before each later switch that checks this byte.
  codeplug.GetRawData()->SetByte(0, 7);
  // Written behind the table's back: the table still has one record, and only a rebuild from the
  // image can bring it to five.
  codeplug.GetRawData()->SetByte(312, 5);
  codeplug.SetMode(CODEPLUG_MODE_SMALL);
  EXPECT_EQ(codeplug.GetImageState(), 2);
  // The small mode has no scan configurations and no second checksum, and the pointers become
  // null. Code that uses them has to check the mode or the pointer, and must not keep a pointer
  // across a mode change.
  EXPECT_EQ(p.scanA, nullptr);
  EXPECT_EQ(p.scanB, nullptr);
  EXPECT_EQ(p.largePartChecksum, nullptr);
  EXPECT_EQ(p.channelTable->Mode(), 2);
  EXPECT_EQ(p.channelTable->CurrentSize(), 5);
  EXPECT_EQ(p.channelTable->Record(5)->Address(), 271);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);

  // Another count, the same mode again: the table follows the image.
  codeplug.GetRawData()->SetByte(312, 3);
  codeplug.GetRawData()->SetByte(0, 7);
  codeplug.SetMode(CODEPLUG_MODE_SMALL);
  EXPECT_EQ(p.channelTable->CurrentSize(), 3);
  // With three records the first lies at 286 - 45 = 241. Had the count of 5 been kept, it would be
  // at 211.
  EXPECT_EQ(p.channelTable->Record(1)->Address(), 241);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);

  codeplug.SetMode(CODEPLUG_MODE_LARGE);
  EXPECT_EQ(p.channelTable->Mode(), 1);
  // The count of 3 carries over through the image, while the address now follows the ascending
  // layout: 512 + 2 * 15 = 542.
  EXPECT_EQ(p.channelTable->Record(3)->Address(), 542);
  ASSERT_NE(p.scanA, nullptr);
  EXPECT_EQ(p.scanA->Base(), 244);
  EXPECT_EQ(p.scanB->Base(), 265);

  AssertRecorder asserts;
  codeplug.GetRawData()->SetByte(0, 7);
  // An unknown mode is reported and the large mode stays in force, yet byte 0 is still written
  // again. A refused mode is thus not a call without effect.
  p.SetMode(3);
  EXPECT_TRUE(asserts.Saw("dm/personal", 394));
  EXPECT_EQ(p.GetMode(), 1);
  EXPECT_EQ(p.channelTable->Mode(), 1);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);
}

TEST_F(CodeplugTest230, TheSmallModeChecksumsOnlyItsOwnBytes) {
  C_CODEPLUG_CONTAINER codeplug;
  PutImage(codeplug, Qm230CodeplugImage(Qm230Plan(false, 4)));
  // Changes a byte inside the summed range, so that the checksum has to be worked out again.
  codeplug.personality.radioWide.FIXED_VOL.Set(200);
  codeplug.UpdateChecksums();
  const Bytes image = Image(codeplug);
  // Adds up the bytes 0 to 377 here, independently of the codeplug's own code, and leaves out byte
  // 378, where the result is stored.
  unsigned sum = 0xAB;
  for (std::size_t i = 0; i < 378; ++i) sum += image[i];
  EXPECT_EQ(image[378], sum & 0xFF);
  EXPECT_EQ(codeplug.Validate(), 1);
}

TEST_F(CodeplugTest230, CopyMakesTheOtherCodeplugEqual) {
  for (bool large : {true, false}) {
    SCOPED_TRACE(large);
    C_CODEPLUG_CONTAINER source;
    C_CODEPLUG_CONTAINER target;
    PutImage(source, Qm230CodeplugImage(Qm230Plan(large, 7)));
    // Same mode as the source but only two channels, so the copy has to grow the target's table
    // and not merely overwrite it.
    PutImage(target, Qm230CodeplugImage(Qm230Plan(large, 2)));
    source.personality.radioWide.RF_POWER_1.Set(10);
    // Record 6 does not exist in the target before the copy, so its alias can arrive only if the
    // table has grown.
    source.personality.channelTable->Record(6)->SetAliasText("H12");
    source.personality.singleTone.Tones[1]->Frequency.Set(1750);
    target.CopyFrom(source);
    EXPECT_EQ(target.personality.channelTable->CurrentSize(), 7);
    EXPECT_EQ(target.personality.channelTable->IsEqual(*source.personality.channelTable), 1);
    // The copied records must belong to the target's image, or edits to the copy would reach the
    // source.
    EXPECT_EQ(target.personality.channelTable->Record(6)->Holder(), &target.image);
    // Compares the whole images, which also covers the bytes that no channel record owns.
    EXPECT_EQ(Image(target), Image(source));
    EXPECT_EQ(target.Validate(), 1);
  }
}

TEST_F(CodeplugTest230, TheDumpShowsTheScanListsAndTheChannels) {
  C_CODEPLUG_CONTAINER small;
  PutImage(small, Qm230CodeplugImage(Qm230Plan(false, 1)));
  std::ostringstream out;
  small.personality.Dump(out);
  // The full text is compared, so a changed label, order or line break fails here. No scan section
  // appears, since the small mode has none. The single record of a descending table lies at 271,
  // printed as 0x10f.
  EXPECT_EQ(out.str(), R"(## Personality Data ##

Channel Table: Current size = 1 Maximum Table size = 16
Channel Number 1
Channel Offset: 0x10f
PreEmphDeEmph 0x0
RxOnly 0x0
InhibitChannelSelection 0x0
AutoResetTxInhibit 0x0
TalkAround 0x0
ForcedMonitorEnable 0x0
AutoResetMode 0x0
Alias 0x0
PowerLevel 0x0
TxInhibitMode 0x0
PTTKeyupTone 0x0
PTTDekeyTone 0x0
Call1Tone 0x0
Call2Tone 0x0
DecodeTone 0x0
PTTKeyupMode 0x0
PTTDekeyEnable 0x0
Call1Enable 0x0
Call2Enable 0x0
DecodeEnable 0x0
RxSquelch 0x0
Monitor1Squelch 0x0
Monitor2Squelch 0x0
Channel Alias: 000
ClockShift 0x0
SideTone 0x0
TxTOT 0x0
OptionBoardEnable 0x0
TOC 0x0
TxDKQMode 0x0
TxDKQCode 0x0
BusyChannelLockout 0x0
KQOverride 0x0
RxDKQMode 0x0
RxDKQCode 0x0
TxFrequency 450000000Hz
RxFrequency 450000000Hz
INFORMATION: only a small amount of personality data printed
)");

  C_CODEPLUG_CONTAINER large;
  PutImage(large, Qm230CodeplugImage(Qm230Plan(true, 2)));
  std::ostringstream text;
  large.personality.Dump(text);
  const std::string s = text.str();
  // The large dump is searched for its section headings only, each with its first value, because
  // the fields themselves are not the point here.
  const auto a = s.find("Scan Configuration A\nSpare1                = 0\n");
  const auto b = s.find("Scan Configuration B\nSpare1                = 0\n");
  const auto table = s.find("Channel Table: Current size = 2 Maximum Table size = 80\n");
  // All three headings must be found before their order is compared. A missing one gives npos, the
  // largest value, and could pass as a late position.
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(table, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, table);
}

}  // namespace
}  // namespace kvt::test
