// The codeplug container: a new codeplug, the transfers by kind, copy,
// validation with its closing message, modes and the two global codeplugs.

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dm/codeplug_fixture.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {
namespace {

// Drives C_CODEPLUG_CONTAINER through its public calls and judges transfers, copying and clearing
// by the complete image. The transfers are table-driven: TransferCases gives the image ranges a
// kind moves, Pattern supplies bytes that are never zero, and ChangedRuns turns two images back
// into ranges to hold against the table. kIsKvtw and kIsQm230 select the model family, and with it
// the expected sizes, addresses and message numbers. Where a radio type matters it is set first,
// then the mode, and then the transfer is made. Load, Store and Validate return 1 for success and
// 0 for a refusal or failure.
constexpr const char* kModule = "dm/c_nbx_co";

// 29 and 255 share no factor, so 255 successive bytes hold each value from 1 to 255 once, and data
// moved to a wrong offset shows up unless it is off by a multiple of 255. With seed 7 the first
// bytes are 8, 37 and 66.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed = 7) {
  std::vector<std::uint8_t> out(size);
  // Never 0, so that every byte a transfer moves differs from a new image.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(1u + (i * 29u + seed) % 255u);
  return out;
}

// The image bytes that differ between two images.
std::vector<std::pair<std::uint32_t, std::uint32_t>> ChangedRuns(const std::vector<std::uint8_t>& a,
                                                                 const std::vector<std::uint8_t>& b) {
  // Each pair is an inclusive first and last index, in ascending order: differences at 3, 4, 5 and
  // 9 give {3, 5} and {9, 9}. The loop runs over the length of a, so b must be at least as long.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  for (std::uint32_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    // A difference right behind the last run extends it. Ranges in the transfer table therefore
    // need an unchanged byte between them, or they would come out here as one.
    if (!runs.empty() && runs.back().second + 1 == i) {
      runs.back().second = i;
    } else {
      runs.emplace_back(i, i);
    }
  }
  return runs;
}

using CodeplugContainerTest = CodeplugTest;

TEST_F(CodeplugContainerTest, NewCodeplugIsEmptyWithAModeOnePersonality) {
  C_CODEPLUG_CONTAINER codeplug;
  // The QM230 codeplug starts in state 1. The other family reports 0 until SetMode is called,
  // although its personality already answers mode 1.
  EXPECT_EQ(codeplug.GetImageState(), kIsQm230 ? 1 : 0);
  EXPECT_EQ(codeplug.GetLog(), nullptr);
  EXPECT_EQ(codeplug.personality.GetMode(), 1);
  std::vector<std::uint8_t> expected(kImageBufferSize, 0);
  expected[0] = 59;
  expected[kIsKvtw ? 152 : 312] = 1;   // one channel
  if (kIsQm230) expected[497] = 0x80;  // the image says it is large
  EXPECT_EQ(ImageOf(codeplug), expected);

  // The holder knows both parts and the three elements others take limits from.
  EXPECT_EQ(codeplug.image.GetPersonality(), &codeplug.personality);
  EXPECT_EQ(codeplug.image.GetRadioData(), &codeplug.radioData);
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(codeplug.image.ModelElement(), nullptr);
  EXPECT_EQ(codeplug.image.ModelElement()->Address(), kIsQm230 ? 379 : 340);
  EXPECT_EQ(codeplug.image.BaseFrequencyElement(), &codeplug.radioData.tuning.BaseFrequency());
  EXPECT_EQ(codeplug.image.BaseFrequencyElement()->Address(), kIsQm230 ? 468 : 438);
  EXPECT_EQ(codeplug.image.MaxPowerElement(), &codeplug.radioData.tuning.MaxPower());
}

// One row of the transfer table, shared by the load, store and short-buffer tests. The runs must
// be ascending and apart, since they are compared directly with the result of ChangedRuns, and the
// last one decides how long a buffer has to be.
struct TRANSFER_CASE {
  std::uint16_t mode;
  std::uint16_t kind;
  std::size_t bufferBytes;
  // The image bytes a load changes (first, last), from buffer offset first
  // or, for the option-board kinds, from offset 0.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  // True when the buffer holds just the block: image byte 640 then pairs with buffer byte 0
  // instead of buffer byte 640.
  bool fromOffsetZero;
  std::int16_t radioType = 1;
};

