// The QM230 family's printout sections: its header, the label-and-value
// sections of its radio-wide, line, scan and single-tone windows, and the
// three tables of its channels (list, tones, options).

#include "mmi/printing/printout_window.h"

#if defined(KVT_VARIANT_QM230KVT)

#include <array>
#include <cstdio>
#include <string>

#include "dm/c_nbx_co.h"
#include "mmi/channels/w_chan.h"
#include "mmi/printing/printout_plan.h"
#include "qm230/dm/chan_tab.h"
#include "rif/models.h"

namespace kvt {

namespace {

// The header.
constexpr MessageId kTextReportTitle = 233;
constexpr MessageId kTextSmallCodeplug = 271;
constexpr MessageId kTextLargeCodeplug = 250;
constexpr MessageId kLabelModel = 236;
constexpr MessageId kLabelSerial = 237;
constexpr MessageId kLabelVersion = 234;
// The label-and-value sections.
constexpr MessageId kTitleRadioWide = 230;
constexpr MessageId kLabelButton = 240;
constexpr MessageId kTitleGpLines = 231;
constexpr MessageId kLabelGpMode = 241;
constexpr MessageId kLabelGpLevel = 242;
constexpr MessageId kTitleScan = 232;
constexpr MessageId kTitleScanA = 247;
constexpr MessageId kTitleScanB = 248;
constexpr MessageId kLabelScanChannel = 246;
constexpr MessageId kTitleSingleTones = 239;
constexpr MessageId kLabelToneFrequency = 243;
constexpr MessageId kLabelToneSetting = 244;
constexpr MessageId kLabelTonePretime = 245;
constexpr MessageId kLabelToneMinTime = 249;
// The channel tables.
constexpr MessageId kTitleChannels = 235;
constexpr MessageId kTextYes = 207;
constexpr MessageId kTextNo = 208;
constexpr MessageId kTextSquelchNone = 225;
constexpr MessageId kTextKqUnit = 226;
constexpr MessageId kTextDkqUnit = 227;
// In this and the following lists of messages a field's value is the index, so their order must
// match the stored values: a PTTKeyupMode of 1 prints message 223. Monitor squelch values reach
// kTextSquelchLevels shifted down by 4.
constexpr MessageId kTextKeyupModes[] = {222, 223, 224};
constexpr MessageId kTextTransmitAdmit[] = {218, 219, 220, 221};
constexpr MessageId kTextSquelchLevels[] = {210, 211, 212, 213};
constexpr MessageId kTextMonitorOff = 269;
constexpr MessageId kTextAutoReset[] = {214, 215, 216, 217};

// Width in characters at which PrintHeader wraps the comment; a single word longer than this still
// runs past it.
constexpr int kCommentWidth = 70;
const std::string kHeaderRule(63, '-');

// Heading, underline and row format of a table have to be changed together. In the first column,
// for example, %c%3d (%c%c%c) fills ten characters, matching the ten dashes under Channel. The %s
// fields in these rows have a width but no precision, so a text longer than its column is not cut
// and pushes the rest of the row to the right.
constexpr const char* kListHeading = "Channel     Tx Freq     Tx KQ/DKQ   Pwr  Rx Freq     Rx KQ/DKQ";
constexpr const char* kListUnderline = "----------  ----------  ----------  ---  ----------  ----------";
constexpr const char* kListRow = "%c%3d (%c%c%c)  %7s   %10s    %3ld  %7s   %10s";
constexpr const char* kTonesHeading = "Channel     Key Tone  DeKey Tone  Call1  Call2";
constexpr const char* kTonesUnderline = "----------  --------  ----------  -----  -----";
constexpr const char* kTonesRow = "%c%3d (%c%c%c)  %c  %-5s      %c         %c      %c";
constexpr const char* kOptionsLegend1 = "(FM = Forced Monitor, TA = Transmit Allowed, FL = FullLockout,";
constexpr const char* kOptionsLegend2 = " AP = In Autoreset Period, AR = Autoreset)";
constexpr const char* kOptionsHeading = "Chan  TOT  FM    TA     FL  AP  Rx Sq    Mon1 Sq  Mon2 Sq  AR";
constexpr const char* kOptionsUnderline = "----  ---  --  -------  --  --  -------  -------  -------  --";
constexpr const char* kOptionsRow = "%c%3d   %c   %c   %-7s  %c   %c   %-7s  %-7s  %-7s  %-2s";
constexpr const char* kFrequency = "%-3.3f";

std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

// The message for a value of a field, or an empty text for a value it has
// no message for.
template <std::size_t N>
std::string TextOf(const MessageId (&messages)[N], std::int32_t value) {
  // The row format pads an empty result, so a value without a message leaves its column blank and
  // the rest of the row in place.
  if (value < 0 || static_cast<std::size_t>(value) >= N) return {};
  return C_PRINTOUT_WINDOW::Message(messages[value]);
}

// A blank stands in for an empty text because a NUL passed to %c would end the row there: TableRow
// returns its buffer as a C string.
char FirstOf(const std::string& text) { return text.empty() ? ' ' : text[0]; }

// Y or N: the first character of message 207 or 208.
char YesNo(bool yes) { return FirstOf(C_PRINTOUT_WINDOW::Message(yes ? kTextYes : kTextNo)); }

// Takes hertz and gives megahertz with three decimals: 433500000 becomes 433.500 and 0 becomes
// 0.000.
std::string Frequency(double hz) { return TableRow(kFrequency, hz / 1'000'000.0); }

// The codeplug keeps the ownership. The pointer is null when there is no channel table, and the
// three table sections test for that after their headings.
C_CHANNEL_TABLE* Channels() { return workingCodeplug.personality.channelTable.get(); }

// What begins every row: the mark of a channel that cannot be chosen, its
// number, its alias.
struct RowStart {
  char mark;
  int number;
  std::array<char, 3> alias;
};
RowStart StartOf(C_CHANNEL_RECORD_QM230& record, std::uint16_t n) {
  // The braces fill mark, number and alias in the order the struct declares them. Channel 7 with
  // its selection inhibited and the alias ABC starts its row as "-  7 (ABC)".
  return {ValueOf(record.InhibitChannelSelection) != 0 ? '-' : ' ', n, record.AliasCharacters()};
}

// Value 0 is off and 4 to 7 map to the four squelch levels, so 5 prints message 211. Values 1 to
// 3, negative values and those above 7 give an empty text.
std::string MonitorText(std::int32_t value) {
  if (value == 0) return C_PRINTOUT_WINDOW::Message(kTextMonitorOff);
  return value >= 4 ? TextOf(kTextSquelchLevels, value - 4) : std::string();
}

}  // namespace

// Loads the window on first use and notes that in channelViewLoaded_, so the repeated calls from
// FormatValueUnit, two for each row of the channel list, do not load it again. When there is no
// view the flag stays unset and null is returned, which the callers must handle.
C_PRINT_VIEW<C_PER_CHANNEL_WINDOW>* C_PRINTOUT_WINDOW::ChannelView() {
  auto* view = ViewOf<C_PER_CHANNEL_WINDOW>(kViewQm230Channel);
  if (view != nullptr && !channelViewLoaded_) {
    view->LoadFields();
    channelViewLoaded_ = true;
  }
  return view;
}

void C_PRINTOUT_WINDOW::PrintHeader() {
  wrappedComment = PrintWrapped(comment, kCommentWidth);
  C_MODEL_BLOCK& model = workingCodeplug.radioData.model;
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(ValueOf(model.ModelNumber)));
  // This text and the row's modelNumber are both tested for null below and replaced by an empty
  // text, as adding a null pointer to a std::string is undefined.
  const char* serial = nullptr;
  model.SerialNumber.GetText(serial);
  PrintLine(kHeaderRule);
  PrintLine(Message(kTextReportTitle));
  // Mode bits of 0 choose the small codeplug text, any other value the large one.
  PrintLine(Message(workingCodeplug.radioData.tuning.CodeplugModeBits().Value() == 0 ? kTextSmallCodeplug
                                                                                     : kTextLargeCodeplug));
  NewLine();
  PrintLine(Message(kLabelModel) + ": " + (row.modelNumber != nullptr ? row.modelNumber : "") +
            "                   " + Message(kLabelSerial) + ": " + (serial != nullptr ? serial : ""));
  PrintLine(Message(kLabelVersion) + ": " + std::to_string(ValueOf(model.VersionMajor)) + "." +
            std::to_string(ValueOf(model.VersionMinor)));
  NewLine();
  // An empty comment wraps to one empty line, which is no paragraph.
  if (!(wrappedComment.size() == 1 && wrappedComment.front().empty())) {
    for (const std::string& text : wrappedComment) PrintLine(text);
  }
  PrintLine(kHeaderRule);
}

