// The report header and the radio-wide sections of the printout.

#include <cstdio>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "mmi/printing/printout_plan.h"
#include "mmi/printing/printout_window.h"
#include "platform/variant.h"
#include "rif/models.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/radiowide/scan_window.h"
#endif

namespace kvt {

// The QM230 family's header and sections are in print_qm230.cpp.
#if defined(KVT_VARIANT_KVTW)

namespace {

// Prints the report header and the sections for radio-wide settings, scan lists, GP lines and
// emergency. The header reads the model record and the model table directly. Each other section
// asks for its print view, prints nothing if there is none, and otherwise loads the view and hands
// a list of rows to PrintFields. A row pairs a field name with the source of its label: a prompt,
// a message with a number, or neither. Loading has to come before PrintFields, because the printed
// values are the texts the view's fields hold at that moment.
constexpr MessageId kTextReportTitle = 284;
constexpr MessageId kTextReportProgram = 285;
constexpr MessageId kTextModelNumber = 286;
constexpr MessageId kTextSerialNumber = 287;
constexpr MessageId kTextCodeplugVersion = 288;

// The width PrintHeader gives to PrintWrapped for the user's comment; it does not affect the other
// header lines.
constexpr int kCommentWidth = 70;
// A stored rule, as long as the header has always been wide.
constexpr const char* kHeaderRule = "---------------------------------------------------------------";

}  // namespace

void C_PRINTOUT_WINDOW::PrintHeader() {
  // The wrapped lines go into a member, so they outlast this call, and a further call replaces
  // them.
  wrappedComment = PrintWrapped(comment, kCommentWidth);
  C_MODEL_BLOCK& model = workingCodeplug.radioData.model;
  const MODEL_ROW& row = workingCodeplug.image.ModelRow();
  // GetText hands the text back through this pointer. Starting from null lets the serial line
  // below tell that no text came back and print an empty one; joining a null pointer to a
  // std::string would be undefined. The model number is tested for the same reason.
  const char* serial = nullptr;
  model.SerialNumber.GetText(serial);
  PrintLine(kHeaderRule);
  PrintLine(Message(kTextReportTitle));
  PrintLine(Message(kTextReportProgram));
  NewLine();
  // The labels are the message file's: no room limit, so the lines are built
  // as strings, not in a fixed buffer.
  PrintLine("                   " + Message(kTextModelNumber) + ": " +
            (row.modelNumber != nullptr ? row.modelNumber : "") + " ");
  PrintLine("                    " + Message(kTextSerialNumber) + ": " + (serial != nullptr ? serial : "") + " ");
  // The two numbers are joined without padding, so major 2 and minor 5 print as "2.5", and minor
  // 10 as "2.10".
  PrintLine("                         " + Message(kTextCodeplugVersion) + ": " +
            std::to_string(model.VersionMajor.Value()) + "." + std::to_string(model.VersionMinor.Value()));
  NewLine();
  // An empty comment wraps to one empty line, which is no paragraph.
  if (!(wrappedComment.size() == 1 && wrappedComment.front().empty())) {
    for (const std::string& text : wrappedComment) PrintLine(text);
  }
  PrintLine(kHeaderRule);
}

namespace {

constexpr MessageId kTitleRadioWide = 294;
// One message serves all six button rows; the row's number tells them apart.
constexpr MessageId kLabelButton = 295;
constexpr MessageId kLabelHandsetButton = 296;
constexpr MessageId kTitleScanList = 297;
constexpr MessageId kLabelScanChannel = 298;
constexpr MessageId kTextScanEnd = 299;
constexpr MessageId kTitleGpLines = 300;
constexpr MessageId kLabelGpMode = 301;
constexpr MessageId kLabelGpLevel = 302;
constexpr MessageId kTitleEmergency = 303;

using ROW = C_PRINTOUT_WINDOW::LABELLED_FIELD;

// The null prompt says that no separate prompt supplies the label. The message and number are left
// at their defaults.
ROW Own(const char* field) { return {field, nullptr}; }
// The second name says where the label is taken from, so the printout uses the window's wording
// and needs no message of its own.
ROW Prompted(const char* field, const char* prompt) { return {field, prompt}; }
// For rows that share one message: Numbered("WFI_GP3_MODE", kLabelGpMode, 3) labels the third GP
// line with the same message as the other five.
ROW Numbered(const char* field, MessageId message, long number) { return {field, nullptr, message, number}; }

}  // namespace

// Collects all rows first and prints them with a single PrintFields call. Two rows depend on the
// radio, the 20 kHz spacing and the external alarm delay, which is why the list is built in
// pieces; a new row belongs at the place where it should appear in the list.
void C_PRINTOUT_WINDOW::PrintRadioWide() {
  PRINT_VIEW* view = View(kViewRadioWide);
  // The test comes before the title, so a missing view leaves no heading without content.
  if (view == nullptr) return;
  PrintTitle(Message(kTitleRadioWide));
  view->LoadFields();
  std::vector<ROW> rows;
  // n counts from 1 because it is also the number in the label, while the array counts from 0: n =
  // 1 takes kButtons[0], "WFI_BUTTON1".
  for (int n = 1; n <= 6; ++n) {
    static const char* const kButtons[] = {"WFI_BUTTON1", "WFI_BUTTON2", "WFI_BUTTON3",
                                           "WFI_BUTTON4", "WFI_BUTTON5", "WFI_BUTTON6"};
    rows.push_back(Numbered(kButtons[n - 1], kLabelButton, n));
  }
  // The handset button continues the count at 7 but has its own message.
  rows.push_back(Numbered("WFI_BUTTON_HHCM", kLabelHandsetButton, 7));
  rows.insert(rows.end(), {
                              Prompted("WFI_RF_POWER_1", "TXT_PWR_1"),
                              Prompted("WFI_RF_POWER_2", "TXT_PWR_2"),
                              Prompted("WFI_TX_TOT", "TXT_TOT_TIME"),
                              Prompted("WFI_TX_TOT_REKEY", "TXT_REKEY_INHIBIT"),
                              Prompted("WFI_PRE_TOT_ALERT", "TXT_TX_PRE_ALERT"),
                              Prompted("WFI_FORCED_MONITOR_MODE", "TXT_FORCED_MON_MODE"),
                              Prompted("WFI_FORCED_MON_ALERT", "TXT_FORCED_MON_ALERT"),
                              Prompted("WFI_PERIOD_ID_REPEAT", "TXT_PERIOD_ID_REPEAT"),
                              Prompted("WFI_MIN_KEY_ID_REPEAT", "TXT_MIN_KEY"),
                              Prompted("WFI_V5_HOLD_TIME", "TXT_V5_HOLD_TIME"),
                              Own("WFI_TX_LED"),
                          });
  // A 12.5 kHz radio has no 20 kHz spacing to choose; a model the table
  // does not know is shown the choice.
  if (workingCodeplug.image.ModelRow().channelSpacing != 12500) rows.push_back(Own("WFI_CHAN_SPACING_20KHZ"));
  rows.push_back(Prompted("WFI_AUTORESET_TIME", "TXT_AUTORESET_TIME"));
  rows.push_back(Prompted("WFI_EXT_ALARM_MODE", "TXT_EXT_ALARM_MODE"));
  rows.push_back(Prompted("WFI_EXT_ALARM_DURATION", "TXT_EA_DURATION"));
  // Both ends are included: types 2, 3 and 4 get the delay row, types 1 and 5 do not.
  if (radioType >= 2 && radioType <= 4) rows.push_back(Prompted("WFI_EXT_ALARM_DELAY", "TXT_EXT_ALARM_DELAY"));
  rows.insert(rows.end(), {
                              Prompted("WFI_HOOK", "TXT_HOOK"),
                              Prompted("WFI_AUTH_REQ_MON", "TXT_AUTH_REQUEST"),
                              Own("WFI_CHAN_BUSY_LED"),
                              Prompted("WFI_POWER_UP_MODE", "TXT_PWR_UP_CHAN"),
                              Prompted("WFI_POWER_UP_CHANNEL", "TXT_DESIG_CHAN"),
                              Prompted("WFI_DEFAULT_MODE", "TXT_DEFAULT_ENTRY_MODE"),
                              Prompted("WFI_DEFAULT_TIME", "TXT_DEFAULT_TIME"),
                              Prompted("WFI_MEMORY_CHANNEL1", "TXT_MEM_CHAN_1"),
                              Own("WFI_MEMORY_CHANNEL1_PROGRAM"),
                              Prompted("WFI_MEMORY_CHANNEL2", "TXT_MEM_CHAN_2"),
                              Own("WFI_MEMORY_CHANNEL2_PROGRAM"),
                              Prompted("WFI_MIC_GAIN", "TXT_MIC_GAIN_ADJUST"),
                              Own("WFI_IGNITION_OVERRIDE"),
                              Own("WFI_HANDSET_AUDIO"),
                              Own("WFI_PTT_EXTERNAL_MIC"),
                              Prompted("WFI_PWR_UP_ALERT", "TXT_PWR_UP_ALERT"),
                              Prompted("WFI_ACCEPT_PRESS_ALERT", "TXT_KEYPAD_ACK_ALERT"),
                              Prompted("WFI_BUTTON_ERR_ALERT", "TXT_BUTT_ERROR_ALERT"),
                              Prompted("WFI_CALL_REMINDER_ALERT", "TXT_CALL_REMIND_ALERT"),
                              Prompted("WFI_IND_CALL_ALERT", "TXT_CALL_ALERT"),
                              Prompted("WFI_GRP_CALL_ALERT", "TXT_GRP_CALL_ALERT"),
                              Prompted("WFI_ENGAGED", "TXT_ENGAGED_ALERT"),
                              Prompted("WFI_SCAN_PRI_CHAN_ALERT", "TXT_SCAN_PRI_CHAN_ALERT"),
                              Prompted("WFI_SCAN_START_ALERT", "TXT_SCAN_START_ALERT"),
                              Prompted("WFI_FIXED_VOL", "TXT_FIXED_ALERT_VOL"),
                              Prompted("WFI_VARIABLE_VOLUME", "TXT_VAR_ALERT_VOL"),
                              Prompted("WFI_MINIMUM_VOLUME", "TXT_MIN_RADIO_VOL"),
                              Prompted("WFI_SIDE_VOL", "TXT_SIDE_TONE_VOL"),
                          });
  PrintFields(view, rows);
}

// Prints both scan lists through one view and one set of rows. ViewOf is used instead of View
// because the list is chosen through a setter of the scan window itself, which the general view
// interface does not offer.
void C_PRINTOUT_WINDOW::PrintScanLists() {
  auto* view = ViewOf<C_PER_SCAN_WINDOW>(kViewScan);
  if (view == nullptr) return;
  // The rows below are built from c_str() pointers into these strings. The vector is therefore
  // filled completely before the first row is made and must stay unchanged until the last
  // PrintFields: a later push_back could reallocate, move the strings and leave the pointers
  // dangling.
  std::vector<std::string> slots;
  for (int n = 1; n <= kScanListEntries; ++n) slots.push_back("WFI_SCAN_CHANNEL" + std::to_string(n));
  std::vector<ROW> rows;
  for (int n = 1; n <= kScanListEntries; ++n)
    rows.push_back(Numbered(slots[static_cast<std::size_t>(n - 1)].c_str(), kLabelScanChannel, n));
  rows.insert(rows.end(), {
                              Prompted("WFI_SCAN_TX_MODE", "TXT_SCAN_TX_MODE"),
                              Prompted("WFI_SCAN_PRESET_CHN_A", "TXT_SCAN_DESIG_CHAN"),
                              Prompted("WFI_SCAN_RESET_TIME", "TXT_SCAN_HANG"),
                              Prompted("WFI_SCAN_SWEEP_TIME", "TXT_SCAN_SWEEP"),
                              Prompted("WFI_SCAN_PRI_CHN_A", "TXT_SCAN_PRI_CHAN"),
                              Prompted("WFI_SCAN_PRI_TIME_A", "TXT_SCAN_PRI_TIME"),
                              Own("WFI_SCAN_TALKBACK"),
                              Own("WFI_SCAN_MUTE_OVERIDE"),
                              Own("WFI_SCAN_INC_CURR_CHN"),
                              Own("WFI_SCAN_NUISANCE_RESET"),
                              Own("WFI_SCAN_AUTO_ACK"),
                              Own("WFI_SCAN_LED"),
                          });
  // The window shows one list at a time in one set of fields.
  for (std::int16_t list = 1; list <= 2; ++list) {
    // The order is select, load, print. Without a fresh load after the selection, the second pass
    // would print the texts of list 1 under the title of list 2.
    view->Shown().SetListNumber(list);
    view->LoadFields();
    PrintTitle(MessageWith(kTitleScanList, list));
    PrintFields(view, rows);
  }
  // Stands after the loop, so it closes the two lists together and appears once.
  PrintLine(Message(kTextScanEnd));
}

// Mode and level alternate, so the two rows of a line stay together: mode 1, level 1, mode 2,
// level 2 and so on, twelve rows, followed by the power-up delay.
void C_PRINTOUT_WINDOW::PrintGpLines() {
  PRINT_VIEW* view = View(kViewGpLines);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleGpLines));
  view->LoadFields();
  // This array and kLevels run in parallel: the same index means the same GP line. Both need an
  // entry for every pass of the loop below, which reads indexes 0 to 5.
  static const char* const kModes[] = {"WFI_GP1_MODE", "WFI_GP2_MODE", "WFI_GP3_MODE",
                                       "WFI_GP4_MODE", "WFI_GP5_MODE", "WFI_GP6_MODE"};
  static const char* const kLevels[] = {"WFI_GP1_LEVEL", "WFI_GP2_LEVEL", "WFI_GP3_LEVEL",
                                        "WFI_GP4_LEVEL", "WFI_GP5_LEVEL", "WFI_GP6_LEVEL"};
  std::vector<ROW> rows;
  for (int n = 1; n <= 6; ++n) {
    rows.push_back(Numbered(kModes[n - 1], kLabelGpMode, n));
    rows.push_back(Numbered(kLevels[n - 1], kLabelGpLevel, n));
  }
  rows.push_back(Prompted("WFI_PWR_UP_DELAY", "TXT_PWR_UP_DELAY"));
  PrintFields(view, rows);
}

