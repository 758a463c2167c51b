// The record-paging XKD windows: moves over pools of 1, 25 and 32 records,
// the request bit on the signalling systems written back, empty pools,
// Cancel after paging, the call service of a call-list entry, and the faults
// the windows guard against (an individual identity that reads back as
// another service, the service fields after a move, clamped identities
// written back by paging, a call-feature box deleted in image state 2).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mmi/xkd/pool_pager.h"
#include "mmi/xkd/w_signal.h"
#include "tests/mmi/xkd/xkd_fixture.h"

namespace kvt::test {
namespace {

// Checks how the record windows page through their pools and what they then leave in the codeplug.
// PagedRecord is tested alone as arithmetic; the other tests build an image from an IMAGE_PLAN,
// load it, open a window by its command and work its buttons and fields. Paging and OK store the
// record on show in the working bytes, OK also commits them to the saved bytes, and Cancel puts
// them back, so the tests read Working() or Saved() according to which step they check. Record
// addresses come from a second IMAGE built from the same plan, which holds the layout but not the
// test's own edits.
TEST(PagedRecord, MovesWithinThePool) {
  struct Case {
    EVENT_TYPE move;
    std::uint16_t current, count, next;
  };
  const std::vector<Case> cases = {
      {EVT_RECORD_FORWARD, 1, 1, 1},
      {EVT_RECORD_FORWARD_10, 1, 1, 1},
      {EVT_RECORD_BACK, 1, 1, 1},
      {EVT_RECORD_BACK_10, 1, 1, 1},
      {EVT_RECORD_FORWARD_10, 25, 32, 32},
      {EVT_RECORD_FORWARD_10, 12, 32, 22},
      {EVT_RECORD_FORWARD, 32, 32, 32},
      {EVT_RECORD_FORWARD, 24, 25, 25},
      {EVT_RECORD_FORWARD_10, 25, 25, 25},
      // Ten back from 5 is 1: a 16-bit unsigned subtraction would wrap round
      // to the far end.
      {EVT_RECORD_BACK_10, 5, 32, 1},
      {EVT_RECORD_BACK_10, 25, 32, 15},
      {EVT_RECORD_BACK, 25, 25, 24},
  };
  for (const Case& c : cases) {
    // A move past either end stops at the end instead of wrapping: ten forward from 25 of 32 would
    // be 35 and gives 32, while ten forward from 12 gives 22.
    EXPECT_EQ(PagedRecord(c.move, c.current, c.count), c.next)
        << c.move << " from " << c.current << " of " << c.count;
  }
}

class XkdPaging : public XkdTest {
protected:
  // Signalling systems whose primary identity is 0x1000 + n and whose
  // request word is 0x1234, so that a write-back shows.
  void LoadSystems(std::uint16_t systems) {
    IMAGE_PLAN plan;
    plan.radioType = 4;
    plan.signallingSystems = systems;
    LoadXkd(plan, [systems](IMAGE& image) {
      for (std::uint16_t n = 1; n <= systems; ++n) {
        // The identity tells which record a window is showing: record 25 holds 0x1019. The word
        // lies at offset 9 of the record and the request word at offset 15.
        image.Word(image.SignallingSystem(n) + 9, static_cast<std::uint16_t>(0x1000 + n));
        image.Word(image.SignallingSystem(n) + 15, 0x1234);
      }
    });
    // System() takes its addresses from this copy, so it must be built from the plan that was
    // loaded. Until LoadSystems has run it describes a default plan.
    reference_ = IMAGE(plan);
  }
  // Words are stored high byte first, so the bytes 0x80 and 0x00 read as 0x8000.
  std::uint16_t SavedWord(std::uint32_t address) const {
    return static_cast<std::uint16_t>(Saved(address) << 8 | Saved(address + 1));
  }
  std::uint32_t System(std::uint16_t n) const { return reference_.SignallingSystem(n); }
  void Press(UIW_WINDOW* window, const char* button) { ClickIn(window, button); }

