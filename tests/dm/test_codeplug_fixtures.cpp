// Whole codeplugs of each radio type, each with a few known faults, and the
// validation log each must give, message by message: the first pass writes
// nothing, the second pass writes its messages block by block in the order
// radio-wide, emergency, group/repeat, alerts, scan A and B, the four 5-tone
// tables, multicall 1 and 2, the channels, then the XKD records, the call
// list and the status record.

#include <gtest/gtest.h>

#include <set>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

const LOGGED kPassed{22, SEVERITY_INFORMATION, {}};

struct FAULTY_IMAGE {
  const char* name;
  std::int16_t radioType;
  void (*faults)(IMAGE& image);
  std::vector<LOGGED> log;
};

// Type 1: three 20-byte channels from 968, no pools.
void Type1Faults(IMAGE& m) {
  m.Set(159, {5});                   // button 1 is function 5, no GP line is function 4
  m.Set(666, {3});                   // scan A's priority channel is channel 4
  m.Bits(832 + 24 + 7, 0x80, 0x80);  // decoder 3: group alert without group enable
  const std::uint32_t c2 = m.Channel(2);
  m.Bits(c2, 0x40, 0x40);                             // channel 2 receive only...
  m.Bits(c2 + 10, 0x30, 0x10);                        // ...with a transmit DKQ mode
  m.ChannelFrequencies(3, 480'000'000, 450'000'000);  // channel 3 transmits above the band
  m.Bits(m.Channel(1) + 19, 0x3F, 5);                 // a signalling index with no signalling systems at all
  m.Word(142, 0xFFFF);                                // what would be a pool pointer in the other types
  m.Set(639, {0x5A});                                 // and their checksum
}

// Type 2: pools at 328 (three channels), 402 (two systems), 450 (one entry).
void Type2Faults(IMAGE& m) {
  m.Bits(191, 0x20, 0x20);             // the emergency reverts...
  m.Set(192, {5});                     // ...to channel 6
  m.Set(961, {0x11});                  // multicall 2: first variable digit runs from 1 to 1
  m.Bits(m.Channel(1) + 19, 0x3F, 1);  // channel 1 receives with system 1, transmits with none
  m.Bits(m.Channel(3) + 19, 0x3F, 3);  // channel 3 uses system 3 of 2
  m.Bits(m.Channel(3) + 20, 0x3F, 3);
  m.Set(604, {2});                     // XKD emergency reverts to channel 2, which has no signalling
  m.Set(m.CallListEntry(1) + 3, {4});  // the call-list entry reverts to channel 4
}

// Type 3: as type 2 without those faults, with the status record.
void Type3Faults(IMAGE& m) {
  m.Set(931 + 1, {8});          // auto-acknowledge entry 2 reverts to channel 9...
  m.Bits(931 + 2, 0x80, 0x80);  // ...and is enabled
  m.Bits(587, 0x80, 0x80);      // selective calls without a button for them
  m.Bits(609, 0x07, 7);         // the designated status entry 7 is not enabled
  const std::uint32_t c1 = m.Channel(1);
  m.Bits(c1, 0x08, 0x08);  // talkaround on channel 1, whose only talkaround key is button 7
  m.ChannelFrequencies(1, 450'000'000, 451'000'000);
  m.Set(184, {8});
}

// Type 4: the voting codeplug.
void Type4Faults(IMAGE& m) {
  m.Set(m.Channel(1) + 7, {0xFD});  // channel 1: squelch 3, monitors 7 and 5, no DKQ, no decoding
  m.Bits(148, 0x80, 0x80);          // serial download...
  m.Bits(185, 0xC0, 0x80);          // ...to the option-board data, which is empty
  for (std::uint32_t a = 3528; a <= 3592; ++a) m.Set(a, {0x77});  // pool-region bytes behind the pools
  m.Set(612 + 9, {0});  // status entry 3 has value 0: the record fails its own check
}

const FAULTY_IMAGE kFaultyImages[] = {
    {"Type1",
     1,
     Type1Faults,
     {Rule(139), Rule(145), Rule(261), Entry(241, 3), Rule(265), Entry(194, 2), Entry(194, 3)}},
    {"Type2",
     2,
     Type2Faults,
     {Rule(250), Rule(260), Rule(416), Entry(194, 1), Rule(411), Entry(194, 3), Rule(403), Rule(412),
      Entry(406, 1)}},
    {"Type3", 3, Type3Faults, {Rule(251), Entry(241, 2), Rule(410), Rule(419)}},
    {"Type4",
     4,
     Type4Faults,
     {BlockValues("Status Block"), Rule(397), Rule(255), Rule(172), Rule(172), Rule(172), Entry(194, 1)}},
};

class CodeplugImageTest : public FirstModelCodeplugTest, public ::testing::WithParamInterface<FAULTY_IMAGE> {};

TEST_P(CodeplugImageTest, BaseImagePassesWithJustTheClosingMessage) {
  IMAGE image({.radioType = GetParam().radioType});
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  LoadImage(saved, working, image.Bytes(), GetParam().radioType);
  EXPECT_EQ(working.Validate(), 1);
  EXPECT_EQ(Logged(working.GetLog()), std::vector<LOGGED>{kPassed});
}

TEST_P(CodeplugImageTest, FaultsGiveTheirMessagesInOrder) {
  IMAGE image({.radioType = GetParam().radioType});
  GetParam().faults(image);
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  LoadImage(saved, working, image.Bytes(), GetParam().radioType);
  EXPECT_EQ(working.Validate(), 0);
  EXPECT_EQ(Logged(working.GetLog()), GetParam().log);
  // A second validation clears the log first.
  EXPECT_EQ(working.Validate(), 0);
  EXPECT_EQ(Logged(working.GetLog()), GetParam().log);
}

TEST_P(CodeplugImageTest, ValidationChangesNothingButTheChecksums) {
  IMAGE image({.radioType = GetParam().radioType});
  GetParam().faults(image);
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  LoadImage(saved, working, image.Bytes(), GetParam().radioType);
  const std::vector<std::uint8_t> before = ImageOf(working);
  working.Validate();
  const std::vector<std::uint8_t> after = ImageOf(working);
  std::set<std::uint32_t> checksums = {339, 353, 437, 511, 4735};
  if (GetParam().radioType >= 2) checksums.insert(639);
  for (std::uint32_t i = 0; i < before.size(); ++i) {
    if (!checksums.contains(i)) {
      EXPECT_EQ(after[i], before[i]) << "image byte " << i;
    }
  }
  // The checksums now match, which a second validation leaves alone.
  working.Validate();
  EXPECT_EQ(ImageOf(working), after);
}

std::string ImageName(const ::testing::TestParamInfo<FAULTY_IMAGE>& image) { return image.param.name; }

INSTANTIATE_TEST_SUITE_P(RadioTypes, CodeplugImageTest, ::testing::ValuesIn(kFaultyImages), ImageName);

}  // namespace
}  // namespace kvt::test
