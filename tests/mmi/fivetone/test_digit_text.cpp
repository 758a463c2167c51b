// The 5-tone digit text: what a typed text folds to, whether it may be stored,
// what replaces it, and the length and tones it stores.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "mmi/fivetone/digit_text.h"

namespace kvt {
namespace {

// Typed text -> folded (what the field shows after leaving it) -> check of the
// folded text -> the stored length and tones of the folded text.
TEST(DigitText, TypedTextFoldsChecksAndStores) {
  struct Case {
    const char* typed;
    const char* folded;
    bool acceptable;
    const char* replacement;
    int length;
    std::array<int, 7> tones;
  };
  const Case cases[] = {
      {"12G", "12G", true, "12G", 3, {1, 2, 10, 0, 0, 0, 0}},
      {"12g4", "12G4", true, "12G4", 4, {1, 2, 10, 4, 0, 0, 0}},
      {"1 2 3", "123", true, "123", 3, {1, 2, 3, 0, 0, 0, 0}},
      {"graBcD", "GRAbCd", true, "GRAbCd", 6, {10, 11, 12, 13, 14, 15, 0}},
      {"0123456", "0123456", true, "0123456", 7, {0, 1, 2, 3, 4, 5, 6}},
      // Only the first seven characters count.
      {"123456789", "1234567", true, "1234567", 7, {1, 2, 3, 4, 5, 6, 7}},
      // The letters keep one case each: typed "b" stays, "B" becomes "b".
      {"Bb", "bb", true, "bb", 2, {13, 13, 0, 0, 0, 0, 0}},
      // A character outside the alphabet is dropped from the replacement and
      // stored as 0.
      {"12X4", "12X4", false, "124", 4, {1, 2, 0, 4, 0, 0, 0}},
      {"XYZ", "XYZ", false, "0      ", 3, {0, 0, 0, 0, 0, 0, 0}},
      // An emptied field would store no tones at all: it takes a single 0.
      {"", "", false, "0", 0, {0, 0, 0, 0, 0, 0, 0}},
      {"   ", "", false, "0", 0, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    const std::string folded = NormaliseDigitText(c.typed);
    EXPECT_EQ(folded, c.folded);
    const DigitCheck check = CheckDigitText(folded);
    EXPECT_EQ(check.acceptable, c.acceptable);
    EXPECT_EQ(check.replacement, c.replacement);
    EXPECT_EQ(FirstSpacePosition(folded), c.length);
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(DigitValue(folded, k), c.tones[k]) << "tone " << k + 1;
    // What replaces a text is itself acceptable and stores one tone or more.
    if (!c.acceptable) {
      EXPECT_TRUE(CheckDigitText(check.replacement).acceptable);
      EXPECT_GE(FirstSpacePosition(check.replacement), 1);
    }
  }
}

// Texts the field holds without folding (as loaded, or when the user goes
// straight to OK).
TEST(DigitText, UnfoldedTextsAsTheFieldHoldsThem) {
  struct Case {
    const char* text;
    bool acceptable;
    const char* replacement;
    int length;
  };
  const Case cases[] = {
      {"12G    ", true, "12G", 3}, {"       ", false, "0      ", 0}, {" 12", false, "0", 0},
      {"1 2", true, "1", 1},       {"12g", false, "12", 3},          {"1234567", true, "1234567", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    const DigitCheck check = CheckDigitText(c.text);
    EXPECT_EQ(check.acceptable, c.acceptable);
    EXPECT_EQ(check.replacement, c.replacement);
    EXPECT_EQ(FirstSpacePosition(c.text), c.length);
  }
  EXPECT_EQ(FirstSpacePosition("0      "), 1) << "the seven-space replacement stores one tone 0";
}

TEST(DigitText, StoredSequencesShowAsSevenCharacters) {
  const std::uint8_t tones[7] = {1, 2, 10, 13, 15, 0, 9};
  EXPECT_EQ(SequenceText(3, tones), "12G    ");
  EXPECT_EQ(SequenceText(7, tones), "12Gbd09");
  EXPECT_EQ(SequenceText(0, tones), "       ");
  EXPECT_EQ(SequenceText(8, tones), "       ") << "a length the radio cannot hold shows no digits";
}

TEST(DigitText, KeepFirstThreeClearsMarksAfterTheThirdLowest) {
  struct Case {
    std::uint8_t mask;
    std::uint8_t kept;
  };
  const Case cases[] = {{0x00, 0x00}, {0x01, 0x01}, {0x07, 0x07}, {0x0F, 0x07},
                        {0x53, 0x13}, {0x7F, 0x07}, {0x60, 0x60}, {0x68, 0x68}};
  for (const Case& c : cases) EXPECT_EQ(KeepFirstThree(c.mask), c.kept) << int(c.mask);
}

}  // namespace
}  // namespace kvt
