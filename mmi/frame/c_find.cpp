/*
 * Lists field captions in a dialog and opens the window that owns the chosen field. Captions reach
 * the shared field table through RebuildFieldLabels; on loading, the dialog copies them into list
 * buttons whose value is the command of the owning window. Choosing an entry only copies its
 * caption into the text control, so mouse, Enter and OK all end in the same lookup. That lookup
 * relies on the list being sorted with the comparison it uses itself.
 */
#include "mmi/frame/c_find.h"

#include <string>

#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_find";
constexpr std::uint16_t kTuningRowsWithoutModel[] = {20320, 20395, 20400};

// True only when bit 0x0800 of modelFlags is set and the owner is one of the three commands: 20395
// is then left out of the list, and with the bit clear it is listed.
bool TuningRowOfModelFlag(std::uint16_t owner) {
  if ((modelFlags & 0x0800) == 0) return false;
  for (std::uint16_t command : kTuningRowsWithoutModel) {
    if (owner == command) return true;
  }
  return false;
}

// The entry becomes the list's current one and is shown selected.
void MakeCurrent(UIW_VT_LIST* list, UI_WINDOW_OBJECT* entry) {
  // Each entry carries its own selected bit, so the old one has to be cleared or two entries would
  // show as selected.
  for (UI_WINDOW_OBJECT* other : list->Children()) {
    if (other != entry && (other->Status() & kStatusSelected) != 0) other->ClearStatus(kStatusSelected);
  }
  entry->SetStatus(kStatusSelected);
  list->Add(entry);
}

}  // namespace

void RebuildFieldLabels() {
  ResetFieldTexts();
  if constexpr (kIsQm230) {
    for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
      if (row->kind != 4 && row->kind != 6 && row->kind != 7) continue;
      // The window is destroyed at the end of each pass, so the captions have to be taken from it
      // within the loop body.
      C_FIELD_LABEL_WINDOW window(row->windowName);
      // A layout that could not be read gives no captions; the remaining rows are still collected.
      if ((window.Status() & kStatusReadError) != 0) continue;
      CollectFieldCaptions(row, &window);
    }
  }
}

C_FIND_FIELD_WINDOW::C_FIND_FIELD_WINDOW(std::int32_t command) : C_DIALOG_WINDOW(command) {
  if (!LayoutLoaded()) return;
  // The cast also yields null when the control exists but is not a list, which the checks below
  // treat like a missing one.
  list = dynamic_cast<UIW_VT_LIST*>(GetOptional("WFI_FIND_VT"));
  text = GetOptional("WFI_FIND");
  if (list == nullptr) AssertFailed(kModule, 40);
  if (text == nullptr) AssertFailed(kModule, 41);
  if (list == nullptr || text == nullptr) {
    loadFailed = 1;
    return;
  }
  Show();
}

void C_FIND_FIELD_WINDOW::FillList() {
  if (list == nullptr) return;
  // Emptied first, so that a second kEvLoad does not list every field twice.
  list->DeleteAll();
  const bool personality = mainWindow != nullptr && mainWindow->personalityValid != 0;
  const bool radioData = mainWindow != nullptr && mainWindow->radioDataValid != 0;
  auto add = [this](const FieldTableEntry& row) {
    auto* entry =
        new UIW_BUTTON(0, 0, 30, row.caption.c_str(), kButtonFlagDoubleClick, row.ownerCommand, &callback);
    entry->SetStringId("WFB_FIND_ENTRY");
    list->Add(entry);
  };
  // The named rows are the personality's.
  for (std::int32_t id = 0; id < kNamedFieldRows && personality; ++id) {
    const FieldTableEntry& row = *FieldEntryById(id);
    // A row without a caption cannot be looked up, and one without an owner command has no window
    // to open.
    if (!row.caption.empty() && row.ownerCommand != 0) add(row);
  }
  // The radio's own (tuning) texts, when the codeplug came from a radio.
  if (mainWindow != nullptr && mainWindow->fromRadio != 0 && radioData) {
    for (std::int32_t i = 0; i < DynamicFieldCount(); ++i) {
      const FieldTableEntry& row = *FieldEntryById(kFirstDynamicFieldId + i);
      if (!row.caption.empty() && !TuningRowOfModelFlag(row.ownerCommand)) add(row);
    }
  }
  // Find stops at the first entry that is not below the text, so this order must come from
  // CompareTextNoCase too.
  list->Sort([](const UI_WINDOW_OBJECT* a, const UI_WINDOW_OBJECT* b) {
    return CompareTextNoCase(a->Text().c_str(), b->Text().c_str()) < 0;
  });
  UI_WINDOW_OBJECT* first = list->First();
  text->SetText(first != nullptr ? first->Text().c_str() : "");
  if (first != nullptr) MakeCurrent(list, first);
}

// With entries "Alert", "Call" and "Scan", typing "call" opens the window of "Call", while "ca"
// only makes "Call" current and scrolls to it. A text that sorts after the last entry changes
// nothing.
void C_FIND_FIELD_WINDOW::Find() {
  if (list == nullptr) return;
  const std::string typed = text->Text();
  for (UI_WINDOW_OBJECT* entry : list->Children()) {
    const std::int16_t r = CompareTextNoCase(entry->Text().c_str(), typed.c_str());
    if (r < 0) continue;
    if (r == 0) {
      // The command is read before Close, because the entry belongs to the dialog that is being
      // closed.
      const EVENT_TYPE open = static_cast<UIW_BUTTON*>(entry)->Value();
      Close();
      PostEvent(open);
      return;
    }
    MakeCurrent(list, entry);
    UI_EVENT scroll(kEvScrollToCurrent);
    list->Event(scroll);
    return;
  }
}

EVENT_TYPE C_FIND_FIELD_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: FillList(); return C_DIALOG_WINDOW::Event(event);
    // OK is not handed to the base class: the dialog closes only when Find meets an exact caption,
    // and otherwise stays open.
    case EVT_OK: Find(); return event.type;
    default: return C_DIALOG_WINDOW::Event(event);
  }
}

EVENT_TYPE C_FIND_FIELD_WINDOW::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE) {
  if (field == nullptr || field->Parent() != list) return 0;
  // A chosen entry gives its label to the text, so that OK finds it exactly;
  // Enter on it or a double click is that OK.
  if (event.type == kEvSelect || event.type == kEvActivate || event.type == kEvDoubleSelect) {
    text->SetText(field->Text().c_str());
  }
  // Must come after the text was set above, since Find reads the text and not the entry.
  if (event.type == kEvActivate || event.type == kEvDoubleSelect) Find();
  return 0;
}

UIW_WINDOW* BuildFindFieldWindow(C_MAIN_WINDOW*, std::int32_t command) { return new C_FIND_FIELD_WINDOW(command); }

}  // namespace kvt
