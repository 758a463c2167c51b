/*
 * Checks where the option board block lies in the image and how it is dumped, validated and
 * copied. A block reads its base from the current layout once, at construction, and from then on
 * works on the image bytes at that base. Tests therefore select the radio type first, build the
 * block next and compare its accessors with raw image bytes. The layout is shared state that
 * outlives a test, so the fixture resets it on both sides of each one. The block is an identifier,
 * a length and 63 data bytes, 65 in all.
 */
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

class OptionBoardData : public ::testing::Test {
protected:
  // Guards against a radio type left selected by code that ran earlier in the same process.
  void SetUp() override { ResetCodeplugLayout(); }
  // Runs even when a fatal assertion ends the test early, so a selected radio type does not leak
  // into later tests.
  void TearDown() override { ResetCodeplugLayout(); }
};

// The block takes its place from the layout in force when it is built and
// keeps it: a codeplug built at program start keeps its block at 512..576
// when a type-1 codeplug is loaded later.
TEST_F(OptionBoardData, PlacedByTheLayoutInForceWhenBuilt) {
  RadioFixture f;
  C_TAVIK_OPTION_BOARD_BLOCK atStart(&f.holder);
  EXPECT_EQ(atStart.Base(), 512);
  UseRadioType(1);
  C_TAVIK_OPTION_BOARD_BLOCK typeOne(&f.holder);
  EXPECT_EQ(typeOne.Base(), 3528);
  // Switching the layout must not move a block that already exists, or its later writes would land
  // in the other type's place.
  EXPECT_EQ(atStart.Base(), 512);
  typeOne.DataByte(63).Set(0x5A);
  typeOne.Length.Set(9);
  // Data byte n lies at base + 1 + n, after the identifier and the length: 3528 + 1 + 63 = 3592.
  EXPECT_EQ(f.Raw().GetByte(3592), 0x5A);
  EXPECT_EQ(f.Raw().GetByte(3529), 9);
  atStart.DataByte(63).Set(0x33);
  EXPECT_EQ(f.Raw().GetByte(576), 0x33);
  UseRadioType(2);
  C_TAVIK_OPTION_BOARD_BLOCK typeTwo(&f.holder);
  EXPECT_EQ(typeTwo.Base(), 512);
  // This block and atStart are two views of the same image bytes, so the value written through one
  // is read through the other.
  EXPECT_EQ(typeTwo.DataByte(63).Value(), 0x33);
}

// Byte k of the block (identifier k = 0, length k = 1) is (41 k + 7) mod 256.
void DataPattern(RadioFixture& f, std::uint16_t base) {
  for (int k = 0; k < kOptionBoardBlockBytes; ++k) {
    // The mask wraps the pattern: k = 6 gives 253, and k = 7 gives 294, stored as 38. These are
    // data bytes 5 and 6 in the dump, since data byte n is k = n + 1.
    f.Raw().SetByte(static_cast<std::uint32_t>(base + k), static_cast<std::uint32_t>((k * 41 + 7) & 0xFF));
  }
}