// No row here depends on the radio type, so the list is passed straight to PrintFields. The
// temporary rows live until that call returns.
void C_PRINTOUT_WINDOW::PrintEmergency() {
  PRINT_VIEW* view = View(kViewEmergency);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleEmergency));
  view->LoadFields();
  PrintFields(view, {
                        Prompted("WFI_EMER_DEBOUNCE_TIME", "TXT_EMER_DEBOUNCE_TIME"),
                        Prompted("WFI_EMER_TX_TIME", "TXT_EMER_TX_TIME"),
                        Prompted("WFI_EMER_RX_TIME", "TXT_EMER_RX_TIME"),
                        Prompted("WFI_EMER_CYCLES", "TXT_EMER_CYCLES"),
                        Own("WFI_EMER_SECRET"),
                        Own("WFI_EMER_ONOFF_ENA"),
                        Own("WFI_EMER_PULSE_TONE"),
                        Prompted("WFI_EMER_SQUELCH", "TXT_EMER_SQUELCH"),
                        Prompted("WFI_EMER_ENC_SEQ", "TXT_EMER_ENC_TGM"),
                        Prompted("WFI_EMER_RVT_CHAN", "TXT_EMER_RVT_CHN"),
                        Prompted("WFI_EMER_MIC_SRC", "TXT_EMER_MIC_SOURCE"),
                        Prompted("WFI_EMER_MIC_GAIN", "TXT_EMER_MIC_GAIN"),
                    });
}

#endif

}  // namespace kvt
