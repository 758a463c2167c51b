// The radio-wide editing windows driven as a technician drives them: opened
// from their commands, fields typed and chosen, OK and Cancel; then what the
// working and saved codeplugs hold, whether the codeplug is marked changed
// and whether it was validated again.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dm/validrec.h"
#include "kit/codes.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/gp_lines_window.h"
#include "mmi/radiowide/per_radio_window.h"
#include "mmi/radiowide/voting_window.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"

namespace kvt::test {
namespace {

using RadioWide = RadioWideTest;

// A record no validation makes: it is gone exactly when the working
// codeplug was validated again.
constexpr std::int16_t kMarker = 9999;
// Plants the marker in the validation log of the working codeplug. A log must exist before a
// record can be added, so a codeplug not yet validated is validated first. Call it before the step
// under test: Revalidated() then tells whether that step renewed the log.
void MarkLog() {
  if (workingCodeplug.GetLog() == nullptr) workingCodeplug.Validate();
  workingCodeplug.GetLog()->Add(C_VALIDATION_RECORD(kMarker, 1));
}
// True when the marker has gone from the log. It reads the log without a null check, so MarkLog()
// has to run earlier in the same test; without a planted marker it would return true and prove
// nothing.
bool Revalidated() {
  for (const C_VALIDATION_RECORD& record : workingCodeplug.GetLog()->Records()) {
    if (record.Identifier() == kMarker) return false;
  }
  return true;
}

// Collects which of ten button functions are offered for one combination of state, type and mode.
// These ten are the codes whose presence varies in the cases below; codes outside this list are
// not asked about.
std::set<int> Offered(std::uint16_t state, std::int16_t type, bool extended) {
  std::set<int> offered;
  for (int f : {11, 12, 13, 14, 16, 17, 19, 20, 21, 22}) {
    if (ButtonFunctionOffered(f, state, type, extended)) offered.insert(f);
  }
  return offered;
}

// In state 1, functions 11 to 14 and 16 are there for type 1, type 2 adds 19, type 3 adds 20, and
// type 4 adds 22 as well. Extended mode adds 21 for type 3. State 2 drops that whole base set for
// 17, and there 21 and 22 still come with type 4 in extended mode, while type 1 in extended mode
// gets neither.
TEST(ButtonFunctions, PruningFollowsImageStateRadioTypeAndMode) {
  struct Case {
    std::uint16_t state;
    std::int16_t type;
    bool extended;
    std::set<int> offered;
  };
  for (const Case& c :
       {Case{1, 1, false, {11, 12, 13, 14, 16}}, Case{1, 2, false, {11, 12, 13, 14, 16, 19}},
        Case{1, 3, false, {11, 12, 13, 14, 16, 19, 20}}, Case{1, 3, true, {11, 12, 13, 14, 16, 19, 20, 21}},
        Case{1, 4, false, {11, 12, 13, 14, 16, 19, 20, 22}}, Case{2, 1, true, {17}},
        Case{2, 4, true, {17, 21, 22}}, Case{2, 2, false, {17}}}) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " type " << c.type << " extended " << c.extended);
    EXPECT_EQ(Offered(c.state, c.type, c.extended), c.offered);
  }
}

TEST_F(RadioWide, ButtonListsArePrunedAndImageStateTwoGreysTwoFields) {
  // Extended mode stays on for both halves of the test; the fixture's TearDown sets the ordinary
  // mode again, so it doesn't leak into the next test.
  configModeWord = kExtendedMode;
  LoadPlan(3);
  UIW_WINDOW* window = OpenWindow(kCommandPerRadio);
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> items = ItemIds(window, "WFI_BUTTON1");
  auto has = [&items](int n) {
    return std::find(items.begin(), items.end(), OptionItemName("WFI_BUTTON1", n)) != items.end();
  };
  EXPECT_TRUE(has(20) && has(21) && has(11)) << "type 3, extended, state 1";
  EXPECT_FALSE(has(17) || has(22));
  EXPECT_TRUE(Enabled("WFI_BUTTON_HHCM"));
  Post(EVT_CANCEL);

  // The two fields about to be greyed get nonzero values, 5 and 3, so that an OK which wrote a
  // blank or first item over them would show.
  LoadPlan(2, [](IMAGE& image) {
    image.Set(467, {0x00});  // image state 2
    image.Set(184, {5});     // handset button function
    image.Bits(182, 0x0E, 3 << 1);
  });
  window = OpenWindow(kCommandPerRadio);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Enabled("WFI_BUTTON_HHCM"));
  EXPECT_FALSE(Enabled("WFI_DEFAULT_MODE"));
  EXPECT_EQ(ItemIds(window, "WFI_BUTTON_HHCM").size(), 23u) << "the greyed list is not pruned";
  // Nine of the ten variable functions go, which leaves 14 of the 23 items. Extended mode is still
  // on, but brings no 21 for type 2.
  EXPECT_EQ(ItemIds(window, "WFI_BUTTON2").size(), 23u - 9u) << "state 2, type 2: of the ten only 17";
  Post(EVT_OK);
  EXPECT_EQ(Working(184), 5);
  EXPECT_EQ(Working(182) & 0x0E, 3 << 1) << "the greyed fields keep their values";
}

