// The table on QTableWidget, with the record template laid over the
// current row.

#include "kit/table.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "kit/button.h"
#include "kit/display.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"

namespace kvt {

namespace {

// What a cell shows when its row is not the current one.
std::string CellText(const UI_WINDOW_OBJECT* field) {
  // A group shows the text of its first selected option, or nothing when none is selected.
  if (field->ClassId() == kClassGroup) {
    for (const UI_WINDOW_OBJECT* option : field->Children()) {
      if ((option->Status() & kStatusSelected) != 0) return option->Text();
    }
    return std::string();
  }
  return field->Text();
}

// -700 and -13 reach the template's class and then its user function, as
// the record loads and stores its fields there.
void Deliver(UI_WINDOW_OBJECT* object, EVENT_TYPE type) {
  // Either template may be absent, so callers pass record_ and header_ without checking them.
  if (object == nullptr) return;
  UI_EVENT event(type);
  event.target = object;
  UI_DISPATCH_SCOPE scope(object);
  object->Event(event);
  // The user function is called from here for kEvRecordShow only. For kEvLeave this function calls
  // just the object's Event.
  if (type == kEvRecordShow) object->UserFunctionDispatch(event, type);
}

}  // namespace

// ---- Templates ------------------------------------------------------------------

UIW_TABLE_RECORD::UIW_TABLE_RECORD(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  auto* overlay = new QWidget;
  // The overlay lies over cells that hold captured texts. Without a filled background those texts
  // would show between the fields.
  overlay->setAutoFillBackground(true);
  SetPeer(overlay);
  BuildChildren(*record, file, objectTable, userTable);
}

UI_WINDOW_OBJECT* UIW_TABLE_RECORD::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                        const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_TABLE_RECORD(name, file, record, objectTable, userTable) : nullptr;
}

UIW_TABLE_HEADER::UIW_TABLE_HEADER(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  // Never shown: its texts become the table's row headers.
  SetPeer(new QWidget);
  // Capture reads these fields in child order to build each row's label.
  BuildChildren(*record, file, objectTable, userTable);
}

UI_WINDOW_OBJECT* UIW_TABLE_HEADER::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                        const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_TABLE_HEADER(name, file, record, objectTable, userTable) : nullptr;
}

// ---- UIW_TABLE -------------------------------------------------------------------------

UIW_TABLE::UIW_TABLE(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                     const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  auto* table = new QTableWidget;
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are never edited in place. Typing goes to the record template's own fields, which lie
  // over the current row.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setVisible(false);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows take the display's cell height, or 24 pixels when there is no display yet.
  table->verticalHeader()->setDefaultSectionSize(display != nullptr ? display->cellHeight : 24);
  QObject::connect(table, &QTableWidget::currentCellChanged, table, [this](int row, int, int, int) {
    // Changes made by the kit itself are skipped, as are an invalid row, the row that is current
    // already and a missing event manager. Only a move to another row by the user is queued.
    if (syncing_ || UI_PEER_WRITE::Active() || row < 0 || row == currentRecord_ || eventManager == nullptr) return;
    // The row change is the table's to handle from the queue: the record
    // first stores what was typed into the row that is left.
    UI_EVENT event(kEvRecordShow);
    event.target = this;
    event.rawCode = row;
    event.fromInput = true;
    eventManager->Put(event);
  });
  // The overlay is placed by the row's position in the viewport, which changes with scrolling, so
  // it has to be placed again.
  QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged, table, [this](int) { PlaceOverlay(); });
  SetPeer(table);
  // ChildAdded writes columns to the Qt table, so the peer has to be set before the children are
  // built.
  BuildChildren(*record, file, objectTable, userTable);
  SetRecordCount(record->recordCount);
}

UIW_TABLE::~UIW_TABLE() {
  // The current cell can still change while the Qt table is taken down. With its signals blocked
  // and syncing_ set, no event is queued for a table that is going away.
  if (QWidget* table = Peer()) table->blockSignals(true);
  syncing_ = true;
}

UI_WINDOW_OBJECT* UIW_TABLE::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_TABLE(name, file, record, objectTable, userTable) : nullptr;
}

// The cast holds because the constructor sets a QTableWidget as the peer. Without a peer the
// result is null.
QTableWidget* UIW_TABLE::Table() const { return static_cast<QTableWidget*>(Peer()); }

