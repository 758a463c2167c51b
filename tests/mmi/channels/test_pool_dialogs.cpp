// The add and delete dialogs of the three pools as a technician uses them:
// the requests that are carried out or refused, the record order after
// them, the references that follow the moved records, the empty-pool
// questions, and the commit of the whole codeplug.

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "dm/fba_unit.h"
#include "dm/layout.h"
#include "dm/sigpool.h"
#include "mmi/channels/pool_dialogs.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/window_table.h"
#include "tests/mmi/channels/channel_fixture.h"

namespace kvt::test {
namespace {

// A case names its pool with this, and the fixture turns it into the unit to count, the byte to
// read and the menu item to choose.
enum class Pool { kChannels, kSignalling, kCallList };

// Byte 2 of a channel (an encoder telegram number), byte 0 of a signalling
// system and byte 11 of a call-list entry carry each record's own number, so
// that the order after a request can be read from the bytes.
constexpr std::uint16_t kChannelMark = 2;
constexpr std::uint16_t kSignallingMark = 0;
// LoadMarked writes the mark at offset 12 of the entry and Order reads it there through MarkOf, so
// both must go on taking the offset from this constant.
constexpr std::uint16_t kCallListMark = 12;

// A test loads a plan with numbered records, opens a dialog from the menu, types a request and
// presses a button, then compares Order and the bytes of both codeplugs. A copied record keeps the
// mark of its source, so {1, 2, 3, 3} reads as record 3 copied once to the end.
class PoolDialogTest : public ChannelNotebookTest {
protected:
  // Gives the pool of the working codeplug, the one the dialogs change. The result may be null,
  // which Order takes as an empty pool.
  static C_FBA_UNIT* PoolOf(Pool pool) {
    auto& p = workingCodeplug.personality;
    switch (pool) {
      case Pool::kChannels: return p.ChannelPool();
      case Pool::kSignalling: return p.SignallingPool();
      case Pool::kCallList: return p.CallListPool();
    }
    return nullptr;
  }
  static std::uint16_t MarkOf(Pool pool) {
    return pool == Pool::kChannels ? kChannelMark : pool == Pool::kSignalling ? kSignallingMark : kCallListMark;
  }

  // Loads the plan with every record marked by its number.
  void LoadMarked(const NOTEBOOK_PLAN& plan) {
    LoadPlan(plan, [&plan](IMAGE& bytes) {
      for (std::uint16_t n = 1; n <= plan.channels; ++n) bytes.Set(bytes.Channel(n) + kChannelMark, {Mark(n)});
      // Without this the loops below would ask for addresses of signalling systems and call-list
      // entries in an image that is not of the Xkd kind; there the channels alone are marked.
      if (!bytes.Xkd()) return;
      for (std::uint16_t n = 1; n <= plan.signallingSystems; ++n) {
        bytes.Set(bytes.SignallingSystem(n) + kSignallingMark, {Mark(n)});
      }
      for (std::uint16_t n = 1; n <= plan.callListEntries; ++n) {
        bytes.Set(bytes.CallListEntry(n) + kCallListMark, {Mark(n)});
      }
    });
  }
  // One byte holds the mark, enough for the 128 channels of the largest plan here; from 256 on the
  // marks would repeat.
  static std::uint8_t Mark(std::uint16_t n) { return static_cast<std::uint8_t>(n); }

  // The marks of the pool's records, in order, as the working image holds them.
  static std::vector<int> Order(Pool pool) {
    std::vector<int> marks;
    // A codeplug without this pool gives an empty order, the same as a pool without records.
    C_FBA_UNIT* unit = PoolOf(pool);
    if (unit == nullptr) return marks;
    const std::vector<std::uint8_t> bytes = WorkingBytes();
    // Count and address come from the pool and the mark from the image, so a record moved in one
    // but not in the other shows up as a wrong order.
    for (std::uint16_t n = 1; n <= unit->Count(); ++n)
      marks.push_back(bytes.at(unit->RecordAddress(n) + MarkOf(pool)));
    return marks;
  }