TEST_F(RadioWide, ScaledValuesShowRoundedAndStoreDivided) {
  LoadPlan(2, [](IMAGE& image) {
    image.Set(153, {100});  // transmit time-out, 1.05
    image.Set(155, {255});  // 5-tone hold time, 8.24
  });
  UIW_WINDOW* window = OpenWindow(kCommandPerRadio);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window, "WFI_TX_TOT_INT"), "105");
  EXPECT_EQ(TextOf(window, "WFI_V5_HOLD_TIME_INT"), "2104");
  // The typed value is divided and rounded to the nearest raw step: 106 / 1.05 = 100.95, stored as
  // 101. Cutting off the fraction would leave the old 100 and lose the edit.
  TypeInto(window, "WFI_TX_TOT_INT", "106");
  Post(EVT_OK);
  EXPECT_EQ(Working(153), 101);
  EXPECT_EQ(Saved(153), 101);

  // The timer sits in the upper four bits, so 0xF0 is raw 15. Both codeplugs get the byte, so it
  // counts as a committed value and not as an edit waiting to be stored or dropped.
  SetBoth(kScanConfigurationA + 2, 0xF0);  // priority timer raw 15, 263.68
  window = OpenWindow(kCommandScan);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window, "WFI_SCAN_PRI_TIME_A"), "3960");
  Post(EVT_CANCEL);
}

