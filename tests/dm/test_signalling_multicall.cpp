#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/fivetone.h"
#include "dm/multical.h"
#include "tests/dm/signalling_fixture.h"

namespace kvt {
namespace {

using test::AssertCall;
using test::Lines;
using test::SignallingTest;
using test::Texts;

// What the dumps show of image byte i = (29 i + 7) mod 256.
const char* const kMulticall1Dump = R"(HoldOverChannelChange = 1
VariableDigitPlaces   = 95
FirstVarDigitFirst    = 15
FirstVarDigitLast     = 12
SndVarDigitFirst      = 1
SndVarDigitLast       = 9
ThirdVarDigitFirst    = 3
ThirdVarDigitLast     = 6
FirstVarDigitLockout  = 3
SndVarDigitLockout    = 0
ThirdVarDigitLockout  = 13
Spare                 = 170
)";

const char* const kMulticall2Dump = R"(HoldOverChannelChange = 1
VariableDigitPlaces   = 71
FirstVarDigitFirst    = 14
FirstVarDigitLast     = 4
SndVarDigitFirst      = 0
SndVarDigitLast       = 1
ThirdVarDigitFirst    = 1
ThirdVarDigitLast     = 14
FirstVarDigitLockout  = 11
SndVarDigitLockout    = 8
ThirdVarDigitLockout  = 5
Spare                 = 146
)";

class MulticallTest : public SignallingTest {
protected:
  MulticallTest() {
    codeplug.multicall1 = &block1;
    codeplug.multicall2 = &block2;
    codeplug.sequences = &sequences;
  }

  // Digit ranges 2..9 with lockout 5 in all three places: the digit rules
  // hold.
  void GoodDigits(C_MULTICALL_BLOCK& block) {
    for (C_BF8_ELEMENT* first : {&block.FirstVarDigitFirst, &block.SndVarDigitFirst, &block.ThirdVarDigitFirst}) {
      first->Set(2);
    }
    for (C_BF8_ELEMENT* last : {&block.FirstVarDigitLast, &block.SndVarDigitLast, &block.ThirdVarDigitLast}) {
      last->Set(9);
    }
    for (C_BF8_ELEMENT* lockout :
         {&block.FirstVarDigitLockout, &block.SndVarDigitLockout, &block.ThirdVarDigitLockout}) {
      lockout->Set(5);
    }
  }

  Texts Check(C_MULTICALL_BLOCK& block) {
    ClearLog();
    const std::int16_t result = block.CrossCheck(log, false);
    Texts messages = Messages();
    EXPECT_EQ(result, messages.empty() ? 1 : 0);
    return messages;
  }

  C_ENCODER_SEQUENCE_TABLE sequences{&holder};
  C_MULTICALL_BLOCK block1{&holder, kMulticallBlock1Base};
  C_MULTICALL_BLOCK block2{&holder, kMulticallBlock2Base};
};

TEST_F(MulticallTest, DumpsOfAPatternedImage) {
  Pattern();
  std::ostringstream one;
  std::ostringstream two;
  block1.Dump(one);
  block2.Dump(two);
  EXPECT_EQ(Lines(one.str()), Lines(kMulticall1Dump));
  EXPECT_EQ(Lines(two.str()), Lines(kMulticall2Dump));
}

