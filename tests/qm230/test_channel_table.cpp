// The channel table of both kinds: where records lie, growing and shrinking
// through insert, delete and size changes, copies between codeplugs, the
// maximum by model, validation with the channel closing message, and
// refusals that leave the table and the image as they were.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/qm230/qm230_fixture.h"

namespace kvt::test {
namespace {

// Asserts raised by the table carry this module name. The tests pass it to Saw() together with the
// number of the one assert they expect, so a refusal for some other reason does not satisfy them.
constexpr const char* kModule = "dm/chan_tab";

// Each TEST_P below runs twice, with the parameter true for the ascending table and false for the
// descending one. Expected addresses and limits are therefore worked out from Large() instead of
// being written once.
class ChannelTableTest : public TableTest, public ::testing::WithParamInterface<bool> {
protected:
  bool Large() const { return GetParam(); }
  // Works out where record i of n must lie, apart from the table's own arithmetic. Ascending
  // records start at 512 whatever n is. Descending ones end against byte 286, so every address
  // depends on n: with n = 3, record 1 lies at 286 - 45 = 241 and record 3 at 271. Both i and the
  // result of the formula count from record 1, and n has to be the size after the step under test.
  std::uint16_t Address(std::uint16_t i, std::uint16_t n) const {
    return static_cast<std::uint16_t>(Large() ? 512 + 15 * (i - 1) : 286 - 15 * (n - i + 1));
  }
  // Reads the count from the image and not from the table, which shows that a size change was
  // written through. Both kinds keep it at byte 312.
  std::uint8_t CountByte() { return codeplug.GetRawData()->GetByte(312); }
};

TEST_P(ChannelTableTest, RecordsLieWhereTheKindPutsThem) {
  const std::uint16_t most = Large() ? 80 : 16;
  C_CHANNEL_TABLE& table = Build(Large(), most);
  EXPECT_EQ(table.CurrentSize(), most);
  EXPECT_EQ(table.MaximumSize(), most);
  EXPECT_EQ(table.Mode(), Large() ? 1 : 2);
  // The first two records fix the step of 15 bytes and the last one fixes the far end.
  for (std::uint16_t i : {std::uint16_t{1}, std::uint16_t{2}, most})
    EXPECT_EQ(table.Record(i)->Address(), Address(i, most));
  // Record 80 ends at 1711; record 1 of 16 starts at 46, record 16 ends at 285.
  EXPECT_EQ(table.Record(most)->Address() + 14, Large() ? 1711 : 285);
  EXPECT_EQ(table.Record(1)->Address(), Large() ? 512 : 46);
}

TEST_P(ChannelTableTest, AnInsertMovesEveryRecordWithItsBytes) {
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  // The arguments are the length of the run, its first record, the place the first copy takes, and
  // the number of copies. Record 2 is copied to place 2 here, so 1 2 3 becomes 1 2 2 3.
  ASSERT_EQ(table.InsertCopies(1, 2, 2, 1), 1);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 2, 3}));
  EXPECT_EQ(CountByte(), 4);
  for (std::uint16_t i = 1; i <= 4; ++i) EXPECT_EQ(table.Record(i)->Address(), Address(i, 4));
  // Descending: every record went 15 bytes down, the last stays at 271.
  if (!Large()) {
    EXPECT_EQ(table.Record(4)->Address(), 271);
  }

  // Runs copied several times, in front of a later record and at the end.
  ASSERT_EQ(table.InsertCopies(2, 1, 4, 2), 1);
  // The run 1 2 goes in twice at place 4, in front of the record marked 3. Copies of a run stay
  // together as 1 2 1 2 and are not grouped as 1 1 2 2.
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 2, 1, 2, 1, 2, 3}));
  // Place 9 in a table of 8 is one past the last record, the highest place an insert accepts, and
  // it appends.
  ASSERT_EQ(table.InsertCopies(1, 8, 9, 1), 1);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 2, 1, 2, 1, 2, 3, 3}));
}

