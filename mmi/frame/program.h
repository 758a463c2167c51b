#pragma once
// The program's entry: ProgramMain (start-up, the event loop, shut-down) and
// the globals that start-up sets.

#include <cstdint>
#include <string>

namespace kvt {

class UI_APPLICATION;

// 0 after the event loop ended normally; -1 when the configuration cannot be
// read or no main screen (screen file and main window) can be built.
std::int16_t ProgramMain(UI_APPLICATION& application);

// The folder of the program's data files, ending in '/': the second entry of
// the kit's search path.
extern std::string programDirectory;

}  // namespace kvt
