/*
 * Works out what the menus and the toolbar show for a radio model and which help topic belongs to
 * a field or window, as plain data and without touching a window. The menu half turns a model row,
 * or a few flags, into an ordered list of steps, in which a later step builds on what earlier ones
 * did to the same item. The help half first makes a topic name from an identifier and then sends
 * it through an ordered table of replacements, one table for each of the two programs. Apart from
 * constant tables and name lists there is no shared state, so the results depend on the arguments
 * and the program alone.
 */
#include "mmi/frame/menu_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/variant.h"

namespace kvt {

namespace {

// Collects menu steps in the order of the calls. That order is part of the result: an item may be
// removed and added again further down, or enabled by a general step and then dealt with by radio
// type.
class Plan {
public:
  // Makes one step for each name. Enable and disable steps leave the container empty, because they
  // name the item alone.
  void Set(std::initializer_list<const char*> items, bool enabled) {
    for (const char* item : items) {
      steps_.push_back({enabled ? MenuOp::kEnable : MenuOp::kDisable, item, {}});
    }
  }
  // The items keep their order in the braces, so the list also fixes the order in which they are
  // put into the container.
  void Add(const char* container, std::initializer_list<const char*> items) {
    for (const char* item : items) steps_.push_back({MenuOp::kAdd, item, container});
  }
  void Remove(const char* container, std::initializer_list<const char*> items) {
    for (const char* item : items) steps_.push_back({MenuOp::kRemove, item, container});
  }
  // Unlike the other steps, this one carries a window name in the item's place. The command has to
  // be looked up from that name when the step is carried out, and a name without a command removes
  // nothing.
  void RemoveCommandOf(const char* container, const char* windowName) {
    steps_.push_back({MenuOp::kRemoveCommandOf, windowName, container});
  }
  // Moves the steps out and leaves the plan empty, so it belongs at the very end of a planning
  // function.
  std::vector<MenuStep> Take() { return std::move(steps_); }

private:
  std::vector<MenuStep> steps_;
};

// The data-signalling and voting items that only radio types 2 to 4 have.
constexpr std::initializer_list<const char*> kTypeTwoItems = {
    "M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_STATUS", "M_SIGNALLING", "M_CALL_LIST",
    "M_VOTE_DATA",      "XKD_SEPARATOR",   "ADD",      "DELETE"};

// The block of the edit menu that radio type 4 moves behind its voting item.
constexpr std::initializer_list<const char*> kVotingFollowers = {"M_GP_LINES", "M_EMERGENCY", "SEPARATOR1",
                                                                 "M_OVERVIEW", "SEPARATOR2",  "ENCODER",
                                                                 "DECODER",    "USER_TONES",  "SEPARATOR3"};

}  // namespace

// Starts with the settings that do not depend on the radio type, then adds, removes and sets the
// items that do. With present false, nearly all items are greyed, but the add and remove steps
// still follow radioType. Type 2 gets the basic XKD items, type 3 also M_STATUS, and type 4 also
// M_STATUS, M_VOTE_DATA and M_RSSI_THRESHOLD.
std::vector<MenuStep> MenuPlan(const MODEL_ROW& row, bool present, int radioType) {
  Plan plan;
  plan.Set(
      {"M_FILE_SAVE",    "M_RADIO_WRITE", "M_PRINT",           "M_RADIO_INFO", "M_PER_RADIO",    "M_PER_CHANNEL",
       "M_SCAN",         "M_KQ",          "M_SINGLE_TONE",     "M_OVERVIEW",   "M_GP_LINES",     "M_EMERGENCY",
       "ENCODER",        "DECODER",       "USER_TONES",        "M_ENCODE_SEQ", "M_ADDRESS_DEFN", "M_ENCODE_TGM",
       "M_DECODER_DEFN", "M_AUTO_ACK",    "M_USER_SIGNALLING", "M_GR_REDEF"},
      present);
  // Stays enabled even when present is false, as do the two alignment submenus below.
  plan.Set({"M_PROGRAM_DEFAULT"}, true);
  plan.Set({"M_BIAS_VOLTAGE_1", "M_BATTERY_THRESHOLD"}, present);
  // Either condition is enough, and the model range includes both ends: with bandCode 1, modelCode
  // 1560 enables the item and 1561 does not, while bandCode 3 enables it for any modelCode.
  plan.Set({"M_BIAS_VOLTAGE_2"},
           present && (row.bandCode == 3 || (row.modelCode >= 1557 && row.modelCode <= 1560)));
  plan.Set({"WFM_TX_ALIGN", "WFM_RX_ALIGN"}, true);
  plan.Set({"M_RF_POWER", "M_REFERENCE_OSCILLATOR"}, present);
  plan.RemoveCommandOf(kTxAlignMenu, "W_REFERENCE_DEVIATION");
  plan.Set({"M_DEVIATION_LIMIT", "M_MODULATION_BALANCE"}, present);
  plan.RemoveCommandOf(kTxAlignMenu, "W_CONTROL_VOLTAGE_LIMIT");
  plan.Set({"M_TONE_DEVIATION", "M_XKD_DEVIATION", "M_FRONT_END_FILTER", "M_SQUELCH"}, present);
  // Needs exactly 20000: a row with a channelSpacing of 12500 or 25000 leaves the item greyed.
  plan.Set({"M_SQUELCH_20KHZ"}, present && row.channelSpacing == 20000);
  plan.Set({"M_RATED_VOLUME", "M_RSSI_THRESHOLD", "M_LOG", "W_FIND_FIELD"}, present);
  plan.Set({"M_USER_MANUAL"}, false);
  plan.Set({"TBB_WRITE", "TBB_SAVE_TO_DISK", "TBB_LOG", "TBB_ADD_CHANNEL", "TBB_DELETE_CHANNEL"}, present);

  // Type 1 works with the plain add and delete channel items, in the edit menu and on the toolbar,
  // and loses everything in kTypeTwoItems as well as the XKD deviation and RSSI items enabled
  // above.
  if (radioType == 1) {
    plan.Remove(kEditMenu, kTypeTwoItems);
    plan.Add(kEditMenu, {"M_ADD_CHANNEL", "M_DELETE_CHANNEL"});
    plan.Set({"M_ADD_CHANNEL", "M_DELETE_CHANNEL"}, present);
    plan.Remove(kTxAlignMenu, {"M_XKD_DEVIATION"});
    plan.Remove(kRxAlignMenu, {"M_RSSI_THRESHOLD"});
    plan.Add(kToolBar, {"TBB_ADD_CHANNEL", "TBB_DELETE_CHANNEL"});
  } else if (radioType >= 2 && radioType <= 4) {
    // The type-dependent items all go first, and each type then gets back only its own. Otherwise
    // a menu last set up for type 4 would still hold M_VOTE_DATA when a type 2 radio follows.
    plan.Remove(kEditMenu, {"M_ADD_CHANNEL", "M_DELETE_CHANNEL"});
    plan.Remove(kEditMenu, kTypeTwoItems);
    plan.Remove(kToolBar, {"TBB_ADD_CHANNEL", "TBB_DELETE_CHANNEL"});
    plan.Remove(kRxAlignMenu, {"M_RSSI_THRESHOLD"});
    if (radioType == 4) {
      // The followers are taken out and put back after M_VOTE_DATA, because adding that item alone
      // would leave it behind them. They need no new enable step here: the first step of the plan
      // has already set those that are not separators.
      plan.Remove(kEditMenu, kVotingFollowers);
      plan.Add(kEditMenu, {"M_VOTE_DATA"});
      plan.Add(kEditMenu, kVotingFollowers);
      plan.Set({"M_VOTE_DATA"}, present);
      plan.Add(kRxAlignMenu, {"M_RSSI_THRESHOLD"});
      plan.Set({"M_RSSI_THRESHOLD"}, present);
    }
    plan.Add(kEditMenu, {"M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY"});
    // M_STATUS has to be added at this point, between M_XKD_EMERGENCY and M_SIGNALLING, to stand
    // there in the menu; type 2 goes straight from one to the other.
    if (radioType >= 3) {
      plan.Add(kEditMenu, {"M_STATUS"});
      plan.Set({"M_STATUS"}, present);
    }
    plan.Add(kEditMenu, {"M_SIGNALLING", "M_CALL_LIST", "XKD_SEPARATOR", "ADD", "DELETE"});
    plan.Set({"M_XKD_RADIO_WIDE", "ADD", "DELETE", "M_XKD_EMERGENCY", "M_SIGNALLING", "M_CALL_LIST"}, present);
    plan.Add(kTxAlignMenu, {"M_XKD_DEVIATION"});
    plan.Set({"M_XKD_DEVIATION"}, present);
  } else {
    // Any other type, 0 for example, keeps the signalling items where they are but greyed,
    // whatever present says. Only the two plain channel items leave the edit menu.
    plan.Remove(kEditMenu, {"M_ADD_CHANNEL", "M_DELETE_CHANNEL"});
    plan.Set({"ADD", "DELETE", "M_XKD_RADIO_WIDE", "M_XKD_EMERGENCY", "M_STATUS", "M_VOTE_DATA", "M_SIGNALLING",
              "M_CALL_LIST"},
             false);
  }
  return plan.Take();
}

// Packs a model row into a bit mask. Bit 0x8000 is set for every row, and exactly one of 0x1000
// and 0x0800 tells whether matchFirst12 is set; the other bits are independent. A row with
// matchFirst12 and variant set, option 0 and channelSpacing 12500 gives 0x8000 + 0x1000 + 0x0400 +
// 0x0080 = 0x9480.
std::uint16_t ModelFlagsQm230(const MODEL_ROW& row) {
  std::uint16_t flags = 0x8000;
  flags |= row.matchFirst12 != 0 ? std::uint16_t{0x1000} : std::uint16_t{0x0800};
  if (row.option != 0) flags |= std::uint16_t{0x0200};
  if (row.variant != 0) flags |= std::uint16_t{0x0400};
  if (row.channelSpacing == 12500) flags |= std::uint16_t{0x0080};
  return flags;
}

// Has no radio types and moves no items: it enables, disables and drops the commands of windows.
// The three model flags only narrow present, so with present false they have no effect.
std::vector<MenuStep> MenuPlanQm230(bool present, bool scanAllowed, bool wideModel, bool model300) {
  Plan plan;
  plan.Set({"M_FILE_SAVE", "M_RADIO_WRITE", "M_PRINT", "M_RADIO_INFO", "M_PER_RADIO", "M_PER_CHANNEL"}, present);
  plan.Set({"M_SCAN"}, present && scanAllowed);
  plan.Set({"M_KQ", "M_SINGLE_TONE", "M_OVERVIEW", "M_GP_LINES", "M_ADD_CHANNEL", "M_DELETE_CHANNEL"}, present);
  plan.Set({"M_PROGRAM_DEFAULT"}, true);
  plan.Set({"M_BIAS_VOLTAGE"}, present);
  plan.Set({"M_BIAS_VOLTAGE_300"}, present && model300);
  plan.Set({"M_BATTERY_THRESHOLD"}, present);
  plan.Set({"WFM_TX_ALIGN", "WFM_RX_ALIGN"}, true);
  plan.Set({"M_RF_POWER", "M_REFERENCE_OSCILLATOR", "M_DEVIATION_LIMIT"}, present);
  // wideModel governs the three 20KHZ items: this one, the modulation balance and the squelch.
  // Their plain counterparts depend on present alone.
  plan.Set({"M_DEVIATION_LIMIT_20KHZ"}, present && wideModel);
  plan.Set({"M_MODULATION_BALANCE"}, present);
  plan.Set({"M_MODULATION_BALANCE_20KHZ"}, present && wideModel);
  plan.Set({"M_FRONT_END_FILTER", "M_SQUELCH"}, present);
  plan.Set({"M_SQUELCH_20KHZ"}, present && wideModel);
  plan.Set({"M_RATED_VOLUME", "M_LOG", "W_FIND_FIELD"}, present);
  plan.Set({"TBB_WRITE", "TBB_SAVE_TO_DISK", "TBB_LOG", "TBB_ADD_CHANNEL", "TBB_DELETE_CHANNEL"}, present);
  plan.RemoveCommandOf(kTxAlignMenu, "W_REFERENCE_DEVIATION");
  plan.RemoveCommandOf(kTxAlignMenu, "W_CONTROL_VOLTAGE_LIMIT");
  // Not a window of the table: its lookup finds no command, so nothing goes.
  plan.RemoveCommandOf(kTxAlignMenu, "W_REFERENCE_DEVIATION_20KHZ");
  return plan.Take();
}

// The kvtw list holds every item that MenuPlan adds, and M_PROGRAM_DEFAULT and M_SCAN besides; an
// item newly used in an add step belongs here too. The qm230 list is empty because MenuPlanQm230
// adds nothing. Both are static, so the returned reference stays valid.
const std::vector<std::string>& MovableItemNames() {
  static const std::vector<std::string> kvtw = {"M_PROGRAM_DEFAULT",
                                                "ADD",
                                                "DELETE",
                                                "M_ADD_CHANNEL",
                                                "M_DELETE_CHANNEL",
                                                "M_XKD_RADIO_WIDE",
                                                "M_XKD_EMERGENCY",
                                                "M_STATUS",
                                                "M_VOTE_DATA",
                                                "M_SIGNALLING",
                                                "M_CALL_LIST",
                                                "M_XKD_DEVIATION",
                                                "XKD_SEPARATOR",
                                                "TBB_ADD_CHANNEL",
                                                "TBB_DELETE_CHANNEL",
                                                "M_SCAN",
                                                "M_GP_LINES",
                                                "M_EMERGENCY",
                                                "M_OVERVIEW",
                                                "ENCODER",
                                                "DECODER",
                                                "USER_TONES",
                                                "SEPARATOR1",
                                                "SEPARATOR2",
                                                "SEPARATOR3",
                                                "M_RSSI_THRESHOLD"};
  static const std::vector<std::string> qm230;
  return kIsQm230 ? qm230 : kvtw;
}

// ---- Field help ----------------------------------------------------------

namespace {

// How a name is prepared before it is compared with a rule's key: unchanged, with one character
// replaced by '0', or with its last character cut off. One rule can thus cover a whole row of
// numbered fields.
enum class Compare : std::uint8_t { kName, kDigitAt, kWithoutLast };

// One replacement: a name that equals key after the preparation becomes topic as a whole, so the
// number it carried is lost.
struct TopicRule {
  Compare compare;
  std::uint8_t index;  // kDigitAt: the character set to '0'
  const char* key;
  const char* topic;
};

constexpr TopicRule N(const char* key, const char* topic) { return {Compare::kName, 0, key, topic}; }
// The index counts from 0, and the key itself must hold '0' there. In HLP_RF_POWER_0 the digit is
// at 13, so HLP_RF_POWER_2 is compared as HLP_RF_POWER_0 and becomes HLP_POWER_LEVELS.
constexpr TopicRule D(std::uint8_t index, const char* key, const char* topic) {
  return {Compare::kDigitAt, index, key, topic};
}
// The key ends just before the last character: HLP_STATUS_3 is compared as HLP_STATUS_ and
// matches, whereas HLP_STATUS_12 leaves HLP_STATUS_1 and does not.
constexpr TopicRule L(const char* key, const char* topic) { return {Compare::kWithoutLast, 0, key, topic}; }

// In this order: a later rule sees what an earlier one made (POWER_UP_MODE
// becomes POWER_UP_CHANNEL after the rule for POWER_UP_CHANNEL has passed).
constexpr std::array kTopicRules = {
    D(13, "HLP_RF_POWER_0", "HLP_POWER_LEVELS"),
    N("HLP_CHAN_SPACING_20KHZ", "HELP_CHANNEL_SPACING"),
    N("HLP_EXT_ALARM_MODE", "HLP_EXTERNAL_ALARM_MODE"),
    N("HLP_CHAN_BUSY_LED", "HLP_CHANNEL_BUSY_LED"),
    N("HLP_POWER_UP_CHANNEL", "HLP_DESIGNATED_CHANNEL"),
    N("HLP_POWER_UP_MODE", "HLP_POWER_UP_CHANNEL"),
    D(18, "HLP_MEMORY_CHANNEL0", "HLP_MEMORY_CHANNEL"),
    D(18, "HLP_MEMORY_CHANNEL0_PROGRAM", "HLP_MODIFIABLE"),
    N("HLP_PWR_UP_ALERT", "HELP_ALERTS"),
    N("HLP_ACCEPT_PRESS_ALERT", "HELP_ALERTS"),
    N("HLP_BUTTON_ERR_ALERT", "HELP_ALERTS"),
    N("HLP_CALL_REMINDER_ALERT", "HELP_ALERTS"),
    N("HLP_IND_CALL_ALERT", "HELP_ALERTS"),
    N("HLP_ENGAGED", "HELP_ALERTS"),
    N("HLP_SCAN_PRI_CHAN_ALERT", "HELP_ALERTS"),
    N("HLP_SCAN_START_ALERT", "HELP_ALERTS"),
    N("HLP_GRP_CALL_ALERT", "HELP_ALERTS"),
    N("HLP_TX_REF", "HLP_REF_FREQ"),
    N("HLP_RX_REF", "HLP_REF_FREQ"),
    D(12, "HLP_MONITOR_0_SQUELCH", "HLP_MONITOR_SQUELCH"),
    N("HLP_DISPLAY_CHANNEL", "HLP_CHAN_NUMBER"),
    N("HLP_ALIAS_ENABLE", "HLP_DISPLAY_ALIAS"),
    N("HLP_ALIAS_TEXT", "HLP_DISPLAY_ALIAS"),
    N("HLP_CHANNEL_SELECTABLE", "HLP_ALLOW_CHAN_SEL"),
    N("HLP_OPTION_BOARD_ENABLE", "HLP_PER_CHAN_OUTPUT"),
    D(8, "HLP_CALL0", "HLP_CALL_1_2_3"),
    N("HLP_KEY", "HLP_KEY_ENCODE_TGM"),
    N("HLP_DEKEY", "HLP_DEKEY_ENCODE_TGM"),
    D(8, "HLP_DEC_0", "HLP_DECODE_SEQ"),
    N("HLP_DE_AUTHORISE", "HLP_DE_AUTH"),
    N("HLP_DE_AUTHORISE_V5", "HLP_DE_AUTH"),
    N("HLP_AUTH_V5", "HLP_AUTH"),
    N("HLP_ENCODE_DKQ", "HELP_KQ_DKQ"),
    N("HLP_ENCODE_KQ", "HELP_KQ_DKQ"),
    N("HLP_ENCODE_KQ_NUM", "HELP_KQ_DKQ"),
    N("HLP_DECODE_DKQ", "HELP_KQ_DKQ"),
    N("HLP_DECODE_KQ", "HELP_KQ_DKQ"),
    N("HLP_DECODE_KQ_NUM", "HELP_KQ_DKQ"),
    N("HLP_DECODE_DKQ_INVERT", "HLP_DKQ_DECODE_INVERT"),
    N("HLP_ENCODE_DKQ_INVERT", "HLP_DKQ_ENCODE_INVERT"),
    N("HLP_TOC", "HLP_DKQ_TOC"),
    N("HLP_TX_SIGNALLING", "HELP_SIGNALLING"),
    N("HLP_RX_SIGNALLING", "HELP_SIGNALLING"),
    N("HLP_TX_SIGNALLING_TYPE", "HELP_SIGNALLING"),
    N("HLP_RX_SIGNALLING_TYPE", "HELP_SIGNALLING"),
    N("HLPP_SCAN", "HELP_SCAN"),
    N("HLP_SCAN_PRESET_CHN_A", "HLP_DESIG_TX_CHAN"),
    N("HLP_SCAN_RESET_TIME", "HLP_RESET_TIME"),
    N("HLP_SCAN_SWEEP_TIME", "HLP_SWEEP_TIME"),
    N("HLP_SCAN_PRI_CHN_A", "HLP_PRI_CHAN"),
    N("HLP_SCAN_PRI_TIME_A", "HLP_PRI_TIME"),
    N("HLP_SCAN_MUTE_OVERIDE", "HLP_CARRIER_SQUELCH_ONLY"),
    N("HLP_SCAN_INC_CURR_CHN", "HLP_INC_CURR_CHN"),
    N("HLP_SCAN_NUISANCE_RESET", "HLP_SCAN_NUISANCE_RESET"),
    D(6, "HLP_GP0_MODE", "HELP_GP_LINES"),
    D(6, "HLP_GP0_LEVEL", "HLP_LOW_HIGH"),
    N("HLP_PWR_UP_DELAY", "HLP_POWER_UP_DELAY"),
    N("HLP_EMER_TX_TIME", "HLP_EMER_CYCLE_TIMES"),
    N("HLP_EMER_RX_TIME", "HLP_EMER_CYCLE_TIMES"),
    N("HLP_EMER_CYCLES", "HLP_EMER_CYCLE_TIMES"),
    N("HLP_EMER_SECRET", "HLP_SEC_EMER"),
    N("HLP_EMER_ONOFF_ENA", "HLP_EMER_ON_OFF"),
    N("HLP_EMER_RVT_CHAN", "HLP_RVT_CHAN"),
    N("HLP_OVERVIEW_TX_FREQ", "HLP_TX_FREQ"),
    N("HLP_OVERVIEW_RX_FREQ", "HLP_RX_FREQ"),
    N("HLP_OVERVIEW_DECODE_KQ_CODE", "HELP_KQ_DKQ"),
    N("HLP_OVERVIEW_ENCODE_KQ_CODE", "HELP_KQ_DKQ"),
    N("HLP_OVERVIEW_DECODE_KQ_FREQ", "HELP_KQ_DKQ"),
    N("HLP_OVERVIEW_ENCODE_KQ_FREQ", "HELP_KQ_DKQ"),
    D(12, "HLP_ENC_SEQ_0", "HELP_ENCODE_SEQ"),
    D(12, "HLP_ENC_EFT_0", "HELP_ENCODE_SEQ"),
    D(12, "HLP_ENC_PRE_0", "HELP_ENCODE_SEQ"),
    D(13, "HLP_ENC_SEQ_00", "HELP_ENCODE_SEQ"),
    D(13, "HLP_ENC_EFT_00", "HELP_ENCODE_SEQ"),
    D(13, "HLP_ENC_PRE_00", "HELP_ENCODE_SEQ"),
    N("HLP_MULTICALL_HOLD", "HLP_CHAN_CHANGE_HOLD"),
    D(13, "HLP_VAR_TONE_0_M1", "HLP_VAR_POS_SEQ"),
    D(8, "HLP_VAR_0_FROM_M1", "HLP_VAR_TONE"),
    D(8, "HLP_VAR_0_TO_M1", "HLP_VAR_TONE"),
    D(8, "HLP_VAR_0_LOCKOUT_M1", "HLP_LOCKOUT_TONE"),
    D(12, "HLP_TGM_00_00", "HELP_ENC_TGMS"),
    N("HLP_DECODE_SEQUENCE", "HLP_DECODE_SEQUENCES"),
    D(8, "HLP_IDD_0", "HLP_DEC_DIGIT_MASK"),
    D(7, "HLP_GR_0", "HLP_GROUP_ALERT_MASK"),
    N("HLP_DEC_EFT", "HLP_EFT"),
    N("HLP_DEC_FN", "HLP_DEC_FUNC"),
    N("HLP_STUN", "HLP_STUN_UNSTUN"),
    N("HLP_IND_CALL_EMER_EXIT", "HLP_EMER_EXIT"),
    N("HLP_CNTRL_LINE", "HLP_OUTPUT_CONT"),
    N("HLP_DEC_AA", "HLP_AUTO_ACK"),
    N("HLP_DEC_CA", "HLP_CALL_FOR_ACK"),
    N("HLP_CALL_REMIND_ALERT", "HLP_CALL_REM_ALERT"),
    N("HLP_ACK_ENC", "HLP_AA_ENC"),
    N("HLP_AA_CHANNEL_FREE", "HLP_AA_CHAN_FREE"),
    N("HLP_AA_LED", "HLP_LED"),
    D(12, "HLP_SIG_STD_0", "HLP_TONE_FREQS"),
    N("HLP_SIG_STD_MIN_TIME", "HLP_MIN_TIME"),
    N("HLP_SIG_STD_MAX_TIME", "HLP_MAX_TIME"),
    N("HLP_SIG_STD_DURATION", "HLP_DURATION"),
    D(13, "HLP_SIG_STD_00", "HLP_TONE_FREQS"),
    // The standards window's tones 10 and 11, which the key above misses.
    D(13, "HLP_SIG_STD_10", "HLP_TONE_FREQS"),
    D(9, "HLP_TONE_0_FREQ", "HELP_SINGLE_TONE_DEF"),
    D(9, "HLP_TONE_0_MAX", "HLP_SINGLE_MAX_TIMES"),
    D(9, "HLP_TONE_0_MIN", "HLP_SINGLE_MIN_TIMES"),
    D(9, "HLP_TONE_0_DUR", "HLP_SINGLE_TONE_DURATION"),
    N("HLP_ZV_GT", "HLP_GROUP_TONE"),
    N("HLP_MZV_GT", "HLP_GROUP_TONE"),
    N("HLP_FMZV_GT", "HLP_GROUP_TONE"),
    N("HLP_CC_GT", "HLP_GROUP_TONE"),
    N("HLP_LCC_GT", "HLP_GROUP_TONE"),
    N("HLP_EEA_GT", "HLP_GROUP_TONE"),
    N("HLP_ZV_RT", "HLP_REPEAT_TONE"),
    N("HLP_MZV_RT", "HLP_REPEAT_TONE"),
    N("HLP_FMZV_RT", "HLP_REPEAT_TONE"),
    N("HLP_CC_RT", "HLP_REPEAT_TONE"),
    N("HLP_LCC_RT", "HLP_REPEAT_TONE"),
    N("HLP_EEA_RT", "HLP_REPEAT_TONE"),
    N("HLP_XKD_EMER_ACTIVATE_ALERT", "HLP_XKD_EMER_ACT_ALERT"),
    N("HLP_XKD_ACK_DELAY_DURATION", "HLP_XKD_ACK_DELAY"),
    N("HLP_XKD_EMER_TX_TIME", "HLP_XKD_EMER_CYCLE"),
    N("HLP_XKD_EMER_RX_TIME", "HLP_XKD_EMER_CYCLE"),
    N("HLP_XKD_EMER_CYCLES", "HLP_XKD_EMER_CYCLE"),
    N("HLP_SIGNAL_TRAILING_PTT_ID", "HLP_SIGNAL_POST_PTT_ID"),
    N("HLP_SIGNAL_SELCALL_DEC_TONE", "HLP_SIGNAL_SC_DEC_TONE"),
    N("HLP_CL_INDIVIDUAL_ID", "HLP_CL_CALL_SERVICE"),
    N("HLP_CL_GROUP_ID", "HLP_CL_CALL_SERVICE"),
    L("HLP_STATUS_", "HLP_STA_ENABLE"),
    L("HLP_ALIAS_", "HLP_STA_ALIAS"),
    L("HLP_ALIAS_ENA_", "HLP_STA_ALIAS_ENABLE"),
    L("HLP_FORMAT_", "HLP_STA_FORMAT"),
    L("HLP_MSG_FORMAT_", "HLP_STA_MESSAGE_ID"),
};

// Works on a copy, so a rule that does not match leaves the caller's name as it was.
std::string Compared(const TopicRule& rule, const std::string& name) {
  std::string copy = name;
  switch (rule.compare) {
    case Compare::kName: break;
    case Compare::kDigitAt:
      // Replaces whatever character stands there, digit or not. A name too short for the index
      // stays unchanged rather than being written past its end.
      if (copy.size() > rule.index) copy[rule.index] = '0';
      break;
    case Compare::kWithoutLast:
      if (!copy.empty()) copy.pop_back();
      break;
  }
  return copy;
}

struct TopicPair {
  const char* from;
  const char* to;
};

// The order matters here as well. HLP_OVERVIEW_RX_FREQUENCY becomes HLP_RX_FREQ and stays so,
// because the pair for HLP_RX_FREQ has already passed; moved up, it would end as HLP_RX_FREQUENCY.
// The array size must equal the number of pairs: a larger one would leave null pointers at the
// end, which the comparison with a string cannot take.
constexpr std::array<TopicPair, 40> kQm230Topics = {{
    {"HLP_CALL1_TONE", "HLP_CALL_1_TONE"},
    {"HLP_CALL2_TONE", "HLP_CALL_2_TONE"},
    {"HLP_RX_AUDIO_OUT", "HLP_RX_AUDIO"},
    {"HLP_SCAN_PRESET_CHN", "HLP_SCAN_DESIG_CHN"},
    {"HLP_TONE_J_PRETIME", "HLP_TONE_PRETIME"},
    {"HLP_TONE_J_FREQUENCY", "HLP_TONE_FREQENCY"},
    {"HLP_TONE_J_DURATION", "HLP_TONE_DURATION"},
    {"HLP_TONE_J_MIN_TIME", "HLP_TONE_MIN_DECODE_TIME"},
    {"HLP_TONE_J_PRETIME", "HLP_TONE_PRETIME"},
    {"HLP_TX_FREQ", "HLP_TX_FREQUENCY"},
    {"HLP_RX_FREQ", "HLP_RX_FREQUENCY"},
    {"HLP_INVERT_DKQ_ENCODE", "HLP_TX_DKQ_INVERT"},
    {"HLP_INVERT_DKQ_DECODE", "HLP_RX_DKQ_INVERT"},
    {"HLP_DISPLAY_CHANNEL", "HLP_CHANNEL_NUMBER"},
    {"HLP_DISPLAY_ALIAS", "HLP_ALIAS_ENABLE"},
    {"HLP_MONITOR_2_SQUELCH", "HLP_MONITOR2_SQUELCH"},
    {"HLP_MONITOR_1_SQUELCH", "HLP_MONITOR1_SQUELCH"},
    {"HLP_RX_SQUELCH", "HLP_RECEIVE_SQUELCH"},
    {"HLP_RF_LEVEL", "HLP_RF_POWER"},
    {"HLP_TOT", "HLP_TX_TOT"},
    {"HLP_ENCODE_SIDETONES", "HLP_SIDETONES"},
    {"HLP_MEMORY_CHANNEL1_PROGRAM", "HLP_USER_PROG_MEMORY_CHAN1"},
    {"HLP_MEMORY_CHANNEL2_PROGRAM", "HLP_USER_PROG_MEMORY_CHAN2"},
    {"HLP_MIC_VOL", "HLP_MIC_GAIN_ADJUST"},
    {"HLP_MONITOR_OFF_LOCKOUT", "HLP_FULL_LOCKOUT"},
    {"HLP_PWR_UP_DELAY", "HLP_POWER_UP_DELAY"},
    {"HLP_SIDE_VOL", "HLP_SIDE_BUTTON_VOLUME"},
    {"HLP_ENCODE_KQ_CODE", "HLP_TX_KQ_CODE"},
    {"HLP_DECODE_KQ_CODE", "HLP_RX_KQ_CODE"},
    {"HLP_ENCODE_DKQ", "HLP_TX_DKQ_CODE"},
    {"HLP_DECODE_DKQ", "HLP_RX_DKQ_CODE"},
    {"HLP_ENCODE_KQ_FREQ", "HLP_TX_USER_DEFINED_KQ"},
    {"HLP_DECODE_KQ_FREQ", "HLP_RX_USER_DEFINED_KQ"},
    {"HLP_RX_AUDIO", "HLP_RX_AUDIO_OUT"},
    {"HLP_OVERVIEW_ENCODE_KQ_CODE", "HLP_OVERVIEW_KQ_ENCODE_FREQ_CODE"},
    {"HLP_OVERVIEW_DECODE_KQ_CODE", "HLP_OVERVIEW_KQ_DECODE_FREQ_CODE"},
    {"HLP_OVERVIEW_ENCODE_KQ_FREQ", "HLP_OVERVIEW_KQ_ENCODE_FREQ"},
    {"HLP_OVERVIEW_DECODE_KQ_FREQ", "HLP_OVERVIEW_KQ_DECODE_FREQ"},
    {"HLP_OVERVIEW_RX_FREQUENCY", "HLP_RX_FREQ"},
    {"HLP_OVERVIEW_TX_FREQUENCY", "HLP_TX_FREQ"},
}};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// "HLP" in place of the first three characters; nothing for a shorter name,
// which cannot have the three-character class prefix a field name has.
std::string WithHelpPrefix(const std::string& id) {
  if (id.size() < 3) return {};
  return "HLP" + id.substr(3);
}

}  // namespace

// Goes through the whole table without stopping at a match, so several rules can act on one name.
// A name that no rule matches comes back unchanged.
std::string MapHelpTopic(const std::string& name) {
  std::string working = name;
  for (const TopicRule& rule : kTopicRules) {
    if (Compared(rule, working) == rule.key) working = rule.topic;
  }
  return working;
}

std::string FieldHelpName(const std::string& fieldId, const std::string& parentId) {
  // The fields of LISTS share one topic. The prefix step turns HELP_SCAN into HLPP_SCAN, which
  // looks odd but is the very key that kTopicRules maps back to HELP_SCAN.
  if (parentId == "LISTS") return WithHelpPrefix("HELP_SCAN");
  return WithHelpPrefix(fieldId);
}

// Replaces only the first character, where field names lose three: W_SCAN becomes HLP_SCAN.
std::string WindowHelpName(const std::string& windowId) {
  if (windowId.empty()) return {};
  return "HLP" + windowId.substr(1);
}

// Chooses between the two identifiers. For an object with SCAN in its name the topic comes from
// the field and loses its list suffix; for others it comes from the object when the two differ.
// The names made here are still raw: HLP_SCAN_PRESET_CHN, for instance, is a key of kQm230Topics.
std::string Qm230FieldTopic(const std::string& fieldId, const std::string& objectId) {
  std::string topic = WithHelpPrefix(fieldId);
  if (Contains(objectId, "SCAN")) {
    // npos means that nothing is cut. It also stays so when the suffix is found in objectId but
    // not in the topic.
    std::size_t cut = std::string::npos;
    if (Contains(objectId, "_B")) {
      cut = topic.find("_B");
    } else if (Contains(objectId, "_A") && !Contains(objectId, "_ALERT")) {
      // _ALERT is ruled out above because it begins with _A itself and would be taken for a list
      // suffix. The cut drops everything from the suffix on: HLP_SCAN_PRESET_CHN_A becomes
      // HLP_SCAN_PRESET_CHN.
      cut = topic.find("_A");
    }
    if (cut != std::string::npos) topic.resize(cut);
  } else if (objectId != fieldId) {
    topic = WithHelpPrefix(objectId);
  }
  // Tones K, L and M share the topics of tone J. The letter follows the nine characters of
  // HLP_TONE_, so HLP_TONE_K_DURATION becomes HLP_TONE_J_DURATION. The test looks at fieldId but
  // the change is made in topic, which may come from objectId and be shorter, hence the length
  // check.
  if ((Contains(fieldId, "TONE_K") || Contains(fieldId, "TONE_L") || Contains(fieldId, "TONE_M")) &&
      topic.size() > 9) {
    topic[9] = 'J';
  }
  return topic;
}

// Compares whole names only, without the digit handling of MapHelpTopic, and likewise carries on
// after a match, so a later pair can replace an earlier result.
std::string MapHelpTopicQm230(const std::string& topic) {
  std::string working = topic;
  for (const TopicPair& pair : kQm230Topics) {
    if (working == pair.from) working = pair.to;
  }
  return working;
}

// Lists the topics that this program's table can produce, each once and in table order.
// Intermediate results count too, such as HLP_RX_AUDIO, which a later pair replaces.
std::vector<std::string> RuleHelpTopics() {
  std::vector<std::string> topics;
  auto add = [&topics](const char* topic) {
    // Many rules share a topic, HELP_ALERTS for example, so a topic already listed is skipped. The
    // linear search keeps the order and is cheap for tables of this size.
    if (std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.emplace_back(topic);
  };
  if constexpr (kIsQm230) {
    for (const TopicPair& pair : kQm230Topics) add(pair.to);
  } else {
    for (const TopicRule& rule : kTopicRules) add(rule.topic);
  }
  return topics;
}

}  // namespace kvt
