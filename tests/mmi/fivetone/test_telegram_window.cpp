// The telegram definitions window: what a row shows for its record, what it
// stores for the chosen sequences (closing up empty positions, with the
// notice), the working table taken from the saved one on opening, Cancel.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/mmi/fivetone/fivetone_fixture.h"

namespace kvt::test {
namespace {

constexpr std::uint32_t kTelegram1 = 704;
constexpr std::uint32_t kTableBytes = 32;

std::uint32_t TelegramAddress(int n) { return kTelegram1 + 2 * static_cast<std::uint32_t>(n - 1); }
std::string Field(int n, int k) {
  char name[24];
  std::snprintf(name, sizeof name, "WFI_TGM_%02d_%02d", n, k);
  return name;
}
std::string Item(int n, int k, int s) {
  char name[32];
  std::snprintf(name, sizeof name, "WFB_TGM_%02d_%02d_%02d", n, k, s);
  return name;
}
std::string EntryText(int s) { return s == 0 ? "none" : std::to_string(s); }

class TelegramWindow : public FiveToneTest {
protected:
  UIW_WINDOW* OpenTelegrams() {
    boxes.ForgetAnswers();
    boxes.Clear();
    mainWindow->modified = 0;
    Choose("M_ENCODE_TGM");
    return Open(kCommandTelegrams);
  }
  std::vector<std::uint8_t> Saved(int n) { return BytesOf(savedCodeplug, TelegramAddress(n), 2); }
};

TEST_F(TelegramWindow, RowsShowTheirSequences) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::array<int, 3> items;
  };
  const Case cases[] = {
      {{0x24, 0x90}, {5, 10, 0}},   // two sequences: 5 and 10
      {{0x00, 0x55}, {1, 0, 0}},    // none stored: sequence 1
      {{0x3F, 0xE0}, {16, 15, 1}},  // three
      {{0xD2, 0x00}, {3, 0, 0}},    // the unused bits are not the count
  };
  LoadCodeplug(2);
  for (int n = 1; n <= 4; ++n) PutBytes(TelegramAddress(n), cases[n - 1].bytes);
  UIW_WINDOW* window = OpenTelegrams();
  ASSERT_NE(window, nullptr);
  for (int n = 1; n <= 4; ++n) {
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(Chosen(window, Field(n, k).c_str()),
                Item(n, k, cases[n - 1].items[static_cast<std::size_t>(k - 1)]))
          << "telegram " << n << " position " << k;
    }
  }
}

// The chosen sequences of a row, what OK stores, and whether the notice came.
// A row with empty positions before a chosen one is closed up: the sequences
// keep their order and move forward.
TEST_F(TelegramWindow, OkStoresTheRowsClosingUpEmptyPositionsWithANotice) {
  struct Case {
    std::array<int, 3> chosen;
    std::vector<std::uint8_t> stored;
    bool notice;
  };
  const Case cases[] = {
      {{2, 3, 4}, {0x31, 0x23}, false},
      {{3, 0, 7}, {0x22, 0x60}, true},
      // No first sequence: the later ones move forward, as for a gap.
      {{0, 5, 6}, {0x24, 0x50}, true},
      {{0, 0, 5}, {0x14, 0x00}, true},
      {{9, 0, 0}, {0x18, 0x00}, false},
      // Nothing chosen: sequence 1, as a telegram of no sequences sends.
      {{0, 0, 0}, {0x10, 0x00}, false},
  };
  LoadCodeplug(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chosen[0]) + "," + std::to_string(c.chosen[1]) + "," +
                 std::to_string(c.chosen[2]));
    // Telegram 11, its unused bits set.
    PutBytes(TelegramAddress(11), {0xD0, 0x00});
    UIW_WINDOW* window = OpenTelegrams();
    ASSERT_NE(window, nullptr);
    for (int k = 1; k <= 3; ++k) {
      ChooseEntry(window, Field(11, k).c_str(), EntryText(c.chosen[static_cast<std::size_t>(k - 1)]));
    }
    Press(window, "BTN_OK");
    EXPECT_EQ(Asked(159, 279), c.notice);
    EXPECT_EQ(Open(kCommandTelegrams), nullptr);
    std::vector<std::uint8_t> expected = c.stored;
    expected[0] = static_cast<std::uint8_t>(expected[0] | 0xC0);
    EXPECT_EQ(Saved(11), expected);
    EXPECT_EQ(BytesOf(workingCodeplug, TelegramAddress(11), 2), expected);
    EXPECT_TRUE(Modified());
  }
}

TEST_F(TelegramWindow, OneNoticeForAllRowsClosedUp) {
  LoadCodeplug(2);
  UIW_WINDOW* window = OpenTelegrams();
  ASSERT_NE(window, nullptr);
  ChooseEntry(window, Field(2, 2).c_str(), "none");
  ChooseEntry(window, Field(2, 3).c_str(), "4");
  ChooseEntry(window, Field(16, 1).c_str(), "none");
  ChooseEntry(window, Field(16, 2).c_str(), "8");
  Press(window, "BTN_OK");
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(Asked(159, 279));
}

// The window starts from the committed telegrams: what the working table held
// beyond them is dropped when it opens. Cancel leaves the two tables equal.
TEST_F(TelegramWindow, OpeningDropsUncommittedTelegramsAndCancelRestores) {
  LoadCodeplug(2);
  const std::vector<std::uint8_t> committed = BytesOf(savedCodeplug, kTelegram1, kTableBytes);
  workingCodeplug.GetRawData()->SetByte(TelegramAddress(5), 0x3F);
  UIW_WINDOW* window = OpenTelegrams();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(BytesOf(workingCodeplug, kTelegram1, kTableBytes), committed);
  ChooseEntry(window, Field(5, 1).c_str(), "12");
  EXPECT_EQ(BytesOf(workingCodeplug, kTelegram1, kTableBytes), committed) << "the fields alone change";
  Press(window, "BTN_CANCEL");
  EXPECT_EQ(Open(kCommandTelegrams), nullptr);
  EXPECT_EQ(BytesOf(workingCodeplug, kTelegram1, kTableBytes), committed);
  EXPECT_EQ(BytesOf(savedCodeplug, kTelegram1, kTableBytes), committed);
  EXPECT_FALSE(Modified());
}

TEST_F(TelegramWindow, HelpOnTheListsShowsTheWindowsTopic) {
  LoadCodeplug(2);
  UIW_WINDOW* window = OpenTelegrams();
  ASSERT_NE(window, nullptr);
  // The help rules know the telegram lists by a name these lists do not
  // have (one digit in each number); they fall back to the window's topic.
  ExpectFieldHelp(window, "WFI_TGM_01_01", "HLP_ENCODE_TGMS");
  ExpectFieldHelp(window, "WFI_TGM_16_03", "HLP_ENCODE_TGMS");
}

}  // namespace
}  // namespace kvt::test
