// The gallery's QM230-family menus: the main window for a wide and a narrow
// model.

#include <gtest/gtest.h>

#include <string>

#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {
namespace {

using Gallery = MainScreenTest;

TEST_F(Gallery, MainWindowMenusByModel) {
  // A codeplug of a 20 kHz 300 MHz model in the large mode, then of a narrow
  // model in the small mode.
  mainWindow->UpdateMenusQm230(true, true, true, true);
  Screenshot("wide", true);
  mainWindow->UpdateMenusQm230(true, false, false, false);
  Screenshot("narrow", true);
}

// The field windows and the QM230 family's own dialogs, each for a large
// codeplug of a model with every button (12.5 kHz) and a small one of a
// model with the reduced button set (20 kHz).
TEST_F(Gallery, Qm230WindowsForALargeAndASmallCodeplug) {
  struct Codeplug {
    const char* name;
    bool large;
    std::uint16_t model;
  };
  for (const Codeplug& c : {Codeplug{"large", true, 0x0806}, Codeplug{"small", false, 0x0801}}) {
    QM230_CODEPLUG_PLAN plan;
    plan.large = c.large;
    plan.modelCode = c.model;
    LoadQm230Codeplug(plan);
    struct Window {
      const char* item;
      EVENT_TYPE command;
      const char* picture;
      bool child;  // shown inside the main window
    };
    for (const Window& w : {Window{"M_PER_RADIO", kCommandPerRadio, "per_radio", true},
                            Window{"M_SINGLE_TONE", kCommandSignallingStandards, "single_tone", true},
                            Window{"M_GP_LINES", kCommandGpLines, "gp_lines", true},
                            Window{"W_FIND_FIELD", kCommandFindField, "find_field", false},
                            Window{"M_FILE_NEW", kCommandFileNew, "file_new", false},
                            Window{"M_RADIO_DIALOG", kCommandRadioDialog, "radio_dialog", false},
                            Window{"M_SCAN", kCommandScan, "scan", true},
                            Window{"M_PER_CHANNEL", kCommandPerChannel, "per_channel", true},
                            Window{"M_ADD_CHANNEL", kCommandAddChannel, "add_channel", false},
                            Window{"M_DELETE_CHANNEL", kCommandDeleteChannel, "delete_channel", false}}) {
      // The small codeplug has no scan lists.
      if (w.command == kCommandScan && !c.large) continue;
      Choose(w.item);
      UIW_WINDOW* window = FindWindowByCommand(w.command)->openWindow;
      ASSERT_NE(window, nullptr) << w.item;
      const std::string name = std::string(w.picture) + "_" + c.name;
      if (w.child) {
        Screenshot(name);
      } else {
        SaveWindowPicture(window, name);
      }
      Post(EVT_CANCEL);
    }
  }
}

}  // namespace
}  // namespace kvt::test
