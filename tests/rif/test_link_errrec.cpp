// The error record and its two text tables.

#include <gtest/gtest.h>

#include "rif/errrec.h"
#include "tests/support/recorders.h"

namespace kvt::test {
namespace {

struct ShownCase {
  std::int16_t category;
  std::int16_t detail;
  const char* caption;
  const char* text;
};

TEST(ErrorRecord, ShowErrorShowsTheCategoryAsCaptionAndTheDetailAsText) {
  // Code 42 has no category row and 7 no detail row, so both fall back to the question-mark text.
  // Category 11 is a real row that happens to read "Unknown Error".
  const ShownCase cases[] = {
      {0, 0, "No Error", "No Error"},
      {3, 18, "Serial Error", "No Response from Radio"},
      {42, 7, "Error ???????", "Error ???????"},
      {11, 30, "Unknown Error", "Radio Model Number does not match that in memory."},
      {10, 34, "Tuning", "Battery voltage is outside the range expected"},
      {-1, -1, "Error ???????", "Error ???????"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.detail));
    MessageRecorder boxes;
    C_ERROR_RECORD record;
    // The 0/0 case skips Set, which makes it the test of a record that was never filled.
    if (c.category != 0 || c.detail != 0) record.Set(c.category, c.detail);
    EXPECT_EQ(ShowError(record), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, c.caption);
    EXPECT_EQ(boxes.Boxes()[0].text, c.text);
    EXPECT_FALSE(boxes.Boxes()[0].askOkCancel);
  }
}

TEST(ErrorRecord, TablesEndWithTheUnknownRowAndKeepTheirOrder) {
  // These indexes are the positions of the closing -1 rows, so adding or removing a row in either
  // table means changing them here.
  EXPECT_EQ(errorCategoryTable[12].code, -1);
  EXPECT_EQ(errorDetailTable[34].code, -1);
  // The second "File Error" category and the out-of-order codes are found.
  EXPECT_STREQ(ErrorCategoryText(6), "File Error");
  EXPECT_STREQ(ErrorCategoryText(9), "Error");
  EXPECT_STREQ(ErrorDetailText(24), "Checksum Failure");
  EXPECT_STREQ(ErrorDetailText(7), "Error ???????");
}

// The kind tells which extra values came with the error: 2 for one word, 3 for two longs. Take
// returns the category, hands out the detail and sets the kind to 0, so a record already taken is
// told by its kind, while 5 and 17 stay readable.
TEST(ErrorRecord, SettersFillTheKindAndTakeEmptiesItButKeepsTheCodes) {
  C_ERROR_RECORD record;
  EXPECT_EQ(record.kind, 0);
  record.SetWithWord(4, 13, 77);
  EXPECT_EQ(record.kind, 2);
  EXPECT_EQ(record.extraWord, 77);
  record.SetWithLongs(5, 23, 100000, -2);
  EXPECT_EQ(record.kind, 3);
  EXPECT_EQ(record.extraLongs[0], 100000);
  EXPECT_EQ(record.extraLongs[1], -2);
  record.Set(5, 17);
  std::int16_t category = 0, detail = 0;
  EXPECT_EQ(record.Take(category, detail), 5);
  EXPECT_EQ(detail, 17);
  EXPECT_EQ(record.kind, 0);
  EXPECT_EQ(record.category, 5);
  EXPECT_EQ(record.detail, 17);
}

// The global record is shared by the whole process, so this holds only if no earlier test left an
// error in it. The tests above fill local records instead.
TEST(ErrorRecord, TheGlobalRecordStartsEmpty) {
  EXPECT_EQ(errorRecord.category, 0);
  EXPECT_EQ(errorRecord.detail, 0);
  EXPECT_EQ(errorRecord.kind, 0);
}

}  // namespace
}  // namespace kvt::test
