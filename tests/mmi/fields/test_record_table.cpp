// The record table on a small element array: records loaded into the table,
// typed cells checked and stored, records added and deleted, the whole array
// committed and restored, and an unavailable table that refuses changes.
// The first model's field table has no rows to bind cells by, so this runs
// for the second model.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dm/e_array.h"
#include "kit/event.h"
#include "kit/number.h"
#include "kit/table.h"
#include "kit/text.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/c_ftable.h"
#include "mmi/fields/c_fwin.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "res/layout.h"
#include "tests/mmi/fields/field_fixture.h"
#include "tests/support/kit_fixture.h"

namespace kvt {
namespace {

#if defined(KVT_VARIANT_QM230KVT)

using test::TestElement;

// Runs a C_TABLE_BINDER between a record table and two in-memory arrays, one working and one
// saved. The fixture borrows three rows of the global field table, one for the table and one for
// each cell, and gives them back afterwards. Open compiles a layout, fills the table's row, makes
// the binder and loads the records, and the tests then call the binder or send events to the
// table. The results are read from the arrays, the cells and the event queue.
constexpr std::int32_t kRows = 4;
constexpr std::int32_t kColumns = 2;

// Four records of two cells; the count element says how many are in use.
class TestArray : public C_ELEMENT_ARRAY {
public:
  // Cell c of record r starts as 10 * r + c, so record 1 holds 10 and 11 and a value tells where
  // it came from. All four records get cells, whatever number is in use.
  explicit TestArray(std::int32_t inUse)
      : C_ELEMENT_ARRAY(nullptr, 0, 0, kRows, kColumns), count_(inUse, 0, kRows) {
    for (std::int32_t r = 0; r < kRows; ++r) {
      for (std::int32_t c = 0; c < kColumns; ++c) {
        cells_.push_back(std::make_unique<TestElement>(10 * r + c, 0, 255));
        BindCell(r, c, cells_.back().get());
      }
    }
    SetCountElement(&count_);
  }
  std::int32_t At(std::int32_t r, std::int32_t c) {
    std::int32_t v = 0;
    GetAt(v, r, c);
    return v;
  }
  // Public so that a test can change the number of records in use without going through the table.
  TestElement count_;

private:
  // The array is given plain pointers to these elements. Holding each through a unique_ptr keeps
  // its address fixed while the vector grows.
  std::vector<std::unique_ptr<TestElement>> cells_;
};

// Copies the program's object table but swaps the entry for tables, so that a table in a layout is
// created as a C_RECORD_TABLE. The list is static, which keeps the returned pointer valid after
// the call.
const UI_ITEM* RecordTableObjects() {
  static std::vector<UI_ITEM> table = [] {
    std::vector<UI_ITEM> rows;
    for (const UI_ITEM* row = ProgramObjectTable(); row->value != kTableEnd; ++row) {
      if (row->value != kClassTable) rows.push_back(*row);
    }
    rows.push_back({kClassTable, C_RECORD_TABLE::New, nullptr, "UIW_TABLE", 0});
    rows.push_back({kClassTableRecord, UIW_TABLE_RECORD::New, nullptr, "UIW_TABLE_RECORD", 0});
    // The end marker was not copied by the loop, so it has to be added last; readers of the list
    // stop at it.
    rows.push_back({kTableEnd, nullptr, nullptr, nullptr, 0});
    return rows;
  }();
  return table.data();
}

class RecordTable : public test::KitFixture {
protected:
  // Rows of the table borrowed for the test: the table's and two cells'.
  struct Saved {
    FieldTableEntry* row;
    std::uint16_t kind;
    std::uint32_t flags;
  };
  void SetUp() override {
    KitFixture::SetUp();
    UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
    previousDecider_ = SetFieldRowDecider(&DecideByFieldRow);
    savedMask_ = modelFeatureMask;
    modelFeatureMask = 0x80000000u | 0x04000000u;
    tableRow_ = FindField("WFI_HOOK");
    numberRow_ = FindField("WFI_AUTORESET_TIME");
    bitsRow_ = FindField("WFI_FIXED_VOL");
    // Kinds and flags are remembered before any of the changes below, because the rows belong to a
    // table shared by the whole program.
    for (FieldTableEntry* row : {tableRow_, numberRow_, bitsRow_}) saved_.push_back({row, row->kind, row->flags});
    numberRow_->kind = kFieldInteger;
    numberRow_->flags = 0;  // column 0
    bitsRow_->kind = kFieldBinary;
    bitsRow_->flags = 1;  // column 1
  }
  // The binder is deleted while its row is still as the test left it. Afterwards the rows must not
  // keep pointers to the arrays, which end with the fixture.
  void TearDown() override {
    delete tableRow_->binder;
    tableRow_->binder = nullptr;
    tableRow_->control = nullptr;
    for (const Saved& s : saved_) {
      s.row->kind = s.kind;
      s.row->flags = s.flags;
      s.row->element = s.row->savedElement = nullptr;
    }
    modelFeatureMask = savedMask_;
    SetFieldRowDecider(previousDecider_);
    KitFixture::TearDown();
  }
  // The window here is a plain one that makes no binders, so the steps are done by hand. The row
  // must have its elements and control before the binder is built from it, and the records are
  // loaded once the window is on screen.
  C_RECORD_TABLE* Open(std::uint32_t tableFlags = 0) {
    LayoutCompiler compiler(UI_PROGRAM::QM230KVT);
    const bool ok = compiler.Compile("table.layout", R"(
window W_TEST size 50x9 text "Records"
  table WFI_HOOK at 1,0 size 40x6 records 1
    record REC call callback
      integer WFI_AUTORESET_TIME size 10x1 call callback
      string WFI_FIXED_VOL size 12x1 call callback
    end
  end
  prompt WFP_MIN at 1,7 size 10x1 text ""
  prompt WFP_MAX at 12,7 size 10x1 text ""
  prompt WFP_STEP at 23,7 size 14x1 text ""
end
)");
    EXPECT_TRUE(ok) << compiler.Error();
    window_ = new UIW_WINDOW(compiler.Windows()[0].record, nullptr, RecordTableObjects(), ProgramUserTable());
    auto* table = dynamic_cast<C_RECORD_TABLE*>(window_->Get("WFI_HOOK"));
    tableRow_->kind = kFieldCombo;  // any kind: the table's binder is made by hand
    tableRow_->flags = tableFlags;
    tableRow_->element = &working_;
    tableRow_->savedElement = &saved2_;
    tableRow_->control = table;
    auto* binder = new C_TABLE_BINDER(tableRow_);
    tableRow_->binder = binder;
    binder_ = binder;
    Wm().Add(window_);
    Settle();
    binder->Load(tableRow_);
    Settle();
    return table;
  }
  UI_WINDOW_OBJECT* Cell(const char* id) { return window_->Get(id); }
  // Hands the binder the select event directly, standing in for a user who has finished with the
  // cell.
  void Edit(const char* id) {
    UI_WINDOW_OBJECT* cell = Cell(id);
    binder_->Handle(cell, UI_EVENT(kEvSelect), kEvSelect, tableRow_);
  }
  // Takes the events out without delivering them. Called before a step, it clears what opening the
  // window left behind, so the next call returns just that step's events.
  std::vector<EVENT_TYPE> TakeQueued() {
    std::vector<EVENT_TYPE> types;
    UI_EVENT e;
    while (UI_WINDOW_OBJECT::eventManager->Get(e) == 0) types.push_back(e.type);
    return types;
  }

