#pragma once
// C_PER_RADIO_WINDOW: the QM230 family's radio-wide options, a field window
// trimmed to the codeplug's model (the spacing text of a 12.5 kHz model, the
// four buttons and the button functions a model with the reduced button set
// lacks).
//
// Ownership: as C_FIELD_WINDOW; the fields and items the trimming takes out
// are deleted at once.

#include "mmi/fields/c_fwin.h"
#include "rif/models.h"

namespace kvt {

// The QM230 family's own: the QM470 family's window of this name is another.
#if defined(KVT_VARIANT_QM230KVT)

class C_PER_RADIO_WINDOW : public C_FIELD_WINDOW {
public:
  C_PER_RADIO_WINDOW(UIW_WINDOW* owner, EVENT_TYPE command);

  // Trims the window to a model row; a window without one of the named
  // fields or items stays as it is there.
  void TrimToModel(const MODEL_ROW& row);
};

// The dispatcher's builder of the window (20100).
UIW_WINDOW* BuildPerRadioWindowQm230(class C_MAIN_WINDOW* mainWindow, std::int32_t command);
// The plain field windows of the single tones (20140) and the lines (20170).
UIW_WINDOW* BuildFieldWindowQm230(class C_MAIN_WINDOW* mainWindow, std::int32_t command);

#endif

}  // namespace kvt