void UIW_TABLE::ChildAdded(UI_WINDOW_OBJECT* child) {
  QTableWidget* table = Table();
  if (child->ClassId() == kClassTableHeader) {
    header_ = child;
    return;  // its widget stays parked
  }
  if (child->ClassId() != kClassTableRecord) return;
  record_ = child;
  UI_PEER_WRITE guard;
  // One column per field, each as wide as its field: widths 80, 40 and 120 give three columns. The
  // template must have its fields when it is added, which its constructor sees to by building
  // them.
  table->setColumnCount(static_cast<int>(child->Children().size()));
  int column = 0;
  for (const UI_WINDOW_OBJECT* field : child->Children()) table->setColumnWidth(column++, field->Region().Width());
  // As a child of the viewport the overlay is clipped to the row area. Qt hides a widget when its
  // parent changes, so PlaceOverlay has to show it again.
  child->Peer()->setParent(table->viewport());
  PlaceOverlay();
}

// Clearing the pointers makes Deliver, Capture and PlaceOverlay pass over a template that has
// left.
void UIW_TABLE::ChildRemoved(UI_WINDOW_OBJECT* child) {
  if (child == header_) header_ = nullptr;
  if (child == record_) {
    record_ = nullptr;
    UI_WINDOW_OBJECT::ChildRemoved(child);
  }
}

void UIW_TABLE::Bind(std::int32_t row) {
  // The number is set before the templates are told, because their user functions ask
  // CurrentRecord() which record to load. Outside a window only the number changes.
  currentRecord_ = row;
  if (!IsAttached()) return;
  boundFresh_ = true;
  Deliver(header_, kEvRecordShow);
  Deliver(record_, kEvRecordShow);
}

// Fills one row's cells by loading its record into the templates and reading their texts.
// Afterwards currentRecord_ is back to its old value, but the templates still hold this row: with
// 2 current, Capture(5) leaves the data of 5 in the fields. Callers therefore bind the current
// record again before it is edited.
void UIW_TABLE::Capture(std::int32_t row) {
  QTableWidget* table = Table();
  if (table == nullptr || row < 0 || row >= recordCount_ || !IsAttached()) return;
  const std::int32_t current = currentRecord_;
  Bind(row);
  currentRecord_ = current;
  UI_PEER_WRITE guard;
  if (record_ != nullptr) {
    int column = 0;
    for (const UI_WINDOW_OBJECT* field : record_->Children()) {
      // The Qt table takes ownership of the new item and deletes the one it replaces.
      table->setItem(row, column++, new QTableWidgetItem(ToQt(CellText(field))));
    }
  }
  if (header_ != nullptr) {
    std::string label;
    for (const UI_WINDOW_OBJECT* field : header_->Children()) {
      // Texts are joined by one blank, so "A" and "12" give "A 12". An empty first text adds no
      // leading blank.
      if (!label.empty()) label += ' ';
      label += CellText(field);
    }
    table->setVerticalHeaderItem(row, new QTableWidgetItem(ToQt(label)));
  }
}

void UIW_TABLE::PlaceOverlay() {
  QTableWidget* table = Table();
  if (table == nullptr || record_ == nullptr || record_->Peer() == nullptr) return;
  QWidget* overlay = record_->Peer();
  if (currentRecord_ < 0 || currentRecord_ >= recordCount_) {
    overlay->hide();
    return;
  }
  // The width is the sum of the columns, which the horizontal header keeps even while it is
  // hidden.
  const int width = table->horizontalHeader()->length();
  overlay->setGeometry(0, table->rowViewportPosition(currentRecord_), std::max(1, width),
                       table->rowHeight(currentRecord_));
  overlay->show();
  overlay->raise();
}

// Lets the record template store its fields. It has to run before a Bind or Capture, which load
// another record over them.
void UIW_TABLE::Leave() {
  // Only while the template holds the current record's data: after that
  // record went, storing it would write one record's fields into another.
  if (boundFresh_ && currentRecord_ >= 0 && currentRecord_ < recordCount_) Deliver(record_, kEvLeave);
}

