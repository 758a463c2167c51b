#pragma once
// UIW_TABLE, UIW_TABLE_RECORD and UIW_TABLE_HEADER: a table of records
// shown through one record template.
//
// The record template and the header template exist once each, with their
// own fields. The Qt table shows one row per record; its columns are the
// record template's fields in child order. Rows other than the current one
// show texts captured from the template: to capture row r the table makes
// r its current record for the moment, sends -700 to the header and to the
// record (their user functions load the fields) and reads the fields'
// texts. The current row shows the template's real field widgets, laid over
// the row. Ownership: the table owns both templates like any container; the
// Qt table owns no kit widget.

#include <cstdint>

#include "kit/object.h"

class QTableWidget;

namespace kvt {

class UIW_TABLE_RECORD : public UI_WINDOW_OBJECT {
public:
  UIW_TABLE_RECORD(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                   const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassTableRecord; }
  const char* ClassName() const override { return "UIW_TABLE_RECORD"; }

protected:
  void ApplyRegion() override {}
};

class UIW_TABLE_HEADER : public UI_WINDOW_OBJECT {
public:
  UIW_TABLE_HEADER(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                   const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassTableHeader; }
  const char* ClassName() const override { return "UIW_TABLE_HEADER"; }

protected:
  void ApplyRegion() override {}
};

class UIW_TABLE : public UI_WINDOW_OBJECT {
public:
  UIW_TABLE(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
            const UI_ITEM* userTable = nullptr);
  ~UIW_TABLE() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;
  std::uint16_t ClassId() const override { return kClassTable; }
  const char* ClassName() const override { return "UIW_TABLE"; }

  std::int32_t RecordCount() const { return recordCount_; }
  // Rows follow at once; the current record stays when it still exists.
  void SetRecordCount(std::int32_t count);
  // Appends a record at the end; removes the record at index.
  void InsertRecord();
  void RemoveRecord(std::int32_t index);
  // The current record, -1 when there is none. While a row is captured it
  // is that row, so the template's user functions load its data.
  std::int32_t CurrentRecord() const { return currentRecord_; }
  void SetCurrentRecord(std::int32_t index);
  UI_WINDOW_OBJECT* Record() const { return record_; }
  UI_WINDOW_OBJECT* Header() const { return header_; }
  UI_WINDOW_OBJECT* CountDisplay() const { return countDisplay_; }
  void SetCountDisplay(UI_WINDOW_OBJECT* object) { countDisplay_ = object; }

  // Captures every row again and binds the current one (-17, -308).
  void Refresh();

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;

private:
  QTableWidget* Table() const;
  void Bind(std::int32_t row);
  void Capture(std::int32_t row);
  void PlaceOverlay();
  void Leave();

  UI_WINDOW_OBJECT* record_ = nullptr;
  UI_WINDOW_OBJECT* header_ = nullptr;
  UI_WINDOW_OBJECT* countDisplay_ = nullptr;
  std::int32_t recordCount_ = 0;
  std::int32_t currentRecord_ = -1;
  // The template holds the data of the current record (not of one removed).
  bool boundFresh_ = false;
  bool syncing_ = false;
};

}  // namespace kvt
