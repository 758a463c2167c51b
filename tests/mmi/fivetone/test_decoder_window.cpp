// The decoder window: each field of the binding table against its record
// bytes, the position marks and the digit text checked on navigation and on
// OK, the EFT notice, paging between the eight decoders, Cancel, F1.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dm/fivetone.h"
#include "mmi/fivetone/w_dec_5t.h"
#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

// Drives the window the way a user would and judges the result by the record bytes in two codeplug
// images. Navigation and a checked OK write the fields into the working image first; a completed
// OK commits to the saved image, and Cancel puts the working image back. Tests that need known
// records load the codeplug, plant bytes in both images and only then open the window. Answers to
// questions are set after opening, because opening forgets them, and before the click that raises
// the question. The recorded boxes are cleared between steps so that a check sees the latest step
// alone.
constexpr std::uint32_t kDecoder1 = 832;
constexpr std::uint32_t kDecoderBytes = 12;
constexpr const char* kNotebook = "NB_DECODER";

// Decoders count from 1 and their records lie back to back: decoder 2 starts at 832 + 12 = 844,
// decoder 8 at 916. The number is not range checked.
std::uint32_t DecoderAddress(int n) { return kDecoder1 + kDecoderBytes * static_cast<std::uint32_t>(n - 1); }

class DecoderWindow : public FiveToneTest {
protected:
  UIW_WINDOW* OpenDecoders() {
    // This loads the codeplug again, so bytes planted earlier do not survive it; a test with its
    // own records uses Reopen instead.
    UIW_WINDOW* window = OpenFromMenu("M_DECODER_DEFN", kCommandDecoder);
    // Only an EXPECT, since a fatal assertion cannot be used in a function that returns a value.
    // The caller has to assert the pointer before using it.
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Opens the window on the codeplug as it stands, keeping bytes planted with PutBytes. It also
  // drops prepared answers, so boxes.Answer has to come after this call.
  UIW_WINDOW* Reopen() {
    boxes.ForgetAnswers();
    boxes.Clear();
    Choose("M_DECODER_DEFN");
    return Open(kCommandDecoder);
  }
  std::vector<std::uint8_t> Working(int n) { return BytesOf(workingCodeplug, DecoderAddress(n), kDecoderBytes); }
  std::vector<std::uint8_t> Saved(int n) { return BytesOf(savedCodeplug, DecoderAddress(n), kDecoderBytes); }
  static int Current(UIW_WINDOW* window) {
    auto* decoder = dynamic_cast<C_DECODER_WINDOW*>(window);
    // 0 is no decoder number, so a closed window or one of another class fails a comparison with 1
    // to 8 instead of crashing.
    return decoder != nullptr ? decoder->CurrentDecoder() : 0;
  }
};

// One decoder of length 1 (tone 0), whose unused bits are set: a field must
// not touch what it does not bind.
const std::vector<std::uint8_t> kBase = {0x10, 0, 0, 0, 0, 0, 0xA0, 0, 0, 0x80, 0, 0};

// The record is taken by value, so kBase itself stays unchanged. Each pair is a byte index and the
// whole new value of that byte, not bits to add: a case touching byte 9 must repeat the 0x80 that
// kBase has there.
std::vector<std::uint8_t> With(std::vector<std::uint8_t> bytes, std::initializer_list<std::pair<int, int>> set) {
  for (auto [index, value] : set) bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  return bytes;
}

// Each field: the record it is loaded from, what it shows (a list's item
// name, "ticked" or "clear" for a box, the text of a text field), what the
// user does, and the record OK commits.
TEST_F(DecoderWindow, EachBindingLoadsItsBitsAndStoresThemBack) {
  enum class Act { kChoose, kTick, kType };
  struct Case {
    const char* field;
    int page;
    std::vector<std::uint8_t> before;
    const char* shown;
    Act act;
    const char* input;  // entry text to choose, text to type
    // All twelve bytes are compared, so a field that disturbs a neighbour's bits fails its case.
    std::vector<std::uint8_t> after;
  };
  // Some rows traced: byte 0 = 0x31 holds length 3 in bits 4 to 6 and tone 1 in the low half, and
  // 0x2A adds tones 2 and 10, shown as "12G". Marks 0x05 plus a tick on WFI_GR_1 give 0x07 and set
  // 0x80 in byte 5; clearing the last mark clears that bit again. "Definition 3" stores enable bit
  // 0x10 with index 2, giving 0x12.
  const Case cases[] = {
      {"WFI_DECODE_SEQUENCE", 0, With(kBase, {{0, 0x31}, {1, 0x2A}}), "12G    ", Act::kType, "12g4",
       With(kBase, {{0, 0x41}, {1, 0x2A}, {2, 0x40}})},
      {"WFI_GR_1", 0, With(kBase, {{10, 0x05}}), "clear", Act::kTick, nullptr,
       With(kBase, {{5, 0x80}, {10, 0x07}})},
      // Group enable follows the group marks, whatever it was.
      {"WFI_GR_0", 0, With(kBase, {{5, 0x80}, {10, 0x01}}), "ticked", Act::kTick, nullptr, kBase},
      {"WFI_IDD_3", 0, With(kBase, {{8, 0x02}}), "clear", Act::kTick, nullptr, With(kBase, {{8, 0x0A}})},
      {"WFI_ID", 0, With(kBase, {{7, 0x40}}), "WFB_ID_2", Act::kChoose, "1st digit", With(kBase, {{7, 0x20}})},
      {"WFI_GROUP_TYPE", 0, kBase, "WFB_GROUP_TYPE_0", Act::kChoose, "Type 2", With(kBase, {{10, 0x80}})},
      {"WFI_GROUP_TONE", 0, With(kBase, {{11, 0x0B}}), "WFB_GROUP_TONE_11", Act::kChoose, "C",
       With(kBase, {{11, 0x0E}})},
      {"WFI_DEC_EFT_INT", 0, With(kBase, {{4, 248}}), "2040", Act::kType, "1000", With(kBase, {{4, 121}})},
      // Flag pairs: both set shows the second item.
      {"WFI_DEC_FN", 1, With(kBase, {{9, 0x98}}), "WFB_DEC_FN_2", Act::kChoose, "Auto reset start",
       With(kBase, {{9, 0x88}})},
      {"WFI_STUN", 1, With(kBase, {{9, 0xE0}}), "WFB_STUN_2", Act::kChoose, "None", kBase},
      {"WFI_CNTRL_LINE", 1, With(kBase, {{9, 0x81}}), "WFB_CNTRL_LINE_2", Act::kChoose, "Assert",
       With(kBase, {{9, 0x82}})},
      {"WFI_IND_CALL_EMER_EXIT", 1, kBase, "clear", Act::kTick, nullptr, With(kBase, {{9, 0x84}})},
      {"WFI_CALLBACK", 1, With(kBase, {{8, 0x80}}), "ticked", Act::kTick, nullptr, kBase},
      // Enabled lists: item 0 is off whatever the index; item n is index n - 1.
      {"WFI_DEC_AA", 2, With(kBase, {{5, 0x05}}), "WFB_DEC_AA_0", Act::kChoose, "Definition 3",
       With(kBase, {{5, 0x12}})},
      {"WFI_DEC_CA", 2, With(kBase, {{7, 0x13}}), "WFB_DEC_CA_4", Act::kChoose, "None", kBase},
      {"WFI_DECODE_ALERT", 3, With(kBase, {{5, 0x40}, {6, 0xA3}}), "WFB_DECODE_ALERT_4", Act::kChoose,
       "Alert tone 16", With(kBase, {{5, 0x40}, {6, 0xAF}})},
      {"WFI_GROUP_ALERT", 3, kBase, "WFB_GROUP_ALERT_0", Act::kChoose, "Alert tone 1", With(kBase, {{7, 0x80}})},
      {"WFI_CALL_REMIND_ALERT", 3, kBase, "clear", Act::kTick, nullptr, With(kBase, {{5, 0x20}})},
      {"WFI_DEC_LED", 3, With(kBase, {{0, 0x90}}), "ticked", Act::kTick, nullptr, kBase},
  };
  LoadCodeplug(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    PutBytes(DecoderAddress(1), c.before);
    // Cleared for each case, so that the mark found at the end was set by this case's OK.
    mainWindow->modified = 0;
    UIW_WINDOW* window = Reopen();
    ASSERT_NE(window, nullptr);
    // The clicks need a visible widget, so the field's page is turned up first.
    PickPage(window, kNotebook, c.page);
    UI_WINDOW_OBJECT* field = In(window, c.field);
    ASSERT_NE(field, nullptr);
    // The kind of object decides how its state is read: a tick for a button, the current item's
    // name for a list, the text for the rest.
    if (field->ClassId() == kClassButton) {
      EXPECT_EQ(Ticked(window, c.field) ? "ticked" : "clear", std::string(c.shown));
    } else if (field->ClassId() == kClassComboBox) {
      EXPECT_EQ(Chosen(window, c.field), c.shown);
    } else {
      EXPECT_EQ(TextOf(window, c.field), c.shown);
    }
    switch (c.act) {
      case Act::kChoose: ChooseEntry(window, c.field, c.input); break;
      case Act::kTick: Press(window, c.field); break;
      case Act::kType: TypeAndLeave(window, c.field, c.input); break;
    }
    // Pages count from 0 and the button names from 1: page 0 is closed with DEC_1_BTN_OK.
    std::string ok = "DEC_" + std::to_string(c.page + 1) + "_BTN_OK";
    Press(window, ok.c_str());
    EXPECT_EQ(Open(kCommandDecoder), nullptr) << "OK closes the window";
    EXPECT_EQ(Saved(1), c.after);
    EXPECT_EQ(Working(1), c.after);
    EXPECT_TRUE(Modified());
    // The streamed message is evaluated only when the check fails, so front() is not reached when
    // no box was shown.
    EXPECT_TRUE(boxes.Boxes().empty()) << BoxTexts().front();
  }
}

// 136 cannot be stored exactly: the field shows the value the byte holds.
TEST_F(DecoderWindow, EftThatCannotBeStoredShowsTheNearestValueWithANotice) {
  UIW_WINDOW* window = OpenDecoders();
  ASSERT_NE(window, nullptr);
  TypeAndLeave(window, "WFI_DEC_EFT_INT", "136");
  EXPECT_TRUE(Asked(159, 29));
  EXPECT_EQ(TextOf(window, "WFI_DEC_EFT_INT"), "144");
  boxes.Clear();
  // 2040 is a value a byte can hold (248 in the binding table), so it must pass without the
  // notice.
  TypeAndLeave(window, "WFI_DEC_EFT_INT", "2040");
  EXPECT_FALSE(Asked(159, 29));
  EXPECT_EQ(TextOf(window, "WFI_DEC_EFT_INT"), "2040");
}

// Folding happens as Tab leaves the field: the spaces go and "g" becomes "G", the tone 10.
TEST_F(DecoderWindow, TypedDigitsFoldWhenTheFieldIsLeft) {
  UIW_WINDOW* window = OpenDecoders();
  ASSERT_NE(window, nullptr);
  TypeAndLeave(window, "WFI_DECODE_SEQUENCE", "1 2 g 4");
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "12G4");
  Press(window, "DEC_1_BTN_OK");
  const std::vector<std::uint8_t> stored = Saved(1);
  // Bit 7 of this byte belongs to WFI_DEC_LED and comes from the loaded codeplug, so it is masked
  // out of the comparison.
  EXPECT_EQ(stored[0] & 0x7F, 0x41) << "length 4, tone 1 = 1";
  EXPECT_EQ(stored[1], 0x2A);
  EXPECT_EQ(stored[2], 0x40);
  EXPECT_EQ(stored[3], 0x00);
}

