// Hex-digit files: which files are of which type, and the area each fills.

#include <gtest/gtest.h>

#include "tests/vud/vud_support.h"
#include "vud/hexfile.h"

namespace kvt::test {
namespace {

Bytes Repeat(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

// Puts one digit in each low nibble, counting modulo 16, under the given high nibble: Counting(42,
// 0) ends with 0x08, 0x09.
Bytes Counting(std::size_t n, std::uint8_t high) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((std::size_t{high} << 4) | (i & 0x0F));
  return b;
}

TEST(HexDigitType, WhichFilesAreHexDigitFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::int16_t type;
  };
  Bytes lastTwo = Repeat(10, 0x11);
  lastTwo.back() = 0x21;
  Bytes mixed = Repeat(42, 0x00);
  mixed[7] = 0x10;
  Bytes zeroInData = Repeat(10, 0x31);
  zeroInData[3] = 0x03;
  Bytes lastOneOthersTwo = Repeat(8, 0x2F);
  lastOneOthersTwo.back() = 0x1F;
  // Type 2 is exactly 42 bytes with high nibble 0. Type 3 is an even length from 2 to 124 with no
  // zero high nibble and a last one of 1; the others may differ, as in 0x2F. Type 0 is neither.
  const Case cases[] = {
      {"42 digits with high nibble 0", Counting(42, 0), 2},
      {"44 digits with high nibble 0", Counting(44, 0), 0},
      {"40 digits with high nibble 0", Counting(40, 0), 0},
      {"43 bytes: odd", Counting(43, 0), 0},
      {"10 digits 1", Repeat(10, 0x11), 3},
      {"2 digits", Repeat(2, 0x1A), 3},
      {"124 digits", Counting(124, 1), 3},
      {"126 digits", Counting(126, 1), 0},
      {"last high nibble 2", lastTwo, 0},
      {"one non-zero high nibble among zeros", mixed, 0},
      {"one zero high nibble among non-zero", zeroInData, 0},
      {"other high nibbles, the last 1", lastOneOthersTwo, 3},
      {"empty", Bytes{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HexFileType(c.bytes), c.type) << c.name;
}

TEST(HexDigitArea, TheInternalBoardTakesItsMarkAndTwentyOneBytes) {
  const auto area = HexFileArea(kHexFileInternal, Counting(42, 0));
  Bytes expected = {0x21};
  for (int i = 0; i < 21; ++i) {
    // Two digits make a byte, the first in the high half: digits 14 and 15 become 0xEF, at index 8
    // because the mark takes index 0.
    const int first = (2 * i) & 0x0F;
    expected.push_back(static_cast<std::uint8_t>((first << 4) | ((2 * i + 1) & 0x0F)));
  }
  expected.resize(kHexAreaSize, 0);
  EXPECT_EQ(Bytes(area.begin(), area.end()), expected);
  EXPECT_EQ(area[1], 0x01);
  EXPECT_EQ(area[8], 0xEF);
}

TEST(HexDigitArea, OptionBoardDataTakesItsMarkCountAndZeros) {
  const auto area = HexFileArea(kHexFileData, Repeat(10, 0x11));
  Bytes expected = {0x31, 5, 0x11, 0x11, 0x11, 0x11, 0x11};
  expected.resize(kHexAreaSize, 0);
  EXPECT_EQ(Bytes(area.begin(), area.end()), expected);

  const auto full = HexFileArea(kHexFileData, Counting(124, 1));
  // The count is in bytes, not digits: 124 / 2 = 62. They fill indexes 2 to 63, and index 64 stays
  // zero.
  EXPECT_EQ(full[1], 62);
  EXPECT_EQ(full[2], 0x01);
  EXPECT_EQ(full[63], 0xAB);  // digits 122 and 123 of the file: 122 and 123 modulo 16
  EXPECT_EQ(full[64], 0);
}

class HexProbe : public MessagesTest {
protected:
  std::int16_t ProbeBytes(const Bytes& bytes) {
    const std::string path = dir.File("board.hex");
    WriteFile(path, bytes);
    C_FILE_STREAM stream(path, false);
    return C_HEX_FILE::Probe(stream);
  }
  ScratchDir dir;
};

TEST_F(HexProbe, TheProbeReadsTheFileAndAnswersItsType) {
  // The kIsQm230 program answers 0 even for files that HexFileType gives a type.
  EXPECT_EQ(ProbeBytes(Counting(42, 0)), kIsQm230 ? 0 : 2);
  EXPECT_EQ(ProbeBytes(Repeat(10, 0x11)), kIsQm230 ? 0 : 3);
  EXPECT_EQ(ProbeBytes(Counting(200, 1)), 0);
  EXPECT_EQ(ProbeBytes(Bytes{}), 0);
  // As long as the first program's codeplug file and with high nibbles 0, so its length alone
  // rules it out.
  EXPECT_EQ(ProbeBytes(Counting(4957, 0)), 0);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace kvt::test
