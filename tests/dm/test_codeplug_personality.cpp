// The personality of the QM470 family: its pools and option-board data by
// radio type, the mode switch, checksums, which blocks take part in
// validation, copy and dump, and the check context its blocks consult.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

using PersonalityTest = FirstModelCodeplugTest;

// The cast lets a test write its radio types as plain int literals while its loops still run over
// 16-bit values.
std::vector<std::int16_t> RadioTypes(std::initializer_list<int> types) {
  std::vector<std::int16_t> out;
  for (int type : types) out.push_back(static_cast<std::int16_t>(type));
  return out;
}

TEST_F(PersonalityTest, NewCodeplugHasTheTypeOneTableWithOneChannel) {
  // Nothing is loaded in this test, so what follows is the state the constructor alone leaves
  // behind: mode 1, a type 1 channel table with one channel, and no call list or signalling pool.
  C_CODEPLUG_CONTAINER codeplug;
  C_PERSONALITY_KVTW& p = Blocks(codeplug);
  ASSERT_NE(p.channelPool, nullptr);
  EXPECT_EQ(p.channelPool->Kind(), POOL_KIND_CHANNEL_TABLE);
  EXPECT_EQ(p.channelPool->Base(), 968);
  EXPECT_EQ(p.channelPool->Count(), 1);
  // Before any load the channels have the 20-byte layout of the table's stride.
  ASSERT_NE(p.channelPool->Get(1), nullptr);
  EXPECT_TRUE(p.channelPool->Get(1)->IsCompact());
  EXPECT_EQ(p.callListPool, nullptr);
  EXPECT_EQ(p.signallingPool, nullptr);
  EXPECT_EQ(p.GetMode(), 1);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);
  EXPECT_EQ(p.optionBoardData->Base(), 512);
}

// The channel pool's addresses must be derived from the pointer in the image, not be constants, so
// the same checks run with two pointers. Call list and signalling entries are compared with where
// the image builder put them.
TEST_F(PersonalityTest, PoolsFollowTheDirectoryOfTheLoadedCodeplug) {
  for (std::uint16_t pointer : {std::uint16_t{328}, std::uint16_t{1000}}) {
    IMAGE image({.radioType = 2, .channelPointer = pointer});
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    LoadImage(saved, working, image.Bytes(), 2);
    // LoadImage fills two codeplugs, and both must end up with pools that match the image.
    for (C_CODEPLUG_CONTAINER* codeplug : {&saved, &working}) {
      C_PERSONALITY_KVTW& p = Blocks(*codeplug);
      ASSERT_NE(p.channelPool, nullptr);
      EXPECT_EQ(p.channelPool->Kind(), POOL_KIND_CHANNEL);
      EXPECT_EQ(p.channelPool->Count(), 3);
      // The count sits at pointer + 641 and the first channel directly after it: 969 and 970 for
      // pointer 328, 1641 and 1642 for pointer 1000.
      EXPECT_EQ(p.channelPool->Get(1)->Address(), pointer + 642);
      EXPECT_EQ(p.channelPool->CountElement().Address(), pointer + 641);
      ASSERT_NE(p.signallingPool, nullptr);
      EXPECT_EQ(p.signallingPool->Count(), 2);
      EXPECT_EQ(p.signallingPool->Get(1)->Address(), image.SignallingSystem(1));
      ASSERT_NE(p.callListPool, nullptr);
      EXPECT_EQ(p.callListPool->Get(1)->Address(), image.CallListEntry(1));
      EXPECT_EQ(p.optionBoardData->Base(), 512);
    }
  }
}

// The channel table starts at 968 and has room for 128 channels of 20 bytes, so it ends at 968 +
// 128 x 20 = 3528, which is where the option-board data of type 1 begin.
TEST_F(PersonalityTest, TypeOneKeepsItsOptionBoardDataAfterTheChannelTable) {
  IMAGE image({.radioType = 1});
  // Fills the 65 bytes of the block with 28 to 92, so that a value names its own address: 28 at
  // 3528 is the ID, 29 at 3529 the length, and 30 the first of 63 data bytes.
  for (std::uint32_t a = 3528; a <= 3592; ++a) image.Set(a, {static_cast<std::uint8_t>(a - 3500)});
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  LoadImage(saved, working, image.Bytes(), 1);
  C_PERSONALITY_KVTW& p = Blocks(working);
  EXPECT_EQ(p.optionBoardData->Base(), 3528);
  EXPECT_EQ(p.optionBoardData->Data[0].Value(), 30);  // data byte 1 at 3530
  std::ostringstream dump;
  p.Dump(dump);
  EXPECT_NE(dump.str().find("Internal Tavik 2 Option Board:\nOptionBoardID     = 28\nOptionBoardLength = 29\n"),
            std::string::npos);

  // A later codeplug of another type finds its data block at 512 again.
  IMAGE next({.radioType = 2});
  next.Set(512, {0x31});
  // The same two containers are loaded again on purpose. A base of 3528 left over from type 1
  // would make the type 2 codeplug read its option-board data from the wrong place.
  LoadImage(saved, working, next.Bytes(), 2);
  EXPECT_EQ(Blocks(working).optionBoardData->Base(), 512);
  EXPECT_EQ(Blocks(working).optionBoardData->Data.size(), 63u);
}

