#pragma once
// Builders of the 5-tone digit windows (decoders, encoder sequences,
// telegrams, multicall), as the dispatcher calls them. The QM470 family has
// them; the QM230 family has no 5-tone data.
//
// Each builder gives the window it made; one whose layout failed says so
// through C_WINDOW::loadFailed and the dispatcher deletes it.

#include <cstdint>

namespace kvt {

class C_MAIN_WINDOW;
class UIW_WINDOW;

UIW_WINDOW* BuildDecoderWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildEncoderWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildTelegramWindow(C_MAIN_WINDOW* owner, std::int32_t command);
UIW_WINDOW* BuildMulticallWindow(C_MAIN_WINDOW* owner, std::int32_t command);

}  // namespace kvt
