/*
 * Shows a codeplug array element as an on-screen table and writes edited cells back to it. The
 * table class handles whole records (select, add, delete, count), while the binder fills a
 * record's cells when it is shown and checks and stores a cell when it is left or selected. Both
 * reach the array through the table's field row; a cell's own row gives its kind and column. The
 * array's row count and the table's record count must stay in step, so an add or delete goes to
 * the array first and reaches the table only if that succeeded.
 */
#include "mmi/fields/c_ftable.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dm/e_array.h"
#include "kit/event.h"
#include "kit/number.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"

namespace kvt {

namespace {

// Null for a null element as well as for one that is not an array, so callers need only this one
// test.
C_ELEMENT_ARRAY* ArrayOf(C_CODEPLUG_ELEMENT* element) { return dynamic_cast<C_ELEMENT_ARRAY*>(element); }

// An element that is not an array counts as zero rows, the same as an empty one.
std::int32_t RowCountOf(C_CODEPLUG_ELEMENT* element) {
  std::int32_t count = 0;
  if (C_ELEMENT_ARRAY* array = ArrayOf(element)) array->GetRowCount(count);
  return count;
}

// In a cell's row the bits under kFieldDependentMask hold the zero-based column, used unshifted as
// the array index.
std::int32_t ColumnOf(const FieldTableEntry* cellRow) {
  return static_cast<std::int32_t>(cellRow->flags & kFieldDependentMask);
}

std::string NineBinaryDigits(std::int32_t value) { return RadixText(value, 2, 9); }

// Three decimals, so the text is rounded to a kilohertz: 146520000 gives "146.520 MHz" and
// 146006250 gives "146.006 MHz".
std::string Megahertz(std::int32_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f MHz", hz / 1000000.0);
  return text;
}

C_RECORD_TABLE* TableOf(FieldTableEntry* row) { return dynamic_cast<C_RECORD_TABLE*>(row->control); }

// With stem "MODE", the id "WFB_MODE_3" yields 3. An id that ends right after the prefix is
// refused up front, because strtol would read it as 0. Trailing characters give false although
// value has been written, so use value only on true.
bool NumberAfter(const std::string& id, const std::string& stem, std::int32_t& value) {
  const std::string prefix = "WFB_" + stem + "_";
  if (id.compare(0, prefix.size(), prefix) != 0 || id.size() == prefix.size()) return false;
  char* end = nullptr;
  value = static_cast<std::int32_t>(std::strtol(id.c_str() + prefix.size(), &end, 10));
  return end != nullptr && *end == 0;
}

}  // namespace

// ---- C_RECORD_TABLE ----------------------------------------------------------

C_RECORD_TABLE::C_RECORD_TABLE(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_TABLE(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* C_RECORD_TABLE::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                      const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_RECORD_TABLE(name, file, record, objectTable, userTable);
}

EVENT_TYPE C_RECORD_TABLE::Event(const UI_EVENT& event) {
  FieldTableEntry* row = FindField(StringId());
  auto* binder = dynamic_cast<C_TABLE_BINDER*>(row->binder);
  // The count display gets the range 0 to the record count with its position at the end; a window
  // without such a display is skipped.
  auto showCount = [this]() {
    if (UI_WINDOW_OBJECT* count = CountDisplay()) {
      UI_EVENT range(kEvScrollInfo);
      range.scrollInfo.minimum = 0;
      range.scrollInfo.maximum = RecordCount();
      range.scrollInfo.current = RecordCount();
      count->Event(range);
    }
  };
  switch (event.type) {
    case 30009:
      if (RecordCount() > 0) {
        SetCurrentRecord(0);
        Event(UI_EVENT(kEvRedisplay));
      }
      return event.type;
    case 30010: showCount(); return event.type;
    // The raw code carries a record index; only the current record is rebound, and other indexes
    // are ignored.
    case 30015:
      if (event.rawCode >= 0 && event.rawCode == CurrentRecord()) UIW_TABLE::Event(UI_EVENT(kEvRebindRows));
      return event.type;
    case 30016:
    // 30016 adds a record and 30017 deletes the current one; both then share the same refresh and
    // notification steps.
    case 30017: {
      C_ELEMENT_ARRAY* array = ArrayOf(row->element);
      if (array == nullptr || C_FIELD_BINDER::ApplyAvailability(row)) return event.type;
      const bool add = event.type == 30016;
      if (add) {
        // Any result but 1 leaves before the table is touched; otherwise the table would hold a
        // record with no array row behind it.
        if (array->AddRow() != 1) return event.type;
        InsertRecord();
      } else {
        const std::int32_t current = CurrentRecord();
        if (current < 0 || array->DeleteRow(current) != 1) return event.type;
        RemoveRecord(current);
      }
      // Marks the table as altered since Load, which sets the flag back to 0.
      if (binder != nullptr) binder->flag = 1;
      // The base class is called directly, past this override, and only after the record set has
      // changed, so the cells are bound to the new rows.
      UIW_TABLE::Event(UI_EVENT(kEvRebindRows));
      if (add) UIW_TABLE::Event(UI_EVENT(kEvScrollToCurrent));
      showCount();
      PostEvent(EVT_DATA_CHANGED);
      if (row->notify != nullptr) row->notify(this, event, row);
      // Blank texts clear the hint, whose range may belong to a cell of the record just removed.
      ShowRangeHint(this, "", "", "");
      return event.type;
    }
    default: return UIW_TABLE::Event(event);
  }
}

// ---- C_TABLE_BINDER ----------------------------------------------------------

C_TABLE_BINDER::C_TABLE_BINDER(FieldTableEntry* row) {
  // An empty array still gives the table one record here, whereas Load sets the true count, zero
  // included.
  const std::int32_t n = RowCountOf(row->element);
  if (C_RECORD_TABLE* table = TableOf(row)) table->SetRecordCount(n > 0 ? n : 1);
  if (n == 0) PostEvent(30009);
  ApplyAvailability(row);
}

// The count is set before 30010, which displays it, and the first record is selected before the
// rebind, since LoadCells reads whichever record is current.
void C_TABLE_BINDER::Load(FieldTableEntry* row) {
  C_RECORD_TABLE* table = TableOf(row);
  if (table == nullptr) return;
  table->SetRecordCount(RowCountOf(row->element));
  table->Event(UI_EVENT(30010));
  flag = 0;
  if (table->RecordCount() > 0) table->SetCurrentRecord(0);
  table->UIW_TABLE::Event(UI_EVENT(kEvRebindRows));
  table->Event(UI_EVENT(kEvRedisplay));
}

// Does nothing unless both elements are arrays. The target is resized first so that every row
// index written below exists in it, and surplus rows do not survive.
void C_TABLE_BINDER::Copy(FieldTableEntry* row, std::int16_t direction) {
  C_ELEMENT_ARRAY* from = ArrayOf(direction != 0 ? row->element : row->savedElement);
  C_ELEMENT_ARRAY* to = ArrayOf(direction != 0 ? row->savedElement : row->element);
  if (from == nullptr || to == nullptr) return;
  std::int32_t count = 0;
  from->GetRowCount(count);
  to->SetRowCount(count);
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = 0; j < columnCount; ++j) {
      const char* text = nullptr;
      from->GetTextAt(text, i, j);
      if (text != nullptr) {
        to->SetTextAt(text, i, j);
      } else {
        // An array of numbers has no text: the value goes across as it is.
        std::int32_t value = 0;
        from->GetAt(value, i, j);
        to->SetAt(value, i, j);
      }
    }
  }
}

