#pragma once
// The main screen of the program under test, built as start-up builds it:
// the kit's application under the offscreen platform, the built screen and
// message files, the main window made by SwitchLanguage. Message boxes are
// recorded and answered from a script; a stand-in editing window can be put
// behind any command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/window.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/window_table.h"
#include "tests/support/qm230_image.h"
#include "tests/support/recorders.h"

namespace kvt::test {

// An editing window as the dispatcher and the main window see one: it
// registers in its row when shown, leaves it when deleted, and answers
// Cancel by asking to be closed.
class StandInWindow : public UIW_WINDOW {
public:
  StandInWindow(EVENT_TYPE command, int width = 30, int height = 6);
  ~StandInWindow() override;
  EVENT_TYPE Event(const UI_EVENT& event) override;

  static int cancels;
  static int created;
  // The next stand-in is built with the layout-failed mark.
  static bool failNext;

private:
  WindowTableEntry* row_;
};

// A builder for SetWindowBuilder that makes stand-ins.
UIW_WINDOW* BuildStandIn(C_MAIN_WINDOW* mainWindow, std::int32_t command);

class MainScreenTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Lets Qt and the kit's queue run until both are idle.
  void Settle();
  // An untargeted program event, as a menu item's window gets it.
  void Post(EVENT_TYPE type);
  // Chooses the menu item (or tool-bar button) by its identifier, as a user would.
  void Choose(const char* id);
  // The identifiers of a menu's (or bar's) entries, in order.
  std::vector<std::string> Entries(const char* containerId);
  bool Enabled(const char* id);
  // A codeplug of a radio type as a file load hands it over (types 1 to 4).
  void LoadCodeplug(std::int16_t radioType, bool answerInvalid = true);
  // A QM470-family image built by a test, as a file load hands it over.
  void LoadCodeplugImage(class IMAGE& image, bool answerInvalid = true);
  // The QM230 family's codeplug that passes every check, as a file load
  // hands it over.
  void LoadQm230Codeplug(const QM230_CODEPLUG_PLAN& plan = {});
  // The texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const;
  // Saves the main window (and, with menus, every pull-down menu opened
  // beside it) as build/screenshots/<program>/<suite>.<test>.<name>.png.
  void Screenshot(const std::string& name, bool withMenus = false);
  // Saves another window (one that stands on the screen by itself).
  void SaveWindowPicture(UIW_WINDOW* window, const std::string& name);
  // The same without letting the kit's queue run first, for a window that
  // stands on the screen only while the kit is dispatching (the printout).
  void SaveWindowPictureNow(UIW_WINDOW* window, const std::string& name);

  UI_APPLICATION* app = nullptr;
  MessageRecorder boxes;
  // What the layout audit heard: a name the code looks up that the layout
  // lacks, a class or user function the tables lack. Every test ends without.
  std::vector<std::string> audits;
  UI_AUDIT_HOOK oldAudit_;
  std::vector<std::pair<std::int32_t, WindowBuilder>> installed_;
  void UseStandIn(EVENT_TYPE command);
};

}  // namespace kvt::test
