// The encoder sequences window: the 16 rows against their record bytes, the
// digit check when a field is left (but not towards OK or Cancel) and on OK,
// Cancel, and help on the fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

constexpr std::uint32_t kSequence1 = 736;
constexpr std::uint32_t kSequenceBytes = 6;
constexpr const char* kNotebook = "NB_ENCODER";

std::uint32_t SequenceAddress(int n) { return kSequence1 + kSequenceBytes * static_cast<std::uint32_t>(n - 1); }
std::string Name(const char* stem, int n) { return stem + std::to_string(n); }

class EncoderWindow : public FiveToneTest {
protected:
  // Every sequence "0" (length 1, tone 0), so that only what a case changes
  // is questioned.
  UIW_WINDOW* OpenSequences(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& rows = {}) {
    LoadCodeplug(2);
    for (int n = 1; n <= 16; ++n) PutBytes(SequenceAddress(n), {0x10, 0, 0, 0, 0, 0});
    for (const auto& [n, bytes] : rows) PutBytes(SequenceAddress(n), bytes);
    boxes.ForgetAnswers();
    boxes.Clear();
    mainWindow->modified = 0;
    Choose("M_ENCODE_SEQ");
    return Open(kCommandEncoderSequences);
  }
  std::vector<std::uint8_t> Saved(int n) { return BytesOf(savedCodeplug, SequenceAddress(n), kSequenceBytes); }
  std::vector<std::uint8_t> Working(int n) { return BytesOf(workingCodeplug, SequenceAddress(n), kSequenceBytes); }
  static int PageOf(int n) { return n <= 8 ? 0 : 1; }
  static std::string OkOf(int n) { return n <= 8 ? "BTN_ENC_1_OK" : "BTN_ENC_2_OK"; }
};

