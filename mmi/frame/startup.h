#pragma once
// C_STARTUP_WINDOW: the small window that shows the program's software
// version and its date, at start-up and on command 20950. It stands on the
// screen by itself and closes on OK.
//
// Ownership: it adds itself to the kit's window manager, which owns and
// deletes it when it closes; nobody keeps a pointer to it.

#include <cstdint>

#include "mmi/fields/c_window.h"

namespace kvt {

inline constexpr const char* kSoftwareVersion = Pick("R05.00.01", "R01.00.00");
inline constexpr const char* kSoftwareDate = Pick("15 March 1999", "17 Mar 99");

class C_STARTUP_WINDOW : public C_WINDOW {
public:
  // Loads "W_STARTUP", centres it and adds it to the screen. A missing layout
  // still gives a window (without fields).
  C_STARTUP_WINDOW();
  ~C_STARTUP_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  virtual std::int32_t Spare(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d);
};

}  // namespace kvt
