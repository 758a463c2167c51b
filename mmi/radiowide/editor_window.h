#pragma once
// C_EDITOR_WINDOW: what the radio-wide editing windows of the QM470 family
// share: the layout named by the window table row of their command, the
// move to the main window's corner, registration in that row while open,
// field lookups that assert, and the events they post.
//
// Ownership: the dispatcher adds the window to the main window, which owns
// it from then on; a window whose layout failed (loadFailed) is deleted by
// the dispatcher. The row only points at the open window; the destructor
// clears it.

#include <cstdint>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_MAIN_WINDOW;
class DERI_INTEGER;

class C_EDITOR_WINDOW : public C_WINDOW {
public:
  C_EDITOR_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_EDITOR_WINDOW() override;
  C_EDITOR_WINDOW(const C_EDITOR_WINDOW&) = delete;
  C_EDITOR_WINDOW& operator=(const C_EDITOR_WINDOW&) = delete;

  std::int32_t Command() const { return command_; }

protected:
  // True when the layout loaded; the subclass sets itself up only then.
  bool Ready() const { return loadFailed == 0; }
  // The window's field of that name; a missing one is an assertion (line)
  // and gives null, which every exchange passes over.
  UI_WINDOW_OBJECT* Need(const char* name, std::uint16_t line);
  // The row's open window := this, number identifier 255.
  void Register();
  // Puts an event for this window's main window on the kit's queue.
  void Post(EVENT_TYPE type);
  // Asks for the window to be drawn again (-17 with its region).
  void PostRedisplay();
  // Ends OK: 30000 when changed, then 30012.
  void PostClose(bool changed);

  C_MAIN_WINDOW* mainWindow_;
  std::int32_t command_;
};

// The stepped field that MakeIntegerSpin made, whether it handed back the
// spin control or the field inside it.
DERI_INTEGER* SpinField(UI_WINDOW_OBJECT* made);

}  // namespace kvt
