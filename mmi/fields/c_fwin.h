#pragma once
// C_FIELD_WINDOW: a window whose fields are bound to the codeplug entirely by
// the field table: its spin controls become the program's stepped fields with
// the element's range, every field with a row gets that row's binder and
// edits its element in workingCodeplug directly; OK commits the elements to
// savedCodeplug, Cancel restores them.
//
// Ownership: the main window owns the field window once it is added. The
// window creates the binders of its rows when it is set up and deletes them
// when it is removed (the rows only point at them meanwhile).

#include <cstdint>
#include <string>
#include <vector>

#include "mmi/fields/c_window.h"

namespace kvt {

struct FieldTableEntry;
class C_FIELD_BINDER;

// Program events the field window acts on.
inline constexpr EVENT_TYPE kEventRecordAdd = 30016;
inline constexpr EVENT_TYPE kEventRecordDelete = 30017;

class C_FIELD_WINDOW : public C_WINDOW {
public:
  // Builds the window of the command's windowTable row. A missing layout, or
  // a field whose row has no binder, leaves the window failed (loadFailed)
  // after saying so; its creator deletes it.
  C_FIELD_WINDOW(UIW_WINDOW* owner, EVENT_TYPE command);
  ~C_FIELD_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  virtual void BindFields();
  virtual void CopyAll(std::int16_t direction);
  void Finish(std::int16_t direction);

  // The check callback of the codeplug: the message of an element's check
  // result. Always 1.
  static std::int16_t ShowCheckResult(std::int16_t code);
  // The range notes of the elements, one line per note.
  static std::string BuildRangeNoteText();
  // The cascade step of the next field window (0..9).
  static std::int16_t cascade;

  UIW_WINDOW* owner;
  std::uint16_t command;
  std::string focusName;  // a full "WFI_" identifier, or empty
  std::int16_t modified = 0;

private:
  void Place();
  bool AllRowsBindable();
  FieldTableEntry* FocusRow() const;
  void Unbind();
  // The rows this window bound, each with the binder it made: two windows
  // may show one row, and each deletes only its own binder.
  struct Bound {
    FieldTableEntry* row;
    C_FIELD_BINDER* binder;
  };
  std::vector<Bound> bound_;
};

// Replaces the window's field "WFI_" + name (a spin control) by a spin
// control around a stepped field of the row's kind; 1 when it did.
std::int16_t MakeFieldSpin(const char* name, UIW_WINDOW* window);

}  // namespace kvt
