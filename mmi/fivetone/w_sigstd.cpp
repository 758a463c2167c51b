/*
 * Edits two tone definition tables through one window table and one set of spin fields. A load
 * copies the current working table into the window table and then into the fields; paging and OK
 * run the other way before anything else is read. The twelve tone fields share one record, which
 * ExchangeAll fills from each table entry in turn. OK copies both working tables to the saved
 * codeplug, while Cancel restores both from it.
 */
#include "mmi/fivetone/w_sigstd.h"

#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/scan_window.h"
#include "resfile/langtab.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {

constexpr MessageId kTextUserStandard = 239;
constexpr EVENT_TYPE kNext = 10011;
constexpr EVENT_TYPE kLast = 10012;
constexpr EVENT_TYPE kPrevious = 10013;
constexpr EVENT_TYPE kFirst = 10014;

// The caller passes its own line, so that a failed assertion points to the lookup that missed and
// not to this helper.
UI_WINDOW_OBJECT* Need(UI_WINDOW_OBJECT* window, const std::string& name, std::uint16_t line) {
  UI_WINDOW_OBJECT* field = window->GetOptional(name.c_str());
  if (field == nullptr) AssertFailed(__FILE__, line);
  return field;
}

}  // namespace

C_SIG_STD_WINDOW::C_SIG_STD_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_CHANNEL_WINDOW(FindWindowByCommand(command)->windowName), owner_(owner), command_(command) {
  if (!LayoutLoaded()) return;
  // The window table and the record are filled before the spin fields are made, since those are
  // bound to elements inside them.
  AssignToneDefinitions(table_, WorkingTable(1));
  if (C_TONE_DEFINITION_RECORD* entry = table_.GetRecord(0)) record_.Assign(*entry);
  toneIndex_ = 0;
  tableNumber_ = 1;
  UI_WINDOW_OBJECT* placeholder = Need(this, "WFI_SIG_STD_DURATION", __LINE__);
  duration_ = MakeBignumSpin(placeholder, &table_.ToneDuration);
  placeholder = Need(this, "WFI_SIG_STD_MIN_TIME", __LINE__);
  minimumTime_ = MakeIntegerSpin(placeholder, &table_.MinimumTime);
  placeholder = Need(this, "WFI_SIG_STD_MAX_TIME", __LINE__);
  maximumTime_ = MakeIntegerSpin(placeholder, &table_.MaximumTime);
  for (std::size_t k = 0; k < tones_.size(); ++k) {
    placeholder = Need(this, "WFI_SIG_STD_" + std::to_string(k), __LINE__);
    // All twelve fields are bound to the same record element, so it holds the value of one tone at
    // a time. Which tone that is depends on the entry ExchangeAll has just copied into the record.
    tones_[k] = MakeIntegerSpin(placeholder, &record_.Frequency);
  }
  okButton_ = Need(this, "SIG_STD_BTN_OK", __LINE__);
  cancelButton_ = Need(this, "SIG_STD_BTN_CANCEL", __LINE__);
  first_ = Need(this, "WFI_SIG_STD_FR", __LINE__);
  previous_ = Need(this, "WFI_SIG_STD_R", __LINE__);
  next_ = Need(this, "WFI_SIG_STD_F", __LINE__);
  last_ = Need(this, "WFI_SIG_STD_FF", __LINE__);
  number_ = Need(this, "WFI_SIG_STD_INT", __LINE__);
  SetNumberId(255);
  ShowRangeHint(this, "", "", "");
}

C_SIG_STD_WINDOW::~C_SIG_STD_WINDOW() {
  WindowTableEntry* row = FindWindowByObject(this);
  // The entry is released only if it still names this window; a row of kind 0 is left alone.
  if (row->kind != 0 && row->openWindow == this) row->openWindow = nullptr;
}

C_TONE_DEFINITION_TABLE& C_SIG_STD_WINDOW::WorkingTable(std::int16_t number) {
  return number == 2 ? workingCodeplug.personality.toneDefinition2 : workingCodeplug.personality.toneDefinition1;
}

C_TONE_DEFINITION_TABLE& C_SIG_STD_WINDOW::SavedTable(std::int16_t number) {
  return number == 2 ? savedCodeplug.personality.toneDefinition2 : savedCodeplug.personality.toneDefinition1;
}

