#pragma once
// Builders of the 5-tone tone windows (single tones, auto-acknowledge, group
// and repeat tones, signalling standards), as the dispatcher calls them. The
// QM470 family has them; in the QM230 family command 20140 is its own single
// tone window, so the list is empty there.
//
// Each builder gives the window it made; one whose layout failed says so
// through C_WINDOW::loadFailed and the dispatcher deletes it. The dispatcher
// adds the window to the main window, which owns it.

#include <cstdint>
#include <utility>
#include <vector>

#include "mmi/frame/c_main.h"

namespace kvt {

const std::vector<std::pair<std::int32_t, WindowBuilder>>& ToneWindowBuilders();

}  // namespace kvt