// Pointers 0 and 100 would put the channel count at 641 and 741, below the 969 that pointer 328
// gives. Pointer 4095 would put it at 4736, one past the last checksum byte, and 0xFFFF + 641 no
// longer fits 16 bits. The pool must then be present but empty.
TEST_F(PersonalityTest, PoolPointerNoPoolCanHaveTouchesNoOtherBytes) {
  for (std::uint16_t pointer :
       {std::uint16_t{0}, std::uint16_t{100}, std::uint16_t{4095}, std::uint16_t{0xFFFF}}) {
    IMAGE image({.radioType = 2});
    image.Word(142, pointer);
    C_CODEPLUG_CONTAINER codeplug;
    UseRadioType(2);
    codeplug.SetMode(1);
    codeplug.Load(TRANSFER_WHOLE_IMAGE, image.Bytes());
    // The recorder starts after the load, so it hears the second SetMode and the reads that
    // follow, not the loading itself.
    AssertRecorder asserts;
    codeplug.SetMode(1);
    C_PERSONALITY_KVTW& p = Blocks(codeplug);
    ASSERT_NE(p.channelPool, nullptr);
    EXPECT_EQ(p.channelPool->Count(), 0) << pointer;
    EXPECT_EQ(p.ChannelCount(), 0);
    // SetMode writes 59 to byte 0 and may change nothing else. Comparing the whole image also
    // catches a stray write through a misplaced pool.
    std::vector<std::uint8_t> expected = image.Bytes();
    expected[0] = 59;
    EXPECT_EQ(ImageOf(codeplug), expected) << pointer;
    // Nothing is looked at outside the image either.
    EXPECT_FALSE(asserts.Saw("dm/rawdata", 42)) << pointer;
    // An unusable channel pointer costs a type 2 codeplug its validity, whereas type 1 does not
    // look at this word.
    EXPECT_EQ(codeplug.Validate(), 0);
  }
}

TEST_F(PersonalityTest, RefusedModeKeepsPoolsAndModeButStillWritesFirstByteAndStun) {
  C_CODEPLUG_CONTAINER codeplug;
  C_PERSONALITY_KVTW& p = Blocks(codeplug);
  // The raw pointer is kept to show that the pool is the same object afterwards. A pool that was
  // rebuilt with equal contents would normally have another address.
  C_CHANNEL_POOL* pool = p.channelPool.get();
  // Both bytes start with values that SetMode has to change, otherwise its writes could not be
  // seen.
  codeplug.GetRawData()->SetByte(0, 0);
  codeplug.GetRawData()->SetByte(182, 0xFF);
  AssertRecorder asserts;
  p.SetMode(3);
  EXPECT_TRUE(asserts.Saw("dm/personal", 417));
  EXPECT_EQ(p.channelPool.get(), pool);
  EXPECT_EQ(p.GetMode(), 1);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);
  // Only the lowest bit of byte 182 is cleared, and the other seven keep their value.
  EXPECT_EQ(codeplug.GetRawData()->GetByte(182), 0xFE);
}

// The block from 512 has its checksum at 639 from type 2 on. In type 1 UpdateChecksums must leave
// that byte alone, so the 0x5A written below has to survive. The blocks from 0 and from 640 get
// their checksums at 339 and 4735 in both types.
TEST_F(PersonalityTest, XkdChecksumOnlyInTheXkdTypes) {
  for (const std::int16_t type : RadioTypes({1, 2})) {
    IMAGE image({.radioType = type});
    image.Set(639, {0x5A});
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    LoadImage(saved, working, image.Bytes(), type);
    working.personality.UpdateChecksums();
    const std::uint8_t expected = type == 1 ? 0x5A : BLOCK_CHECKSUM::Compute(*working.GetRawData(), 512, 639);
    EXPECT_EQ(working.GetRawData()->GetByte(639), expected) << type;
    EXPECT_EQ(working.GetRawData()->GetByte(339), BLOCK_CHECKSUM::Compute(*working.GetRawData(), 0, 339));
    EXPECT_EQ(working.GetRawData()->GetByte(4735), BLOCK_CHECKSUM::Compute(*working.GetRawData(), 640, 4735));
  }
}