// Values come from the table's current record, not from the record object passed in, so the table
// must have made that record current beforehand.
void C_TABLE_BINDER::LoadCells(UI_WINDOW_OBJECT* record, FieldTableEntry* tableRow) {
  C_RECORD_TABLE* table = TableOf(tableRow);
  if (table == nullptr || tableRow->element == nullptr) return;
  const bool unavailable = FieldUnavailable(tableRow->flags, modelFeatureMask);
  const std::int32_t current = table->CurrentRecord();
  for (UI_WINDOW_OBJECT* cell : record->Children()) {
    FieldTableEntry* cellRow = FindField(cell->StringId());
    if (cellRow->kind == kFieldNone) continue;
    if (unavailable) DisableField(cell);
    const std::int32_t column = ColumnOf(cellRow);
    // Grows to the highest column met plus one: cells in columns 0, 1 and 3 give 4. Copy uses it
    // as its column limit.
    if (column + 1 > columnCount) columnCount = column + 1;
    std::int32_t value = 0;
    tableRow->element->GetAt(value, current, column);
    switch (cellRow->kind) {
      case kFieldInteger: cell->Information(kInfoSetValue, &value); break;
      case kFieldMhz:
        // The value travels through an untyped pointer, so the variable's type must match the
        // control's class: a double for a real field, a UI_BIGNUM otherwise.
        if (cell->ClassId() == kClassReal) {
          double mhz = value / 1000000.0;
          cell->Information(kInfoSetValue, &mhz);
        } else {
          UI_BIGNUM mhz = UI_BIGNUM::FromDouble(value / 1000000.0);
          cell->Information(kInfoSetValue, &mhz);
        }
        break;
      case kFieldCombo: {
        // Builds the id that NumberAfter takes apart again: cell "MODE" with value 3 looks for
        // "WFB_MODE_3". A value without an item leaves the combo as it is.
        const std::string id = "WFB_" + std::string(cell->StringId()) + "_" + std::to_string(value);
        if (UI_WINDOW_OBJECT* item = cell->GetOptional(id.c_str())) cell->Add(item);
        break;
      }
      case kFieldBinary: {
        const std::string text = NineBinaryDigits(value);
        cell->Information(kInfoSetText, const_cast<char*>(text.c_str()));
        break;
      }
      case kFieldText: {
        const char* text = nullptr;
        tableRow->element->GetTextAt(text, current, column);
        cell->Information(kInfoSetText, const_cast<char*>(text != nullptr ? text : ""));
        break;
      }
      default: break;
    }
  }
}

