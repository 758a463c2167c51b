// The QM470 family's menu rules on a model of the main window's menus, and
// its field-help topic table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mmi/frame/menu_rules.h"
#include "tests/mmi/frame/menu_model.h"

namespace kvt {
namespace {

using test::MenuModel;

// The menus as the main window's layout has them at start.
MenuModel KvtwLayout() {
  // The edit menu starts with the items of all the radio types side by side, so a first plan
  // mostly takes items away. A later plan may have to put some back, as with M_VOTE_DATA on going
  // from type 2 to type 4.
  MenuModel model;
  // The order matters as much as the content: one test compares the whole menu item by item, and
  // another wants M_VOTE_DATA ahead of M_GP_LINES after it has been out.
  model.menus[kEditMenu] = {"M_PER_RADIO",     "M_PER_CHANNEL", "M_SCAN",       "M_KQ",
                            "M_SINGLE_TONE",   "M_VOTE_DATA",   "M_GP_LINES",   "M_EMERGENCY",
                            "SEPARATOR1",      "M_OVERVIEW",    "SEPARATOR2",   "ENCODER",
                            "DECODER",         "USER_TONES",    "SEPARATOR3",   "M_XKD_RADIO_WIDE",
                            "M_XKD_EMERGENCY", "M_STATUS",      "M_SIGNALLING", "M_CALL_LIST",
                            "XKD_SEPARATOR",   "ADD",           "DELETE",       "M_ADD_CHANNEL",
                            "M_DELETE_CHANNEL"};
  // Both reference-deviation items are laid out, though the tests expect just the second to
  // survive a plan.
  model.menus[kTxAlignMenu] = {
      "M_RF_POWER",        "M_REFERENCE_OSCILLATOR", "M_REFERENCE_DEVIATION",   "M_REFERENCE_DEVIATION_2",
      "M_DEVIATION_LIMIT", "M_MODULATION_BALANCE",   "M_CONTROL_VOLTAGE_LIMIT", "M_TONE_DEVIATION",
      "M_XKD_DEVIATION"};
  model.menus[kRxAlignMenu] = {"M_FRONT_END_FILTER", "M_SQUELCH", "M_SQUELCH_20KHZ", "M_RATED_VOLUME",
                               "M_RSSI_THRESHOLD"};
  model.menus[kToolBar] = {"TBB_OPEN", "TBB_SAVE_TO_DISK", "TBB_READ",          "TBB_WRITE",
                           "TBB_LOG",  "TBB_ADD_CHANNEL",  "TBB_DELETE_CHANNEL"};
  // Ties two window ids to the menu items that open them. Both items are expected to be gone from
  // the transmit menu once a plan has been applied.
  model.commandItemOf = {{"W_REFERENCE_DEVIATION", "M_REFERENCE_DEVIATION"},
                         {"W_CONTROL_VOLTAGE_LIMIT", "M_CONTROL_VOLTAGE_LIMIT"}};
  return model;
}

// Starts from the empty row and sets the name, the two codes and the spacing, so the remaining
// fields keep the empty row's values. The spacing is in hertz: 20000 is 20 kHz.
MODEL_ROW Row(std::uint16_t modelCode, std::uint16_t bandCode, std::uint16_t spacing) {
  MODEL_ROW row = emptyModelRow;
  row.modelNumber = "M470TEST";
  row.modelCode = modelCode;
  row.bandCode = bandCode;
  row.channelSpacing = spacing;
  return row;
}

// Items enabled with an accepted codeplug of type 4 and greyed without one. The test looks them up
// in the model's set of disabled ids and not in the menus, so an item may stand here without being
// in a menu: TBB_ADD_CHANNEL is listed although type 4 takes it off the tool bar. Items that also
// depend on the model, such as M_BIAS_VOLTAGE_2, are left out.
const std::vector<std::string> kPresentItems = {"M_FILE_SAVE",
                                                "M_RADIO_WRITE",
                                                "M_PRINT",
                                                "M_RADIO_INFO",
                                                "M_PER_RADIO",
                                                "M_PER_CHANNEL",
                                                "M_SCAN",
                                                "M_KQ",
                                                "M_SINGLE_TONE",
                                                "M_OVERVIEW",
                                                "M_GP_LINES",
                                                "M_EMERGENCY",
                                                "ENCODER",
                                                "DECODER",
                                                "USER_TONES",
                                                "M_ENCODE_SEQ",
                                                "M_ADDRESS_DEFN",
                                                "M_ENCODE_TGM",
                                                "M_DECODER_DEFN",
                                                "M_AUTO_ACK",
                                                "M_USER_SIGNALLING",
                                                "M_GR_REDEF",
                                                "M_BIAS_VOLTAGE_1",
                                                "M_BATTERY_THRESHOLD",
                                                "M_RF_POWER",
                                                "M_REFERENCE_OSCILLATOR",
                                                "M_DEVIATION_LIMIT",
                                                "M_MODULATION_BALANCE",
                                                "M_TONE_DEVIATION",
                                                "M_XKD_DEVIATION",
                                                "M_FRONT_END_FILTER",
                                                "M_SQUELCH",
                                                "M_RATED_VOLUME",
                                                "M_RSSI_THRESHOLD",
                                                "M_LOG",
                                                "W_FIND_FIELD",
                                                "TBB_WRITE",
                                                "TBB_SAVE_TO_DISK",
                                                "TBB_LOG",
                                                "TBB_ADD_CHANNEL",
                                                "TBB_DELETE_CHANNEL"};

// Holds no state: each test builds its own layout and applies plans to it, so no menu carries over
// from one test to the next.
class KvtwMenuRules : public ::testing::Test {};

// The edit menu's per-type part, in order, for each radio type.
TEST_F(KvtwMenuRules, EditMenuMembershipAndOrderByRadioType) {
  struct Case {
    // Zero stands for no codeplug, and the loop below then also passes false for an accepted
    // personality.
    int radioType;
    std::vector<std::string> tail;  // the edit menu after M_SINGLE_TONE
    bool rssi;
    bool xkdDeviation;
    // Concerns the tool bar only. With type 0 the buttons stay on the bar, although the matching
    // items leave the edit menu.
    bool channelButtons;
  };
  // The stretch that all the types share. It begins with M_GP_LINES, so joining it after
  // M_VOTE_DATA puts the voting item directly before that line.
  const std::vector<std::string> block = {"M_GP_LINES", "M_EMERGENCY", "SEPARATOR1", "M_OVERVIEW", "SEPARATOR2",
                                          "ENCODER",    "DECODER",     "USER_TONES", "SEPARATOR3"};
  // Takes the first list by value and extends that copy, so the shared block and the tails of the
  // cases stay unchanged for the next use.
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Type 2 is type 3 without M_STATUS, and type 4 is type 3 with M_VOTE_DATA in front and the RSSI
  // item. Type 0 has the same menus as type 4 and differs in keeping the tool bar's channel
  // buttons.
  const std::vector<Case> cases = {
      {0,
       join(join({"M_VOTE_DATA"}, block), {"M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_STATUS", "M_SIGNALLING",
                                           "M_CALL_LIST", "XKD_SEPARATOR", "ADD", "DELETE"}),
       true, true, true},
      {1, join(block, {"M_ADD_CHANNEL", "M_DELETE_CHANNEL"}), false, false, true},
      {2,
       join(block, {"M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_SIGNALLING", "M_CALL_LIST", "XKD_SEPARATOR", "ADD",
                    "DELETE"}),
       false, true, false},
      {3,
       join(block, {"M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_STATUS", "M_SIGNALLING", "M_CALL_LIST",
                    "XKD_SEPARATOR", "ADD", "DELETE"}),
       false, true, false},
      {4,
       join(join({"M_VOTE_DATA"}, block), {"M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_STATUS", "M_SIGNALLING",
                                           "M_CALL_LIST", "XKD_SEPARATOR", "ADD", "DELETE"}),
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("radio type " + std::to_string(c.radioType));
    MenuModel model = KvtwLayout();
    // The row stays the same for all the cases, so a difference between them can come only from
    // the radio type and the accepted flag that follows it.
    model.Apply(MenuPlan(Row(1500, 1, 20000), c.radioType != 0, c.radioType));
    std::vector<std::string> expected = {"M_PER_RADIO", "M_PER_CHANNEL", "M_SCAN", "M_KQ", "M_SINGLE_TONE"};
    expected = join(expected, c.tail);
    if (c.radioType == 0) {
      // No codeplug: the channel items go, the rest stays as laid out.
      expected.erase(std::remove(expected.begin(), expected.end(), "M_ADD_CHANNEL"), expected.end());
    }
    // Comparing whole lists catches a missing item, an extra one, a doubled one and a wrong order
    // at once.
    EXPECT_EQ(model.Items(kEditMenu), expected);
    EXPECT_EQ(model.Has(kRxAlignMenu, "M_RSSI_THRESHOLD"), c.rssi);
    EXPECT_EQ(model.Has(kTxAlignMenu, "M_XKD_DEVIATION"), c.xkdDeviation);
    EXPECT_EQ(model.Has(kToolBar, "TBB_ADD_CHANNEL"), c.channelButtons);
    // The first reference-deviation item and the voltage-limit item always go.
    EXPECT_FALSE(model.Has(kTxAlignMenu, "M_REFERENCE_DEVIATION"));
    EXPECT_TRUE(model.Has(kTxAlignMenu, "M_REFERENCE_DEVIATION_2"));
    EXPECT_FALSE(model.Has(kTxAlignMenu, "M_CONTROL_VOLTAGE_LIMIT"));
  }
}

// Changing from type to type keeps every item once and the voting order right.
TEST_F(KvtwMenuRules, SequencesOfLoadsKeepItemsOnceAndInOrder) {
  // The pairs cover a repeated type, voting taken out, voting put back, and voting taken out and
  // put back within one run. The last sequence passes through "no codeplug" and must still bring
  // M_STATUS back for type 3 after type 1 had dropped it.
  const std::vector<std::vector<int>> sequences = {{1, 1}, {4, 2}, {2, 4}, {4, 1, 4}, {1, 0, 3}};
  for (const auto& sequence : sequences) {
    // One model serves the whole sequence. With a fresh layout for each type the items would be
    // there from the start, and putting them back would go untested.
    MenuModel model = KvtwLayout();
    std::string trace;
    for (int type : sequence) {
      trace += std::to_string(type) + " ";
      model.Apply(MenuPlan(Row(1500, 1, 20000), type != 0, type));
    }
    // Set once the loop has gathered all the types, so a failure names the full path, for example
    // "types 4 1 4".
    SCOPED_TRACE("types " + trace);
    for (const auto& [menu, items] : model.menus) {
      // A set keeps equal ids once, so a doubled item makes it smaller than the menu's list.
      std::set<std::string> once(items.begin(), items.end());
      EXPECT_EQ(once.size(), items.size()) << menu;
    }
    const int last = sequence.back();
    EXPECT_EQ(model.Has(kEditMenu, "M_VOTE_DATA"), last == 4 || last == 0);
    if (last == 4) {
      EXPECT_TRUE(model.Before(kEditMenu, "M_VOTE_DATA", "M_GP_LINES"));
    }
    // Fits sequences that end in a type from 1 to 4. Type 0 keeps M_STATUS as well, so a sequence
    // ending in 0 would not agree with this line.
    EXPECT_EQ(model.Has(kEditMenu, "M_STATUS"), last >= 3);
    EXPECT_EQ(model.Has(kEditMenu, "M_ADD_CHANNEL"), last == 1);
  }
}

TEST_F(KvtwMenuRules, ClearingDisablesEveryPresentItem) {
  MenuModel model = KvtwLayout();
  model.Apply(MenuPlan(Row(1500, 3, 20000), true, 4));
  // Shows the items enabled first; otherwise the check after clearing would also pass for items
  // that had been greyed all along.
  for (const std::string& item : kPresentItems) EXPECT_FALSE(model.disabled.count(item)) << item;
  // The clearing plan goes to the same model, so it has to grey what the plan before it had
  // enabled.
  model.Apply(MenuPlan(emptyModelRow, false, 0));
  for (const std::string& item : kPresentItems) EXPECT_TRUE(model.disabled.count(item)) << item;
  // These depend on the model or the radio type as well as on a codeplug, and have to be greyed
  // too when there is none.
  for (const char* item :
       {"M_BIAS_VOLTAGE_2", "M_SQUELCH_20KHZ", "M_USER_MANUAL", "ADD", "DELETE", "M_STATUS", "M_VOTE_DATA"}) {
    EXPECT_TRUE(model.disabled.count(item)) << item;
  }
  // These need no codeplug. The two alignment menus themselves stay enabled, and the items inside
  // them are greyed.
  for (const char* item : {"M_PROGRAM_DEFAULT", "WFM_TX_ALIGN", "WFM_RX_ALIGN"}) {
    EXPECT_FALSE(model.disabled.count(item)) << item;
  }
  EXPECT_FALSE(model.Has(kEditMenu, "M_ADD_CHANNEL"));
  EXPECT_FALSE(model.Has(kEditMenu, "M_DELETE_CHANNEL"));
}

// A codeplug whose personality was refused brings its type's items into the
// menu, but none of them can be chosen.
TEST_F(KvtwMenuRules, RefusedCodeplugOffersNoPerTypeItem) {
  for (int type : {1, 2, 3, 4}) {
    SCOPED_TRACE("radio type " + std::to_string(type));
    MenuModel model = KvtwLayout();
    // The type is passed although the personality is refused: it still decides which items are in
    // the menus, while the false flag greys them.
    model.Apply(MenuPlan(Row(1500, 1, 20000), false, type));
    for (const auto& menu : {kEditMenu, kTxAlignMenu, kRxAlignMenu, kToolBar}) {
      // Walks the items actually left in each menu, so an item added to the layout is checked
      // without being listed here, and has to be greyed or named among the exceptions below.
      for (const std::string& item : model.Items(menu)) {
        // The search is held to position 0 and so tests for a prefix: SEPARATOR1 matches, but
        // XKD_SEPARATOR does not and is named separately.
        if (item.rfind("SEPARATOR", 0) == 0 || item == "XKD_SEPARATOR") continue;
        if (item == "M_REFERENCE_DEVIATION_2" || item == "M_CONTROL_VOLTAGE_LIMIT") continue;
        if (item == "TBB_OPEN" || item == "TBB_READ") continue;  // need no codeplug
        EXPECT_TRUE(model.disabled.count(item)) << menu << " " << item;
      }
    }
  }
}

TEST_F(KvtwMenuRules, ModelDependentItems) {
  struct Case {
    std::uint16_t modelCode, bandCode, spacing;
    bool bias2, squelch20;
  };
  // The second bias item comes with band code 3 or with a model code from 1557 to 1560: both ends
  // of that range are tried, and 1556 and 1561 lie just outside it. The squelch item follows the
  // spacing alone, so 1560 at 20000 has both items.
  for (const Case& c : std::vector<Case>{{1500, 1, 20000, false, true},
                                         {1500, 3, 12500, true, false},
                                         {1557, 1, 12500, true, false},
                                         {1560, 2, 20000, true, true},
                                         {1556, 2, 20000, false, true},
                                         {1561, 2, 20000, false, true}}) {
    SCOPED_TRACE(c.modelCode);
    MenuModel model = KvtwLayout();
    model.Apply(MenuPlan(Row(c.modelCode, c.bandCode, c.spacing), true, 2));
    // An id counts as enabled when it is missing from the disabled set, which works for
    // M_BIAS_VOLTAGE_2 even though the layout has no such item.
    EXPECT_EQ(!model.disabled.count("M_BIAS_VOLTAGE_2"), c.bias2);
    EXPECT_EQ(!model.disabled.count("M_SQUELCH_20KHZ"), c.squelch20);
  }
}

// ---- Field help ---------------------------------------------------------

TEST(HelpTopics, MappingTable) {
  struct Case {
    const char* name;
    const char* topic;
  };
  // A name gets one pass through the rules in their order, and a result is not looked up again
  // from the start: HLP_POWER_UP_MODE ends at HLP_POWER_UP_CHANNEL, although that name given
  // directly leads on to HLP_DESIGNATED_CHANNEL. Rules for numbered names accept one digit or two,
  // as HLP_SIG_STD_7 and HLP_SIG_STD_11 show. A name that no rule fits comes back unchanged, the
  // empty one included.
  for (const Case& c : std::vector<Case>{
           {"HLP_EEA_RT", "HLP_REPEAT_TONE"},
           {"HLP_TGM_00_05", "HELP_ENC_TGMS"},
           {"HLP_TGM_01_05", "HLP_TGM_01_05"},  // no rule: unchanged
           {"HLP_STATUS_7", "HLP_STA_ENABLE"},  // without its last character
           {"HLP_MSG_FORMAT_3", "HLP_STA_MESSAGE_ID"},
           {"HLP_POWER_UP_MODE", "HLP_POWER_UP_CHANNEL"},  // an earlier rule has passed
           {"HLP_POWER_UP_CHANNEL", "HLP_DESIGNATED_CHANNEL"},
           {"HLP_MEMORY_CHANNEL3", "HLP_MEMORY_CHANNEL"},
           {"HLP_MEMORY_CHANNEL2_PROGRAM", "HLP_MODIFIABLE"},
           {"HLP_RF_POWER_5", "HLP_POWER_LEVELS"},
           {"HLP_GP4_LEVEL", "HLP_LOW_HIGH"},
           {"HLP_SIG_STD_05", "HLP_TONE_FREQS"},
           {"HLP_SIG_STD_7", "HLP_TONE_FREQS"},
           {"HLP_SIG_STD_11", "HLP_TONE_FREQS"},
           {"HLPP_SCAN", "HELP_SCAN"},
           {"hlp_eea_rt", "hlp_eea_rt"},  // case matters
           {"HLP", "HLP"},                // shorter than any digit place
           {"", ""},
       }) {
    EXPECT_EQ(MapHelpTopic(c.name), c.topic) << c.name;
  }
}

}  // namespace
}  // namespace kvt