// Gathers the six buttons and then the remaining fields in one list and hands it to PrintFields.
// The buttons carry a message number and a count in place of a caption name: the row of
// WFI_BUTTON3 has message 240 with 3.
void C_PRINTOUT_WINDOW::PrintRadioWide() {
  PRINT_VIEW* view = View(kViewQm230Radio);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleRadioWide));
  view->LoadFields();
  std::vector<LABELLED_FIELD> rows;
  static const char* const kButtons[] = {"WFI_BUTTON1", "WFI_BUTTON2", "WFI_BUTTON3",
                                         "WFI_BUTTON4", "WFI_BUTTON5", "WFI_BUTTON6"};
  for (int n = 1; n <= 6; ++n) rows.push_back({kButtons[n - 1], nullptr, kLabelButton, n});
  // The window's own captions stand for the labels; a check box carries its
  // own text.
  const std::vector<LABELLED_FIELD> rest = {
      {"WFI_TX_LED", nullptr},
      {"WFI_PRE_TOT_ALERT", "WFP_PRE_TOT_ALERT"},
      {"WFI_FORCED_MONITOR_MODE", "WFP_FORCED_MONITOR_MODE"},
      {"WFI_FORCED_MON_ALERT", "WFP_FORCED_MON_ALERT"},
      {"WFI_TX_TOT", "WFP_TX_TOT"},
      {"WFI_RF_POWER_1", "WFP_RF_POWER_1"},
      {"WFI_RF_POWER_2", "WFP_RF_POWER_2"},
      {"WFI_TX_TOT_REKEY", "WFP_TX_TOT_REKEY"},
      {"WFI_CHAN_BUSY_LED", nullptr},
      {"WFI_CHAN_SPACING_20KHZ", "WFP_CHAN_SPACING_20KHZ"},
      {"WFI_MON_ALERT", "WFP_MON_ALERT"},
      {"WFI_EXT_ALARM_MODE", "WFP_EXT_ALARM_MODE"},
      {"WFI_AUTORESET_TIME", "WFP_AUTORESET_TIME"},
      {"WFI_EXT_ALARM_DURATION", "WFP_EXT_ALARM_DURATION"},
      {"WFI_POWER_UP_MODE", "WFP_POWER_UP_MODE"},
      {"WFI_HOOK", "WFP_HOOK"},
      {"WFI_HANDSET_AUDIO", nullptr},
      {"WFI_PWR_UP_ALERT", "WFP_PWR_UP_ALERT"},
      {"WFI_BUTTON_ERR_ALERT", "WFP_BUTTON_ERR_ALERT"},
      {"WFI_ACCEPT_PRESS_ALERT", "WFP_ACCEPT_PRESS_ALERT"},
      {"WFI_VOL_SET_ALERT", "WFP_VOL_SET_ALERT"},
      {"WFI_CALL_REMINDER_ALERT", "WFP_CALL_REMINDER_ALERT"},
      {"WFI_IND_CALL_ALERT", "WFP_IND_CALL_ALERT"},
      {"WFI_POWER_UP_CHANNEL", "WFP_POWER_UP_CHANNEL"},
      {"WFI_MEMORY_CHANNEL1", "WFP_MEMORY_CHANNEL1"},
      {"WFI_MEMORY_CHANNEL1_PROGRAM", nullptr},
      {"WFI_MEMORY_CHANNEL2", "WFP_MEMORY_CHANNEL2"},
      {"WFI_MEMORY_CHANNEL2_PROGRAM", nullptr},
      {"WFI_VARI_VOL", "WFP_VARI_VOL"},
      {"WFI_MIN_VOL", "WFP_MIN_VOL"},
      {"WFI_MIC_VOL", "WFP_MIC_VOL"},
      {"WFI_FIXED_VOL", "WFP_FIXED_VOL"},
      {"WFI_SIDE_VOL", "WFP_SIDE_VOL"},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  PrintFields(view, rows);
}

