// C_XKD_STATUS_WINDOW: the XKD status messages window.
#pragma once
// C_XKD_STATUS_WINDOW: the eight XKD status messages (enable, alias and its
// enable, format, message format number), the status shown at power-up and
// the designated status, on a private copy of the status record.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h).

#include <cstdint>

#include "dm/xkd.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

class C_XKD_STATUS_WINDOW : public XkdBlockWindow<C_STATUS_RECORD> {
public:
  C_XKD_STATUS_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

protected:
  void PrepareFields() override;
};

// The alias field function of the status entries: the same symbols as the
// call list's aliases.
inline EVENT_TYPE NormaliseStatusAlias(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) {
  return NormaliseAliasText(field, event, code);
}

}  // namespace kvt
