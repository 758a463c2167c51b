// Pictures of the radio-wide windows for the gallery (a person looks at
// them): every page for radio types 1 and 4, for a codeplug in image state 2
// and for a 12.5 kHz model.

#include <gtest/gtest.h>

#include <string>

#include "mmi/frame/commands.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"

namespace kvt::test {

class RadioWidePictures : public RadioWideTest {
protected:
  void PictureAll(const std::string& label) {
    struct Window {
      std::int32_t command;
      const char* name;
      const char* notebook;
      int pages;
    };
    for (const Window& w :
         {Window{kCommandPerRadio, "per_radio", "NB_PER_RADIO", 5}, Window{kCommandScan, "scan", "NB_PER_SCAN", 3},
          Window{kCommandEmergency, "emergency", nullptr, 1}, Window{kCommandGpLines, "gp_lines", nullptr, 1},
          Window{kCommandVoting, "voting", nullptr, 1}, Window{kCommandSetup, "setup", nullptr, 1}}) {
      UIW_WINDOW* window = OpenWindow(w.command);
      ASSERT_NE(window, nullptr) << w.name;
      for (int k = 0; k < w.pages; ++k) {
        if (w.notebook != nullptr) TurnTo(window, w.notebook, k);
        SaveWindowPicture(window, label + "_" + w.name + (w.pages > 1 ? "_page" + std::to_string(k + 1) : ""));
      }
      Post(EVT_CANCEL);
      EXPECT_EQ(Open(w.command), nullptr) << w.name << " closes on Cancel";
    }
  }
};

TEST_F(RadioWidePictures, RadioTypeOne) {
  LoadPlan(1);
  PictureAll("type1");
}

TEST_F(RadioWidePictures, RadioTypeFour) {
  LoadPlan(4);
  PictureAll("type4");
}

TEST_F(RadioWidePictures, ImageStateTwo) {
  LoadPlan(2, [](IMAGE& image) { image.Set(467, {0x00}); });
  PictureAll("state2");
}

TEST_F(RadioWidePictures, TwelveAndAHalfKilohertzModel) {
  LoadPlan(3, [](IMAGE& image) { image.Word(340, 0x0705); });
  PictureAll("model12k5");
}

}  // namespace kvt::test