// Follows one window through both ways of closing. OK has to reach the working and the saved
// codeplug, set the modified flag and renew the log; Cancel has to bring the working codeplug back
// to the saved values even when a store came in between.
TEST_F(RadioWide, OkStoresSavesAndRevalidatesAndCancelRestores) {
  LoadPlan(2);
  MarkLog();
  UIW_WINDOW* window = OpenWindow(kCommandPerRadio);
  ASSERT_NE(window, nullptr);
  ChooseItem(window, "WFI_HOOK", "WFB_HOOK_2");
  ChooseItem(window, "WFI_PWR_UP_ALERT", "WFB_PWR_UP_ALERT_2");
  Post(EVT_OK);
  EXPECT_EQ(Open(kCommandPerRadio), nullptr);
  // The hook item number is kept in the top two bits of byte 158, so item 2 reads back as 2 after
  // the shift by six.
  EXPECT_EQ(Working(158) >> 6, 2);
  EXPECT_EQ(Saved(158) >> 6, 2);
  EXPECT_EQ(Saved(336) & 0x01, 1);
  EXPECT_EQ(Saved(338) & 0x01, 1) << "alert 2: enable and volume bit";
  EXPECT_EQ(mainWindow->modified, 1);
  EXPECT_TRUE(Revalidated());

  mainWindow->modified = 0;
  window = OpenWindow(kCommandPerRadio);
  ChooseItem(window, "WFI_HOOK", "WFB_HOOK_3");
  StoreAllWindows();  // another window's revalidation stores this one
  EXPECT_EQ(Working(158) >> 6, 3);
  Post(EVT_CANCEL);
  // The value returned to is 2, the one the first OK committed, not the one the codeplug was
  // loaded with.
  EXPECT_EQ(Working(158) >> 6, 2) << "Cancel undoes what the store had written";
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(RadioWide, RadioTypeOneHasNoAlarmDelayAndATwelveAndAHalfKilohertzModelNoSpacingBox) {
  LoadPlan(1, [](IMAGE& image) {
    // Nonzero patterns in the fields that will have no widget: a window that stored a default for
    // a missing field would clear them.
    image.Bits(182, 0xC0, 0x80);
    image.Word(340, 0x0705);
    image.Bits(154, 0x80, 0x80);
  });
  UIW_WINDOW* window = OpenWindow(kCommandPerRadio);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(In(window, "WFI_EXT_ALARM_DELAY"), nullptr);
  EXPECT_EQ(In(window, "TXT_EXT_ALARM_DELAY"), nullptr);
  EXPECT_EQ(In(window, "WFI_CHAN_SPACING_20KHZ"), nullptr) << "taken off its page";
  Post(EVT_OK);
  EXPECT_EQ(Working(182) & 0xC0, 0x80) << "the alarm delay is neither shown nor changed";
  EXPECT_EQ(Saved(154) & 0x80, 0x80) << "the spacing bit is still exchanged, unchanged";
}

// Byte 180 holds an enable bit (0x80) above a three-bit gain. Item 0 means disabled and item n
// stores gain n - 1 with the enable bit set: item 3 gives 0x80 | 0x20 = 0xA0. Choosing item 0
// afterwards leaves 0x20, so the gain is still there when the enable bit is set again.
TEST_F(RadioWide, MicrophoneGainOffKeepsTheGain) {
  LoadPlan(2, [](IMAGE& image) { image.Set(180, {0x50}); });  // enable clear, gain 5
  UIW_WINDOW* window = OpenWindow(kCommandPerRadio);
  EXPECT_EQ(Chosen(window, "WFI_MIC_GAIN"), "WFB_MIC_GAIN_0");
  ChooseItem(window, "WFI_MIC_GAIN", "WFB_MIC_GAIN_3");
  Post(EVT_OK);
  EXPECT_EQ(Working(180) & 0xF0, 0x80 | (2 << 4));
  window = OpenWindow(kCommandPerRadio);
  ChooseItem(window, "WFI_MIC_GAIN", "WFB_MIC_GAIN_0");
  Post(EVT_OK);
  EXPECT_EQ(Working(180) & 0xF0, 2 << 4) << "off clears only the enable bit";
}

// The lines window stores into workingCodeplug only; the radio-wide window
// never carries the lines. Both edits survive whichever OK comes first.
TEST_F(RadioWide, GpLinesSurviveTheRadioWideWindowWhateverTheOrderOfTheTwoOks) {
  // Both windows are open, each with an edit, before either gets its OK. Opening the second only
  // after the first had closed would not show whether one overwrites the other with values it read
  // earlier.
  for (bool linesFirst : {true, false}) {
    SCOPED_TRACE(linesFirst ? "lines first" : "radio-wide first");
    LoadPlan(2);
    UIW_WINDOW* lines = OpenWindow(kCommandGpLines);
    ASSERT_NE(lines, nullptr);
    ChooseItem(lines, "WFI_GP3_MODE", "WFB_GP3_MODE_4");
    UIW_WINDOW* wide = OpenWindow(kCommandPerRadio);
    ASSERT_NE(wide, nullptr);
    ChooseItem(wide, "WFI_HOOK", "WFB_HOOK_1");
    std::vector<std::int32_t> order = {EVT_OK, EVT_OK};
    // Brings the window to the front first, because the posted OK names no window and goes to the
    // current one.
    auto okOn = [this](std::int32_t command) {
      mainWindow->AddToMainWindow(Open(command));
      Settle();
      Post(EVT_OK);
    };
    okOn(linesFirst ? kCommandGpLines : kCommandPerRadio);
    okOn(linesFirst ? kCommandPerRadio : kCommandGpLines);
    EXPECT_EQ(Open(kCommandGpLines), nullptr);
    EXPECT_EQ(Open(kCommandPerRadio), nullptr);
    EXPECT_EQ(Working(174) & 0x7F, 4);
    EXPECT_EQ(Working(158) >> 6, 1);
    EXPECT_EQ(Saved(158) >> 6, 1);
    EXPECT_EQ(Saved(174) & 0x7F, 0) << "the saved lines wait for the next copy of the whole codeplug";
  }
}

// Walks through both scan lists in one window. A switch of list stores the list being left, so
// edits reach the working codeplug before OK; Cancel therefore has to restore both lists, and OK
// has to commit both.
TEST_F(RadioWide, ScanListsSwitchStoreEmptySlotsAsNoneAndCommitBoth) {
  LoadPlan(2, {}, 10);
  UIW_WINDOW* window = OpenWindow(kCommandScan);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextOf(window, "WFI_SCAN_1_NUM"), Message(233) + " 1");
  UI_WINDOW_OBJECT* preset = In(window, "WFI_SCAN_PRESET_CHN_A_CHAN");
  UI_WINDOW_OBJECT* priority = In(window, "WFI_SCAN_PRI_CHN_A_CHAN");
  UI_WINDOW_OBJECT* slot = In(window, "WFI_SCAN_CHANNEL1_CHAN");
  ASSERT_TRUE(preset && priority && slot);
  // The upper limit for preset and priority is the plan's ten channels, while a slot accepts up to
  // 128 whatever the plan holds. Zero stands for no channel, which the priority field and the
  // slots allow and the preset here does not.
  EXPECT_EQ(static_cast<UIW_INTEGER*>(preset)->RangeText(), "1..10") << "no scan list without a transmit channel";
  EXPECT_EQ(static_cast<UIW_INTEGER*>(priority)->RangeText(), "0..10");
  EXPECT_EQ(static_cast<UIW_INTEGER*>(slot)->RangeText(), "0..128");
  EXPECT_EQ(slot->Text(), "") << "255 loads as an empty slot";

  // Channels are typed from 1 and stored from 0: 7 becomes 6. Slot 1 of a list is at offset 5 and
  // slot 2 at offset 6.
  TypeInto(window, "WFI_SCAN_CHANNEL1_CHAN", "7");
  ClickIn(window, "WFI_SCAN_1_F");
  EXPECT_EQ(TextOf(window, "WFI_SCAN_2_NUM"), Message(233) + " 2");
  EXPECT_EQ(Working(kScanConfigurationA + 5), 6) << "switching stores the list that was shown";
  EXPECT_EQ(In(window, "WFI_SCAN_CHANNEL1_CHAN")->Text(), "");
  TypeInto(window, "WFI_SCAN_CHANNEL2_CHAN", "3");
  ClickIn(window, "WFI_SCAN_2_FF");  // next on the last list: stays, still stores
  EXPECT_EQ(Working(kScanConfigurationB + 6), 2);
  // Slot 2 already holds a stored channel (raw 2), so the 255 expected below can only come from
  // clearing it, not from the empty slot of the loaded plan.
  TypeInto(window, "WFI_SCAN_CHANNEL2_CHAN", "0");
  ClickIn(window, "WFI_SCAN_3_R");
  EXPECT_EQ(Working(kScanConfigurationB + 6), 255) << "0 stores no channel";
  Post(EVT_CANCEL);
  EXPECT_EQ(Working(kScanConfigurationA + 5), 255) << "Cancel restores list 1 as well";

  MarkLog();
  window = OpenWindow(kCommandScan);
  Post(EVT_OK);
  // The scan window sets the modified flag only for a real change, yet validates again on each of
  // these OKs; the two effects must not be tied together.
  EXPECT_EQ(mainWindow->modified, 0) << "OK without a change";
  EXPECT_TRUE(Revalidated());
  window = OpenWindow(kCommandScan);
  TypeInto(window, "WFI_SCAN_CHANNEL1_CHAN", "9");
  Post(EVT_OK);
  EXPECT_EQ(Saved(kScanConfigurationA + 5), 8);
  EXPECT_EQ(mainWindow->modified, 1);
}

