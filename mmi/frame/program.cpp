#include "mmi/frame/program.h"

#include <new>

#include "dm/layout.h"
#include "kit/app.h"
#include "kit/errsys.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/serial_setup.h"
#include "mmi/frame/startup.h"
#include "mmi/tuning/c_tune.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "rif/dazided.h"

namespace kvt {

std::string programDirectory;

namespace {

UI_ERROR_SYSTEM* errorSystem = nullptr;

// Deletes what start-up made, in this order, each only when it exists. Also
// on the failure paths and in both programs, so that nothing is left open
// behind the program (the serial port) or reported by the leak checker.
void TearDown() {
  // A tuning window switches the radio off and resets it on its way out,
  // which needs the serial port and the messages: before either goes.
  CloseTuningWindows();
  delete mainWindow;
  mainWindow = nullptr;
  if (UI_WINDOW_MANAGER* manager = UI_WINDOW_OBJECT::windowManager) {
    delete manager->DefaultDataFile();
    manager->SetDefaultDataFile(nullptr);
    if (manager->errorSystem == errorSystem) manager->errorSystem = nullptr;
  }
  delete errorSystem;
  errorSystem = nullptr;
  delete serialPort;
  serialPort = nullptr;
}

}  // namespace

std::int16_t ProgramMain(UI_APPLICATION& application) {
  radioType = 0;
  // Every window the program loads makes its objects from these.
  UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());

  errorSystem = new (std::nothrow) UI_ERROR_SYSTEM;
  if (errorSystem == nullptr) AssertFailed(__FILE__, __LINE__);
  if (application.windowManager != nullptr) application.windowManager->errorSystem = errorSystem;

  programDirectory = application.searchPath.size() > 1 ? application.searchPath[1] : ProgramDirectory();
  if (programDirectory.empty() || programDirectory.back() != '/') programDirectory += '/';

  // The settings live in the user's configuration folder, not in the
  // program's, which an installed program cannot write.
  C_CONFIG_FILE config;
  config.Open();
  configModeWord = kOrdinaryMode;
  std::uint16_t port = 0;
  std::uint16_t mode = kOrdinaryMode;
  char language[3] = {};
  bool read = config.GetPort(port) != 0 && config.GetLanguage(language) != 0;
  if constexpr (!kIsQm230) read = read && config.GetMode(mode) != 0;
  if (!read) {
    config.Close();
    TearDown();
    return -1;
  }
  if constexpr (!kIsQm230) {
    if (mode == kExtendedMode) configModeWord = kExtendedMode;
  }
  // Nothing was changed: a failed write-back loses no setting.
  config.Close();

  // A main window without its layout or its message table would leave the
  // user without menus and without texts: start-up stops there.
  if constexpr (kIsQm230) {
    if (!OpenMainScreen(language) || mainWindow == nullptr) {
      TearDown();
      return -1;
    }
    // Both help windows, as the main window's own: Help index and Help on
    // field use the one, User manual the other.
    mainWindow->OpenHelpWindow();
    LoadPortsFile();
    OpenSerialPort(port);
    new C_STARTUP_WINDOW;
  } else {
    if (!C_MAIN_WINDOW::SwitchLanguage(language) || mainWindow == nullptr) {
      TearDown();
      return -1;
    }
    new C_STARTUP_WINDOW;
    mainWindow->OpenHelpWindow();
    LoadPortsFile();
    OpenSerialPort(port);
  }

  application.Control();
  TearDown();
  return 0;
}

}  // namespace kvt
