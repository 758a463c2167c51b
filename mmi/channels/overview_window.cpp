// The channel overview: all channels in one table.

#include "mmi/channels/overview_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

namespace kvt {

namespace {

// Shows the channels as rows of one table and lets each row's frequencies and squelch be edited in
// place. RowFunction, set as the user function of the row template, loads the current channel's
// working record into windowRecord, moves it to or from the row's fields through ExchangePage and
// writes it back. windowRecord is one buffer shared by all rows, so it has to hold the right
// channel before fields are stored into it. Edits thus reach the working codeplug row by row; Ok
// copies the channels on to the saved codeplug, Cancel copies them back from it.
constexpr const char* kModule = "mmi/overview";
constexpr EVENT_TYPE kEventToneConfirmed = 30031;
// The code a DKQ row shows when the stored code is none of the table's.
constexpr std::int32_t kFallbackDkqCode = 23;

// Zero entries of the table are passed over, so 0, which TextNumber gives for an empty field,
// never counts as a code.
bool IsDkqTableCode(std::int32_t value) {
  for (std::uint32_t code : dkqCodeTable) {
    if (code != 0 && static_cast<std::int32_t>(code) == value) return true;
  }
  return false;
}

// strtod reads the leading number and stops at the first character that does not fit; text without
// a number gives 0.
double TextNumber(UI_WINDOW_OBJECT* field) {
  if (field == nullptr) return 0.0;
  const std::string text = field->Text();
  return std::strtod(text.c_str(), nullptr);
}

void SetFieldText(UI_WINDOW_OBJECT* field, const char* text) {
  if (field == nullptr) return;
  field->SetText(text);
  field->Information(kInfoStatusChanged, nullptr);
}

// Put on the queue from the window, so that the main window closes this
// one and no other.
void PostFrom(UI_WINDOW_OBJECT* window, EVENT_TYPE type) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT event(type);
  event.origin = window;
  UI_WINDOW_OBJECT::eventManager->Put(event);
}

// The row and header functions are static and have no window of their own, so they climb the
// parents from the object they are given. Null when no overview encloses it.
C_OVERVIEW_WINDOW* OverviewOf(UI_WINDOW_OBJECT* object) {
  for (UI_WINDOW_OBJECT* at = object; at != nullptr; at = at->Parent()) {
    if (auto* overview = dynamic_cast<C_OVERVIEW_WINDOW*>(at)) return overview;
  }
  return nullptr;
}

}  // namespace

// The command must have a row in the window table: the result of the lookup is used unchecked,
// here and in the destructor. Without a layout the constructor stops before the asserts and the
// count, which is why later methods test the table and template for null.
C_OVERVIEW_WINDOW::C_OVERVIEW_WINDOW(std::int32_t commandCode, UI_WINDOW_OBJECT* openedBy)
    : C_CHANNEL_WINDOW(FindWindowByCommand(commandCode)->windowName), command(commandCode), opener(openedBy) {
  table = dynamic_cast<UIW_TABLE*>(GetOptional("WFI_CHAN_TAB"));
  rowTemplate = GetOptional("WFI_CHAN_REC");
  rowHeader = GetOptional("WFI_CHAN_HEADER");
  if (!LayoutLoaded()) return;
  if (table == nullptr) AssertFailed(kModule, 100);
  if (rowTemplate == nullptr) AssertFailed(kModule, 101);
  if (rowHeader == nullptr) AssertFailed(kModule, 102);
  channelCount = ChannelCount(false);
  recordCount = channelCount;
  if (CHANNEL_WINDOW_RECORD* first = WorkingRecord(1)) AssignRecord(windowRecord, *first);
}

C_OVERVIEW_WINDOW::~C_OVERVIEW_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command);
  // Cleared only while it still points here, so a window registered later under the same command
  // keeps its entry.
  if (row->openWindow == this) row->openWindow = nullptr;
}