void UIW_TABLE::Refresh() {
  // What the user typed into the current row is stored before anything is
  // captured again.
  Leave();
  const std::int32_t current = currentRecord_;
  // Each capture loads the templates anew, so after the loop they hold the last row. With 4
  // records and 1 current, rows 0 to 3 are captured and then 1 is bound again.
  for (std::int32_t row = 0; row < recordCount_; ++row) Capture(row);
  if (current >= 0 && current < recordCount_) Bind(current);
  currentRecord_ = current;
  PlaceOverlay();
}

void UIW_TABLE::SetRecordCount(std::int32_t count) {
  QTableWidget* table = Table();
  recordCount_ = std::max<std::int32_t>(0, count);
  {
    UI_PEER_WRITE guard;
    // Removing rows can move the Qt table's current cell. The flag keeps that from being queued as
    // a move by the user.
    syncing_ = true;
    table->setRowCount(recordCount_);
    syncing_ = false;
  }
  if (currentRecord_ >= recordCount_) {
    // Going from 8 records to 5 with 7 current makes 4 current, and a count of 0 gives -1. The
    // templates still hold the record that went, so Leave must not store them.
    currentRecord_ = recordCount_ - 1;
    boundFresh_ = false;
  }
  // The templates' user functions load data only once the table is in a
  // window that is up (-9 captures then).
  if (!IsAttached()) return;
  for (std::int32_t row = 0; row < recordCount_; ++row) Capture(row);
  if (currentRecord_ >= 0) Bind(currentRecord_);
  PlaceOverlay();
}

void UIW_TABLE::InsertRecord() { SetRecordCount(recordCount_ + 1); }

void UIW_TABLE::RemoveRecord(std::int32_t index) {
  if (index < 0 || index >= recordCount_) return;
  {
    UI_PEER_WRITE guard;
    syncing_ = true;
    Table()->removeRow(index);
    syncing_ = false;
  }
  if (index == currentRecord_) {
    // The number stays and now means the record that followed. The fields belong to the removed
    // one, and clearing the flag keeps the Leave in Refresh from storing them there.
    boundFresh_ = false;
  } else if (index < currentRecord_) {
    // The same record stays current under its new number: with 5 current, removing 2 makes it 4.
    --currentRecord_;
  }
  --recordCount_;
  if (currentRecord_ >= recordCount_) currentRecord_ = recordCount_ - 1;
  // Runs after the count and the current number are adjusted, so the user functions it calls see
  // the new numbering.
  Refresh();
}

// An index of -1 means no current record and hides the overlay. The row being left is not stored
// here, so a caller that needs its input kept calls Leave first, as Event does.
void UIW_TABLE::SetCurrentRecord(std::int32_t index) {
  if (index < -1 || index >= recordCount_) return;
  currentRecord_ = index;
  {
    UI_PEER_WRITE guard;
    syncing_ = true;
    if (index >= 0) Table()->setCurrentCell(index, 0);
    syncing_ = false;
  }
  if (index >= 0) Bind(index);
  PlaceOverlay();
}

EVENT_TYPE UIW_TABLE::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvRecordShow:
      if (event.target == this && event.fromInput) {
        // The user moved to another row: the row left stores and shows
        // what it holds now, the new row is bound.
        const std::int32_t row = event.rawCode;
        // The event waited in the queue, so the row may be gone or current by now and is checked
        // again.
        if (row < 0 || row >= recordCount_ || row == currentRecord_) return event.type;
        const std::int32_t left = currentRecord_;
        Leave();
        // Moving from row 2 to row 6 stores 2, captures 2 so that its cells show what was stored,
        // and then binds 6. The order matters because Capture reloads the fields that Leave has to
        // store. With no row left, Capture gets -1 and does nothing.
        if (boundFresh_) Capture(left);
        SetCurrentRecord(row);
      }
      return event.type;
    case kEvLoad: {
      const EVENT_TYPE result = UI_WINDOW_OBJECT::Event(event);
      Refresh();
      return result;
    }
    case kEvRedisplay:
    case kEvRebindRows: Refresh(); return event.type;
    case kEvScrollToCurrent:
      if (currentRecord_ >= 0 && currentRecord_ < recordCount_) {
        Table()->scrollTo(Table()->model()->index(currentRecord_, 0));
        PlaceOverlay();
      }
      return event.type;
    default: return UI_WINDOW_OBJECT::Event(event);
  }
}

}  // namespace kvt