TEST_P(ChannelTableTest, ADeleteKeepsTheRecordsAfterTheRange) {
  C_CHANNEL_TABLE& table = Build(Large(), 6);
  const Bytes before = Image(codeplug);
  // The arguments are the number of records and the first one to go, so this removes records 2 and
  // 3.
  ASSERT_EQ(table.DeleteRange(2, 2), 1);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 4, 5, 6}));
  EXPECT_EQ(CountByte(), 4);
  // Bytes that no longer belong to a record keep what they held.
  const Bytes after = Image(codeplug);
  // Two records of 15 bytes are given up, and where they lie depends on the kind. Ascending, the
  // four that remain end before 572, so 572 to 601 are free. Descending, the table began at 196
  // and now begins at 226, so 196 to 225 are free.
  const std::uint32_t freed = Large() ? 512 + 4 * 15 : 286 - 6 * 15;
  for (std::uint32_t i = freed; i < freed + 30; ++i) EXPECT_EQ(after[i], before[i]) << i;
  // The last record goes first and then the first one, the two ends where there is nothing to move
  // on one side.
  ASSERT_EQ(table.DeleteRange(1, 4), 1);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 4, 5}));
  ASSERT_EQ(table.DeleteRange(1, 1), 1);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{4, 5}));
}

TEST_P(ChannelTableTest, SizeChangesKeepTheLastRecordLast) {
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  // Growing puts copies of the last record in front of it, and the return value is the size now in
  // force.
  EXPECT_EQ(table.SetCurrentSize(5), 5);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 3, 3, 3}));
  // After growing, three records carry the same mark. New marks are needed to tell which of them a
  // shrink keeps.
  for (std::uint16_t i = 1; i <= 5; ++i) table.Record(i)->SetBytes(Marked(static_cast<std::uint8_t>(i)));
  // Shrinking from 5 to 2 drops records 2 to 4, the ones just before the last, and not the tail of
  // the table.
  EXPECT_EQ(table.SetCurrentSize(2), 2);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 5}));
  EXPECT_EQ(CountByte(), 2);
  EXPECT_EQ(table.SetCurrentSize(2), 2);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 5}));
}

TEST_P(ChannelTableTest, AnInsertOfNothingChangesNothing) {
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  const Bytes before = Image(codeplug);
  // A run of no records and a run copied zero times both count as success, not as a refusal. The
  // place still has to be valid, as the random test below spells out.
  EXPECT_EQ(table.InsertCopies(0, 1, 2, 4), 1);
  EXPECT_EQ(table.InsertCopies(2, 1, 2, 0), 1);
  EXPECT_EQ(Image(codeplug), before);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 3}));
}

