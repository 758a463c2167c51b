// The gallery's QM470-family menus: the main window after a codeplug of each
// radio type.

#include <gtest/gtest.h>

#include <string>

#include "mmi/frame/c_main.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

using Gallery = MainScreenTest;

TEST_F(Gallery, MainWindowMenusByRadioType) {
  for (std::int16_t type = 1; type <= 4; ++type) {
    LoadCodeplug(type);
    Screenshot("type" + std::to_string(type), true);
  }
}

}  // namespace
}  // namespace kvt::test
