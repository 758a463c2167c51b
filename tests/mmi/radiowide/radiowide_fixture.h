#pragma once
// The radio-wide windows on the main screen: a codeplug of a radio type with
// the bytes a test wants changed, a window opened through its command as the
// menu opens it, the pages of a notebook, and readers of what the widgets
// show and what the working and saved codeplugs hold.

#include <QComboBox>
#include <QTabWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "kit/group.h"
#include "mmi/frame/c_config.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {

class RadioWideTest : public RoadTest {
protected:
  void TearDown() override {
    configModeWord = kOrdinaryMode;
    RoadTest::TearDown();
  }

  // A codeplug file of that radio type, its bytes first changed by edit.
  void LoadPlan(std::int16_t type, const std::function<void(IMAGE&)>& edit = {}, std::uint16_t channels = 3) {
    IMAGE_PLAN plan;
    plan.radioType = type;
    plan.channels = channels;
    LoadPlan(plan, edit);
  }
  // The same of a whole plan: pool sizes, where the pools lie.
  void LoadPlan(const IMAGE_PLAN& plan, const std::function<void(IMAGE&)>& edit = {}) {
    IMAGE image(plan);
    if (edit) edit(image);
    LoadImage(savedCodeplug, workingCodeplug, image.Bytes(), plan.radioType);
    workingCodeplug.UpdateChecksums();
    savedCodeplug.CopyFrom(workingCodeplug);
    boxes.Answer(true);
    mainWindow->AcceptCodeplug(2, "bench.per");
    Settle();
    mainWindow->modified = 0;
  }

  UIW_WINDOW* OpenWindow(std::int32_t command) {
    Post(command);
    return Open(command);
  }

  // Each menu item opens its window, with no box (no "not available"), and
  // Cancel closes it again; no layout name the windows looked for is missing.
  void ExpectEachOpensFromItsMenuItem(const std::vector<std::pair<const char*, std::int32_t>>& items) {
    for (const auto& [item, command] : items) {
      SCOPED_TRACE(item);
      const std::size_t before = BoxTexts().size();
      Choose(item);
      EXPECT_NE(Open(command), nullptr);
      EXPECT_EQ(BoxTexts().size(), before) << "no \"not available\"";
      Post(EVT_CANCEL);
      EXPECT_EQ(Open(command), nullptr);
    }
    EXPECT_TRUE(audits.empty()) << audits.front();
  }

  // Turns the window's notebook to page k (from 0), as a click on its tab.
  void TurnTo(UIW_WINDOW* window, const char* notebookId, int k) {
    UI_WINDOW_OBJECT* notebook = In(window, notebookId);
    ASSERT_NE(notebook, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(notebook->Peer());
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(k);
    Settle();
  }

  // The identifier of the chosen item of a list.
  std::string Chosen(UIW_WINDOW* window, const char* listId) const {
    UI_WINDOW_OBJECT* list = In(window, listId);
    if (list == nullptr || list->Current() == nullptr) return "<none>";
    return list->Current()->StringId();
  }
  std::vector<std::string> ItemIds(UIW_WINDOW* window, const char* listId) const {
    std::vector<std::string> ids;
    if (UI_WINDOW_OBJECT* list = In(window, listId)) {
      for (UI_WINDOW_OBJECT* item : list->Children()) ids.push_back(item->StringId());
    }
    return ids;
  }
  // Chooses the list's item of that identifier as a user picks it.
  void ChooseItem(UIW_WINDOW* window, const char* listId, const std::string& itemId) {
    UI_WINDOW_OBJECT* list = In(window, listId);
    ASSERT_NE(list, nullptr) << listId;
    UI_WINDOW_OBJECT* item = list->GetOptional(itemId.c_str());
    ASSERT_NE(item, nullptr) << itemId;
    ChooseEntry(window, listId, item->Text());
  }
  static std::uint8_t Working(std::uint32_t address) { return WorkingBytes().at(address); }
  static std::uint8_t Saved(std::uint32_t address) { return SavedBytes().at(address); }
  static void SetBoth(std::uint32_t address, std::uint8_t value) {
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
      codeplug->GetRawData()->SetByte(address, value);
    }
  }
};

}  // namespace kvt::test
