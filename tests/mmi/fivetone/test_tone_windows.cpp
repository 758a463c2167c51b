// The 5-tone tone windows driven as a technician drives them: opened from
// their menu items, fields typed and chosen, OK and Cancel, another window's
// revalidation in between; then what the working and saved codeplugs hold.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "kit/codes.h"
#include "mmi/fields/c_window.h"
#include "mmi/fivetone/w_aa_5t.h"
#include "mmi/fivetone/w_group.h"
#include "mmi/fivetone/w_sigstd.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"

namespace kvt::test {
namespace {

using ToneWindows = RadioWideTest;

constexpr std::uint32_t kSingleTones = 199;
constexpr std::uint32_t kGroupRepeat = 193;
constexpr std::uint32_t kAutoAcks = 928;
constexpr std::uint32_t kStandardOne = 231;
constexpr std::uint32_t kStandardTwo = 283;

std::uint32_t AutoAck(std::uint32_t entry, std::uint32_t byte) { return kAutoAcks + 3 * (entry - 1) + byte; }

// n bytes from address of a codeplug or of an image holder.
template <typename Holder>
std::vector<std::uint8_t> BytesAt(Holder& codeplug, std::uint32_t address, std::uint32_t n) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t a = address; a < address + n; ++a) bytes.push_back(codeplug.GetRawData()->GetByte(a));
  return bytes;
}

