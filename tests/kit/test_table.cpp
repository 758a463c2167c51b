// The table: rows captured from the record template, the current row's
// real fields laid over it, and the order of -13, -700 and 1002 as the
// user moves between rows and types into a cell.

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "kit/table.h"
#include "tests/kit/fields_fixture.h"

namespace kvt::test {
namespace {

// The template's user function: loads the bound record's data on -700 and
// keeps what the user typed on -13, as a record table's binder does.
struct Records {
  std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};
  // Entries read "id code row", so "TBL_RECORD -13 0" means the record template heard -13 while
  // row 0 was current.
  std::vector<std::string> log;
};
// A user function is a plain function with no link to the fixture, so this pointer leads it to the
// running test's data. It is null outside SetUp and TearDown, and RecordFunction then returns
// without touching a record.
Records* records = nullptr;

EVENT_TYPE RecordFunction(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  // The layout calls this function for the header and the record, both children of the table, so
  // the parent is tried first. An object without a parent is tried itself. If the cast finds no
  // table, the event passes through unchanged.
  auto* table = dynamic_cast<UIW_TABLE*>(object->Parent() != nullptr ? object->Parent() : object);
  if (table == nullptr || records == nullptr) return code;
  const std::int32_t row = table->CurrentRecord();
  // The call is logged before the row is checked, so one made with no current row (-1) or a row
  // past the names still shows in the log.
  records->log.push_back(std::string(object->StringId()) + " " + std::to_string(code) + " " + std::to_string(row));
  if (row < 0 || static_cast<std::size_t>(row) >= records->names.size()) return code;
  // Header and record share this function but hold different fields: C_NUMBER is in the header,
  // C_NAME in the record. GetOptional gives null for the field the object lacks, and the null
  // tests below then pick the right branch.
  UI_WINDOW_OBJECT* name = object->GetOptional("C_NAME");
  UI_WINDOW_OBJECT* number = object->GetOptional("C_NUMBER");
  if (code == kEvRecordShow && name != nullptr)
    name->SetText(records->names[static_cast<std::size_t>(row)].c_str());
  // Rows count from 0 and are shown from 1, so row 1 gets the number "2".
  if (code == kEvRecordShow && number != nullptr) number->SetText(std::to_string(row + 1).c_str());
  // Leaving the row and pressing Enter in it both store the text. Without the second, an Enter
  // that stays in the row would leave the typed text unsaved.
  if ((code == kEvLeave || code == kEvSelect) && name != nullptr)
    records->names[static_cast<std::size_t>(row)] = name->Text();
  return code;
}

const UI_ITEM* TableUserTable() {
  // The fourth column holds the names that the layout's "call record" and "call callback" refer
  // to.
  static const UI_ITEM table[] = {
      {0, nullptr, RecordFunction, "record", 0},
      {1, nullptr, Recorder, "callback", 0},
      {kTableEnd, nullptr, nullptr, nullptr, 0},
  };
  return table;
}

const UI_ITEM* TableObjectTable() {
  // Built once and kept static, so the pointer returned below stays valid for windows that use it
  // later. The fixture's end row is not copied: a reader stopping there would miss the three table
  // classes, so a new end row follows them.
  static std::vector<UI_ITEM> table = [] {
    std::vector<UI_ITEM> rows;
    for (const UI_ITEM* row = FieldsObjectTable(); row->value != kTableEnd; ++row) rows.push_back(*row);
    rows.push_back({kClassTable, UIW_TABLE::New, nullptr, "UIW_TABLE", 0});
    rows.push_back({kClassTableRecord, UIW_TABLE_RECORD::New, nullptr, "UIW_TABLE_RECORD", 0});
    rows.push_back({kClassTableHeader, UIW_TABLE_HEADER::New, nullptr, "UIW_TABLE_HEADER", 0});
    rows.push_back({kTableEnd, nullptr, nullptr, nullptr, 0});
    return rows;
  }();
  return table.data();
}

class Table : public FieldsFixture {
protected:
  void SetUp() override {
    FieldsFixture::SetUp();
    records = &data;
  }
  void TearDown() override {
    // The base is torn down before the pointer is cleared, so calls that reach RecordFunction
    // during that step still find their records.
    FieldsFixture::TearDown();
    records = nullptr;
  }
  // Compiles the layout, builds the window from the resulting record with the two tables above,
  // and gives it to the window manager. The layout sets three rows, matching the three names in
  // Records.
  UIW_WINDOW* ShowTable() {
    LayoutCompiler compiler(kThisProgram);
    const bool ok = compiler.Compile("table.layout", R"(
window W_TABLE size 40x8 text "Records"
  table TBL at 0,0 size 40x6 records 3
    header TBL_HEADER call record
      prompt C_NUMBER size 4x1
    end
    record TBL_RECORD call record
      string C_NAME size 16x1 call callback
      prompt C_NOTE size 10x1 text "note"
    end
  end
end
)");
    // A gtest ASSERT needs a function returning void, so the helper reports a compile error with
    // EXPECT.
    EXPECT_TRUE(ok) << compiler.Error();
    auto* window = new UIW_WINDOW(compiler.Windows()[0].record, nullptr, TableObjectTable(), TableUserTable());
    Wm().Add(window);
    Settle();
    return window;
  }
  Records data;
};

TEST_F(Table, RowsShowCapturedTextsAndTheCurrentRowTheRealFields) {
  UIW_WINDOW* w = ShowTable();
  auto* table = Get<UIW_TABLE>("TBL");
  auto* view = qobject_cast<QTableWidget*>(table->Peer());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->rowCount(), 3);
  // One column for each field of the record template: C_NAME and C_NOTE.
  EXPECT_EQ(view->columnCount(), 2);
  // Row 2 is not the current one, so this text comes from the captured cell and not from a real
  // field.
  EXPECT_EQ(view->item(2, 0)->text().toStdString(), "Charlie");
  EXPECT_EQ(view->item(1, 1)->text().toStdString(), "note");
  EXPECT_EQ(view->verticalHeaderItem(1)->text().toStdString(), "2");
  // C_NAME is 16 cells wide at 8 pixels a cell, giving 128 pixels.
  EXPECT_EQ(view->columnWidth(0), 16 * 8);
  table->SetCurrentRecord(1);
  EXPECT_EQ(Text("C_NAME"), "Bravo") << "the template shows the current record";
  QWidget* overlay = table->Record()->Peer();
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->y(), view->rowViewportPosition(1));
  Screenshot(w, "table");
}