  // Chooses the dialog's menu item as the radio type offers it.
  UIW_WINDOW* OpenDialog(const char* item, const char* other = nullptr) {
    // Some menus offer the item under a second name. That one is taken when it is enabled,
    // otherwise the first.
    Choose(other != nullptr && Enabled(other) ? other : item);
    // Whatever window is in front becomes the dialog, which after an empty-pool notice or a
    // refusal may be another window or none. Tests therefore look for a field or ask DialogOpen
    // before going on.
    dialog = Front();
    return dialog;
  }
  std::int32_t Value(const char* id) const { return C_POOL_DIALOG::FieldValue(In(dialog, id)); }
  void Type(const char* id, int value) { TypeInto(dialog, id, std::to_string(value)); }
  void Ok() { ClickIn(dialog, "BTN_OK"); }
  void Cancel() { ClickIn(dialog, "BTN_CANCEL"); }
  // Compares the pointers without following them, so it can be asked after the dialog has closed.
  bool DialogOpen() const { return dialog != nullptr && Front() == dialog; }

  UIW_WINDOW* dialog = nullptr;
};

// Both lists run start, finish, copies, destination. The copy test reaches the fields by these
// positions, so the order must be the same in the two.
const char* const kCopyFieldsChannels[] = {"WFI_COPY_LIST_START", "WFI_COPY_LIST_FINISH",
                                           "WFI_COPY_MULTIPLE_CHANNELS", "WFI_PLACE_DESIG_CHANNEL_NUMBER"};
const char* const kCopyFieldsPools[] = {"WFI_COPY_LIST_START", "WFI_COPY_LIST_FINISH", "WFI_MULTIPLE_COPIES",
                                        "WFI_DESTINATION"};

// A request takes the records start to finish, copies them as a block the given number of times
// and puts the result after the record named by destination. An empty orderAfter in a done case
// means that just the number of records is checked.
struct CopyCase {
  const char* what;
  Pool pool;
  NOTEBOOK_PLAN plan;
  int start, finish, copies, destination;
  bool done;
  std::vector<int> orderAfter;  // when done
};

// The limits are tried from both sides: 100 + 28 channels make 128 and pass, 100 + 29 do not. For
// signalling systems 2 + 2 * 15 = 32 passes and 2 + 2 * 16 = 34 is refused, but beside 128
// channels 1 + 28 = 29 is already the most that passes.
TEST_F(PoolDialogTest, CopyRequestsAreCarriedOutOrRefused) {
  const CopyCase cases[] = {
      {"two channels twice after the first",
       Pool::kChannels,
       {.radioType = 4, .channels = 5},
       2,
       3,
       2,
       1,
       true,
       {1, 2, 3, 2, 3, 2, 3, 4, 5}},
      {"appended after the last",
       Pool::kChannels,
       {.radioType = 1, .channels = 3},
       1,
       1,
       2,
       3,
       true,
       {1, 2, 3, 1, 1}},
      {"up to 128 channels exactly", Pool::kChannels, {.radioType = 4, .channels = 100}, 1, 28, 1, 100, true, {}},
      {"beyond 128 channels", Pool::kChannels, {.radioType = 4, .channels = 100}, 1, 29, 1, 100, false, {}},
      {"beyond 128 channels in type 1",
       Pool::kChannels,
       {.radioType = 1, .channels = 64},
       1,
       64,
       2,
       64,
       false,
       {}},
      {"29 systems beside 128 channels",
       Pool::kSignalling,
       {.radioType = 4, .channels = 128, .signallingSystems = 1, .callListEntries = 0},
       1,
       1,
       28,
       1,
       true,
       {}},
      {"a 30th system beside 128 channels",
       Pool::kSignalling,
       {.radioType = 4, .channels = 128, .signallingSystems = 1, .callListEntries = 0},
       1,
       1,
       29,
       1,
       false,
       {}},
      {"systems up to 32",
       Pool::kSignalling,
       {.radioType = 3, .channels = 3, .signallingSystems = 2},
       1,
       2,
       15,
       2,
       true,
       {}},
      {"systems beyond 32",
       Pool::kSignalling,
       {.radioType = 3, .channels = 3, .signallingSystems = 2},
       1,
       2,
       16,
       2,
       false,
       {}},
      {"a system inserted after the first",
       Pool::kSignalling,
       {.radioType = 2, .signallingSystems = 3},
       3,
       3,
       1,
       1,
       true,
       {1, 3, 2, 3}},
      {"call-list entries where the area is full",
       Pool::kCallList,
       {.radioType = 4, .channels = 128, .signallingSystems = 25, .callListEntries = 1},
       1,
       1,
       10,
       1,
       false,
       {}},
      {"call-list entries",
       Pool::kCallList,
       {.radioType = 4, .signallingSystems = 1, .callListEntries = 2},
       1,
       2,
       1,
       2,
       true,
       {1, 2, 1, 2}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMarked(c.plan);
    const std::vector<int> before = Order(c.pool);
    // Kept to show that a refused request leaves the saved codeplug as it was, byte for byte.
    const std::vector<std::uint8_t> savedBefore = SavedBytes();
    const bool channels = c.pool == Pool::kChannels;
    const char* const* names = channels ? kCopyFieldsChannels : kCopyFieldsPools;
    if (channels) OpenDialog("M_ADD_CHANNEL", "M_ADD_CHANNELS");
    if (c.pool == Pool::kSignalling) OpenDialog("M_ADD_SIGNALLING");
    if (c.pool == Pool::kCallList) OpenDialog("M_ADD_CALL_LIST");
    // Guards the steps below against a dialog that did not open, which would otherwise show up as
    // a row of confusing field failures.
    ASSERT_NE(In(dialog, names[0]), nullptr);
    const int count = static_cast<int>(before.size());
    // The default request: the last record once, after itself.
    EXPECT_EQ(Value(names[0]), count);
    EXPECT_EQ(Value(names[1]), count);
    EXPECT_EQ(Value(names[2]), 1);
    EXPECT_EQ(Value(names[3]), count);
    // The finish first, so that the start is never above it.
    Type(names[1], c.finish);
    Type(names[0], c.start);
    // The finish is typed a second time because at the first the start still held the default, the
    // last record, and a finish below the start does not stay. With the start now lowered, the
    // value asked for can stand.
    Type(names[1], c.finish);
    Type(names[2], c.copies);
    Type(names[3], c.destination);
    Ok();
    const std::vector<int> after = Order(c.pool);
    if (c.done) {
      EXPECT_FALSE(DialogOpen());
      // Channels 2 to 3 copied twice add (3 - 2 + 1) * 2 = 4 records, so five become nine.
      const auto added = static_cast<std::size_t>((c.finish - c.start + 1) * c.copies);
      EXPECT_EQ(after.size(), before.size() + added);
      if (!c.orderAfter.empty()) {
        EXPECT_EQ(after, c.orderAfter);
      }
      // OK commits the whole codeplug, so the two images must agree in full and not just in the
      // pool that was changed.
      EXPECT_EQ(SavedBytes(), WorkingBytes());
      EXPECT_EQ(mainWindow->modified, 1);
    } else {
      // Refused without a word: the fields show the defaults again and
      // nothing changed.
      EXPECT_TRUE(DialogOpen());
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(after, before);
      EXPECT_EQ(SavedBytes(), savedBefore);
      EXPECT_EQ(Value(names[0]), count);
      EXPECT_EQ(Value(names[1]), count);
      EXPECT_EQ(Value(names[2]), 1);
      EXPECT_EQ(Value(names[3]), count);
      Cancel();
      EXPECT_FALSE(DialogOpen());
      // Cancel after a refusal must find nothing to undo and must not mark the codeplug as
      // modified.
      EXPECT_EQ(Order(c.pool), before);
      EXPECT_EQ(mainWindow->modified, 0);
    }
  }
}

// Here an empty orderAfter in a done case is compared as it stands and means that the pool must be
// empty, unlike in CopyCase.
struct DeleteCase {
  const char* what;
  Pool pool;
  NOTEBOOK_PLAN plan;
  int from, to;
  bool done;
  std::vector<int> orderAfter;
  MessageId message;  // 0: none
};

TEST_F(PoolDialogTest, DeleteRequestsAreCarriedOutOrRefused) {
  // At least one channel has to stay, so deleting 1 to 4 of four is refused without a message
  // while 2 to 4 is carried out. The signalling systems may all go once no call-list entry is
  // left, otherwise message 414 appears. The call list may be emptied freely.
  const DeleteCase cases[] = {
      {"channels 2 to 3", Pool::kChannels, {.radioType = 4, .channels = 5}, 2, 3, true, {1, 4, 5}, 0},
      {"every channel", Pool::kChannels, {.radioType = 1, .channels = 4}, 1, 4, false, {}, 0},
      {"all but one channel", Pool::kChannels, {.radioType = 1, .channels = 4}, 2, 4, true, {1}, 0},
      {"every system while call-list entries use them",
       Pool::kSignalling,
       {.radioType = 4, .signallingSystems = 2, .callListEntries = 1},
       1,
       2,
       false,
       {},
       414},
      {"every system of a codeplug without call list",
       Pool::kSignalling,
       {.radioType = 4, .signallingSystems = 2, .callListEntries = 0},
       1,
       2,
       true,
       {},
       0},
      {"one system", Pool::kSignalling, {.radioType = 3, .signallingSystems = 3}, 2, 2, true, {1, 3}, 0},
      {"every call-list entry", Pool::kCallList, {.radioType = 2, .callListEntries = 3}, 1, 3, true, {}, 0},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMarked(c.plan);
    const std::vector<int> before = Order(c.pool);
    const std::vector<std::uint8_t> savedBefore = SavedBytes();
    if (c.pool == Pool::kChannels) OpenDialog("M_DELETE_CHANNEL", "M_DELETE_CHANNELS");
    if (c.pool == Pool::kSignalling) OpenDialog("M_DELETE_SIGNALLING");
    if (c.pool == Pool::kCallList) OpenDialog("M_DELETE_CALL_LIST");
    ASSERT_NE(In(dialog, "WFI_DELETE_FROM"), nullptr);
    const int count = static_cast<int>(before.size());
    EXPECT_EQ(Value("WFI_DELETE_FROM"), count);
    EXPECT_EQ(Value("WFI_DELETE_TO"), count);
    // The default end is the last record, so a lower start can be typed first without passing it;
    // the end is lowered afterwards.
    Type("WFI_DELETE_FROM", c.from);
    Type("WFI_DELETE_TO", c.to);
    Ok();
    // For a case without a message, Shown(0) has to be false, so both sides must then be false.
    EXPECT_EQ(c.message != 0, Shown(c.message));
    if (c.done) {
      EXPECT_FALSE(DialogOpen());
      EXPECT_EQ(Order(c.pool), c.orderAfter);
      EXPECT_EQ(SavedBytes(), WorkingBytes());
      EXPECT_EQ(mainWindow->modified, 1);
    } else {
      // A refused request keeps the dialog open with its defaults back, so that another range
      // could be typed; Cancel then closes it with nothing changed.
      EXPECT_TRUE(DialogOpen());
      EXPECT_EQ(Order(c.pool), before);
      EXPECT_EQ(SavedBytes(), savedBefore);
      EXPECT_EQ(Value("WFI_DELETE_FROM"), count);
      EXPECT_EQ(Value("WFI_DELETE_TO"), count);
      Cancel();
      EXPECT_FALSE(DialogOpen());
      EXPECT_EQ(mainWindow->modified, 0);
    }
  }
}

// A start moved past the finish takes the finish along: start 5 against finish 3 gives 5 to 5, and
// in the delete dialog 4 against 3 gives 4 to 4.
TEST_F(PoolDialogTest, TheFinishNeverStaysBelowTheStart) {
  LoadMarked({.radioType = 1, .channels = 6});
  OpenDialog("M_ADD_CHANNEL");
  Type("WFI_COPY_LIST_FINISH", 3);
  Type("WFI_COPY_LIST_START", 2);
  Type("WFI_COPY_LIST_START", 5);
  // Tab leaves the start field, so the finish is read after the entry has been completed.
  PressIn(dialog, "WFI_COPY_LIST_START", Qt::Key_Tab);
  EXPECT_EQ(Value("WFI_COPY_LIST_FINISH"), 5);
  Cancel();
  OpenDialog("M_DELETE_CHANNEL");
  Type("WFI_DELETE_TO", 3);
  Type("WFI_DELETE_FROM", 4);
  PressIn(dialog, "WFI_DELETE_FROM", Qt::Key_Tab);
  EXPECT_EQ(Value("WFI_DELETE_TO"), 4);
  Cancel();
  EXPECT_FALSE(DialogOpen());
}

// The references that name a channel or a signalling system follow it.
TEST_F(PoolDialogTest, ReferencesFollowTheMovedRecords) {
  // The reference names the personality of the working codeplug and is used again after each load.
  // The records in its pools are fetched anew with Get, since a load or a request may replace
  // them.
  auto& p = workingCodeplug.personality;
  auto get = [](C_CODEPLUG_ELEMENT& e) {
    std::int32_t v = -1;
    // Starts at -1, which no case expects, so an element that gives no value cannot match by
    // chance.
    e.Get(v);
    return v;
  };
  // The first four numbers after the run are the references as set before the request, the last
  // four what they must hold afterwards, in the same order: call list, scan slot, emergency, XKD
  // emergency.
  struct Case {
    const char* what;
    bool insert;
    int first, last;  // the run; insert: channels first..last once after first - 1
    int callListRevert, scanSlot, emergencyRevert, xkdRevert;
    int callListAfter, scanAfter, emergencyAfter, xkdAfter;
  };
  // The emergency revert is stored less one; the others as channel numbers.
  // A deleted channel leaves the call list and the XKD emergency with 0, a
  // scan slot with none (255) and the emergency with a channel beyond every
  // channel (stored 128).
  const Case cases[] = {
      {"two copies inserted after channel 2", true, 3, 4, 4, 5, 3, 4, 6, 7, 5, 6},
      {"channels before the insert stay", true, 3, 4, 2, 2, 0, 1, 2, 2, 0, 1},
      {"channels 2 to 3 deleted", false, 2, 3, 5, 5, 4, 4, 3, 3, 2, 2},
      {"a deleted channel is named no more", false, 2, 3, 3, 2, 1, 2, 0, 255, 128, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMarked({.radioType = 4, .channels = 6});
    p.CallListPool()->Get(1)->RevertChannel.Set(c.callListRevert);
    p.scanA.ChannelList.at(0).Set(c.scanSlot);
    p.emergency.RevertChannel.Set(c.emergencyRevert);
    p.xkdEmergency.RevertChannel.Set(c.xkdRevert);
    // The references were set in the working codeplug alone; the copy makes both alike before the
    // dialog opens, so the request is the sole difference between them.
    savedCodeplug.CopyFrom(workingCodeplug);
    if (c.insert) {
      OpenDialog("M_ADD_CHANNEL", "M_ADD_CHANNELS");
      Type("WFI_COPY_LIST_FINISH", c.last);
      Type("WFI_COPY_LIST_START", c.first);
      Type("WFI_COPY_LIST_FINISH", c.last);
      Type("WFI_COPY_MULTIPLE_CHANNELS", 1);
      // The copies go in front of the run they are taken from. With channels 3 to 4 they become
      // the new 3 and 4 and the originals move to 5 and 6, so a reference to 4 must become 6 and
      // not stay with the copy.
      Type("WFI_PLACE_DESIG_CHANNEL_NUMBER", c.first - 1);
    } else {
      OpenDialog("M_DELETE_CHANNEL", "M_DELETE_CHANNELS");
      Type("WFI_DELETE_FROM", c.first);
      Type("WFI_DELETE_TO", c.last);
    }
    Ok();
    // The references are worth comparing just when the request was carried out, which the closed
    // dialog shows.
    ASSERT_FALSE(DialogOpen());
    EXPECT_EQ(get(p.CallListPool()->Get(1)->RevertChannel), c.callListAfter);
    EXPECT_EQ(get(p.scanA.ChannelList.at(0)), c.scanAfter);
    // Stored less one, so 3 names channel 4, and after two channels are inserted before it the
    // value 5 names channel 6.
    EXPECT_EQ(get(p.emergency.RevertChannel), c.emergencyAfter);
    EXPECT_EQ(get(p.xkdEmergency.RevertChannel), c.xkdAfter);
    EXPECT_EQ(SavedBytes(), WorkingBytes());
  }
}

TEST_F(PoolDialogTest, SignallingNumbersFollowTheSystems) {
  auto& p = workingCodeplug.personality;
  auto get = [](C_CODEPLUG_ELEMENT& e) {
    std::int32_t v = -1;
    e.Get(v);
    return v;
  };
  // The copies and the destination are not used by the delete cases, which leave them at 0.
  struct Case {
    const char* what;
    bool insert;
    int first, last, copies, destination;
    int entryBefore, channelBefore, entryAfter, channelAfter;
  };
  // Two copies of system 1 after system 3 move 5 to 7 and 4 to 6 but leave 2 alone. Deleting 2 to
  // 4 takes three off the numbers above, so 6 becomes 3 and 5 becomes 2. When the named system
  // itself is deleted, the call-list entry falls back to system 1 and the channel to 0.
  const Case cases[] = {
      {"two systems after system 3, entry of 5", true, 1, 1, 2, 3, 5, 2, 7, 2},
      {"two systems after system 3, entry of 2", true, 1, 1, 2, 3, 2, 4, 2, 6},
      {"systems 2 to 4 deleted, entry of 6", false, 2, 4, 0, 0, 6, 5, 3, 2},
      {"systems 2 to 4 deleted, entry of 3", false, 2, 4, 0, 0, 3, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMarked({.radioType = 4, .channels = 2, .signallingSystems = 6, .callListEntries = 1});
    p.CallListPool()->Get(1)->SignallingIndex.Set(c.entryBefore);
    p.ChannelPool()->Get(1);
    auto* channel = dynamic_cast<C_CHANNEL_RECORD*>(p.ChannelPool()->Get(1));
    ASSERT_NE(channel, nullptr);
    channel->TxSignallingIndex.Set(c.channelBefore);
    // Both codeplugs must hold the chosen indices before the dialog opens, so that the request
    // starts from equal ones.
    savedCodeplug.CopyFrom(workingCodeplug);
    if (c.insert) {
      OpenDialog("M_ADD_SIGNALLING");
      Type("WFI_COPY_LIST_FINISH", c.last);
      Type("WFI_COPY_LIST_START", c.first);
      Type("WFI_COPY_LIST_FINISH", c.last);
      Type("WFI_MULTIPLE_COPIES", c.copies);
      Type("WFI_DESTINATION", c.destination);
    } else {
      OpenDialog("M_DELETE_SIGNALLING");
      Type("WFI_DELETE_FROM", c.first);
      Type("WFI_DELETE_TO", c.last);
    }
    Ok();
    ASSERT_FALSE(DialogOpen());
    EXPECT_EQ(get(p.CallListPool()->Get(1)->SignallingIndex), c.entryAfter);
    // Fetched again after the request rather than read through the pointer from before, since the
    // change of the codeplug may have replaced the record.
    channel = dynamic_cast<C_CHANNEL_RECORD*>(p.ChannelPool()->Get(1));
    EXPECT_EQ(get(channel->TxSignallingIndex), c.channelAfter);
  }
}

// The count afterwards tells the outcomes apart: 1 where the question was answered with OK and a
// first record made, 0 where it was cancelled or the dialog could merely give a notice.
struct EmptyCase {
  const char* what;
  const char* item;
  NOTEBOOK_PLAN plan;
  MessageId message;
  bool answer;
  Pool pool;
  std::size_t countAfter;
};

TEST_F(PoolDialogTest, EmptyPoolsAskOrSayAndClose) {
  const EmptyCase cases[] = {
      {"first system, OK",
       "M_ADD_SIGNALLING",
       {.radioType = 4, .signallingSystems = 0, .callListEntries = 0},
       405,
       true,
       Pool::kSignalling,
       1},
      {"first system, Cancel",
       "M_ADD_SIGNALLING",
       {.radioType = 4, .signallingSystems = 0, .callListEntries = 0},
       405,
       false,
       Pool::kSignalling,
       0},
      {"call list without systems",
       "M_ADD_CALL_LIST",
       {.radioType = 4, .signallingSystems = 0, .callListEntries = 0},
       415,
       true,
       Pool::kCallList,
       0},
      {"first entry, OK",
       "M_ADD_CALL_LIST",
       {.radioType = 3, .signallingSystems = 1, .callListEntries = 0},
       404,
       true,
       Pool::kCallList,
       1},
      {"first entry, Cancel",
       "M_ADD_CALL_LIST",
       {.radioType = 3, .signallingSystems = 1, .callListEntries = 0},
       404,
       false,
       Pool::kCallList,
       0},
      {"no system to delete",
       "M_DELETE_SIGNALLING",
       {.radioType = 2, .signallingSystems = 0, .callListEntries = 0},
       409,
       true,
       Pool::kSignalling,
       0},
      {"no entry to delete",
       "M_DELETE_CALL_LIST",
       {.radioType = 2, .signallingSystems = 1, .callListEntries = 0},
       409,
       true,
       Pool::kCallList,
       0},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMarked(c.plan);
    const std::vector<std::uint8_t> savedBefore = SavedBytes();
    // Set before the menu item is chosen, because the box appears while the dialog is still
    // opening.
    boxes.Answer(c.answer);
    OpenDialog(c.item);
    Settle();
    EXPECT_TRUE(Shown(c.message));
    // rfind with position 0 gives 0 exactly when the name begins with W_ADD, so an add dialog left
    // in front fails. With no window in front the 1 stands in and the check passes.
    EXPECT_NE(Front() != nullptr ? std::string(Front()->StringId()).rfind("W_ADD", 0) : 1u, 0u);
    EXPECT_EQ(Order(c.pool).size(), c.countAfter);
    // The first record is committed at once, without an OK in the dialog itself; in the other
    // cases the saved bytes must be untouched.
    if (c.countAfter != 0) {
      EXPECT_EQ(SavedBytes(), WorkingBytes());
      EXPECT_EQ(mainWindow->modified, 1);
    } else {
      EXPECT_EQ(SavedBytes(), savedBefore);
      EXPECT_EQ(mainWindow->modified, 0);
    }
  }
}

TEST_F(PoolDialogTest, EnterIsOkAndEscapeIsCancel) {
  LoadMarked({.radioType = 1, .channels = 3});
  OpenDialog("M_ADD_CHANNEL");
  // No field is changed, so Enter carries out the default request: the last of three channels once
  // after itself, giving 1, 2, 3, 3.
  PressIn(dialog, "WFI_COPY_LIST_START", Qt::Key_Return);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(Order(Pool::kChannels), (std::vector<int>{1, 2, 3, 3}));
  OpenDialog("M_DELETE_CHANNEL");
  PressIn(dialog, "WFI_DELETE_FROM", Qt::Key_Escape);
  EXPECT_FALSE(DialogOpen());
  // Escape leaves the defaults of the delete dialog unused, so the fourth channel made above must
  // still be there.
  EXPECT_EQ(Order(Pool::kChannels), (std::vector<int>{1, 2, 3, 3}));
}

// A dialog whose layout cannot be loaded says so and goes, before it sets
// anything up: the pool dialogs as much as the channel dialogs.
TEST_F(PoolDialogTest, AMissingLayoutIsSaidAndNothingIsSetUp) {
  for (const char* item : {"M_ADD_CHANNELS", "M_DELETE_SIGNALLING", "M_ADD_CALL_LIST"}) {
    SCOPED_TRACE(item);
    // The pools are empty on purpose: with a layout in place the delete item would bring notice
    // 409 and the call-list item notice 415, so their absence below shows how early the dialog
    // gave up.
    LoadMarked({.radioType = 4, .signallingSystems = 0, .callListEntries = 0});
    const std::vector<std::uint8_t> savedBefore = SavedBytes();
    std::vector<WindowTableEntry*> rows;
    for (std::int32_t command : {kCommandAddChannels, kCommandDeleteSignalling, kCommandAddCallList}) {
      rows.push_back(FindWindowByCommand(command));
    }
    std::vector<const char*> names;
    for (WindowTableEntry* row : rows) {
      names.push_back(row->windowName);
      // The name is changed in the window table itself, which outlives this test, so the old
      // pointers are kept in names to be put back.
      row->windowName = "W_NOT_IN_THE_SCREEN_FILE";
    }
    Choose(item);
    // Put back right after the choice and before the checks, so that a failing check cannot leave
    // the table changed for later tests.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->windowName = names[i];
    EXPECT_TRUE(Shown(12));
    // Not the empty-pool question or notice: the dialog never got that far.
    EXPECT_FALSE(Shown(409));
    EXPECT_FALSE(Shown(415));
    EXPECT_EQ(dynamic_cast<C_POOL_DIALOG*>(Front()), nullptr);
    EXPECT_EQ(SavedBytes(), savedBefore);
    EXPECT_EQ(mainWindow->modified, 0);
    // Boxes and audits pile up over the rounds; without clearing, message 12 from one item would
    // satisfy the check for the next.
    boxes.Clear();
    audits.clear();
  }
}

TEST_F(PoolDialogTest, F1OnAFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  struct Case {
    const char* item;
    const char* field;
    const char* title;
  };
  // One load serves the three dialogs, as each is cancelled and leaves the codeplug unchanged.
  // With radio type 4 the channel item is the plural one, chosen here directly.
  LoadMarked({.radioType = 4});
  for (const Case& c : {Case{"M_ADD_CHANNELS", "WFI_PLACE_DESIG_CHANNEL_NUMBER", "Insert after channel"},
                        Case{"M_ADD_SIGNALLING", "WFI_MULTIPLE_COPIES", "Number of record copies"},
                        Case{"M_DELETE_CALL_LIST", "WFI_DELETE_TO", "Last record to delete"}}) {
    SCOPED_TRACE(c.field);
    OpenDialog(c.item);
    UI_WINDOW_OBJECT* field = In(dialog, c.field);
    // Makes sure that the field exists before F1 is sent, so that a wrong id is not mistaken for a
    // wrong topic.
    ASSERT_NE(field, nullptr);
    PressIn(dialog, c.field, Qt::Key_F1);
    EXPECT_EQ(help->TopicTitle(), c.title);
    Cancel();
  }
}

// An open notebook blocks the pool dialogs: the menu choice brings message 221, and the window in
// front must not be a pool dialog.
TEST_F(PoolDialogTest, RefusedWhileAnEditorIsOpen) {
  OpenNotebook({.radioType = 1});
  Choose("M_ADD_CHANNEL");
  EXPECT_TRUE(Shown(221));
  EXPECT_EQ(dynamic_cast<C_POOL_DIALOG*>(Front()), nullptr);
}

}  // namespace
}  // namespace kvt::test
