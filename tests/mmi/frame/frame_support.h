#pragma once
// What the frame's window tests add to the kit fixture: the program's object
// and user tables, its data folder as the program's directory, an installed
// error system (so that numbered messages reach the recorded boxes), clicks
// on one window's widget, and the list of top-level windows.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "kit/errsys.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "mmi/frame/object_table.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {

inline std::string DataFolder() { return KVT_DATA_DIR; }

class FrameTest : public KitFixture {
protected:
  void SetUp() override {
    SetProgramDirectory(DataFolder());
    KitFixture::SetUp();
    ASSERT_NE(ScreenFile(), nullptr) << "the screen file is built into " << DataFolder();
    UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
    errorSystem = std::make_unique<UI_ERROR_SYSTEM>();
    Wm().errorSystem = errorSystem.get();
  }

  void TearDown() override {
    KitFixture::TearDown();
    errorSystem.reset();
    SetProgramDirectory("");
  }

  // A person's click on this object's widget: its window comes to the front.
  void ClickOn(UI_WINDOW_OBJECT* object) {
    ASSERT_NE(object, nullptr);
    QWidget* widget = object->Peer();
    ASSERT_NE(widget, nullptr);
    widget->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(widget->window(), 1000);
    QTest::mouseClick(widget, Qt::LeftButton);
    Settle();
  }

  std::vector<UIW_WINDOW*> TopWindows() {
    std::vector<UIW_WINDOW*> out;
    for (UI_WINDOW_OBJECT* child : Wm().Children()) {
      if (auto* window = dynamic_cast<UIW_WINDOW*>(child)) out.push_back(window);
    }
    return out;
  }

  std::unique_ptr<UI_ERROR_SYSTEM> errorSystem;
};

}  // namespace kvt::test
