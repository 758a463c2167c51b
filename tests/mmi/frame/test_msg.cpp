/*
 * Checks message boxes, the nesting of the wait cursor and the report of a failed assertion, using
 * recorders and a hook in place of a real screen. ShowMessage turns two numbers into caption and
 * text through the installed table and returns the user's answer, with false standing for Cancel.
 * Recorders and tables are local to a test, since what they replace is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include "mmi/frame/c_msg.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertRecorder;
using test::FakeMessageTable;
using test::MessageRecorder;

TEST(ShowMessage, LooksUpCaptionAndTextAndShowsOkOnly) {
  MessageRecorder boxes;
  FakeMessageTable table({{51, "Error"}, {12, "Cannot open the file"}});
  EXPECT_TRUE(ShowMessage(51, 12, false));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open the file");
  EXPECT_FALSE(boxes.Boxes()[0].askOkCancel);
  EXPECT_EQ(boxes.Beeps(), 1);
}

TEST(ShowMessage, CancelGivesFalse) {
  MessageRecorder boxes;
  FakeMessageTable table({{1, "Question"}, {10, "Discard changes?"}});
  boxes.Answer(false);
  EXPECT_FALSE(ShowMessage(1, 10, true));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.Boxes()[0].askOkCancel);
}

TEST(ShowMessage, WithoutTableShowsTheBuiltInTextWithOkOnly) {
  MessageRecorder boxes;
  // A table left installed by another test would be used for the lookup, and the built-in text
  // would never appear.
  ASSERT_EQ(InstalledMessageTable(), nullptr);
  boxes.Answer(true);
  EXPECT_TRUE(ShowMessage(1, 10, true));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "");
  EXPECT_EQ(boxes.Boxes()[0].text, "KVT language file not found or incorrect version");
  EXPECT_FALSE(boxes.Boxes()[0].askOkCancel);
}

TEST(ShowMessage, MissingTextBeepsButShowsNothingAndCountsAsCancel) {
  MessageRecorder boxes;
  FakeMessageTable table({{51, "Error"}});
  // The table has no 999, so the caller gets false even though no question was asked.
  EXPECT_FALSE(ShowMessage(51, 999, false));
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Beeps(), 1);
}

TEST(ShowMessage, MissingCaptionLeavesTheSystemDefault) {
  MessageRecorder boxes;
  FakeMessageTable table({{12, "Text"}});
  EXPECT_TRUE(ShowMessage(51, 12, false));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // No caption at all differs from the empty caption that goes with the built-in text.
  EXPECT_FALSE(boxes.Boxes()[0].caption.has_value());
}

TEST(ShowMessage, TextFormNeedsNoTable) {
  MessageRecorder boxes;
  boxes.Answer(false);
  EXPECT_FALSE(ShowMessageText("", "Printing failed", true));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Printing failed");
}

TEST(Busy, OnlyTheOutermostPairChangesTheCursor) {
  std::vector<bool> cursor;
  auto previous = SetCursorHook([&](bool wait) { cursor.push_back(wait); });
  // The depth outlives a test, so it is reset first; clearing the list afterwards drops any cursor
  // change the reset itself reports.
  ResetBusy();
  cursor.clear();
  BeginBusy();
  BeginBusy();
  EndBusy();
  EXPECT_TRUE(IsBusy());
  EXPECT_EQ(cursor, (std::vector<bool>{true}));
  EndBusy();
  EXPECT_FALSE(IsBusy());
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  EndBusy();  // an extra one restores the normal cursor again, never below 0
  EXPECT_EQ(BusyDepth(), 0);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false, false}));
  // The hook refers to the local list, so it has to be replaced before that list goes out of
  // scope.
  SetCursorHook(std::move(previous));
}

TEST(AssertFailed, ReturnsToTheCallerAndIsObservable) {
  AssertRecorder asserts;
  bool continued = false;
  AssertFailed("dm/chan_tab", 340);
  continued = true;
  EXPECT_TRUE(continued);
  EXPECT_TRUE(asserts.Saw("dm/chan_tab", 340));
  EXPECT_EQ(asserts.Calls().size(), 1u);
}

}  // namespace
}  // namespace kvt