// Takes the modes and levels from one window and then a delay from another. Without the first view
// the function returns early, so the delay is not printed either.
void C_PRINTOUT_WINDOW::PrintGpLines() {
  PRINT_VIEW* view = View(kViewQm230Lines);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleGpLines));
  view->LoadFields();
  std::vector<LABELLED_FIELD> rows = {{"WFI_OPTION_BOARD", "WFP_OPTION_BOARD"}};
  static const char* const kModes[] = {"WFI_GP1_MODE", "WFI_GP2_MODE", "WFI_GP3_MODE",
                                       "WFI_GP4_MODE", "WFI_GP5_MODE", "WFI_GP6_MODE"};
  static const char* const kLevels[] = {"WFI_GP1_LEVEL", "WFI_GP2_LEVEL", "WFI_GP3_LEVEL",
                                        "WFI_GP4_LEVEL", "WFI_GP5_LEVEL", "WFI_GP6_LEVEL"};
  // Mode and level are added in turn, so the rows run GP1 mode, GP1 level, GP2 mode and so on.
  // Both name tables must have an entry for each n up to 6.
  for (int n = 1; n <= 6; ++n) {
    rows.push_back({kModes[n - 1], nullptr, kLabelGpMode, n});
    rows.push_back({kLevels[n - 1], nullptr, kLabelGpLevel, n});
  }
  rows.push_back({"WFI_RX_AUDIO", "WFP_RX_AUDIO"});
  PrintFields(view, rows);
  // The power-up delay is edited among the radio-wide options here.
  if (PRINT_VIEW* radio = View(kViewQm230Radio)) {
    // The other window is loaded here as well, so the delay does not depend on PrintRadioWide
    // having run before.
    radio->LoadFields();
    PrintFields(radio, {{"WFI_PWR_UP_DELAY", "WFP_PWR_UP_DELAY"}});
  }
}

