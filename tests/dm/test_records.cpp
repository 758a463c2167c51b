/*
 * Checks the fixed table, which runs an operation over its entries, and the defaults of the record
 * base. Small test types stand in as entries: each wraps one byte field of the image, so tests set
 * a field through the table and then look at the result, the log or the raw byte. Entry indexes
 * start at 0, but the log names entries from 1. Counters in the test entry record comparisons and
 * refreshes, which the return values alone would not show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dm/elements.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertCall;
using test::AssertRecorder;

// A four-byte entry whose first byte is its one field (0..9); the rule of its
// cross-check is that the field is not 1.
class TestEntry : public C_ENTRY_RECORD {
public:
  // The comparison counter belongs to the caller and must outlive the entry; null switches
  // counting off.
  TestEntry(C_CODEPLUG_IMAGE* holder, std::uint16_t address, int* comparisons)
      : C_ENTRY_RECORD(holder, address),
        field_(holder, address, kElementId, 0, 9, 1, 0xFF),
        comparisons_(comparisons) {}

  std::int16_t Validate(bool notify) override { return field_.IsValid(notify); }
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool) override {
    if (field_.IsNotEqual(1)) return 1;
    // Logs only the rule that failed. The table adds a second record that says which entry it was.
    Report(300, log);
    return 0;
  }
  // The cast is unchecked, so the source must be a TestEntry, as it is in tables built by
  // TestTable.
  void Assign(C_ENTRY_RECORD& source) override { field_.CopyValue(static_cast<TestEntry&>(source).field_); }
  std::int16_t Equals(C_ENTRY_RECORD& other) override {
    // Counting before the comparison shows whether the table looked at an entry at all.
    if (comparisons_) ++*comparisons_;
    return field_.Equals(static_cast<TestEntry&>(other).field_);
  }
  void Refresh() override { ++refreshes; }
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override {
    out << "Entry " << index << '\n';
    return DumpLine(out, "Field = ", field_);
  }

  C_BF8_ELEMENT field_;
  int* comparisons_;
  int refreshes = 0;
};

// A table of count entries of 4 bytes after a 4-byte header.
class TestTable : public C_FIXED_TABLE {
public:
  TestTable(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t count, int* comparisons = nullptr)
      : C_FIXED_TABLE(holder, base, count) {
    for (std::uint16_t i = 0; i < count; ++i) {
      // The table takes ownership of the entry. The cast is needed because the address arithmetic
      // is done in int.
      SetEntry(i, std::make_unique<TestEntry>(holder, static_cast<std::uint16_t>(base + 4 + 4 * i), comparisons));
    }
  }
  // Narrows the return type so tests can reach field_. A null from the base stays null through the
  // cast.
  TestEntry* Get(std::uint16_t index) override { return static_cast<TestEntry*>(C_FIXED_TABLE::Get(index)); }
};

// Reads each argument as an integer, so it suits only records whose arguments are integers.
std::vector<std::int16_t> Arguments(const C_VALIDATION_RECORD& record) {
  std::vector<std::int16_t> values;
  for (const auto& argument : record.Arguments().Items()) values.push_back(argument.Integer());
  return values;
}

TEST(FixedTable, EntriesLieAtBasePlusHeaderPlusIndexTimesSize) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 231, 12);
  EXPECT_EQ(table.Count(), 12);
  EXPECT_EQ(table.Get(0)->Address(), 235);
  // 231 + 4 + 11 * 4 = 279.
  EXPECT_EQ(table.Get(11)->Address(), 279);
  table.Get(3)->field_.Set(7);
  EXPECT_EQ(holder.GetRawData()->GetByte(247), 7);
}

TEST(FixedTable, PassingEntriesAddNothingToTheLog) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 231, 12);
  C_VALIDATION_LOG log;
  // In the zeroed image each field is 0, which is within 0..9 and is not 1, so both passes
  // succeed.
  EXPECT_EQ(table.CrossCheckAll(log, false), 1);
  EXPECT_EQ(log.First(), nullptr);
  EXPECT_EQ(table.ValidateAll(false), 1);
}

TEST(FixedTable, EachFailingEntryIsNamedByItsNumber) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 231, 12);
  table.Get(2)->field_.Set(1);
  table.Get(6)->field_.Set(1);
  C_VALIDATION_LOG log;
  EXPECT_EQ(table.CrossCheckAll(log, false), 0);
  std::vector<const C_VALIDATION_RECORD*> records;
  // These pointers refer to records inside the log, so nothing may be added to it while they are
  // in use.
  for (const auto& record : log.Records()) records.push_back(&record);
  ASSERT_EQ(records.size(), 4u);
  // The entry's own rule, then the table's record for the entry.
  EXPECT_EQ(records[0]->Identifier(), 300);
  EXPECT_EQ(records[0]->Severity(), SEVERITY_ERROR);
  EXPECT_TRUE(Arguments(*records[0]).empty());
  EXPECT_EQ(records[1]->Identifier(), 241);
  EXPECT_EQ(records[1]->Severity(), SEVERITY_INFORMATION);
  // The entry at index 2 is reported as number 3, and the one at index 6 as number 7.
  EXPECT_EQ(Arguments(*records[1]), std::vector<std::int16_t>{3});
  EXPECT_EQ(records[3]->Identifier(), 241);
  EXPECT_EQ(Arguments(*records[3]), std::vector<std::int16_t>{7});
}

TEST(FixedTable, ValidateAllIsTheAndOfEveryEntry) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 0, 3);
  std::vector<std::int16_t> codes;
  holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  // Set stores 10 although the field allows 0..9; the fault only shows in validation.
  table.Get(0)->field_.Set(10);
  EXPECT_EQ(table.ValidateAll(true), 0);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{0, 1, 1}));  // every entry is checked
}

TEST(FixedTable, EqualsComparesCountsFirst) {
  C_CODEPLUG_IMAGE a;
  C_CODEPLUG_IMAGE b;
  int comparisons = 0;
  TestTable twelve(&a, 231, 12, &comparisons);
  TestTable eleven(&b, 231, 11, &comparisons);
  EXPECT_EQ(twelve.Equals(eleven), 0);
  // Different counts settle the answer before a single entry is compared.
  EXPECT_EQ(comparisons, 0);
  TestTable other(&b, 231, 12, &comparisons);
  EXPECT_EQ(twelve.Equals(other), 1);
  // The difference is placed in the last entry, so a comparison that stopped early would miss it.
  other.Get(11)->field_.Set(4);
  EXPECT_EQ(twelve.Equals(other), 0);
}

TEST(FixedTable, AssignCopiesEveryEntryFromTheSameTableOfAnotherCodeplug) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE a;
  C_CODEPLUG_IMAGE b;
  TestTable target(&a, 231, 12);
  TestTable source(&b, 231, 12);
  // The remainder keeps the values within 0..9: entries 10 and 11 get 0 and 1.
  for (std::uint16_t i = 0; i < 12; ++i) source.Get(i)->field_.Set(i % 10);
  target.AssignFrom(source);
  EXPECT_EQ(target.Equals(source), 1);
  EXPECT_TRUE(asserts.Calls().empty());
  target.Assign(target);  // itself: nothing
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST(FixedTable, AssignFromAnotherTableAssertsAndStaysInsideBoth) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE a;
  C_CODEPLUG_IMAGE b;
  TestTable target(&a, 231, 12);
  // Differs from the target in both base and count, and the assignment records two assertions.
  TestTable shorter(&b, 283, 3);
  for (std::uint16_t i = 0; i < 3; ++i) shorter.Get(i)->field_.Set(5);
  target.Assign(shorter);
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/c_fixtab", 78}, {"dm/c_fixtab", 81}}));
  // The copy still runs over the three entries that both tables have; the fourth and later ones
  // keep their zero.
  EXPECT_EQ(target.Get(2)->field_.Value(), 5);
  EXPECT_EQ(target.Get(3)->field_.Value(), 0);
}

TEST(FixedTable, GetOutsideTheTableAssertsAndGivesNoEntry) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 0, 2);
  EXPECT_NE(table.Get(1), nullptr);
  // Index 2 equals the count and is the first one outside, so callers must be ready for a null
  // entry.
  EXPECT_EQ(table.Get(2), nullptr);
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/c_fixtab", 102}}));
}

TEST(FixedTable, DumpWritesTheCountAndEveryEntry) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 0, 2);
  table.Get(1)->field_.Set(6);
  std::ostringstream out;
  table.Dump(out);
  // The dump numbers entries from 0, unlike the log records. A blank line follows the count and
  // each entry.
  EXPECT_EQ(out.str(), "No of records = 2\n\nEntry 0\nField = 0\n\nEntry 1\nField = 6\n\n");
  TestTable empty(&holder, 0, 0);
  std::ostringstream none;
  empty.Dump(none);
  // An empty table still writes its count and the blank line.
  EXPECT_EQ(none.str(), "No of records = 0\n\n");
}

TEST(FixedTable, RefreshAllReachesEveryEntry) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 0, 3);
  table.RefreshAll();
  for (std::uint16_t i = 0; i < 3; ++i) EXPECT_EQ(table.Get(i)->refreshes, 1);
}

// ---- the record base -------------------------------------------------------

class PlainRecord : public C_CODEPLUG_RECORD {
public:
  // The only override; the other methods called in the test below are the base's defaults.
  std::int16_t Validate(bool) override { return 1; }
};

TEST(CodeplugRecord, DefaultsPassAndReportAddsAnErrorRecord) {
  PlainRecord record;
  C_VALIDATION_LOG log;
  EXPECT_EQ(record.CrossCheck(log, true), 1);
  EXPECT_EQ(record.Spare(), 1);
  record.UpdateChecksums();
  // None of the defaults may write to the log.
  EXPECT_EQ(log.First(), nullptr);
  record.Report(146, log);
  record.Report(144, log);
  std::ostringstream text;
  log.Print(text);
  // Records print in the order they were reported, 146 before 144, not sorted by identifier.
  EXPECT_EQ(text.str(),
            "Severity=error\nIdentifier=146\nArguments:\n\n"
            "Severity=error\nIdentifier=144\nArguments:\n\n");
}

TEST(FixedTable, ReportsCarryTheirSeverity) {
  C_CODEPLUG_IMAGE holder;
  TestTable table(&holder, 0, 1);
  C_VALIDATION_LOG log;
  table.Report(250, log);
  // The number is logged as given, 12 here, so the step from index to entry number is made before
  // this call.
  table.ReportIndexed(241, log, 12);
  std::ostringstream text;
  log.Print(text);
  EXPECT_EQ(text.str(),
            "Severity=error\nIdentifier=250\nArguments:\n\n"
            "Severity=information\nIdentifier=241\nArguments:\n  Type=integer, Integer=12, String=NULL\n\n");
}

}  // namespace
}  // namespace kvt