// Checks how the emergency choices are packed into shared bytes, then how this window differs from
// the others on opening, Cancel and OK.
TEST_F(RadioWide, EmergencyKindsCyclesEncodeAndRevert) {
  LoadPlan(2, {}, 12);
  struct Choice {
    const char* list;
    const char* item;
    std::uint32_t address;
    std::uint8_t mask;
    std::uint8_t stored;
  };
  // The cases build on each other, as the codeplug is not reloaded between them. Cycles item 8
  // sets only the mode bit (0x01); item 5 then has to clear that bit and store 5 << 1 = 0x0A.
  // Sequence item 1 is the enable bit 0x10 with a zero index, which keeps it apart from item 0.
  for (const Choice& c : {Choice{"WFI_EMER_CYCLES", "WFB_EMER_CYCLES_8", 191, 0x0F, 0x01},
                          Choice{"WFI_EMER_CYCLES", "WFB_EMER_CYCLES_5", 191, 0x0F, 5 << 1},
                          Choice{"WFI_EMER_ENC_SEQ", "WFB_EMER_ENC_SEQ_0", 188, 0x1F, 0x00},
                          Choice{"WFI_EMER_ENC_SEQ", "WFB_EMER_ENC_SEQ_1", 188, 0x1F, 0x10},
                          Choice{"WFI_EMER_MIC_GAIN", "WFB_EMER_MIC_GAIN_0", 188, 0xE0, 0x00}}) {
    SCOPED_TRACE(c.item);
    UIW_WINDOW* window = OpenWindow(kCommandEmergency);
    ASSERT_NE(window, nullptr);
    ChooseItem(window, c.list, c.item);
    Post(EVT_OK);
    EXPECT_EQ(Working(c.address) & c.mask, c.stored);
    EXPECT_EQ(Saved(c.address) & c.mask, c.stored);
  }
  // Neither item alone stores this pattern: 0x0F is the mode bit plus 7 << 1. It settles which
  // part wins when both are set.
  SetBoth(191, 0x0F);  // mode bit and cycles 7
  UIW_WINDOW* window = OpenWindow(kCommandEmergency);
  EXPECT_EQ(Chosen(window, "WFI_EMER_CYCLES"), "WFB_EMER_CYCLES_8") << "the mode bit shows the special item";
  EXPECT_EQ(static_cast<UIW_INTEGER*>(In(window, "WFI_EMER_RVT_CHAN_INT"))->RangeText(), "0..12");
  // Revert channel 0 clears the enable bit, bit 5 of byte 191, and stores 0. Channel 5 sets it and
  // stores 4, counted from 0. The enable bit is what tells "none" from channel 1, since both store
  // 0 in byte 192.
  for (auto [typed, enable, channel] : {std::tuple{"0", 0, 0}, std::tuple{"5", 1, 4}}) {
    TypeInto(window, "WFI_EMER_RVT_CHAN_INT", typed);
    // Writes the field into the working codeplug with the window still open, so one window can
    // serve both values and still be cancelled afterwards.
    StoreAllWindows();
    EXPECT_EQ((Working(191) >> 5) & 1, enable) << typed;
    EXPECT_EQ(Working(192), channel) << typed;
  }
  MarkLog();
  mainWindow->modified = 0;
  Post(EVT_CANCEL);
  EXPECT_EQ(Working(192), Saved(192));
  EXPECT_EQ(mainWindow->modified, 0);

  // Opening drops what was not committed; OK marks the change but does
  // not revalidate.
  workingCodeplug.GetRawData()->SetByte(190, 0x33);
  OpenWindow(kCommandEmergency);
  EXPECT_EQ(Working(190), Saved(190));
  // No field was touched in this window, yet the modified flag is set: unlike the scan window, OK
  // here doesn't compare first.
  Post(EVT_OK);
  EXPECT_EQ(mainWindow->modified, 1);
  // The marker was planted before the earlier Cancel, so this covers that Cancel and the reopening
  // too: none of them validates.
  EXPECT_FALSE(Revalidated());
}