// More than three marks in a row: question 227/228 on navigation and on OK;
// OK keeps the three lowest marks, Cancel keeps the user where he is.
TEST_F(DecoderWindow, PositionMarksAreAskedAboutOnNavigationAndOnOk) {
  LoadCodeplug(2);
  PutBytes(DecoderAddress(1), kBase);
  UIW_WINDOW* window = Reopen();
  ASSERT_NE(window, nullptr);
  // Marks 0, 1, 4 and 6 make 0x01 + 0x02 + 0x10 + 0x40 = 0x53, one more than the three allowed.
  for (const char* box : {"WFI_GR_0", "WFI_GR_1", "WFI_GR_4", "WFI_GR_6"}) Press(window, box);

  boxes.Answer(false);
  Press(window, "WFI_DEC_1_F");
  EXPECT_TRUE(Asked(227, 228));
  EXPECT_EQ(Current(window), 1) << "Cancel stays on the decoder";
  EXPECT_TRUE(Ticked(window, "WFI_GR_6"));
  EXPECT_EQ(Working(1)[10], 0x53) << "the marks reached the working codeplug before the check";

  boxes.Clear();
  // Accepting drops the highest mark, 6, and leaves 0x53 - 0x40 = 0x13. The same click does not
  // move on; that takes another one.
  boxes.Answer(true);
  Press(window, "WFI_DEC_1_F");
  EXPECT_TRUE(Asked(227, 228));
  EXPECT_EQ(Current(window), 1) << "the corrected marks are shown first";
  EXPECT_TRUE(Ticked(window, "WFI_GR_0") && Ticked(window, "WFI_GR_1") && Ticked(window, "WFI_GR_4"));
  EXPECT_FALSE(Ticked(window, "WFI_GR_6"));
  EXPECT_EQ(Working(1)[10], 0x13);

  boxes.Clear();
  Press(window, "WFI_DEC_1_F");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Current(window), 2);

  // On OK, the identity row of decoder 2.
  for (const char* box : {"WFI_IDD_0", "WFI_IDD_2", "WFI_IDD_3", "WFI_IDD_5"}) Press(window, box);
  boxes.Answer(false);
  Press(window, "DEC_1_BTN_OK");
  EXPECT_TRUE(Asked(227, 228));
  ASSERT_EQ(Open(kCommandDecoder), window) << "a refused OK leaves the window open";
  // Decoder 1 already has its corrected marks in the working codeplug, but the saved one must
  // still hold the planted record.
  EXPECT_EQ(Saved(1), kBase) << "and commits nothing";
  boxes.Clear();
  boxes.Answer(true);
  Press(window, "DEC_1_BTN_OK");
  ASSERT_EQ(Open(kCommandDecoder), window) << "the corrected marks are shown before the OK";
  EXPECT_FALSE(Ticked(window, "WFI_IDD_5"));
  boxes.Clear();
  Press(window, "DEC_1_BTN_OK");
  EXPECT_EQ(Open(kCommandDecoder), nullptr);
  // The final OK is given on decoder 2 yet commits decoder 1's marks as well.
  EXPECT_EQ(Saved(1)[10], 0x13);
  // Marks 0, 2, 3 and 5 are 0x2D; without the highest they are 0x0D. Bit 7 is the WFI_CALLBACK
  // flag and is masked out.
  EXPECT_EQ(Saved(2)[8] & 0x7F, 0x0D);
}

