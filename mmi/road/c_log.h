#pragma once
// C_LOG_WINDOW: the validation log of the working codeplug, one line per
// record, the severity word first.
//
// Ownership: the main window owns it once it is added there; the lines are
// items of its list and go with it.

#include <cstdint>
#include <string>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_VALIDATION_RECORD;

class C_LOG_WINDOW : public C_WINDOW {
public:
  C_LOG_WINDOW(UIW_WINDOW* parent, std::int32_t command);
  ~C_LOG_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;

  // Empties the list and adds one line per record of the working log.
  void Fill();
  // The line of one record. The texts come from the message file and the
  // arguments from the codeplug, so the line grows as long as they make it.
  static std::string FormatLine(const C_VALIDATION_RECORD& record);
};

}  // namespace kvt