// A scaled value typed into a field (4.12 ms for the tone times, 8.24 ms for
// the acknowledge delay): the count it stores, high byte first, and the
// value it shows when the window is opened again. turn: the record button
// that brings the field's record on show first.
TEST_F(ToneWindows, ScaledValuesRoundTrip) {
  struct Case {
    std::int32_t command;
    const char* turn;
    const char* field;
    const char* typed;
    std::uint32_t address;
    std::vector<std::uint8_t> stored;
  };
  const std::vector<Case> cases = {
      {kCommandSingleTone, nullptr, "WFI_TONE_A_MIN_INT", "100", kSingleTones + 2, {24}},
      {kCommandSingleTone, nullptr, "WFI_TONE_B_MIN_INT", "1048", kSingleTones + 8 + 2, {254}},
      {kCommandSingleTone, nullptr, "WFI_TONE_C_MAX_INT", "100", kSingleTones + 16 + 3, {24}},
      {kCommandSingleTone, nullptr, "WFI_TONE_D_DUR_INT", "269996", kSingleTones + 24, {0xFF, 0xFD}},
      {kCommandSingleTone, nullptr, "WFI_TONE_A_DUR_INT", "100", kSingleTones, {0, 24}},
      {kCommandAutoAcknowledge, nullptr, "WFI_AA_DELAY_INT", "2104", AutoAck(1, 0), {255}},
      {kCommandAutoAcknowledge, nullptr, "WFI_AA_DELAY_INT", "16", AutoAck(1, 0), {2}},
      {kCommandAutoAcknowledge, nullptr, "WFI_AA_DELAY_INT", "0", AutoAck(1, 0), {0}},
      {kCommandAutoAcknowledge, "WFI_AA_FF", "WFI_AA_DELAY_INT", "16", AutoAck(8, 0), {2}},
      {kCommandSignallingStandards, nullptr, "WFI_SIG_STD_MIN_TIME_INT", "100", kStandardOne + 2, {24}},
      {kCommandSignallingStandards, "WFI_SIG_STD_F", "WFI_SIG_STD_MAX_TIME_INT", "1048", kStandardTwo + 3, {254}},
      // Beyond 16 bits of shown units: the duration is a big-number field.
      {kCommandSignallingStandards, nullptr, "WFI_SIG_STD_DURATION_INT", "269996", kStandardOne, {0xFF, 0xFD}},
      {kCommandSignallingStandards, "WFI_SIG_STD_FF", "WFI_SIG_STD_DURATION_INT", "100", kStandardTwo, {0, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    LoadPlan(2);
    UIW_WINDOW* window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    if (c.turn != nullptr) ClickIn(window, c.turn);
    TypeInto(window, c.field, c.typed);
    Post(EVT_OK);
    EXPECT_EQ(Open(c.command), nullptr);
    const auto n = static_cast<std::uint32_t>(c.stored.size());
    EXPECT_EQ(BytesAt(savedCodeplug, c.address, n), c.stored);
    EXPECT_EQ(WorkingBytes(), SavedBytes());
    EXPECT_EQ(mainWindow->modified, 1);
    window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    if (c.turn != nullptr) ClickIn(window, c.turn);
    EXPECT_EQ(TextOf(window, c.field), c.typed);
    Post(EVT_CANCEL);
  }
}

// The bytes of a tone as the codeplug model writes them when the minimum
// time is set first and then the frequency: the half period, the gap and
// the amplitude that the minimum time gives.
std::vector<std::uint8_t> SingleToneBytes(std::int32_t minimumTime, std::int32_t frequency) {
  C_CODEPLUG_IMAGE image;
  C_SINGLE_TONE_BLOCK block(&image);
  block.MinimumTimeB.Set(minimumTime);
  block.FrequencyB.Set(frequency);
  return BytesAt(image, kSingleTones + 8 + 4, 4);
}
std::vector<std::uint8_t> StandardToneBytes(std::uint32_t base, std::int32_t minimumTime, std::int32_t frequency) {
  C_CODEPLUG_IMAGE image;
  C_TONE_DEFINITION_TABLE table(&image, static_cast<std::uint16_t>(base));
  table.MinimumTime.Set(minimumTime);
  table.GetRecord(5)->Frequency.Set(frequency);
  return BytesAt(image, base + 4 + 4 * 5, 4);
}

// A minimum time and a frequency changed together: the frequency's derived
// bytes follow the new minimum time, whether OK or a turn to the other
// standard stores them.
TEST_F(ToneWindows, AFrequencyFollowsTheMinimumTimeStoredWithIt) {
  struct Case {
    std::int32_t command;
    const char* show;   // the record button before typing, or none
    const char* store;  // the record button that stores, or none for OK
    const char* minimumField;
    const char* frequencyField;
    std::uint32_t toneAddress;
    std::function<std::vector<std::uint8_t>(std::int32_t, std::int32_t)> expected;
  };
  auto standard = [](std::uint32_t base) {
    return [base](std::int32_t m, std::int32_t f) { return StandardToneBytes(base, m, f); };
  };
  const std::vector<Case> cases = {
      {kCommandSingleTone, nullptr, nullptr, "WFI_TONE_B_MIN_INT", "WFI_TONE_B_FREQ_INT", kSingleTones + 12,
       &SingleToneBytes},
      {kCommandSignallingStandards, nullptr, nullptr, "WFI_SIG_STD_MIN_TIME_INT", "WFI_SIG_STD_5_INT",
       kStandardOne + 24, standard(kStandardOne)},
      {kCommandSignallingStandards, "WFI_SIG_STD_F", nullptr, "WFI_SIG_STD_MIN_TIME_INT", "WFI_SIG_STD_5_INT",
       kStandardTwo + 24, standard(kStandardTwo)},
      {kCommandSignallingStandards, nullptr, "WFI_SIG_STD_FF", "WFI_SIG_STD_MIN_TIME_INT", "WFI_SIG_STD_5_INT",
       kStandardOne + 24, standard(kStandardOne)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.toneAddress));
    LoadPlan(2);
    UIW_WINDOW* window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    if (c.show != nullptr) ClickIn(window, c.show);
    const std::int32_t oldMinimum = TextToLong(TextOf(window, c.minimumField).c_str());
    const std::int32_t newMinimum = oldMinimum == 40 ? 200 : 40;
    ASSERT_NE(c.expected(oldMinimum, 1750), c.expected(newMinimum, 1750)) << "the case must tell them apart";
    TypeInto(window, c.frequencyField, "1750");
    TypeInto(window, c.minimumField, std::to_string(newMinimum));
    if (c.store != nullptr) {
      ClickIn(window, c.store);
      EXPECT_EQ(BytesAt(workingCodeplug, c.toneAddress, 4), c.expected(newMinimum, 1750));
      Post(EVT_CANCEL);
      continue;
    }
    Post(EVT_OK);
    EXPECT_EQ(BytesAt(savedCodeplug, c.toneAddress, 4), c.expected(newMinimum, 1750));
    EXPECT_EQ(WorkingBytes(), SavedBytes());
  }
}

// The fields write the working codeplug directly, so another window's
// revalidation stores them; Cancel still gives back the saved block.
TEST_F(ToneWindows, SingleToneCancelAfterARevalidationRestoresTheSavedBlock) {
  LoadPlan(2);
  auto block = [](C_CODEPLUG_CONTAINER& codeplug) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = kSingleTones; a < kSingleTones + 32; ++a)
      bytes.push_back(codeplug.GetRawData()->GetByte(a));
    return bytes;
  };
  const std::vector<std::uint8_t> before = block(savedCodeplug);
  UIW_WINDOW* window = OpenWindow(kCommandSingleTone);
  ASSERT_NE(window, nullptr);
  TypeInto(window, "WFI_TONE_C_FREQ_INT", "2400");
  TypeInto(window, "WFI_TONE_C_DUR_INT", "500");
  StoreAllWindows();
  EXPECT_NE(block(workingCodeplug), before) << "the revalidation stored the typed values";
  Post(EVT_CANCEL);
  EXPECT_EQ(Open(kCommandSingleTone), nullptr);
  EXPECT_EQ(block(workingCodeplug), before);
  EXPECT_EQ(block(savedCodeplug), before);
  EXPECT_EQ(mainWindow->modified, 0);
}

