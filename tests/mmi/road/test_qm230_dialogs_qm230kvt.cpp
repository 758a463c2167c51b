// The QM230 family's new-codeplug and radio data-type dialogs from their
// menu items: a model's default file loaded as a codeplug of its own, a
// missing or foreign default file said and nothing loaded, a modified
// codeplug kept when the question is refused; the data-type dialog offers
// only what starts a transfer, and its choice starts it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/button.h"
#include "kit/list.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/program.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/c_new.h"
#include "mmi/road/c_radio.h"
#include "rif/models.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/support/qm230_image.h"
#include "tests/support/scratch_folder.h"
#include "tests/vud/codeplug_state.h"
#include "tests/vud/vud_support.h"

namespace kvt::test {
namespace {

class Qm230Dialogs : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    savedDirectory_ = programDirectory;
    programDirectory = folder.Path() + "/";
  }
  void TearDown() override {
    programDirectory = savedDirectory_;
    MainScreenTest::TearDown();
  }
  C_NEW_CODEPLUG_WINDOW* OpenNew() {
    Choose("M_FILE_NEW");
    return dynamic_cast<C_NEW_CODEPLUG_WINDOW*>(FindWindowByCommand(kCommandFileNew)->openWindow);
  }
  // Makes the model's entry the current one, as a click on it does.
  static void Pick(C_NEW_CODEPLUG_WINDOW* window, std::uint16_t modelCode) {
    for (UI_WINDOW_OBJECT* entry : window->list->Children()) {
      if (static_cast<UIW_BUTTON*>(entry)->Value() == modelCode) window->list->Add(entry);
    }
  }

  ScratchDir folder;
  std::string savedDirectory_;
};

TEST_F(Qm230Dialogs, NewCodeplugListsEveryModelTheFirstCurrent) {
  C_NEW_CODEPLUG_WINDOW* window = OpenNew();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->list->Children().size(), ModelTable().size());
  EXPECT_EQ(window->list->Current(), window->list->First());
  EXPECT_EQ(window->list->First()->Text(), ModelTable()[0].modelNumber);
  SaveWindowPicture(window, "new_codeplug");
  Post(EVT_CANCEL);
  EXPECT_EQ(FindWindowByCommand(kCommandFileNew)->openWindow, nullptr);
}

// The model's default file: missing, not a codeplug file, a modified
// codeplug the user keeps, then loaded.
TEST_F(Qm230Dialogs, NewCodeplugLoadsTheModelsDefaultFile) {
  LoadQm230Codeplug();
  const Bytes before = WorkingBytes();
  QM230_CODEPLUG_PLAN plan;
  plan.modelCode = 0x0806;
  plan.channels = 7;
  const std::string file = folder.File("0806.per");
  struct Step {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::string> texts;
    bool loaded;
  };
  const std::vector<Step> steps = {
      {"missing", [] {}, {"The file does not exist."}, false},
      {"not a codeplug file",
       [&] { WriteFile(file, Bytes(100, 7)); },
       {"The file is neither a codeplug file nor another file that this program can load."},
       false},
      {"modified, kept",
       [&] {
         WriteFile(file, FileAround(Qm230CodeplugImage(plan), "default"));
         mainWindow->modified = 1;
         boxes.Answer(false);
       },
       {"The codeplug in memory has changes that are not saved. Discard them?"},
       false},
      {"loaded", [&] { mainWindow->modified = 0; }, {}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    C_NEW_CODEPLUG_WINDOW* window = OpenNew();
    ASSERT_NE(window, nullptr);
    Pick(window, plan.modelCode);
    step.prepare();
    boxes.Clear();
    Post(EVT_OK);
    EXPECT_EQ(BoxTexts(), step.texts);
    const bool open = FindWindowByCommand(kCommandFileNew)->openWindow != nullptr;
    EXPECT_EQ(open, !step.loaded);
    if (!step.loaded) {
      EXPECT_EQ(WorkingBytes(), before);
      EXPECT_EQ(mainWindow->SourceText(), "bench.per");
      Post(EVT_CANCEL);
    }
  }
  EXPECT_EQ(mainWindow->SourceText(), "default");
  EXPECT_EQ(mainWindow->modified, 0);
  EXPECT_EQ(mainWindow->fromRadio, 0);
  EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), 7);
  EXPECT_EQ(workingCodeplug.radioData.model.ModelNumber.Value(), 0x0806);
  EXPECT_EQ(mainWindow->ModelText(), "QM230-B0212B00");
}

// Only the whole codeplug can be taken from the radio: that one choice is
// offered, and it starts the read.
TEST_F(Qm230Dialogs, RadioDataTypeOffersWhatStartsATransferAndStartsIt) {
  UseStandIn(kCommandRadioRead);
  Choose("M_RADIO_DIALOG");
  auto* window = dynamic_cast<C_RADIO_DATA_TYPE_WINDOW*>(FindWindowByCommand(kCommandRadioDialog)->openWindow);
  ASSERT_NE(window, nullptr);
  std::vector<std::string> offered;
  for (UI_WINDOW_OBJECT* item : window->list->Children()) offered.emplace_back(item->StringId());
  EXPECT_EQ(offered, std::vector<std::string>{"WFP_ALL"});
  SaveWindowPicture(window, "radio_data_type");
  const int created = StandInWindow::created;
  Post(EVT_OK);
  EXPECT_EQ(FindWindowByCommand(kCommandRadioDialog)->openWindow, nullptr);
  EXPECT_EQ(StandInWindow::created, created + 1) << "the read started";
  EXPECT_NE(FindWindowByCommand(kCommandRadioRead)->openWindow, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  // Cancel starts nothing.
  Choose("M_RADIO_DIALOG");
  Post(EVT_CANCEL);
  EXPECT_EQ(FindWindowByCommand(kCommandRadioDialog)->openWindow, nullptr);
  EXPECT_EQ(StandInWindow::created, created + 1);
}

}  // namespace
}  // namespace kvt::test
