// The gallery: a picture of every window these tests can open and of every
// state of the main window's menus, saved for a person to look at.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "platform/variant.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

using Gallery = MainScreenTest;

TEST_F(Gallery, MainWindowMenusWithoutCodeplug) { Screenshot("menus", true); }

TEST_F(Gallery, MainWindowWithCascadedChildren) {
  for (EVENT_TYPE command : {kCommandScan, kCommandPerRadio, kCommandGpLines}) {
    UseStandIn(command);
    Post(command);
  }
  Post(EVT_ARRANGE);
  Screenshot("children", true);
}

TEST_F(Gallery, StartupWindow) {
  Post(kCommandStartup);
  UIW_WINDOW* front = app->windowManager->FrontWindow();
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front, mainWindow);
  EXPECT_STREQ(front->StringId(), "W_STARTUP");
  SaveWindowPicture(front, "startup");
}

}  // namespace
}  // namespace kvt::test
