// The multicall window: each field against its block bytes, the variable
// places (three at most) asked about on navigation and on OK, paging between
// the two configurations, Cancel restoring both, help on the fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mmi/fivetone/w_multca.h"
#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

// The two configurations are adjacent blocks of eight bytes, 952 to 959 and 960 to 967. Each test
// loads a codeplug, has both blocks written and the window opened over them, then works the fields
// and buttons and compares the bytes in two places: the working codeplug, which a move or a
// trimming OK already changes, and the saved one, which changes only when an OK goes through.
constexpr std::uint32_t kConfiguration1 = 952;
constexpr std::uint32_t kConfiguration2 = 960;

class MulticallWindow : public FiveToneTest {
protected:
  // Call LoadCodeplug first. Both blocks are written before the menu choice, so the window loads
  // them as it opens. The recorded boxes and the modified mark are reset here, so what a test
  // finds afterwards comes from the window and not from the setup or an earlier case. The result
  // is null if no window opened.
  UIW_WINDOW* OpenMulticall(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
    PutBytes(kConfiguration1, first);
    PutBytes(kConfiguration2, second);
    boxes.ForgetAnswers();
    boxes.Clear();
    mainWindow->modified = 0;
    Choose("M_ADDRESS_DEFN");
    return Open(kCommandMulticall);
  }
  static std::vector<std::uint8_t> Saved(std::uint32_t address) { return BytesOf(savedCodeplug, address, 8); }
  static std::vector<std::uint8_t> Working(std::uint32_t address) { return BytesOf(workingCodeplug, address, 8); }
  // Returns 0 for null or for another kind of window. The configurations count from 1, so 0 fails
  // every comparison instead of crashing the test.
  static int Number(UIW_WINDOW* window) {
    auto* multicall = dynamic_cast<C_MULTICALL_WINDOW*>(window);
    return multicall != nullptr ? multicall->GetConfigurationNumber() : 0;
  }
};

// The reserved nibbles of bytes 4 to 6 and the spare byte are set: no field
// touches them.
const std::vector<std::uint8_t> kBase = {0x00, 0x00, 0x00, 0x00, 0xA0, 0xB0, 0xC0, 0x5A};

// The bytes come in by value, so the shared kBase stays as it is. The indexes are not checked and
// must lie within the vector.
std::vector<std::uint8_t> With(std::vector<std::uint8_t> bytes, std::initializer_list<std::pair<int, int>> set) {
  for (auto [index, value] : set) bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  return bytes;
}

TEST_F(MulticallWindow, EachFieldLoadsItsBitsAndStoresThemBack) {
  struct Case {
    const char* field;
    std::vector<std::uint8_t> before;
    const char* shown;   // an item's name, or "ticked" / "clear"
    const char* choose;  // an entry's text; null: a click on the box
    std::vector<std::uint8_t> after;
  };
  // Byte 0 holds the hold flag in 0x80 and the places as bits from 0x01 up: clicking place 2 turns
  // 0x05 into 0x07. Bytes 1 to 3 hold FROM in the high nibble and TO in the low one, so choosing
  // "5" for FROM turns 0x3A into 0x5A. The letters stand above the digits: R is 11, b 13, C 14 and
  // d 15. A lockout fills only the low nibble, so 0xA7 becomes 0xA0 and the reserved 0xA stays.
  const Case cases[] = {
      {"WFI_MULTICALL_HOLD", With(kBase, {{0, 0x80}}), "ticked", nullptr, kBase},
      {"WFI_VAR_TONE_2_M1", With(kBase, {{0, 0x05}}), "clear", nullptr, With(kBase, {{0, 0x07}})},
      {"WFI_VAR_TONE_3_M1", With(kBase, {{0, 0x05}}), "ticked", nullptr, With(kBase, {{0, 0x01}})},
      {"WFI_VAR_1_FROM_M1", With(kBase, {{1, 0x3A}}), "WFB_VAR_1_FROM_M1_3", "5", With(kBase, {{1, 0x5A}})},
      {"WFI_VAR_1_TO_M1", With(kBase, {{1, 0x3A}}), "WFB_VAR_1_TO_M1_10", "R", With(kBase, {{1, 0x3B}})},
      {"WFI_VAR_2_TO_M1", kBase, "WFB_VAR_2_TO_M1_0", "d", With(kBase, {{2, 0x0F}})},
      {"WFI_VAR_3_FROM_M1", kBase, "WFB_VAR_3_FROM_M1_0", "b", With(kBase, {{3, 0xD0}})},
      {"WFI_VAR_1_LOCKOUT_M1", With(kBase, {{4, 0xA7}}), "WFB_VAR_1_LOCKOUT_M1_7", "0", kBase},
      {"WFI_VAR_3_LOCKOUT_M1", kBase, "WFB_VAR_3_LOCKOUT_M1_0", "C", With(kBase, {{6, 0xCE}})},
  };
  LoadCodeplug(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    UIW_WINDOW* window = OpenMulticall(c.before, kBase);
    ASSERT_NE(window, nullptr);
    if (c.choose == nullptr) {
      EXPECT_EQ(Ticked(window, c.field) ? "ticked" : "clear", std::string(c.shown));
      Press(window, c.field);
    } else {
      // The item's number is the stored nibble in decimal: 0x3A shows item 3 for FROM and item 10
      // for TO.
      EXPECT_EQ(Chosen(window, c.field), c.shown);
      ChooseEntry(window, c.field, c.choose);
    }
    Press(window, "BTN_OK");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Open(kCommandMulticall), nullptr);
    EXPECT_EQ(Saved(kConfiguration1), c.after);
    EXPECT_EQ(Working(kConfiguration1), c.after);
    EXPECT_EQ(Saved(kConfiguration2), kBase);
    EXPECT_TRUE(Modified());
  }
}

