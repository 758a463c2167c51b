#pragma once
// UI_HELP_SYSTEM: what the kit calls on F1; the program's help window
// implements it and installs itself in UI_WINDOW_MANAGER::helpSystem.

#include "kit/codes.h"

namespace kvt {

class C_DATA_FILE;
class UI_WINDOW_MANAGER;

class UI_HELP_SYSTEM {
public:
  virtual ~UI_HELP_SYSTEM() = default;
  // context 0: the index.
  virtual void DisplayHelp(UI_WINDOW_MANAGER* windowManager, int context) = 0;
  // owns: the help system deletes the file.
  virtual void SetHelpFile(C_DATA_FILE* file, bool owns) = 0;
};

}  // namespace kvt
