// C_PRINT_VIEW: an editing window built hidden for the printout, which reads back the texts of its fields.
#pragma once
// A print view is the editing window itself, on the same layout and the same
// bindings, so every printed value is the text that window shows. It is cut
// off from the user: its events go straight to the kit's window handling,
// so it never commits, cancels or reacts to commands, and its field events
// are dropped.
//
// Loading a view fills its fields from the working codeplug and changes
// nothing else: while the window's own LoadData runs, the saved codeplug
// holds the working bytes (a window that takes its block back from the
// saved codeplug on opening then shows what is being printed), and
// afterwards both codeplugs and every window-table row are put back as they
// were. So a view never registers as the open window of its command, and a
// real window of that command stays reachable.
//
// Ownership: the printout window owns its views and deletes them; a view is
// never added to the window manager.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "kit/window.h"
#include "mmi/fields/c_window.h"

namespace kvt {

class C_MAIN_WINDOW;
class C_CODEPLUG_CONTAINER;

// What the printout needs of any view, whatever window it shows.
class PRINT_VIEW {
public:
  virtual ~PRINT_VIEW();
  // The window fills its fields from its data, as when it is opened.
  virtual void LoadFields() = 0;
  // The view as a window, to find its fields by name.
  virtual UIW_WINDOW* Window() = 0;
};

// While it lives, the saved codeplug holds the working bytes; when it goes,
// both codeplugs and the window table are what they were when it was made.
class PrintViewLoad {
public:
  PrintViewLoad();
  ~PrintViewLoad();
  PrintViewLoad(const PrintViewLoad&) = delete;
  PrintViewLoad& operator=(const PrintViewLoad&) = delete;

private:
  struct State;
  std::unique_ptr<State> state_;
};

template <typename W>
class C_PRINT_VIEW : public W, public PRINT_VIEW {
public:
  template <typename... Args>
  explicit C_PRINT_VIEW(Args&&... args) : W(std::forward<Args>(args)...) {}

  EVENT_TYPE Event(const UI_EVENT& event) override { return UIW_WINDOW::Event(event); }
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE code) override { return code; }

  void LoadFields() override {
    PrintViewLoad load;
    EVENT_TYPE type = 0;
    std::int16_t handled = 0;
    W::LoadData(type, handled);
  }
  UIW_WINDOW* Window() override { return this; }

  // The window itself, for its record setters (list, decoder, channel ...).
  W& Shown() { return *this; }
};

// The view of window class W for its command: W's constructor with the main
// window and the command, in the order W takes them.
template <typename W>
std::unique_ptr<PRINT_VIEW> MakePrintView(C_MAIN_WINDOW* owner, std::int32_t command) {
  if constexpr (std::is_constructible_v<W, C_MAIN_WINDOW*, std::int32_t>) {
    return std::make_unique<C_PRINT_VIEW<W>>(owner, command);
  } else {
    return std::make_unique<C_PRINT_VIEW<W>>(command, owner);
  }
}

}  // namespace kvt