// Places 2, 4, 5 and 7: question 227/228 on OK. Cancel leaves the boxes and
// the window; OK keeps places 2, 4 and 5 and leaves the window open.
TEST_F(MulticallWindow, MoreThanThreeVariablePlacesAreAskedAbout) {
  LoadCodeplug(2);
  UIW_WINDOW* window = OpenMulticall(kBase, kBase);
  ASSERT_NE(window, nullptr);
  // In byte 0 these four places are 0x02, 0x08, 0x10 and 0x40, together 0x5A.
  for (const char* box : {"WFI_VAR_TONE_2_M1", "WFI_VAR_TONE_4_M1", "WFI_VAR_TONE_5_M1", "WFI_VAR_TONE_7_M1"}) {
    Press(window, box);
  }
  boxes.Answer(false);
  Press(window, "BTN_OK");
  EXPECT_TRUE(Asked(227, 228));
  ASSERT_EQ(Open(kCommandMulticall), window);
  EXPECT_TRUE(Ticked(window, "WFI_VAR_TONE_7_M1"));
  EXPECT_EQ(Saved(kConfiguration1), kBase);

  // Emptied so that the next check can only find a question asked by the second OK.
  boxes.Clear();
  boxes.Answer(true);
  Press(window, "BTN_OK");
  EXPECT_TRUE(Asked(227, 228));
  ASSERT_EQ(Open(kCommandMulticall), window);
  EXPECT_FALSE(Ticked(window, "WFI_VAR_TONE_7_M1"));
  EXPECT_TRUE(Ticked(window, "WFI_VAR_TONE_5_M1"));
  // Place 7 (0x40) is dropped from 0x5A, which leaves 0x1A. The trimmed value is in the working
  // block while the window still shows it for another look.
  EXPECT_EQ(Working(kConfiguration1)[0], 0x1A);
  EXPECT_EQ(Saved(kConfiguration1), kBase) << "not committed yet";

  // Three places are within the limit, so this OK asks nothing, commits and closes.
  boxes.Clear();
  Press(window, "BTN_OK");
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(Open(kCommandMulticall), nullptr);
  EXPECT_EQ(Saved(kConfiguration1)[0], 0x1A);
}