// Every combo box offers every digit a nibble can hold, so that no stored
// value lacks its item (a missing one would leave the previous item current
// and OK would store that one instead).
TEST_F(ToneWindows, EveryGroupAndRepeatComboHasTheItemsZeroToFifteen) {
  LoadPlan(2);
  UIW_WINDOW* window = OpenWindow(kCommandGroupRedefinition);
  ASSERT_NE(window, nullptr);
  for (const char* field : kGroupRepeatFields) {
    SCOPED_TRACE(field);
    std::vector<std::string> expected;
    for (int n = 0; n <= 15; ++n) expected.push_back(OptionItemName(field, n));
    EXPECT_EQ(ItemIds(window, field), expected);
  }
  Post(EVT_CANCEL);
}

TEST_F(ToneWindows, GroupAndRepeatNibblesBothWays) {
  struct Case {
    std::uint32_t address;
    std::uint8_t byte;
    const char* group;
    const char* repeat;
  };
  for (const Case& c :
       {Case{kGroupRepeat, 0x4B, "WFI_ZV_GT", "WFI_ZV_RT"}, Case{kGroupRepeat + 3, 0xF0, "WFI_CC_GT", "WFI_CC_RT"},
        Case{kGroupRepeat + 5, 0x0F, "WFI_EEA_GT", "WFI_EEA_RT"}}) {
    SCOPED_TRACE(c.group);
    LoadPlan(2, [&](IMAGE& image) { image.Set(c.address, {c.byte}); });
    UIW_WINDOW* window = OpenWindow(kCommandGroupRedefinition);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Chosen(window, c.group), OptionItemName(c.group, c.byte >> 4));
    EXPECT_EQ(Chosen(window, c.repeat), OptionItemName(c.repeat, c.byte & 0x0F));
    Post(EVT_OK);
    EXPECT_EQ(Saved(c.address), c.byte) << "stored unchanged";
    EXPECT_EQ(Working(c.address), c.byte);
  }
  // A choice reaches both codeplugs at OK, and only its own nibble.
  LoadPlan(2, [](IMAGE& image) { image.Set(kGroupRepeat, {0x4B}); });
  UIW_WINDOW* window = OpenWindow(kCommandGroupRedefinition);
  ASSERT_NE(window, nullptr);
  ChooseItem(window, "WFI_ZV_RT", "WFB_ZV_RT_14");
  mainWindow->modified = 0;
  Post(EVT_OK);
  EXPECT_EQ(Saved(kGroupRepeat), 0x4E);
  EXPECT_EQ(Working(kGroupRepeat), 0x4E);
  EXPECT_EQ(mainWindow->modified, 1);
}

