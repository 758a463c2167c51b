#pragma once
// Small helpers that the main window's modules (c_main, dispatch, children,
// menus) share: item values and texts, window titles. Not for other modules.

#include <string>
#include <vector>

#include "kit/codes.h"

namespace kvt {

class UI_WINDOW_OBJECT;
class UIW_WINDOW;

// Every menu item under root whose value is value, in tree order.
std::vector<UI_WINDOW_OBJECT*> FindItemsByValue(UI_WINDOW_OBJECT* root, EVENT_TYPE value);
// The first direct item of a menu whose value is value, or null.
UI_WINDOW_OBJECT* FindMenuItem(UI_WINDOW_OBJECT* menu, EVENT_TYPE value);
EVENT_TYPE ItemValue(const UI_WINDOW_OBJECT* item);
std::string ItemText(const UI_WINDOW_OBJECT* item);
std::string TitleText(UIW_WINDOW* window);
void SetTitleText(UIW_WINDOW* window, const char* text);
// The kit's own close: subtract (-20, so Detach runs) and delete, deferred
// while the window is being dispatched.
void CloseWindow(UIW_WINDOW* window);

}  // namespace kvt
