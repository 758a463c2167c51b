// Each binder kind against a small element: what Load shows, what the user's
// value stores (and what it refuses), the range hint, the events it posts,
// commit and restore, availability by the model's features and the dependent
// field.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/event.h"
#include "kit/group.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/text.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/fields/field_fixture.h"
#include "tests/support/kit_fixture.h"

namespace kvt {
namespace {

using test::TestElement;

// Drives field binders directly, with no user input, against one window, one table row and two
// small elements kept by the fixture. A test assigns the element, hands a control to Bind, changes
// the control's value and then calls Handle, which passes an event to the binder the row now
// holds. Results are read back from the element, the control, the three hint prompts and the event
// queue. Bind has to come first, because the row has no binder until then. The feature mask is
// global, so it is saved before each test and put back afterwards.
class Binders : public test::KitFixture {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    savedMask_ = modelFeatureMask;
    // Neither 0x04000000 nor 0x00800000 is in this mask, so a row flagged 0x04000000 starts out
    // unavailable unless a test changes the mask before it calls Bind.
    modelFeatureMask = 0x80000000u | 0x08000000u;
    window = new UIW_WINDOW(0, 0, 60, 8);
    window->SetStringId("W_TEST");
    for (const char* id : {"WFP_MIN", "WFP_MAX", "WFP_STEP"}) {
      // The child count grows with each Add, so the prompts land 16 apart, which leaves a gap of 2
      // after a width of 14.
      auto* prompt = new UIW_PROMPT(static_cast<std::int16_t>(2 + 16 * (window->Children().size())), 6, 14, "");
      prompt->SetStringId(id);
      window->Add(prompt);
    }
    Wm().Add(window);
    Settle();
  }
  void TearDown() override {
    // A test that deletes the binder itself must set the pointer to null, or it would be deleted a
    // second time here.
    if (row.binder != nullptr) delete row.binder;
    modelFeatureMask = savedMask_;
    KitFixture::TearDown();
  }
  // Puts control into the window and binds the row to it.
  void Bind(std::uint16_t kind, UI_WINDOW_OBJECT* control, std::uint32_t flags = 0) {
    control->SetStringId("WFI_TEST");
    window->Add(control);
    // The row must be complete before MakeFieldBinder receives its address. Bind leaves
    // row.parameters alone, so a test can set a scale beforehand, and it overwrites row.binder
    // without deleting the old one, so a test that binds twice deletes the first binder itself.
    row.name = "TEST";
    row.kind = kind;
    row.id = 5;
    row.flags = flags;
    row.element = &element;
    row.savedElement = &saved;
    row.control = control;
    row.binder = MakeFieldBinder(&row);
    ASSERT_NE(row.binder, nullptr);
    Settle();
  }
  // The value as the user would have left it, handed to the binder as Enter
  // (1002) or as the window's deferred command (30013).
  void Handle(EVENT_TYPE type = kEvSelect) {
    UI_EVENT event(type);
    // The event carries the row's id in rawCode, the same place where the deferred command posted
    // on leaving carries it.
    event.rawCode = row.id;
    row.binder->Handle(row.control, event, type, &row);
  }
  // Copies the event types in queue order and removes nothing, so a test can look at the same
  // events again.
  std::vector<EVENT_TYPE> Queued() const {
    std::vector<EVENT_TYPE> types;
    for (const UI_EVENT& e : UI_WINDOW_OBJECT::eventManager->Queued()) types.push_back(e.type);
    return types;
  }
  std::string Hint(const char* id) { return window->Get(id)->Text(); }
  // Empties the queue so that the next check sees only what is posted afterwards.
  void Drop() {
    while (UI_WINDOW_OBJECT::eventManager->QueuedCount() > 0) {
      UI_EVENT e;
      UI_WINDOW_OBJECT::eventManager->Get(e);
    }
  }