// Plants three faults at once and still expects a pass. The bad pointer fails a type 2 codeplug
// and the bad status value fails types 3 and 4, as the neighbouring tests show.
TEST_F(PersonalityTest, TypeOneChecksNoXkdRecordNorPoolDirectory) {
  IMAGE image({.radioType = 1});
  image.Word(142, 0xFFFF);  // no pool pointer
  image.Set(589, {0x00});   // XKD display times out of range
  image.Set(612, {0});      // a status entry value out of range
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  LoadImage(saved, working, image.Bytes(), 1);
  EXPECT_EQ(working.Validate(), 1);
}

TEST_F(PersonalityTest, StatusRecordOnlyFromTypeThree) {
  for (const std::int16_t type : RadioTypes({2, 3, 4})) {
    IMAGE image({.radioType = type});
    image.Set(612, {0});  // status entry 0 has no value
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    LoadImage(saved, working, image.Bytes(), type);
    // The byte at 612 is 0 in all three runs, so the result depends on the type alone.
    EXPECT_EQ(working.Validate(), type == 2 ? 1 : 0) << type;
    // The record fails its own check only, and is named for it.
    if (type != 2) {
      EXPECT_EQ(Logged(working.GetLog()), (std::vector<LOGGED>{BlockValues("Status Block")})) << type;
    }
  }
}

// Every section title a personality dump can hold, in dump order.
const std::vector<std::string> kTitles = {"Radio Wide Data:",
                                          "Emergency Configuration:",
                                          "Group/Repeat Redefinition:",
                                          "Single Tone Block:",
                                          "Tone Definition Block 1:",
                                          "Tone Definition Block 2:",
                                          "Alert Control Block:",
                                          "XKD Radio Wide Block:",
                                          "XKD Emergency Block:",
                                          "Call List Block:",
                                          "Signalling Block:",
                                          "Internal Option Board:",
                                          "Scan Configuration A:",
                                          "Scan Configuration B:",
                                          "Encoder Telegram Table: ",
                                          "Encoder Sequence Table: ",
                                          "Decoder Block Data: ",
                                          "Auto Acknowledge Data: ",
                                          "Multicall Configuration 1:",
                                          "Multicall Configuration 2:",
                                          "Channel Table: ",
                                          "Internal Tavik 2 Option Board:"};

