/*
 * Checks the table of radio models and its two lookups, one by model number and one by model code.
 * Each row's own number and code are fed back through the lookups and the addresses compared, so a
 * lookup must return a reference into the table and not a copy. Further tests fix the figures of
 * chosen rows for each program variant, the shared empty row that a failed lookup gives, and the
 * part of a number that decides a match.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/variant.h"
#include "rif/models.h"

namespace kvt {
namespace {

TEST(ModelTable, EveryRowHasAFourteenCharacterNumberAndUniqueCode) {
  std::set<std::uint16_t> codes;
  std::set<std::string> prefixes;
  for (const MODEL_ROW& row : ModelTable()) {
    EXPECT_EQ(std::string(row.modelNumber).size(), 14u) << row.modelNumber;
    EXPECT_EQ(row.matchFirst12, 1);
    EXPECT_EQ(row.txLow, row.rxLow);
    EXPECT_EQ(row.txHigh, row.rxHigh);
    EXPECT_TRUE(codes.insert(row.modelCode).second);
    // Numbers differ in their first 12 characters, so each row can be found.
    EXPECT_TRUE(prefixes.insert(std::string(row.modelNumber, 12)).second);
    EXPECT_EQ(&FindModelByNumber(row.modelNumber), &row);
    EXPECT_EQ(&FindModelByCode(static_cast<std::int16_t>(row.modelCode)), &row);
  }
  EXPECT_EQ(ModelTable().size(), Pick<std::size_t>(33, 30));
}

TEST(ModelTable, LookupsByCode) {
  if constexpr (kIsQm230) {
    // This code belongs to the first row of the other variant's table; here it has no row, and a
    // modelCode of 0 marks the empty one.
    EXPECT_EQ(FindModelByCode(0x0701).modelCode, 0);
    const MODEL_ROW& row = FindModelByCode(0x0822);
    EXPECT_EQ(row.bandCode, 10);
    EXPECT_EQ(row.minPower, 10);
    EXPECT_EQ(row.maxPower, 10);
    EXPECT_EQ(row.option, row.variant);
    EXPECT_EQ(row.radioKind, 0);
  } else {
    const MODEL_ROW& first = FindModelByCode(0x0701);
    EXPECT_EQ(&first, &ModelTable().front());
    EXPECT_EQ(first.txLow, 403000000u);
    EXPECT_EQ(first.txHigh, 470000000u);
    EXPECT_EQ(first.channelSpacing, 20000);
    EXPECT_EQ(first.radioKind, 1);
    const MODEL_ROW& last = FindModelByCode(0x075A);
    EXPECT_EQ(&last, &ModelTable().back());
    EXPECT_EQ(last.radioKind, 4);
    EXPECT_EQ(last.channelSpacing, 12500);
  }
}

TEST(ModelTable, FailedLookupsGiveTheEmptyRow) {
  for (const MODEL_ROW* row : {&FindModelByCode(0), &FindModelByCode(-1), &FindModelByNumber("nothing"),
                               &FindModelByNumber(""), &FindModelByNumber(nullptr)}) {
    EXPECT_EQ(row, &emptyModelRow);
    EXPECT_EQ(row->modelCode, 0);
    EXPECT_STREQ(row->modelNumber, "");
  }
}

TEST(ModelTable, NumberMatchesOnItsFirstTwelveCharacters) {
  const MODEL_ROW& row = ModelTable()[2];
  std::string number = row.modelNumber;
  number[12] = 'X';
  number[13] = 'Y';
  EXPECT_EQ(&FindModelByNumber(number.c_str()), &row);
  // The last character that counts is replaced by one it cannot already be, Z becoming Y and
  // anything else Z, so the number differs whatever row 2 holds.
  number[11] = number[11] == 'Z' ? 'Y' : 'Z';
  EXPECT_NE(&FindModelByNumber(number.c_str()), &row);
}

}  // namespace
}  // namespace kvt
