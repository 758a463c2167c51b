// Pictures of the radio-wide windows for the gallery (a person looks at
// them): every page for radio types 1 and 4, for a codeplug in image state 2
// and for a 12.5 kHz model.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mmi/frame/menu_rules.h"
#include "resfile/datafile.h"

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

// Help on field (and F1) asks for the focused field's topic: every field of
// these windows has one in the help file.
TEST_F(RadioWidePictures, EveryFieldHasAHelpTopic) {
  LoadPlan(4);
  C_DATA_FILE help((std::string(KVT_DATA_DIR) + "/help.en").c_str());
  ASSERT_EQ(help.Error(), 0);
  ASSERT_EQ(help.ChangeDirectory("~UI_HELP"), 0);
  std::set<std::string> missing;
  for (std::int32_t command :
       {kCommandPerRadio, kCommandScan, kCommandEmergency, kCommandGpLines, kCommandVoting}) {
    UIW_WINDOW* window = OpenWindow(command);
    ASSERT_NE(window, nullptr) << command;
    std::vector<UI_WINDOW_OBJECT*> fields;
    std::vector<UI_WINDOW_OBJECT*> walk = {window};
    while (!walk.empty()) {
      UI_WINDOW_OBJECT* at = walk.back();
      walk.pop_back();
      const std::string id = at->StringId();
      // The field a user focuses: a list, a box, or a spin control (not the
      // number inside it, which its spin stands for).
      if (id.rfind("WFI_", 0) == 0 && at->ClassId() != kClassButton && at->ClassId() != kClassPrompt) {
        fields.push_back(at);
        continue;
      }
      for (UI_WINDOW_OBJECT* child : at->Children()) walk.push_back(child);
    }
    for (UI_WINDOW_OBJECT* field : fields) {
      for (UI_WINDOW_OBJECT* at = field; at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
        if (at->Parent()->ClassId() == kClassNotebook) at->Parent()->Add(at);
      }
      Settle();
      UI_WINDOW_OBJECT* focus = field->ClassId() == kClassSpinControl ? field->First() : field;
      focus->TakeFocus();
      Settle();
      const C_MAIN_WINDOW::HelpTopics topics = mainWindow->FocusedHelpTopics();
      EXPECT_EQ(topics.field, MapHelpTopic(FieldHelpName(field->StringId(), field->Parent()->StringId())))
          << field->StringId();
      if (help.FindFirst(topics.field.c_str()) == nullptr)
        missing.insert(topics.field + " (" + field->StringId() + ")");
    }
    Post(EVT_CANCEL);
  }
  std::string list;
  for (const std::string& topic : missing) list += "\n  " + topic;
  EXPECT_TRUE(missing.empty()) << "topics missing from the help file:" << list;
}

}  // namespace kvt::test