// Prints two alert fields and then the same set of rows for list A and list B. Both lists have
// their own fields in one window, so a single LoadFields serves them.
void C_PRINTOUT_WINDOW::PrintScanLists() {
  PRINT_VIEW* view = View(kViewQm230Scan);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleScan));
  view->LoadFields();
  PrintFields(view, {{"WFI_SCAN_PRI_CHAN_ALERT", "WFP_SCAN_PRI_CHAN_ALERT"},
                     {"WFI_SCAN_START_ALERT", "WFP_SCAN_START_ALERT"}});
  // List B shows in the fields named like list A's with "_B" behind; the
  // labels are list A's prompts.
  for (const bool b : {false, true}) {
    // Two suffixes are needed because the field names are not uniform: list A's LED field is plain
    // WFI_SCAN_LED, while its preset channel field is WFI_SCAN_PRESET_CHN_A. For list B both
    // suffixes are _B.
    const std::string end = b ? "_B" : "";
    const std::string tag = b ? "_B" : "_A";
    PrintTitle(Message(b ? kTitleScanB : kTitleScanA));
    struct Row {
      // Holds the assembled name itself, because the rows for PrintFields are given a bare pointer
      // and something has to keep the characters alive until that call is done.
      std::string field;
      const char* prompt;
    };
    const std::vector<Row> named = {
        {"WFI_SCAN_LED" + end, nullptr},
        {"WFI_SCAN_TALKBACK" + end, nullptr},
        {"WFI_SCAN_MUTE_OVERIDE" + end, nullptr},
        {"WFI_SCAN_INC_CURR_CHN" + end, nullptr},
        {"WFI_SCAN_NUISANCE_RESET" + end, nullptr},
        {"WFI_SCAN_TX_MODE" + end, "WFP_SCAN_TX_MODE"},
        {"WFI_SCAN_PRESET_CHN" + tag, "WFP_SCAN_PRESET_CHN_A"},
        {"WFI_SCAN_RESET_TIME" + end, "WFP_SCAN_RESET_TIME"},
        {"WFI_SCAN_SWEEP_TIME" + end, "WFP_SCAN_SWEEP_TIME"},
        {"WFI_SCAN_PRI_CHN" + tag, "WFP_SCAN_PRI_CHN_A"},
        {"WFI_SCAN_PRI_TIME" + tag, "WFP_SCAN_PRI_TIME_A"},
    };
    std::vector<LABELLED_FIELD> rows;
    // These pointers lead into named, so it must not be changed or go out of scope before the
    // PrintFields call at the end of the pass.
    for (const Row& r : named) rows.push_back({r.field.c_str(), r.prompt});
    std::vector<std::string> slots;
    // The sixteen names are built in full before a pointer to one is taken; a push_back that makes
    // the vector grow moves its strings and could leave earlier pointers dangling.
    for (int n = 1; n <= 16; ++n) slots.push_back("WFI_SCAN_CHANNEL" + std::to_string(n) + end);
    for (std::size_t n = 1; n <= slots.size(); ++n) {
      rows.push_back({slots[n - 1].c_str(), nullptr, kLabelScanChannel, static_cast<long>(n)});
    }
    PrintFields(view, rows);
  }
}

