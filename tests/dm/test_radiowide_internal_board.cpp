// The internal option-board block of both programs: dump, checks and copy.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/layout.h"
#include "dm/optboard.h"
#include "tests/dm/dm_fixture.h"

namespace kvt {
namespace {

using test::RadioFixture;

// Internal option board: byte k of the block (identifier k = 0) is
// (29 k + 171) mod 256, so the identifier is 171.
void InternalPattern(RadioFixture& f) {
  // The bound is inclusive because k = 0 is the identifier and the data bytes are numbered from 1,
  // so 22 bytes are written in all.
  for (int k = 0; k <= kInternalOptionBoardDataBytes; ++k) {
    // The mask does the mod 256 of the pattern: k = 3 gives 87 + 171 = 258, stored as 2, which is
    // the value both dumps must show for data byte 3.
    f.Raw().SetByte(static_cast<std::uint32_t>(kInternalOptionBoardAddress + k),
                    static_cast<std::uint32_t>((k * 29 + 171) & 0xFF));
  }
}

TEST(InternalOptionBoard, DumpOfAPatternedImage) {
  RadioFixture f;
  C_OPTION_BOARD_BLOCK block(&f.holder);
  // The pattern goes in after the block is built, so the dump passes only if the block reads the
  // image when asked and holds no earlier copy.
  InternalPattern(f);
  std::ostringstream out;
  block.Dump(out);
  if constexpr (kIsQm230) {
    // Hexadecimal, and the stream is decimal again afterwards.
    out << 171 << '\n';
    // Values carry no leading zeros (0x2, 0xc). The last line would read "ab" if the dump left the
    // stream in hexadecimal.
    EXPECT_EQ(out.str(),
              "OptionBoardID 0xab\n"
              "OptionBoardData1 0xc8\n"
              "OptionBoardData2 0xe5\n"
              "OptionBoardData3 0x2\n"
              "OptionBoardData4 0x1f\n"
              "OptionBoardData5 0x3c\n"
              "OptionBoardData6 0x59\n"
              "OptionBoardData7 0x76\n"
              "OptionBoardData8 0x93\n"
              "OptionBoardData9 0xb0\n"
              "OptionBoardData10 0xcd\n"
              "OptionBoardData11 0xea\n"
              "OptionBoardData12 0x7\n"
              "OptionBoardData13 0x24\n"
              "OptionBoardData14 0x41\n"
              "OptionBoardData15 0x5e\n"
              "OptionBoardData16 0x7b\n"
              "OptionBoardData17 0x98\n"
              "OptionBoardData18 0xb5\n"
              "OptionBoardData19 0xd2\n"
              "OptionBoardData20 0xef\n"
              "OptionBoardData21 0xc\n"
              "171\n");
  } else {
    // This form is decimal and pads the names so that the equals signs line up.
    EXPECT_EQ(out.str(),
              "OptionBoardID     = 171\n"
              "OptionBoardData1  = 200\n"
              "OptionBoardData2  = 229\n"
              "OptionBoardData3  = 2\n"
              "OptionBoardData4  = 31\n"
              "OptionBoardData5  = 60\n"
              "OptionBoardData6  = 89\n"
              "OptionBoardData7  = 118\n"
              "OptionBoardData8  = 147\n"
              "OptionBoardData9  = 176\n"
              "OptionBoardData10 = 205\n"
              "OptionBoardData11 = 234\n"
              "OptionBoardData12 = 7\n"
              "OptionBoardData13 = 36\n"
              "OptionBoardData14 = 65\n"
              "OptionBoardData15 = 94\n"
              "OptionBoardData16 = 123\n"
              "OptionBoardData17 = 152\n"
              "OptionBoardData18 = 181\n"
              "OptionBoardData19 = 210\n"
              "OptionBoardData20 = 239\n"
              "OptionBoardData21 = 12\n");
  }
}

TEST(InternalOptionBoard, ValidForAnyContentsAndCopiedWhole) {
  RadioFixture from;
  RadioFixture to;
  C_OPTION_BOARD_BLOCK source(&from.holder);
  C_OPTION_BOARD_BLOCK target(&to.holder);
  InternalPattern(from);
  int checks = 0;
  // Returning the code unchanged leaves the result of each check as it was, so the callback only
  // observes. It is set on the source's holder, so the copy into the other image is not counted.
  from.holder.SetCheckCallback([&](std::int16_t code) {
    EXPECT_EQ(code, CHECK_VALID);
    ++checks;
    return code;
  });
  EXPECT_EQ(source.Validate(true), 1);
  // One check for the identifier and one for each of the 21 data bytes.
  EXPECT_EQ(checks, 22);
  target.CopyFrom(source);
  const std::uint16_t a = kInternalOptionBoardAddress;
  EXPECT_EQ(to.Bytes(a, 22), from.Bytes(a, 22));
  // The target's neighbours on both sides of the block must still be zero after the copy.
  EXPECT_EQ(to.Raw().GetByte(a - 1u), 0);
  EXPECT_EQ(to.Raw().GetByte(a + 22u), 0);
  // Data byte n lies n bytes after the identifier, as this block has no length byte between them.
  EXPECT_EQ(target.DataByte(21).Address(), a + 21);
}

}  // namespace
}  // namespace kvt