// A load goes on to the base after LoadData, whereas OK, Cancel and the record buttons end here.
// After a page turn LoadData copies the table in again from the working codeplug, which Navigate
// has already brought up to date.
EVENT_TYPE C_SIG_STD_WINDOW::Event(const UI_EVENT& event) {
  std::int16_t handled = 0;
  EVENT_TYPE type = event.type;
  switch (event.type) {
    case kEvLoad: LoadData(type, handled); break;
    case EVT_OK: Ok(type, handled); return event.type;
    case EVT_CANCEL: Cancel(type, handled); return event.type;
    case kNext:
    case kLast:
    case kPrevious:
    case kFirst:
      Navigate(event.type);
      LoadData(type, handled);
      return event.type;
    default: break;
  }
  // Not C_WINDOW's: 10004 is no OK here.
  return UIW_WINDOW::Event(event);
}

// StoreData writes the window table under this number, so a LoadData has to come between a change
// here and the next store.
void C_SIG_STD_WINDOW::SetTableNumber(std::int16_t number) {
  if (number == 1 || number == 2) tableNumber_ = number;
}

void C_SIG_STD_WINDOW::ExchangeAll(std::int16_t direction) {
  // The timing first: a tone copied into the table takes its amplitude from
  // the table's minimum time as it stands then, and that must be the one
  // just typed, not the one before it.
  ExchangeBignum(duration_, &table_.ToneDuration, direction);
  ExchangeInteger(minimumTime_, &table_.MinimumTime, direction);
  ExchangeInteger(maximumTime_, &table_.MaximumTime, direction);
  // Each entry makes a round trip through the shared record. Copying the entry in first keeps its
  // other contents, the exchange then replaces or shows the frequency, and the copy back completes
  // a store. When showing, the record returns to the entry it came from. toneIndex_ ends at
  // kToneDefinitionEntries, so it is no valid index after the loop.
  for (toneIndex_ = 0; toneIndex_ < kToneDefinitionEntries; ++toneIndex_) {
    C_TONE_DEFINITION_RECORD* entry = table_.GetRecord(toneIndex_);
    if (entry == nullptr) continue;
    record_.Assign(*entry);
    ExchangeInteger(tones_[toneIndex_], &record_.Frequency, direction);
    entry->Assign(record_);
  }
}

void C_SIG_STD_WINDOW::ShowTableNumber() {
  ShowListNumber(number_, owner_ != nullptr ? owner_->MessageTable() : nullptr, kTextUserStandard, 1,
                 tableNumber_);
}

// The store must come before the number changes, or the typed values would land in the other
// standard. With standard 1 shown, next writes the window table to toneDefinition1, sets the
// number to 2 and loads toneDefinition2. Next on standard 2 stores it and shows it again.
void C_SIG_STD_WINDOW::Navigate(EVENT_TYPE event) {
  ExchangeAll(1);
  AssignToneDefinitions(WorkingTable(tableNumber_), table_);
  tableNumber_ = (event == kNext || event == kLast) ? 2 : 1;
  AssignToneDefinitions(table_, WorkingTable(tableNumber_));
  ShowTableNumber();
  ExchangeAll(0);
}

void C_SIG_STD_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  MakeButtonSend(okButton_, EVT_OK);
  MakeButtonSend(cancelButton_, EVT_CANCEL);
  MakeButtonSend(first_, kFirst);
  MakeButtonSend(previous_, kPrevious);
  MakeButtonSend(next_, kNext);
  MakeButtonSend(last_, kLast);
  ShowTableNumber();
  AssignToneDefinitions(table_, WorkingTable(tableNumber_));
  ExchangeAll(0);
  // Registers the window under its command; the destructor takes the entry back.
  FindWindowByCommand(command_)->openWindow = this;
  SetNumberId(255);
  if (owner_ != nullptr) owner_->GiveFieldHelpContexts(this);
  // The redisplay is queued with this window's region, and is left out if there is no event
  // manager.
  if (eventManager != nullptr) {
    UI_EVENT redisplay(kEvRedisplay);
    redisplay.region = Region();
    eventManager->Put(redisplay);
  }
}

// The window table as the last load, turn or OK left it: what is being
// typed reaches the working codeplug only with the next of those.
void C_SIG_STD_WINDOW::StoreData() { AssignToneDefinitions(WorkingTable(tableNumber_), table_); }

void C_SIG_STD_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  AssignToneDefinitions(WorkingTable(tableNumber_), table_);
  // The shown standard has just reached the working codeplug and the other did so when it was
  // paged away, so both can be committed from there.
  AssignToneDefinitions(SavedTable(1), WorkingTable(1));
  AssignToneDefinitions(SavedTable(2), WorkingTable(2));
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_SIG_STD_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // Every page turn has written to the working codeplug, hence both tables are restored and not
  // just the shown one.
  AssignToneDefinitions(WorkingTable(1), SavedTable(1));
  AssignToneDefinitions(WorkingTable(2), SavedTable(2));
  PostEvent(EVT_CLOSE_WINDOW);
}
#endif

}  // namespace kvt