// A character outside the alphabet: question 229/228 on navigation; the
// fields have reached the working codeplug before the check, so the refused
// character shows as 0 until the replacement comes.
TEST_F(DecoderWindow, RefusedDigitsShowAsZeroUntilTheReplacementComes) {
  LoadCodeplug(2);
  PutBytes(DecoderAddress(1), kBase);
  UIW_WINDOW* window = Reopen();
  ASSERT_NE(window, nullptr);
  // No Tab here: the click on the arrow is what takes the focus from the field.
  TypeInto(window, "WFI_DECODE_SEQUENCE", "12X4");
  boxes.Answer(false);
  Press(window, "WFI_DEC_1_F");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(Current(window), 1);
  // The text is read back from the record, so it is padded to seven characters and the X has
  // become tone 0.
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "1204   ");
  EXPECT_EQ(Working(1)[0] & 0x7F, 0x41);
  EXPECT_EQ(Working(1)[1], 0x20);

  // Typed again because the field now holds "1204", which is acceptable and would raise no
  // question.
  TypeInto(window, "WFI_DECODE_SEQUENCE", "12X4");
  boxes.Clear();
  boxes.Answer(true);
  Press(window, "WFI_DEC_1_F");
  EXPECT_EQ(Current(window), 1);
  // The replacement goes into the field as it is, without the padding a loaded record would show.
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "124");
}