TEST_F(MulticallWindow, NavigationMovesBetweenTheTwoConfigurations) {
  LoadCodeplug(2);
  // The high nibbles 1 and 3 differ, so the FROM list tells which block is on show.
  UIW_WINDOW* window = OpenMulticall(With(kBase, {{1, 0x12}}), With(kBase, {{1, 0x34}}));
  ASSERT_NE(window, nullptr);
  struct Step {
    const char* button;
    int number;
    const char* from;
  };
  // The first R and the second F press against an end and must stay there. The last step returns
  // to configuration 1, which the second half of the test relies on.
  const Step steps[] = {
      {"WFI_MULTICALL_R", 1, "WFB_VAR_1_FROM_M1_1"},  {"WFI_MULTICALL_F", 2, "WFB_VAR_1_FROM_M1_3"},
      {"WFI_MULTICALL_F", 2, "WFB_VAR_1_FROM_M1_3"},  {"WFI_MULTICALL_FR", 1, "WFB_VAR_1_FROM_M1_1"},
      {"WFI_MULTICALL_FF", 2, "WFB_VAR_1_FROM_M1_3"}, {"WFI_MULTICALL_R", 1, "WFB_VAR_1_FROM_M1_1"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    Press(window, step.button);
    EXPECT_EQ(Number(window), step.number);
    EXPECT_EQ(TextOf(window, "WFI_MULTICALL_INT"), "Configuration " + std::to_string(step.number));
    EXPECT_EQ(Chosen(window, "WFI_VAR_1_FROM_M1"), step.from);
  }
  EXPECT_TRUE(boxes.Boxes().empty());

  // Too many places on configuration 1: the move waits for the question.
  for (const char* box : {"WFI_VAR_TONE_1_M1", "WFI_VAR_TONE_2_M1", "WFI_VAR_TONE_3_M1", "WFI_VAR_TONE_4_M1"}) {
    Press(window, box);
  }
  boxes.Answer(false);
  Press(window, "WFI_MULTICALL_F");
  EXPECT_TRUE(Asked(227, 228));
  EXPECT_EQ(Number(window), 1);
  // Places 1 to 4 are the bits 0x01 to 0x08, together 0x0F. Refusing the question stops the move
  // but does not take this store back.
  EXPECT_EQ(Working(kConfiguration1)[0], 0x0F) << "the shown values reached the working block first";
}

TEST_F(MulticallWindow, CancelAfterMovingRestoresBothConfigurations) {
  LoadCodeplug(2);
  UIW_WINDOW* window = OpenMulticall(kBase, kBase);
  ASSERT_NE(window, nullptr);
  ChooseEntry(window, "WFI_VAR_2_FROM_M1", "9");
  Press(window, "WFI_MULTICALL_F");
  ChooseEntry(window, "WFI_VAR_3_TO_M1", "A");
  // This move is what stores the choice made on configuration 2; without it only the field would
  // hold it.
  Press(window, "WFI_MULTICALL_R");
  // Both working blocks must differ by now, or the comparisons after Cancel would pass without
  // anything having been restored.
  ASSERT_NE(Working(kConfiguration1), kBase);
  ASSERT_NE(Working(kConfiguration2), kBase);
  Press(window, "BTN_CANCEL");
  EXPECT_EQ(Open(kCommandMulticall), nullptr);
  EXPECT_EQ(Working(kConfiguration1), kBase);
  EXPECT_EQ(Working(kConfiguration2), kBase);
  EXPECT_FALSE(Modified());
}

TEST_F(MulticallWindow, HelpOnEachFieldShowsItsTopic) {
  LoadCodeplug(2);
  UIW_WINDOW* window = OpenMulticall(kBase, kBase);
  ASSERT_NE(window, nullptr);
  // Topics go by the kind of field: the FROM and TO lists share one, while the record buttons lead
  // to the topic of the window as a whole.
  ExpectFieldHelp(window, "WFI_MULTICALL_HOLD", "HLP_CHAN_CHANGE_HOLD");
  ExpectFieldHelp(window, "WFI_VAR_TONE_6_M1", "HLP_VAR_POS_SEQ");
  ExpectFieldHelp(window, "WFI_VAR_2_FROM_M1", "HLP_VAR_TONE");
  ExpectFieldHelp(window, "WFI_VAR_1_TO_M1", "HLP_VAR_TONE");
  ExpectFieldHelp(window, "WFI_VAR_3_LOCKOUT_M1", "HLP_LOCKOUT_TONE");
  ExpectFieldHelp(window, "WFI_MULTICALL_F", "HLP_MULTICALL");
}

}  // namespace
}  // namespace kvt::test