// Some line functions may belong to one line only. Choosing one that another line has takes it
// from there, sets that line to 0 and tells the user; Owner() gives the line that holds a code, or
// 0 when it is free.
TEST_F(RadioWide, SingleUseFunctionsMoveBetweenLines) {
  LoadPlan(2, [](IMAGE& image) {
    image.Set(173, {66});  // line 2 has B
    image.Set(175, {67});  // line 4 has C
  });
  UIW_WINDOW* window = OpenWindow(kCommandGpLines);
  ASSERT_NE(window, nullptr);
  auto* lines = dynamic_cast<C_GP_LINES_WINDOW*>(window);
  ASSERT_NE(lines, nullptr);
  struct Case {
    const char* list;
    int code;
    bool message;
    std::string line2;
    std::vector<std::pair<int, int>> owners;  // code, line
  };
  const Case cases[] = {
      {"WFI_GP4_MODE", 66, true, "WFB_GP2_MODE_0", {{66, 4}, {67, 0}}},
      {"WFI_GP4_MODE", 5, false, "WFB_GP2_MODE_0", {{66, 0}}},
      {"WFI_GP1_MODE", 80, false, "WFB_GP2_MODE_0", {{80, 1}}},
      {"WFI_GP1_MODE", 65, false, "WFB_GP2_MODE_0", {{80, 0}, {65, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.code));
    const std::size_t before = BoxTexts().size();
    ChooseItem(window, c.list, OptionItemName(c.list, c.code));
    EXPECT_EQ(BoxTexts().size() > before, c.message);
    if (c.message) {
      EXPECT_TRUE(Shown(200));
    }
    EXPECT_EQ(Chosen(window, "WFI_GP2_MODE"), c.line2);
    for (auto [code, line] : c.owners) EXPECT_EQ(lines->Owner(code), line) << code;
  }
  EXPECT_EQ(Working(173) & 0x7F, 66) << "line 2 changes only when the window stores";
  Post(EVT_OK);
  EXPECT_EQ(Working(173) & 0x7F, 0);
  EXPECT_EQ(Working(172) & 0x7F, 65);
  EXPECT_EQ(Saved(172) & 0x7F, 0) << "the lines window never writes the saved codeplug";
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(RadioWide, DataSignallingLineFunctionOnlyForRadioTypesTwoToFour) {
  for (std::int16_t type : {std::int16_t{1}, std::int16_t{2}, std::int16_t{4}}) {
    SCOPED_TRACE(type);
    LoadPlan(type);
    UIW_WINDOW* window = OpenWindow(kCommandGpLines);
    ASSERT_NE(window, nullptr);
    for (const char* list : {"WFI_GP1_MODE", "WFI_GP6_MODE"}) {
      const std::vector<std::string> ids = ItemIds(window, list);
      EXPECT_EQ(std::count(ids.begin(), ids.end(), OptionItemName(list, 75)), type == 1 ? 0 : 1) << list;
    }
    Post(EVT_CANCEL);
  }
}

// The lines window differs from the radio-wide one: there Cancel takes back what StoreAllWindows()
// wrote, here it stays in the working codeplug and the modified flag stays 0.
TEST_F(RadioWide, GpCancelKeepsWhatARevalidationStored) {
  LoadPlan(2);
  UIW_WINDOW* window = OpenWindow(kCommandGpLines);
  ChooseItem(window, "WFI_GP5_LEVEL", "WFB_GP5_LEVEL_1");
  StoreAllWindows();
  Post(EVT_CANCEL);
  EXPECT_EQ(Open(kCommandGpLines), nullptr);
  EXPECT_EQ(Working(176) & 0x80, 0x80) << "Cancel closes only; the stored level stays in the working codeplug";
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST(VotingConversion, RawAndLevelOnTheCalibration) {
  // The three values are the raw readings at levels -110, -90 and -70, which gives two straight
  // pieces: 40 / 20 = 2 raw steps per level below -90, and 60 / 20 = 3 above. Raw 60 is thus -110
  // + 20 / 2 = -100, and raw 110 is -90 + 30 / 3 = -80.
  const VOTE_CALIBRATION c{40, 80, 140};
  struct Case {
    std::int32_t raw;
    std::int32_t level;
  };
  for (const Case& k :
       {Case{60, -100}, Case{110, -80}, Case{40, -110}, Case{80, -90}, Case{140, -70}, Case{20, -120}}) {
    // Every pair is tried in both directions, so the two functions have to stay exact inverses at
    // these points, including raw 20, which lies below the calibrated range.
    EXPECT_EQ(RawToLevel(k.raw, c), k.level) << k.raw;
    EXPECT_EQ(LevelToRaw(k.level, c), k.raw) << k.level;
  }
  EXPECT_LT(LevelToRaw(-115, c), 40) << "below -110 extrapolates on the low slope";
}

TEST(VotingConversion, FlatCalibrationDoesNotDivideByZero) {
  // Equal readings make both slopes zero. A raw value below them then gives the lowest calibrated
  // level and one above the highest, while every level tried maps to the common reading 80.
  const VOTE_CALIBRATION flat{80, 80, 80};
  EXPECT_EQ(RawToLevel(10, flat), -110);
  EXPECT_EQ(RawToLevel(200, flat), -70);
  EXPECT_EQ(LevelToRaw(-100, flat), 80);
  EXPECT_EQ(LevelToRaw(-60, flat), 80);
}

TEST(VotingConversion, ALevelBeyondTheByteIsHeldAtItsEnds) {
  // -50 on a steep upper slope lies beyond 255: kept at 255, not wrapped to
  // 34, which would turn the highest threshold into the lowest.
  const VOTE_CALIBRATION steep{100, 200, 245};
  // The upper slope is 45 / 20 = 2.25, so -50 comes to 200 + 40 * 2.25 = 290 before the limit.
  EXPECT_EQ(LevelToRaw(-50, steep), 255);
  // A lower piece that falls as the level rises: -120 gives 10 + 10 * 0.25 = 12.5, stored as 12.
  // The result is within the byte, so no limit applies.
  const VOTE_CALIBRATION low{10, 5, 4};
  EXPECT_EQ(LevelToRaw(-120, low), 12);
  // The lower end of the byte: the slope is 95 / 20 = 4.75, so -120 comes to 5 - 47.5, which is
  // negative and held at 0.
  const VOTE_CALIBRATION falling{5, 100, 120};
  EXPECT_EQ(LevelToRaw(-120, falling), 0);
  for (std::int32_t level = -120; level <= -50; ++level) {
    const std::int32_t raw = LevelToRaw(level, steep);
    EXPECT_GE(raw, 0);
    EXPECT_LE(raw, 255);
  }
}

// The fast threshold may not lie below the vote threshold, nor the dropout threshold above it. OK
// moves the outer two to the vote threshold and leaves that one as typed.
TEST_F(RadioWide, VotingThresholdsAreKeptInOrderAndCommitted) {
  LoadPlan(4, [](IMAGE& image) { image.Set(431, {40, 80, 140}); });
  workingCodeplug.GetRawData()->SetByte(637, 1);  // uncommitted: dropped on opening
  UIW_WINDOW* window = OpenWindow(kCommandVoting);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Working(637), Saved(637));
  // Both outer values are typed on the wrong side of the vote threshold. With this calibration -90
  // is raw 80, so all three bytes end as 80.
  TypeInto(window, "WFI_FAST_VOTE_THRESHOLD_INT", "-100");
  TypeInto(window, "WFI_VOTE_THD_INT", "-90");
  TypeInto(window, "WFI_DROPOUT_THD_INT", "-80");
  MarkLog();
  Post(EVT_OK);
  EXPECT_EQ(Working(634), 80);
  EXPECT_EQ(Saved(635), 80);
  EXPECT_EQ(Saved(636), 80) << "fast -90, vote -90, dropout -90";
  EXPECT_EQ(mainWindow->modified, 1);
  EXPECT_FALSE(Revalidated());

  mainWindow->modified = 0;
  window = OpenWindow(kCommandVoting);
  // By the calibration -80 is raw 110, so the 80 found after Cancel shows that the stored value
  // was taken back.
  TypeInto(window, "WFI_VOTE_THD_INT", "-80");
  StoreAllWindows();
  Post(EVT_CANCEL);
  EXPECT_EQ(Working(635), 80);
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(RadioWide, SetupWindowOnlyOpensAndCloses) {
  LoadPlan(2);
  const std::vector<std::uint8_t> before = WorkingBytes();
  for (std::int32_t button : {EVT_OK, EVT_CANCEL}) {
    ASSERT_NE(OpenWindow(kCommandSetup), nullptr);
    Post(button);
    EXPECT_EQ(Open(kCommandSetup), nullptr);
  }
  // Compares the whole working codeplug, after OK as well as Cancel, so a write to any byte would
  // show.
  EXPECT_EQ(WorkingBytes(), before);
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(RadioWide, EveryWindowOpensFromItsMenuItem) {
  LoadPlan(4);
  ExpectEachOpensFromItsMenuItem({std::pair{"M_PER_RADIO", kCommandPerRadio}, std::pair{"M_SCAN", kCommandScan},
                                  std::pair{"M_EMERGENCY", kCommandEmergency},
                                  std::pair{"M_GP_LINES", kCommandGpLines},
                                  std::pair{"M_VOTE_DATA", kCommandVoting}, std::pair{"M_KQ", kCommandSetup}});
}

// Enter is OK and Escape is Cancel in every window, from a field the user
// has typed into.
TEST_F(RadioWide, EnterIsOkAndEscapeIsCancel) {
  // A case with no typed text checks only that the key closes the window; its address, mask and
  // stored value are not used.
  struct Case {
    std::int32_t command;
    const char* field;
    const char* typed;
    std::uint32_t address;
    std::uint8_t mask;
    std::uint8_t stored;
  };
  for (const Case& c : {Case{kCommandPerRadio, "WFI_BUTTON1", nullptr, 0, 0, 0},
                        Case{kCommandScan, "WFI_SCAN_CHANNEL1_CHAN", "2", kScanConfigurationA + 5, 0xFF, 1},
                        Case{kCommandEmergency, "WFI_EMER_TX_TIME_INT", "10", 190, 0xF0, 2 << 4},
                        Case{kCommandGpLines, "WFI_PWR_UP_DELAY_INT", "528", 180, 0x0F, 2},
                        Case{kCommandVoting, "WFI_FAST_VOTE_ENA", nullptr, 0, 0, 0},
                        Case{kCommandSetup, nullptr, nullptr, 0, 0, 0}}) {
    SCOPED_TRACE(c.command);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      // Loaded afresh for each key, so what Enter stored in one round can't pass for the result of
      // another.
      LoadPlan(4);
      const std::vector<std::uint8_t> before = WorkingBytes();
      UIW_WINDOW* window = OpenWindow(c.command);
      ASSERT_NE(window, nullptr);
      if (c.typed != nullptr) TypeInto(window, c.field, c.typed);
      PressIn(window, c.field, key);
      EXPECT_EQ(Open(c.command), nullptr) << (key == Qt::Key_Return ? "Enter" : "Escape") << " closes";
      if (c.typed == nullptr) continue;
      if (key == Qt::Key_Escape) {
        EXPECT_EQ(WorkingBytes(), before) << "Escape drops the change";
      } else {
        // Only the field's own bits are compared, as some bytes are shared: byte 180 holds the
        // power-up delay in its low four bits (528 is stored as 2) and the microphone gain above
        // them.
        EXPECT_EQ(Working(c.address) & c.mask, c.stored) << "Enter keeps it";
      }
    }
  }
}

// F1 on a field shows the topic Help on field shows for it.
TEST_F(RadioWide, FOneOnAFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  LoadPlan(2);
  struct Case {
    std::int32_t command;
    const char* field;
    const char* title;
  };
  for (const Case& c : {Case{kCommandPerRadio, "WFI_BUTTON1", "Programmable button 1"},
                        Case{kCommandScan, "WFI_SCAN_CHANNEL3_CHAN", "Scanning"},
                        Case{kCommandEmergency, "WFI_EMER_RVT_CHAN_INT", "Revert channel"},
                        Case{kCommandGpLines, "WFI_GP2_LEVEL", "Active level"},
                        Case{kCommandVoting, "WFI_VOTE_THD_INT", "Vote threshold"}}) {
    SCOPED_TRACE(c.field);
    UIW_WINDOW* window = OpenWindow(c.command);
    ASSERT_NE(window, nullptr);
    PressIn(window, c.field, Qt::Key_F1);
    EXPECT_TRUE(help->ShowingTopic());
    // The same help window serves all the cases and keeps showing a topic from one to the next, so
    // it is the title that proves F1 changed it.
    EXPECT_EQ(help->TopicTitle(), c.title);
    // Puts the editing window in front again after the help was shown, so that the posted Cancel
    // closes it and not the help window, which the next case still needs.
    mainWindow->AddToMainWindow(window);
    Settle();
    Post(EVT_CANCEL);
    EXPECT_EQ(Open(c.command), nullptr);
  }
}

}  // namespace
}  // namespace kvt::test
