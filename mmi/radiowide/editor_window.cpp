/*
 * Gives the radio-wide editing windows their common base. Construction loads the layout named in
 * the command's table row; Register then makes that row point at the window, and the destructor
 * clears the pointer again. The Post functions only queue events, so nothing is closed or redrawn
 * inside the call, and without an event manager they do nothing.
 */
#include "mmi/radiowide/editor_window.h"

#include "kit/codes.h"
#include "kit/event.h"
#include "kit/spin.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"

namespace kvt {

C_EDITOR_WINDOW::C_EDITOR_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName), mainWindow_(owner), command_(command) {
  if (!LayoutLoaded()) return;
  // The dispatcher places the window by its remembered region; the layout's
  // own place counts for nothing.
  MoveToOrigin(this);
}

C_EDITOR_WINDOW::~C_EDITOR_WINDOW() {
  WindowTableEntry* row = FindWindowByObject(this);
  if (row->kind != 0) row->openWindow = nullptr;
}

UI_WINDOW_OBJECT* C_EDITOR_WINDOW::Need(const char* name, std::uint16_t line) {
  UI_WINDOW_OBJECT* field = GetOptional(name);
  if (field == nullptr) AssertFailed(__FILE__, line);
  return field;
}

void C_EDITOR_WINDOW::Register() {
  FindWindowByCommand(command_)->openWindow = this;
  SetNumberId(255);
  if (mainWindow_ != nullptr) mainWindow_->GiveFieldHelpContexts(this);
}

void C_EDITOR_WINDOW::Post(EVENT_TYPE type) {
  if (eventManager == nullptr) return;
  UI_EVENT event(type);
  eventManager->Put(event);
}

void C_EDITOR_WINDOW::PostRedisplay() {
  if (eventManager == nullptr) return;
  UI_EVENT redisplay(kEvRedisplay);
  redisplay.region = Region();
  eventManager->Put(redisplay);
}

// The change notice is queued ahead of the close request. A cancelled edit passes false and queues
// the close alone.
void C_EDITOR_WINDOW::PostClose(bool changed) {
  if (changed) Post(EVT_DATA_CHANGED);
  Post(EVT_CLOSE_WINDOW);
}

// Null comes back for a null argument, and also for a spin control whose inner field is not a
// DERI_INTEGER.
DERI_INTEGER* SpinField(UI_WINDOW_OBJECT* made) {
  if (made == nullptr) return nullptr;
  if (auto* field = dynamic_cast<DERI_INTEGER*>(made)) return field;
  if (auto* spin = dynamic_cast<UIW_SPIN_CONTROL*>(made)) return dynamic_cast<DERI_INTEGER*>(spin->Field());
  return nullptr;
}

}  // namespace kvt
