// The QM230 family's data blocks: where the radio-wide and single-tone
// fields lie, copies that keep the radio's bytes, and the option-board text
// file.

#include <gtest/gtest.h>

#include <functional>

#include "qm230/dm/option_file.h"
#include "tests/qm230/qm230_fixture.h"
#include "tests/vud/vud_support.h"

namespace kvt::test {
namespace {

using W = C_RADIO_WIDE_BLOCK_QM230;

// One row of the layout table. The mask covers a word of two bytes, so a field inside one byte has
// its bits in the upper half: POWER_UP_MODE, 0x0800 at 308, is bit 3 of byte 308. The largest
// value is in the field's own unit and can exceed what its bits hold, as with 267 in the eight
// bits of TX_TOT.
struct BLOCK_FIELD {
  const char* name;
  // Finds the element in the personality it is handed, so the table can be built without a
  // container and used on any of them.
  std::function<C_CODEPLUG_ELEMENT&(C_PERSONALITY&)> field;
  std::uint16_t address;
  std::uint16_t mask;  // over address, address + 1 (high byte first)
  std::int32_t max;
};

// Gives the row the member's own name, so a failing check says which field it was.
#define RW(member, address, mask, max)                                                                       \
  BLOCK_FIELD {                                                                                              \
#member, [](C_PERSONALITY & p) -> C_CODEPLUG_ELEMENT& { return p.radioWide.member; }, address, mask, max \
  }

std::vector<BLOCK_FIELD> BlockFields() {
  // Two buttons share a byte, the even index in the high nibble: button 2 is the upper half of
  // byte 318, button 3 the lower. The index is captured by value because the row outlives this
  // call.
  auto button = [](int n, std::uint16_t address, std::uint16_t mask) {
    return BLOCK_FIELD{
        "button",
        [n](C_PERSONALITY& p) -> C_CODEPLUG_ELEMENT& { return p.radioWide.Buttons[static_cast<std::size_t>(n)]; },
        address, mask, 15};
  };
  auto line = [](int n, bool level) {
    return BLOCK_FIELD{level ? "line level" : "line mode",
                       [n, level](C_PERSONALITY& p) -> C_CODEPLUG_ELEMENT& {
                         return level ? p.radioWide.GpLevels[static_cast<std::size_t>(n)]
                                      : p.radioWide.GpModes[static_cast<std::size_t>(n)];
                       },
                       static_cast<std::uint16_t>(327 + n), static_cast<std::uint16_t>(level ? 0x8000 : 0x7F00),
                       level ? 1 : 127};
  };
  // Each tone takes nine bytes, so tone 2 starts at 338 + 18 = 356. The duration fills the first
  // two, the minimum time lies at +2 and the lead time at +8. The first tone alone allows a longer
  // duration.
  auto tone = [](int t, int part) {
    const auto e = static_cast<std::uint16_t>(338 + 9 * t);
    const std::uint16_t address[] = {e, static_cast<std::uint16_t>(e + 2), static_cast<std::uint16_t>(e + 8)};
    const std::uint16_t mask[] = {0xFFFF, 0xFF00, 0xFF00};
    const std::int32_t max[] = {t == 0 ? 270000 : 32764, 1048, 2096};
    return BLOCK_FIELD{"tone",
                       [t, part](C_PERSONALITY& p) -> C_CODEPLUG_ELEMENT& {
                         // The tones are reached through pointers, unlike the arrays of the
                         // radio-wide block, hence the dereference.
                         QM230_SINGLE_TONE& s = *p.singleTone.Tones[static_cast<std::size_t>(t)];
                         if (part == 0) return s.Duration;
                         if (part == 1) return s.MinTime;
                         return s.PreTime;
                       },
                       address[part], mask[part], max[part]};
  };
  std::vector<BLOCK_FIELD> fields = {
      RW(OPTION_BOARD, 308, 0x7000, 7),
      RW(POWER_UP_MODE, 308, 0x0800, 1),
      RW(FORCED_MONITOR_MODE, 308, 0x0200, 1),
      RW(HANDSET_AUDIO, 308, 0x0100, 1),
      RW(POWER_UP_CHANNEL, 311, 0xFF00, 255),
      RW(ChannelCount, 312, 0xFF00, 128),
      RW(TX_TOT, 313, 0xFF00, 267),
      RW(CHAN_SPACING_20KHZ, 314, 0x8000, 1),
      RW(DECODE_LED, 314, 0x4000, 1),
      RW(CHAN_BUSY_LED, 314, 0x2000, 1),
      RW(TX_LED, 314, 0x1000, 1),
      RW(TX_TOT_REKEY, 314, 0x0F00, 15),
      RW(HOLD_TIME, 315, 0xFF00, 2096),
      RW(HOOK, 316, 0xC000, 3),
      RW(AUTORESET_TIME, 316, 0x3F00, 66),
      RW(FIXED_VOL, 320, 0xFF00, 255),
      RW(VARI_VOL, 321, 0xFF00, 127),
      RW(SIDE_VOL, 322, 0xFF00, 127),
      RW(MIN_VOL, 323, 0xFF00, 255),
      RW(RF_POWER_1, 324, 0xFF00, 25),
      RW(RF_POWER_2, 325, 0xFF00, 25),
      RW(MIC_VOL, 326, 0xC000, 3),
      RW(EXT_ALARM_MODE, 326, 0x3000, 3),
      RW(EXT_ALARM_DURATION, 326, 0x0F00, 30),
      RW(MEMORY_CHANNEL1_PROGRAM, 333, 0x8000, 1),
      RW(MEMORY_CHANNEL1, 333, 0x7F00, 127),
      RW(MEMORY_CHANNEL2_PROGRAM, 334, 0x8000, 1),
      RW(MEMORY_CHANNEL2, 334, 0x7F00, 127),
      RW(RX_AUDIO, 335, 0x6000, 3),
      RW(PWR_UP_DELAY, 335, 0x0F00, 3960),
      button(0, 317, 0xF000),
      button(1, 317, 0x0F00),
      button(2, 318, 0xF000),
      button(3, 318, 0x0F00),
      button(4, 319, 0xF000),
      button(5, 319, 0x0F00),
  };
  for (int n = 0; n < 6; ++n) {
    fields.push_back(line(n, true));
    fields.push_back(line(n, false));
  }
  for (int t = 0; t < 4; ++t) {
    for (int part = 0; part < 3; ++part) fields.push_back(tone(t, part));
  }
  return fields;
}

#undef RW

// Writes each field's largest value over cleared bytes and looks at the raw word, which catches
// both a wrong address and a write that spills into a neighbour.
TEST_F(Qm230Test, EveryBlockFieldHoldsItsBitsAndItsLargestValue) {
  C_CODEPLUG_CONTAINER codeplug;
  PutImage(codeplug, Qm230CodeplugImage({}));
  for (const BLOCK_FIELD& f : BlockFields()) {
    SCOPED_TRACE(testing::Message() << f.name << " at " << f.address);
    C_RAW_DATA& raw = *codeplug.GetRawData();
    // Both bytes are cleared for every row, also when the field uses only the first, because
    // neighbours tested earlier have left their bits there.
    raw.SetByte(f.address, 0);
    raw.SetByte(f.address + 1u, 0);
    C_CODEPLUG_ELEMENT& e = f.field(codeplug.personality);
    e.Set(f.max);
    EXPECT_EQ(e.Value(), f.max);
    EXPECT_EQ(e.IsValid(false), 1);
    const std::uint16_t word =
        static_cast<std::uint16_t>(raw.GetByte(f.address) << 8 | raw.GetByte(f.address + 1u));
    // HOOK and AUTORESET_TIME share byte 316, for instance, so setting one must leave the bits of
    // the other at 0.
    EXPECT_EQ(word & ~f.mask, 0);
    // Only some bit of the mask is asked for, not all of them: the largest value need not fill the
    // field, as a channel count of 128 in eight bits shows.
    EXPECT_NE(word & f.mask, 0);
    // One step above fails the field's check (the channel numbers reach 255).
    if (f.max != 255) {
      EXPECT_NE(e.Check(f.max + 1, false), 1);
    }
  }
}

TEST_F(Qm230Test, TheSingleToneFollowsItsMinimumTimeForItsAmplitude) {
  C_CODEPLUG_CONTAINER codeplug;
  PutImage(codeplug, Qm230CodeplugImage({}));
  QM230_SINGLE_TONE& k = *codeplug.personality.singleTone.Tones[1];
  // The minimum time goes in first, so that it is in place when the frequency is set and the
  // amplitude is worked out from the two.
  k.MinTime.Set(400);
  k.Frequency.Set(1750);
  EXPECT_EQ(k.Frequency.Value(), 1750);
  // Tone 1 starts at 347 and keeps its amplitude at +7. The time is read back instead of repeating
  // 400, since eight bits covering times up to 1048 cannot hold every value exactly.
  EXPECT_EQ(codeplug.GetRawData()->GetByte(347 + 7), C_TONE_ELEMENT::AmplitudeOf(k.MinTime.Value(), 1750));
  EXPECT_EQ(codeplug.personality.singleTone.Validate(false), 1);
}

// A copy made value by value would rewrite bytes that have more than one spelling, so the raw
// bytes are compared over both blocks, 308 to 373.
TEST_F(Qm230Test, BlockCopiesKeepTheRadiosBytes) {
  C_CODEPLUG_CONTAINER source;
  C_CODEPLUG_CONTAINER target;
  PutImage(source, Qm230CodeplugImage({}));
  PutImage(target, Qm230CodeplugImage({}));
  // Bytes that no value of their field writes back: power byte 101 reads as
  // 26 W, which is stored as 102; a half period with another gap byte.
  for (std::uint32_t i = 308; i <= 373; ++i) source.GetRawData()->SetByte(i, (i * 7u) & 0xFFu);
  source.GetRawData()->SetByte(324, 101);
  // Each call copies its own block only; both are needed to cover the range compared below.
  target.personality.radioWide.Assign(source.personality.radioWide);
  target.personality.singleTone.Assign(source.personality.singleTone);
  for (std::uint32_t i = 308; i <= 373; ++i)
    EXPECT_EQ(target.GetRawData()->GetByte(i), source.GetRawData()->GetByte(i)) << i;
  EXPECT_EQ(target.GetRawData()->GetByte(307), Qm230CodeplugImage({})[307]);
  EXPECT_EQ(target.GetRawData()->GetByte(374), Qm230CodeplugImage({})[374]);
}

// Looks at bytes 286 to 308: the option board's block, made of an identifier and 21 data bytes,
// and one byte of the block behind it to catch a write that runs too far.
class OptionBoardFileTest : public Qm230Test {
protected:
  void SetUp() override {
    // The base class resets the layout first, as the image is loaded under it.
    Qm230Test::SetUp();
    PutImage(codeplug, Qm230CodeplugImage({}));
    // Comes after the image, which would overwrite it. One known value everywhere makes any
    // changed byte stand out.
    for (std::uint32_t i = 286; i <= 308; ++i) codeplug.GetRawData()->SetByte(i, 0x5A);
  }
  // Index k in the result is image byte 286 + k, so 0 is the identifier and 22 is byte 308.
  Bytes Board() {
    Bytes b;
    for (std::uint32_t i = 286; i <= 308; ++i) b.push_back(codeplug.GetRawData()->GetByte(i));
    return b;
  }
  // Writes the characters as they are, with no line end added, because the length of the file
  // matters to the loader. Each call uses the same file name again.
  std::string FileOf(const std::string& text) {
    const std::string path = dir.File("board.txt");
    WriteFile(path, Bytes(text.begin(), text.end()));
    return path;
  }