// The section titles of a personality dump, in order.
std::vector<std::string> Titles(const std::string& dump) {
  // Each title is paired with the position of its first occurrence, and sorting the pairs puts
  // them in dump order. A title that is absent is left out, and one that occurs twice is counted
  // once.
  std::vector<std::pair<std::size_t, std::string>> found;
  for (const std::string& title : kTitles) {
    const std::size_t at = dump.find(title);
    if (at != std::string::npos) found.emplace_back(at, title);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (const auto& [at, title] : found) out.push_back(title);
  return out;
}

TEST_F(PersonalityTest, DumpSectionsByRadioType) {
  const std::vector<std::string>& all = kTitles;
  // Type 1 drops the XKD, call list and signalling sections and keeps the rest in the same order,
  // so its expected list is derived from the full one.
  std::vector<std::string> typeOne = all;
  std::erase_if(typeOne, [](const std::string& t) {
    return t.starts_with("XKD") || t == "Call List Block:" || t == "Signalling Block:";
  });
  for (const std::int16_t type : RadioTypes({1, 2})) {
    IMAGE image({.radioType = type});
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    LoadImage(saved, working, image.Bytes(), type);
    std::ostringstream out;
    Blocks(working).Dump(out);
    const std::string dump = out.str();
    // rfind with a start position of 0 can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(dump.rfind("## Personality Data ##\n\nRadio Wide Data:\n", 0), 0u);
    EXPECT_EQ(Titles(dump), type == 1 ? typeOne : all) << type;
    if (type == 2) {
      EXPECT_NE(dump.find("\nCall List Block:No of records = 1\n\n"), std::string::npos);
      EXPECT_NE(dump.find("\nSignalling Block:No of records = 2\n\n"), std::string::npos);
    }
    EXPECT_NE(dump.find("\nEncoder Telegram Table: No of records = 16\n\n"), std::string::npos);
    EXPECT_NE(
        dump.find("\nChannel Table: Current size = 3 , maximum size = 128\n\nChannel Number 1\nPreEmphDeEmph"),
        std::string::npos);
    EXPECT_NE(dump.find("\n\nChannel Number 3\n"), std::string::npos);
  }
}

// One field per record is changed in the source only. A record that takes part in the copy brings
// the new value over, and one that does not leaves the target at 0. The XKD record joins from type
// 2, status from type 3 and vote in type 4, while the radio-wide record is copied in all four.
TEST_F(PersonalityTest, CopyTakesTheXkdRecordsOnlyInTheXkdTypes) {
  for (const std::int16_t type : RadioTypes({1, 2, 3, 4})) {
    IMAGE image({.radioType = type});
    C_CODEPLUG_CONTAINER source;
    C_CODEPLUG_CONTAINER target;
    LoadImage(source, target, image.Bytes(), type);
    C_PERSONALITY_KVTW& from = Blocks(source);
    C_PERSONALITY_KVTW& to = Blocks(target);
    from.xkdRadioWide.PLLBandwidth.Set(77);
    from.status.DesignatedStatus.Set(5);
    from.vote.VoteThreshold.Set(99);
    from.radioWide.Password.Set(4321);
    to.CopyFrom(from);
    EXPECT_EQ(to.radioWide.Password.Value(), 4321);
    EXPECT_EQ(to.xkdRadioWide.PLLBandwidth.Value(), type >= 2 ? 77 : 0) << type;
    EXPECT_EQ(to.status.DesignatedStatus.Value(), type >= 3 ? 5 : 0) << type;
    EXPECT_EQ(to.vote.VoteThreshold.Value(), type == 4 ? 99 : 0) << type;
  }
}

// The option-board bytes rule 12 of the radio-wide block looks at are the
// validated codeplug's own, whatever the working codeplug holds.
TEST_F(PersonalityTest, SerialDownloadLooksAtTheValidatedCodeplugsOwnOptionBoard) {
  std::vector<std::uint8_t> workingBefore = ImageOf(workingCodeplug);
  // The range covers both places option-board data can have, 512 and 3528. If the rule read this
  // codeplug by mistake it would find data and report nothing.
  for (std::uint32_t a = 512; a <= 3592; ++a) workingCodeplug.GetRawData()->SetByte(a, 0x55);

  for (const std::int16_t type : RadioTypes({1, 4})) {
    IMAGE image({.radioType = type});
    // With these bits set and an empty option board, rule 397 is the one report expected.
    image.Bits(148, 0x80, 0x80);
    image.Bits(185, 0xC0, 0x80);
    if (type == 4) {
      for (std::uint32_t a = 3528; a <= 3592; ++a) image.Set(a, {0x77});  // not option-board data in type 4
    }
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER checked;
    LoadImage(saved, checked, image.Bytes(), type);
    EXPECT_EQ(checked.Validate(), 0);
    EXPECT_EQ(Logged(checked.GetLog()), std::vector<LOGGED>{Rule(397)}) << type;
    // With one data byte set the rule holds.
    checked.GetRawData()->SetByte(Blocks(checked).optionBoardData->Base() + 64u, 1);
    // Base + 64 is the last data byte, 3592 in type 1 and 576 in type 4, so the rule has to look
    // through the whole block to find it.
    EXPECT_EQ(checked.Validate(), 1) << type;
  }
  // workingCodeplug is declared outside this test, so its bytes are put back. The body uses EXPECT
  // checks because a failing ASSERT would return early and skip this loop.
  for (std::uint32_t a = 0; a < workingBefore.size(); ++a)
    workingCodeplug.GetRawData()->SetByte(a, workingBefore[a]);
}

// The high four bits are the major number and the low four the minor. Majors 2 and 3 give type 1
// whatever the minor, 4.0 to 4.2 give types 2 to 4, and the other versions tried give 0. In 0xE2
// the minor is that of type 4 but the major is 14, so it must not match.
TEST(RadioTypeOfVersion, MajorAndMinorNumbers) {
  struct CASE {
    std::uint8_t version;
    std::int16_t type;
  };
  for (const CASE& c : {CASE{0x20, 1}, CASE{0x22, 1}, CASE{0x3F, 1}, CASE{0x40, 2}, CASE{0x41, 3}, CASE{0x42, 4},
                        CASE{0x43, 0}, CASE{0x00, 0}, CASE{0x60, 0}, CASE{0xE2, 0}}) {
    // The version is widened to int because a stream would print an 8-bit value as a character.
    EXPECT_EQ(RadioTypeOfVersion(c.version), c.type) << int{c.version};
  }
}

}  // namespace
}  // namespace kvt::test