void C_OVERVIEW_WINDOW::FindRowFields() {
  if (rowTemplate == nullptr) return;
  txFrequency = rowTemplate->GetOptional("WFI_OVERVIEW_TX_FREQ");
  rxFrequency = rowTemplate->GetOptional("WFI_OVERVIEW_RX_FREQ");
  // Going by their use, the fields named CODE are the lists that choose the squelch mode, and
  // those named FREQ hold the tone or DKQ code as text.
  txMode = rowTemplate->GetOptional("WFI_OVERVIEW_ENCODE_KQ_CODE");
  rxMode = rowTemplate->GetOptional("WFI_OVERVIEW_DECODE_KQ_CODE");
  txCode = rowTemplate->GetOptional("WFI_OVERVIEW_ENCODE_KQ_FREQ");
  rxCode = rowTemplate->GetOptional("WFI_OVERVIEW_DECODE_KQ_FREQ");
  // The assert number tells which field is missing by its place in the list: without rxMode, the
  // fourth, it is 113.
  std::uint16_t line = 110;
  for (UI_WINDOW_OBJECT* field : {txFrequency, rxFrequency, txMode, rxMode, txCode, rxCode}) {
    if (field == nullptr) AssertFailed(kModule, line);
    ++line;
  }
}

// Turns the table's 0-based row into a 1-based channel number, row 0 into channel 1. 0 means no
// channel, and WorkingRecord answers that with null.
std::uint16_t C_OVERVIEW_WINDOW::CurrentChannel() const {
  if (table == nullptr) return 0;
  const std::int32_t row = table->CurrentRecord();
  if (row < 0 || row >= channelCount) return 0;
  return static_cast<std::uint16_t>(row + 1);
}

EVENT_TYPE C_OVERVIEW_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

EVENT_TYPE C_OVERVIEW_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: {
      const EVENT_TYPE result = C_CHANNEL_WINDOW::Event(event);
      FindRowFields();
      return result;
    }
    case kEventComboChosen:
      if constexpr (kIsKvtw) {
        FindRowFields();
        if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(CurrentChannel())) {
          // The check needs the record as it was before the choice, to see which side changed and
          // to restore it on refusal. It therefore runs before StoreAndReload writes the fields
          // into the record.
          AssignRecord(windowRecord, *working);
          CheckKqAgainstDkq();
        }
      }
      StoreAndReload();
      return event.type;
    case kEventToneConfirmed: StoreAndReload(); return event.type;
    default: break;
  }
  return C_CHANNEL_WINDOW::Event(event);
}

void C_OVERVIEW_WINDOW::StoreAndReload() {
  CHANNEL_WINDOW_RECORD* working = WorkingRecord(CurrentChannel());
  if (working == nullptr) return;
  // The choice just made is stored before the row is shown again, or the
  // reload would put the old one back.
  ExchangePage(1);
  // Showing the record again makes the row display what was really stored: a KQ tone typed as 300
  // comes back as 255.0.
  ExchangePage(0);
  AssignRecord(*working, windowRecord);
}

// Settles a row with KQ on one side and DKQ on the other. Example: the record has KQ (1) on both
// sides and the user sets receive to DKQ (2). tx still equals the record, so on yes transmit is
// set to 2 as well; on no both sides are shown again from the record.
void C_OVERVIEW_WINDOW::CheckKqAgainstDkq() {
  const std::int32_t tx = SelectedOptionNumber(txMode);
  const std::int32_t rx = SelectedOptionNumber(rxMode);
  // The DKQ numbers 2 and 3 (inverted) both lie above KQ, so one comparison covers them. No
  // squelch on one side, or DKQ against inverted DKQ, is no conflict.
  const bool conflict = (tx == squelchKq && rx >= squelchDkq) || (rx == squelchKq && tx >= squelchDkq);
  if (!conflict) return;
  if (ShowMessage(kCaptionKqDkq, kTextKqDkq, true)) {
    // The side that differs from the record is the one just changed; the
    // other follows it.
    if (tx == windowRecord.TxDKQMode.Value()) {
      FieldBySuffix(txMode, rx);
    } else {
      FieldBySuffix(rxMode, tx);
    }
    return;
  }
  // The mode lists are restored before the codes, because ExchangeCode formats a code by the
  // list's current entry.
  FieldExchangeOption(txMode, &windowRecord.TxDKQMode, 0);
  FieldExchangeOption(rxMode, &windowRecord.RxDKQMode, 0);
  ExchangeCode(txMode, txCode, windowRecord.TxDKQCode, 0);
  ExchangeCode(rxMode, rxCode, windowRecord.RxDKQCode, 0);
}

