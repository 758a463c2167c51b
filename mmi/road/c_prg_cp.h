#pragma once
// C_PROGRAM_CODEPLUG_WINDOW: the dialog that takes the serial number the
// codeplug in memory is to carry, then starts the write of the whole image.
//
// Ownership: the window manager owns the dialog once it is on the screen.

#include <cstdint>
#include <string>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_PROGRAM_CODEPLUG_WINDOW : public C_WINDOW {
public:
  explicit C_PROGRAM_CODEPLUG_WINDOW(std::int32_t command);

  EVENT_TYPE Event(const UI_EVENT& event) override;

  // The ten characters that go into the image for a typed serial number:
  // the text, cut to ten, a shorter one filled with blanks, so that nothing
  // of the previous number stays behind it.
  static std::string ImageText(const std::string& typed);

  UI_WINDOW_OBJECT* serialField = nullptr;

private:
  EVENT_TYPE Store();
};

}  // namespace kvt
