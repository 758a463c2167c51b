#pragma once
// C_RECORD_TABLE and C_TABLE_BINDER: the field table for element arrays. A
// kit table shows one record of the array per row; each cell field of the
// record template is bound to one column of the array by its own row (whose
// low 16 flag bits give the column). The table binder loads the records,
// checks and stores typed cells, shows a cell's range, adds and deletes
// records and copies the whole array between the codeplugs.
//
// Ownership: the table lives in its window; its binder belongs to the table's
// row while the window is bound (mmi/c_fwin), like every binder.

#include <cstdint>

#include "kit/table.h"
#include "mmi/fields/c_field.h"

namespace kvt {

class C_ELEMENT_ARRAY;

class C_RECORD_TABLE : public UIW_TABLE {
public:
  C_RECORD_TABLE(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                 const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;
  const char* ClassName() const override { return "UIW_TABLE"; }
};

class C_TABLE_BINDER : public C_FIELD_BINDER {
public:
  explicit C_TABLE_BINDER(FieldTableEntry* row);

  std::int32_t Handle(UI_WINDOW_OBJECT* object, const UI_EVENT& event, EVENT_TYPE code,
                      FieldTableEntry* row) override;
  void Copy(FieldTableEntry* row, std::int16_t direction) override;
  void Load(FieldTableEntry* row) override;
  bool HandlesDescendants() const override { return true; }

  // Set after a record was added or deleted and after a cell was refused on
  // Enter; cleared by Load.
  std::int16_t flag = 0;
  std::int32_t columnCount = 1;

private:
  void LoadCells(UI_WINDOW_OBJECT* record, FieldTableEntry* row);
  void EditCell(UI_WINDOW_OBJECT* cell, const UI_EVENT& event, FieldTableEntry* tableRow);
};

// The number that ends the identifier of the item whose text matches the
// list's typed text (two typed characters: the first two of the item's);
// -1 when no item matches.
std::int32_t FindComboItemByText(UI_WINDOW_OBJECT* list);

}  // namespace kvt
