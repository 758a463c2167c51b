#pragma once
// C_DIALOG_WINDOW: the base of a dialog of one window-table row: built from
// the row's layout, shown by itself in the middle of the screen, the row's
// open window from its creation event until it is destroyed (so that a
// second command brings it to the front instead of making another), and
// closed by Cancel.
//
// Ownership: the window manager owns the dialog once it is shown; one that
// failed is deleted by its creator.

#include <cstdint>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_DIALOG_WINDOW : public C_WINDOW {
public:
  explicit C_DIALOG_WINDOW(std::int32_t command);
  ~C_DIALOG_WINDOW() override;
  EVENT_TYPE Event(const UI_EVENT& event) override;

protected:
  // Puts the dialog on the screen, centred.
  void Show();
  // Asks the kit to close the dialog once the current event is handled.
  void Close();
  std::int32_t command_;
};

}  // namespace kvt
