// The share of the XKD editing windows: window-table row, private image,
// queued events and placement.

#include "mmi/xkd/xkd_window.h"

#include "dm/cp_rec.h"
#include "kit/button.h"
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
      image_(std::make_unique<C_CODEPLUG_IMAGE>()) {
  // The main window knows its editing windows by this number.
  SetNumberId(255);
}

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

void XkdWindow::MakeSender(const char* button, EVENT_TYPE value) {
  if (auto* found = dynamic_cast<UIW_BUTTON*>(GetOptional(button))) {
    found->SetValue(value);
    found->SetButtonFlags(static_cast<std::uint16_t>(found->ButtonFlags() | kButtonFlagSendMessage));
  }
}

UI_WINDOW_OBJECT* XkdWindow::Need(const char* name, const char* module, std::uint16_t line) {
  UI_WINDOW_OBJECT* found = Get(name);
  if (found == nullptr) AssertFailed(module, line);
  return found;
}

// ---- Pool windows ------------------------------------------------------------

XkdPoolWindow::XkdPoolWindow(C_MAIN_WINDOW* owner, std::int32_t command, PoolPager::PoolOf poolOf,
                             MakeRecord makeRecord)
    : XkdWindow(owner, command), poolRecord_(makeRecord(image_.get())), pager(poolOf, *poolRecord_) {
  pager.current = 1;
  pager.ReadCount();
}

XkdPoolWindow::~XkdPoolWindow() = default;

EVENT_TYPE XkdPoolWindow::Event(const UI_EVENT& event) {
  EVENT_TYPE type = event.type;
  std::int16_t handled = 0;
  switch (event.type) {
    case kEvLoad: LoadData(type, handled); break;
    case EVT_OK: Ok(type, handled); break;
    case EVT_CANCEL: Cancel(type, handled); break;
    default:
      if (IsPagingEvent(event.type)) {
        Navigate(event.type);
      } else {
        OtherEvent(event);
      }
      break;
  }
  // Every event goes on to the kit's window handling.
  return UIW_WINDOW::Event(event);
}

bool XkdPoolWindow::LoadPool() {
  if (pager.ReadCount() == 0) {
    ShowMessage(1, 409, false);
    PutRedisplay();
    Put(EVT_CLOSE_WINDOW);
    return false;
  }
  if (pager.current > pager.count) pager.current = pager.count;
  // Opening drops what the working pool holds uncommitted.
  pager.Restore();
  pager.LoadRecord();
  ExchangeRecord(0);
  PutRedisplay();
  return true;
}

void XkdPoolWindow::Navigate(EVENT_TYPE type) {
  if (RefuseStore()) return;
  ExchangeRecord(1);
  pager.StoreRecord();
  pager.Move(type);
  pager.LoadRecord();
  ShowRecordNumber();
  ExchangeRecord(0);
  AfterMove();
}

void XkdPoolWindow::StoreData() {
  if (pager.count == 0) return;
  ExchangeRecord(1);
  pager.StoreRecord();
}

void XkdPoolWindow::Ok(EVENT_TYPE&, std::int16_t& handled) {
  handled = 1;
  if (pager.count != 0 && RefuseStore()) return;
  StoreData();
  pager.Commit();
  Put(EVT_DATA_CHANGED);
  Put(EVT_CLOSE_WINDOW);
}

void XkdPoolWindow::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  pager.Restore();
  Put(EVT_CLOSE_WINDOW);
  handled = 1;
}

}  // namespace kvt
