// The share of the XKD editing windows: window-table row, private image,
// queued events and placement.

#include "mmi/xkd/xkd_window.h"

#include "kit/codes.h"
#include "kit/event.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/window_table.h"

namespace kvt {

XkdWindow::XkdWindow(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName),
      owner_(owner),
      command_(command),
      row_(FindWindowByCommand(command)),
      image_(std::make_unique<C_CODEPLUG_IMAGE>()) {}

XkdWindow::~XkdWindow() {
  if (row_ != nullptr && row_->openWindow == this) row_->openWindow = nullptr;
}

void XkdWindow::Register() {
  if (row_ != nullptr && row_->commandCode != 0) row_->openWindow = this;
}

void XkdWindow::PutRedisplay() {
  if (eventManager == nullptr) return;
  UI_EVENT redraw(kEvRedisplay);
  redraw.region = Region();
  eventManager->Put(redraw);
}

void XkdWindow::Put(EVENT_TYPE type) {
  if (eventManager == nullptr) return;
  UI_EVENT event(type);
  eventManager->Put(event);
}

void XkdWindow::MoveToOrigin() { kvt::MoveToOrigin(this); }

UI_WINDOW_OBJECT* XkdWindow::Need(const char* name, const char* module, std::uint16_t line) {
  UI_WINDOW_OBJECT* found = Get(name);
  if (found == nullptr) AssertFailed(module, line);
  return found;
}

}  // namespace kvt