  TestArray working_{2};
  // Starts with no records in use, so a commit has to bring over the count as well as the cells.
  TestArray saved2_{0};
  UIW_WINDOW* window_ = nullptr;
  C_TABLE_BINDER* binder_ = nullptr;
  FieldTableEntry* tableRow_ = nullptr;
  FieldTableEntry* numberRow_ = nullptr;
  FieldTableEntry* bitsRow_ = nullptr;
  std::vector<Saved> saved_;
  std::uint32_t savedMask_ = 0;
  FIELD_ROW_DECIDER previousDecider_ = nullptr;
};

TEST_F(RecordTable, LoadShowsTheRecordsAndTheCurrentOnesCells) {
  C_RECORD_TABLE* table = Open();
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->CurrentRecord(), 0);
  // Starts at a value the cell cannot hold, so that the 0 expected below must have been written by
  // the control.
  std::int32_t value = -1;
  Cell("WFI_AUTORESET_TIME")->Information(kInfoGetValue, &value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Cell("WFI_FIXED_VOL")->Text(), "000000001");
  EXPECT_EQ(binder_->columnCount, 2);
  table->SetCurrentRecord(1);
  Settle();
  Cell("WFI_AUTORESET_TIME")->Information(kInfoGetValue, &value);
  // Moving to another record refills the same cells: record 1, column 0 holds 10 * 1 + 0.
  EXPECT_EQ(value, 10);
  Screenshot(window_, "records");
}

TEST_F(RecordTable, AnEmptyArrayStillShowsOneRow) {
  working_.count_.Set(0);
  C_RECORD_TABLE* table = Open();
  // The binder's Load follows the array: no records.
  EXPECT_EQ(table->RecordCount(), 0);
  delete tableRow_->binder;
  // Cleared before the next binder is built, so that its constructor does not find a deleted one
  // in the row.
  tableRow_->binder = nullptr;
  tableRow_->binder = new C_TABLE_BINDER(tableRow_);
  EXPECT_EQ(table->RecordCount(), 1);
}

// Puts a value into a cell, then has the binder check it, store it and announce the change.
TEST_F(RecordTable, TypedCellsAreCheckedAndStored) {
  Open();
  TakeQueued();
  std::int32_t typed = 77;
  Cell("WFI_AUTORESET_TIME")->Information(kInfoSetValue, &typed);
  Edit("WFI_AUTORESET_TIME");
  EXPECT_EQ(working_.At(0, 0), 77);
  EXPECT_EQ(TakeQueued(), std::vector<EVENT_TYPE>{EVT_DATA_CHANGED});

  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* shown;
  };
  // Binary 10000001 is 128 + 1 = 129 and is shown again with nine digits. The text 102 contains a
  // digit that is not binary, so the stored 129 stays and the cell returns to it.
  for (const Case& c : std::vector<Case>{{"10000001", 129, "010000001"}, {"102", 129, "010000001"}}) {
    SCOPED_TRACE(c.typed);
    Cell("WFI_FIXED_VOL")->SetText(c.typed);
    Edit("WFI_FIXED_VOL");
    EXPECT_EQ(working_.At(0, 1), c.stored);
    EXPECT_EQ(Cell("WFI_FIXED_VOL")->Text(), c.shown);
  }
  // The refused binary text went to the check as -1 and set the flag.
  EXPECT_EQ(binder_->flag, 1);
}

