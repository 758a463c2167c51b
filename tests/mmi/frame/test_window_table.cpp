// The window table: rows of each program, lookups that miss, the one walk.

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "mmi/frame/commands.h"
#include "mmi/frame/screen_region.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

namespace kvt {
namespace {

// Checks the table that ties commands to their windows. A lookup by command, by name or by open
// window has to return a row even when it misses: it then gives the end row, whose kind and
// command are 0, and ExpectEndRow is the shared test for that. The row count includes this end
// row, so the rows with a window stop one before it. The table and its walk position outlive a
// single test, so a test that writes to a row has to undo it. The last test stands apart and
// covers how a screen region is clamped.
void ExpectEndRow(const WindowTableEntry* row) {
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->kind, 0);
  EXPECT_EQ(row->commandCode, 0);
  EXPECT_EQ(row->openWindow, nullptr);
  EXPECT_EQ(row, EndWindowEntry());
}

// The same commands are asked of either program, since a command may have a row in one and none in
// the other: 20675 is kind 1 in the first list and kind 0, a miss, in the QM230 list.
TEST(WindowTable, HoldsEachProgramsRows) {
  struct Row {
    std::int32_t command;
    std::uint16_t kind;  // 0: the program has no such row
    const char* name;
  };
  const Row kvtw[] = {
      {20060, 19, "W_PRINT_START"},     {20675, 1, "W_SETUP"},         {20110, 4, "WFI_PER_CHANNEL"},
      {20150, 8, "W_PER_SCAN"},         {20140, 17, "W_SIG_STD"},      {20145, 16, "W_SINGLE_TONE"},
      {20200, 26, "W_RADIO_INFO"},      {20305, 29, "W_BIAS_VOLTAGE"}, {20440, 45, "W_RSSI_THRESHOLDS"},
      {20500, 19, "W_PROGRAM_DEFAULT"}, {20370, 0, nullptr},           {20390, 0, nullptr}};
  const Row qm230[] = {{20060, 10, "W_PRINT_START"},
                       {20675, 0, nullptr},
                       {20110, 3, "W_PER_CHANNEL"},
                       {20150, 5, "W_SCAN"},
                       {20140, 6, "W_SINGLE_TONE"},
                       {20145, 0, nullptr},
                       {20200, 9, "W_RADIO_INFO"},
                       {20305, 13, "W_BIAS_VOLTAGE"},
                       {20440, 0, nullptr},
                       {20500, 10, "W_PROGRAM_DEFAULT"},
                       {20370, 20, "W_DEVIATION_LIMIT"},
                       {20390, 22, "W_MODULATION_BALANCE"}};
  // The end row is counted: with 67 rows it sits at index 66 and the last real row at 65.
  EXPECT_EQ(windowTableRows, Pick(67, 44));
  for (const Row& r : kIsQm230 ? std::span<const Row>(qm230) : std::span<const Row>(kvtw)) {
    SCOPED_TRACE(r.command);
    const WindowTableEntry* row = FindWindowByCommand(r.command);
    // An absent row needs no case of its own here, because the end row's kind equals the expected
    // 0.
    EXPECT_EQ(row->kind, r.kind);
    if (r.kind == 0) {
      ExpectEndRow(row);
    } else {
      EXPECT_STREQ(row->windowName, r.name);
      EXPECT_EQ(row->commandCode, r.command);
    }
  }
  // The last row before the end row.
  EXPECT_EQ(windowTable[windowTableRows - 2].commandCode, kCommandProgramDefault);
}

TEST(WindowTable, EveryRowIsFoundByItsOwnCommandAndItsKindIsKnown) {
  std::set<std::uint16_t> commands;
  // Stops before the end row: with 44 rows, i runs from 0 to 42.
  for (std::uint16_t i = 0; i + 1 < windowTableRows; ++i) {
    const WindowTableEntry& row = windowTable[i];
    SCOPED_TRACE(row.commandCode);
    EXPECT_TRUE(commands.insert(row.commandCode).second) << "a second row would never be found";
    // Compares addresses, so finding a different row with the same contents would fail.
    EXPECT_EQ(FindWindowByCommand(row.commandCode), &row);
    ASSERT_NE(row.windowName, nullptr);
    const bool kindKnown = row.kind == kKindDialog || IsChildKind(row.kind) || IsTuningKind(row.kind);
    EXPECT_TRUE(kindKnown) << row.kind;
    // The two kinds must stay apart, or one row would count as both.
    EXPECT_FALSE(IsChildKind(row.kind) && IsTuningKind(row.kind));
  }
}

TEST(WindowTable, MissedLookupsGiveTheEndRow) {
  // The end row's own command is 0, so a search for 0 gives that row whether it matches there or
  // runs out.
  ExpectEndRow(FindWindowByCommand(0));
  ExpectEndRow(FindWindowByCommand(12345));
  ExpectEndRow(FindWindowByCommand(kCommandExit));
  ExpectEndRow(FindWindowByName("W_NOT_THERE"));
  ExpectEndRow(FindWindowByName("w_radio_read"));  // names compare case-sensitively
  ExpectEndRow(FindWindowByName(nullptr));
  // Most rows have no window: a null window must not find one of them.
  ExpectEndRow(FindWindowByObject(nullptr));
}

// The result depends on the order of the rows: moving one that shares its name with another can
// change which command the name leads to.
TEST(WindowTable, ANameSharedByRowsFindsTheFirst) {
  EXPECT_EQ(FindWindowByName("W_RADIO_READ")->commandCode, kCommandRadioRead);
  EXPECT_EQ(FindWindowByName("W_RADIO_WRITE")->commandCode, kCommandRadioWrite3);
  EXPECT_EQ(FindWindowByName("W_SQUELCH")->commandCode, kCommandSquelch);
}

TEST(WindowTable, AnOpenWindowIsFoundUntilItsRowLetsGo) {
  int stand_in = 0;  // only its address is used
  auto* window = reinterpret_cast<UIW_WINDOW*>(&stand_in);
  WindowTableEntry* scan = FindWindowByCommand(kCommandScan);
  // Guards the write below: after a miss, scan would be the end row, and a window stored there
  // would break the later checks of that row.
  ASSERT_NE(scan->kind, 0);
  scan->openWindow = window;
  EXPECT_EQ(FindWindowByObject(window), scan);
  // Without this the table would keep the address of a local variable that is gone once the test
  // ends.
  FindWindowByObject(window)->openWindow = nullptr;
  ExpectEndRow(FindWindowByObject(window));
}

TEST(WindowTable, TheWalkVisitsEveryRowInOrderThenStaysAtTheEnd) {
  std::uint16_t visited = 0;
  // The position is kept between calls and FirstWindowEntry sets it back, so starting a second
  // walk inside this loop would disturb the first.
  for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
    EXPECT_EQ(row, &windowTable[visited]);
    ++visited;
  }
  EXPECT_EQ(visited, windowTableRows - 1);
  for (int i = 0; i < 3; ++i) ExpectEndRow(NextWindowEntry());
  // A new walk starts again at row 0.
  EXPECT_EQ(FirstWindowEntry(), &windowTable[0]);
  EXPECT_EQ(NextWindowEntry(), &windowTable[1]);
}