// What a refused step must leave: the same image, the same records.
TEST_P(ChannelTableTest, StepsOutsideTheTableAreRefusedAndChangeNothing) {
  const std::uint16_t most = Large() ? 80 : 16;
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  // One refused step: run yields 0 when the table refused, and line is the number of the assert
  // that must be reported.
  struct STEP {
    const char* name;
    std::function<std::int16_t()> run;
    std::uint16_t line;
  };
  // The cases sit right at the limits of a table of three. With a maximum of 16, 14 more copies
  // would make 17; the last valid place is 4, so 5 is refused; a run or a deletion of two records
  // from 3 would need a record 4. The steps share one table, which works only because each leaves
  // it unchanged.
  const std::vector<STEP> steps = {
      {"past the maximum", [&] { return table.InsertCopies(1, 1, 1, static_cast<std::uint16_t>(most - 2)); }, 123},
      {"a place beyond the end", [&] { return table.InsertCopies(1, 1, 5, 1); }, 127},
      {"place 0", [&] { return table.InsertCopies(1, 1, 0, 1); }, 127},
      {"a run beyond the end", [&] { return table.InsertCopies(2, 3, 1, 1); }, 124},
      {"a run from 0", [&] { return table.InsertCopies(1, 0, 1, 1); }, 124},
      {"a deletion beyond the end", [&] { return table.DeleteRange(2, 3); }, 242},
      {"a deletion from 0", [&] { return table.DeleteRange(1, 0); }, 242},
      {"size 0", [&] { return static_cast<std::int16_t>(table.SetCurrentSize(0) == 3 ? 0 : 1); }, 340},
      {"a size past the maximum",
       [&] {
         // SetCurrentSize returns a size and not a success flag. A refusal shows as the old size
         // 3, which is turned into 0 to fit the other steps.
         return static_cast<std::int16_t>(table.SetCurrentSize(static_cast<std::uint16_t>(most + 1)) == 3 ? 0 : 1);
       },
       355},
  };
  const Bytes before = Image(codeplug);
  for (const STEP& step : steps) {
    SCOPED_TRACE(step.name);
    // Created anew for each step, so that a report from an earlier step cannot pass for this one.
    AssertRecorder asserts;
    EXPECT_EQ(step.run(), 0);
    EXPECT_TRUE(asserts.Saw(kModule, step.line));
    EXPECT_EQ(Image(codeplug), before);
    EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 3}));
  }
  AssertRecorder asserts;
  // Records count from 1, so both 0 and size + 1 are outside. Callers get a null pointer and have
  // to check for it.
  EXPECT_EQ(table.Record(4), nullptr);
  EXPECT_EQ(table.Record(0), nullptr);
  EXPECT_TRUE(asserts.Saw(kModule, 794));
}

// The table moves bytes, so a channel keeps every bit it had: the spare bits,
// and a frequency on both rasters stored on the 6.25 kHz one.
TEST_P(ChannelTableTest, RenumberedChannelsKeepEveryBit) {
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  RecordBytes odd = Marked(2);
  odd[1] = 0xF3;                                      // spare nibble
  odd[6] = static_cast<std::uint8_t>(odd[6] | 0x01);  // spare bit
  // The low bits 0x1F and 0x40 make 0x1F40 = 8000. Both rasters reach 50000 kHz, so a table that
  // decoded the frequency and encoded it again could pick the other raster and change these bytes.
  odd[11] = 0x9F;                                     // 8000 x 6.25 kHz, also 10000 x 5 kHz
  odd[12] = 0x40;
  table.Record(2)->SetBytes(odd);
  // The copy goes to place 1 and the old record 1, now at place 2, is deleted. What remains in
  // places 1 and 2 is the copy and the moved original, so both ways of moving bytes are checked.
  ASSERT_EQ(table.InsertCopies(1, 2, 1, 1), 1);
  ASSERT_EQ(table.DeleteRange(1, 2), 1);
  EXPECT_EQ(table.Record(1)->Bytes(), odd);
  EXPECT_EQ(table.Record(2)->Bytes(), odd);
}