// Reads the cell, has the element check the value for the current record and column, and stores it
// only on an accepting code. The code stays -1 when no check ran, and then neither the
// notification nor the flag below is touched.
void C_TABLE_BINDER::EditCell(UI_WINDOW_OBJECT* cell, const UI_EVENT& event, FieldTableEntry* tableRow) {
  FieldTableEntry* cellRow = FindField(cell->StringId());
  C_RECORD_TABLE* table = TableOf(tableRow);
  C_CODEPLUG_ELEMENT* element = tableRow->element;
  if (cellRow->kind == kFieldNone || table == nullptr || element == nullptr) return;
  const std::int32_t record = table->CurrentRecord();
  const std::int32_t column = ColumnOf(cellRow);
  // A select forces the check even for an unchanged value; a mere leave skips it, except for text,
  // which is checked each time.
  const bool enter = event.type == kEvSelect;
  std::int16_t code = -1;  // no check made
  bool changed = false;
  std::int32_t old = 0;
  element->GetAt(old, record, column);
  switch (cellRow->kind) {
    case kFieldInteger: {
      std::int32_t value = 0;
      cell->Information(kInfoGetValue, &value);
      if (enter || value != old) {
        code = element->CheckAt(value, record, column, true);
        if (code == 1 || code == 3) {
          element->SetAt(value, record, column);
          changed = value != old;
        }
      }
      break;
    }
    case kFieldText: {
      std::string text;
      cell->Information(kInfoGetText, &text);
      const char* before = nullptr;
      element->GetTextAt(before, record, column);
      const std::string oldText = before != nullptr ? before : "";
      code = element->CheckTextAt(text.c_str(), record, column, true);
      if (code == 1 || code == 3) {
        element->SetTextAt(text.c_str(), record, column);
        changed = text != oldText;
      } else {
        // A refused text is replaced by the stored one, so the cell does not go on showing
        // something the array lacks.
        cell->Information(kInfoSetText, const_cast<char*>(oldText.c_str()));
      }
      break;
    }
    case kFieldMhz: {
      double mhz = 0.0;
      if (cell->ClassId() == kClassReal) {
        cell->Information(kInfoGetValue, &mhz);
      } else {
        UI_BIGNUM big;
        cell->Information(kInfoGetValue, &big);
        mhz = big.ToDouble();
      }
      const std::int32_t hz = HzFromMhz(mhz);
      if (enter || hz != old) {
        code = element->CheckAt(hz, record, column, true);
        // Code 2 is accepted for this kind too; the stored value is then read back for display, as
        // it may differ from the typed one.
        if (code == 1 || code == 2 || code == 3) {
          element->SetAt(hz, record, column);
          changed = hz != old;
        }
      }
      // The cell shows the stored value after code 2, and the typed one
      // normalised otherwise.
      std::int32_t shown = hz;
      if (code == 2) element->GetAt(shown, record, column);
      if (cell->ClassId() == kClassReal) {
        double value = shown / 1000000.0;
        cell->Information(kInfoSetValue, &value);
      } else {
        UI_BIGNUM value = UI_BIGNUM::FromDouble(shown / 1000000.0);
        cell->Information(kInfoSetValue, &value);
      }
      break;
    }
    case kFieldCombo: {
      std::int32_t value = 0;
      UI_WINDOW_OBJECT* item = cell->Current();
      // No current item, or an id without a clean number, ends the case with the code still -1, so
      // nothing is stored.
      if (item == nullptr || !NumberAfter(item->StringId(), cell->StringId(), value)) break;
      if (enter || value != old) {
        code = element->CheckAt(value, record, column, true);
        if (code == 1 || code == 3) {
          element->SetAt(value, record, column);
          changed = value != old;
        } else if (code == 2) {
          AssertFailed("mmi/c_ftable", 1183);
        }
      }
      break;
    }
    case kFieldBinary: {
      std::string text;
      cell->Information(kInfoGetText, &text);
      std::int32_t value = 0;
      // Text that is not binary becomes -1, which differs from any non-negative old value and so
      // reaches the check instead of passing as unchanged.
      if (!ParseRadix(text, 2, value)) value = -1;
      std::int32_t kept = old;
      if (enter || value != old) {
        code = element->CheckAt(value, record, column, true);
        if (code == 1 || code == 3) {
          element->SetAt(value, record, column);
          changed = value != old;
          kept = value;
        }
      }
      // Rewrites the cell from the accepted value, or from the old one after a refusal, which also
      // restores the nine-digit form.
      const std::string shown = NineBinaryDigits(kept);
      cell->Information(kInfoSetText, const_cast<char*>(shown.c_str()));
      break;
    }
    default: break;
  }
  // The cell's notify runs for every accepted value, even an unchanged one, while the data-changed
  // event needs a real difference. A refusal sets the flag only on select, not on leave.
  if (code == 1 || code == 2 || code == 3) {
    if (cellRow->notify != nullptr) cellRow->notify(cell, event, cellRow);
    if (changed) PostEvent(EVT_DATA_CHANGED);
  } else if (code != -1 && enter) {
    flag = 1;
  }
}