TEST(ScreenRegion, AWindowOffTheScreenIsMovedOnWithItsSizeKept) {
  struct Case {
    std::int16_t left, top, right, bottom;
    std::int16_t kvtwLeft, kvtwTop, kvtwRight, kvtwBottom;
  };
  // Both edges of an axis move by the same amount: left -3 becomes 0 and right 40 becomes 43, so
  // the width stays 43. A region already on the screen is unchanged.
  for (const Case& c : {Case{-3, 2, 40, 12, 0, 2, 43, 12}, Case{4, -5, 20, 10, 4, 0, 20, 15},
                        Case{-1, -1, 0, 0, 0, 0, 1, 1}, Case{0, 0, 70, 15, 0, 0, 70, 15}}) {
    C_SCREEN_REGION region;
    region.SetClamped(c.left, c.top, c.right, c.bottom);
    // The QM230 program keeps the edges as given, negative ones included.
    if constexpr (kIsQm230) {
      EXPECT_EQ(region.left, c.left);
      EXPECT_EQ(region.top, c.top);
      EXPECT_EQ(region.right, c.right);
      EXPECT_EQ(region.bottom, c.bottom);
    } else {
      EXPECT_EQ(region.left, c.kvtwLeft);
      EXPECT_EQ(region.top, c.kvtwTop);
      EXPECT_EQ(region.right, c.kvtwRight);
      EXPECT_EQ(region.bottom, c.kvtwBottom);
    }
    // Compared with region and not with the case's numbers, so the check holds for either program.
    C_SCREEN_REGION copy(region), assigned;
    assigned.Assign(region);
    for (const C_SCREEN_REGION* r : {&copy, &assigned}) {
      EXPECT_EQ(r->left, region.left);
      EXPECT_EQ(r->right, region.right);
      EXPECT_EQ(r->top, region.top);
      EXPECT_EQ(r->bottom, region.bottom);
    }
  }
}

}  // namespace
}  // namespace kvt