void C_PRINTOUT_WINDOW::PrintNumberedValue(const std::string& label, int n) {
  auto& tones = workingCodeplug.personality.singleTone.Tones;
  const std::string shown = label.empty() ? "???" : label;
  const auto at = static_cast<std::size_t>(n - 1);
  // The range is tested before the access, and n < 1 is tested on the signed number because n - 1
  // wraps to a huge index when n is 0. A tone outside the table or without an object prints ---
  // beside its label.
  if (n < 1 || at >= tones.size() || tones[at] == nullptr) {
    PrintLabelValue(shown, "---");
    return;
  }
  PrintLabelValue(shown, std::to_string(ValueOf(tones[at]->Duration)));
}

// Each tone gives four lines: first its Duration from the codeplug through PrintNumberedValue,
// then frequency, pretime and minimum time from the window's fields.
void C_PRINTOUT_WINDOW::PrintSingleTones() {
  PRINT_VIEW* view = View(kViewQm230Tone);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleSingleTones));
  view->LoadFields();
  PrintFields(view, {{"WFI_TONE_HOLD_TIME", "WFP_TONE_HOLD_TIME"}});
  // The position of a letter gives the tone's number, so tone 3 is L and its fields begin with
  // WFI_TONE_L. The loop bound of 4 must match the length of this text.
  const std::string letters = "JKLM";
  for (int n = 1; n <= 4; ++n) {
    const std::string letter(1, letters[static_cast<std::size_t>(n - 1)]);
    PrintNumberedValue(MessageWithText(kLabelToneSetting, letter), n);
    const std::string stem = "WFI_TONE_" + letter;
    FieldText(view->Window(), (stem + "_FREQUENCY").c_str(), MessageWithText(kLabelToneFrequency, letter).c_str());
    FieldText(view->Window(), (stem + "_PRETIME").c_str(), Message(kLabelTonePretime).c_str());
    FieldText(view->Window(), (stem + "_MIN_TIME").c_str(), Message(kLabelToneMinTime).c_str());
  }
}