TEST_F(OptionBoardData, DumpOfAPatternedImage) {
  RadioFixture f;
  C_TAVIK_OPTION_BOARD_BLOCK block(&f.holder);
  DataPattern(f, block.Base());
  std::ostringstream out;
  block.Dump(out);
  // The pattern puts 48 in the length byte, yet data bytes 49 to 63 are printed too: the dump does
  // not stop at the stored length.
  EXPECT_EQ(out.str(),
            "OptionBoardID     = 7\n"
            "OptionBoardLength = 48\n"
            "OptionBoardData1  = 89\n"
            "OptionBoardData2  = 130\n"
            "OptionBoardData3  = 171\n"
            "OptionBoardData4  = 212\n"
            "OptionBoardData5  = 253\n"
            "OptionBoardData6  = 38\n"
            "OptionBoardData7  = 79\n"
            "OptionBoardData8  = 120\n"
            "OptionBoardData9  = 161\n"
            "OptionBoardData10 = 202\n"
            "OptionBoardData11 = 243\n"
            "OptionBoardData12 = 28\n"
            "OptionBoardData13 = 69\n"
            "OptionBoardData14 = 110\n"
            "OptionBoardData15 = 151\n"
            "OptionBoardData16 = 192\n"
            "OptionBoardData17 = 233\n"
            "OptionBoardData18 = 18\n"
            "OptionBoardData19 = 59\n"
            "OptionBoardData20 = 100\n"
            "OptionBoardData21 = 141\n"
            "OptionBoardData22 = 182\n"
            "OptionBoardData23 = 223\n"
            "OptionBoardData24 = 8\n"
            "OptionBoardData25 = 49\n"
            "OptionBoardData26 = 90\n"
            "OptionBoardData27 = 131\n"
            "OptionBoardData28 = 172\n"
            "OptionBoardData29 = 213\n"
            "OptionBoardData30 = 254\n"
            "OptionBoardData31 = 39\n"
            "OptionBoardData32 = 80\n"
            "OptionBoardData33 = 121\n"
            "OptionBoardData34 = 162\n"
            "OptionBoardData35 = 203\n"
            "OptionBoardData36 = 244\n"
            "OptionBoardData37 = 29\n"
            "OptionBoardData38 = 70\n"
            "OptionBoardData39 = 111\n"
            "OptionBoardData40 = 152\n"
            "OptionBoardData41 = 193\n"
            "OptionBoardData42 = 234\n"
            "OptionBoardData43 = 19\n"
            "OptionBoardData44 = 60\n"
            "OptionBoardData45 = 101\n"
            "OptionBoardData46 = 142\n"
            "OptionBoardData47 = 183\n"
            "OptionBoardData48 = 224\n"
            "OptionBoardData49 = 9\n"
            "OptionBoardData50 = 50\n"
            "OptionBoardData51 = 91\n"
            "OptionBoardData52 = 132\n"
            "OptionBoardData53 = 173\n"
            "OptionBoardData54 = 214\n"
            "OptionBoardData55 = 255\n"
            "OptionBoardData56 = 40\n"
            "OptionBoardData57 = 81\n"
            "OptionBoardData58 = 122\n"
            "OptionBoardData59 = 163\n"
            "OptionBoardData60 = 204\n"
            "OptionBoardData61 = 245\n"
            "OptionBoardData62 = 30\n"
            "OptionBoardData63 = 71\n");
}

TEST_F(OptionBoardData, ValidForAnyContentsAndCopiedWhole) {
  RadioFixture from;
  RadioFixture to;
  C_TAVIK_OPTION_BOARD_BLOCK source(&from.holder);
  C_TAVIK_OPTION_BOARD_BLOCK target(&to.holder);
  // The raw comparisons below use one base for both images, so they mean something only if the two
  // blocks lie at the same place.
  ASSERT_EQ(source.Base(), target.Base());
  const std::uint16_t p = source.Base();
  for (std::uint16_t a = p; a < p + kOptionBoardBlockBytes; ++a) from.Raw().SetByte(a, 0xFF);
  from.Raw().SetByte(p + 1u, 3);  // a short length does not bound the data
  int checks = 0;
  from.holder.SetCheckCallback([&](std::int16_t code) {
    ++checks;
    return code;
  });
  EXPECT_EQ(source.Validate(true), 1);
  // Identifier, length and 63 data bytes make 65 checks, although the stored length is 3.
  EXPECT_EQ(checks, 65);
  target.CopyFrom(source);
  EXPECT_EQ(to.Bytes(p, kOptionBoardBlockBytes), from.Bytes(p, kOptionBoardBlockBytes));
  // The first byte past the block must stay zero in the target.
  EXPECT_EQ(to.Raw().GetByte(p + kOptionBoardBlockBytes), 0);
  EXPECT_EQ(target.DataByte(63).Address(), p + 64);
}

}  // namespace
}  // namespace kvt