std::vector<TRANSFER_CASE> TransferCases() {
  if constexpr (kIsKvtw) {
    // Modes 1 and 2 move the same whole image in this family. A personality transfer leaves out
    // 340 to 639, so it changes two runs although its buffer is a full 4736 bytes laid out like
    // the image.
    return {{1, TRANSFER_WHOLE_IMAGE, 4736, {{0, 4735}}, false},
            {2, TRANSFER_WHOLE_IMAGE, 4736, {{0, 4735}}, false},
            {1, TRANSFER_PERSONALITY, 4736, {{0, 339}, {640, 4735}}, false},
            {1, TRANSFER_INTERNAL_OPTION_BOARD, 22, {{640, 661}}, true},
            {1, TRANSFER_OPTION_BOARD_DATA, 65, {{3528, 3592}}, true},
            // In front of the pools, where the option-board data lie in types 2-4.
            {1, TRANSFER_OPTION_BOARD_DATA, 65, {{512, 576}}, true, 2},
            {1, TRANSFER_OPTION_BOARD_DATA, 65, {{512, 576}}, true, 4}};
  } else {
    // Here the mode matters: in mode 2 both kinds stop below 512, while the buffer keeps its 2560
    // bytes. The second kind also skips 379 to 511, where the model element (379) and the base
    // frequency (468) lie.
    return {{1, TRANSFER_WHOLE_IMAGE, 2560, {{0, 2559}}, false},
            {2, TRANSFER_WHOLE_IMAGE, 2560, {{0, 511}}, false},
            {1, TRANSFER_INTERNAL_OPTION_BOARD, 2560, {{0, 378}, {512, 2559}}, false},
            {2, TRANSFER_INTERNAL_OPTION_BOARD, 2560, {{0, 378}}, false}};
  }
}

class CodeplugTransferTest : public CodeplugTest, public ::testing::WithParamInterface<TRANSFER_CASE> {};

TEST_P(CodeplugTransferTest, LoadMovesExactlyTheKindsBytes) {
  const TRANSFER_CASE& c = GetParam();
  C_CODEPLUG_CONTAINER codeplug;
  // The type must be set before the transfer because it decides where the option-board data lie:
  // from 3528 in type 1, from 512 in types 2 and 4.
  if constexpr (kIsKvtw) UseRadioType(c.radioType);
  codeplug.SetMode(c.mode);
  const std::vector<std::uint8_t> before = ImageOf(codeplug);
  const std::vector<std::uint8_t> buffer = Pattern(c.bufferBytes);
  EXPECT_EQ(codeplug.Load(c.kind, buffer), 1);
  // A personality load refreshes the channels' derived flags.
  const auto flags = ClockShiftBytes(codeplug.personality);
  // The same flag list, taken after the load, is applied to the image and to the given buffer, so
  // that a recomputed flag is not mistaken for a wrongly moved byte.
  const std::vector<std::uint8_t> after = WithoutClockShift(ImageOf(codeplug), flags);
  const std::vector<std::uint8_t> given = WithoutClockShift(buffer, flags);
  EXPECT_EQ(ChangedRuns(before, after), c.runs);
  for (const auto& [first, last] : c.runs) {
    for (std::uint32_t i = first; i <= last; ++i) {
      ASSERT_EQ(after[i], given[c.fromOffsetZero ? i - first : i]) << "image byte " << i;
    }
  }
}

TEST_P(CodeplugTransferTest, StoreWritesExactlyTheKindsBytes) {
  const TRANSFER_CASE& c = GetParam();
  C_CODEPLUG_CONTAINER codeplug;
  if constexpr (kIsKvtw) UseRadioType(c.radioType);
  codeplug.SetMode(c.mode);
  const std::vector<std::uint8_t> pattern = Pattern(kImageBufferSize, 3);
  // Filling the image byte by byte keeps this test independent of Load. Bytes outside the kind's
  // ranges get a pattern too, so storing them by mistake would show.
  for (std::uint32_t i = 0; i < pattern.size(); ++i) codeplug.GetRawData()->SetByte(i, pattern[i]);
  // The eight spare bytes at the end must stay zero; they reveal a store that runs past the kind's
  // buffer size.
  std::vector<std::uint8_t> blank(c.bufferBytes + 8, 0);
  std::vector<std::uint8_t> out = blank;
  EXPECT_EQ(codeplug.Store(c.kind, out), 1);
  // A store refreshes the channels' derived flags first.
  const auto flags = ClockShiftBytes(codeplug.personality);
  const std::vector<std::uint8_t> expected = WithoutClockShift(pattern, flags);
  // The flag list is applied only where buffer offsets equal image addresses, which is not so for
  // a block stored from offset 0.
  const std::vector<std::uint8_t> stored = c.fromOffsetZero ? out : WithoutClockShift(out, flags);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> written;
  for (const auto& [first, last] : c.runs) {
    // Image bytes 640 to 661 stored from offset 0 are expected at 0 to 21; otherwise the range
    // keeps its image addresses.
    const std::uint32_t offset = c.fromOffsetZero ? 0 : first;
    written.emplace_back(offset, offset + last - first);
    for (std::uint32_t i = first; i <= last; ++i) {
      ASSERT_EQ(stored[offset + i - first], expected[i]) << "image byte " << i;
    }
  }
  EXPECT_EQ(ChangedRuns(blank, out), written);
}

