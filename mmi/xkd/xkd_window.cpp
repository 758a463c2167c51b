// The share of the XKD editing windows: private image, bindings, sending
// buttons, and the paging, OK and Cancel of the pool windows.

#include "mmi/xkd/xkd_window.h"

#include "dm/cp_rec.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

// Gives the editing windows a private image and helpers for their controls, and runs the pool
// windows from load to close. Values pass from saved pool to working pool to edit record to
// fields, and back the same way. A move stores the shown record in the working pool; only OK
// carries the pool on to the saved one, while Cancel copies the saved pool over it.
XkdWindow::XkdWindow(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command), image_(std::make_unique<C_CODEPLUG_IMAGE>()) {
  // The main window knows its editing windows by this number.
  SetNumberId(255);
}

XkdWindow::~XkdWindow() = default;

// A name that is missing or is no button is passed over in silence. The flag is added to those
// already set.
void XkdWindow::MakeSender(const char* button, EVENT_TYPE value) {
  if (auto* found = dynamic_cast<UIW_BUTTON*>(GetOptional(button))) {
    found->SetValue(value);
    found->SetButtonFlags(static_cast<std::uint16_t>(found->ButtonFlags() | kButtonFlagSendMessage));
  }
}

// Returns null after the assertion, so callers still have to test the result.
UI_WINDOW_OBJECT* XkdWindow::Need(const char* name, const char* module, std::uint16_t line) {
  UI_WINDOW_OBJECT* found = GetOptional(name);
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
    PostRedisplay();
    Post(EVT_CLOSE_WINDOW);
    return false;
  }
  // Current is at least 1 here, as an empty pool has already returned.
  if (pager.current > pager.count) pager.current = pager.count;
  // Opening drops what the working pool holds uncommitted.
  pager.Restore();
  pager.LoadRecord();
  ExchangeRecord(0);
  PostRedisplay();
  return true;
}

// The order matters: StoreRecord writes under the current number, so it must run before Move
// changes it. A refusal leaves both record and number as they were.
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
  // Refusing keeps the window open with nothing committed. An empty pool has no entry to check.
  if (pager.count != 0 && RefuseStore()) return;
  StoreData();
  pager.Commit();
  Post(EVT_DATA_CHANGED);
  Post(EVT_CLOSE_WINDOW);
}

void XkdPoolWindow::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  // Also undoes the records that paging has already stored in the working pool.
  pager.Restore();
  Post(EVT_CLOSE_WINDOW);
  handled = 1;
}

}  // namespace kvt
