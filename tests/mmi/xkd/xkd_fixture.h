// XkdTest: the main screen with a codeplug built by the test, for the XKD windows.
#pragma once
// XkdTest: the main screen with a QM470-family codeplug built by the test
// (radio type, image state, pool sizes, bytes of its own), the XKD windows
// opened through their menu commands, and readers of what a field shows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/spin.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {

class XkdTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    oldMode_ = configModeWord;
  }
  void TearDown() override {
    configModeWord = oldMode_;
    RoadTest::TearDown();
  }

  // A codeplug of the plan, changed by edit before it is loaded; image state
  // 2 when state is 2 (the tuning block's mode bits 0).
  void LoadXkd(IMAGE_PLAN plan, const std::function<void(IMAGE&)>& edit = {}, int state = 1) {
    IMAGE image(plan);
    if (state == 2) image.Set(467, {0x00});
    if (edit) edit(image);
    LoadCodeplugImage(image);
    boxes.Clear();
  }
  void LoadXkd(std::int16_t radioType, const std::function<void(IMAGE&)>& edit = {}, int state = 1) {
    IMAGE_PLAN plan;
    plan.radioType = radioType;
    LoadXkd(plan, edit, state);
  }

  // Opens the window of the command as its menu item does; null when it
  // did not open.
  UIW_WINDOW* OpenXkd(EVENT_TYPE command) {
    Post(command);
    return Open(command);
  }

  // What the field shows: the inner field's text of a spin, "x" or "" for a
  // check box, the current item's name for a list, else the text.
  static std::string FieldShows(UIW_WINDOW* window, const char* name) {
    UI_WINDOW_OBJECT* field = window != nullptr ? window->GetOptional(name) : nullptr;
    if (field == nullptr) return std::string("<missing ") + name + ">";
    switch (field->ClassId()) {
      case kClassSpinControl: return field->First() != nullptr ? field->First()->Text() : "";
      case kClassComboBox: return field->Current() != nullptr ? field->Current()->StringId() : "<none>";
      case kClassButton: return (field->Status() & kStatusSelected) != 0 ? "x" : "";
      default: return field->Text();
    }
  }

  // Acts as the user would: "type:TEXT" into the field (a spin's inner
  // field), "click", "choose:ITEM" (by the item's name).
  void Act(UIW_WINDOW* window, const std::string& field, const std::string& action) {
    if (action.rfind("type:", 0) == 0) {
      UI_WINDOW_OBJECT* object = In(window, field.c_str());
      ASSERT_NE(object, nullptr) << field;
      const std::string target = object->ClassId() == kClassSpinControl ? field + "_INT" : field;
      TypeInto(window, target.c_str(), action.substr(5));
    } else if (action == "click") {
      ClickIn(window, field.c_str());
    } else if (action.rfind("choose:", 0) == 0) {
      UI_WINDOW_OBJECT* combo = In(window, field.c_str());
      ASSERT_NE(combo, nullptr) << field;
      UI_WINDOW_OBJECT* item = combo->GetOptional(action.substr(7).c_str());
      ASSERT_NE(item, nullptr) << action;
      ChooseEntry(window, field.c_str(), item->Text());
    } else {
      FAIL() << "unknown action " << action;
    }
  }

  // The OK button of a window (the signalling window has one per page).
  static const char* OkButton(EVENT_TYPE command) {
    if (command == kCommandSignallingSystems) return "BTN_OK_1";
    if (command == kCommandCallList) return "CL_BTN_OK";
    return "BTN_OK";
  }
  static const char* CancelButton(EVENT_TYPE command) {
    if (command == kCommandSignallingSystems) return "BTN_CANCEL_1";
    if (command == kCommandCallList) return "CL_BTN_CANCEL";
    return "BTN_CANCEL";
  }

  // The notebook page that holds the field turned to, so that the user can
  // reach it.
  void ShowPageOf(UIW_WINDOW* window, const char* field) {
    UI_WINDOW_OBJECT* object = In(window, field);
    for (UI_WINDOW_OBJECT* at = object; at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
      if (at->Parent()->ClassId() == kClassNotebook) at->Parent()->Add(at);
    }
    Settle();
  }

  static std::uint8_t Saved(std::uint32_t address) { return SavedBytes().at(address); }
  static std::uint8_t Working(std::uint32_t address) { return WorkingBytes().at(address); }

private:
  std::uint16_t oldMode_ = 0;
};

}  // namespace kvt::test
