// The 5-tone tone windows driven as a technician drives them: opened from
// their menu items, fields typed and chosen, OK and Cancel, another window's
// revalidation in between; then what the working and saved codeplugs hold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "kit/codes.h"
#include "mmi/fields/c_window.h"
#include "mmi/fivetone/w_group.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"

namespace kvt::test {
namespace {

using ToneWindows = RadioWideTest;

constexpr std::uint32_t kSingleTones = 199;
constexpr std::uint32_t kGroupRepeat = 193;
constexpr std::uint32_t kAutoAcks = 928;

std::int32_t RawOf(C_BF16_ELEMENT& element) {
  std::int32_t raw = 0;
  element.C_BF16_ELEMENT::Get(raw);
  return raw;
}
std::int32_t RawOf(C_BF8_ELEMENT& element) {
  std::int32_t raw = 0;
  element.C_BF8_ELEMENT::Get(raw);
  return raw;
}

// A scaled value typed into a single-tone field: the count it stores and the
// value it shows when the window is opened again.
TEST_F(ToneWindows, SingleToneScaledValuesRoundTrip) {
  struct Case {
    const char* field;
    const char* typed;
    std::int32_t count;
  };
  for (const Case& c : {Case{"WFI_TONE_A_MIN_INT", "100", 24}, Case{"WFI_TONE_B_MIN_INT", "1048", 254},
                        Case{"WFI_TONE_C_MAX_INT", "100", 24}, Case{"WFI_TONE_D_DUR_INT", "269996", 65533},
                        Case{"WFI_TONE_A_DUR_INT", "100", 24}}) {
    SCOPED_TRACE(c.field);
    LoadPlan(2);
    UIW_WINDOW* window = OpenWindow(kCommandSingleTone);
    ASSERT_NE(window, nullptr);
    TypeInto(window, c.field, c.typed);
    Post(EVT_OK);
    EXPECT_EQ(Open(kCommandSingleTone), nullptr);
    C_SINGLE_TONE_BLOCK& saved = savedCodeplug.personality.singleTone;
    const std::string name = c.field;
    std::int32_t count = 0;
    if (name == "WFI_TONE_A_MIN_INT") count = RawOf(saved.MinimumTimeA);
    if (name == "WFI_TONE_B_MIN_INT") count = RawOf(saved.MinimumTimeB);
    if (name == "WFI_TONE_C_MAX_INT") count = RawOf(saved.MaximumTimeC);
    if (name == "WFI_TONE_D_DUR_INT") count = RawOf(saved.ToneDurationD);
    if (name == "WFI_TONE_A_DUR_INT") count = RawOf(saved.ToneDurationA);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(WorkingBytes(), SavedBytes());
    EXPECT_EQ(mainWindow->modified, 1);
    window = OpenWindow(kCommandSingleTone);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window, c.field), c.typed);
    Post(EVT_CANCEL);
  }
}

// The frequency's derived bytes as the codeplug model writes them for that
// minimum time: the minimum time set first, then the frequency.
std::vector<std::uint8_t> DerivedBytes(std::int32_t minimumTime, std::int32_t frequency) {
  C_CODEPLUG_IMAGE image;
  C_SINGLE_TONE_BLOCK block(&image);
  block.MinimumTimeB.Set(minimumTime);
  block.FrequencyB.Set(frequency);
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t a = kSingleTones + 8 + 4; a < kSingleTones + 16; ++a)
    bytes.push_back(image.GetRawData()->GetByte(a));
  return bytes;
}