// The choices live in the window until OK: a revalidation does not see
// them, and Cancel leaves the working block as saved.
TEST_F(ToneWindows, GroupAndRepeatChoicesReachTheCodeplugOnlyAtOk) {
  LoadPlan(2, [](IMAGE& image) { image.Set(kGroupRepeat + 1, {0xA2}); });
  workingCodeplug.GetRawData()->SetByte(kGroupRepeat + 2, 0x11);  // uncommitted: dropped on opening
  UIW_WINDOW* window = OpenWindow(kCommandGroupRedefinition);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Working(kGroupRepeat + 2), Saved(kGroupRepeat + 2));
  ChooseItem(window, "WFI_MZV_GT", "WFB_MZV_GT_3");
  StoreAllWindows();
  EXPECT_EQ(Working(kGroupRepeat + 1), 0xA2);
  Post(EVT_CANCEL);
  EXPECT_EQ(Open(kCommandGroupRedefinition), nullptr);
  EXPECT_EQ(WorkingBytes(), SavedBytes());
  EXPECT_EQ(Saved(kGroupRepeat + 1), 0xA2);
  EXPECT_EQ(mainWindow->modified, 0);
}

// The revert field shows a channel number, empty when revert is off.
TEST_F(ToneWindows, AutoAckRevertIsAnEnabledNumber) {
  struct Load {
    std::uint8_t channel;
    std::uint8_t flags;
    const char* shown;
  };
  for (const Load& c : {Load{5, 0x00, ""}, Load{0, 0x80, "1"}, Load{4, 0x80, "5"}, Load{7, 0x70, ""}}) {
    SCOPED_TRACE(c.shown);
    LoadPlan(
        2,
        [&](IMAGE& image) {
          image.Set(AutoAck(1, 1), {c.channel, c.flags});
        },
        8);
    UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window, "WFI_AA_REVERT_INT"), c.shown);
    Post(EVT_CANCEL);
  }
  struct Store {
    const char* typed;
    std::uint8_t channel;
    std::uint8_t enable;
  };
  for (const Store& c : {Store{"5", 4, 0x80}, Store{"1", 0, 0x80}, Store{"0", 0, 0x00}, Store{"", 0, 0x00}}) {
    SCOPED_TRACE(c.typed);
    LoadPlan(
        2,
        [&](IMAGE& image) {
          image.Set(AutoAck(1, 1), {6, 0x80});
        },
        8);
    UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
    ASSERT_NE(window, nullptr);
    TypeInto(window, "WFI_AA_REVERT_INT", c.typed);
    Post(EVT_OK);
    EXPECT_EQ(Saved(AutoAck(1, 1)), c.channel);
    EXPECT_EQ(Saved(AutoAck(1, 2)) & 0x80, c.enable);
    EXPECT_EQ(Working(AutoAck(1, 1)), c.channel);
  }
}