TEST_P(ChannelTableTest, AssignCopiesTheChannelsIntoItsOwnImage) {
  C_CHANNEL_TABLE& table = Build(Large(), 4);
  C_CODEPLUG_CONTAINER other;
  QM230_CODEPLUG_PLAN plan;
  plan.large = Large();
  plan.channels = 10;
  PutImage(other, Qm230CodeplugImage(plan));
  C_CHANNEL_TABLE& source = *other.personality.channelTable;
  // The marks run from 10 down to 1, so a record's mark differs from its number and an assign that
  // merely renumbered would be noticed.
  for (std::uint16_t i = 1; i <= 10; ++i) source.Record(i)->SetBytes(Marked(static_cast<std::uint8_t>(11 - i)));
  EXPECT_EQ(table.IsEqual(source), 0);
  table.Assign(source);
  EXPECT_EQ(CountByte(), 10);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  for (std::uint16_t i = 1; i <= 10; ++i) {
    // The records must refer to the target's own image. If they still pointed into the source,
    // later edits would change the wrong codeplug.
    EXPECT_EQ(table.Record(i)->Holder(), &codeplug.image);
    EXPECT_EQ(table.Record(i)->Address(), Address(i, 10));
  }
  EXPECT_EQ(table.IsEqual(source), 1);
  EXPECT_EQ(source.IsEqual(table), 1);
  // One flipped bit in one record is enough to make the tables differ, so equality covers content
  // and not only the size.
  source.Record(7)->TxDKQCode.Set(source.Record(7)->TxDKQCode.Value() ^ 1);
  EXPECT_EQ(table.IsEqual(source), 0);
  // Assigning a table to itself returns the same table and must not lose records on the way.
  EXPECT_EQ(&table.Assign(table), &table);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_P(ChannelTableTest, ValidateClosesEachFailedChannelWithItsNumber) {
  // The valid image's channels.
  QM230_CODEPLUG_PLAN plan;
  plan.large = Large();
  plan.channels = 3;
  PutImage(codeplug, Qm230CodeplugImage(plan));
  // Fetched after PutImage, because loading an image sets up the table for that image's kind and
  // count.
  C_CHANNEL_TABLE& fresh = Table();
  C_VALIDATION_LOG log;
  EXPECT_EQ(fresh.Validate(false, log), 1);
  EXPECT_TRUE(Logged(&log).empty());

  fresh.Record(2)->ForcedMonitorEnable.Set(1);    // rule 5
  fresh.Record(2)->Call1Enable.Set(1);            // rule 11: no button 2
  fresh.Record(3)->RxFrequency.Set(480'000'000);  // outside the band: a field, no rule
  EXPECT_EQ(fresh.Validate(false, log), 0);
  // Entry 193 closes each failed channel once, after that channel's own messages. Channel 2 breaks
  // two rules and gets one closing entry, while channel 3 fails on a field alone and has nothing
  // but the closing entry.
  EXPECT_EQ(Logged(&log), (std::vector<LOGGED>{Rule(187), Rule(178), Entry(193, 2), Entry(193, 3)}));
}

TEST_P(ChannelTableTest, DumpHeadsEachChannelWithItsNumber) {
  C_CHANNEL_TABLE& table = Build(Large(), 2);
  std::ostringstream out;
  table.Dump(out);
  const std::string text = out.str();
  // The expected text stops before the digits of the offset, since those differ between the two
  // kinds.
  const std::string head = std::string("Channel Table: Current size = 2 Maximum Table size = ") +
                           (Large() ? "80" : "16") + "\nChannel Number 1\nChannel Offset: 0x";
  EXPECT_EQ(text.rfind(head, 0), 0u) << text;
  const auto second = text.find("Channel Number 2\nChannel Offset: 0x");
  ASSERT_NE(second, std::string::npos);
  std::ostringstream one;
  table.Record(2)->Dump(one);
  // The heading line is 16 characters and a line break, so 17 skips it. The rest of the text must
  // equal the record's own dump, which also shows that nothing follows the last channel.
  EXPECT_EQ(text.substr(second + 17), one.str());
}

// The instantiation covers every TEST_P of this fixture, including the random test defined after
// it.
INSTANTIATE_TEST_SUITE_P(Kinds, ChannelTableTest, ::testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& kind) {
                           // Gives the two runs readable names in place of the indexes 0 and 1.
                           return kind.param ? "Ascending" : "Descending";
                         });

// An image from outside whose count the table cannot hold builds no more
// records than its array has room for.
TEST_F(TableTest, ACountAboveTheArrayBuildsOnlyWhatFits) {
  QM230_CODEPLUG_PLAN plan;
  plan.large = false;
  plan.channels = 16;
  Bytes image = Qm230CodeplugImage(plan);
  // The image holds 16 records but claims 120. Descending addresses worked out from 120 would
  // start at 286 - 1800, below the start of the image, so the count has to be cut to 16 before any
  // address is formed.
  image[312] = 120;
  AssertRecorder asserts;
  PutImage(codeplug, image);
  C_CHANNEL_TABLE& table = Table();
  EXPECT_EQ(table.CurrentSize(), 16);
  EXPECT_EQ(table.Record(16)->Address(), 271);
  EXPECT_EQ(table.Record(1)->Address(), 46);
  codeplug.Validate();  // every record it holds lies in the image
  EXPECT_EQ(table.Record(17), nullptr);
}