TEST_F(ToneWindows, SingleToneFrequencyFollowsTheMinimumTimeOfTheSameOk) {
  LoadPlan(2);
  UIW_WINDOW* window = OpenWindow(kCommandSingleTone);
  ASSERT_NE(window, nullptr);
  const std::int32_t oldMinimum = TextToLong(TextOf(window, "WFI_TONE_B_MIN_INT").c_str());
  const std::int32_t newMinimum = oldMinimum == 40 ? 200 : 40;
  ASSERT_NE(DerivedBytes(oldMinimum, 1750), DerivedBytes(newMinimum, 1750)) << "the case must tell them apart";
  TypeInto(window, "WFI_TONE_B_FREQ_INT", "1750");
  TypeInto(window, "WFI_TONE_B_MIN_INT", std::to_string(newMinimum));
  Post(EVT_OK);
  std::vector<std::uint8_t> stored;
  for (std::uint32_t a = kSingleTones + 12; a < kSingleTones + 16; ++a) stored.push_back(Saved(a));
  EXPECT_EQ(stored, DerivedBytes(newMinimum, 1750));
  EXPECT_EQ(WorkingBytes(), SavedBytes());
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

std::uint32_t AutoAck(std::uint32_t entry, std::uint32_t byte) { return kAutoAcks + 3 * (entry - 1) + byte; }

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

TEST_F(ToneWindows, AutoAckDelayRoundTrips) {
  for (auto [typed, stored] : {std::pair{"2104", 255}, std::pair{"16", 2}, std::pair{"0", 0}}) {
    SCOPED_TRACE(typed);
    LoadPlan(2);
    UIW_WINDOW* window = OpenWindow(kCommandAutoAcknowledge);
    ASSERT_NE(window, nullptr);
    TypeInto(window, "WFI_AA_DELAY_INT", typed);
    Post(EVT_OK);
    EXPECT_EQ(Saved(AutoAck(1, 0)), stored);
    window = OpenWindow(kCommandAutoAcknowledge);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window, "WFI_AA_DELAY_INT"), typed);
    Post(EVT_CANCEL);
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

TEST_F(ToneWindows, EveryWindowOpensFromItsMenuItem) {
  LoadPlan(2);
  for (auto [item, command] :
       {std::pair{"M_SINGLE_TONE", kCommandSingleTone}, std::pair{"M_GR_REDEF", kCommandGroupRedefinition},
        std::pair{"M_AUTO_ACK", kCommandAutoAcknowledge}}) {
    SCOPED_TRACE(item);
    const std::size_t before = BoxTexts().size();
    Choose(item);
    EXPECT_NE(Open(command), nullptr);
    EXPECT_EQ(BoxTexts().size(), before) << "no \"not available\"";
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(command), nullptr);
  }
  EXPECT_TRUE(audits.empty()) << audits.front();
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
  for (const Case& c : {Case{kCommandSingleTone, "WFI_TONE_A_MIN_INT", "100", kSingleTones + 2, 24},
                        Case{kCommandAutoAcknowledge, "WFI_AA_DELAY_INT", "16", kAutoAcks, 2}}) {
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

// F1 on each field shows a topic of the help file.
TEST_F(ToneWindows, FOneOnEveryFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  LoadPlan(2);
  struct Case {
    std::int32_t command;
    std::vector<std::string> fields;
    const char* title;
  };
  std::vector<std::string> toneFields;
  for (char t : {'A', 'B', 'C', 'D'}) {
    for (const char* s : {"FREQ", "DUR", "MIN", "MAX"})
      toneFields.push_back(std::string("WFI_TONE_") + t + "_" + s + "_INT");
  }
  std::vector<std::string> comboFields(kGroupRepeatFields.begin(), kGroupRepeatFields.end());
  for (const Case& c :
       {Case{kCommandSingleTone, toneFields, nullptr}, Case{kCommandGroupRedefinition, comboFields, nullptr},
        Case{kCommandAutoAcknowledge,
             {"WFI_AA_LED", "WFI_AA_CHANNEL_FREE", "WFI_AA_SIDETONES", "WFI_AA_REVERT_INT", "WFI_AA_DELAY_INT",
              "WFI_ACK_ENC"},
             nullptr}}) {
    UIW_WINDOW* window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    for (const std::string& field : c.fields) {
      SCOPED_TRACE(field);
      PressIn(window, field.c_str(), Qt::Key_F1);
      EXPECT_TRUE(help->ShowingTopic());
      EXPECT_FALSE(help->TopicTitle().empty());
      mainWindow->AddToMainWindow(window);
      Settle();
    }
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(c.command), nullptr);
  }
}

}  // namespace
}  // namespace kvt::test