  UIW_WINDOW* window = nullptr;
  // The row points at these two members. Tests therefore assign a new TestElement over them
  // instead of creating another, which keeps the row's pointers valid.
  TestElement element{0, 0, 1000};
  TestElement saved{0, 0, 1000};
  FieldTableEntry row;
  std::uint32_t savedMask_ = 0;
};

TEST_F(Binders, IntegerLoadsStoresAndPostsOnlyAChange) {
  // The start value 7 lies off the grid of 5 and is still shown as it is; loading does not align
  // it.
  element = TestElement(7, 0, 100, 5);
  auto* field = new UIW_INTEGER(2, 0, 10, 0);
  Bind(kFieldInteger, field);
  EXPECT_EQ(field->Value(), 7);
  row.binder->Handle(field, UI_EVENT(kEvEnter), kEvEnter, &row);
  EXPECT_EQ(Hint("WFP_MIN"), "0");
  EXPECT_EQ(Hint("WFP_MAX"), "100");
  EXPECT_EQ(Hint("WFP_STEP"), "5");
  Drop();
  field->SetValue(45);
  Handle();
  EXPECT_EQ(element.value(), 45);
  EXPECT_EQ(Queued(), std::vector<EVENT_TYPE>{EVT_DATA_CHANGED});
  Drop();
  Handle();  // the same value again: stored, but nothing changed
  EXPECT_TRUE(Queued().empty());
  // Leaving clears the hint and asks for the deferred store.
  row.binder->Handle(field, UI_EVENT(kEvLeave), kEvLeave, &row);
  EXPECT_EQ(Hint("WFP_MIN"), "");
  ASSERT_EQ(Queued(), std::vector<EVENT_TYPE>{EVT_FIELD_COMMAND});
  // The id 5 given to the row in Bind comes back in the command, which tells the receiver which
  // field to store.
  EXPECT_EQ(UI_WINDOW_OBJECT::eventManager->Queued().front().rawCode, 5);
}

TEST_F(Binders, ARefusedValueIsNotStoredAndTheOldOneComesBack) {
  element = TestElement(30, 0, 100);
  auto* field = new UIW_INTEGER(2, 0, 10, 0);
  Bind(kFieldInteger, field);
  // 500 is above the maximum of 100, so the element's Check answers 0, Set is not reached and the
  // field is loaded again with 30.
  field->SetValue(500);
  Drop();
  Handle(EVT_FIELD_COMMAND);
  EXPECT_EQ(element.value(), 30);
  EXPECT_EQ(field->Value(), 30);
  // On the deferred store a failed check releases the mouse and redraws.
  EXPECT_EQ(Queued(), (std::vector<EVENT_TYPE>{kEventReleaseMouse, kEventRedrawGroup}));
}

TEST_F(Binders, NoStepShowsAnEmptyStepHint) {
  // A step of -1 means that there is no step: the limits are still shown, but the step prompt
  // stays empty.
  element = TestElement(1, 0, 1, -1);
  Bind(kFieldInteger, new UIW_INTEGER(2, 0, 10, 0));
  row.binder->Handle(row.control, UI_EVENT(kEvEnter), kEvEnter, &row);
  EXPECT_EQ(Hint("WFP_MAX"), "1");
  EXPECT_EQ(Hint("WFP_STEP"), "");
}

TEST_F(Binders, MegahertzToHertzAndItsHint) {
  // The element holds hertz while the field shows megahertz. The hint gives the limits in MHz and
  // the step in KHz, so 6250 reads as 6.250 KHz. The stored 146012500 lies 1602 steps above the
  // minimum.
  element = TestElement(146000000, 136000000, 174000000, 6250);
  auto* field = new UIW_REAL(2, 0, 12, 0.0, nullptr, 4);
  Bind(kFieldMhz, field);
  EXPECT_DOUBLE_EQ(field->Value(), 146.0);
  row.binder->Handle(field, UI_EVENT(kEvEnter), kEvEnter, &row);
  EXPECT_EQ(Hint("WFP_MIN"), "136.000 MHz");
  EXPECT_EQ(Hint("WFP_STEP"), "6.250 KHz");
  field->SetValue(146.0125);
  Handle();
  EXPECT_EQ(element.value(), 146012500);
}

TEST_F(Binders, BignumCarriesThirtyTwoBits) {
  // Both values are beyond 65535. Cut to sixteen bits, 70000 would show as 4464.
  element = TestElement(70000, 0, 100000);
  auto* field = new UIW_BIGNUM(2, 0, 12, UI_BIGNUM(0));
  Bind(kFieldBignum, field);
  EXPECT_EQ(field->Value().ToInt32(), 70000);
  field->SetValue(UI_BIGNUM(99999));
  Handle();
  EXPECT_EQ(element.value(), 99999);
}

TEST_F(Binders, TimeIsStoredInSecondsWithoutHours) {
  element = TestElement(90, 0, 3599, 10);
  auto* field = new UIW_TIME(2, 0, 10, UI_TIME{});
  Bind(kFieldTime, field);
  EXPECT_EQ(field->Value(), (UI_TIME{0, 1, 30, 0}));
  row.binder->Handle(field, UI_EVENT(kEvEnter), kEvEnter, &row);
  EXPECT_EQ(Hint("WFP_MAX"), "59:59");
  EXPECT_EQ(Hint("WFP_STEP"), "00:10");
  // One hour and one minute would be 3660 seconds. The hour is dropped, so 60 is stored, which
  // also fits the range up to 3599.
  field->SetValue(UI_TIME{1, 1, 0, 0});
  Handle();
  EXPECT_EQ(element.value(), 60);
}

TEST_F(Binders, RadixTextsAreReadAndShownNormalised) {
  struct Case {
    std::uint16_t kind;
    std::int32_t start;
    const char* shown;
    const char* typed;
    std::int32_t stored;  // the start value when refused
    const char* after;
  };
  // Binary is padded to seven digits and hex is shown in capitals. A digit foreign to the radix,
  // such as G in hex or 2 in binary, refuses the whole text: the element keeps its value and the
  // field shows that value again.
  const std::vector<Case> cases = {
      {kFieldBinary, 5, "0000101", "1101", 13, "0001101"},
      {kFieldHex, 16, "10", "fa", 250, "FA"},
      {kFieldHex, 16, "10", "G1", 16, "10"},
      {kFieldBinary, 5, "0000101", "12", 5, "0000101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    element = TestElement(c.start, 0, 255);
    auto* field = new UIW_STRING(2, 0, 10, "", 9);
    Bind(c.kind, field);
    EXPECT_EQ(field->Text(), c.shown);
    field->SetText(c.typed);
    Handle();
    EXPECT_EQ(element.value(), c.stored);
    EXPECT_EQ(field->Text(), c.after);
    // The binder goes before the control it was bound to, and the control leaves the window before
    // it is deleted, so nothing keeps a pointer to a dead field when the next case binds.
    delete row.binder;
    row.binder = nullptr;
    window->Subtract(field);
    delete field;
  }
}

TEST_F(Binders, CheckBoxAndComboList) {
  element = TestElement(1, 0, 1);
  auto* box = new UIW_BUTTON(2, 0, 16, "LED", 0, 0, nullptr, kButtonCheck);
  Bind(kFieldCheck, box);
  EXPECT_NE(box->Status() & kStatusSelected, 0);
  box->ClearStatus(kStatusSelected);
  Handle(kEvChanged);
  EXPECT_EQ(element.value(), 0);
  // The same row is bound again below, so the check box's binder has to be deleted first.
  delete row.binder;
  row.binder = nullptr;

  element = TestElement(3, 0, 9);
  auto* combo = new UIW_COMBO_BOX(2, 2, 16);
  // The number at the end of an item's string id is the value it stands for, so gaps such as 0, 3,
  // 7 are allowed and the position in the list does not matter.
  for (const char* id : {"WFB_TEST_0", "WFB_TEST_3", "WFB_TEST_7"}) {
    auto* item = new UIW_BUTTON(0, 0, 10, id);
    item->SetStringId(id);
    combo->Add(item);
  }
  Bind(kFieldCombo, combo);
  EXPECT_STREQ(combo->Current()->StringId(), "WFB_TEST_3");
  // Adding an item the list already holds makes it the current one, which stands in for the user's
  // choice; the store then yields 7.
  combo->Add(combo->Get("WFB_TEST_7"));
  Handle();
  EXPECT_EQ(element.value(), 7);
}

TEST_F(Binders, OptionGroupSelectsTheButtonOfTheValue) {
  element = TestElement(2, 0, 3);
  auto* group = new UIW_GROUP(2, 0, 30, 4, "Mode");
  for (const char* id : {"WFB_TEST_1", "WFB_TEST_2", "WFB_TEST_3"}) {
    auto* option = new UIW_BUTTON(1, static_cast<std::int16_t>(group->Children().size()), 12, id, 0, 0, nullptr,
                                  kButtonOption);
    option->SetStringId(id);
    group->Add(option);
  }
  // The required feature is missing from the fixture's mask, so the group is greyed. The binder
  // still loads the value and stores a change handed to it.
  Bind(kFieldOption, group, 0x04000000);
  EXPECT_NE(group->Get("WFB_TEST_2")->Status() & kStatusSelected, 0);
  EXPECT_EQ(group->Get("WFB_TEST_1")->Status() & kStatusSelected, 0);
  // Unavailable: the group and every button in it are greyed.
  for (UI_WINDOW_OBJECT* option : group->Children()) EXPECT_NE(option->Flags() & kFlagNonSelectable, 0);
  // The old option is cleared before the new one is set, so only one button is selected when the
  // binder looks for the value.
  group->Get("WFB_TEST_2")->ClearStatus(kStatusSelected);
  group->Get("WFB_TEST_3")->SetStatus(kStatusSelected);
  Handle(kEvChanged);
  EXPECT_EQ(element.value(), 3);
}

TEST_F(Binders, ScaledRealsStoreOnlyWholeUnits) {
  element = TestElement(125, 0, 1000, 5);
  auto* field = new UIW_REAL(2, 0, 10, 0.0);
  // The scale must be in the row before Bind, because the first load already divides by it: 125 /
  // 100 shows 1.25.
  row.parameters.scale = 100;
  Bind(kFieldScaled, field);
  EXPECT_DOUBLE_EQ(field->Value(), 1.25);
  field->SetValue(2.5);
  Handle();
  EXPECT_EQ(element.value(), 250);
  // 2.555 times 100 is 255.5, not a whole unit, so it is refused rather than rounded and the field
  // returns to 2.5.
  field->SetValue(2.555);
  Handle();
  EXPECT_EQ(element.value(), 250);
  EXPECT_DOUBLE_EQ(field->Value(), 2.5);
}

TEST_F(Binders, TextKindComparesByText) {
  element.text_ = "OLD";
  // The control is given 20, well above the 8 characters the element's CheckText accepts, so the
  // element does the refusing: "DEPOT 1" has 7 characters and passes, "MUCH TOO LONG" has 13.
  auto* field = new UIW_STRING(2, 0, 12, "", 20);
  Bind(kFieldText, field);
  EXPECT_EQ(field->Text(), "OLD");
  Drop();
  field->SetText("DEPOT 1");
  Handle();
  EXPECT_EQ(element.text_, "DEPOT 1");
  EXPECT_EQ(Queued(), std::vector<EVENT_TYPE>{EVT_DATA_CHANGED});
  field->SetText("MUCH TOO LONG");
  Handle();
  EXPECT_EQ(element.text_, "DEPOT 1");
  EXPECT_EQ(field->Text(), "DEPOT 1");
}

TEST_F(Binders, ChannelStoresOnLeaveWithoutCheckAndShowsItsOwnLimits) {
  element = TestElement(3, 0, 0);  // a range no channel would pass
  auto* field = new UIW_INTEGER(2, 0, 10, 0);
  Bind(kFieldChannel, field);
  EXPECT_EQ(field->Value(), 3);
  EXPECT_EQ(row.parameters.minimum, 1);
  EXPECT_EQ(row.parameters.maximum, ChannelMaximum());
  row.binder->Handle(field, UI_EVENT(kEvEnter), kEvEnter, &row);
  EXPECT_EQ(Hint("WFP_MIN"), "1");
  Drop();
  field->SetValue(9);
  row.binder->Handle(field, UI_EVENT(kEvLeave), kEvLeave, &row);
  EXPECT_EQ(element.value(), 9);
  // lastChecked still has its starting value, which proves that Check was not called; with a range
  // of 0..0 it would have refused 9.
  EXPECT_EQ(element.lastChecked, -99999);
  EXPECT_TRUE(Queued().empty());
  field->SetValue(4);
  Handle();  // Enter is not the channel kind's store
  EXPECT_EQ(element.value(), 9);
}

TEST_F(Binders, CommitAndRestoreThroughTheSavedElement) {
  element = TestElement(11, 0, 100);
  saved = TestElement(22, 0, 100);
  Bind(kFieldInteger, new UIW_INTEGER(2, 0, 10, 0));
  // Copy with 1 writes the working value into the saved element, and with 0 it brings the saved
  // value back. The 50 set in between is therefore lost and 11 returns.
  row.binder->Copy(&row, 1);
  EXPECT_EQ(saved.value(), 11);
  element.Set(50);
  row.binder->Copy(&row, 0);
  EXPECT_EQ(element.value(), 11);
}

TEST_F(Binders, AvailabilityFollowsTheModelsFeatures) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t mask;
    bool greyed;
  };
  const std::vector<Case> cases = {
      {0x04000000, 0x80000000 | 0x08000000, true},
      {0x04000000, 0x80000000 | 0x04000000, false},
      {0x00800000, 0x80000000 | 0x00800000, true},
      {0, 0x80000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << "/" << c.mask);
    // The mask has to be set before Bind, since the greyed state is checked straight after binding
    // with no further event.
    modelFeatureMask = c.mask;
    auto* field = new UIW_INTEGER(2, 0, 10, 0);
    Bind(kFieldInteger, field, c.flags);
    EXPECT_EQ((field->Flags() & kFlagNonSelectable) != 0, c.greyed);
    // The Qt widget behind the control must follow the flag, or a greyed field could still take
    // input.
    EXPECT_EQ(field->Peer()->isEnabled(), !c.greyed);
    delete row.binder;
    row.binder = nullptr;
    window->Subtract(field);
    delete field;
  }
}

