#pragma once
// C_FIELD_BINDER and its kinds: the small object per field-table row that
// loads the row's element into its control, checks and stores what the user
// entered, shows the range in the window's hint prompts, enables the
// dependent field and copies the value between workingCodeplug and
// savedCodeplug. Also the field table's captions and its part in
// "callback".
//
// Ownership: a binder belongs to its row while a window has bound its fields
// (mmi/c_fwin creates it and deletes it when the window is removed). It holds
// no pointer to its row; each operation is given the row.

#include <cstdint>
#include <string>

#include "kit/event.h"
#include "mmi/fields/field_table.h"

namespace kvt {

class UI_WINDOW_OBJECT;
struct WindowTableEntry;

// Posted by a binder after a value failed its check on 30013, in this order.
inline constexpr EVENT_TYPE kEventReleaseMouse = 30018;
inline constexpr EVENT_TYPE kEventRedrawGroup = 30015;

class C_FIELD_BINDER {
public:
  C_FIELD_BINDER() = default;
  C_FIELD_BINDER(const C_FIELD_BINDER&) = delete;
  C_FIELD_BINDER& operator=(const C_FIELD_BINDER&) = delete;
  virtual ~C_FIELD_BINDER() = default;

  virtual std::int32_t Handle(UI_WINDOW_OBJECT* control, const UI_EVENT& event, EVENT_TYPE code,
                              FieldTableEntry* row) = 0;
  // direction non-zero: element -> savedElement (commit); 0: the other way.
  virtual void Copy(FieldTableEntry* row, std::int16_t direction);
  virtual void Load(FieldTableEntry* row) = 0;
  // True for a binder that also hears the events of the fields inside its
  // control (the table binder and the table's cells).
  virtual bool HandlesDescendants() const { return false; }

  // Greys the row's control out when the model lacks the row's feature;
  // true when it did. The flag is never cleared here.
  static bool ApplyAvailability(FieldTableEntry* row);
  static void UpdateDependent(FieldTableEntry* row, bool nonZero);
  static void PostCommand(FieldTableEntry* row);
};

// The binder of the row's kind, loaded into the row's control; null for a
// kind without a binder (none, 11, 12 and above 15).
C_FIELD_BINDER* MakeFieldBinder(FieldTableEntry* row);

// The largest channel number of the working codeplug (the channel kind's
// upper limit).
std::int32_t ChannelMaximum();

// Greys out (enabled false) or brings back the control of the row with that id.
void SetFieldEnabled(std::int32_t id, bool enabled);

// ---- Captions --------------------------------------------------------------

void CollectFieldCaptions(const WindowTableEntry* owner, UI_WINDOW_OBJECT* window);
void StorePromptTexts(UI_WINDOW_OBJECT* window);
void StoreFieldText(const WindowTableEntry* owner, UI_WINDOW_OBJECT* control);

// "callback"'s use of the rows: an event of a field whose row has a binder
// goes to the binder (installed with SetFieldRowDecider).
bool DecideByFieldRow(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code, EVENT_TYPE& result);

}  // namespace kvt