struct MAXIMUM_CASE {
  bool large;
  std::uint16_t model;
  std::int32_t flag;
  std::uint16_t maximum;
};

// With flag 0, models 2057 and 2059 get 12 and 0x0801 gets the full array. With flag 1, the limit
// is 64, or 80 for 2082 and 2083. Whatever comes out is then cut to the size of the array.
TEST_F(TableTest, TheMaximumFollowsTheModelAndNeverExceedsTheArray) {
  const std::vector<MAXIMUM_CASE> cases = {
      {true, 2057, 0, 12},
      {true, 2059, 0, 12},
      {true, 2057, 1, 64},
      {true, 0x0801, 1, 64},
      {true, 2082, 1, 80},
      {true, 2083, 1, 80},
      {true, 0x0801, 0, 80},
      {false, 2059, 0, 12},
      {false, 0x0801, 0, 16},
      // A flag of 1 on a table built for 16: 64 would run past its array.
      {false, 0x0801, 1, 16},
  };
  for (const MAXIMUM_CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.large << " " << c.model << " " << c.flag);
    // Built again for each case, because the previous one left the table full and its maximum
    // changed.
    C_CHANNEL_TABLE& table = Build(c.large, 3);
    SetMaximumSizeByModel(table, c.model, c.flag);
    EXPECT_EQ(table.MaximumSize(), c.maximum);
    // The maximum bounds what an insert may grow to.
    EXPECT_EQ(table.InsertCopies(1, 3, 4, static_cast<std::uint16_t>(c.maximum - 3)), 1);
    AssertRecorder asserts;
    // The insert before filled the table exactly, for example 3 + 9 = 12, so a single further
    // record must be refused.
    EXPECT_EQ(table.InsertCopies(1, 1, 1, 1), 0);
    EXPECT_TRUE(asserts.Saw(kModule, 123));
  }
  C_CHANNEL_TABLE& table = Build(false, 3);
  // The return value is the maximum actually in force: 64 is cut to the 16 places of this table,
  // while 12 is taken as it is.
  EXPECT_EQ(table.SetMaximumSize(64), 16);
  EXPECT_EQ(table.SetMaximumSize(12), 12);
}