TEST_F(MulticallTest, VariablePlacesMustLieWithinTheVariedSequence) {
  struct Case {
    std::int32_t length1;
    std::int32_t length2;
    std::int32_t places;
    bool fails1;  // configuration 1 gives 262
    bool fails2;  // configuration 2 gives 262
  };
  const std::vector<Case> cases = {
      {5, 5, 0x10, false, false}, {5, 5, 0x20, true, true},  {7, 3, 0x08, false, true},
      {3, 7, 0x40, true, false},  {0, 0, 0x01, true, true},  {0, 0, 0x00, false, false},
      {7, 7, 0x7F, false, false}, {1, 2, 0x02, true, false},
  };
  GoodDigits(block1);
  GoodDigits(block2);
  for (const Case& c : cases) {
    sequences.GetRecord(0)->SequenceLength.Set(c.length1);
    sequences.GetRecord(1)->SequenceLength.Set(c.length2);
    block1.VariableDigitPlaces.Set(c.places);
    block2.VariableDigitPlaces.Set(c.places);
    EXPECT_EQ(Check(block1), c.fails1 ? Texts{"262"} : Texts{}) << c.length1 << " " << c.places;
    EXPECT_EQ(Check(block2), c.fails2 ? Texts{"262"} : Texts{}) << c.length2 << " " << c.places;
  }
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(MulticallTest, DigitRanges) {
  // A zeroed block: every range is empty and every lockout at its ends;
  // no variable place, so the sequence length of 0 does not matter.
  EXPECT_EQ(Check(block1), (Texts{"260", "264"}));

  GoodDigits(block1);
  EXPECT_EQ(Check(block1), Texts{});
  struct Case {
    C_BF8_ELEMENT* field;
    std::int32_t value;
    Texts messages;
  };
  const std::vector<Case> cases = {
      {&block1.FirstVarDigitLockout, 9, {"264"}}, {&block1.SndVarDigitLockout, 2, {"264"}},
      {&block1.ThirdVarDigitLockout, 9, {"264"}}, {&block1.ThirdVarDigitLockout, 15, {}},
      {&block1.FirstVarDigitLast, 2, {"260"}},    {&block1.SndVarDigitFirst, 9, {"260"}},
      {&block1.ThirdVarDigitLast, 2, {"260"}},    {&block1.ThirdVarDigitFirst, 3, {}},
  };
  for (const Case& c : cases) {
    GoodDigits(block1);
    c.field->Set(c.value);
    EXPECT_EQ(Check(block1), c.messages) << c.value;
  }

  // Both digit rules and the places rule are reported, each once.
  sequences.GetRecord(0)->SequenceLength.Set(2);
  block1.VariableDigitPlaces.Set(0x7F);
  block1.FirstVarDigitLast.Set(2);
  block1.SndVarDigitLast.Set(2);
  block1.ThirdVarDigitLockout.Set(9);
  EXPECT_EQ(Check(block1), (Texts{"262", "260", "264"}));
}

TEST_F(MulticallTest, CopiesAndChecksOfBlocksOutsideThePersonality) {
  Pattern();
  EXPECT_EQ(block1.Validate(false), 1);  // Spare 170 is not checked
  block1.Spare.Set(200);
  EXPECT_EQ(block1.Validate(false), 1);

  // A window's copy at address 0 of its own image carries all eight bytes.
  C_CODEPLUG_IMAGE window;
  C_MULTICALL_BLOCK copy(&window, 0);
  copy.CopyFrom(block2);
  for (std::uint16_t i = 0; i < kMulticallBlockBytes; ++i) {
    EXPECT_EQ(window.GetRawData()->GetByte(i), Raw().GetByte(kMulticallBlock2Base + i)) << i;
  }

  // Without a personality only the digit rules apply, and nothing asserts.
  copy.VariableDigitPlaces.Set(0x7F);
  GoodDigits(copy);
  EXPECT_EQ(Check(copy), Texts{});
  copy.ThirdVarDigitLast.Set(2);
  EXPECT_EQ(Check(copy), Texts{"260"});
  EXPECT_TRUE(asserts.Calls().empty());

  // A block on the codeplug's image that is neither configuration asserts
  // and is judged by the first encoder sequence.
  C_MULTICALL_BLOCK stray(&holder, 100);
  GoodDigits(stray);
  sequences.GetRecord(0)->SequenceLength.Set(3);
  sequences.GetRecord(1)->SequenceLength.Set(7);
  stray.VariableDigitPlaces.Set(0x08);
  EXPECT_EQ(Check(stray), Texts{"262"});
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/multical", 120}}));
}

}  // namespace
}  // namespace kvt