// Returns 0 when the control is not a record table or no record is current, and the event's type
// otherwise, whether or not a branch below acted on it.
std::int32_t C_TABLE_BINDER::Handle(UI_WINDOW_OBJECT* object, const UI_EVENT& event, EVENT_TYPE,
                                    FieldTableEntry* row) {
  C_RECORD_TABLE* table = TableOf(row);
  if (table == nullptr || table->CurrentRecord() < 0) return 0;
  const EVENT_TYPE type = event.type;
  if (type == kEvRecordShow) {
    // The header receives the same event but stands for no record, so it must not be filled with
    // values.
    if (object->ClassId() != kClassTableHeader) LoadCells(object, row);
  } else if (type == kEvEnter && object->ClassId() != kClassTable && object->ClassId() != kClassTableRecord) {
    FieldTableEntry* cellRow = FindField(object->StringId());
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t step = 0;
    if (row->element != nullptr) {
      row->element->GetRangeAt(minimum, maximum, step, table->CurrentRecord(), ColumnOf(cellRow), false);
    }
    std::string low;
    std::string high;
    std::string by;
    if (cellRow->kind == kFieldInteger || cellRow->kind == kFieldBinary) {
      // A negative limit leaves its text blank: minimum 0, maximum 15 and step -1 show "0", "15"
      // and nothing.
      if (minimum >= 0) low = std::to_string(minimum);
      if (maximum >= 0) high = std::to_string(maximum);
      if (step >= 0) by = std::to_string(step);
      ShowRangeHint(object, low.c_str(), high.c_str(), by.c_str());
    } else if (cellRow->kind == kFieldMhz) {
      if (minimum >= 0) low = Megahertz(minimum);
      if (maximum >= 0) high = Megahertz(maximum);
      ShowRangeHint(object, low.c_str(), high.c_str(), "5 / 6.25 KHz");
    }
  } else if ((type == kEvLeave || type == kEvSelect) &&
             (object->ClassId() != kClassWindow || object->ClassId() == kClassComboBox)) {
    if (object->ClassId() != kClassTable && object->ClassId() != kClassTableRecord) EditCell(object, event, row);
  }
  // This is the table row's own notify; it comes after any cell edit, so it sees the array already
  // updated.
  if (row->notify != nullptr) row->notify(object, event, row);
  return type;
}

// Ignores case and returns the number of the first matching item, or -1 if there is none. Exactly
// two typed characters match as a prefix, so "lo" finds "Low"; any other length must equal the
// whole text.
std::int32_t FindComboItemByText(UI_WINDOW_OBJECT* list) {
  if (list == nullptr) return -1;
  std::string typed = list->Text();
  for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (UI_WINDOW_OBJECT* item : list->Children()) {
    std::string text = item->Text();
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool matches = typed.size() == 2 ? text.compare(0, 2, typed) == 0 : text == typed;
    if (!matches) continue;
    // The number after the identifier's last '_'.
    const std::string id = item->StringId();
    const std::size_t at = id.rfind('_');
    // A matching item whose id has no underscore ends the search with -1; later items are not
    // tried.
    if (at == std::string::npos) return -1;
    return static_cast<std::int32_t>(std::strtol(id.c_str() + at + 1, nullptr, 10));
  }
  return -1;
}

}  // namespace kvt
