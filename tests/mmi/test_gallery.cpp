// The gallery: a picture of every window these tests can open and of every
// state of the main window's menus, saved for a person to look at.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include "kit/wndmgr.h"
#include "mmi/c_main.h"
#include "mmi/commands.h"
#include "platform/variant.h"
#include "tests/mmi/main_screen_fixture.h"

namespace kvt::test {
namespace {

using Gallery = MainScreenTest;

TEST_F(Gallery, MainWindowMenusWithoutCodeplug) { Screenshot("menus", true); }

TEST_F(Gallery, MainWindowMenusByRadioType) {
  if constexpr (kIsQm230) GTEST_SKIP() << "the QM230 family's menus do not change by type";
  for (std::int16_t type = 1; type <= 4; ++type) {
    LoadCodeplug(type);
    Screenshot("type" + std::to_string(type), true);
  }
}

TEST_F(Gallery, MainWindowMenusByModel) {
  if constexpr (kIsKvtw) GTEST_SKIP() << "the QM470 family's menus follow the radio type";
  // A codeplug of a 20 kHz 300 MHz model in the large mode, then of a narrow
  // model in the small mode.
  mainWindow->UpdateMenusQm230(true, true, true, true);
  Screenshot("wide", true);
  mainWindow->UpdateMenusQm230(true, false, false, false);
  Screenshot("narrow", true);
}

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