// Each page turn stores the shown entry; the ends hold.
TEST_F(ToneWindows, AutoAckNavigationStoresAndStopsAtBothEnds) {
  LoadPlan(2);
  UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
  ASSERT_NE(window, nullptr);
  const std::string word = Message(232);
  EXPECT_EQ(TextOf(window, "WFI_AA_INT"), word + " 01");
  struct Step {
    const char* button;
    const char* label;
  };
  for (const Step& s :
       {Step{"WFI_AA_R", "01"}, Step{"WFI_AA_F", "02"}, Step{"WFI_AA_F", "03"}, Step{"WFI_AA_FF", "08"},
        Step{"WFI_AA_F", "08"}, Step{"WFI_AA_FR", "01"}, Step{"WFI_AA_R", "01"}}) {
    SCOPED_TRACE(std::string(s.button) + " to " + s.label);
    ClickIn(window, s.button);
    EXPECT_EQ(TextOf(window, "WFI_AA_INT"), word + " " + s.label);
  }
  // A value typed on entry 3 and on entry 8 survives the turns and reaches
  // the working table with the turn, the saved one only at OK.
  ClickIn(window, "WFI_AA_F");
  ClickIn(window, "WFI_AA_F");
  TypeInto(window, "WFI_AA_DELAY_INT", "16");
  ClickIn(window, "WFI_AA_FF");
  EXPECT_EQ(Working(AutoAck(3, 0)), 2);
  TypeInto(window, "WFI_AA_DELAY_INT", "2104");
  ClickIn(window, "WFI_AA_F");
  EXPECT_EQ(Working(AutoAck(8, 0)), 255) << "stored before staying on 8";
  ClickIn(window, "WFI_AA_FR");
  ClickIn(window, "WFI_AA_F");
  ClickIn(window, "WFI_AA_F");
  EXPECT_EQ(TextOf(window, "WFI_AA_DELAY_INT"), "16");
  EXPECT_NE(Saved(AutoAck(3, 0)), 2);
  Post(EVT_OK);
  EXPECT_EQ(Saved(AutoAck(3, 0)), 2);
  EXPECT_EQ(Saved(AutoAck(8, 0)), 255);
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(ToneWindows, AutoAckOpeningAndCancelGiveBackTheSavedTable) {
  LoadPlan(2);
  auto table = [](C_CODEPLUG_CONTAINER& codeplug) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = kAutoAcks; a < kAutoAcks + 24; ++a) bytes.push_back(codeplug.GetRawData()->GetByte(a));
    return bytes;
  };
  const std::vector<std::uint8_t> saved = table(savedCodeplug);
  workingCodeplug.GetRawData()->SetByte(AutoAck(5, 0), 99);  // uncommitted: dropped on opening
  UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(table(workingCodeplug), saved);
  ClickIn(window, "WFI_AA_LED");
  ClickIn(window, "WFI_AA_F");
  TypeInto(window, "WFI_AA_DELAY_INT", "800");
  StoreAllWindows();
  EXPECT_NE(table(workingCodeplug), saved) << "the revalidation stored the shown entry";
  Post(EVT_CANCEL);
  EXPECT_EQ(Open(kCommandAutoAcknowledge), nullptr);
  EXPECT_EQ(table(workingCodeplug), saved);
  EXPECT_EQ(table(savedCodeplug), saved);
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(ToneWindows, AutoAckChecksAndTelegramReachTheirBits) {
  LoadPlan(2, [](IMAGE& image) { image.Set(AutoAck(2, 2), {0x05}); });
  UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
  ASSERT_NE(window, nullptr);
  ClickIn(window, "WFI_AA_F");
  EXPECT_EQ(Chosen(window, "WFI_ACK_ENC"), "WFB_ACK_ENC_5");
  ClickIn(window, "WFI_AA_CHANNEL_FREE");
  ClickIn(window, "WFI_AA_SIDETONES");
  ChooseItem(window, "WFI_ACK_ENC", "WFB_ACK_ENC_12");
  Post(EVT_OK);
  EXPECT_EQ(Saved(AutoAck(2, 2)), 0x30 | 12);
}