// An emptied field, and seven spaces (a decoder of no tones), are asked about
// and replaced: neither may store a length of 0.
TEST_F(DecoderWindow, EmptyDigitsAreNotAcceptedAndTakeAZero) {
  LoadCodeplug(2);
  PutBytes(DecoderAddress(1), kBase);
  // Byte 0 = 0x00 gives decoder 2 a length of 0, which loads as seven spaces.
  PutBytes(DecoderAddress(2), With(kBase, {{0, 0x00}}));
  UIW_WINDOW* window = Reopen();
  ASSERT_NE(window, nullptr);
  TypeAndLeave(window, "WFI_DECODE_SEQUENCE", "");
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "");
  boxes.Answer(true);
  Press(window, "WFI_DEC_1_F");
  EXPECT_TRUE(Asked(229, 228));
  EXPECT_EQ(Current(window), 1);
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "0");

  boxes.Clear();
  Press(window, "WFI_DEC_1_F");
  ASSERT_EQ(Current(window), 2);
  // Arriving at the decoder without tones asks nothing; the question comes when the user tries to
  // leave it with OK.
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "       ");
  boxes.Answer(true);
  Press(window, "DEC_1_BTN_OK");
  EXPECT_TRUE(Asked(229, 228));
  // Seven spaces are replaced by a padded "0", an emptied field by a bare one. Both store length
  // 1.
  EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), "0      ");
  boxes.Clear();
  Press(window, "DEC_1_BTN_OK");
  EXPECT_EQ(Open(kCommandDecoder), nullptr);
  EXPECT_EQ(Saved(1)[0] & 0x7F, 0x10) << "length 1, tone 0";
  EXPECT_EQ(Saved(2)[0] & 0x7F, 0x10);
}

