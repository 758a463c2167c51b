// The XKD data-signalling and voting sections of the printout: radio-wide, emergency, signalling systems, call list, status, voting.

#include <string>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "dm/sigpool.h"
#include "mmi/printing/printout_plan.h"
#include "mmi/printing/printout_window.h"
#include "platform/variant.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/xkd/w_calist.h"
#include "mmi/xkd/w_signal.h"

namespace kvt {

namespace {

// The titles, legends and headings of these sections are English texts of
// the program's own, not the message file's, stored as the report has
// always printed them ("Promary ID" and the trailing blanks included). The
// status row's last column was "%03s", a zero flag on a text, which printf
// leaves undefined: the column is padded by hand (StatusFormatColumn).
constexpr const char* kStatusRow = "   %1.1s    %1s  %-5.5s   %1s   %-14.14s   %s ";
// In the table formats a pair such as %-4.4s both pads and cuts to four characters, so a long text
// cannot push the later columns out of line: "Enabled" would print as "Enab". The widths match the
// dashes under each heading, so a format and its heading lines have to be changed together.
constexpr const char* kSignalling1 = " %2d  %-4.4s  %-3.3s   %-1.1s   %-4.4s  %-16.16s   %-1.1s    %-1.1s";
// Takes ten arguments, the system number as an int and nine C strings. Their count, order and
// types must agree with the TableRow call in the second table.
constexpr const char* kSignalling2 =
    " %2d  %-4.4s  %-3.3s  %-5.5s  %-2.2s  %-2.2s   %-6.6s   %-1.1s    %-1.1s    %-1.1s";
constexpr const char* kSignalling3 = " %2d  %-4.4s  %-4.4s  %-16.16s   %-1.1s    %-1.1s    %-1.1s";
// The last column is four wide, which just fits the four digits HexWord returns.
constexpr const char* kCallListRow = " %2d  %-9.9s  %-3.3s   %-3.3s    %1.1s    %-15.15s  %-4.4s";

// A shown identity of 0 is no identity: the column says so.
constexpr const char* kNoIdentity = " -";

using ROW = C_PRINTOUT_WINDOW::LABELLED_FIELD;

// Without a prompt the field supplies its own label, as the check boxes do.
ROW Own(const char* field) { return {field, nullptr}; }
ROW Prompted(const char* field, const char* prompt) { return {field, prompt}; }

// The value starts at 0, so an element whose Get leaves it untouched counts as 0, which the
// signalling table shows as no identity.
std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

// Four upper-case hexadecimal digits, most significant first.
std::string HexWord(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  // Fills the text from the right, taking the lowest four bits each time: 0x12AF writes F, A, 2,
  // then 1. Only the low 16 bits are shown, and small values keep their leading zeros, so 0x3F
  // gives "003F".
  for (int i = 3; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

// The status alias column: five blanks with the alias text's characters 1,
// 4 and 7 at 0, 2 and 4. The alias is three characters, so a position past
// its end stays blank.
std::string StatusAliasColumn(const std::string& alias) {
  std::string column(5, ' ');
  for (std::size_t k = 0; k < 3; ++k) {
    // For k = 0, 1, 2 this reads positions 1, 4 and 7 and writes positions 0, 2 and 4. The alias
    // "ABC" has only position 1, so the result is "B" and four blanks; an empty alias gives five
    // blanks.
    const std::size_t from = 1 + 3 * k;
    if (from < alias.size()) column[2 * k] = alias[from];
  }
  return column;
}

// The message format number, padded on the left with '0' to three
// characters as the report has always shown it; a longer text stays whole.
std::string StatusFormatColumn(const std::string& text) {
  // "7" becomes "007" and an empty text "000", while "1234" is returned as it is. The size test
  // has to guard the subtraction: it is unsigned and would wrap to a huge count for a text longer
  // than three.
  return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
}

void C_PRINTOUT_WINDOW::PrintXkdRadioWide() {
  PRINT_VIEW* view = View(kViewXkdRadioWide);
  if (view == nullptr) return;
  PrintTitle("XKD Radio Wide Data");
  view->LoadFields();
  std::vector<ROW> rows = {
      Prompted("WFI_XKD_RETRY_NUM", "TXT_XKD_RETRY_NUM"),
      Prompted("WFI_XKD_ACK_DISP_TIME", "TXT_XKD_ACK_DISP_TIME"),
      Prompted("WFI_XKD_IND_REMINDER", "TXT_XKD_IND_REMINDER"),
      Prompted("WFI_XKD_ID_DISPLAY", "TXT_XKD_ID_DISPLAY"),
      Own("WFI_XKD_SEL_CALL"),
      Own("WFI_XKD_CALL_ALERT"),
      Own("WFI_XKD_RADIO_CHECK"),
  };
  // Types 3 and 4 alone get these two rows; for any other type the list ends with the radio check.
  if (radioType == 3 || radioType == 4) {
    rows.push_back(Own("WFI_XKD_CA_V"));
    rows.push_back(Own("WFI_XKD_QUICK_PTT"));
  }
  PrintFields(view, rows);
}

// The labels here are literal texts and not prompts of the window, so the rows go one at a time
// through FieldText instead of through PrintFields.
void C_PRINTOUT_WINDOW::PrintXkdEmergency() {
  PRINT_VIEW* view = View(kViewXkdEmergency);
  if (view == nullptr) return;
  PrintTitle("XKD Emergency Data");
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  // Differs from ROW in its second member: that is the label text itself, not the name of a
  // prompt.
  struct LABEL {
    const char* field;
    const char* label;  // null: the check box's own text
  };
  static constexpr LABEL kRows[] = {
      {"WFI_XKD_EMER_ALARM", nullptr},
      {"WFI_XKD_LONG_KEY_DURATION", "Long Key Press Duration"},
      {"WFI_XKD_EMER_TX_TIME", "Emergency Tx Time (s)"},
      {"WFI_XKD_EMER_RX_TIME", "Emergency Rx Time (s)"},
      {"WFI_XKD_EMER_CYCLES", "Emergency Cycles"},
      {"WFI_XKD_EMER_ON_OFF", nullptr},
      {"WFI_XKD_SILENT_EMER", nullptr},
      {"WFI_XKD_EMER_REVERT_RET", nullptr},
      {"WFI_XKD_EMER_RVT_CHN", "Revert Channel"},
      {"WFI_XKD_EMER_SQUELCH", "Emergency Squelch"},
      {"WFI_XKD_EMER_MIC_SOURCE", "Emergency Mic. Source"},
      {"WFI_XKD_EMER_MIC_GAIN", "Emergency Mic. Gain"},
      {"WFI_XKD_EMER_POLITE_TRY", "Polite Tries"},
      {"WFI_XKD_EMER_IMPOLITE_TRY", "Impolite Tries"},
      {"WFI_XKD_EMER_POLITE_FIRST", nullptr},
      {"WFI_XKD_ACK_DELAY_DURATION", "Acknowledge Delay Duration"},
      {"WFI_XKD_QUEUE_REJECT", "Queue Reject Time (s)"},
      {"WFI_XKD_EMER_ACK_ALERT", nullptr},
      {"WFI_XKD_EMER_EXIT_ALERT", nullptr},
      {"WFI_XKD_EMER_ACTIVATE_ALERT", nullptr},
  };
  for (const LABEL& row : kRows) FieldText(window, row.field, row.label);
}

// Prints the signalling pool as three tables, each running over all systems from 1 to count. The
// view shows one system at a time, so every system is loaded three times, once per table. Most
// columns are the window's texts; the pool record is consulted only to decide whether an identity
// is set.
void C_PRINTOUT_WINDOW::PrintSignalling() {
  auto* view = ViewOf<C_SIGNALLING_WINDOW>(kViewSignalling);
  if (view == nullptr) return;
  C_SIGNALLING_POOL* pool = workingCodeplug.personality.SignallingPool();
  // A missing pool counts as an empty one. The early return below then also guarantees that pool
  // is not null wherever the first table calls Get.
  const std::uint16_t count = pool != nullptr ? pool->Count() : 0;
  PrintTitle("Signalling Data");
  // The title is already out at this point, so an empty pool leaves a heading with one explaining
  // line and no tables.
  if (count == 0) {
    PrintLine("The Signalling Pool is empty.");
    return;
  }
  UIW_WINDOW* window = view;
  // Reads whatever the view holds at the moment of the call, so show(i) must have run for the
  // wanted system first.
  auto text = [&](const char* field) { return ShownText(window, field, true); };
  // The pager has to be set before the load, since the load is what brings the chosen system's
  // values into the fields. Systems count from 1, the same index pool->Get takes.
  auto show = [&](std::uint16_t i) {
    view->Shown().pager.current = i;
    view->LoadFields();
  };

  NewLine();
  PrintLine("( SIG = Signalling Number, PID = Promary ID,");
  PrintLine("  VID = Variable ID, CON = Console, APT = Ack Pretime");
  PrintLine("  CRM = Call Reminder, DeD = Decode Display )");
  NewLine();
  PrintLine("SIG  PID   VID  CON  APT   CALL TYPE         CRM  DeD");
  PrintLine("---  ----  ---  ---  ----  ----------------  ---  ---");
  for (std::uint16_t i = 1; i <= count; ++i) {
    show(i);
    C_SIGNALLING_SYSTEM* system = pool->Get(i);
    // The stored value decides, not the shown text. A record that cannot be fetched is treated
    // like an identity of 0, and both print " -".
    const bool primary = system != nullptr && ValueOf(system->PrimaryID) != 0;
    const bool variable = system != nullptr && ValueOf(system->VariableID) != 0;
    const std::string pid = primary ? ShownText(window, "WFI_SIGNAL_PID", false) : kNoIdentity;
    const std::string vid = variable ? ShownText(window, "WFI_SIGNAL_VID", false) : kNoIdentity;
    // Only a type-2 radio has a call type per system.
    const std::string callType = radioType == 2 ? text("WFI_SIGNAL_CALL_TYPE") : " N/A ";
    // The strings returned by text() are temporaries, but they live until the end of this whole
    // statement, so their c_str() pointers are still valid while TableRow formats the line.
    // Storing such a pointer in a variable first would leave it dangling.
    PrintLine(TableRow(kSignalling1, i, pid.c_str(), vid.c_str(), text("WFI_SIGNAL_CONSOLE").c_str(),
                       text("WFI_SIGNAL_ACK_PRETIME").c_str(), callType.c_str(),
                       text("WFI_SIGNAL_CALL_REMINDER").c_str(), text("WFI_SIGNAL_DECODE_DISPLAY").c_str()));
  }

  NewLine();
  PrintLine("( SIG = Signalling Number, PTTt = PTT Pretime, PPa = Polite Patient Time,");
  PrintLine("  Wait = Fixed Retry Wait Time, M = M Constant, SYN = Preamble Bit Sync Number, ");
  PrintLine("  KEYM = Keyup Mode, TPT = Trailing PTT ID, ST = Sidetone, SST = Short Sidetone ");
  NewLine();
  PrintLine("SIG  PTTt  PPa  Wait   M   SYN  KEYM     TPT  ST   SST");
  PrintLine("---  ----  ---  -----  --  ---  ------   ---  ---  ---");
  for (std::uint16_t i = 1; i <= count; ++i) {
    // Needed again because the loop before left the view on the last system.
    show(i);
    PrintLine(TableRow(kSignalling2, i, text("WFI_SIGNAL_PTT_PRETIME").c_str(),
                       text("WFI_SIGNAL_POLITE_PATIENT").c_str(), text("WFI_SIGNAL_FIXED_RETRY").c_str(),
                       text("WFI_SIGNAL_M").c_str(), text("WFI_SIGNAL_PRE_BIT_SYNC").c_str(),
                       text("WFI_SIGNAL_KEYUP_MODE").c_str(), text("WFI_SIGNAL_TRAILING_PTT_ID").c_str(),
                       text("WFI_SIGNAL_SIDETONE").c_str(), text("WFI_SIGNAL_SHORT_SIDETONE").c_str()));
  }

  NewLine();
  PrintLine("( SIG = Signalling Number, HOFT = Dos Holdoff,");
  PrintLine("  COAT = DOS Coast Timer, DOS BOTH = DOS Both Criteria,");
  PrintLine("  MUT = DOS Mute, CAT = CA Decode Tone, SCT = SC Decode Tone )");
  NewLine();
  PrintLine("SIG  HOFT  COAT  DOS BOTH          MUT  CAT  SCT");
  PrintLine("---  ----  ----  ----------------  ---  ---  ---");
  for (std::uint16_t i = 1; i <= count; ++i) {
    // As in the other tables, the row is read only after its system is loaded; the number in the
    // first column is the same i.
    show(i);
    PrintLine(TableRow(kSignalling3, i, text("WFI_SIGNAL_DOS_HOLDOFF").c_str(),
                       text("WFI_SIGNAL_DOS_COAST").c_str(), text("WFI_SIGNAL_DOS_BOTH").c_str(),
                       text("WFI_SIGNAL_DOS_MUTE").c_str(), text("WFI_SIGNAL_CA_DEC_TONE").c_str(),
                       text("WFI_SIGNAL_SELCALL_DEC_TONE").c_str()));
  }
}

// Prints one row per call list entry, loading the view anew for each. The columns are the window's
// texts except the call ID, which is taken from the pool record and written in hexadecimal.
void C_PRINTOUT_WINDOW::PrintCallList() {
  auto* view = ViewOf<C_CALL_LIST_WINDOW>(kViewCallList);
  if (view == nullptr) return;
  C_CALL_LIST_POOL* pool = workingCodeplug.personality.CallListPool();
  const std::uint16_t count = pool != nullptr ? pool->Count() : 0;
  PrintTitle("Call List Data");
  if (count == 0) {
    PrintLine("The Call List Pool is empty.");
    return;
  }
  UIW_WINDOW* window = view;
  auto text = [&](const char* field) { return ShownText(window, field, true); };
  NewLine();
  PrintLine("( CL = Call Entry Number, ALIAS = Display Alias,");
  PrintLine("  REV = Revert Channel, SIG = Signalling Index,");
  PrintLine("  ACK = Ack Expected, ID = Call ID )");
  NewLine();
  PrintLine(" CL    ALIAS    REV   SIG   ACK   CALL SERVICE      ID");
  PrintLine("----  -------   ---   ---   ---   ---------------  ----");
  for (std::uint16_t i = 1; i <= count; ++i) {
    // Selects the entry for the load that follows; in the other order each row would show the
    // entry selected before it.
    view->Shown().pager.current = i;
    view->LoadFields();
    C_CALL_LIST_ENTRY* entry = pool->Get(i);
    // An entry that cannot be fetched prints as "0000". The cast to unsigned makes the digit
    // extraction well defined for negative values too: -1 prints as "FFFF".
    const std::string id = HexWord(entry != nullptr ? static_cast<std::uint32_t>(ValueOf(entry->CallID)) : 0);
    PrintLine(TableRow(kCallListRow, i, text("WFI_CL_DISPLAY_ALIAS").c_str(), text("WFI_CL_REVERT_CHAN").c_str(),
                       text("WFI_CL_SIG_INDEX").c_str(), text("WFI_CL_ACK_EXPECT").c_str(),
                       text("WFI_CL_CALL_SERVICE").c_str(), id.c_str()));
  }
}

void C_PRINTOUT_WINDOW::PrintStatus() {
  PRINT_VIEW* view = View(kViewXkdStatus);
  if (view == nullptr) return;
  PrintTitle("Status Data");
  NewLine();
  // One load is enough for the whole section: the eight statuses have fields of their own,
  // numbered by suffix, and are not paged through one set as the signalling systems are.
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  // The status window binds no revert channel: the row stays, as the report
  // has always had it, and prints what a layout gives the field, else "---".
  if (window != nullptr && window->GetOptional("WFI_STA_REVT_CHAN") != nullptr) {
    FieldText(window, "WFI_STA_REVT_CHAN", "Status Revert Channel");
  } else {
    PrintLabelValue("Status Revert Channel", "---");
  }
  FieldText(window, "WFI_STA_POWERUP", "Powerup Mode");
  FieldText(window, "WFI_STA_DESIGNATE", "Designate Status");
  NewLine();
  NewLine();
  PrintLine("( DAL = Display Alias, ALIAS = Display Alias,");
  PrintLine("  MSGID = Status Message Number )");
  NewLine();
  PrintLine("Status ENA ALIAS  DAL  STATUS FORMAT   MSGID");
  PrintLine("------ --- -----  ---  --------------  -----");
  for (int k = 1; k <= 8; ++k) {
    // Serves twice, as the text of the first column and as the suffix of the field names: k = 3
    // reads "WFI_STATUS_3", "WFI_ALIAS_3" and so on.
    const std::string s = std::to_string(k);
    auto text = [&](const char* prefix) { return ShownText(window, (prefix + s).c_str(), true); };
    const std::string dal = StatusAliasColumn(text("WFI_ALIAS_"));
    const std::string format = StatusFormatColumn(text("WFI_MSG_FORMAT_"));
    // The arguments follow the format's order, which the variable names do not make plain: dal
    // fills the column headed ALIAS, the WFI_ALIAS_ENA_ text the one headed DAL, and format, the
    // padded number, the one headed MSGID.
    PrintLine(TableRow(kStatusRow, s.c_str(), text("WFI_STATUS_").c_str(), dal.c_str(),
                       text("WFI_ALIAS_ENA_").c_str(), text("WFI_FORMAT_").c_str(), format.c_str()));
  }
}

// The title is a text of the program, but the labels come from the window's prompts, so this
// section can use PrintFields. The fast-vote enable row has no prompt and goes in through Own.
void C_PRINTOUT_WINDOW::PrintVoting() {
  PRINT_VIEW* view = View(kViewVoting);
  if (view == nullptr) return;
  PrintTitle("Voting data");
  view->LoadFields();
  PrintFields(view, {
                        Prompted("WFI_FAST_VOTE_THRESHOLD", "TXT_FAST_VOTE_THD"),
                        Prompted("WFI_VOTE_THD", "TXT_VOTE_THD"),
                        Prompted("WFI_DROPOUT_THD", "TXT_DROPOUT_THD"),
                        Own("WFI_FAST_VOTE_ENA"),
                    });
}

}  // namespace kvt

#endif
