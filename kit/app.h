#pragma once
// UI_APPLICATION and KitMain: the application object (display, event
// manager, window manager, search path), the loop, the instance lock.
//
// Ownership: KitMain makes the application object, calls the program's main
// routine with it and deletes it afterwards; the application owns its
// display, event manager and window manager (deleted window manager first).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/codes.h"

namespace kvt {

class UI_DISPLAY;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;

class UI_APPLICATION {
public:
  // Needs a QApplication to exist (KitMain makes one; tests have the runner's).
  UI_APPLICATION(int argc = 0, char** argv = nullptr);
  ~UI_APPLICATION();
  UI_APPLICATION(const UI_APPLICATION&) = delete;
  UI_APPLICATION& operator=(const UI_APPLICATION&) = delete;

  // Runs the loop until a dispatch returns 1000 or -3; returns that code.
  EVENT_TYPE Control();

  UI_DISPLAY* display = nullptr;
  UI_EVENT_MANAGER* eventManager = nullptr;
  UI_WINDOW_MANAGER* windowManager = nullptr;
  // The current directory, then the program's directory, then the rest.
  std::vector<std::string> searchPath;
  int argc = 0;
  char** argv = nullptr;

  // The running application (null when none).
  static UI_APPLICATION* Instance();
};

using PROGRAM_MAIN = std::int16_t (*)(UI_APPLICATION& application);

// The program's hook, called when the window manager is built (defined by
// the program; does nothing there).
void KitHookStart();

// The program's entry: 1 when another instance holds the instance lock;
// -1 (exit code 255) when there is no display; else ProgramMain's result as
// an exit code (its 16 bits, -1 becoming 255).
int KitMain(int argc, char** argv, PROGRAM_MAIN programMain);

// Gives every window the program's icon and tells the desktop which entry
// the windows belong to (the installed "<program>.desktop"): the icon
// theme's, else the PNGs beside the program's data files. KitMain calls it.
void SetProgramIcon();

// The instance lock (flock on a per-program file in the runtime directory,
// or KVT_INSTANCE_LOCK). Returns a handle (>= 0) or -1 when another holds it;
// ReleaseInstanceLock gives it back.
int TakeInstanceLock(const char* programName);
void ReleaseInstanceLock(int handle);
std::string InstanceLockPath(const char* programName);

}  // namespace kvt
