// Pictures of the XKD windows for the gallery (a person looks at them): every
// page of each window for radio types 2, 3 and 4, and for image state 2; and
// the help topic of every field the windows bind.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dm/layout.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/xkd/xkd_window.h"
#include "resfile/datafile.h"
#include "tests/mmi/xkd/xkd_fixture.h"

namespace kvt::test {
namespace {

// Both tests walk this list, so a window added here gets pictures and a help check together.
constexpr EVENT_TYPE kXkdCommands[] = {kCommandXkdRadioWide, kCommandXkdEmergency, kCommandXkdStatus,
                                       kCommandSignallingSystems, kCommandCallList};

using XkdGallery = XkdTest;

// Nothing compares the pictures; the test itself fails just when a window doesn't open or doesn't
// close on Cancel.
TEST_F(XkdGallery, EveryPageForRadioTypesTwoToFourAndImageStateTwo) {
  // Extended mode brings in fields that ordinary mode leaves out, such as quick PTT, so the
  // pictures include them.
  configModeWord = kExtendedMode;
  struct Codeplug {
    std::int16_t radioType;
    int state;
  };
  for (const Codeplug c : {Codeplug{2, 1}, Codeplug{3, 1}, Codeplug{4, 1}, Codeplug{4, 2}}) {
    LoadXkd(c.radioType, {}, c.state);
    const std::string codeplug = "type" + std::to_string(c.radioType) + "_state" + std::to_string(c.state);
    for (EVENT_TYPE command : kXkdCommands) {
      // The status messages exist in types 3 and 4 only.
      if (command == kCommandXkdStatus && c.radioType == 2) continue;
      UIW_WINDOW* window = OpenXkd(command);
      ASSERT_NE(window, nullptr) << command;
      // Window name, radio type and state make up the picture's name, for example ending in
      // _type4_state2, which keeps one codeplug's pictures from replacing another's.
      const std::string name = std::string(FindWindowByCommand(command)->windowName) + "_" + codeplug;
      UI_WINDOW_OBJECT* book = nullptr;
      for (UI_WINDOW_OBJECT* child : window->Children()) {
        // The notebook is looked for among the direct children; a window without one leaves the
        // pointer null and gets a single picture.
        if (child->ClassId() == kClassNotebook) book = child;
      }
      if (book == nullptr) {
        SaveWindowPicture(window, name);
      } else {
        int page = 1;
        for (UI_WINDOW_OBJECT* each : book->Children()) {
          // Adding a page the book already holds turns the book to it, so the picture below shows
          // that page.
          book->Add(each);
          SaveWindowPicture(window, name + "_page" + std::to_string(page++));
        }
      }
      ClickIn(window, CancelButton(command));
      EXPECT_EQ(Open(command), nullptr);
    }
  }
}

// Checks two things for each field: that focusing it yields the expected topic name, and that the
// help file has that topic.
TEST_F(XkdGallery, EveryBoundFieldHasAHelpTopic) {
  configModeWord = kExtendedMode;
  LoadXkd(4);
  C_DATA_FILE help((std::string(KVT_DATA_DIR) + "/help.en").c_str());
  ASSERT_EQ(help.Error(), 0);
  // Topics are looked up inside this directory, so it must be entered before the first search.
  ASSERT_EQ(help.ChangeDirectory("~UI_HELP"), 0);
  // Missing topics are gathered instead of failing one by one, so a single run reports them all,
  // sorted and without repeats.
  std::set<std::string> missing;
  for (EVENT_TYPE command : kXkdCommands) {
    // The cast gives access to the window's binding table; it yields null for a window of another
    // class.
    auto* window = dynamic_cast<XkdWindow*>(OpenXkd(command));
    ASSERT_NE(window, nullptr) << command;
    std::vector<std::string> fields;
    for (const FieldBinding& row : window->Bindings().Rows()) fields.push_back(row.field);
    if (command == kCommandCallList) {
      // These call list fields are named by hand in addition to the table's rows. A repeated name
      // would do no harm, as the results go into a set.
      for (const char* name :
           {"WFI_CL_CALL_SERVICE", "WFI_CL_ACK_EXPECT", "WFI_CL_INDIVIDUAL_ID", "WFI_CL_GROUP_ID"})
        fields.emplace_back(name);
    }
    for (const std::string& field : fields) {
      UI_WINDOW_OBJECT* object = window->GetOptional(field.c_str());
      // A field the window leaves out for this codeplug can't be focused, so it is skipped.
      if (object == nullptr) continue;
      // What Help on field asks for, with the field focused as the user
      // focuses it.
      ShowPageOf(window, field.c_str());
      object->TakeFocus();
      const C_MAIN_WINDOW::HelpTopics topics = mainWindow->FocusedHelpTopics();
      // The expected name is built from the field and the name of its parent, then mapped as the
      // main window's answer should be.
      EXPECT_EQ(topics.field, MapHelpTopic(FieldHelpName(field, object->Parent()->StringId()))) << field;
      if (help.FindFirst(topics.field.c_str()) == nullptr) missing.insert(topics.field + " (" + field + ")");
    }
    ClickIn(window, CancelButton(command));
  }
  std::string list;
  for (const std::string& topic : missing) list += "\n  " + topic;
  EXPECT_TRUE(missing.empty()) << "topics missing from the help file:" << list;
}

}  // namespace
}  // namespace kvt::test
