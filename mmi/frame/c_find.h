#pragma once
// C_FIELD_LABEL_WINDOW, RebuildFieldLabels and C_FIND_FIELD_WINDOW (QM230
// family): the field labels that hidden copies of the field windows give the
// field table, and the find-field dialog that lists them and opens the
// window of the chosen field.
//
// Ownership: a label window lives only while its texts are copied; the
// find-field dialog is the window manager's once shown, and owns its list
// entries.

#include <cstdint>

#include "mmi/fields/c_dialog.h"

namespace kvt {

class C_MAIN_WINDOW;
class UIW_VT_LIST;

// A field window's layout loaded and never shown: it answers every event
// with 0, so it neither loads codeplug data nor registers itself.
class C_FIELD_LABEL_WINDOW : public C_WINDOW {
public:
  explicit C_FIELD_LABEL_WINDOW(const char* name) : C_WINDOW(name) {}
  EVENT_TYPE Event(const UI_EVENT&) override { return 0; }
};

// Empties every field label; the QM230 family then fills them from hidden
// copies of its field windows (window kinds 4, 6 and 7).
void RebuildFieldLabels();

class C_FIND_FIELD_WINDOW : public C_DIALOG_WINDOW {
public:
  explicit C_FIND_FIELD_WINDOW(std::int32_t command);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;

  // The list's entries: one per label, sorted, each holding the command
  // of its field's window.
  void FillList();
  // OK: the exact label opens its window; else the first label not below
  // the text becomes current.
  void Find();

  UIW_VT_LIST* list = nullptr;
  UI_WINDOW_OBJECT* text = nullptr;
};

UIW_WINDOW* BuildFindFieldWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

}  // namespace kvt
