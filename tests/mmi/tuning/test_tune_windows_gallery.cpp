// Pictures of the alignment windows for a person to look at: each idle, and
// the transmit windows keyed.

#include <gtest/gtest.h>

#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

class TuneWindowsGallery : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
  }
};

TEST_F(TuneWindowsGallery, IdleAndKeyed) {
  struct Picture {
    std::int32_t command;
    const char* name;
    bool transmit;
  };
  std::vector<Picture> pictures = {
      {kCommandReferenceDeviation, "tuning_reference_deviation", true},
      {kCommandFrontEndFilter, "tuning_front_end_filter", false},
      {kCommandSquelch, "tuning_squelch", false},
      {kCommandRatedVolume, "tuning_rated_volume", false},
      {kCommandReferenceOscillator, "tuning_reference_oscillator", true},
  };
  if (!kIsQm230) pictures.push_back({kCommandToneDeviation, "tuning_tone_deviation", true});
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    C_TUNE_WINDOW* window = OpenTune(p.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    SaveWindowPicture(window, p.name);
    if (p.transmit) {
      ClickButton(window, "BTN_TRANSMIT");
      ASSERT_TRUE(window->Transmitting());
      SaveWindowPicture(window, (std::string(p.name) + "_keyed").c_str());
      ClickButton(window, "BTN_TRANSMIT");
    }
    PressCloseBox(window);
  }
}

}  // namespace
}  // namespace kvt::test
