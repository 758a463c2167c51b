/*
 * Edits scan lists A and B and two alerts through a list of bindings, each joining a control to an
 * element of the working codeplug. The constructor checks that the lists exist and makes the
 * bindings; loading then copies elements to controls. OK copies the controls back, commits the
 * working values to the saved codeplug and reports a change only if something differed, while
 * Cancel restores the working values from the saved ones. The window table's row points to this
 * window from loading until it is detached or destroyed.
 */
#include "mmi/radiowide/w_scan.h"

#if defined(KVT_VARIANT_QM230KVT)

#include <string>

#include "dm/c_nbx_co.h"
#include "dm/scan_con.h"
#include "kit/event.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/scan_fields.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/w_scan";
// The alerts the window shows beside the lists, by field-table row.
constexpr const char* kAlertFields[] = {"WFI_SCAN_START_ALERT", "WFI_SCAN_PRI_CHAN_ALERT"};

// The codeplug keeps ownership of the list. The result is null where the codeplug has no such
// list, so the constructor tests all four before the other methods dereference them.
C_SCAN_CONFIGURATION* List(C_CODEPLUG_CONTAINER& codeplug, int list) {
  return list == 0 ? codeplug.personality.scanA.get() : codeplug.personality.scanB.get();
}

}  // namespace

C_PER_SCAN_WINDOW::C_PER_SCAN_WINDOW(UIW_WINDOW*, EVENT_TYPE command)
    : C_WINDOW(FindWindowByCommand(command)->windowName), command_(static_cast<std::uint16_t>(command)) {
  if (!LayoutLoaded()) return;
  // The lists exist in the large codeplug only.
  std::uint16_t line = 74;
  // The reported number tells which list is missing: 74 and 75 are the working lists A and B, 76
  // and 77 the saved ones. The loop goes on after a failure, so every missing list is reported.
  for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
    for (int list = 0; list < 2; ++list, ++line) {
      if (List(*codeplug, list) == nullptr) {
        AssertFailed(kModule, line);
        loadFailed = 1;
      }
    }
  }
  if (loadFailed != 0) return;
  C_CHANNEL_TABLE* table = workingCodeplug.personality.channelTable.get();
  // Only the channels the codeplug holds can be chosen: a higher one fails
  // the codeplug's checks.
  const std::int32_t channels = table != nullptr ? table->CurrentSize() : 0;
  // List B's names always end in _B. List A's names mostly have no ending, but the preset channel,
  // priority channel and priority time end in _A, hence the separate suffix and tag: WFI_SCAN_LED
  // beside WFI_SCAN_PRI_CHN_A.
  for (int list = 0; list < 2; ++list) {
    C_SCAN_CONFIGURATION& scan = *List(workingCodeplug, list);
    const std::string suffix = list == 0 ? "" : "_B";
    const std::string tag = list == 0 ? "_A" : "_B";
    auto name = [&](const char* stem, const std::string& end) { return std::string("WFI_SCAN_") + stem + end; };
    Bind(name("LED", suffix).c_str(), &scan.ScanLED, Kind::kCheck, 0);
    Bind(name("TALKBACK", suffix).c_str(), &scan.Talkback, Kind::kCheck, 0);
    Bind(name("MUTE_OVERIDE", suffix).c_str(), &scan.MuteOveride, Kind::kCheck, 0);
    Bind(name("INC_CURR_CHN", suffix).c_str(), &scan.IncludeCurrentChannel, Kind::kCheck, 0);
    Bind(name("NUISANCE_RESET", suffix).c_str(), &scan.NuisanceReset, Kind::kCheck, 0);
    Bind(name("TX_MODE", suffix).c_str(), &scan.ScanTxMode, Kind::kOption, 0);
    for (int entry = 1; entry <= kScanListEntries; ++entry) {
      // Entry 3 of list B gives WFI_SCAN_CHANNEL3_B. The name is a temporary that lives only until
      // Bind returns; the binding does not keep it.
      Bind(name(("CHANNEL" + std::to_string(entry)).c_str(), suffix).c_str(), &scan.ListEntry(entry),
           Kind::kChannel, channels);
    }
    Bind(name("PRESET_CHN", tag).c_str(), &scan.DesignatedTxChannel, Kind::kChannel, channels);
    Bind(name("PRI_CHN", tag).c_str(), &scan.PriorityChannel, Kind::kChannel, channels);
    Bind(name("RESET_TIME", suffix).c_str(), &scan.ResetTimer, Kind::kValue, 0);
    Bind(name("SWEEP_TIME", suffix).c_str(), &scan.SweepTimer, Kind::kValue, 0);
    Bind(name("PRI_TIME", tag).c_str(), &scan.PriorityTimer, Kind::kValue, 0);
  }
  for (const char* alert : kAlertFields) Bind(alert, FindField(alert)->element, Kind::kOption, 0);
  ShowRangeHint(this, "", "", "");
}

