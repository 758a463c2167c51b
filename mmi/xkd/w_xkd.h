// C_XKD_RADIO_WIDE_WINDOW: the XKD radio-wide options window.
#pragma once
// C_XKD_RADIO_WIDE_WINDOW: the radio-wide settings of XKD data signalling
// that the user may change (retry number, display and reminder times, the
// call types the radio accepts), on a private copy of the XKD radio-wide
// block.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h); the four call check
// boxes that image state 2 does without are deleted by LoadData, and their
// rows forget them.

#include <cstdint>

#include "dm/xkd.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

class C_XKD_RADIO_WIDE_WINDOW : public XkdBlockWindow<C_XKD_RADIO_WIDE_BLOCK> {
public:
  C_XKD_RADIO_WIDE_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

protected:
  void PrepareFields() override;
};

}  // namespace kvt