// Row n loaded from its bytes shows its digits, EFT and pretime; what the
// user types is committed by OK as the bytes given.
TEST_F(EncoderWindow, EachRowLoadsItsRecordAndStoresWhatWasTyped) {
  struct Case {
    int n;
    std::vector<std::uint8_t> before;
    const char* digits;
    const char* eft;
    const char* pretime;
    const char* typedDigits;  // null: left alone
    const char* typedEft;
    std::vector<std::uint8_t> after;
  };
  const Case cases[] = {
      {1, {0x31, 0x2A, 0, 0, 255, 0}, "12G    ", "2104", "0", nullptr, nullptr, {0x31, 0x2A, 0, 0, 255, 0}},
      {5, {0x10, 0, 0, 0, 0, 255}, "0      ", "0", "2104", "1 2 g", nullptr, {0x31, 0x2A, 0, 0, 0, 255}},
      {9, {0x10, 0, 0, 0, 0, 0}, "0      ", "0", "0", "1234567", "2104", {0x71, 0x23, 0x45, 0x67, 255, 0}},
      {16,
       {0x7D, 0xC0, 0x12, 0x34, 12, 13},
       "bA01234",
       "96",
       "104",
       "GRAbCd",
       nullptr,
       {0x6A, 0xBC, 0xDE, 0xF0, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sequence " + std::to_string(c.n));
    UIW_WINDOW* window = OpenSequences({{c.n, c.before}});
    ASSERT_NE(window, nullptr);
    PickPage(window, kNotebook, PageOf(c.n));
    const std::string digits = Name("WFI_ENC_SEQ_", c.n);
    const std::string eft = Name("WFI_ENC_EFT_", c.n) + "_INT";
    const std::string pretime = Name("WFI_ENC_PRE_", c.n) + "_INT";
    EXPECT_EQ(TextOf(window, digits.c_str()), c.digits);
    EXPECT_EQ(TextOf(window, eft.c_str()), c.eft);
    EXPECT_EQ(TextOf(window, pretime.c_str()), c.pretime);
    if (c.typedDigits != nullptr) TypeAndLeave(window, digits.c_str(), c.typedDigits);
    if (c.typedEft != nullptr) TypeAndLeave(window, eft.c_str(), c.typedEft);
    Press(window, OkOf(c.n).c_str());
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts().front();
    EXPECT_EQ(Open(kCommandEncoderSequences), nullptr) << "OK closes the window";
    EXPECT_EQ(Saved(c.n), c.after);
    EXPECT_EQ(Working(c.n), c.after);
    EXPECT_TRUE(Modified());
  }
}

// Leaving a field asks about a wrong character; OK takes the replacement,
// Cancel keeps the text, and OK of the window asks again.
TEST_F(EncoderWindow, AWrongDigitIsAskedAboutWhenTheFieldIsLeftAndOnOk) {
  UIW_WINDOW* window = OpenSequences();
  ASSERT_NE(window, nullptr);
  boxes.Answer(true);
  TypeAndLeave(window, "WFI_ENC_SEQ_2", "12X4");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_2"), "124");

  boxes.Clear();
  boxes.Answer(false);
  TypeAndLeave(window, "WFI_ENC_SEQ_3", "12x");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_3"), "12x");

  boxes.Clear();
  boxes.Answer(false);
  Press(window, "BTN_ENC_1_OK");
  EXPECT_EQ(boxes.Boxes().size(), 1u) << "OK asks once, for all fields";
  ASSERT_EQ(Open(kCommandEncoderSequences), window) << "Cancel to the question keeps the window open";
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_3"), "12x");
  EXPECT_EQ(Saved(2), (std::vector<std::uint8_t>{0x10, 0, 0, 0, 0, 0})) << "nothing is committed";

  boxes.Clear();
  boxes.Answer(true);
  Press(window, "BTN_ENC_1_OK");
  ASSERT_EQ(Open(kCommandEncoderSequences), window) << "the corrected texts are shown before the OK";
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_3"), "12");
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_1"), "0") << "an acceptable field gets its kept digits";

  boxes.Clear();
  Press(window, "BTN_ENC_1_OK");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Open(kCommandEncoderSequences), nullptr);
  EXPECT_EQ(Saved(2), (std::vector<std::uint8_t>{0x31, 0x24, 0, 0, 0, 0}));
  EXPECT_EQ(Saved(3), (std::vector<std::uint8_t>{0x21, 0x20, 0, 0, 0, 0}));
}

// Leaving towards OK or Cancel checks nothing: OK checks every field itself
// (one question), Cancel throws the text away (none).
TEST_F(EncoderWindow, LeavingTowardsOkOrCancelChecksNothing) {
  struct Case {
    const char* button;
    std::size_t questions;
    bool stillOpen;
  };
  const Case cases[] = {{"BTN_ENC_1_OK", 1, true}, {"BTN_ENC_1_CANCEL", 0, false}, {"BTN_ENC_1_NB", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    UIW_WINDOW* window = OpenSequences();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "WFI_ENC_SEQ_4", "4X");
    boxes.Answer(false);
    Press(window, c.button);
    EXPECT_EQ(boxes.Boxes().size(), c.questions);
    EXPECT_EQ(Open(kCommandEncoderSequences) != nullptr, c.stillOpen);
    if (c.stillOpen) Press(window, "BTN_ENC_1_CANCEL");
    EXPECT_EQ(Working(4), (std::vector<std::uint8_t>{0x10, 0, 0, 0, 0, 0}));
  }
}

// A sequence of no tones shows seven spaces, an emptied field nothing: both
// are asked about and take a 0, so that no length 0 is stored.
TEST_F(EncoderWindow, EmptySequencesAreNotStored) {
  UIW_WINDOW* window = OpenSequences({{7, {0x00, 0, 0, 0, 0, 0}}});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_7"), "       ");
  boxes.Answer(true);
  TypeAndLeave(window, "WFI_ENC_SEQ_6", "");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_6"), "0");

  boxes.Clear();
  boxes.Answer(true);
  Press(window, "BTN_ENC_1_OK");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(TextOf(window, "WFI_ENC_SEQ_7"), "0      ");
  boxes.Clear();
  Press(window, "BTN_ENC_1_OK");
  EXPECT_EQ(Open(kCommandEncoderSequences), nullptr);
  EXPECT_EQ(Saved(6)[0], 0x10);
  EXPECT_EQ(Saved(7)[0], 0x10);
}

TEST_F(EncoderWindow, CancelAfterEditsRestoresEverySequence) {
  UIW_WINDOW* window = OpenSequences();
  ASSERT_NE(window, nullptr);
  const std::vector<std::uint8_t> before = BytesOf(savedCodeplug, kSequence1, 16 * kSequenceBytes);
  TypeAndLeave(window, "WFI_ENC_SEQ_1", "1234");
  TypeAndLeave(window, "WFI_ENC_EFT_2_INT", "800");
  // StoreData, as the log's revalidation runs it, writes the fields into the
  // working codeplug without a check.
  static_cast<C_WINDOW*>(window)->StoreData();
  ASSERT_NE(BytesOf(workingCodeplug, kSequence1, 16 * kSequenceBytes), before);
  Press(window, "BTN_ENC_1_CANCEL");
  EXPECT_EQ(Open(kCommandEncoderSequences), nullptr);
  EXPECT_EQ(BytesOf(workingCodeplug, kSequence1, 16 * kSequenceBytes), before);
  EXPECT_FALSE(Modified());
}

TEST_F(EncoderWindow, HelpOnEachFieldShowsItsTopic) {
  UIW_WINDOW* window = OpenSequences();
  ASSERT_NE(window, nullptr);
  struct Case {
    int page;
    const char* field;
    const char* topic;
  };
  // The help rules name sequences 1 to 9 by one digit; the later rows have
  // the window's topic.
  const Case cases[] = {{0, "WFI_ENC_SEQ_1", "HELP_ENCODE_SEQ"},     {0, "WFI_ENC_EFT_3_INT", "HELP_ENCODE_SEQ"},
                        {0, "WFI_ENC_PRE_8_INT", "HELP_ENCODE_SEQ"}, {1, "WFI_ENC_SEQ_9", "HELP_ENCODE_SEQ"},
                        {1, "WFI_ENC_SEQ_12", "HLP_ENCODER_SEQS"},   {1, "BTN_ENC_2_OK", "HLP_ENCODER_SEQS"}};
  for (const Case& c : cases) {
    PickPage(window, kNotebook, c.page);
    ExpectFieldHelp(window, c.field, c.topic);
  }
}

}  // namespace
}  // namespace kvt::test
