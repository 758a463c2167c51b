// The main window's child windows: the Window menu, the remembered places,
// cascading, paging the focused window, and the ways a child is closed.

#include <string>

#include "dm/layout.h"
#include "kit/codes.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/menu.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

namespace kvt {

namespace {

// The sign gives the direction. StepFocusedWindow chooses between the two by the result of
// ToggleScroll, not by its own forward argument.
constexpr std::int32_t kScrollForward = 1872;
constexpr std::int32_t kScrollBackward = -1871;

// The name of this window and of the scan window depends on the variant, so compare names through
// these two functions and not with a literal.
const char* PerChannelName() { return Pick("WFI_PER_CHANNEL", "W_PER_CHANNEL"); }
const char* ScanName() { return Pick("W_PER_SCAN", "W_SCAN"); }

// Only some places are kept for some radio types: a window of another type's
// codeplug would leave a place that does not fit the next one.
bool PlaceKeptForType(EVENT_TYPE command) {
  // Outside the QM230 family the current radioType decides. Type 2 keeps the place of the call
  // list but not of the status window, type 3 keeps both, and only type 4 also keeps voting.
  // Commands not listed keep their place for each type.
  if constexpr (kIsQm230) return true;
  switch (command) {
    case kCommandXkdRadioWide:
    case kCommandXkdEmergency:
    case kCommandSignallingSystems:
    case kCommandCallList: return radioType >= 2 && radioType <= 4;
    case kCommandXkdStatus: return radioType >= 3 && radioType <= 4;
    case kCommandVoting: return radioType == 4;
    default: return true;
  }
}

}  // namespace

// The kit's current child can also be the tool bar, so null here means that no child window is
// current, not that none is open.
UIW_WINDOW* C_MAIN_WINDOW::CurrentChildWindow() const {
  UI_WINDOW_OBJECT* current = Current();
  return IsWindowObject(current) ? dynamic_cast<UIW_WINDOW*>(current) : nullptr;
}

UIW_WINDOW* C_MAIN_WINDOW::ChildByName(const char* windowName) const {
  if (windowName == nullptr) return nullptr;
  for (UI_WINDOW_OBJECT* child : Children()) {
    if (IsWindowObject(child) && std::string(child->StringId()) == windowName) {
      return dynamic_cast<UIW_WINDOW*>(child);
    }
  }
  return nullptr;
}

void C_MAIN_WINDOW::AddWindowMenuItem(const char* text, EVENT_TYPE command) {
  if (windowMenu_ == nullptr || text == nullptr) return;
  // The menu owns the item from here on. The command is its value, by which RemoveWindowMenuItem
  // finds it again.
  windowMenu_->Add(new UIW_POP_UP_ITEM(text, command));
}

void C_MAIN_WINDOW::RemoveWindowMenuItem(EVENT_TYPE command) {
  if (command == 0 || windowMenu_ == nullptr) return;
  if (UI_WINDOW_OBJECT* item = FindMenuItem(windowMenu_, command)) {
    // The item must leave the menu before it is deleted, or the menu would keep a dangling
    // pointer. Only the first item with this value goes; a duplicate would stay.
    windowMenu_->Subtract(item);
    delete item;
  }
}

void C_MAIN_WINDOW::RemoveWindowMenuItemByName(const char* windowName) {
  const WindowTableEntry* row = FindWindowByName(windowName);
  // The row is read without a null test, so the lookup has to return one for unknown names too;
  // kind 0 marks a row to be left alone.
  if (row->kind != 0) RemoveWindowMenuItem(row->commandCode);
}

// Stores the place of the current child under the command, without checking that the two belong
// together. The caller must make the right window current first, as CloseLastChild does with Add.
void C_MAIN_WINDOW::SaveWindowPosition(EVENT_TYPE command) {
  if (command == 0 || windowMenu_ == nullptr) return;
  UIW_WINDOW* child = CurrentChildWindow();
  C_SCREEN_REGION* place = RegionOf(command);
  if (child == nullptr || place == nullptr || !PlaceKeptForType(command) || display == nullptr) return;
  const UI_REGION pixels = child->Region();
  C_SCREEN_REGION cells;
  // Places are kept in character cells, not pixels. The division drops the remainder: with cells 8
  // pixels wide, a left edge at 163 is stored as 20.
  cells.SetClamped(static_cast<std::int16_t>(pixels.left / display->cellWidth),
                   static_cast<std::int16_t>(pixels.top / display->cellHeight),
                   static_cast<std::int16_t>(pixels.right / display->cellWidth),
                   static_cast<std::int16_t>(pixels.bottom / display->cellHeight));
  place->Assign(cells);
}

void C_MAIN_WINDOW::SaveWindowPositionByName(const char* windowName) {
  const WindowTableEntry* row = FindWindowByName(windowName);
  if (row->kind != 0) SaveWindowPosition(row->commandCode);
}

void C_MAIN_WINDOW::RemoveChildByName(const char* windowName) {
  if (UIW_WINDOW* child = ChildByName(windowName)) {
    // The menu entry goes along with the window, or it would offer a window that is no longer
    // there. The child is only taken out here, not deleted as in CloseChild.
    RemoveWindowMenuItemByName(windowName);
    Subtract(child);
  }
}

void C_MAIN_WINDOW::CloseChild(UIW_WINDOW* child) {
  if (child != nullptr) CloseWindow(child);
}

// Cascades the child windows from the top left corner, keeping their sizes. Minimized windows are
// passed over and use up no step.
void C_MAIN_WINDOW::ArrangeWindows() {
  if (display == nullptr) return;
  const std::int32_t clientHeight = ClientRegion().Height();
  std::int32_t x = 0;
  std::int32_t y = 0;
  // The loop runs over its own copy of the list, so a move that reorders the children cannot
  // disturb it.
  const std::vector<UI_WINDOW_OBJECT*> children = Children();
  for (UI_WINDOW_OBJECT* child : children) {
    if (!IsWindowObject(child) || (child->Status() & kStatusMinimized) != 0) continue;
    const UI_REGION region = child->Region();
    const std::int32_t width = region.right - region.left;
    const std::int32_t height = region.bottom - region.top;
    // Goes back to the top when fewer than five text lines would remain below the window. With a
    // client height of 400, cells 16 high and windows 300 high, y is 0, then 16 (396 fits), then 0
    // again because 412 does not. x keeps growing, so the next run of windows starts further
    // right. A window too tall for the area lands at y 0.
    if (y + height + 5 * display->cellHeight > clientHeight) y = 0;
    UI_EVENT move(kEvMove);
    move.region.left = static_cast<std::int16_t>(x);
    move.region.top = static_cast<std::int16_t>(y);
    move.region.right = static_cast<std::int16_t>(x + width);
    move.region.bottom = static_cast<std::int16_t>(y + height);
    child->Event(move);
    x += 3 * display->cellWidth;
    y += display->cellHeight;
  }
}

void C_MAIN_WINDOW::StepFocusedWindow(bool forward) {
  UI_WINDOW_OBJECT* current = Current();
  if (current == nullptr) return;
  if (helpWindow != nullptr && current == helpWindow) return;
  if (secondHelpWindow != nullptr && current == secondHelpWindow) return;
  // When a control or bar is current, the last child is tried instead, climbing at most two
  // parents to reach a window.
  if (!IsWindowObject(current)) {
    current = Last();
    if (current == nullptr) return;
    if (!IsWindowObject(current)) current = current->Parent();
    if (current != nullptr && !IsWindowObject(current)) current = current->Parent();
    if (current == nullptr || !IsWindowObject(current)) return;
  }
  // Only these windows are paged; for others the call does nothing. The cast below is still
  // checked, since a matching name does not prove the class.
  const std::string name = current->StringId();
  if (name != PerChannelName() && name != "W_PER_RADIO" && name != "W_SINGLE_TONE" && name != "W_GP_LINES" &&
      name != ScanName()) {
    return;
  }
  auto* window = dynamic_cast<C_WINDOW*>(current);
  if (window == nullptr) return;
  const std::int32_t toggled = window->ToggleScroll(forward ? 1 : 0);
  // The event type follows forward, but the amount follows the toggle result. Forward with a
  // result of 0 thus sends kEvScrollVertical with -1871.
  UI_EVENT scroll(forward ? kEvScrollVertical : kEvScrollHorizontal);
  scroll.scroll = toggled > 0 ? kScrollForward : kScrollBackward;
  current->Event(scroll);
}

void C_MAIN_WINDOW::SkipToolBarFocus() {
  UI_WINDOW_OBJECT* current = Current();
  if (current == nullptr || current->ClassId() != kClassToolBar) return;
  UI_WINDOW_OBJECT* last = Last();
  // Adding a child that is already there makes it the current one, which moves the focus off the
  // tool bar.
  if (last != nullptr && last->ClassId() != kClassToolBar) Add(last);
}

// Sets handled only when the window was sent EVT_CANCEL, so the caller must pass it in as false.
// Otherwise the returned kEvCloseCurrentChild leaves the closing to the caller.
EVENT_TYPE C_MAIN_WINDOW::CloseCurrentChild(bool& handled) {
  UIW_WINDOW* child = CurrentChildWindow();
  if (child == nullptr) return kEvCloseCurrentChild;
  WindowTableEntry* row = FindWindowByName(child->StringId());
  if (row->kind != 0 && row->kind != kKindDialog && row->openWindow != nullptr) {
    // The window drops its changes and asks to be closed (30012).
    handled = true;
    UI_EVENT cancel(EVT_CANCEL);
    return row->openWindow->Event(cancel);
  }
  // The help and log windows can get here without the cancel request, so their Window menu entries
  // are removed at this point.
  if (std::string(child->StringId()) == "W_HELP_WINDOW") RemoveWindowMenuItem(kCommandHelp);
  if (row->commandCode == kCommandLog) RemoveWindowMenuItem(kCommandLog);
  return kEvCloseCurrentChild;
}

EVENT_TYPE C_MAIN_WINDOW::CloseLastChild(const UI_EVENT& event) {
  // The window that asked: the one the event was put from when it is one of
  // ours; the last child only when the sender is unknown. Closing whichever
  // child happens to be last would close a window that did not ask.
  // A sender that has gone (deleted, or closed and off the screen) closed
  // already: its second request is dropped, never aimed at another child.
  if (event.originGone || (event.origin != nullptr && event.origin->OwningWindow() == nullptr)) {
    return EVT_CLOSE_WINDOW;
  }
  UIW_WINDOW* child = nullptr;
  if (event.origin != nullptr) {
    UIW_WINDOW* sender = event.origin->OwningWindow();
    // The origin may be a control inside the window, hence the step up to its owning window. Only
    // a direct child of the main window is accepted as the sender.
    if (sender != nullptr && sender->Parent() == this) child = sender;
  }
  if (child == nullptr && IsWindowObject(Last())) child = dynamic_cast<UIW_WINDOW*>(Last());
  if (child == nullptr) return EVT_CLOSE_WINDOW;

  const std::string name = child->StringId();
  RemoveWindowMenuItemByName(name.c_str());
  // Closing the overview enables the menu item of the per channel window again, and the other way
  // round.
  if (name == "W_OVERVIEW") SetItemEnabled("M_PER_CHANNEL", true);
  if (name == PerChannelName()) SetItemEnabled("M_OVERVIEW", true);
  Add(child);  // it becomes the current child, whose place is kept
  SaveWindowPositionByName(name.c_str());
  UI_EVENT close(kEvCloseCurrentChild);
  // The base class is called directly, so this class's own Event does not see the close. It acts
  // on the current child, which is why Add has to come before it.
  return UIW_WINDOW::Event(close);
}

}  // namespace kvt