C_PER_SCAN_WINDOW::~C_PER_SCAN_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command_);
  // The row is cleared only if it still points here: a window that failed or was never loaded did
  // not enter itself, and the row may then belong to another window.
  if (row->openWindow == this) row->openWindow = nullptr;
}

void C_PER_SCAN_WINDOW::Bind(const char* name, C_CODEPLUG_ELEMENT* element, Kind kind, std::int32_t maximum) {
  UI_WINDOW_OBJECT* field = GetOptional(name);
  if (field == nullptr || element == nullptr) {
    // Every field of the table is in the layout; one that is not is left
    // out rather than bound to nothing.
    AssertFailed(kModule, 80);
    return;
  }
  UI_WINDOW_OBJECT* control = field;
  switch (kind) {
    case Kind::kChannel: {
      // The lists' slots may be empty; the designated channel may not.
      const std::string id = name;
      // The spelling of the name decides: CHANNEL marks a list entry, while PRESET_CHN and PRI_CHN
      // do not contain it and get the control without an empty choice.
      const bool slot = id.find("CHANNEL") != std::string::npos;
      control = slot ? MakeChannelSlot(field, element, maximum, &callback)
                     : SetupPresetChannels(field, element, maximum, &callback);
      break;
    }
    case Kind::kValue: control = MakeIntegerSpin(field, element); break;
    default: break;
  }
  if (control == nullptr) {
    AssertFailed(kModule, 81);
    return;
  }
  // The binding takes the control the helper returned, not the layout's field, so that later
  // exchanges reach the object that holds the value.
  bindings_.push_back(Binding{control, element, kind});
}

void C_PER_SCAN_WINDOW::ExchangeAll(std::int16_t direction) {
  for (const Binding& b : bindings_) {
    switch (b.kind) {
      case Kind::kCheck: FieldExchangeCheck(b.field, b.element, direction); break;
      case Kind::kOption: FieldExchangeOption(b.field, b.element, direction); break;
      case Kind::kChannel: FieldExchangeChannel(b.field, b.element, direction); break;
      case Kind::kValue: FieldExchangeValue(b.field, b.element, direction); break;
    }
  }
}

bool C_PER_SCAN_WINDOW::CommitLists() {
  bool differed = false;
  for (int list = 0; list < 2; ++list) {
    C_SCAN_CONFIGURATION& working = *List(workingCodeplug, list);
    C_SCAN_CONFIGURATION& saved = *List(savedCodeplug, list);
    // The comparison must come before the copy, after which the two lists would no longer show a
    // difference. Both lists are copied even when the first one already differed.
    if (working.Equals(saved) != 1) differed = true;
    saved.CopyFrom(working);
  }
  // The two alerts are edited here as well: a change of them alone is a
  // change of the codeplug too.
  for (const char* alert : kAlertFields) {
    FieldTableEntry* row = FindField(alert);
    // An alert lacking its working or saved element is skipped and does not count as a difference.
    if (row->element == nullptr || row->savedElement == nullptr) continue;
    if (row->element->Value() != row->savedElement->Value()) differed = true;
    row->savedElement->Set(row->element->Value());
  }
  return differed;
}

void C_PER_SCAN_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Entered here and not in the constructor, so a window that failed to build never shows up as
  // the open one.
  FindWindowByCommand(command_)->openWindow = this;
  SetNumberId(255);
  ExchangeAll(0);
}

void C_PER_SCAN_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {
  WindowTableEntry* row = FindWindowByCommand(command_);
  if (row->openWindow == this) row->openWindow = nullptr;
}

void C_PER_SCAN_WINDOW::Ok(EVENT_TYPE&, std::int16_t& handled) {
  // The controls have to reach the working codeplug first, since CommitLists compares and copies
  // only the codeplugs. The data change is posted ahead of the close.
  ExchangeAll(1);
  if (CommitLists()) PostEvent(EVT_DATA_CHANGED);
  Revalidate();
  PostEvent(EVT_CLOSE_WINDOW);
  handled = 1;
}

void C_PER_SCAN_WINDOW::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  // Both lists are copied whole, whichever fields were bound. This relies on the constructor's
  // check that all four lists exist.
  for (int list = 0; list < 2; ++list) List(workingCodeplug, list)->CopyFrom(*List(savedCodeplug, list));
  for (const char* alert : kAlertFields) {
    FieldTableEntry* row = FindField(alert);
    if (row->element != nullptr && row->savedElement != nullptr) row->element->Set(row->savedElement->Value());
  }
  PostEvent(EVT_CLOSE_WINDOW);
  handled = 1;
}

UIW_WINDOW* BuildScanWindowQm230(C_MAIN_WINDOW* main, std::int32_t command) {
  return new C_PER_SCAN_WINDOW(main, command);
}

}  // namespace kvt

#endif
