// The channel notebook as a technician uses it: which pages and fields each
// radio type has, every field's binding to the channel's bytes, the
// frequency rules, the KQ/DKQ question, paging through the channels, and the
// commit and undo of every channel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/button.h"
#include "mmi/fields/field_classes.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/menu_rules.h"
#include "resfile/datafile.h"
#include "tests/mmi/channels/channel_fixture.h"

namespace kvt::test {
namespace {

using Notebook = ChannelNotebookTest;

TEST_F(Notebook, PagesAndFieldsFollowTheRadioType) {
  // Type 1 lacks the signalling page and so has 7 pages. Type 2 adds that page, and type 4 also
  // has the scan type field.
  struct Case {
    std::int16_t type;
    int pages;
    bool scanType;
    bool signalling;
  };
  for (const Case& c : {Case{1, 7, false, false}, Case{2, 8, false, true}, Case{4, 8, true, true}}) {
    SCOPED_TRACE(c.type);
    ASSERT_NE(OpenNotebook({.radioType = c.type}), nullptr);
    ASSERT_EQ(Tabs()->count(), c.pages);
    EXPECT_EQ(In(notebook, "WFI_CHAN_SCAN_TYPE") != nullptr, c.scanType);
    EXPECT_EQ(In(notebook, "TXT_CHAN_SCAN_TYPE") != nullptr, c.scanType);
    EXPECT_EQ(In(notebook, "PG_SIGNALLING") != nullptr, c.signalling);
    // The V5 authorisation fields are present exactly where the signalling page is not, so they
    // appear for type 1.
    EXPECT_EQ(In(notebook, "WFI_AUTH_V5") != nullptr, !c.signalling);
    EXPECT_EQ(In(notebook, "WFI_DE_AUTHORISE_V5") != nullptr, !c.signalling);
    EXPECT_EQ(ShownChannel(), "Channel 001");
    // The page buttons make a ring over the pages there are.
    auto* last = dynamic_cast<UIW_BUTTON*>(In(notebook, ("WFI_CHAN_" + std::to_string(c.pages) + "_NB").c_str()));
    auto* first = dynamic_cast<UIW_BUTTON*>(In(notebook, "WFI_CHAN_1_PB"));
    ASSERT_NE(last, nullptr);
    ASSERT_NE(first, nullptr);
    // A page button's value is kEvPageBase minus the index of the page it leads to. Next on the
    // last page holds the base itself, for page 0. Previous on the first page holds the base minus
    // 6 with 7 pages, or minus 7 with 8.
    EXPECT_EQ(last->Value(), kEvPageBase);
    EXPECT_EQ(first->Value(), kEvPageBase - (c.pages - 1));
    Cancel();
  }
}

TEST_F(Notebook, ImageStateTwoGreysTheDisplayModeAndAlias) {
  // For state 2 the fixture writes 0 to byte 467 of the image before loading it.
  ASSERT_NE(OpenNotebook({.imageState = 2}), nullptr);
  for (const char* id : {"WFI_ALIAS_ENABLE", "WFI_DISPLAY_CHANNEL", "WFI_ALIAS_TEXT"}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // A field outside the group stays enabled, so the greying is not the whole window's.
  EXPECT_TRUE(Enabled("WFI_TX_FREQ"));
}

// One user action on one field, and the bytes of channel 1 it changes:
// (byte, mask, value) after OK.
struct BindingCase {
  const char* field;
  // Selects the helper the test uses: ClickField, ChooseIn or TypeIn.
  enum { kClick, kChoose, kType } action;
  const char* argument;
  std::vector<std::uint8_t> before;  // byte, value pairs set in the image first
  std::vector<std::uint8_t> after;   // byte, mask, value triples
};

TEST_F(Notebook, EveryBindingMovesItsBits) {
  // List entries are stored counting from 0, so "Telegram 4" as the key is 3 in the high half of
  // byte 2. Fields that can be "None" also have an enable bit in byte 6, and choosing "None"
  // clears both. DKQ codes are octal: 754 is 0x1EC, stored as 0x21 0xEC with the DKQ mode bit
  // 0x20. For 446.0125 MHz, 46.0125 MHz above the 400 MHz base is 7362 (0x1CC2) steps of 6.25 kHz,
  // and the top bit marking that raster makes it 0x9CC2.
  const BindingCase cases[] = {
      {"WFI_TX_PRE_DE_EMP", BindingCase::kClick, "", {}, {0, 0x80, 0x80}},
      {"WFI_CHANNEL_SELECTABLE", BindingCase::kClick, "", {}, {0, 0x20, 0x20}},
      {"WFI_AR_TX_INHIBIT", BindingCase::kClick, "", {0, 0x10}, {0, 0x10, 0x00}},
      {"WFI_FULL_LOCKOUT", BindingCase::kClick, "", {}, {12, 0x80, 0x80}},
      {"WFI_REPEATER_TALKAROUND", BindingCase::kClick, "", {}, {0, 0x08, 0x08}},
      {"WFI_FORCED_MONITOR_ENABLE", BindingCase::kClick, "", {}, {0, 0x04, 0x04}},
      {"WFI_AUTORESET_MODE", BindingCase::kChoose, "Mode 2", {}, {0, 0x03, 0x02}},
      {"WFI_AUTH", BindingCase::kChoose, "On request", {}, {1, 0x80, 0x80, 6, 0x40, 0x40}},
      {"WFI_AUTH", BindingCase::kChoose, "None", {1, 0x80, 6, 0x40}, {1, 0x80, 0x00, 6, 0x40, 0x00}},
      {"WFI_SIG_STD", BindingCase::kChoose, "Standard 5", {}, {1, 0x70, 0x50}},
      {"WFI_RF_LEVEL", BindingCase::kChoose, "25", {}, {1, 0x04, 0x04}},
      {"WFI_TX_ADMIT_OPTIONS", BindingCase::kChoose, "Right coding", {}, {1, 0x03, 0x02}},
      {"WFI_KEY", BindingCase::kChoose, "Telegram 4", {}, {2, 0xF0, 0x30}},
      {"WFI_DEKEY", BindingCase::kChoose, "Telegram 3", {}, {6, 0x08, 0x08, 2, 0x0F, 0x02}},
      {"WFI_DEKEY", BindingCase::kChoose, "None", {6, 0x08, 2, 0x05}, {6, 0x08, 0x00, 2, 0x0F, 0x00}},
      {"WFI_CALL1", BindingCase::kChoose, "Telegram 16", {}, {6, 0x04, 0x04, 3, 0xF0, 0xF0}},
      {"WFI_CALL2", BindingCase::kChoose, "Telegram 1", {}, {6, 0x02, 0x02, 3, 0x0F, 0x00}},
      {"WFI_CALL3", BindingCase::kChoose, "Telegram 2", {}, {6, 0x01, 0x01, 4, 0x0F, 0x01}},
      {"WFI_CHAN_SCAN_LIST", BindingCase::kChoose, "List B", {}, {4, 0x30, 0x20}},
      {"WFI_DEC_1", BindingCase::kClick, "", {}, {5, 0x01, 0x01}},
      {"WFI_DEC_8", BindingCase::kClick, "", {}, {5, 0x80, 0x80}},
      {"WFI_DE_AUTHORISE", BindingCase::kClick, "", {}, {6, 0x80, 0x80}},
      {"WFI_KQ_OVERRIDE", BindingCase::kClick, "", {}, {12, 0x40, 0x40}},
      {"WFI_KEY_MODE", BindingCase::kChoose, "Mode 3", {}, {6, 0x30, 0x30}},
      {"WFI_RX_SQUELCH", BindingCase::kChoose, "Level 2", {}, {7, 0xC0, 0x80}},
      {"WFI_MONITOR_1_SQUELCH", BindingCase::kChoose, "Level 2", {}, {7, 0x38, 0x28}},
      {"WFI_MONITOR_2_SQUELCH", BindingCase::kChoose, "Off", {7, 0x06}, {7, 0x07, 0x00}},
      {"WFI_SIDETONES", BindingCase::kClick, "", {}, {9, 0x04, 0x04}},
      {"WFI_TOT", BindingCase::kClick, "", {}, {9, 0x02, 0x02}},
      {"WFI_AUTO_SCAN_ENABLE", BindingCase::kClick, "", {}, {9, 0x01, 0x01}},
      {"WFI_OPTION_BOARD_ENABLE", BindingCase::kClick, "", {}, {10, 0x80, 0x80}},
      {"WFI_TOC", BindingCase::kClick, "", {}, {10, 0x40, 0x40}},
      {"WFI_TX_REF", BindingCase::kChoose, "Reference 2", {}, {18, 0x0C, 0x08}},
      {"WFI_RX_REF", BindingCase::kChoose, "Reference 3", {}, {18, 0x03, 0x03}},
      {"WFI_CHAN_SCAN_TYPE", BindingCase::kChoose, "Priority", {}, {9, 0x08, 0x08}},
      {"WFI_ALIAS_ENABLE", BindingCase::kClick, "", {}, {1, 0x08, 0x08}},
      {"WFI_DISPLAY_CHANNEL", BindingCase::kClick, "", {1, 0x08}, {1, 0x08, 0x00}},
      // "ab" and a blank: 'A' (12), 'b' (13), '_' (11).
      {"WFI_ALIAS_TEXT", BindingCase::kType, "ab ", {}, {8, 0xFF, 0xCD, 9, 0xF0, 0xB0}},
      // 100 Hz in 1/12 Hz: 1200, KQ mode.
      {"WFI_ENCODE_KQ_NUM", BindingCase::kType, "100.0", {}, {10, 0x3F, 0x14, 11, 0xFF, 0xB0}},
      {"WFI_DECODE_DKQ", BindingCase::kChoose, "754", {}, {12, 0x3F, 0x21, 13, 0xFF, 0xEC}},
      {"WFI_TX_FREQ", BindingCase::kType, "0", {}, {0, 0x40, 0x40, 14, 0xFF, 0x27, 15, 0xFF, 0x10}},
      {"WFI_RX_FREQ", BindingCase::kType, "446.0125", {}, {16, 0xFF, 0x9C, 17, 0xFF, 0xC2}},
  };
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.argument);
    // Each case loads a new codeplug, so bits changed by the case before cannot leak in, and OK
    // has closed the earlier window.
    ASSERT_NE(OpenNotebook({},
                           [&c](IMAGE& img) {
                             // Takes the list two values at a time: the byte's offset in channel
                             // 1, then its value. An empty list leaves the fixture's channel as it
                             // is.
                             for (std::size_t i = 0; i + 1 < c.before.size(); i += 2)
                               img.Bytes()[img.Channel(1) + c.before[i]] = c.before[i + 1];
                           }),
              nullptr);
    // Taken after loading but before the user's action, so it already includes the case's starting
    // bytes. Comparing the whole channel later also catches a field that disturbs a neighbour's
    // bits.
    std::vector<std::uint8_t> expected = ChannelBytes(true, 1);
    for (std::size_t i = 0; i + 2 < c.after.size(); i += 3) {
      std::uint8_t& b = expected[c.after[i]];
      // Clears the masked bits, then sets the expected ones. For "Level 2" on the first monitor
      // squelch, mask 0x38 and value 0x28 change three bits of byte 7 and keep the other five. The
      // cast is needed because the arithmetic is done in int.
      b = static_cast<std::uint8_t>((b & ~c.after[i + 1]) | c.after[i + 2]);
    }
    switch (c.action) {
      case BindingCase::kClick: ClickField(c.field); break;
      case BindingCase::kChoose: ChooseIn(c.field, c.argument); break;
      case BindingCase::kType: TypeIn(c.field, c.argument); break;
    }
    Ok();
    EXPECT_EQ(ChannelBytes(true, 1), expected);
    // OK must leave the same bytes in the working codeplug as in the saved one.
    EXPECT_EQ(ChannelBytes(false, 1), expected);
    EXPECT_EQ(Open(kCommandPerChannel), nullptr) << "OK closes the window";
  }
}

TEST_F(Notebook, OpeningAndOkChangeNoByteOfAnUntouchedChannel) {
  // Bits set all over the record as its fields allow them, frequencies on
  // both rasters (9F 44 is 50.025 MHz above the base on the 6.25 kHz
  // raster, also on the 5 kHz one), a monitor squelch of 2 that shows as
  // itself.
  ASSERT_NE(OpenNotebook({.channels = 2},
                         [](IMAGE& img) {
                           const std::uint32_t at = img.Channel(2);
                           // All 21 bytes of the record are given, so the comparison does not rest
                           // on the fixture's defaults.
                           img.Set(at, {0xB5, 0x2A, 0x34, 0x06, 0x17, 0xA5, 0x9B, 0x52, 0x9A, 0x4D, 0x00,
                                        0x00, 0x80, 0x00, 0x9F, 0x44, 0x9F, 0x44, 0x09, 0x00, 0x00});
                         }),
            nullptr);
  const std::vector<std::uint8_t> before = ChannelBytes(true, 2);
  // The notebook opens on channel 1. Moving to channel 2 passes its bytes through the fields, and
  // OK writes them back, so a field that cannot hold a stored value exactly would show up here.
  ClickIn(notebook, "WFI_CHAN_1_F");
  EXPECT_EQ(ShownChannel(), "Channel 002");
  Ok();
  EXPECT_EQ(ChannelBytes(true, 2), before);
  EXPECT_EQ(ChannelBytes(false, 2), before);
}

TEST_F(Notebook, FrequenciesAreClampedToTheBandAndRounded) {
  // The upper limit gives way a little: 477.0 is kept, but 477.2 falls back to 470. Rounding goes
  // down to the nearest value on either raster. 446.0124 becomes 446.010, which is 9202 steps of 5
  // kHz above 400 MHz, although 446.0125 is closer.
  struct Case {
    const char* typed;
    const char* shown;  // after Enter
  };
  // The fixture's model has a 403..470 MHz band.
  const Case cases[] = {
      {"476.5", "476.500000"}, {"477.0", "477.000000"},    {"477.2", "470.000000"},
      {"390.0", "403.000000"}, {"446.0124", "446.010000"}, {"446.0126", "446.012500"},
  };
  ASSERT_NE(OpenNotebook(), nullptr);
  for (const Case& c : cases) {
    TypeIn("WFI_TX_FREQ", c.typed);
    // The text is checked and rewritten when the entry is confirmed, so the shown value is read
    // after Enter.
    EnterIn(notebook, "WFI_TX_FREQ");
    EXPECT_EQ(TextOf(notebook, "WFI_TX_FREQ"), c.shown) << c.typed;
  }
}

TEST_F(Notebook, AnUnknownModelTakesTheFixedBand) {
  // Puts a model code into the image that has no band of its own, which makes the field fall back
  // to 66..527 MHz.
  ASSERT_NE(OpenNotebook({}, [](IMAGE& img) { img.Word(340, 0x7777); }), nullptr);
  auto* field = dynamic_cast<C_FREQUENCY_FIELD*>(In(notebook, "WFI_TX_FREQ"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->lowLimit, 66'000'000);
  EXPECT_EQ(field->highLimit, 527'000'000);
  TypeIn("WFI_TX_FREQ", "446.0");
  Ok();
  // Value() is in hertz, while the field takes and shows megahertz.
  EXPECT_EQ(savedCodeplug.personality.ChannelPool()->Get(1)->TxFrequency.Value(), 446'000'000);
}

TEST_F(Notebook, AFrequencyBelowTheBaseIsRefusedAndTheOldOneKept) {
  // Base 400 MHz: a 390 MHz channel cannot be coded; with a 380..470 band
  // the clamp lets it through.
  ASSERT_NE(OpenNotebook(), nullptr);
  auto* field = dynamic_cast<C_FREQUENCY_FIELD*>(In(notebook, "WFI_TX_FREQ"));
  ASSERT_NE(field, nullptr);
  // With the model's own lower limit, 390 would be raised to 403 and could be coded. Lowering the
  // limit on the field lets 390 through, so the refusal below comes from the coding step.
  field->lowLimit = 380'000'000;
  TypeIn("WFI_TX_FREQ", "390.0");
  EnterIn(notebook, "WFI_TX_FREQ");
  EXPECT_EQ(TextOf(notebook, "WFI_TX_FREQ"), "450.000000");
  // The refusal also shows the lowest frequency that can be coded, which is the base.
  EXPECT_EQ(TextOf(notebook, "WFP_MIN"), "400.000 MHz");
  Ok();
  // OK after a refusal commits the channel with its old frequency, 450 MHz.
  EXPECT_EQ(savedCodeplug.personality.ChannelPool()->Get(1)->TxFrequency.Value(), 450'000'000);
}

// KQ on transmit and DKQ on receive cannot stand together. What OK means depends on where the KQ
// tone came from: if it was stored in the channel, OK switches to DKQ; if it was just picked in
// the window, OK keeps KQ. The other answer does the reverse, giving the four cases.
TEST_F(Notebook, KqAndDkqMixedAsksWhichToKeep) {
  struct Case {
    bool kqFirst;  // the channel is stored with KQ on transmit
    bool ok;
    bool dkqKept;
  };
  for (const Case& c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    SCOPED_TRACE(std::to_string(c.kqFirst) + std::to_string(c.ok));
    ASSERT_NE(OpenNotebook({},
                           [&c](IMAGE& img) {
                             // 67.0 Hz times 12 is 804, or 0x324. With the KQ mode bit 0x10 in the
                             // first byte this is stored as 0x13 0x24.
                             if (c.kqFirst) img.Set(img.Channel(1) + 10, {0x13, 0x24});  // 67.0 Hz: 804
                           }),
              nullptr);
    if (!c.kqFirst) ChooseIn("WFI_ENCODE_KQ", "67.0");
    ASSERT_EQ(Chosen("WFI_ENCODE_KQ"), "67.0");
    boxes.Clear();
    // The answer must be ready before the choice below, because the box comes up while that choice
    // is being handled.
    boxes.Answer(c.ok);
    ChooseIn("WFI_DECODE_DKQ", "023");
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(Shown(275));
    EXPECT_EQ(Chosen("WFI_DECODE_DKQ"), c.dkqKept ? "023" : "None");
    EXPECT_EQ(Chosen("WFI_ENCODE_KQ"), c.dkqKept ? "None" : "67.0");
    // The number field follows its list, so a dropped tone reads 0.0 there and "None" in the list.
    EXPECT_EQ(TextOf(notebook, "WFI_ENCODE_KQ_NUM"), c.dkqKept ? "0.0" : "67.0");
    Cancel();
  }
}

TEST_F(Notebook, ATypedToneIsClampedEvenWithoutEnterAndFollowsItsList) {
  ASSERT_NE(OpenNotebook(), nullptr);
  // No Enter and no change of focus: OK itself has to confirm the typed 400, bringing it down to
  // 255 Hz.
  TypeIn("WFI_ENCODE_KQ_NUM", "400");
  Ok();
  // 255 Hz in 1/12 Hz is 3060 (0xBF4), KQ mode.
  const std::vector<std::uint8_t> bytes = ChannelBytes(true, 1);
  // The mask leaves out the two bits of byte 10 that belong to other fields. In 0x1B, 0x10 is the
  // KQ mode and 0xB the top digit of 0xBF4.
  EXPECT_EQ(bytes[10] & 0x3F, 0x1B);
  EXPECT_EQ(bytes[11], 0xF4);

  ASSERT_NE(OpenNotebook(), nullptr);
  TypeIn("WFI_DECODE_KQ_NUM", "100");
  TypeIn("WFI_ENCODE_KQ_NUM", "64");  // leaving the first tone field confirms it
  EXPECT_EQ(Chosen("WFI_DECODE_KQ"), "100.0");
  ClickField("WFI_TOC");  // leaving the second
  // 64 is below the lowest tone and is raised to 65.0. That tone is not in the list, so the list
  // shows "Other", while 100.0 above has an entry of its own.
  EXPECT_EQ(TextOf(notebook, "WFI_ENCODE_KQ_NUM"), "65.0");
  EXPECT_EQ(Chosen("WFI_ENCODE_KQ"), "Other");
}

TEST_F(Notebook, AnInvertBoxWithoutADkqCodeIsClearedOnce) {
  ASSERT_NE(OpenNotebook(), nullptr);
  ClickField("WFI_ENCODE_DKQ_INVERT");
  ClickField("WFI_DECODE_DKQ_INVERT");
  // Messages from the clicks are dropped, so the list below holds what OK brings up.
  boxes.Clear();
  Ok();
  // Two boxes are ticked without a code, yet a single message covers both.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{Message(277)});
  // Bits 0x10 and 0x20 mark KQ and DKQ, and an inverted code has both. Both being clear means the
  // tick alone stored no squelch mode.
  EXPECT_EQ(ChannelBytes(true, 1)[10] & 0x30, 0x00);
}

TEST_F(Notebook, AStoredMonitorSquelchOfOneToThreeStaysUntilTheUserChangesIt) {
  ASSERT_NE(OpenNotebook({}, [](IMAGE& img) { img.Bytes()[img.Channel(1) + 7] = 0x0A; }), nullptr);  // 1 and 2
  EXPECT_EQ(Chosen("WFI_MONITOR_1_SQUELCH"), "Level 1");
  // Changes a bit in byte 9, so OK has a real edit to write while byte 7 must stay as stored.
  ClickField("WFI_TOT");
  Ok();
  EXPECT_EQ(ChannelBytes(true, 1)[7], 0x0A);
}

TEST_F(Notebook, AliasTypingShowsWhatTheRadioCanShow) {
  ASSERT_NE(OpenNotebook(), nullptr);
  TypeIn("WFI_ALIAS_TEXT", "ab%");
  EnterIn(notebook, "WFI_ALIAS_TEXT");
  // After Enter the field shows the characters of the radio's display: "a" comes back as a
  // capital, while "b" stays small.
  EXPECT_EQ(TextOf(notebook, "WFI_ALIAS_TEXT"), "Ab_");
  for (const auto& [character, code] : std::vector<std::pair<char, int>>{
           {'g', 10}, {' ', 11}, {'a', 12}, {'B', 13}, {'c', 14}, {'D', 15}, {'%', 14}, {'7', 7}}) {
    EXPECT_EQ(ChannelAliasCode(character), code) << character;
  }
}

// F and R move one channel, FF and FR ten. A step past either end stops at that end: FF from 121
// gives 128, and FR from 9 gives 1. With a single channel no button moves.
TEST_F(Notebook, NavigationStaysWithinTheChannels) {
  struct Case {
    std::uint16_t channels;
    std::uint16_t from;
    const char* button;
    std::uint16_t to;
  };
  const Case cases[] = {
      {1, 1, "F", 1},       {1, 1, "FF", 1},       {1, 1, "R", 1},        {1, 1, "FR", 1},   {5, 4, "FF", 5},
      {5, 2, "FR", 1},      {5, 1, "R", 1},        {5, 5, "F", 5},        {5, 3, "R", 2},    {128, 1, "FR", 1},
      {128, 128, "F", 128}, {128, 121, "FF", 128}, {128, 128, "FR", 118}, {128, 9, "FR", 1}, {128, 1, "FF", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.from) + " " + c.button);
    // The start is reached with the same buttons, by tens while they do not overshoot and then by
    // ones: 128 takes twelve FF to 121 and seven F.
    ASSERT_NE(OpenNotebook({.radioType = 1, .channels = c.channels}), nullptr);
    while (notebook->currentChannel + 10 <= c.from) ClickIn(notebook, "WFI_CHAN_1_FF");
    while (notebook->currentChannel < c.from) ClickIn(notebook, "WFI_CHAN_1_F");
    // Checked first, so that a fault in getting to the start is not taken for one in the button
    // under test.
    ASSERT_EQ(notebook->currentChannel, c.from);
    ClickIn(notebook, ("WFI_CHAN_1_" + std::string(c.button)).c_str());
    EXPECT_EQ(notebook->currentChannel, c.to);
    char shown[16];
    std::snprintf(shown, sizeof shown, "Channel %03u", static_cast<unsigned>(c.to));
    // The buttons clicked are on page 1 but the text is read on page 7, the last page of a type 1
    // radio, so the channel number has to be kept up to date on other pages as well.
    EXPECT_EQ(TextOf(notebook, "WFI_CHAN_7_INT"), shown);
    Cancel();
  }
}

TEST_F(Notebook, CancelTakesBackEveryChannelAndOkCommitsEvery) {
  ASSERT_NE(OpenNotebook({.channels = 3}), nullptr);
  // Taken after the notebook has opened and before the first edit, so it is the state Cancel must
  // bring back.
  const std::vector<std::uint8_t> saved = SavedBytes();
  // Leaving a channel writes its fields to the working codeplug. The third F click has nowhere to
  // go and stays on channel 3.
  for (int i = 0; i < 3; ++i) {
    ClickField("WFI_REPEATER_TALKAROUND");
    ClickIn(notebook, "WFI_CHAN_1_F");
  }
  EXPECT_NE(WorkingBytes(), saved) << "the channels left keep their edits in the working codeplug";
  Cancel();
  // Cancel has to restore the channels that were left earlier, not just the one on screen.
  EXPECT_EQ(WorkingBytes(), saved);
  EXPECT_EQ(SavedBytes(), saved);
  EXPECT_EQ(mainWindow->modified, 0);

  // This loads a new codeplug, so the talkaround bits start clear again and one click sets each.
  ASSERT_NE(OpenNotebook({.channels = 3}), nullptr);
  for (int i = 0; i < 3; ++i) {
    ClickField("WFI_REPEATER_TALKAROUND");
    ClickIn(notebook, "WFI_CHAN_1_F");
  }
  Ok();
  for (std::uint16_t n = 1; n <= 3; ++n) EXPECT_EQ(ChannelBytes(true, n)[0] & 0x08, 0x08) << n;
  EXPECT_EQ(mainWindow->modified, 1) << "OK marks the codeplug changed";
}

TEST_F(Notebook, ApplyCommitsAndStaysOpen) {
  ASSERT_NE(OpenNotebook(), nullptr);
  ClickField("WFI_REPEATER_TALKAROUND");
  ClickIn(notebook, "BTN_APPLY");
  EXPECT_EQ(ChannelBytes(true, 1)[0] & 0x08, 0x08);
  EXPECT_EQ(Open(kCommandPerChannel), notebook);
  EXPECT_EQ(mainWindow->modified, 1);
  // The second click clears the bit that Apply has just committed. Cancel must then return to the
  // applied state, with the bit set, and not to the state at opening.
  ClickField("WFI_REPEATER_TALKAROUND");
  Cancel();
  EXPECT_EQ(ChannelBytes(false, 1)[0] & 0x08, 0x08) << "Cancel goes back to what was applied";
}

// The index pair decides whether the authorisation fields remain. In ordinary mode 0/0 keeps them
// and 2/0 removes them; in extended mode 1/2 keeps them and 1/0 does not.
TEST_F(Notebook, SignallingSystemsRuleTheAuthorisationFields) {
  struct Case {
    bool extended;
    const char* tx;
    const char* rx;
    bool authorisationStays;
  };
  const Case cases[] = {
      {false, "2", "0", false},
      {false, "0", "0", true},
      {true, "1", "2", true},
      {true, "1", "0", false},
  };
  // The mode is a global that outlives the window, so it is remembered here and put back after the
  // loop.
  const std::uint16_t mode = configModeWord;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tx) + "/" + c.rx + (c.extended ? " extended" : ""));
    configModeWord = c.extended ? kExtendedMode : kOrdinaryMode;
    ASSERT_NE(OpenNotebook({.radioType = 4},
                           [](IMAGE& img) {
                             // The authorisation bits are set beforehand, so that their being
                             // cleared together with the fields can be seen in the bytes.
                             img.Bits(img.Channel(1) + 1, 0x80, 0x80);  // authorised, on request,
                             img.Bits(img.Channel(1) + 6, 0xC0, 0xC0);  // de-authorised on auto-reset
                           }),
              nullptr);
    TypeIn("WFI_TX_SIGNALLING", c.tx);
    TypeIn("WFI_RX_SIGNALLING", c.rx);
    EnterIn(notebook, "WFI_RX_SIGNALLING");
    EXPECT_EQ(TextOf(notebook, "TXT_TX_SIGNALLING_TYPE"), std::string(c.tx) != "0" ? "XKD 1200" : "Vanto 5");
    for (const char* id : {"WFI_AUTH", "WFI_DE_AUTHORISE", "TXT_AUTH"}) {
      // The fields are taken out of the window, not greyed: looking them up gives null.
      EXPECT_EQ(In(notebook, id) != nullptr, c.authorisationStays) << id;
    }
    Ok();
    const std::vector<std::uint8_t> bytes = ChannelBytes(true, 1);
    // The low six bits of byte 20 hold the transmit system and those of byte 19 the receive
    // system.
    EXPECT_EQ(bytes[20] & 0x3F, std::stoi(c.tx));
    EXPECT_EQ(bytes[19] & 0x3F, std::stoi(c.rx));
    // Removing the fields also clears their stored bits on commit, so the radio is not left with
    // settings the user can no longer see.
    EXPECT_EQ((bytes[1] & 0x80) != 0, c.authorisationStays);
    EXPECT_EQ((bytes[6] & 0xC0) != 0, c.authorisationStays);
  }
  configModeWord = mode;
}