TEST_F(RecordTable, RecordsAreAddedAndDeleted) {
  C_RECORD_TABLE* table = Open();
  TakeQueued();
  table->Event(UI_EVENT(kEventRecordAdd));
  EXPECT_EQ(working_.RowCount(), 3);
  EXPECT_EQ(table->RecordCount(), 3);
  // With two records in use the new one has index 2 and takes the cells of record 1, so its first
  // cell is 10 and not the 20 it was created with.
  EXPECT_EQ(working_.At(2, 0), working_.At(1, 0));  // a copy of the last
  EXPECT_EQ(binder_->flag, 1);
  EXPECT_EQ(TakeQueued(), std::vector<EVENT_TYPE>{EVT_DATA_CHANGED});

  // Deletion applies to the current record, so record 0 is selected first.
  table->SetCurrentRecord(0);
  table->Event(UI_EVENT(kEventRecordDelete));
  EXPECT_EQ(working_.RowCount(), 2);
  EXPECT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(working_.At(0, 0), 10);  // record 1 moved up
}

TEST_F(RecordTable, AnUnavailableTableRefusesAddAndDelete) {
  // The table's row is opened with the flag 0x04000000, which the mask of the set-up contains and
  // this one does not. The mask has to change before Open for the table to come up unavailable.
  modelFeatureMask = 0x80000000u | 0x08000000u;
  C_RECORD_TABLE* table = Open(0x04000000u);
  table->Event(UI_EVENT(kEventRecordAdd));
  table->Event(UI_EVENT(kEventRecordDelete));
  EXPECT_EQ(working_.RowCount(), 2);
}

TEST_F(RecordTable, CommitAndRestoreCopyTheWholeArray) {
  Open();
  // The second argument gives the direction: 1 copies working to saved, 0 copies saved back to
  // working.
  binder_->Copy(tableRow_, 1);
  EXPECT_EQ(saved2_.RowCount(), 2);
  EXPECT_EQ(saved2_.At(1, 1), 11);
  // A cell and the count are both changed, so the restore has to bring back the contents and the
  // number of records.
  working_.SetAt(99, 1, 1);
  working_.count_.Set(3);
  binder_->Copy(tableRow_, 0);
  EXPECT_EQ(working_.RowCount(), 2);
  EXPECT_EQ(working_.At(1, 1), 11);
}

TEST_F(RecordTable, ACellShowsItsRangeWhenEntered) {
  Open();
  // Entering a cell fills the prompts beside the table with the limits of that cell's element,
  // here 0 and 255.
  binder_->Handle(Cell("WFI_AUTORESET_TIME"), UI_EVENT(kEvEnter), kEvEnter, tableRow_);
  EXPECT_EQ(window_->Get("WFP_MIN")->Text(), "0");
  EXPECT_EQ(window_->Get("WFP_MAX")->Text(), "255");
}

#endif

}  // namespace
}  // namespace kvt
