// The start-up window: loaded from the built screen file, centred, showing
// the program's version and date whatever its fields held, closed by its own
// OK; and the window base's routing of the kit's events and of OK and Cancel.

#include <map>

#include "kit/button.h"
#include "kit/number.h"
#include "kit/text.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/startup.h"
#include "tests/mmi/frame/frame_support.h"
#include "tests/support/recorders.h"

namespace kvt::test {
namespace {

using StartupWindow = FrameTest;

std::string TextOf(UIW_WINDOW* window, const char* id) {
  UI_WINDOW_OBJECT* field = window->Get(id);
  return field != nullptr ? field->Text() : std::string("<no field ") + id + ">";
}

TEST_F(StartupWindow, ShowsTheVersionAndDateCentredOnTheScreen) {
  auto* window = new C_STARTUP_WINDOW;
  Settle();
  EXPECT_EQ((window->Status() & kStatusReadError), 0) << "W_STARTUP is in the screen file";
  EXPECT_EQ(Wm().FrontWindow(), window);
  EXPECT_EQ(TextOf(window, "WFD_SWVER_NO"), Pick("R05.00.01", "R01.00.00"));
  EXPECT_EQ(TextOf(window, "WFD_SWVER_DATE"), Pick("15 March 1999", "17 Mar 99"));
  const UI_REGION screenArea = App().display->ScreenRegion();
  const UI_REGION r = window->Region();
  EXPECT_NEAR(r.left + r.Width() / 2, screenArea.left + screenArea.Width() / 2, 1);
  EXPECT_NEAR(r.top + r.Height() / 2, screenArea.top + screenArea.Height() / 2, 1);
  Screenshot(window, "shown");
}

TEST_F(StartupWindow, TheTextsAreSetWhenShownWhateverTheFieldsHeld) {
  auto* window = new C_STARTUP_WINDOW;
  Settle();
  window->Get("WFD_SWVER_NO")->SetText("old");
  window->Get("WFD_SWVER_DATE")->SetText("old");
  // Shown again: taken off the screen and put back.
  Wm().Subtract(window);
  Wm().Add(window);
  Settle();
  EXPECT_EQ(TextOf(window, "WFD_SWVER_NO"), kSoftwareVersion);
  EXPECT_EQ(TextOf(window, "WFD_SWVER_DATE"), kSoftwareDate);
}

TEST_F(StartupWindow, EachOfTwoClosesOnItsOwnOk) {
  auto* first = new C_STARTUP_WINDOW;
  auto* second = new C_STARTUP_WINDOW;
  Settle();
  ASSERT_EQ(TopWindows().size(), 2u);
  // OK of the window behind: it closes, the one in front stays.
  ClickOn(first->Get("BTN_OK"));
  ASSERT_EQ(TopWindows().size(), 1u);
  EXPECT_EQ(TopWindows()[0], second);
  ClickOn(second->Get("BTN_OK"));
  EXPECT_TRUE(TopWindows().empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StartupWindow, AMissingLayoutStillGivesAWindowThatClosesOnOk) {
  // A screen file without W_STARTUP: the message file has no windows at all.
  auto* other = new C_DATA_FILE((DataFolder() + "/nbxmsg.en").c_str());
  Wm().SetDefaultDataFile(other);
  auto* window = new C_STARTUP_WINDOW;
  Settle();
  EXPECT_NE((window->Status() & kStatusReadError), 0);
  EXPECT_EQ(Wm().FrontWindow(), window);
  Em().Put(UI_EVENT(EVT_OK));
  Settle();
  EXPECT_TRUE(TopWindows().empty());
  Wm().SetDefaultDataFile(ScreenFile());
  delete other;
}

// A window that notes which of its operations ran.
class RecordingWindow : public C_WINDOW {
public:
  explicit RecordingWindow(const char* name) : C_WINDOW(name) {}
  std::vector<std::string> calls;
  void LoadData(EVENT_TYPE& type, std::int16_t&) override { calls.push_back("LoadData " + std::to_string(type)); }
  void Detach(EVENT_TYPE& type, std::int16_t&) override { calls.push_back("Detach " + std::to_string(type)); }
  void Ok(EVENT_TYPE& type, std::int16_t&) override { calls.push_back("Ok " + std::to_string(type)); }
  void Cancel(EVENT_TYPE& type, std::int16_t&) override { calls.push_back("Cancel " + std::to_string(type)); }
};

using WindowBase = FrameTest;

TEST_F(WindowBase, OkAndCancelAreConsumedAndTheKitsEventsGoOn) {
  struct Case {
    EVENT_TYPE type;
    std::vector<std::string> calls;
    EVENT_TYPE result;
  };
  auto* window = new RecordingWindow("W_STARTUP");
  Wm().Add(window);
  ASSERT_EQ(window->calls, std::vector<std::string>{"LoadData -9"}) << "attaching sends -9 at once";
  // The kit window passes -9 on to the fields, after the window loaded.
  auto* field = window->Get("WFD_SWVER_NO");
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->IsAttached());

  for (const Case& c : {Case{EVT_OK, {"Ok 10000"}, EVT_OK}, Case{EVT_OK_ALTERNATE, {"Ok 10004"}, EVT_OK_ALTERNATE},
                        Case{EVT_CANCEL, {"Cancel 10001"}, EVT_CANCEL}, Case{EVT_DATA_CHANGED, {}, 0}}) {
    SCOPED_TRACE(c.type);
    window->calls.clear();
    const EVENT_TYPE result = window->Event(UI_EVENT(c.type));
    EXPECT_EQ(window->calls, c.calls);
    if (c.result != 0) {
      EXPECT_EQ(result, c.result);
    }
  }
  window->calls.clear();
  Wm().Subtract(window);
  EXPECT_EQ(window->calls, std::vector<std::string>{"Detach -20"});
  EXPECT_FALSE(field->IsAttached());
  delete window;
}

TEST_F(WindowBase, AMissingLayoutIsSaidAndMarksTheWindowFailed) {
  FakeMessageTable table(
      {{51, "Error"}, {12, "Window layout missing"}, {50, "Error"}, {11, "Window layout missing"}});
  RecordingWindow present("W_STARTUP");
  EXPECT_TRUE(present.LayoutLoaded());
  EXPECT_EQ(present.loadFailed, 0);
  EXPECT_TRUE(boxes.empty());

  RecordingWindow missing("W_NO_SUCH_WINDOW");
  EXPECT_FALSE(missing.LayoutLoaded());
  EXPECT_EQ(missing.loadFailed, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "Window layout missing");
}

}  // namespace
}  // namespace kvt::test