// Moves one side's code between its text field and the record; flag 1 stores, 0 shows. The same
// number means a tone or a DKQ code depending on the mode, which is read from the list on the
// screen and not from the record, so the list must be right first.
void C_OVERVIEW_WINDOW::ExchangeCode(UI_WINDOW_OBJECT* modeField, UI_WINDOW_OBJECT* codeField,
                                     C_CODEPLUG_ELEMENT& code, std::int16_t flag) {
  if (codeField == nullptr) return;
  if (flag != 0) {
    const std::int32_t n = SelectedOptionNumber(modeField);
    const double v = TextNumber(codeField);
    if (n == squelchNone) {
      code.Set(0);
    } else if (n == squelchKq) {
      double tone = v;
      // An empty or unreadable tone arrives as 0 and is stored as 65 Hz.
      if (tone < kLowestTone) tone = kLowestTone;
      if (tone > kHighestTone) tone = kHighestTone;
      // Adding 0.5 before the cast rounds to the nearest unit; the cast alone would turn 884.9999
      // into 884.
      code.Set(static_cast<std::int32_t>(ToStoredUnits(tone) + 0.5));
    } else {
      // Only a code of the DKQ table is taken: other digits would run into
      // each other in the octal code. Otherwise the old code stays, or the
      // one the row shows when the old one is none of the table's.
      const auto typed = static_cast<std::int32_t>(v);
      const auto old = static_cast<std::int32_t>(DecodeDkqCode(code.Value()));
      // Right after a change from KQ to DKQ the field may still hold a tone such as 88.5. That is
      // cut to 88, which has no octal digits and so is no table code, and the old code is looked
      // at instead.
      if (IsDkqTableCode(typed)) {
        code.Set(EncodeDkqCode(typed));
      } else if (!IsDkqTableCode(old)) {
        code.Set(EncodeDkqCode(kFallbackDkqCode));
      }
    }
    return;
  }
  char text[16];
  const std::int32_t mode = SelectedOptionNumber(modeField);
  if (mode == squelchNone) {
    std::snprintf(text, sizeof text, "%.1f", 0.0);
  } else if (mode == squelchKq) {
    const double tone = ToShownUnits(static_cast<double>(code.Value()));
    // Rounded to a tenth: 88.54 gives 885.9, cut to 885, shown as 88.5.
    const double rounded = static_cast<double>(static_cast<std::int32_t>(tone * 10.0 + 0.5)) / 10.0;
    std::snprintf(text, sizeof text, "%.1f", rounded);
  } else {
    auto shown = static_cast<std::int32_t>(DecodeDkqCode(code.Value()));
    if (!IsDkqTableCode(shown)) shown = kFallbackDkqCode;
    // Three digits with leading zeros, so code 23 reads 023.
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(shown));
  }
  SetFieldText(codeField, text);
}

std::int16_t C_OVERVIEW_WINDOW::ExchangePage(std::int16_t flag) {
  CHANNEL_WINDOW_RECORD& r = windowRecord;
  // A transmit frequency of 0 MHz sets RxOnly and leaves the stored frequency alone; the receive
  // side has no such flag.
  if (txFrequency != nullptr) ExchangeFrequency(txFrequency, &r.TxFrequency, &r.RxOnly, flag);
  if (rxFrequency != nullptr) ShowFrequency(rxFrequency, &r.RxFrequency, flag);
  // Modes go before codes: when showing, ExchangeCode reads the mode from the list that these
  // calls have just set.
  FieldExchangeOption(txMode, &r.TxDKQMode, flag);
  FieldExchangeOption(rxMode, &r.RxDKQMode, flag);
  ExchangeCode(txMode, txCode, r.TxDKQCode, flag);
  ExchangeCode(rxMode, rxCode, r.RxDKQCode, flag);
  return 1;
}

