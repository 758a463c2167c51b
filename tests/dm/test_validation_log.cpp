/*
 * Checks the validation log from single arguments up to whole logs: the printed form, the
 * ownership of copies and the filling of message texts. A record gets its severity, identifier and
 * arguments first and is then added to a log, which keeps its own copy. Several tests install an
 * assert recorder before the faulty call, so that the assert is noted and the result can still be
 * examined.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dm/validrec.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

// Prints through the common base type, so the same helper serves records and single arguments.
std::string Text(const C_LIST_ITEM& item) {
  std::ostringstream out;
  item.Print(out);
  return out.str();
}

std::vector<std::int16_t> Identifiers(const C_VALIDATION_LOG& log) {
  std::vector<std::int16_t> ids;
  for (const auto& record : log.Records()) ids.push_back(record.Identifier());
  return ids;
}

TEST(ValidationRecord, TextFormOfAnIndexedEntry) {
  C_VALIDATION_RECORD record(241, SEVERITY_INFORMATION);
  record.AddInteger(3);
  EXPECT_EQ(Text(record),
            "Severity=information\nIdentifier=241\nArguments:\n  Type=integer, Integer=3, String=NULL\n\n");
}

// An argument prints both of its values whatever its type: the unused integer shows as 0, the
// unused string as NULL.
TEST(ValidationRecord, TextFormOfEverySeverityAndAStringArgument) {
  const struct {
    std::uint16_t severity;
    const char* word;
  } cases[] = {{0, "none"}, {1, "error"}, {2, "warning"}, {3, "information"}};
  for (const auto& c : cases) {
    C_VALIDATION_RECORD record(-7, c.severity);
    record.AddString("CH 1");
    EXPECT_EQ(Text(record), std::string("Severity=") + c.word +
                                "\nIdentifier=-7\nArguments:\n  Type=string, Integer=0, String=\"CH 1\"\n\n");
  }
}

// Severity 9 has no word, but the rest of the record is still printed after the assert.
TEST(ValidationRecord, UnknownSeverityAssertsAndWritesNoWord) {
  test::AssertRecorder asserts;
  C_VALIDATION_RECORD record(5, 9);
  EXPECT_EQ(Text(record), "Severity=\nIdentifier=5\nArguments:\n\n");
  EXPECT_TRUE(asserts.Saw("dm/validrec", 110));
}

TEST(ValidationArgument, UnknownTypeAsserts) {
  test::AssertRecorder asserts;
  C_VALIDATION_ARGUMENT empty;
  // The leading line break belongs to the argument, not to the record, which is why a record
  // without arguments has no gap after its heading.
  EXPECT_EQ(Text(empty), "\n  Type=, Integer=0, String=NULL");
  EXPECT_TRUE(asserts.Saw("dm/vrecarg", 73));
}

TEST(ValidationArgument, OwnsACopyOfItsText) {
  char text[] = "scan list";
  C_VALIDATION_ARGUMENT argument(text);
  // The new text has nine characters like the old one, so it fits the array exactly.
  std::strcpy(text, "changed!!");
  EXPECT_STREQ(argument.Text(), "scan list");
  C_VALIDATION_ARGUMENT copy;
  copy.Assign(argument);
  EXPECT_STREQ(copy.Text(), "scan list");
  // Compares the pointers, not the characters: each argument must hold a buffer of its own.
  EXPECT_NE(copy.Text(), argument.Text());
}

TEST(ValidationLog, AddKeepsIndependentCopies) {
  C_VALIDATION_LOG log;
  {
    C_VALIDATION_RECORD local(194, SEVERITY_ERROR);
    local.AddInteger(12);
    // The same record is added twice and then changed. Both entries must keep identifier 194 and
    // one argument, also after the local record is gone.
    log.Add(local);
    log.Add(local);
    local.SetIdentifier(1);
    local.AddInteger(99);
  }
  ASSERT_EQ(log.Count(), 2);
  for (const auto& record : log.Records()) {
    EXPECT_EQ(record.Identifier(), 194);
    EXPECT_EQ(record.Arguments().Count(), 1);
  }
  EXPECT_NE(log.First(), log.Last());
}

TEST(ValidationLog, CopyKeepsOrderAndCopiesArguments) {
  C_VALIDATION_LOG log;
  // The identifiers are out of numerical order, so a copy that sorted or reversed them would fail.
  for (std::int16_t id : {std::int16_t{30}, std::int16_t{10}, std::int16_t{20}}) {
    C_VALIDATION_RECORD record(id, SEVERITY_ERROR);
    record.AddInteger(static_cast<std::int16_t>(id + 1));
    record.AddString("x");
    log.Add(record);
  }
  C_VALIDATION_LOG copy;
  copy.CopyFrom(log);
  EXPECT_EQ(Identifiers(copy), (std::vector<std::int16_t>{30, 10, 20}));
  auto original = log.Records().begin();
  for (const auto& record : copy.Records()) {
    std::ostringstream a, b;
    record.Print(a);
    original->Print(b);
    EXPECT_EQ(a.str(), b.str());
    // Equal text is not enough; the argument objects must differ too, or clearing one log would
    // take them from the other.
    EXPECT_NE(record.Arguments().First(), original->Arguments().First());
    ++original;
  }
  log.Clear();
  EXPECT_EQ(copy.Count(), 3);
}

TEST(ValidationLog, SelfCopiesAssertAndKeepTheContents) {
  test::AssertRecorder asserts;
  C_VALIDATION_LOG log;
  C_VALIDATION_RECORD record(22, SEVERITY_INFORMATION);
  record.AddInteger(4);
  log.Add(record);
  // A copy that emptied its target before reading the source would lose everything here, as both
  // are the same object.
  log.CopyFrom(log);
  log.Assign(log);
  record.Assign(record);
  EXPECT_EQ(Identifiers(log), (std::vector<std::int16_t>{22}));
  EXPECT_EQ(record.Arguments().Count(), 1);
  EXPECT_TRUE(asserts.Saw("dm/validlog", 59));
  EXPECT_TRUE(asserts.Saw("dm/linklist", 89));
  EXPECT_TRUE(asserts.Saw("dm/validrec", 73));
}

TEST(LinkList, EmptyListBasics) {
  C_LINK_LIST list;
  list.Clear();
  EXPECT_EQ(list.First(), nullptr);
  auto* item = new C_LIST_ITEM;
  list.Append(item);
  // A single item is both the first and the last.
  EXPECT_EQ(list.First(), item);
  EXPECT_EQ(list.Last(), item);
}

// A placeholder is a percent sign and whatever character follows. The character does not choose
// the argument: they are used up in order, starting again with each call. In the second text %3
// finds no third argument and becomes empty, while a percent sign at the very end stays as it is.
TEST(FillPlaceholders, FillsTwoCharacterPlaceholdersInOrder) {
  C_VALIDATION_RECORD record(194, SEVERITY_INFORMATION);
  record.AddInteger(7);
  record.AddString("PTT");
  EXPECT_EQ(FillPlaceholders("Channel %d: %s invalid", record.Arguments()), "Channel 7: PTT invalid");
  EXPECT_EQ(FillPlaceholders("%1 %2 %3", record.Arguments()), "7 PTT ");
  EXPECT_EQ(FillPlaceholders("100%", record.Arguments()), "100%");
}

}  // namespace
}  // namespace kvt