// Turns a mode and its code into the text of a KQ/DKQ column: mode 0 gives a fixed message, mode 1
// a number with one decimal, modes 2 and 3 a whole number. The channel window does the conversion
// where there is one.
std::string C_PRINTOUT_WINDOW::FormatValueUnit(std::int32_t mode, std::int32_t code) {
  C_PER_CHANNEL_WINDOW* channels = ChannelView();
  char text[64];
  switch (mode) {
    case 0: return Message(kTextSquelchNone);
    case 1: {
      // Without the window the code is divided by 12 here, so 804 prints as 67.0.
      const double hz = channels != nullptr ? channels->ToShownUnits(code) : code / 12.0;
      std::snprintf(text, sizeof text, "%.1f %s", hz, Message(kTextKqUnit).c_str());
      return text;
    }
    case 2:
    case 3: {
      // The code's three digits as a number: 023 prints as 23.
      const double digits = channels != nullptr ? channels->DecodeDkqCode(code) : 0.0;
      // Mode 3 differs from mode 2 in the minus sign it adds after the unit. Without the window
      // the digits print as 0.
      std::snprintf(text, sizeof text, mode == 2 ? "%.0f %s" : "%.0f %s-", digits, Message(kTextDkqUnit).c_str());
      return text;
    }
    // A mode outside 0 to 3 gives an empty text, and its column stays blank.
    default: return {};
  }
}

// Prints the first of the three channel tables together with the title; the tones and options
// tables begin with their headings or legend and print no title of their own.
void C_PRINTOUT_WINDOW::PrintChannels() {
  C_CHANNEL_TABLE* table = Channels();
  const std::string title = Message(kTitleChannels);
  NewLine();
  PrintLine(title);
  PrintRule(static_cast<int>(title.size()));
  NewLine();
  PrintLine(kListHeading);
  PrintLine(kListUnderline);
  // Testing here and not at the top leaves the title and headings on the page when there is no
  // channel table.
  if (table == nullptr) return;
  auto& wide = workingCodeplug.personality.radioWide;
  for (std::uint16_t n = 1; n <= table->CurrentSize(); ++n) {
    // Channels count from 1, so n runs up to and including CurrentSize. The result is dereferenced
    // at once, so Record(n) must give an object for each of these numbers.
    C_CHANNEL_RECORD_QM230& r = *table->Record(n);
    const RowStart s = StartOf(r, n);
    // A receive-only channel shows 0.000 as its transmit frequency, whatever is stored in
    // TxFrequency.
    const double tx = ValueOf(r.RxOnly) != 0 ? 0.0 : static_cast<double>(ValueOf(r.TxFrequency));
    // The channel holds just a choice between two radio-wide powers: level 1 takes RF_POWER_2, any
    // other level RF_POWER_1. The type is long to match %3ld in kListRow.
    const long power = ValueOf(r.PowerLevel) == 1 ? ValueOf(wide.RF_POWER_2) : ValueOf(wide.RF_POWER_1);
    // The strings made inside this call live until the whole statement ends, so their c_str
    // pointers remain valid while TableRow formats the row.
    PrintLine(TableRow(kListRow, s.mark, s.number, s.alias[0], s.alias[1], s.alias[2], Frequency(tx).c_str(),
                       FormatValueUnit(ValueOf(r.TxDKQMode), ValueOf(r.TxDKQCode)).c_str(), power,
                       Frequency(static_cast<double>(ValueOf(r.RxFrequency))).c_str(),
                       FormatValueUnit(ValueOf(r.RxDKQMode), ValueOf(r.RxDKQCode)).c_str()));
  }
}