void C_OVERVIEW_WINDOW::StoreCurrent() {
  // The bound row goes into its own channel: OK right after typing in it
  // would otherwise lose what was typed.
  CHANNEL_WINDOW_RECORD* working = WorkingRecord(CurrentChannel());
  if (working == nullptr) return;
  // The window record may still hold another row, and the page covers only some of a channel's
  // elements. Loading the channel first keeps the rest of it intact.
  AssignRecord(windowRecord, *working);
  ExchangePage(1);
  AssignRecord(*working, windowRecord);
}

void C_OVERVIEW_WINDOW::StoreData() { StoreCurrent(); }

EVENT_TYPE C_OVERVIEW_WINDOW::HeaderFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  C_OVERVIEW_WINDOW* overview = OverviewOf(object);
  if (code != kEvRecordShow || overview == nullptr || overview->table == nullptr) return code;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(overview->table->CurrentRecord() + 1));
  SetFieldText(object->GetOptional("WFI_CHAN_NUM"), text);
  return code;
}

// Each call is a full round trip for one channel: load, exchange as the code demands, write back.
// The write-back runs for every code, so the load must never be skipped.
EVENT_TYPE C_OVERVIEW_WINDOW::RowFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  C_OVERVIEW_WINDOW* overview = OverviewOf(object);
  if (overview == nullptr) return code;
  const std::uint16_t channel = overview->CurrentChannel();
  CHANNEL_WINDOW_RECORD* working = WorkingRecord(channel);
  if (working == nullptr) return code;
  AssignRecord(overview->windowRecord, *working);
  if constexpr (kIsKvtw) overview->FindRowFields();
  if (code == kEvRecordShow) {
    overview->ExchangePage(0);
  } else if (code == kEvLeave) {
    overview->ExchangePage(1);
  } else if (code == kEvSelect) {
    // Enter confirms the row: stored, then shown as stored (a refused code
    // shows the old one again).
    overview->ExchangePage(1);
    overview->ExchangePage(0);
  }
  AssignRecord(*working, overview->windowRecord);
  return code;
}

void C_OVERVIEW_WINDOW::LoadData(EVENT_TYPE& type, std::int16_t& handled) {
  if (CHANNEL_WINDOW_RECORD* first = WorkingRecord(1)) AssignRecord(windowRecord, *first);
  FindWindowByCommand(command)->openWindow = this;
  FindRowFields();
  // Both functions are set before the record count and the refresh, so they are in place for any
  // row shown from then on.
  if (rowTemplate != nullptr) rowTemplate->SetUserFunction(&RowFunction);
  if (rowHeader != nullptr) rowHeader->SetUserFunction(&HeaderFunction);
  if (table != nullptr) {
    table->SetRecordCount(channelCount);
    table->Refresh();
  }
  C_CHANNEL_WINDOW::LoadData(type, handled);
}

// Copies through windowRecord, which afterwards holds the last channel copied and no longer the
// current row. Numbers that either codeplug lacks are skipped.
void C_OVERVIEW_WINDOW::CopyAllChannels(bool commit) {
  for (std::uint16_t channel = 1; channel <= channelCount; ++channel) {
    CHANNEL_WINDOW_RECORD* working = WorkingRecord(channel);
    CHANNEL_WINDOW_RECORD* saved = SavedRecord(channel);
    if (working == nullptr || saved == nullptr) continue;
    AssignRecord(windowRecord, commit ? *working : *saved);
    AssignRecord(commit ? *saved : *working, windowRecord);
  }
}

void C_OVERVIEW_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  Revalidate();
  // The copy is complete before either event is queued, and the data change is queued ahead of the
  // close.
  CopyAllChannels(true);
  PostFrom(this, EVT_DATA_CHANGED);
  PostFrom(this, EVT_CLOSE_WINDOW);
}

void C_OVERVIEW_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  Revalidate();
  // Rows were written to the working codeplug as they were edited, so closing alone would keep the
  // changes; every channel is fetched back from the saved one.
  CopyAllChannels(false);
  PostFrom(this, EVT_CLOSE_WINDOW);
}

UIW_WINDOW* BuildOverviewWindow(C_MAIN_WINDOW* opener, std::int32_t command) {
  return new C_OVERVIEW_WINDOW(command, opener);
}

}  // namespace kvt
