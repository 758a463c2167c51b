#pragma once
// Builders of the QM470 family's radio-wide editing windows (radio-wide
// options, scan lists, emergency, general-purpose lines, voting, setup), as
// the dispatcher calls them. Each gives the window it made; one whose layout
// failed says so through C_WINDOW::loadFailed and the dispatcher deletes it.
// The dispatcher adds the window to the main window, which owns it.

#include <cstdint>
#include <utility>
#include <vector>

#include "mmi/frame/c_main.h"

namespace kvt {

// The commands of these windows with their builders, for the dispatcher's
// map; none in the QM230 family, whose windows of these commands are its own.
const std::vector<std::pair<std::int32_t, WindowBuilder>>& RadioWideBuilders();

#if defined(KVT_VARIANT_KVTW)
UIW_WINDOW* BuildPerRadioWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildPerScanWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildEmergencyWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildGpLinesWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildVotingWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildSetupWindow(C_MAIN_WINDOW* owner, std::int32_t command);
#endif

}  // namespace kvt