TEST_F(DecoderWindow, NavigationPagesThroughTheEightDecodersOnEveryPage) {
  LoadCodeplug(2);
  // Decoder n gets length 1 and tone n, 0x11 to 0x18, so the digit shown tells which record was
  // loaded.
  for (int n = 1; n <= 8; ++n) PutBytes(DecoderAddress(n), With(kBase, {{0, 0x10 + n}}));
  UIW_WINDOW* window = Reopen();
  ASSERT_NE(window, nullptr);
  struct Step {
    int page;
    const char* button;
    int decoder;
  };
  // The steps run on from each other: 1, 1, 2, 3, 8, 8, 7, 1, 1, 8. R at the first decoder and F
  // at the last stay put, and the decoder is kept when the page changes.
  const Step steps[] = {{0, "WFI_DEC_1_R", 1},  {0, "WFI_DEC_1_F", 2},  {1, "WFI_DEC_2_F", 3},
                        {2, "WFI_DEC_3_FF", 8}, {3, "WFI_DEC_4_F", 8},  {3, "WFI_DEC_4_R", 7},
                        {1, "WFI_DEC_2_FR", 1}, {2, "WFI_DEC_3_FR", 1}, {0, "WFI_DEC_1_FF", 8}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    PickPage(window, kNotebook, step.page);
    Press(window, step.button);
    EXPECT_EQ(Current(window), step.decoder);
    // The label is checked on all four pages, including those not in front, since one move must
    // update every page.
    for (int page = 1; page <= 4; ++page) {
      const std::string label = "WFI_DEC_" + std::to_string(page) + "_INT";
      EXPECT_EQ(TextOf(window, label.c_str()), "Decoder " + std::to_string(step.decoder));
    }
    // One digit and six spaces, for example "8      " for decoder 8.
    EXPECT_EQ(TextOf(window, "WFI_DECODE_SEQUENCE"), std::string(1, "0123456789"[step.decoder]) + "      ");
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DecoderWindow, CancelAfterNavigationRestoresEveryDecoder) {
  LoadCodeplug(2);
  for (int n = 1; n <= 8; ++n) PutBytes(DecoderAddress(n), With(kBase, {{0, 0x10 + n}}));
  const std::vector<std::uint8_t> before = BytesOf(savedCodeplug, kDecoder1, 8 * kDecoderBytes);
  mainWindow->modified = 0;
  UIW_WINDOW* window = Reopen();
  ASSERT_NE(window, nullptr);
  for (int n = 1; n <= 3; ++n) {
    // Seven valid digits, so leaving the decoder raises no question and each click moves on,
    // ending at decoder 4.
    TypeAndLeave(window, "WFI_DECODE_SEQUENCE", "1234567");
    Press(window, "WFI_DEC_1_F");
  }
  // Without this check the test would also pass if nothing had been stored and Cancel had nothing
  // to restore.
  ASSERT_NE(BytesOf(workingCodeplug, kDecoder1, 8 * kDecoderBytes), before)
      << "navigation stores into the working codeplug";
  Press(window, "DEC_1_BTN_CANCEL");
  EXPECT_EQ(Open(kCommandDecoder), nullptr);
  EXPECT_EQ(BytesOf(workingCodeplug, kDecoder1, 8 * kDecoderBytes), before);
  EXPECT_EQ(BytesOf(savedCodeplug, kDecoder1, 8 * kDecoderBytes), before);
  // The mark was cleared before opening, so neither the stores made by navigation nor Cancel may
  // leave it set.
  EXPECT_FALSE(Modified());
}

TEST_F(DecoderWindow, F1ShowsEachFieldsTopic) {
  UIW_WINDOW* window = OpenDecoders();
  ASSERT_NE(window, nullptr);
  struct Case {
    int page;
    const char* field;
    const char* topic;
  };
  // WFI_DEC_1_F stands for the objects without a topic of their own, which show the window's
  // topic. One box from each row of marks stands for its row.
  const Case cases[] = {
      {0, "WFI_DECODE_SEQUENCE", "HLP_DECODE_SEQUENCES"},
      {0, "WFI_GR_3", "HLP_GROUP_ALERT_MASK"},
      {0, "WFI_IDD_6", "HLP_DEC_DIGIT_MASK"},
      {0, "WFI_DEC_EFT_INT", "HLP_EFT"},
      {0, "WFI_ID", "HLP_ID"},
      {0, "WFI_GROUP_TONE", "HLP_GROUP_TONE"},
      {0, "WFI_GROUP_TYPE", "HLP_GROUP_TYPE"},
      {0, "WFI_DEC_1_F", "HLP_DECODE_NOTEBOOK"},
      {1, "WFI_DEC_FN", "HLP_DEC_FUNC"},
      {1, "WFI_STUN", "HLP_STUN_UNSTUN"},
      {1, "WFI_CNTRL_LINE", "HLP_OUTPUT_CONT"},
      {1, "WFI_IND_CALL_EMER_EXIT", "HLP_EMER_EXIT"},
      {1, "WFI_CALLBACK", "HLP_CALLBACK"},
      {2, "WFI_DEC_AA", "HLP_AUTO_ACK"},
      {2, "WFI_DEC_CA", "HLP_CALL_FOR_ACK"},
      {3, "WFI_DECODE_ALERT", "HLP_DECODE_ALERT"},
      {3, "WFI_GROUP_ALERT", "HLP_GROUP_ALERT"},
      {3, "WFI_CALL_REMIND_ALERT", "HLP_CALL_REM_ALERT"},
      {3, "WFI_DEC_LED", "HLP_DEC_LED"},
  };
  for (const Case& c : cases) {
    PickPage(window, kNotebook, c.page);
    // A fatal assertion inside the helper ends only the helper, so the remaining fields are still
    // tried.
    ExpectFieldHelp(window, c.field, c.topic);
  }
}

}  // namespace
}  // namespace kvt::test