void C_PRINTOUT_WINDOW::PrintChannelTones() {
  C_CHANNEL_TABLE* table = Channels();
  // The window is needed for its option lists, which supply the tone letters; without it the tone
  // columns print a dash.
  C_PER_CHANNEL_WINDOW* channels = ChannelView();
  NewLine();
  PrintLine(kTonesHeading);
  PrintLine(kTonesUnderline);
  if (table == nullptr) return;
  // The letter of a tone: the first character of its entry in the channel
  // window's list. The lists with an enable switch have "none" first, so
  // tone v stands at entry v + 1 there.
  auto letter = [channels](const char* list, std::int32_t enabled, std::int32_t tone, std::int32_t first) {
    if (enabled == 0 || channels == nullptr) return '-';
    // With first at 1, tone 2 is looked up as entry 3; with first at 0 it is entry 2. An entry
    // that is not found prints a dash.
    UI_WINDOW_OBJECT* entry = FindOptionItem(channels->GetOptional(list), tone + first);
    return entry != nullptr ? FirstOf(entry->Text()) : '-';
  };
  for (std::uint16_t n = 1; n <= table->CurrentSize(); ++n) {
    C_CHANNEL_RECORD_QM230& r = *table->Record(n);
    const RowStart s = StartOf(r, n);
    // Used twice in the row: as the switch of the key-up tone and as the index of the mode text. A
    // mode of 0 therefore prints a dash for the tone, followed by message 222.
    const std::int32_t mode = ValueOf(r.PTTKeyupMode);
    PrintLine(TableRow(kTonesRow, s.mark, s.number, s.alias[0], s.alias[1], s.alias[2],
                       letter("WFI_PTT_KEYUP_TONE", mode, ValueOf(r.PTTKeyupTone), 0),
                       TextOf(kTextKeyupModes, mode).c_str(),
                       letter("WFI_PTT_DEKEY_TONE", ValueOf(r.PTTDekeyEnable), ValueOf(r.PTTDekeyTone), 1),
                       letter("WFI_CALL1_TONE", ValueOf(r.Call1Enable), ValueOf(r.Call1Tone), 1),
                       letter("WFI_CALL2_TONE", ValueOf(r.Call2Enable), ValueOf(r.Call2Tone), 1)));
  }
}

// The arguments of a row follow kOptionsHeading from left to right, so a new column has to be
// added to the heading, the underline, the format and the argument list alike. TxTOT appears as
// yes or no, not as its value.
void C_PRINTOUT_WINDOW::PrintChannelOptions() {
  C_CHANNEL_TABLE* table = Channels();
  NewLine();
  PrintLine(kOptionsLegend1);
  PrintLine(kOptionsLegend2);
  NewLine();
  PrintLine(kOptionsHeading);
  PrintLine(kOptionsUnderline);
  if (table == nullptr) return;
  for (std::uint16_t n = 1; n <= table->CurrentSize(); ++n) {
    C_CHANNEL_RECORD_QM230& r = *table->Record(n);
    const RowStart s = StartOf(r, n);
    // The AP column turns its field round: AutoResetTxInhibit at 0 prints the yes letter, while
    // the other yes or no columns print it for a value other than 0.
    PrintLine(TableRow(
        kOptionsRow, s.mark, s.number, YesNo(ValueOf(r.TxTOT) != 0), YesNo(ValueOf(r.ForcedMonitorEnable) != 0),
        TextOf(kTextTransmitAdmit, ValueOf(r.TxInhibitMode)).c_str(), YesNo(ValueOf(r.BusyChannelLockout) != 0),
        YesNo(ValueOf(r.AutoResetTxInhibit) == 0), TextOf(kTextSquelchLevels, ValueOf(r.RxSquelch)).c_str(),
        MonitorText(ValueOf(r.Monitor1Squelch)).c_str(), MonitorText(ValueOf(r.Monitor2Squelch)).c_str(),
        TextOf(kTextAutoReset, ValueOf(r.AutoResetMode)).c_str()));
  }
}

}  // namespace kvt

#endif