// The two standards are turned with the record buttons; each end holds.
// A change on either survives the turns; another window's revalidation in
// between stores what the turns exchanged, and Cancel gives both back.
TEST_F(ToneWindows, SignallingStandardsTurnAtBothEndsAndCancelRestoresBoth) {
  LoadPlan(2);
  const std::vector<std::uint8_t> savedOne = BytesAt(savedCodeplug, kStandardOne, 52);
  const std::vector<std::uint8_t> savedTwo = BytesAt(savedCodeplug, kStandardTwo, 52);
  UIW_WINDOW* window = OpenWindow(kCommandSignallingStandards);
  ASSERT_NE(window, nullptr);
  const std::string word = Message(239);
  ASSERT_FALSE(word.empty());
  EXPECT_EQ(TextOf(window, "WFI_SIG_STD_INT"), word + " 1");
  struct Step {
    const char* button;
    const char* label;
  };
  for (const Step& s : {Step{"WFI_SIG_STD_R", "1"}, Step{"WFI_SIG_STD_FR", "1"}, Step{"WFI_SIG_STD_F", "2"},
                        Step{"WFI_SIG_STD_F", "2"}, Step{"WFI_SIG_STD_FF", "2"}, Step{"WFI_SIG_STD_R", "1"},
                        Step{"WFI_SIG_STD_FF", "2"}, Step{"WFI_SIG_STD_FR", "1"}}) {
    SCOPED_TRACE(std::string(s.button) + " to " + s.label);
    ClickIn(window, s.button);
    EXPECT_EQ(TextOf(window, "WFI_SIG_STD_INT"), word + " " + s.label);
  }
  TypeInto(window, "WFI_SIG_STD_5_INT", "1000");
  ClickIn(window, "WFI_SIG_STD_F");
  TypeInto(window, "WFI_SIG_STD_2_INT", "2000");
  ClickIn(window, "WFI_SIG_STD_FR");
  EXPECT_EQ(TextOf(window, "WFI_SIG_STD_5_INT"), "1000");
  ClickIn(window, "WFI_SIG_STD_FF");
  EXPECT_EQ(TextOf(window, "WFI_SIG_STD_2_INT"), "2000");
  StoreAllWindows();
  EXPECT_NE(BytesAt(workingCodeplug, kStandardOne, 52), savedOne) << "the turns stored standard 1";
  EXPECT_NE(BytesAt(workingCodeplug, kStandardTwo, 52), savedTwo) << "and standard 2";
  // The close box, as the user presses it, is Cancel.
  ASSERT_NE(window->TopWidget(), nullptr);
  window->TopWidget()->close();
  Settle();
  EXPECT_EQ(Open(kCommandSignallingStandards), nullptr);
  EXPECT_EQ(BytesAt(workingCodeplug, kStandardOne, 52), savedOne);
  EXPECT_EQ(BytesAt(workingCodeplug, kStandardTwo, 52), savedTwo);
  EXPECT_EQ(BytesAt(savedCodeplug, kStandardOne, 52), savedOne);
  EXPECT_EQ(BytesAt(savedCodeplug, kStandardTwo, 52), savedTwo);
  EXPECT_EQ(mainWindow->modified, 0);
}

// A revalidation takes the standard on show as the last load or turn left
// it: what is being typed reaches the working codeplug with the next turn
// or OK, not before.
TEST_F(ToneWindows, SignallingStandardsRevalidationTakesTheLastExchangeNotTheTyping) {
  LoadPlan(2);
  const std::vector<std::uint8_t> savedOne = BytesAt(savedCodeplug, kStandardOne, 52);
  UIW_WINDOW* window = OpenWindow(kCommandSignallingStandards);
  ASSERT_NE(window, nullptr);
  TypeInto(window, "WFI_SIG_STD_3_INT", "2000");
  StoreAllWindows();
  EXPECT_EQ(BytesAt(workingCodeplug, kStandardOne, 52), savedOne) << "typed, not yet exchanged";
  ClickIn(window, "WFI_SIG_STD_F");
  ClickIn(window, "WFI_SIG_STD_FR");
  const std::vector<std::uint8_t> turned = BytesAt(workingCodeplug, kStandardOne, 52);
  EXPECT_NE(turned, savedOne) << "the turn stored it";
  TypeInto(window, "WFI_SIG_STD_MAX_TIME_INT", "1048");
  StoreAllWindows();
  EXPECT_EQ(BytesAt(workingCodeplug, kStandardOne, 52), turned);
  Post(EVT_OK);
  EXPECT_EQ(Saved(kStandardOne + 3), 254) << "OK reads the fields";
  EXPECT_EQ(BytesAt(savedCodeplug, kStandardOne, 104), BytesAt(workingCodeplug, kStandardOne, 104));
}

