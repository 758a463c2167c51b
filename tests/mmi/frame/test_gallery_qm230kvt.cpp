// The gallery's QM230-family menus: the main window for a wide and a narrow
// model.

#include <gtest/gtest.h>

#include <string>

#include "mmi/frame/c_main.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

using Gallery = MainScreenTest;

TEST_F(Gallery, MainWindowMenusByModel) {
  // A codeplug of a 20 kHz 300 MHz model in the large mode, then of a narrow
  // model in the small mode.
  mainWindow->UpdateMenusQm230(true, true, true, true);
  Screenshot("wide", true);
  mainWindow->UpdateMenusQm230(true, false, false, false);
  Screenshot("narrow", true);
}

}  // namespace
}  // namespace kvt::test
