// Enter is OK and Escape is Cancel in every window of the QM230 family's
// own: the field windows, the scan window and the three dialogs, each with
// the keyboard focus in one of its fields as a user has it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <iterator>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/window.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/vud/codeplug_state.h"

namespace kvt::test {
namespace {

class Qm230Keys : public MainScreenTest {
protected:
  // The key, with the focus in the field (the line edit of a spin or combo).
  void PressIn(UIW_WINDOW* window, const char* id, Qt::Key key) {
    ASSERT_NE(window, nullptr);
    UI_WINDOW_OBJECT* object = window->GetOptional(id);
    ASSERT_NE(object, nullptr) << id;
    QWidget* widget = object->Peer();
    ASSERT_NE(widget, nullptr) << id;
    if (auto* edit = widget->findChild<QLineEdit*>()) widget = edit;
    QWidget* top = window->TopWidget()->window();
    top->activateWindow();
    (void)QTest::qWaitForWindowActive(top, 1000);
    widget->setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::keyClick(widget, key);
    Settle();
  }
};

struct KeyCase {
  const char* item;
  EVENT_TYPE command;
  const char* field;
};
const KeyCase kWindows[] = {
    {"M_PER_RADIO", kCommandPerRadio, "WFI_HOOK"},
    {"M_GP_LINES", kCommandGpLines, "WFI_GP1_MODE"},
    {"M_SCAN", kCommandScan, "WFI_SCAN_RESET_TIME"},
    {"W_FIND_FIELD", kCommandFindField, "WFI_FIND"},
    {"M_FILE_NEW", kCommandFileNew, "WFI_MODEL_LIST"},
    {"M_RADIO_DIALOG", kCommandRadioDialog, "WFI_DATA_TYPE"},
    {"M_PER_CHANNEL", kCommandPerChannel, "WFI_RX_SQUELCH"},
    {"M_ADD_CHANNEL", kCommandAddChannel, "WFI_COPY_LIST_START"},
    {"M_DELETE_CHANNEL", kCommandDeleteChannel, "WFI_DELETE_TO"},
};

TEST_F(Qm230Keys, EscapeIsCancel) {
  LoadQm230Codeplug();
  const Bytes before = WorkingBytes();
  // With the focus in a number field too.
  std::vector<KeyCase> cases(std::begin(kWindows), std::end(kWindows));
  cases.push_back({"M_PER_RADIO", kCommandPerRadio, "WFI_TX_TOT"});
  cases.push_back({"M_SINGLE_TONE", kCommandSignallingStandards, "WFI_TONE_J_PRETIME"});
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(c.item);
    UIW_WINDOW* window = FindWindowByCommand(c.command)->openWindow;
    ASSERT_NE(window, nullptr);
    PressIn(window, c.field, Qt::Key_Escape);
    EXPECT_EQ(FindWindowByCommand(c.command)->openWindow, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    // Cancel leaves the codeplug as it was, to the byte (its unset tones too).
    EXPECT_EQ(WorkingBytes(), before);
  }
}

// Enter commits a field window and closes it; in a dialog it is the
// dialog's OK, which acts as OK does; in a dialog's list, Enter on the
// current entry is the same OK. (In a number field that has the
// program's field function, Enter is the field's own: it checks and stores
// the value, by the kit's rule.)
TEST_F(Qm230Keys, EnterIsOk) {
  UseStandIn(kCommandRadioRead);
  LoadQm230Codeplug();
  for (const KeyCase& c : kWindows) {
    SCOPED_TRACE(c.item);
    boxes.Clear();
    Choose(c.item);
    UIW_WINDOW* window = FindWindowByCommand(c.command)->openWindow;
    ASSERT_NE(window, nullptr);
    if (c.command == kCommandFindField) window->GetOptional("WFI_FIND")->SetText("Hook");
    PressIn(window, c.field, Qt::Key_Return);
    if (c.command == kCommandFileNew) {
      // No default file in the program's folder: said, and the dialog stays.
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The file does not exist."});
      ASSERT_EQ(FindWindowByCommand(c.command)->openWindow, window);
      Post(EVT_CANCEL);
      continue;
    }
    EXPECT_EQ(FindWindowByCommand(c.command)->openWindow, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    if (c.command == kCommandFindField) {
      UIW_WINDOW* found = FindWindowByCommand(kCommandPerRadio)->openWindow;
      ASSERT_NE(found, nullptr) << "Hook's window";
      found->Event(UI_EVENT(EVT_CANCEL));
      Settle();
      ASSERT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
    }
    if (c.command == kCommandRadioDialog) {
      EXPECT_NE(FindWindowByCommand(kCommandRadioRead)->openWindow, nullptr);
    }
  }
}

}  // namespace
}  // namespace kvt::test