TEST_F(Table, MovingToAnotherRowStoresTheRowLeftFirst) {
  ShowTable();
  auto* table = Get<UIW_TABLE>("TBL");
  auto* view = qobject_cast<QTableWidget*>(table->Peer());
  table->SetCurrentRecord(0);
  Click("C_NAME");
  Type("C_NAME", "!");
  // Cleared after the typing, so that the first entry is the first call caused by the move.
  data.log.clear();
  // The user clicks a cell of row 2.
  view->setCurrentCell(2, 0);
  Settle();
  EXPECT_EQ(table->CurrentRecord(), 2);
  EXPECT_EQ(data.names[0], "Alpha!") << "what was typed is stored for the row that was left";
  EXPECT_EQ(view->item(0, 0)->text().toStdString(), "Alpha!") << "and that row shows it";
  EXPECT_EQ(Text("C_NAME"), "Charlie");
  // front() and back() need a log that is not empty. The size is a lower bound because other calls
  // may come between the store for row 0 and the load for row 2.
  ASSERT_GE(data.log.size(), 2u);
  EXPECT_EQ(data.log.front(), "TBL_RECORD -13 0");
  EXPECT_EQ(data.log.back(), "TBL_RECORD -700 2");
}

TEST_F(Table, EnterInACellSelectsTheFieldThenTheRecord) {
  ShowTable();
  auto* table = Get<UIW_TABLE>("TBL");
  table->SetCurrentRecord(1);
  Click("C_NAME");
  Type("C_NAME", "?");
  HeardLog().clear();
  data.log.clear();
  Enter("C_NAME");
  EXPECT_EQ(HeardInput(), (std::vector<Heard>{{"C_NAME", kEvSelect}}));
  // The whole log is compared: Enter sends the record 1002 alone, with no -13 and no -700, and
  // that one call stores the name.
  EXPECT_EQ(data.log, (std::vector<std::string>{"TBL_RECORD 1002 1"}));
  EXPECT_EQ(data.names[1], "Bravo?");
}

TEST_F(Table, RecordsComeAndGo) {
  ShowTable();
  auto* table = Get<UIW_TABLE>("TBL");
  auto* view = qobject_cast<QTableWidget*>(table->Peer());
  table->SetCurrentRecord(2);
  data.names.push_back("Delta");
  // The name is added before the row, because RecordFunction ignores a row that has no name and
  // row 3 would then not show "Delta".
  table->InsertRecord();
  EXPECT_EQ(view->rowCount(), 4);
  EXPECT_EQ(view->item(3, 0)->text().toStdString(), "Delta");
  // Removing the current record: its fields' data is not stored into the
  // record that takes its place.
  Click("C_NAME");
  Type("C_NAME", "*");
  // The data goes first, which moves "Delta" from index 3 to 2, then the table drops its row. If
  // the removal stored the fields for row 2, names[2] would become "Charlie*", which the check
  // below would catch.
  data.names.erase(data.names.begin() + 2);
  table->RemoveRecord(2);
  EXPECT_EQ(view->rowCount(), 3);
  EXPECT_EQ(data.names[2], "Delta");
  EXPECT_EQ(view->item(2, 0)->text().toStdString(), "Delta");
  table->SetRecordCount(0);
  // With no rows the current record is -1, the value RecordFunction's range check turns away.
  EXPECT_EQ(table->CurrentRecord(), -1);
  EXPECT_FALSE(table->Record()->Peer()->isVisible()) << "no row, no fields laid over one";
}

}  // namespace
}  // namespace kvt::test
