// The QM230 family's channel window: every field against the bytes of the
// channel record it edits, in a large and a small codeplug; paging; OK,
// Cancel and the modified mark; the fields the small codeplug greys; F1.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

#include "dm/validrec.h"
#include "mmi/channels/w_chan.h"
#include "mmi/frame/menu_rules.h"
#include "tests/mmi/channels/qm230_channel_fixture.h"

namespace kvt::test {
namespace {

class Qm230ChannelWindow : public Qm230ChannelTest {
protected:
  C_PER_CHANNEL_WINDOW* OpenWindow() {
    Choose("M_PER_CHANNEL");
    window = dynamic_cast<C_PER_CHANNEL_WINDOW*>(Open(kCommandPerChannel));
    return window;
  }
  // A fixture channel: every field 0, both frequencies at its code.
  static ChannelBytes FixtureChannel(std::uint16_t i) {
    ChannelBytes bytes{};
    const std::uint16_t code = FixtureCode(i);
    bytes[11] = bytes[13] = static_cast<std::uint8_t>(code >> 8);
    bytes[12] = bytes[14] = static_cast<std::uint8_t>(code & 0xFF);
    return bytes;
  }
  void Forward() { ClickIn(window, "BTN_FORWARD"); }

  C_PER_CHANNEL_WINDOW* window = nullptr;
};

struct Edit {
  std::size_t at;
  std::uint8_t value;
};
enum class Act { kClick, kChoose, kType };

struct BindingCase {
  const char* field;
  std::vector<Edit> before;  // on the fixture channel
  Act act;
  const char* text;         // the entry chosen, the text typed
  std::vector<Edit> after;  // on the bytes before
  bool small = true;        // the small codeplug has the field too
};

// Channel 2 of 3 before, the user's action in the window, channel 2 after
// OK, byte by byte.
const BindingCase kBindingCases[] = {
    {"WFI_TX_PRE_DE_EMP", {}, Act::kClick, "", {{0, 0x80}}},
    {"WFI_CHANNEL_SELECTABLE", {}, Act::kClick, "", {{0, 0x20}}},
    {"WFI_CHANNEL_SELECTABLE", {{0, 0x20}}, Act::kClick, "", {{0, 0x00}}},
    {"WFI_TX_IN_AUTORESET", {}, Act::kClick, "", {{0, 0x10}}},
    {"WFI_REPEATER_TALKAROUND", {}, Act::kClick, "", {{0, 0x08}}},
    {"WFI_FORCED_MONITOR_ENABLE", {}, Act::kClick, "", {{0, 0x04}}},
    {"WFI_AUTORESET_MODE", {}, Act::kChoose, "Mode 3", {{0, 0x03}}},
    // The channel-number box only shows what the alias box stores.
    {"WFI_DISPLAY_CHANNEL", {}, Act::kClick, "", {}},
    {"WFI_DISPLAY_ALIAS", {}, Act::kClick, "", {{1, 0x08}}, false},
    {"WFI_RF_LEVEL", {}, Act::kChoose, "5", {{1, 0x04}}},
    {"WFI_TX_ADMIT_OPTIONS", {}, Act::kChoose, "Free and right coding", {{1, 0x03}}},
    {"WFI_PTT_KEYUP_TONE", {}, Act::kChoose, "M", {{2, 0xC0}}},
    {"WFI_PTT_DEKEY_TONE", {}, Act::kChoose, "L", {{2, 0x20}, {3, 0x08}}},
    {"WFI_CALL1_TONE", {}, Act::kChoose, "K", {{2, 0x04}, {3, 0x04}}},
    // None clears the enable bit; the tone stays as stored.
    {"WFI_CALL2_TONE", {{2, 0x03}, {3, 0x02}}, Act::kChoose, "None", {{3, 0x00}}},
    {"WFI_DECODE_TONE", {}, Act::kChoose, "J", {{3, 0x01}}, false},
    {"WFI_PTT_KEYUP_MODE", {}, Act::kChoose, "Mode 2", {{3, 0x20}}},
    {"WFI_RX_SQUELCH", {}, Act::kChoose, "Tone", {{4, 0x80}}},
    {"WFI_MONITOR_1_SQUELCH", {}, Act::kChoose, "KQ/DKQ", {{4, 0x28}}},
    {"WFI_MONITOR_2_SQUELCH", {{4, 0x02}}, Act::kChoose, "Off", {{4, 0x00}}},
    {"WFI_LEFT_DIGIT", {}, Act::kChoose, "H", {{5, 0xE0}}, false},
    {"WFI_MIDDLE_DIGIT", {}, Act::kChoose, "A", {{5, 0x0A}}, false},
    {"WFI_RIGHT_DIGIT", {}, Act::kChoose, " ", {{6, 0xF0}}, false},
    {"WFI_ENCODE_SIDETONES", {}, Act::kClick, "", {{6, 0x04}}},
    {"WFI_TOT", {}, Act::kClick, "", {{6, 0x02}}},
    {"WFI_TOC", {}, Act::kClick, "", {{7, 0x40}}},
    {"WFI_MONITOR_OFF_LOCKOUT", {}, Act::kClick, "", {{9, 0x80}}},
    {"WFI_KQ_OVERRIDE", {}, Act::kClick, "", {{9, 0x40}}},
    // KQ 100.0 Hz: mode 1, code 1200 (0x4B0) in the low 12 bits.
    {"WFI_ENCODE_KQ_CODE", {}, Act::kChoose, "100.0", {{7, 0x14}, {8, 0xB0}}},
    {"WFI_ENCODE_KQ_FREQ", {}, Act::kType, "123.4", {{7, 0x15}, {8, 0xC9}}},
    // DKQ 754: mode 2, octal digits 0x1EC.
    {"WFI_DECODE_DKQ", {}, Act::kChoose, "754", {{9, 0x21}, {10, 0xEC}}},
    {"WFI_INVERT_DKQ_DECODE", {{9, 0x20}, {10, 0x13}}, Act::kClick, "", {{9, 0x30}}},
    {"WFI_DECODE_KQ_CODE", {{9, 0x20}, {10, 0x13}}, Act::kChoose, "None", {}},
    // A transmit frequency of 0 makes the channel receive only; the
    // frequency stays.
    {"WFI_TX_FREQ", {}, Act::kType, "0", {{0, 0x40}}},
    // 451.0125 MHz is 8162 steps of 6.25 kHz above the 400 MHz base.
    {"WFI_RX_FREQ", {}, Act::kType, "451.0125", {{13, 0x9F}, {14, 0xE2}}},
};

TEST_F(Qm230ChannelWindow, EveryFieldStoresIntoItsBitsOfTheChannel) {
  for (const bool large : {true, false}) {
    for (const BindingCase& c : kBindingCases) {
      if (!large && !c.small) continue;
      SCOPED_TRACE(std::string(large ? "large " : "small ") + c.field + " " + c.text);
      QM230_CODEPLUG_PLAN plan;
      plan.large = large;
      Load(plan);
      ChannelBytes before = FixtureChannel(2);
      for (const Edit& e : c.before) before[e.at] = e.value;
      SetChannel(2, before);
      ASSERT_NE(OpenWindow(), nullptr);
      Forward();
      EXPECT_EQ(TextOf(window, "WFI_CHANNEL_NUMBER"), "2 / 3");
      switch (c.act) {
        case Act::kClick: ClickIn(window, c.field); break;
        case Act::kChoose: ChooseEntry(window, c.field, c.text); break;
        case Act::kType: TypeInto(window, c.field, c.text); break;
      }
      ClickIn(window, "BTN_OK");
      ASSERT_EQ(Open(kCommandPerChannel), nullptr);
      ChannelBytes after = before;
      for (const Edit& e : c.after) after[e.at] = e.value;
      EXPECT_EQ(ImageChannel(true, 2), after);
      EXPECT_EQ(ImageChannel(false, 2), after);
      // Only a change marks the codeplug modified.
      EXPECT_EQ(mainWindow->modified, after != before ? 1 : 0);
      for (const int n : {1, 3})
        EXPECT_EQ(ImageChannel(true, n), FixtureChannel(static_cast<std::uint16_t>(n))) << n;
      EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    }
  }
}

// Values that no choice in the window would give (a monitor squelch of 2, a
// KQ code between two tenths of a Hz, spare bits, a mixed KQ and DKQ
// channel) survive an OK that changed nothing, and nothing is marked.
TEST_F(Qm230ChannelWindow, OkWithoutAChangeKeepsEveryBitAndMarksNothing) {
  Load({});
  ChannelBytes odd = FixtureChannel(1);
  odd[1] = 0xA0;                  // the spare nibble
  odd[4] = 0x42 | 0x0A;           // receive squelch 1, monitors 1 and 2
  odd[6] = 0x01;                  // the spare bit
  odd[7] = 0x14, odd[8] = 0xB9;   // KQ, code 1209: 100.75 Hz, shown as 100.8
  odd[9] = 0x20, odd[10] = 0x13;  // DKQ 023 on receive
  SetChannel(1, odd);
  ASSERT_NE(OpenWindow(), nullptr);
  EXPECT_EQ(TextOf(window, "WFI_ENCODE_KQ_FREQ"), "100.8");
  ClickIn(window, "BTN_OK");
  EXPECT_EQ(ImageChannel(true, 1), odd);
  EXPECT_EQ(ImageChannel(false, 1), odd);
  EXPECT_EQ(mainWindow->modified, 0);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(Qm230ChannelWindow, PagingStaysWithinTheTableAndKeepsEachEdit) {
  QM230_CODEPLUG_PLAN plan;
  plan.channels = 5;
  Load(plan);
  ASSERT_NE(OpenWindow(), nullptr);
  struct Step {
    const char* button;
    const char* shown;
  };
  // Each channel shown gets its pre-emphasis ticked on the way.
  for (const Step& s : {Step{"BTN_BACK", "1 / 5"}, Step{"BTN_BACK_TEN", "1 / 5"}, Step{"BTN_FORWARD", "2 / 5"},
                        Step{"BTN_FORWARD_TEN", "5 / 5"}, Step{"BTN_FORWARD", "5 / 5"}, Step{"BTN_BACK", "4 / 5"},
                        Step{"BTN_BACK_TEN", "1 / 5"}}) {
    SCOPED_TRACE(s.button);
    if (!window->IsChecked(window->GetOptional("WFI_TX_PRE_DE_EMP"))) ClickIn(window, "WFI_TX_PRE_DE_EMP");
    ClickIn(window, s.button);
    EXPECT_EQ(TextOf(window, "WFI_CHANNEL_NUMBER"), s.shown);
  }
  // The edits of the channels left are in the working table, not yet in
  // the saved one.
  for (const int n : {1, 2, 4, 5}) EXPECT_EQ(ImageChannel(false, n)[0], 0x80) << n;
  EXPECT_EQ(ImageChannel(false, 3)[0], 0x00);
  EXPECT_EQ(ImageChannel(true, 5)[0], 0x00);
  EXPECT_EQ(mainWindow->modified, 0);
  ClickIn(window, "BTN_OK");
  for (const int n : {1, 2, 4, 5}) EXPECT_EQ(ImageChannel(true, n)[0], 0x80) << n;
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(Qm230ChannelWindow, CancelTakesEveryChannelBack) {
  Load({});
  ASSERT_NE(OpenWindow(), nullptr);
  for (int i = 0; i < 3; ++i) {
    ClickIn(window, "WFI_TOT");
    ClickIn(window, "BTN_FORWARD");
  }
  EXPECT_EQ(ImageChannel(false, 3)[6], 0x02);
  ClickIn(window, "BTN_CANCEL");
  ASSERT_EQ(Open(kCommandPerChannel), nullptr);
  for (std::uint16_t n = 1; n <= 3; ++n) EXPECT_EQ(ImageChannel(false, n), FixtureChannel(n)) << n;
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(Qm230ChannelWindow, TheSmallCodeplugGreysTheAliasAndTheDecodeTone) {
  const std::vector<std::string> greyed = {"WFI_DISPLAY_ALIAS", "WFI_DECODE_TONE", "WFI_LEFT_DIGIT",
                                           "WFI_MIDDLE_DIGIT", "WFI_RIGHT_DIGIT"};
  for (const bool large : {true, false}) {
    SCOPED_TRACE(large ? "large" : "small");
    QM230_CODEPLUG_PLAN plan;
    plan.large = large;
    Load(plan);
    ASSERT_NE(OpenWindow(), nullptr);
    for (const C_PER_CHANNEL_WINDOW::BindingRow& row : C_PER_CHANNEL_WINDOW::Bindings()) {
      const bool grey = !large && std::find(greyed.begin(), greyed.end(), row.field) != greyed.end();
      UI_WINDOW_OBJECT* field = window->GetOptional(row.field);
      ASSERT_NE(field, nullptr) << row.field;
      EXPECT_EQ(field->Peer()->isEnabled(), !grey) << row.field;
    }
    ClickIn(window, "BTN_CANCEL");
  }
}

// An alias flag a small codeplug's file brought along stays, and the
// channel's rule still reports it.
TEST_F(Qm230ChannelWindow, AnAliasFlagInTheSmallCodeplugIsKeptAndReported) {
  QM230_CODEPLUG_PLAN plan;
  plan.large = false;
  Load(plan);
  ChannelBytes alias = FixtureChannel(1);
  alias[1] = 0x08;
  SetChannel(1, alias);
  ASSERT_NE(OpenWindow(), nullptr);
  ClickIn(window, "BTN_OK");
  EXPECT_EQ(ImageChannel(true, 1), alias);
  C_VALIDATION_LOG log;
  EXPECT_EQ(Table(workingCodeplug).Validate(false, log), 0);
  bool reported = false;
  for (const C_VALIDATION_RECORD& record : log.Records()) reported = reported || record.Identifier() == 160;
  EXPECT_TRUE(reported);
}

TEST_F(Qm230ChannelWindow, EnterIsOkAndEscapeIsCancel) {
  Load({});
  ASSERT_NE(OpenWindow(), nullptr);
  ClickIn(window, "WFI_TOC");
  PressIn(window, "WFI_TOC", Qt::Key_Escape);
  EXPECT_EQ(Open(kCommandPerChannel), nullptr);
  EXPECT_EQ(ImageChannel(false, 1), FixtureChannel(1));
  ASSERT_NE(OpenWindow(), nullptr);
  ClickIn(window, "WFI_TOC");
  PressIn(window, "WFI_TOC", Qt::Key_Return);
  EXPECT_EQ(Open(kCommandPerChannel), nullptr);
  EXPECT_EQ(ImageChannel(true, 1)[7], 0x40);
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(Qm230ChannelWindow, F1OnEveryFieldShowsItsTopic) {
  Load({});
  mainWindow->OpenHelpWindow();
  ASSERT_NE(OpenWindow(), nullptr);
  std::vector<std::string> fields;
  for (const C_PER_CHANNEL_WINDOW::BindingRow& row : C_PER_CHANNEL_WINDOW::Bindings()) fields.push_back(row.field);
  for (const char* f :
       {"WFI_ENCODE_KQ_CODE", "WFI_DECODE_KQ_CODE", "WFI_ENCODE_KQ_FREQ", "WFI_DECODE_KQ_FREQ", "WFI_ENCODE_DKQ",
        "WFI_DECODE_DKQ", "WFI_INVERT_DKQ_ENCODE", "WFI_INVERT_DKQ_DECODE", "WFI_TX_FREQ", "WFI_RX_FREQ"}) {
    fields.push_back(f);
  }
  for (const std::string& id : fields) {
    UI_WINDOW_OBJECT* field = window->GetOptional(id.c_str());
    ASSERT_NE(field, nullptr) << id;
    QWidget* peer = field->Peer();
    if (auto* edit = peer->findChild<QLineEdit*>()) peer = edit;
    ExpectF1ShowsTopic(window, peer, id, MapHelpTopicQm230(Qm230FieldTopic(id, id)));
  }
  ClickIn(window, "BTN_CANCEL");
}

}  // namespace
}  // namespace kvt::test
