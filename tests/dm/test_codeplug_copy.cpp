// Value-wise copies of every block of the QM470-family personality: a block
// copied into another codeplug holds the source's bytes, so that an editing
// window's private copy written back unchanged leaves every byte as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

// Copies personality blocks between two codeplugs and compares the images byte for byte. Each
// BLOCK_COPY pairs a block's name with the function that copies it, and the round-trip test walks
// that table for radio types 1 to 4 with 256 different fills each. Fill gives the two codeplugs
// different personality bytes, then each block goes from from_ to to_ and back, and from_ must
// look as before. Bytes that did change are recorded and put back, so that the next block starts
// clean. A separate test copies between two places of one codeplug.
struct BLOCK_COPY {
  const char* name;
  std::uint16_t first;
  std::uint16_t last;
  // Rows with this flag are skipped for radio type 1 and run for types 2 to 4.
  bool xkdOnly;
  // The destination comes first, as in an assignment; swapping the arguments reverses the copy.
  std::function<void(C_PERSONALITY_KVTW& to, C_PERSONALITY_KVTW& from)> copy;
};

// Functions are stored because the blocks are not copied alike: single records use CopyFrom,
// tables use Assign, and the option-board data are reached through a pointer, which is
// dereferenced so that the contents are copied and not the pointer.
const std::vector<BLOCK_COPY>& CopiedBlocks() {
  // Static, so that the list is built once although the round-trip test asks for it 1024 times (4
  // types with 256 seeds).
  static const std::vector<BLOCK_COPY> blocks = {
      {"radio-wide", 148, 187, false, [](auto& t, auto& f) { t.radioWide.CopyFrom(f.radioWide); }},
      {"emergency", 188, 192, false, [](auto& t, auto& f) { t.emergency.CopyFrom(f.emergency); }},
      {"group/repeat", 193, 198, false, [](auto& t, auto& f) { t.groupRepeat.CopyFrom(f.groupRepeat); }},
      {"single tones", 199, 230, false, [](auto& t, auto& f) { t.singleTone.CopyFrom(f.singleTone); }},
      {"tone definitions 1", 231, 282, false,
       [](auto& t, auto& f) { t.toneDefinition1.Assign(f.toneDefinition1); }},
      {"tone definitions 2", 283, 334, false,
       [](auto& t, auto& f) { t.toneDefinition2.Assign(f.toneDefinition2); }},
      {"alert control", 335, 338, false, [](auto& t, auto& f) { t.alertControl.CopyFrom(f.alertControl); }},
      {"option-board data", 512, 576, false,
       [](auto& t, auto& f) { t.optionBoardData->CopyFrom(*f.optionBoardData); }},
      {"XKD radio-wide", 577, 596, true, [](auto& t, auto& f) { t.xkdRadioWide.CopyFrom(f.xkdRadioWide); }},
      {"XKD emergency", 597, 607, true, [](auto& t, auto& f) { t.xkdEmergency.CopyFrom(f.xkdEmergency); }},
      {"status", 608, 633, true, [](auto& t, auto& f) { t.status.CopyFrom(f.status); }},
      {"vote", 634, 637, true, [](auto& t, auto& f) { t.vote.CopyFrom(f.vote); }},
      {"internal option board", 640, 661, false,
       [](auto& t, auto& f) { t.internalOptionBoard.CopyFrom(f.internalOptionBoard); }},
      {"scan A", 662, 682, false, [](auto& t, auto& f) { t.scanA.CopyFrom(f.scanA); }},
      {"scan B", 683, 703, false, [](auto& t, auto& f) { t.scanB.CopyFrom(f.scanB); }},
      {"encoder telegrams", 704, 735, false,
       [](auto& t, auto& f) { t.encoderTelegrams.Assign(f.encoderTelegrams); }},
      {"encoder sequences", 736, 831, false,
       [](auto& t, auto& f) { t.encoderSequences.Assign(f.encoderSequences); }},
      {"decoders", 832, 927, false, [](auto& t, auto& f) { t.decoders.Assign(f.decoders); }},
      {"auto-acknowledge", 928, 951, false, [](auto& t, auto& f) { t.autoAcks.Assign(f.autoAcks); }},
      {"multicall 1", 952, 959, false, [](auto& t, auto& f) { t.multicall1.CopyFrom(f.multicall1); }},
      {"multicall 2", 960, 967, false, [](auto& t, auto& f) { t.multicall2.CopyFrom(f.multicall2); }},
  };
  return blocks;
}

