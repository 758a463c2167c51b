#pragma once
// UI_WINDOW_MANAGER: the top-level windows, the front window, routing of
// queued events, the exit function, and the error and help systems' slots.
//
// Ownership: the window manager owns the windows added to it; destroying it
// closes each remaining one (-20, then delete), front first. It does not own
// the default data file, the error system or the help system: the program
// deletes them (the old screen file on a language switch too).

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/object.h"

namespace kvt {

class C_DATA_FILE;
class UI_ERROR_SYSTEM;
class UI_HELP_SYSTEM;
class UIW_WINDOW;
class UI_WINDOW_MANAGER;

using UI_EXIT_FUNCTION = EVENT_TYPE (*)(UI_WINDOW_MANAGER& windowManager);

class UI_WINDOW_MANAGER : public UI_WINDOW_OBJECT {
public:
  UI_WINDOW_MANAGER();
  ~UI_WINDOW_MANAGER() override;

  // Routes a queued event: to its target; 1011 to the exit function; -11
  // closes the window it was put from (else the front window); -401 with a
  // window subtracts it; everything else goes to the front window.
  EVENT_TYPE Event(const UI_EVENT& event) override;
  const char* ClassName() const override { return "UI_WINDOW_MANAGER"; }

  // Adds a top-level window: -9 to it, it becomes front, -14 is queued for
  // the previous front window and -204 for the new one. Already there: it
  // comes to the front.
  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* window) override;
  UI_WINDOW_OBJECT* Subtract(UI_WINDOW_OBJECT* window) override;
  // The front window (null when none); First() gives the same, the windows
  // follow it front to back.
  UIW_WINDOW* FrontWindow() const;
  // Centres a window on the screen (keeps its size).
  void Center(UIW_WINDOW* window);
  void SetExitFunction(UI_EXIT_FUNCTION fn) { exitFunction_ = fn; }
  UI_EXIT_FUNCTION ExitFunction() const { return exitFunction_; }
  // Asked first when F1 finds no help context (0) up the focused object's
  // owners: true when the program has shown help of its own (the focused
  // field's topic by name); false leaves it to the help system's index.
  using UI_FIELD_HELP_FUNCTION = bool (*)(UI_WINDOW_MANAGER&);
  void SetFieldHelpFunction(UI_FIELD_HELP_FUNCTION fn) { fieldHelp_ = fn; }
  void RedisplayRegion(const UI_REGION& region);

  C_DATA_FILE* DefaultDataFile() const { return defaultDataFile_; }
  void SetDefaultDataFile(C_DATA_FILE* file) { defaultDataFile_ = file; }

  // Closes a window as the kit does (-20, subtract, delete unless no-destroy).
  void Close(UIW_WINDOW* window);
  // The kit's note that the user activated window (Qt's activation).
  void Activated(UIW_WINDOW* window);

  // Hears every event that Event routes, before it is delivered (tests).
  using DELIVERY_OBSERVER = std::function<void(const UI_EVENT& event)>;
  void SetDeliveryObserver(DELIVERY_OBSERVER observer) { observer_ = std::move(observer); }

  UI_ERROR_SYSTEM* errorSystem = nullptr;
  UI_HELP_SYSTEM* helpSystem = nullptr;

protected:
  void CurrentChanged(UI_WINDOW_OBJECT* child) override;

private:
  void MakeFront(UIW_WINDOW* window, bool raise);

  UI_EXIT_FUNCTION exitFunction_ = nullptr;
  UI_FIELD_HELP_FUNCTION fieldHelp_ = nullptr;
  C_DATA_FILE* defaultDataFile_ = nullptr;
  DELIVERY_OBSERVER observer_;
};

}  // namespace kvt