TEST_F(TableTest, TablesOfDifferentKindsAreNotAssigned) {
  C_CHANNEL_TABLE& table = Build(true, 3);
  C_CODEPLUG_CONTAINER other;
  QM230_CODEPLUG_PLAN plan;
  plan.large = false;
  PutImage(other, Qm230CodeplugImage(plan));
  const Bytes before = Image(codeplug);
  AssertRecorder asserts;
  // Assign returns a table and no result code, so a refusal can be seen only in the asserts and in
  // the unchanged image.
  table.Assign(*other.personality.channelTable);
  EXPECT_TRUE(asserts.Saw(kModule, 702));
  EXPECT_TRUE(asserts.Saw(kModule, 703));
  EXPECT_EQ(Image(codeplug), before);
  EXPECT_EQ(Marks(), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Random inserts, deletes and size changes against a plain list of marks:
// the table holds the same channels in the same order, each at its place,
// with the count in the image, and a refused step changes nothing.
TEST_P(ChannelTableTest, RandomStepsKeepTheTableAndAListInStep) {
  // Fixed seeds make a failing step number repeatable, and each kind gets its own sequence.
  std::mt19937 random(Large() ? 11u : 12u);
  const std::uint16_t most = Large() ? 80 : 16;
  C_CHANNEL_TABLE& table = Build(Large(), 3);
  std::vector<std::uint8_t> model = {1, 2, 3};
  AssertRecorder asserts;
  for (int step = 0; step < 400; ++step) {
    const auto size = static_cast<std::uint16_t>(model.size());
    // Both ends are included. The raw generator with a remainder gives the same steps with every
    // standard library, which the standard distributions do not promise.
    const auto pick = [&](int low, int high) {
      return static_cast<std::uint16_t>(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
    };
    const int kind = static_cast<int>(random() % 3);
    if (kind == 0) {
      const std::uint16_t count = pick(0, 3);
      const std::uint16_t start = pick(0, size + 1);
      const std::uint16_t placeAt = pick(0, size + 2);
      const std::uint16_t copies = pick(0, 3);
      const std::size_t n = std::size_t{count} * copies;
      // States the table's preconditions a second time, independently. The place must lie in 1 to
      // size + 1 even when nothing is inserted, but the run is checked only if there is something
      // to copy. With size 3, two records from 3 end at 4 and are refused.
      const bool ok = size + n <= most && placeAt >= 1 && placeAt <= size + 1u &&
                      (n == 0 || (start >= 1 && start + count - 1u <= size));
      EXPECT_EQ(table.InsertCopies(count, start, placeAt, copies), ok ? 1 : 0);
      if (ok && n > 0) {
        // The run is copied out first, since inserting into the vector would invalidate iterators
        // into it.
        std::vector<std::uint8_t> run(model.begin() + (start - 1), model.begin() + (start - 1 + count));
        std::vector<std::uint8_t> inserted;
        for (std::uint16_t k = 0; k < copies; ++k) inserted.insert(inserted.end(), run.begin(), run.end());
        model.insert(model.begin() + (placeAt - 1), inserted.begin(), inserted.end());
      }
    } else if (kind == 1) {
      const std::uint16_t count = pick(0, 3);
      const std::uint16_t start = pick(0, size + 1);
      // A count of 0 is accepted up to start = size + 1: with size 3, deleting nothing from 4
      // succeeds. Deleting every record is allowed too and leaves an empty table.
      const bool ok = start >= 1 && start + count <= size + 1u;
      EXPECT_EQ(table.DeleteRange(count, start), ok ? 1 : 0);
      if (ok) model.erase(model.begin() + (start - 1), model.begin() + (start - 1 + count));
    } else {
      // Reaches 0 and one above the maximum, both of which leave the size as it was.
      const std::uint16_t n = pick(0, most + 1);
      table.SetCurrentSize(n);
      if (n != 0 && n <= most && size != 0) {
        if (n > size) {
          // Same rule as the table's: the new entries repeat the last one and go in front of it.
          model.insert(model.end() - 1, static_cast<std::size_t>(n - size), model.back());
        } else if (n < size) {
          // From 5 to 2 this erases the entries at index 1 to 3 and keeps the first and the last.
          model.erase(model.begin() + (n - 1), model.end() - 1);
        }
      }
    }
    // Stops at the first difference, because every later step would start from lists that no
    // longer agree.
    ASSERT_EQ(Marks(), model) << "step " << step;
    ASSERT_EQ(codeplug.GetRawData()->GetByte(312), model.size());
    for (std::uint16_t i = 1; i <= table.CurrentSize(); ++i) {
      ASSERT_EQ(table.Record(i)->Address(), Address(i, table.CurrentSize()));
    }
    // Keep some channels to work with, and marks that tell records apart.
    if (model.empty()) {
      // Growing from empty has no last record to copy, so both records are given their bytes
      // explicitly before the next step relies on them.
      table.SetCurrentSize(2);
      table.Record(1)->SetBytes(Marked(4));
      table.Record(2)->SetBytes(Marked(5));
      model = {4, 5};
    }
  }
}

}  // namespace
}  // namespace kvt::test