TEST_P(CodeplugTransferTest, ShortBufferMovesNothing) {
  const TRANSFER_CASE& c = GetParam();
  C_CODEPLUG_CONTAINER codeplug;
  if constexpr (kIsKvtw) UseRadioType(c.radioType);
  codeplug.SetMode(c.mode);
  const std::vector<std::uint8_t> before = ImageOf(codeplug);
  // One byte less than the last range needs: 4735 for a whole image of 4736 bytes, 21 for the
  // block from 640 to 661. Where a kind has two ranges, the first would still fit, yet it must not
  // move either.
  const std::vector<std::uint8_t> shortBuffer =
      Pattern(c.runs.back().second - (c.fromOffsetZero ? c.runs.back().first : 0));
  EXPECT_EQ(codeplug.Load(c.kind, shortBuffer), 0);
  EXPECT_EQ(ImageOf(codeplug), before);
  std::vector<std::uint8_t> out(shortBuffer.size(), 0xEE);
  EXPECT_EQ(codeplug.Store(c.kind, out), 0);
  EXPECT_EQ(out, std::vector<std::uint8_t>(shortBuffer.size(), 0xEE));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CodeplugTransferTest, ::testing::ValuesIn(TransferCases()));

TEST_F(CodeplugContainerTest, UnknownKindAssertsAndMovesNothing) {
  C_CODEPLUG_CONTAINER codeplug;
  // With a mode set, the refusal can only come from the kind and not from a codeplug that has no
  // mode yet.
  codeplug.SetMode(1);
  const std::vector<std::uint8_t> before = ImageOf(codeplug);
  const std::vector<std::uint8_t> buffer = Pattern(kImageBufferSize);
  std::vector<std::uint8_t> out(kImageBufferSize, 0xEE);
  const std::uint16_t unknown = kIsQm230 ? 2 : 5;
  AssertRecorder asserts;
  EXPECT_EQ(codeplug.Load(unknown, buffer), 0);
  EXPECT_EQ(codeplug.Store(unknown, out), 0);
  // The whole list is compared, so each call must assert exactly once, the load before the store.
  EXPECT_EQ(asserts.Calls(),
            (std::vector<AssertCall>{{kModule, kIsQm230 ? std::uint16_t{191} : std::uint16_t{198}},
                                     {kModule, kIsQm230 ? std::uint16_t{268} : std::uint16_t{282}}}));
  EXPECT_EQ(ImageOf(codeplug), before);
  EXPECT_EQ(out, std::vector<std::uint8_t>(kImageBufferSize, 0xEE));
}

TEST_F(CodeplugContainerTest, ModesAndImageState) {
  C_CODEPLUG_CONTAINER codeplug;
  codeplug.SetMode(2);
  EXPECT_EQ(codeplug.GetImageState(), 2);
  EXPECT_EQ(codeplug.personality.GetMode(), 2);
  AssertRecorder asserts;
  // An unsupported mode asserts and changes neither the container nor its personality: both stay
  // at 2 and cannot drift apart.
  codeplug.SetMode(3);
  EXPECT_TRUE(asserts.Saw(kModule, 400));
  EXPECT_EQ(codeplug.GetImageState(), 2);
  EXPECT_EQ(codeplug.personality.GetMode(), 2);
  codeplug.SetMode(1);
  EXPECT_EQ(codeplug.GetImageState(), 1);
  EXPECT_EQ(codeplug.personality.GetMode(), 1);
}

TEST_F(CodeplugContainerTest, CopyLeavesBothImagesEqual) {
  C_CODEPLUG_CONTAINER source;
  C_CODEPLUG_CONTAINER target;
  source.SetMode(1);
  target.SetMode(1);
  const std::vector<std::uint8_t> pattern = Pattern(kImageBufferSize);
  EXPECT_EQ(source.Load(TRANSFER_WHOLE_IMAGE, pattern), 1);
  target.CopyFrom(source);
  EXPECT_EQ(target.GetRawData()->Equals(*source.GetRawData()), 1);
  // Also compared with the pattern, since two images can equal each other and both be wrong.
  EXPECT_EQ(ImageOf(target), pattern);
}