// The printout picks the record with the window's setter and then loads:
// the setter alone shows nothing new, the load shows that record.
TEST_F(ToneWindows, TheRecordSettersChooseWhatTheNextLoadShows) {
  LoadPlan(2, [](IMAGE& image) {
    image.Set(AutoAck(1, 0), {0x00});
    image.Set(AutoAck(3, 0), {0x20});
    image.Set(kStandardOne + 2, {10});
    image.Set(kStandardTwo + 2, {24});
  });
  struct Case {
    std::int32_t command;
    std::function<void(UIW_WINDOW*, std::int16_t)> set;
    std::int16_t number;
    const char* label;
    const char* field;
    const char* shown;
  };
  const auto entry = [](UIW_WINDOW* w, std::int16_t n) { dynamic_cast<C_AUTO_ACK_WINDOW&>(*w).SetEntryNumber(n); };
  const auto table = [](UIW_WINDOW* w, std::int16_t n) { dynamic_cast<C_SIG_STD_WINDOW&>(*w).SetTableNumber(n); };
  const std::vector<Case> cases = {
      {kCommandAutoAcknowledge, entry, 3, "WFI_AA_INT", "WFI_AA_DELAY_INT", "264"},
      {kCommandAutoAcknowledge, entry, 9, "WFI_AA_INT", "WFI_AA_DELAY_INT", "0"},  // no entry 9: stays on 1
      {kCommandSignallingStandards, table, 2, "WFI_SIG_STD_INT", "WFI_SIG_STD_MIN_TIME_INT", "100"},
      {kCommandSignallingStandards, table, 3, "WFI_SIG_STD_INT", "WFI_SIG_STD_MIN_TIME_INT", "40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + " " + std::to_string(c.number));
    UIW_WINDOW* window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    const std::string label = TextOf(window, c.label);
    const std::string before = TextOf(window, c.field);
    c.set(window, c.number);
    EXPECT_EQ(TextOf(window, c.label), label) << "nothing reloaded yet";
    EXPECT_EQ(TextOf(window, c.field), before);
    EVENT_TYPE type = kEvLoad;
    std::int16_t handled = 0;
    static_cast<C_WINDOW*>(window)->LoadData(type, handled);
    EXPECT_EQ(TextOf(window, c.field), c.shown);
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(c.command), nullptr);
  }
  EXPECT_EQ(WorkingBytes(), SavedBytes());
}

TEST_F(ToneWindows, EveryWindowOpensFromItsMenuItem) {
  LoadPlan(2);
  ExpectEachOpensFromItsMenuItem({std::pair{"M_SINGLE_TONE", kCommandSingleTone},
                                  std::pair{"M_GR_REDEF", kCommandGroupRedefinition},
                                  std::pair{"M_AUTO_ACK", kCommandAutoAcknowledge},
                                  std::pair{"M_USER_SIGNALLING", kCommandSignallingStandards}});
}