class BlockCopyTest : public FirstModelCodeplugTest {
protected:
  // Both codeplugs of one radio type hold the same radio data; their
  // personality bytes differ. Over the seeds every byte takes every value.
  void Fill(std::uint32_t seed) {
    std::vector<std::uint8_t> from(kImageBufferSize);
    std::vector<std::uint8_t> to(kImageBufferSize);
    for (std::uint32_t i = 0; i < from.size(); ++i) {
      from[i] = static_cast<std::uint8_t>(i * 7 + seed);
      // The two fills differ by 6i + 2 * seed + 101, which is odd and so never a multiple of 256:
      // no byte starts out equal in both codeplugs. Byte 0 with seed 0 is 0 in one and 101 in the
      // other.
      to[i] = static_cast<std::uint8_t>(i * 13 + seed * 3 + 101);
    }
    // Bytes 340 to 511 are the radio data, which both codeplugs must share.
    for (std::uint32_t i = 340; i <= 511; ++i) to[i] = from[i];
    for (std::uint32_t i = 0; i < from.size(); ++i) {
      from_.GetRawData()->SetByte(i, from[i]);
      to_.GetRawData()->SetByte(i, to[i]);
    }
  }

  C_CODEPLUG_CONTAINER from_;
  C_CODEPLUG_CONTAINER to_;
};

TEST_F(BlockCopyTest, ACopyThereAndBackChangesNoByte) {
  for (const std::int16_t type : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
    UseRadioType(type);
    std::vector<std::string> differences;
    // Adding the seed shifts each byte of from_ by one per round, so 256 rounds cover all its
    // values, including ones that a copy might limit or mask.
    for (std::uint32_t seed = 0; seed < 256; ++seed) {
      Fill(seed);
      const std::vector<std::uint8_t> before = ImageOf(from_);
      for (const BLOCK_COPY& block : CopiedBlocks()) {
        if (block.xkdOnly && type == 1) continue;
        // The private copy, then written back unchanged.
        block.copy(Blocks(to_), Blocks(from_));
        // The way back uses what to_ now holds, so a value altered in either direction shows up in
        // from_.
        block.copy(Blocks(from_), Blocks(to_));
        const std::vector<std::uint8_t> after = ImageOf(from_);
        if (after == before) continue;
        for (std::uint32_t i = 0; i < after.size(); ++i) {
          // At most eight differences are kept for each radio type, which keeps a failure readable
          // when a whole block goes wrong.
          if (after[i] != before[i] && differences.size() < 8) {
            differences.push_back(std::string(block.name) + " byte " + std::to_string(i) + ": " +
                                  std::to_string(before[i]) + " became " + std::to_string(after[i]));
          }
          // Outside the condition above on purpose: each byte is restored even when the report is
          // full, or a fault in one block would be blamed on the blocks after it.
          from_.GetRawData()->SetByte(i, before[i]);
        }
      }
    }
    EXPECT_TRUE(differences.empty()) << "type " << type << ": " << ::testing::PrintToString(differences);
  }
}

// The copy goes by place in the block, not by image address: scan list A
// copied into scan list B holds A's bytes.
TEST_F(BlockCopyTest, ABlockCopiedToAnotherPlaceTakesItsBytesThere) {
  UseRadioType(1);
  Fill(5);
  C_PERSONALITY_KVTW& p = Blocks(from_);
  // Source and destination lie in the same image. With seed 5, byte 662, the first of scan A, is
  // 31 and byte 683, the first of scan B, is 178; after the copy both must be 31.
  p.scanB.CopyFrom(p.scanA);
  const std::vector<std::uint8_t> image = ImageOf(from_);
  for (std::uint32_t i = 0; i < kScanConfigurationBytes; ++i) {
    EXPECT_EQ(image[kScanConfigurationB + i], image[kScanConfigurationA + i]) << i;
  }
}

}  // namespace
}  // namespace kvt::test