  ScratchDir dir;
  C_CODEPLUG_CONTAINER codeplug;
};

TEST_F(OptionBoardFileTest, TwoCharactersGiveOneByteFromTheirLowNibbles) {
  // "*1" gives 0xA1 (the asterisk is 0x2A); then 0x00, 0x12 .. and "?0" 0xF0.
  std::string text = "*1";
  // The pair for k = 2 is "02" and gives 0x02, for k = 3 it is "13" and gives 0x13. With one pair
  // before and one after, the 19 pairs make 42 characters for 21 bytes.
  for (int k = 2; k <= 20; ++k) text += {static_cast<char>('0' + (k - 2) % 10), static_cast<char>('0' + (k % 10))};
  text += "?0";
  ASSERT_EQ(text.size(), kOptionBoardTextFileBytes);
  EXPECT_EQ(LoadOptionBoardTextFile(codeplug.personality.optionBoard, FileOf(text)), 1);
  const Bytes board = Board();
  EXPECT_EQ(board[0], 0x5A);  // the identifier stays
  EXPECT_EQ(board[1], 0xA1);
  // The first character of a pair gives the high nibble: 0x2A and 0x31 become A and 1.
  EXPECT_EQ(board[2], 0x02);
  EXPECT_EQ(board[3], 0x13);
  EXPECT_EQ(board[21], 0xF0);
  EXPECT_EQ(board[22], 0x5A);  // the radio-wide block's first byte
}

TEST_F(OptionBoardFileTest, AShortOrMissingFileLeavesTheBlock) {
  const Bytes before = Board();
  // One character too few. The 20 whole pairs in it must not be stored either: the file is taken
  // entirely or not at all.
  EXPECT_EQ(LoadOptionBoardTextFile(codeplug.personality.optionBoard, FileOf(std::string(41, '7'))), 0);
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(LoadOptionBoardTextFile(codeplug.personality.optionBoard, dir.File("none.txt")), 0);
  EXPECT_EQ(Board(), before);
}

}  // namespace
}  // namespace kvt::test