TEST_F(Notebook, ASignallingIndexBeyondThePoolBecomesNone) {
  ASSERT_NE(OpenNotebook({.radioType = 3, .signallingSystems = 2},
                         [](IMAGE& img) { img.Bits(img.Channel(1) + 20, 0x3F, 5); }),
            nullptr);
  // Starts at -1 so that a field which did not fill in a value cannot pass for the expected 0.
  std::int32_t index = -1;
  In(notebook, "WFI_TX_SIGNALLING_INT")->Information(kInfoGetValue, &index);
  // The stored index is 5 but the pool has two systems, so it is read as 0, meaning none.
  EXPECT_EQ(index, 0);
  EXPECT_EQ(TextOf(notebook, "WFI_TX_SIGNALLING_INT"), "0") << "5-tone signalling shows as 0";
  EXPECT_EQ(TextOf(notebook, "TXT_TX_SIGNALLING_TYPE"), "Vanto 5");
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Help on field (and the topic F1 leads to from the index) for every field
// of every page, each focused as the user focuses it.
TEST_F(Notebook, EveryFieldHasAHelpTopic) {
  C_DATA_FILE help((std::string(KVT_DATA_DIR) + "/help.en").c_str());
  ASSERT_EQ(help.Error(), 0);
  ASSERT_EQ(help.ChangeDirectory("~UI_HELP"), 0);
  // Collected over both radio types and reported at the end, so one run lists the missing topics
  // together.
  std::set<std::string> missing;
  // Between them these types have the optional fields: type 1 the V5 authorisation, type 4 the
  // signalling page.
  for (std::int16_t type : {std::int16_t{1}, std::int16_t{4}}) {
    ASSERT_NE(OpenNotebook({.radioType = type}), nullptr);
    std::vector<UI_WINDOW_OBJECT*> fields;
    // A std::function, because the lambda has to call itself for nested objects.
    std::function<void(UI_WINDOW_OBJECT*)> walk = [&](UI_WINDOW_OBJECT* object) {
      for (UI_WINDOW_OBJECT* child : object->Children()) {
        const std::string id = child->StringId();
        // rfind with position 0 tests the start of the id. The WFI_CHAN_ names, among them the
        // page and channel buttons, are left out.
        const bool field = id.rfind("WFI_", 0) == 0 && id.rfind("WFI_CHAN_", 0) != 0;
        if (field && child->ClassId() != kClassButton) fields.push_back(child);
        // A button counts as a field when it sits directly in a window; one inside another kind of
        // object is passed over.
        if (field && child->ClassId() == kClassButton && child->Parent()->ClassId() == kClassWindow)
          fields.push_back(child);
        if (!field || child->ClassId() == kClassNotebook) walk(child);
        if (child->ClassId() == kClassWindow) walk(child);
      }
    };
    walk(In(notebook, "WFI_CHAN_NOTEBOOK"));
    // Guards against an empty walk, with which the loop below would find nothing missing and the
    // test would pass.
    ASSERT_GT(fields.size(), 40u);
    for (UI_WINDOW_OBJECT* object : fields) {
      // The page is turned first, as a field on a hidden page cannot take the focus.
      Reach(object->StringId());
      object->TakeFocus();
      Settle();
      const C_MAIN_WINDOW::HelpTopics topics = mainWindow->FocusedHelpTopics();
      EXPECT_EQ(topics.window, "HLPFI_PER_CHANNEL");
      // Either fault counts: a field that gives no topic name, or a name the help file does not
      // have.
      if (topics.field.empty() || help.FindFirst(topics.field.c_str()) == nullptr) {
        missing.insert(topics.field + " (" + object->StringId() + ")");
      }
    }
    Cancel();
  }
  std::string list;
  for (const std::string& topic : missing) list += "\n  " + topic;
  EXPECT_TRUE(missing.empty()) << "topics missing from the help file:" << list;
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

TEST_F(Notebook, F1OnAFieldShowsItsTopic) {
  // The help window is opened first, so F1 has a place to show its topic and the test can read the
  // title there.
  mainWindow->OpenHelpWindow();
  ASSERT_NE(OpenNotebook(), nullptr);
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  struct Case {
    const char* field;
    const char* title;
  };
  for (const Case& c : {Case{"WFI_TX_FREQ", "Transmit frequency"}, Case{"WFI_ENCODE_KQ_NUM", "KQ and DKQ squelch"},
                        Case{"WFI_REPEATER_TALKAROUND", "Repeater talkaround"}}) {
    Reach(c.field);
    UI_WINDOW_OBJECT* field = In(notebook, c.field);
    ASSERT_NE(field, nullptr);
    field->TakeFocus();
    Settle();
    // The key goes to whatever widget Qt has given the focus, as a real key press would, so the
    // path from that widget to the help is tested too.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << c.field;
    QTest::keyClick(focused, Qt::Key_F1);
    Settle();
    EXPECT_EQ(help->TopicTitle(), c.title) << c.field;
  }
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Sends the key to the focused widget and not to a named field, so what happens depends on where
// the focus is. A failed check leaves this helper but not the test.
void PressOnFocused(Qt::Key key) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, key);
}

// Enter belongs to the focused field first: a check box has no use for it and the window takes it
// as OK, while a tone field uses it to confirm its text.
TEST_F(Notebook, EnterIsOkAndEscapeIsCancel) {
  ASSERT_NE(OpenNotebook(), nullptr);
  ClickField("WFI_REPEATER_TALKAROUND");
  In(notebook, "WFI_REPEATER_TALKAROUND")->TakeFocus();
  Settle();
  PressOnFocused(Qt::Key_Return);
  Settle();
  EXPECT_EQ(Open(kCommandPerChannel), nullptr) << "Enter on a check box is OK";
  EXPECT_EQ(ChannelBytes(true, 1)[0] & 0x08, 0x08);

  ASSERT_NE(OpenNotebook(), nullptr);
  TypeIn("WFI_ENCODE_KQ_NUM", "100");
  EnterIn(notebook, "WFI_ENCODE_KQ_NUM");
  EXPECT_EQ(Open(kCommandPerChannel), notebook) << "Enter in a tone field is the field's own";
  EXPECT_EQ(Chosen("WFI_ENCODE_KQ"), "100.0");
  PressOnFocused(Qt::Key_Escape);
  Settle();
  EXPECT_EQ(Open(kCommandPerChannel), nullptr) << "Escape is Cancel";
  // The tone was confirmed in the window but not committed, so neither mode bit may remain in the
  // working codeplug.
  EXPECT_EQ(ChannelBytes(false, 1)[10] & 0x30, 0x00) << "Cancel took the tone back";
}

TEST_F(Notebook, PageButtonsTurnThePagesAsARing) {
  for (std::int16_t type : {std::int16_t{1}, std::int16_t{4}}) {
    SCOPED_TRACE(type);
    ASSERT_NE(OpenNotebook({.radioType = type}), nullptr);
    // Page indexes count from 0 but button names from 1, so type 1 has last = 6 and its final
    // button is WFI_CHAN_7_NB.
    const int last = Tabs()->count() - 1;
    ClickIn(notebook, "WFI_CHAN_1_NB");
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    ClickIn(notebook, "WFI_CHAN_2_PB");
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    ClickIn(notebook, "WFI_CHAN_1_PB");
    EXPECT_EQ(Tabs()->currentIndex(), last);
    ClickIn(notebook, ("WFI_CHAN_" + std::to_string(last + 1) + "_NB").c_str());
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    Cancel();
  }
}

}  // namespace
}  // namespace kvt::test