TEST_F(CodeplugContainerTest, PassedValidationClosesWithItsMessage) {
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  if constexpr (kIsKvtw) {
    IMAGE image({.radioType = 1});
    LoadImage(saved, working, image.Bytes(), 1);
  } else {
    const std::vector<std::uint8_t> image = Qm230CodeplugImage({});
    // Loading ahead of SetMode works here because this family's new codeplug is already in state
    // 1.
    working.Load(TRANSFER_WHOLE_IMAGE, image);
    working.SetMode(1);
  }
  EXPECT_EQ(working.Validate(), 1);
  const std::vector<LOGGED> passed{{kIsQm230 ? std::int16_t{21} : std::int16_t{22}, SEVERITY_INFORMATION, {}}};
  EXPECT_EQ(Logged(working.GetLog()), passed);
  // A repeated validation must again leave one message, not two, so the log has to start afresh
  // each time.
  EXPECT_EQ(working.Validate(), 1);
  EXPECT_EQ(Logged(working.GetLog()), passed);
}

TEST_F(CodeplugContainerTest, FailedPartLeavesNoClosingMessage) {
  C_CODEPLUG_CONTAINER codeplug;
  // Model code 0 is no model of the table: the radio data fail, silently.
  EXPECT_EQ(codeplug.Validate(), 0);
  // A new codeplug has no log; even a failing validation must have created one.
  ASSERT_NE(codeplug.GetLog(), nullptr);
  for (const LOGGED& m : Logged(codeplug.GetLog())) EXPECT_NE(m.id, kValidationPassedMessage);
}

TEST_F(CodeplugContainerTest, ClearZeroesTheImageAndKeepsTheLog) {
  C_CODEPLUG_CONTAINER codeplug;
  codeplug.SetMode(1);
  codeplug.Load(TRANSFER_WHOLE_IMAGE, Pattern(kImageBufferSize));
  codeplug.Validate();
  // The pointer shows that Clear keeps the log object itself, and the copied messages show that it
  // keeps the contents.
  const C_VALIDATION_LOG* log = codeplug.GetLog();
  const std::vector<LOGGED> logged = Logged(log);
  codeplug.Clear();
  // A cleared image is emptier than a new one: the 59 at byte 0 and the channel count of 1 are
  // gone as well.
  std::vector<std::uint8_t> cleared(kImageBufferSize, 0);
  if (kIsQm230) cleared[497] = 0x80;  // still in the large mode, and saying so
  EXPECT_EQ(ImageOf(codeplug), cleared);
  EXPECT_EQ(codeplug.GetLog(), log);
  EXPECT_EQ(Logged(codeplug.GetLog()), logged);
}

TEST_F(CodeplugContainerTest, DumpHasBothPartsAndTheHexDump) {
  C_CODEPLUG_CONTAINER codeplug;
  codeplug.SetMode(1);
  std::ostringstream out;
  codeplug.Dump(out);
  const std::string text = out.str();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("## Codeplug Data ##\n\n## Personality Data ##\n\n", 0), 0u);
  const auto radio = text.find("## Radio Data ##\n\n");
  const auto raw = text.find("###### Dumping RAWDATA area ######\n");
  ASSERT_NE(radio, std::string::npos);
  ASSERT_NE(raw, std::string::npos);
  EXPECT_LT(radio, raw);
  // This note must stand directly in front of the hex dump, with one blank line between them.
  EXPECT_NE(text.find(" due to lack of << operators\n\n###### Dumping"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST_F(CodeplugContainerTest, TheTwoGlobalCodeplugsAreWiredLikeAnyOther) {
  for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
    EXPECT_EQ(codeplug->image.GetPersonality(), &codeplug->personality);
    EXPECT_EQ(codeplug->image.GetRadioData(), &codeplug->radioData);
    EXPECT_EQ(codeplug->image.BaseFrequencyElement(), &codeplug->radioData.tuning.BaseFrequency());
    // Built before every other static object: the pools found their owner.
    if constexpr (kIsKvtw) {
      // The owner is looked up by image, so each global must lead back to its own personality and
      // not to the other's.
      EXPECT_EQ(PoolOwner(&codeplug->image), FirstModelBlocks(codeplug->personality));
    }
  }
  // Separate raw data keep a change to the working codeplug out of the saved one.
  EXPECT_NE(workingCodeplug.GetRawData(), savedCodeplug.GetRawData());
}

}  // namespace
}  // namespace kvt::test
