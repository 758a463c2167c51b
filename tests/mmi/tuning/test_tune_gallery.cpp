// Pictures of the tuning window base for a person to look at: idle, and
// keyed with only the current point's fields open.

#include <gtest/gtest.h>

#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

class TuneGallery : public TuneTest {};

TEST_F(TuneGallery, IdleAndKeyed) {
  C_TEST_TUNE_WINDOW::next.softpotId = 3;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  SaveWindowPicture(window, "tuning_idle");
  ClickButton(window, "BTN_TRANSMIT");
  ASSERT_TRUE(window->Transmitting());
  SaveWindowPicture(window, "tuning_keyed");
  ClickButton(window, "BTN_TRANSMIT");

  C_TEST_TUNE_WINDOW::next = {};
  C_TEST_TUNE_WINDOW::next.scale = 100;
  C_TUNE_WINDOW* scaled = OpenTune(kSecondTune);
  ASSERT_NE(scaled, nullptr);
  SaveWindowPicture(scaled, "tuning_scaled");
}

}  // namespace
}  // namespace kvt::test
