#pragma once
// Builders of the QM470 family's radio-wide editing windows (radio-wide
// options, scan lists, emergency, general-purpose lines, voting, setup), as
// the dispatcher calls them. Each gives the window it made; one whose layout
// failed says so through C_WINDOW::loadFailed and the dispatcher deletes it.
// The dispatcher adds the window to the main window, which owns it.

#include <cstdint>

namespace kvt {

class C_MAIN_WINDOW;
class UIW_WINDOW;

UIW_WINDOW* BuildPerRadioWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildPerScanWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildEmergencyWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildGpLinesWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildVotingWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildSetupWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

}  // namespace kvt
