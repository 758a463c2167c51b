#pragma once
// KitFixture: a fresh kit application per test (display with 8 x 24 cells,
// event manager, window manager, an error system), the program's screen file as the default
// data file, recorders for boxes, assertions, the layout audit and every
// routed event, and helpers that act on the real widgets as a user would.
//
// Ownership: the fixture owns the application, the data file and the
// recorders; windows a test adds to the window manager are deleted with it.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/display.h"
#include "kit/errsys.h"
#include "kit/event.h"
#include "kit/object.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "resfile/datafile.h"
#include "tests/support/recorders.h"

namespace kvt {
class C_DATA_FILE;
}

namespace kvt::test {

struct Delivery {
  EVENT_TYPE type;
  std::string target;  // the target's string identifier; "" for routed ones
  bool operator==(const Delivery&) const = default;
};
inline void PrintTo(const Delivery& d, std::ostream* os) { *os << d.type << "->" << d.target; }

struct AuditReport {
  UI_AUDIT_KIND kind;
  std::string window;
  std::string name;
};

// The kit classes that the core provides, as an object table (the program's
// full table lives with the program).
const UI_ITEM* CoreObjectTable();

class KitFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  UI_APPLICATION& App() { return *app_; }
  UI_WINDOW_MANAGER& Wm() { return *app_->windowManager; }
  UI_EVENT_MANAGER& Em() { return *app_->eventManager; }
  // The program's screen file in the build tree (null when not built).
  C_DATA_FILE* ScreenFile() const { return screen_.get(); }

  // Processes Qt events and drains the kit's queue until both are idle.
  void Settle();
  // Puts an event on the queue and settles.
  void Post(const UI_EVENT& event);
  void Post(EVENT_TYPE type, UI_WINDOW_OBJECT* target = nullptr);

  // The first object with that identifier in any top-level window.
  UI_WINDOW_OBJECT* Find(const char* id) const;
  // Activates the object's window, clicks its widget, settles.
  void Click(const char* id);
  void Type(const char* id, const char* text);
  void Enter(const char* id);
  // Activates the object's window, gives the object the keyboard focus and
  // presses key (a Qt::Key) with modifiers (Qt::KeyboardModifiers), settles.
  void Press(const char* id, int key, int modifiers = 0);
  void Tab();
  // Presses the close box of a top-level window (or MDI child), settles.
  void CloseBox(UIW_WINDOW* window);
  std::string Text(const char* id) const;
  bool Enabled(const char* id) const;

  // Saves a picture of the window under the build's screenshot folder.
  std::string Screenshot(UIW_WINDOW* window, const std::string& name) const;

  // What was routed, in order; boxes that were shown, answered from Answer.
  std::vector<Delivery> deliveries;
  std::vector<UI_BOX> boxes;
  std::vector<AuditReport> audits;
  void Answer(bool ok) { answers_.push_back(ok); }
  // The deliveries of one event type, in order.
  std::vector<std::string> TargetsOf(EVENT_TYPE type) const;

private:
  std::unique_ptr<UI_APPLICATION> app_;
  std::unique_ptr<C_DATA_FILE> screen_;
  std::unique_ptr<AssertRecorder> asserts_;
  std::unique_ptr<UI_ERROR_SYSTEM> errors_;
  std::deque<bool> answers_;
  UI_BOX_PRESENTER oldPresenter_;
  UI_AUDIT_HOOK oldAudit_;
};

}  // namespace kvt::test