// Enter is OK and Escape is Cancel, from a field the user has changed.
TEST_F(ToneWindows, EnterIsOkAndEscapeIsCancel) {
  struct Case {
    std::int32_t command;
    const char* field;
    const char* typed;
    std::uint32_t address;
    std::uint8_t stored;
  };
  for (const Case& c :
       {Case{kCommandSingleTone, "WFI_TONE_A_MIN_INT", "100", kSingleTones + 2, 24},
        Case{kCommandAutoAcknowledge, "WFI_AA_DELAY_INT", "16", kAutoAcks, 2},
        Case{kCommandSignallingStandards, "WFI_SIG_STD_MIN_TIME_INT", "100", kStandardOne + 2, 24}}) {
    SCOPED_TRACE(c.command);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      LoadPlan(2);
      const std::vector<std::uint8_t> before = WorkingBytes();
      UIW_WINDOW* window = OpenWindow(c.command);
      ASSERT_NE(window, nullptr);
      TypeInto(window, c.field, c.typed);
      PressIn(window, c.field, key);
      EXPECT_EQ(Open(c.command), nullptr) << (key == Qt::Key_Return ? "Enter" : "Escape") << " closes";
      if (key == Qt::Key_Escape) {
        EXPECT_EQ(WorkingBytes(), before) << "Escape drops the change";
      } else {
        EXPECT_EQ(Saved(c.address), c.stored) << "Enter keeps it";
      }
    }
  }
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    LoadPlan(2, [](IMAGE& image) { image.Set(kGroupRepeat, {0x4B}); });
    UIW_WINDOW* window = OpenWindow(kCommandGroupRedefinition);
    ASSERT_NE(window, nullptr);
    ChooseItem(window, "WFI_ZV_GT", "WFB_ZV_GT_7");
    PressIn(window, "WFI_ZV_GT", key);
    EXPECT_EQ(Open(kCommandGroupRedefinition), nullptr);
    EXPECT_EQ(Saved(kGroupRepeat), key == Qt::Key_Return ? 0x7B : 0x4B);
    EXPECT_EQ(Working(kGroupRepeat), Saved(kGroupRepeat));
  }
}

// F1 on each field shows that field's own topic of the help file.
TEST_F(ToneWindows, FOneOnEveryFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  LoadPlan(2);
  using Topics = std::vector<std::pair<std::string, std::string>>;  // field, topic title
  Topics single;
  for (char t : {'A', 'B', 'C', 'D'}) {
    const std::string tone = std::string("WFI_TONE_") + t + "_";
    single.insert(single.end(), {{tone + "FREQ_INT", "Single tones"},
                                 {tone + "DUR_INT", "Single-tone duration"},
                                 {tone + "MIN_INT", "Minimum times"},
                                 {tone + "MAX_INT", "Maximum times"}});
  }
  Topics group;
  for (std::size_t i = 0; i < kGroupRepeatFields.size(); ++i)
    group.emplace_back(kGroupRepeatFields[i], i % 2 == 0 ? "Group tone" : "Repeat tone");
  Topics standards = {{"WFI_SIG_STD_DURATION_INT", "Tone duration"},
                      {"WFI_SIG_STD_MIN_TIME_INT", "Minimum time"},
                      {"WFI_SIG_STD_MAX_TIME_INT", "Maximum time"}};
  for (int k = 0; k < 12; ++k)
    standards.emplace_back("WFI_SIG_STD_" + std::to_string(k) + "_INT", "Tone frequencies");
  const Topics autoAck = {{"WFI_AA_LED", "LED"},
                          {"WFI_AA_CHANNEL_FREE", "Wait for a free channel"},
                          {"WFI_AA_SIDETONES", "Acknowledge side tones"},
                          {"WFI_AA_REVERT_INT", "Acknowledge revert channel"},
                          {"WFI_AA_DELAY_INT", "Auto-acknowledge delay"},
                          {"WFI_ACK_ENC", "Acknowledge telegram"}};
  for (const auto& [command, fields] :
       {std::pair{kCommandSingleTone, single}, std::pair{kCommandGroupRedefinition, group},
        std::pair{kCommandAutoAcknowledge, autoAck}, std::pair{kCommandSignallingStandards, standards}}) {
    UIW_WINDOW* window = OpenWindow(command);
    ASSERT_NE(window, nullptr);
    for (const auto& [field, title] : fields) {
      SCOPED_TRACE(field);
      PressIn(window, field.c_str(), Qt::Key_F1);
      EXPECT_TRUE(help->ShowingTopic());
      EXPECT_EQ(help->TopicTitle(), title);
      mainWindow->AddToMainWindow(window);
      Settle();
    }
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(command), nullptr);
  }
}

}  // namespace
}  // namespace kvt::test
