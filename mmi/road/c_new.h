#pragma once
// C_NEW_CODEPLUG_WINDOW (QM230 family): the list of models; OK loads the
// chosen model's default codeplug file from the program's folder into both
// codeplugs and hands it to the main window as a codeplug of its own.
//
// Ownership: the window manager owns the dialog once it is shown; the
// dialog owns its list entries.

#include <cstdint>

#include "mmi/fields/c_dialog.h"

namespace kvt {

class C_MAIN_WINDOW;
class UIW_VT_LIST;

class C_NEW_CODEPLUG_WINDOW : public C_DIALOG_WINDOW {
public:
  explicit C_NEW_CODEPLUG_WINDOW(std::int32_t command);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  // Enter on an entry, or a double click, is OK.
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  // One entry per model of the model table, the first one current.
  void FillList();
  // Loads the current model's default file; true when it was taken.
  bool LoadDefault();

  UIW_VT_LIST* list = nullptr;
};

UIW_WINDOW* BuildNewCodeplugWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

}  // namespace kvt
