/*
 * Exercises the raw image and the pieces built directly on it: byte access, modes, checksums, area
 * transfer, dumping, the used-end scan and the holder. Most tests write a known pattern into an
 * image, run one operation and compare the result byte by byte, so stray writes show up as well as
 * wrong ones. The two programs differ in image size, area table and assertion numbers, which the
 * tests select with Pick or the program constants. An assertion recorder, where present, must be
 * alive before the call whose assertions are to be examined.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "dm/cp_image.h"
#include "dm/e_chksum.h"
#include "dm/rawdata.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertRecorder;

// The module name that the recorded assertions of the raw image carry, next to a number.
constexpr const char* kRaw = "dm/rawdata";

// SetByte keeps the low eight bits, so byte i holds i mod 256. The loop follows the current size,
// so a shrunken image is filled only up to that size.
void FillPattern(C_RAW_DATA& raw) {
  for (std::uint32_t i = 0; i < raw.GetSize(); ++i) raw.SetByte(i, i);
}

// The newline that ends the text yields no extra empty entry, so the result can be compared with
// an exact line count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RawData, NewImageIsZeroWithTheProgramsSizeAndState) {
  C_RAW_DATA a;
  C_RAW_DATA b;
  EXPECT_EQ(a.GetSize(), Pick<std::uint16_t>(4736, 2560));
  // The second model has no state word: its size is its mode.
  EXPECT_EQ(a.GetState(), Pick<std::uint16_t>(0, 1));
  for (std::uint8_t byte : a.Bytes()) ASSERT_EQ(byte, 0);
  EXPECT_EQ(a.Equals(b), 1);
  b.SetByte(100, 1);
  EXPECT_EQ(a.Equals(b), 0);
  // A copy must bring over the one differing byte for the images to compare equal again.
  a.CopyFrom(b);
  EXPECT_EQ(a.Equals(b), 1);
}

TEST(RawData, BytesOutsideTheImageAreRefused) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  const std::uint32_t size = raw.GetSize();
  raw.SetByte(size, 0x55);
  // The largest index checks that the bounds test does not wrap around to a low address.
  raw.SetByte(0xFFFFFFFFu, 0x55);
  EXPECT_EQ(raw.GetByte(size), 0);
  // Two refused writes and then one refused read, in call order. The refused read still returns 0.
  EXPECT_EQ(asserts.Calls(), (std::vector<test::AssertCall>{{kRaw, 53}, {kRaw, 53}, {kRaw, 42}}));
  raw.SetByte(size - 1, 0x1234);  // the low eight bits only
  EXPECT_EQ(raw.GetByte(size - 1), 0x34);
}

TEST(RawData, SetStateAcceptsOnlyTheTwoModes) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  raw.SetState(2);
  EXPECT_EQ(raw.GetState(), 2);
  // Mode 2 shrinks only the second model's image; the first keeps its 4736 bytes in either mode.
  EXPECT_EQ(raw.GetSize(), Pick<std::uint16_t>(4736, 512));
  raw.SetState(3);
  EXPECT_TRUE(asserts.Saw(kRaw, Pick<std::uint16_t>(369, 383)));
  // The refused value leaves the previous mode in force.
  EXPECT_EQ(raw.GetState(), 2);
  raw.SetState(1);
  EXPECT_EQ(raw.GetState(), 1);
  EXPECT_EQ(raw.GetSize(), Pick<std::uint16_t>(4736, 2560));
}

TEST(BlockChecksum, IsAbPlusTheSumModulo256) {
  C_RAW_DATA raw;
  EXPECT_EQ(BLOCK_CHECKSUM::Compute(raw, 0, 339), 0xAB);
  raw.SetByte(10, 0x55);
  // The end of the range is exclusive, so this covers byte 10 alone: 0xAB + 0x55 = 0x100, which
  // wraps to 0.
  EXPECT_EQ(BLOCK_CHECKSUM::Compute(raw, 10, 11), 0x00);
  raw.SetByte(10, 0x56);
  EXPECT_EQ(BLOCK_CHECKSUM::Compute(raw, 10, 11), 0x01);
  for (std::uint16_t i = 0; i < 300; ++i) raw.SetByte(i, 0xFF);
  // 171 + 76500 = 76671, which is 127 modulo 256.
  EXPECT_EQ(BLOCK_CHECKSUM::Compute(raw, 0, 300), (0xAB + 300 * 0xFF) % 256);
}

TEST(ChecksumElement, ValidAfterUpdateUntilACoveredByteChanges) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE holder;
  C_RAW_DATA& raw = *holder.GetRawData();
  // The checksum is stored at 353, just behind the bytes 340 to 352 that it covers.
  C_CHECKSUM_ELEMENT sum(&holder, 353, kElementId, 340, 353);
  for (std::uint16_t i = 340; i < 353; ++i) raw.SetByte(i, i * 7u);
  // The covered bytes give 169 modulo 256 with the 0xAB start, while the stored byte is still 0.
  EXPECT_EQ(sum.IsValid(false), 0);
  sum.Update();
  EXPECT_EQ(sum.IsValid(false), 1);
  EXPECT_EQ(sum.Value(), sum.Compute());
  EXPECT_EQ(sum.Check(sum.Compute(), false), 1);
  EXPECT_EQ(sum.Check(sum.Compute() + 1, false), 0);

  raw.SetByte(339, 0x99);  // before first
  raw.SetByte(354, 0x99);  // after the checksum
  EXPECT_EQ(sum.IsValid(false), 1);
  // One more in a single covered byte shifts the sum by one, so the stored checksum no longer
  // matches.
  raw.SetByte(345, raw.GetByte(345) + 1u);
  EXPECT_EQ(sum.IsValid(false), 0);
  // A change that keeps the sum modulo 256 goes unnoticed.
  raw.SetByte(346, raw.GetByte(346) - 1u);
  EXPECT_EQ(sum.IsValid(false), 1);

  // The value -7 marks the outputs, so the checks below show that GetRange leaves all three
  // untouched for a checksum.
  std::int32_t min = -7, max = -7, step = -7;
  sum.GetRange(min, max, step, true);
  EXPECT_EQ(min, -7);
  EXPECT_EQ(max, -7);
  EXPECT_EQ(step, -7);
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST(ChecksumElement, IsValidNeverNotifiesButCheckDoes) {
  C_CODEPLUG_IMAGE holder;
  std::vector<std::int16_t> codes;
  holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  C_CHECKSUM_ELEMENT sum(&holder, 20, kElementId, 0, 20);
  sum.IsValid(true);
  EXPECT_TRUE(codes.empty());
  sum.Check(1, true);  // the stored byte is 0
  // Check compares its argument with the stored byte and not with the computed sum: over zero
  // bytes the sum is 0xAB, yet 0 passes.
  sum.Check(0, true);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{0, 1}));
}

// ---- areas -----------------------------------------------------------------

struct AreaCase {
  std::uint16_t area;
  // Image index of the area's first byte.
  std::uint16_t first;
  std::uint16_t length;
  // Where the area's bytes start in the caller's buffer. It is not always the image index: area 6
  // begins at image byte 3528 but at buffer byte 0.
  std::uint16_t bufferOffset;
};

class AreaCopy : public ::testing::TestWithParam<AreaCase> {};

// Each load changes exactly the area's image bytes, from the area's place in
// the buffer; each store writes exactly those buffer bytes.
TEST_P(AreaCopy, MovesExactlyTheAreaAndNothingElse) {
  const AreaCase c = GetParam();
  C_RAW_DATA raw;
  std::vector<std::uint8_t> buffer(C_RAW_DATA::BufferBytesNeeded(c.area));
  // The needed buffer reaches exactly to the end of the area, including any bytes skipped before
  // it.
  ASSERT_EQ(buffer.size(), std::size_t{c.bufferOffset} + c.length);
  // Neighbouring bytes differ by 3, so a copy that is shifted by one position fails the
  // comparison.
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 3 + 1);

  ASSERT_EQ(raw.LoadArea(c.area, buffer), 1);
  for (std::uint32_t i = 0; i < kImageBufferSize; ++i) {
    const bool inside = i >= c.first && i < std::uint32_t{c.first} + c.length;
    // For area 6, image byte 3530 must come from buffer byte 2. Bytes outside the area keep the
    // zero of a new image.
    const std::uint8_t expected = inside ? buffer[c.bufferOffset + (i - c.first)] : 0;
    ASSERT_EQ(raw.Bytes()[i], expected) << "image byte " << i;
  }

  if (C_RAW_DATA::Area(c.area).length == 0) return;
  // Eight extra bytes and the 0xEE fill reveal a store that runs past the area or writes in front
  // of it.
  std::vector<std::uint8_t> out(buffer.size() + 8, 0xEE);
  // Replaces the loaded bytes, so that what a store must deliver depends on the image index alone.
  FillPattern(raw);
  // One area of each program can be loaded but not stored: 5 for the second model, 7 for the
  // first. Such a store returns 0, asserts and leaves the buffer alone.
  const bool storable = kIsQm230 ? c.area != 5 : c.area != 7;
  AssertRecorder asserts;
  EXPECT_EQ(raw.StoreArea(c.area, out), storable ? 1 : 0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const bool inside = storable && i >= c.bufferOffset && i < std::size_t{c.bufferOffset} + c.length;
    // For area 6 the first stored byte is 3528 mod 256 = 200.
    const std::uint8_t expected =
        inside ? static_cast<std::uint8_t>(c.first + (i - c.bufferOffset)) : std::uint8_t{0xEE};
    ASSERT_EQ(out[i], expected) << "buffer byte " << i;
  }
  if (!storable) {
    EXPECT_TRUE(asserts.Saw(kRaw, Pick<std::uint16_t>(248, 225)));
  }
}

std::vector<AreaCase> Areas() {
  if constexpr (kIsQm230) {
    // Areas 1 and 2 together make up area 3: 379 + 133 = 512. Area 4 then runs to the end of the
    // 2560-byte image.
    return {{1, 0, 379, 0}, {2, 379, 133, 379}, {3, 0, 512, 0}, {4, 512, 2048, 512}, {5, 0, 47, 0}};
  } else {
    // Areas 3 and 4 together span the whole image: 640 + 4096 = 4736.
    return {{1, 0, 340, 0},  {2, 340, 172, 340}, {3, 0, 640, 0}, {4, 640, 4096, 640},
            {5, 640, 22, 0}, {6, 3528, 65, 0},   {7, 0, 148, 0}};
  }
}

// Names each case by its area number, so a failure report shows Area6 and not just a position in
// the list.
INSTANTIATE_TEST_SUITE_P(Areas, AreaCopy, ::testing::ValuesIn(Areas()),
                         [](const auto& param) { return "Area" + std::to_string(param.param.area); });

TEST(RawDataAreas, UnknownAreasAssertAndCopyNothing) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  std::vector<std::uint8_t> buffer(kImageBufferSize, 0x11);
  EXPECT_EQ(raw.LoadArea(8, buffer), 0);
  EXPECT_EQ(raw.StoreArea(8, buffer), 0);
  EXPECT_EQ(asserts.Calls(), (std::vector<test::AssertCall>{{kRaw, Pick<std::uint16_t>(155, 142)},
                                                            {kRaw, Pick<std::uint16_t>(248, 225)}}));
  asserts.Clear();
  // Area 0 is accepted by both models and moves nothing.
  EXPECT_EQ(raw.LoadArea(0, buffer), 1);
  EXPECT_EQ(raw.StoreArea(0, buffer), 1);
  EXPECT_TRUE(asserts.Calls().empty());
  for (std::uint8_t byte : raw.Bytes()) ASSERT_EQ(byte, 0);
  for (std::uint8_t byte : buffer) ASSERT_EQ(byte, 0x11);
}

TEST(RawDataAreas, ABufferTooShortForTheAreaIsRefusedWhole) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  // Both choices can be stored in their program, so the refusals below come from the missing byte
  // alone.
  const std::uint16_t area = Pick<std::uint16_t>(5, 3);
  std::vector<std::uint8_t> shortBuffer(C_RAW_DATA::BufferBytesNeeded(area) - 1, 0x22);
  EXPECT_EQ(raw.LoadArea(area, shortBuffer), 0);
  for (std::uint8_t byte : raw.Bytes()) ASSERT_EQ(byte, 0);
  FillPattern(raw);
  EXPECT_EQ(raw.StoreArea(area, shortBuffer), 0);
  for (std::uint8_t byte : shortBuffer) ASSERT_EQ(byte, 0x22);
  // A short buffer is reported only by the return value, unlike an unknown area, which also
  // asserts.
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST(RawData, ClearPoolAreaKeepsTheBlocksAndTheChecksum) {
  C_RAW_DATA raw;
  FillPattern(raw);
  raw.ClearPoolArea();
  for (std::uint32_t i = 0; i < raw.GetSize(); ++i) {
    // Both ends are inclusive. The last byte, 4735, keeps its value, and the second model's image
    // does not change at all.
    const bool pool = kIsKvtw && i >= 968 && i <= 4734;
    ASSERT_EQ(raw.GetByte(i), pool ? 0 : (i & 0xFF)) << i;
  }
  raw.Clear();
  for (std::uint8_t byte : raw.Bytes()) ASSERT_EQ(byte, 0);
}

// ---- dump ------------------------------------------------------------------

TEST(RawDataDump, HexLinesOfSixteenBytesWithPaddedOffsets) {
  C_RAW_DATA raw;
  FillPattern(raw);
  std::ostringstream out;
  // Dump returns the stream, so the 10 follows directly and would print as "a" if hexadecimal were
  // still on.
  raw.Dump(out) << 10;
  const std::vector<std::string> lines = Lines(out.str());
  // The title, one line per 16 bytes, and the number written after the dump,
  // which is decimal again.
  ASSERT_EQ(lines.size(), 2u + raw.GetSize() / 16u);
  EXPECT_EQ(lines.back(), "10");
  EXPECT_EQ(lines[0], "###### Dumping RAWDATA area ######");
  EXPECT_EQ(lines[1], "0x000 0001 0203 0405 0607 0809 0a0b 0c0d 0e0f");
  EXPECT_EQ(lines[2], "0x010 1011 1213 1415 1617 1819 1a1b 1c1d 1e1f");
  if constexpr (kIsKvtw) {
    EXPECT_EQ(lines[257], "0x1000 0001 0203 0405 0607 0809 0a0b 0c0d 0e0f");
    EXPECT_EQ(lines[296], "0x1270 7071 7273 7475 7677 7879 7a7b 7c7d 7e7f");
  } else {
    EXPECT_EQ(lines[160], "0x9f0 f0f1 f2f3 f4f5 f6f7 f8f9 fafb fcfd feff");
  }
}

// ---- used-end scan ---------------------------------------------------------

TEST(RawData, FindUsedEndFindsTheFirstRunOfBitsOfTheLastUsedByte) {
  C_RAW_DATA raw;
  // Non-zero starting values show that the outputs are set to 0 even when nothing is found.
  std::uint16_t index = 9, first = 9, count = 9;
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 0);

  raw.SetByte(0, 0xFF);  // index 0 is never examined
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 0);

  raw.SetByte(2, 0x01);
  raw.SetByte(3, 0xB8);  // 1011 1000: the first run is bits 3 to 5
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 1);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(count, 3);  // bits 3, 4, 5

  // Bit 8 is bit 0 of byte 2, which still holds 0x01, so the run spans two bytes.
  raw.SetByte(3, 0x80);  // the run goes on into the byte before: bits 7 and 8
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 1);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(count, 2);

  raw.SetByte(1, 0xFF);
  raw.SetByte(2, 0xFF);
  raw.SetByte(3, 0xFF);  // with byte 0 set as well, all 32 bits
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 1);
  // Bits count from the last used byte downwards in address, so byte 0 supplies bits 24 to 31 even
  // though it is never the byte the scan stops at.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 32);

  raw.Clear();
  raw.SetByte(1, 0x03);
  EXPECT_EQ(raw.FindUsedEnd(index, first, count), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(count, 2);
}

// ---- holder ----------------------------------------------------------------

TEST(CodeplugImage, NotifyCheckCallsTheCallbackOnlyWhenSet) {
  C_CODEPLUG_IMAGE holder;
  EXPECT_EQ(holder.NotifyCheck(4), 0);
  EXPECT_EQ(holder.GetRadioData(), nullptr);
  EXPECT_EQ(holder.GetPersonality(), nullptr);
  EXPECT_FALSE(holder.IsModelValid());
  // The address is compared, not the contents: without a valid model the holder hands out the
  // shared empty row.
  EXPECT_EQ(&holder.ModelRow(), &emptyModelRow);
  holder.SetCheckCallback([](std::int16_t code) { return static_cast<std::int16_t>(code + 10); });
  // The callback's return value is passed back to the caller: 4 + 10 = 14.
  EXPECT_EQ(holder.NotifyCheck(4), 14);
}

}  // namespace
}  // namespace kvt
