/*
 * Turns layout text into a live window and logs what the window's objects report to a user
 * function. Show compiles the text, builds the window from the compiled record with the two tables
 * below, and gives it to the window manager. From then on Recorder appends to the log behind
 * HeardLog, and HeardBy and HeardInput read it back filtered. That log is one for the whole
 * process, so SetUp empties it and each test starts from nothing.
 */
#pragma once
// FieldsFixture: windows built from layout text in the test itself, with an
// object table of every kit class and a user function that records what it
// hears, so that a test can check what a user's action made of the kit.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/group.h"
#include "kit/list.h"
#include "kit/menu.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "kit/window.h"
#include "res/layout.h"
#include "resfile/datafile.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {

// One call of the recording user function.
struct Heard {
  // A copy of the object's string id, not a pointer, so an entry can still be read after the
  // object is deleted.
  std::string object;
  EVENT_TYPE code;
  bool operator==(const Heard&) const = default;
};

// The static inside an inline function is one log for every source file that includes this header.
// It grows across several Show calls within a test; a test that wants only later events must clear
// it first.
inline std::vector<Heard>& HeardLog() {
  static std::vector<Heard> log;
  return log;
}

// The code goes back unchanged and the event's own data is not kept, so two events with equal
// codes from one object leave equal entries.
inline EVENT_TYPE Recorder(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  HeardLog().push_back({object->StringId(), code});
  return code;
}

// The table has static storage because windows are given a bare pointer to it. It carries no
// length, so a further row must stand before the kTableEnd row.
inline const UI_ITEM* FieldsUserTable() {
  static const UI_ITEM table[] = {
      {0, nullptr, Recorder, "callback", 0},
      {kTableEnd, nullptr, nullptr, nullptr, 0},
  };
  return table;
}

inline const UI_ITEM* FieldsObjectTable() {
  static const UI_ITEM table[] = {
      {kClassBignum, UIW_BIGNUM::New, nullptr, "UIW_BIGNUM", 0},
      {kClassBorder, UIW_BORDER::New, nullptr, "UIW_BORDER", 0},
      {kClassButton, UIW_BUTTON::New, nullptr, "UIW_BUTTON", 0},
      {kClassComboBox, UIW_COMBO_BOX::New, nullptr, "UIW_COMBO_BOX", 0},
      {kClassFormattedString, UIW_FORMATTED_STRING::New, nullptr, "UIW_FORMATTED_STRING", 0},
      {kClassGroup, UIW_GROUP::New, nullptr, "UIW_GROUP", 0},
      {kClassIcon, UIW_ICON::New, nullptr, "UIW_ICON", 0},
      {kClassInteger, UIW_INTEGER::New, nullptr, "UIW_INTEGER", 0},
      {kClassMaximizeButton, UIW_MAXIMIZE_BUTTON::New, nullptr, "UIW_MAXIMIZE_BUTTON", 0},
      {kClassMinimizeButton, UIW_MINIMIZE_BUTTON::New, nullptr, "UIW_MINIMIZE_BUTTON", 0},
      {kClassNotebook, UIW_NOTEBOOK::New, nullptr, "UIW_NOTEBOOK", 0},
      {kClassPopUpItem, UIW_POP_UP_ITEM::New, nullptr, "UIW_POP_UP_ITEM", 0},
      {kClassPopUpMenu, UIW_POP_UP_MENU::New, nullptr, "UIW_POP_UP_MENU", 0},
      {kClassPrompt, UIW_PROMPT::New, nullptr, "UIW_PROMPT", 0},
      {kClassPullDownItem, UIW_PULL_DOWN_ITEM::New, nullptr, "UIW_PULL_DOWN_ITEM", 0},
      {kClassPullDownMenu, UIW_PULL_DOWN_MENU::New, nullptr, "UIW_PULL_DOWN_MENU", 0},
      {kClassReal, UIW_REAL::New, nullptr, "UIW_REAL", 0},
      {kClassScrollBar, UIW_SCROLL_BAR::New, nullptr, "UIW_SCROLL_BAR", 0},
      {kClassSpinControl, UIW_SPIN_CONTROL::New, nullptr, "UIW_SPIN_CONTROL", 0},
      {kClassStatusBar, UIW_STATUS_BAR::New, nullptr, "UIW_STATUS_BAR", 0},
      {kClassString, UIW_STRING::New, nullptr, "UIW_STRING", 0},
      {kClassSystemButton, UIW_SYSTEM_BUTTON::New, nullptr, "UIW_SYSTEM_BUTTON", 0},
      {kClassText, UIW_TEXT::New, nullptr, "UIW_TEXT", 0},
      {kClassTitle, UIW_TITLE::New, nullptr, "UIW_TITLE", 0},
      {kClassToolBar, UIW_TOOL_BAR::New, nullptr, "UIW_TOOL_BAR", 0},
      {kClassVtList, UIW_VT_LIST::New, nullptr, "UIW_VT_LIST", 0},
      {kClassWindow, UIW_WINDOW::New, nullptr, "UIW_WINDOW", 0},
      {kTableEnd, nullptr, nullptr, nullptr, 0},
  };
  return table;
}

class FieldsFixture : public KitFixture {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    HeardLog().clear();
  }

  // Compiles one window from layout text for this program, shows it and
  // makes it the front window.
  UIW_WINDOW* Show(const std::string& layout) {
    LayoutCompiler compiler(kThisProgram);
    // Text that holds no window or more than one fails here as well. The failure does not stop the
    // test, so the caller must check for null.
    if (!compiler.Compile("test.layout", layout) || compiler.Windows().size() != 1) {
      ADD_FAILURE() << compiler.Error();
      return nullptr;
    }
    auto* window = new UIW_WINDOW(compiler.Windows()[0].record, nullptr, FieldsObjectTable(), FieldsUserTable());
    Wm().Add(window);
    // The front change that Add causes is queued. Running the queue here puts the opening events
    // in the log before Show returns.
    Settle();
    return window;
  }

  template <typename T>
  T* Get(const char* id) const {
    // Null means either that no object has this id or that it is of another class. The expectation
    // below only records the failure, so a caller that goes on must not use the pointer.
    auto* object = dynamic_cast<T*>(Find(id));
    EXPECT_NE(object, nullptr) << id;
    return object;
  }

  // What the user functions heard, from one object only.
  std::vector<EVENT_TYPE> HeardBy(const std::string& id) const {
    // Order and repeats are kept: entries A:1, B:2, A:1 give {1, 1} for A.
    std::vector<EVENT_TYPE> codes;
    for (const Heard& h : HeardLog()) {
      if (h.object == id) codes.push_back(h.code);
    }
    return codes;
  }
  std::vector<Heard> HeardInput() const {
    std::vector<Heard> out;
    // Leave and enter come with every focus move, so dropping them lets a test compare the
    // remaining entries without listing the focus changes around them.
    for (const Heard& h : HeardLog()) {
      if (h.code != kEvLeave && h.code != kEvEnter) out.push_back(h);
    }
    return out;
  }
};

}  // namespace kvt::test