TEST_F(Binders, ANonZeroValueEnablesTheDependentField) {
  // Row 32000 is the first dynamic row and belongs to the shared table, not to this fixture. The
  // bound row names it by the id in the low bits of its flags.
  FieldTableEntry* dependent = FieldEntryById(32000);
  auto* other = new UIW_INTEGER(20, 0, 10, 0);
  window->Add(other);
  dependent->control = other;
  element = TestElement(0, 0, 10);
  auto* field = new UIW_INTEGER(2, 0, 10, 0);
  Bind(kFieldInteger, field, kFieldHasDependent | 32000u);
  EXPECT_NE(other->Flags() & kFlagNonSelectable, 0);
  field->SetValue(4);
  Handle();
  EXPECT_EQ(other->Flags() & kFlagNonSelectable, 0);
  field->SetValue(0);
  Handle();
  EXPECT_NE(other->Flags() & kFlagNonSelectable, 0);
  // The table outlives this window, so the pointer to its control must not stay behind for a later
  // test.
  dependent->control = nullptr;
}

TEST_F(Binders, KindsWithoutABinder) {
  // The row has only its kind set, so the null result must come from the kind alone.
  for (std::uint16_t kind : {std::uint16_t{0}, std::uint16_t{11}, std::uint16_t{12}, std::uint16_t{16}}) {
    FieldTableEntry empty;
    empty.kind = kind;
    EXPECT_EQ(MakeFieldBinder(&empty), nullptr) << kind;
  }
}

}  // namespace
}  // namespace kvt
