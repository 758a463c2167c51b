/*
 * Ties one dialog to its window-table row: the constructor takes the layout name from the row, the
 * load event enters the dialog as the row's open window, and the destructor takes it out. The
 * command must have a row, since the lookup result is used without a check.
 */
#include "mmi/fields/c_dialog.h"

#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"

namespace kvt {

C_DIALOG_WINDOW::C_DIALOG_WINDOW(std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName), command_(command) {}

C_DIALOG_WINDOW::~C_DIALOG_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command_);
  // Cleared only while the row still names this dialog, so another dialog entered under the same
  // command keeps its place.
  if (row->openWindow == this) row->openWindow = nullptr;
}

void C_DIALOG_WINDOW::Show() {
  if (windowManager == nullptr) return;
  windowManager->Center(this);
  windowManager->Add(this);
}

void C_DIALOG_WINDOW::Close() {
  if (eventManager != nullptr) eventManager->Put(UI_EVENT(kEvClose));
}

EVENT_TYPE C_DIALOG_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad:
      FindWindowByCommand(command_)->openWindow = this;
      SetNumberId(255);
      // A dialog loads no codeplug data of its own here.
      return UIW_WINDOW::Event(event);
    case EVT_CANCEL: Close(); return event.type;
    default: return C_WINDOW::Event(event);
  }
}

}  // namespace kvt