  IMAGE reference_{IMAGE_PLAN{}};
};

TEST_F(XkdPaging, SignallingSystemsPageOverPoolsOfOneTwentyFiveAndThirtyTwo) {
  struct Step {
    const char* button;
    std::uint16_t shown;
  };
  struct Case {
    std::uint16_t systems;
    std::vector<Step> steps;
  };
  // The steps of a case build on one another, as each starts from the record the last one reached.
  // In the pool of 25, ten forward from 21 would be 31 and stops at 25; in the pool of 32, ten
  // back from 2 stops at 1.
  const std::vector<Case> cases = {
      {1, {{"WFI_SIGNAL_1_F", 1}, {"WFI_SIGNAL_1_FF", 1}, {"WFI_SIGNAL_1_R", 1}, {"WFI_SIGNAL_1_FR", 1}}},
      {25,
       {{"WFI_SIGNAL_1_FF", 11},
        {"WFI_SIGNAL_1_FF", 21},
        {"WFI_SIGNAL_1_FF", 25},
        {"WFI_SIGNAL_1_F", 25},
        {"WFI_SIGNAL_1_R", 24},
        {"WFI_SIGNAL_1_FR", 14}}},
      {32,
       {{"WFI_SIGNAL_1_FF", 11},
        {"WFI_SIGNAL_1_FF", 21},
        {"WFI_SIGNAL_1_F", 22},
        {"WFI_SIGNAL_1_F", 23},
        {"WFI_SIGNAL_1_F", 24},
        {"WFI_SIGNAL_1_F", 25},
        {"WFI_SIGNAL_1_FF", 32},
        {"WFI_SIGNAL_1_FR", 22},
        {"WFI_SIGNAL_1_FR", 12},
        {"WFI_SIGNAL_1_FR", 2},
        {"WFI_SIGNAL_1_FR", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systems);
    // Each pool size gets a fresh image, and the window of the case before has been closed by OK,
    // so paging starts at record 1 again.
    LoadSystems(c.systems);
    UIW_WINDOW* window = OpenXkd(kCommandSignallingSystems);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window, "WFI_SIGNAL_1_INT"), "Signalling 01");
    for (const Step& step : c.steps) {
      Press(window, step.button);
      // The label is read from the field numbered 2 although the buttons pressed are those
      // numbered 1, so a move has to bring the other label up to date as well.
      EXPECT_EQ(TextOf(window, "WFI_SIGNAL_2_INT"), C_SIGNALLING_WINDOW::RecordLabel(step.shown)) << step.button;
      // The identity is checked besides the label, because a move could change the label and leave
      // the old record's data in the fields.
      EXPECT_EQ(FieldShows(window, "WFI_SIGNAL_PID"), HexIdText(0x1000u + step.shown, 4)) << step.button;
    }
    // Every move stored the record it left: even in a pool of one.
    Press(window, "BTN_OK_1");
    // The whole word is replaced, not just its top bit set: 0x1234 with the bit added would be
    // 0x9234.
    EXPECT_EQ(SavedWord(System(1) + 15), 0x8000);
  }
}

// Four records are loaded and two are visited. Record 1 is stored by the move away from it and
// record 2 by OK while it is on show; records 3 and 4 must keep the 0x1234 they were loaded with.
TEST_F(XkdPaging, OnlyTheSignallingSystemsWrittenBackAskForTheSubRegister) {
  LoadSystems(4);
  UIW_WINDOW* window = OpenXkd(kCommandSignallingSystems);
  ASSERT_NE(window, nullptr);
  Press(window, "WFI_SIGNAL_1_F");
  Press(window, "BTN_OK_1");
  EXPECT_EQ(SavedWord(System(1) + 15), 0x8000);
  EXPECT_EQ(SavedWord(System(2) + 15), 0x8000);
  EXPECT_EQ(SavedWord(System(3) + 15), 0x1234);
  EXPECT_EQ(SavedWord(System(4) + 15), 0x1234);
}

TEST_F(XkdPaging, CancelAfterPagingRestoresEveryRecord) {
  LoadSystems(3);
  // Taken before the window opens, so it holds the bytes that Cancel must bring back.
  const std::vector<std::uint8_t> saved = SavedBytes();
  UIW_WINDOW* window = OpenXkd(kCommandSignallingSystems);
  ASSERT_NE(window, nullptr);
  // The edit is typed into records 1, 2 and 3 in turn. The third press has no further record to go
  // to, so record 3 is still on show when Cancel comes.
  for (int n = 0; n < 3; ++n) {
    TypeInto(window, "WFI_SIGNAL_PID", "2222");
    Press(window, "WFI_SIGNAL_1_F");
  }
  // The high byte of record 2 was loaded as 0x10, from 0x1002. Seeing 0x22 here proves that there
  // is something for Cancel to undo; without it the comparison below could pass on records that
  // never changed.
  EXPECT_EQ(Working(System(2) + 9), 0x22) << "paging stored the edits";
  Press(window, "BTN_CANCEL_1");
  EXPECT_EQ(Open(kCommandSignallingSystems), nullptr);
  for (std::uint16_t n = 1; n <= 3; ++n) {
    // The working bytes are compared, not the saved ones, since it is the working copy that paging
    // altered. The 23 bytes take in both the identity at offset 9 and the request word at offset
    // 15.
    for (std::uint32_t b = 0; b < 23; ++b)
      EXPECT_EQ(Working(System(n) + b), saved.at(System(n) + b)) << n << "/" << b;
  }
}

TEST_F(XkdPaging, ClampedIdentitiesAreNotWrittenBackByPaging) {
  LoadSystems(2);
  // Record 1: a primary identity above DEEE, a variable one below E000.
  IMAGE_PLAN plan;
  plan.radioType = 4;
  LoadXkd(plan, [](IMAGE& image) {
    image.Word(image.SignallingSystem(1) + 9, 0xE000);
    image.Word(image.SignallingSystem(1) + 11, 0x1000);
  });
  UIW_WINDOW* window = OpenXkd(kCommandSignallingSystems);
  ASSERT_NE(window, nullptr);
  // The fields show the nearest value they allow, not the stored one: 0xE000 appears as DEEE, and
  // the variable identity 0x1000 appears as EEE.
  EXPECT_EQ(FieldShows(window, "WFI_SIGNAL_PID"), "DEEE");
  EXPECT_EQ(FieldShows(window, "WFI_SIGNAL_VID"), "EEE");
  // Nothing is typed, so the limited values on show are not the user's own. Leaving the record,
  // coming back and pressing OK must each leave the stored words as they were.
  Press(window, "WFI_SIGNAL_1_F");
  Press(window, "WFI_SIGNAL_1_R");
  Press(window, "BTN_OK_1");
  EXPECT_EQ(SavedWord(System(1) + 9), 0xE000);
  EXPECT_EQ(SavedWord(System(1) + 11), 0x1000);
}

TEST_F(XkdPaging, EmptyPoolsCloseWithMessage409) {
  for (EVENT_TYPE command : {kCommandSignallingSystems, kCommandCallList}) {
    SCOPED_TRACE(command);
    IMAGE_PLAN plan;
    plan.radioType = 3;
    // Only the pool under test has to be empty for its window to refuse. The call list is emptied
    // in both rounds, which does not matter to the signalling window.
    if (command == kCommandSignallingSystems) plan.signallingSystems = 0;
    plan.callListEntries = 0;
    LoadXkd(plan);
    Post(command);
    // LoadXkd cleared the recorded boxes, so this message can only have come from the command just
    // posted.
    EXPECT_TRUE(Shown(409));
    EXPECT_EQ(Open(command), nullptr) << "the window closed itself";
    // A window that refuses to open must not mark the codeplug as changed.
    EXPECT_EQ(mainWindow->modified, 0);
  }
}

// ---- The call service ----------------------------------------------------------

struct ServiceCase {
  const char* what;
  std::uint16_t callId;
  bool ack;
  const char* service;  // the item shown
  std::vector<const char*> shownFields;
  std::vector<const char*> hiddenFields;
  const char* idText;  // what the shown identity field holds ("" none)
  // The user's changes, then what OK stores.
  std::vector<std::pair<const char*, std::string>> actions;
  // Missing or unusable digits are filled with 1 in the stored id: 1x becomes 0x1111, and a group
  // typed as 7 becomes 0xE711, the leading E being the mark of a group call.
  std::uint16_t storedId;
  // The bit survives only for an individual identity without an F digit. Typing 12F4 clears it
  // although it was loaded set, and so does changing the service to a group call.
  int storedAck;
  // This word follows the stored acknowledge bit: 0x830D when it is 1 and 0x810D when it is 0, a
  // difference of 0x0200.
  std::uint16_t callAlertGrb;
};

TEST_F(XkdPaging, CallServiceShowsAndStoresTheCallIdAndItsWords) {
  const std::vector<ServiceCase> cases = {
      {"individual with acknowledgement",
       0x1234,
       true,
       "WFB_CL_CALL_SERVICE_0",
       {"WFI_CL_INDIVIDUAL_ID", "TXT_CL_INDIVIDUAL_ID", "WFI_CL_ACK_EXPECT", "TXT_CL_FLEET_ID"},
       {"WFI_CL_GROUP_ID", "TXT_CL_GROUP_ID"},
       "1234",
       {},
       0x1234,
       1,
       0x830D},
      {"individual with an F digit expects none",
       0x1234,
       true,
       "WFB_CL_CALL_SERVICE_0",
       {},
       {},
       "1234",
       {{"WFI_CL_INDIVIDUAL_ID", "type:12F4"}},
       0x12F4,
       0,
       0x810D},
      {"individual typed 1x becomes 1111",
       0x1234,
       false,
       "WFB_CL_CALL_SERVICE_0",
       {},
       {},
       "1234",
       {{"WFI_CL_INDIVIDUAL_ID", "type:1x"}},
       0x1111,
       0,
       0x810D},
      {"individual from F000 up", 0xF123, false, "WFB_CL_CALL_SERVICE_0", {}, {}, "F123", {}, 0xF123, 0, 0x810D},
      {"group",
       0xE123,
       false,
       "WFB_CL_CALL_SERVICE_1",
       {"WFI_CL_GROUP_ID", "TXT_CL_GROUP_ID", "TXT_CL_FLEET_ID"},
       {"WFI_CL_INDIVIDUAL_ID", "WFI_CL_ACK_EXPECT"},
       "123",
       {{"WFI_CL_GROUP_ID", "type:7"}},
       0xE711,
       0,
       0x810D},
      {"all call",
       0xFFFF,
       true,
       "WFB_CL_CALL_SERVICE_2",
       {"TXT_CL_FLEET_ID"},
       {"WFI_CL_INDIVIDUAL_ID", "WFI_CL_GROUP_ID", "WFI_CL_ACK_EXPECT", "TXT_CL_GROUP_ID"},
       "",
       {},
       0xFFFF,
       0,
       0x810D},
      {"individual made a group call",
       0x1234,
       true,
       "WFB_CL_CALL_SERVICE_0",
       {},
       {},
       "1234",
       {{"WFI_CL_CALL_SERVICE", "choose:WFB_CL_CALL_SERVICE_1"}, {"WFI_CL_GROUP_ID", "type:abc"}},
       0xEABC,
       0,
       0x810D},
  };
  for (const ServiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    IMAGE_PLAN plan;
    plan.radioType = 4;
    LoadXkd(plan, [&c](IMAGE& image) {
      image.Word(image.CallListEntry(1) + 11, c.callId);
      image.Bits(image.CallListEntry(1) + 4, 0x40, c.ack ? 0x40 : 0x00);
      // Both words are cleared first, so the values found after OK must have been written by the
      // window and not left over from the image.
      image.Word(image.CallListEntry(1) + 7, 0);
      image.Word(image.CallListEntry(1) + 9, 0);
    });
    const IMAGE reference(plan);
    const std::uint32_t entry = reference.CallListEntry(1);
    UIW_WINDOW* window = OpenXkd(kCommandCallList);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FieldShows(window, "WFI_CL_CALL_SERVICE"), c.service);
    for (const char* name : c.shownFields) EXPECT_NE(window->GetOptional(name), nullptr) << name;
    for (const char* name : c.hiddenFields) EXPECT_EQ(window->GetOptional(name), nullptr) << name;
    // An all call has no identity field to read, which its row marks with an empty text.
    if (*c.idText != 0) {
      const char* idField =
          std::string(c.service) == "WFB_CL_CALL_SERVICE_1" ? "WFI_CL_GROUP_ID" : "WFI_CL_INDIVIDUAL_ID";
      EXPECT_EQ(FieldShows(window, idField), c.idText);
    }
    // The actions run in the order of the row. That matters for the change to a group call, where
    // the service must be chosen before there is a group field to type into.
    for (const auto& [field, action] : c.actions) Act(window, field, action);
    ClickIn(window, "CL_BTN_OK");
    ASSERT_EQ(Open(kCommandCallList), nullptr);
    EXPECT_EQ(Saved(entry + 11) << 8 | Saved(entry + 12), c.storedId);
    EXPECT_EQ((Saved(entry + 4) >> 6) & 1, c.storedAck);
    EXPECT_EQ(Saved(entry + 7) << 8 | Saved(entry + 8), c.callAlertGrb);
    // This word is the same for every service, so it is not part of the table.
    EXPECT_EQ(Saved(entry + 9) << 8 | Saved(entry + 10), 0x8015);
  }
}

// The stored id alone decides the service, so an individual identity in the range of another one
// would change its meaning when read again: E123 and e000 would come back as group calls and FFFF
// as an all call.
TEST_F(XkdPaging, AnIndividualIdentityThatReadsBackAsAnotherServiceIsRefused) {
  for (const char* typed : {"E123", "e000", "FFFF"}) {
    SCOPED_TRACE(typed);
    IMAGE_PLAN plan;
    plan.radioType = 4;
    // With a second entry the forward button has somewhere to go, so staying on entry 001 shows
    // that the move was refused and not merely stopped at the end of the pool.
    plan.callListEntries = 2;
    LoadXkd(plan);
    const IMAGE reference(plan);
    UIW_WINDOW* window = OpenXkd(kCommandCallList);
    ASSERT_NE(window, nullptr);
    const std::vector<std::uint8_t> before = SavedBytes();
    TypeInto(window, "WFI_CL_INDIVIDUAL_ID", typed);
    for (const char* button : {"CL_BTN_OK", "WFI_CL_F"}) {
      // Without this, the message raised by OK would still be recorded and would satisfy the check
      // for the forward button.
      boxes.Clear();
      ClickIn(window, button);
      EXPECT_TRUE(Shown(417)) << button;
      ASSERT_EQ(Open(kCommandCallList), window) << "the window stays open for the identity to be mended";
      EXPECT_EQ(TextOf(window, "WFI_CL_INT"), "Call Entry 001") << button;
      // The focus is followed down two levels, from the window to its current child and from there
      // to that child's current field. Either may be null, so the first is tested before it is
      // used.
      EXPECT_EQ(window->Current() != nullptr ? window->Current()->Current() : nullptr,
                In(window, "WFI_CL_INDIVIDUAL_ID"))
          << "the identity has the focus";
    }
    // The working byte is checked, since a refused move or OK must not have stored the identity
    // even there.
    EXPECT_EQ(WorkingBytes().at(reference.CallListEntry(1) + 11), before.at(reference.CallListEntry(1) + 11));
    // D123 lies below E000 and so reads back as an individual call. The same window must accept
    // it, which shows that a refusal leaves the window usable.
    TypeInto(window, "WFI_CL_INDIVIDUAL_ID", "D123");
    boxes.Clear();
    ClickIn(window, "CL_BTN_OK");
    EXPECT_FALSE(Shown(417));
    EXPECT_EQ(Open(kCommandCallList), nullptr);
    EXPECT_EQ(Saved(reference.CallListEntry(1) + 11), 0xD1);
  }
}

TEST_F(XkdPaging, EveryMoveShowsTheFieldsOfTheNewEntrysService) {
  IMAGE_PLAN plan;
  plan.radioType = 4;
  plan.callListEntries = 3;
  LoadXkd(plan, [](IMAGE& image) {
    // Entry 2 becomes a group call and entry 3 an all call, while entry 1 keeps the individual
    // call of the plan, so that each move in the steps lands on a different service.
    image.Word(image.CallListEntry(2) + 11, 0xE456);
    image.Word(image.CallListEntry(3) + 11, 0xFFFF);
  });
  UIW_WINDOW* window = OpenXkd(kCommandCallList);
  ASSERT_NE(window, nullptr);
  struct Step {
    const char* button;
    const char* label;
    const char* shown;  // the identity field on show, "" none
  };
  // The moves by ten are cut short by the pool of three: back from entry 3 lands on 1, and forward
  // from 1 lands on 3.
  for (const Step& step : std::vector<Step>{{"WFI_CL_F", "Call Entry 002", "WFI_CL_GROUP_ID"},
                                            {"WFI_CL_F", "Call Entry 003", ""},
                                            {"WFI_CL_FR", "Call Entry 001", "WFI_CL_INDIVIDUAL_ID"},
                                            {"WFI_CL_FF", "Call Entry 003", ""},
                                            {"WFI_CL_R", "Call Entry 002", "WFI_CL_GROUP_ID"}}) {
    SCOPED_TRACE(step.label);
    ClickIn(window, step.button);
    EXPECT_EQ(TextOf(window, "WFI_CL_INT"), step.label);
    for (const char* id : {"WFI_CL_GROUP_ID", "WFI_CL_INDIVIDUAL_ID"}) {
      // Exactly the field named in the step may exist. An empty name matches neither, so for the
      // all call both must be gone.
      EXPECT_EQ(window->GetOptional(id) != nullptr, std::string(step.shown) == id) << id;
    }
  }
  EXPECT_EQ(FieldShows(window, "WFI_CL_GROUP_ID"), "456");
  ClickIn(window, "CL_BTN_CANCEL");
}

// In image state 2 the four call boxes are deleted as the window loads; every
// later exchange must pass them by (run under AddressSanitizer).
TEST_F(XkdPaging, DeletedCallBoxesAreNotExchangedAfterwards) {
  for (const std::int16_t type : {std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
    SCOPED_TRACE(type);
    // This is a global setting; the fixture saves it in SetUp and puts it back in TearDown.
    configModeWord = kExtendedMode;
    LoadXkd(
        type, [](IMAGE& image) { image.Bits(587, 0xF8, 0xA0); }, 2);
    UIW_WINDOW* window = OpenXkd(kCommandXkdRadioWide);
    ASSERT_NE(window, nullptr);
    Post(kCommandLog);  // stores every open window
    // The log window may or may not have opened, and is closed only if it did.
    if (UIW_WINDOW* log = Open(kCommandLog)) ClickIn(log, "BTN_OK");
    ClickIn(window, "BTN_OK");
    EXPECT_EQ(Open(kCommandXkdRadioWide), nullptr);
    // With the boxes gone nothing on the screen holds these bits, so OK must leave them as loaded:
    // the upper half of the byte stays 1010.
    EXPECT_EQ(Saved(587) & 0xF0, 0xA0) << "the call bits keep their values";
  }
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

TEST_F(XkdPaging, PageButtonsWrapRoundThePages) {
  struct Case {
    EVENT_TYPE command;
    const char* notebook;
    // The order counts, because the number in a button's name is that of the page it sits on, and
    // each press turns to the page that holds the next button. WFI_XKD_3_NB, for example, goes
    // from the last page to page 0.
    std::vector<std::pair<const char*, int>> presses;  // button, the page then on show (from 0)
  };
  const std::vector<Case> cases = {
      {kCommandXkdEmergency,
       "NBK_XKD_EMERGENCY",
       {{"WFI_XKD_1_NB", 1},
        {"WFI_XKD_2_NB", 2},
        {"WFI_XKD_3_NB", 0},
        {"WFI_XKD_1_PB", 2},
        {"WFI_XKD_3_PB", 1},
        {"WFI_XKD_2_PB", 0}}},
      {kCommandSignallingSystems,
       "NBK_SIGNALLING",
       {{"BTN_NEXT_1", 1},
        {"BTN_NEXT_2", 2},
        {"BTN_NEXT_3", 0},
        {"BTN_PREVIOUS_1", 2},
        {"BTN_PREVIOUS_3", 1},
        {"BTN_PREVIOUS_2", 0}}},
  };
  LoadXkd(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    UIW_WINDOW* window = OpenXkd(c.command);
    ASSERT_NE(window, nullptr);
    UI_WINDOW_OBJECT* book = In(window, c.notebook);
    ASSERT_NE(book, nullptr);
    for (const auto& [button, page] : c.presses) {
      ClickIn(window, button);
      // The page is compared by its place among the notebook's children, so the children must
      // stand in page order.
      EXPECT_EQ(book->Current(), book->Children().at(static_cast<std::size_t>(page))) << button;
    }
    // The presses end on the first page, where the Cancel button numbered 1 of the signalling
    // window is found.
    ClickIn(window, CancelButton(c.command));
  }
}

}  // namespace
}  // namespace kvt::test

namespace kvt::test {
namespace {

// Enter is OK and Escape is Cancel in every XKD window (from a field without
// a field function of its own: the identity and alias fields take their
// Enter themselves).
TEST_F(XkdPaging, EnterIsOkAndEscapeIsCancel) {
  struct Case {
    EVENT_TYPE command;
    const char* field;  // a text field to type into
  };
  for (const bool enter : {true, false}) {
    for (const Case& c :
         {Case{kCommandXkdRadioWide, "WFI_XKD_RETRY_NUM"}, Case{kCommandXkdEmergency, "WFI_XKD_EMER_POLITE_TRY"},
          Case{kCommandXkdStatus, "WFI_MSG_FORMAT_1"}, Case{kCommandSignallingSystems, "WFI_SIGNAL_M"},
          Case{kCommandCallList, "WFI_CL_REVERT_CHAN"}}) {
      SCOPED_TRACE(std::to_string(c.command) + (enter ? " Enter" : " Escape"));
      // The codeplug is loaded afresh for every window and key, since Enter commits the typed
      // value and would otherwise change the starting point of the next round.
      LoadXkd(4);
      const std::vector<std::uint8_t> saved = SavedBytes();
      UIW_WINDOW* window = OpenXkd(c.command);
      ASSERT_NE(window, nullptr);
      UI_WINDOW_OBJECT* object = In(window, c.field);
      ASSERT_NE(object, nullptr);
      // A spin control does not take the text itself; its inner field does, under the same name
      // with _INT added.
      const std::string target = object->ClassId() == kClassSpinControl ? std::string(c.field) + "_INT" : c.field;
      TypeInto(window, target.c_str(), "3");
      UI_WINDOW_OBJECT* typed = In(window, target.c_str());
      QWidget* peer = typed->Peer();
      auto* edit = qobject_cast<QLineEdit*>(peer);
      // The widget behind the field may be a line edit itself or only contain one, and the key has
      // to go to the line edit.
      if (edit == nullptr && peer != nullptr) edit = peer->findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      QTest::keyClick(edit, enter ? Qt::Key_Return : Qt::Key_Escape);
      Settle();
      EXPECT_EQ(Open(c.command), nullptr) << "the window closed";
      // One comparison serves both keys: the saved bytes must differ after Enter and be equal
      // after Escape. For Enter this needs the typed 3 to differ from the value loaded.
      EXPECT_EQ(SavedBytes() != saved, enter) << "OK commits, Cancel leaves the saved codeplug";
    }
  }
}

}  // namespace
}  // namespace kvt::test
