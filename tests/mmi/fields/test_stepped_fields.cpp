// The program's field classes and stepped fields as a user meets them: the
// events they post, the wrap-around spin control, the frequency field's band
// hint, the stepped integer field's range and its messages, the channel
// field's empty text, and a field-table time field stepped by its element.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/button.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/field_classes.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "res/layout.h"
#include "rif/models.h"
#include "tests/mmi/fields/field_fixture.h"
#include "tests/support/kit_fixture.h"

namespace kvt {
namespace {

// Sends events straight to the program's spin controls, combos and number fields and checks the
// values, the texts and the events they queue. A test builds its window with Show from a layout
// text, or takes HintWindow's and adds fields by hand, then lets it settle. The event queue is
// shared by everything in the window, so TakeQueued empties it before the step under test, and
// what it returns afterwards belongs to that step alone. Tests that write to the saved codeplug or
// the field table undo that as their last step.
class SteppedFields : public test::KitFixture {
protected:
  // The base fixture is set up first; then the program's tables become the kit's defaults. Show
  // also passes the same tables explicitly to the window it builds.
  void SetUp() override {
    KitFixture::SetUp();
    UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
  }
  // The layout must compile to exactly one window. Otherwise the compiler's error is recorded as a
  // test failure, which does not end the test, and null comes back.
  UIW_WINDOW* Show(const std::string& layout) {
    LayoutCompiler compiler(kThisProgram);
    if (!compiler.Compile("test.layout", layout) || compiler.Windows().size() != 1) {
      ADD_FAILURE() << compiler.Error();
      return nullptr;
    }
    auto* window = new UIW_WINDOW(compiler.Windows()[0].record, nullptr, ProgramObjectTable(), ProgramUserTable());
    // The window is handed to the manager, and the tests use the returned pointer without deleting
    // it.
    Wm().Add(window);
    Settle();
    return window;
  }
  // A plain window with the hint prompts; fields are added by the test.
  UIW_WINDOW* HintWindow() {
    return Show(R"(
window W_TEST size 50x6 text "Test"
  prompt WFP_MIN at 1,4 size 14x1 text ""
  prompt WFP_MAX at 16,4 size 14x1 text ""
  prompt WFP_STEP at 31,4 size 14x1 text ""
end
)");
  }
  // Reads until Get reports something other than 0, so the queue is empty afterwards. Only the
  // types are kept, in the order they were queued.
  std::vector<EVENT_TYPE> TakeQueued() {
    std::vector<EVENT_TYPE> types;
    UI_EVENT e;
    while (Em().Get(e) == 0) types.push_back(e.type);
    return types;
  }
  // Asks through Information, so it works for a spin control as well as for the field inside it.
  // The 0 stands if the object writes nothing.
  std::int32_t ValueOf(UI_WINDOW_OBJECT* object) {
    std::int32_t value = 0;
    object->Information(kInfoGetValue, &value);
    return value;
  }
};

// The inner field's range of 0..200 is wider than the control's own limits of 1..16. So 20 and 0
// can be put in, and the corrections must come from lowLimit and highLimit.
TEST_F(SteppedFields, WrapSpinControlKeepsItsLimitsAndTellsItsWindow) {
  UIW_WINDOW* window = Show(R"(
window W_TEST size 30x3 text "Copy"
  spin WFI_COUNT at 2,1 size 8x1 class wrap-spin delta 1
    integer WFI_COUNT_INT range "0..200" text "16"
  end
end
)");
  auto* spin = dynamic_cast<C_WRAP_SPIN_CONTROL*>(window->Get("WFI_COUNT"));
  ASSERT_NE(spin, nullptr);
  spin->lowLimit = 1;
  spin->highLimit = 16;
  struct Case {
    std::int32_t start;
    EVENT_TYPE event;
    std::int32_t expected;
  };
  // Stepping up from 16 wraps to 1 and down from 1 wraps to 16. A plain change at 20 is pulled
  // back to 16, and a select at 0 is raised to 1.
  const std::vector<Case> cases = {
      {16, kEvStepUp, 1}, {1, kEvStepDown, 16}, {20, kEvChanged, 16},
      {0, kEvSelect, 1},  {5, kEvStepUp, 6},  // inside the limits the kit steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " event " << c.event);
    std::int32_t start = c.start;
    spin->Information(kInfoSetValue, &start);
    // Whatever setting the start value queued is dropped, so the check below counts the step's
    // events alone.
    TakeQueued();
    spin->Event(UI_EVENT(c.event));
    EXPECT_EQ(ValueOf(spin), c.expected);
    // Exactly one event in each case, whether the value wrapped, was pulled to a limit or simply
    // stepped.
    EXPECT_EQ(TakeQueued(), std::vector<EVENT_TYPE>{kEventRangeChanged});
  }
}

TEST_F(SteppedFields, ComboItemsSendTheCombosEvent) {
  const std::string layout = R"(
window W_TEST size 40x3 text "Combos"
  combo WFI_PLAIN at 2,0 size 16x1 class event-combo
    item WFB_A text "A"
    item WFB_B text "B"
  end
  combo WFI_DKQ at 20,0 size 16x1 class dkq-combo
    item WFB_023 text "023"
  end
  button WFI_GO at 2,2 size 10x1 text "Go" class event-button
end
)";
  UIW_WINDOW* window = Show(layout);
  TakeQueued();
  window->Get("WFB_B")->Event(UI_EVENT(kEvSelect));
  window->Get("WFB_023")->Event(UI_EVENT(kEvSelect));
  // One event for each select, in the order of the selects: the combo's class decides which event
  // its items send.
  EXPECT_EQ(TakeQueued(), (std::vector<EVENT_TYPE>{kEventComboChosen, kEventDkqComboChosen}));
  // The program's button tells its window in the QM230 family only.
  window->Get("WFI_GO")->Event(UI_EVENT(kEvSelect));
  EXPECT_EQ(TakeQueued(), kIsQm230 ? std::vector<EVENT_TYPE>{kEventComboChosen} : std::vector<EVENT_TYPE>{});
}

// The transmit field shows the model's transmit band and the receive field its receive band. A
// field with another name falls back to the transmit band.
TEST_F(SteppedFields, FrequencyFieldShowsItsModelsBandAndPostsOnceOnLeaving) {
  const MODEL_ROW& model = ModelTable().front();
  // The expected bands come from the first model row, so the saved codeplug must name that model
  // before a field is entered.
  savedCodeplug.radioData.model.ModelNumber.Set(model.modelCode);
  UIW_WINDOW* window = Show(R"(
window W_TEST size 50x6 text "Frequencies"
  bignum WFI_TX_FREQ at 2,0 size 14x1 class frequency decimals 6
  bignum WFI_RX_FREQ at 2,1 size 14x1 class frequency decimals 6
  bignum WFI_OTHER_FREQ at 2,2 size 14x1 class frequency decimals 6
  prompt WFP_MIN at 1,4 size 14x1 text ""
  prompt WFP_MAX at 16,4 size 14x1 text ""
  prompt WFP_STEP at 31,4 size 14x1 text "x"
end
)");
  // Gives the text the prompts should show: 403000000 becomes "403.000 MHz".
  auto band = [](std::uint32_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f MHz", hz / 1000000.0);
    return std::string(text);
  };
  struct Case {
    const char* id;
    std::uint32_t low, high;
  };
  for (const Case& c : std::vector<Case>{{"WFI_TX_FREQ", model.txLow, model.txHigh},
                                         {"WFI_RX_FREQ", model.rxLow, model.rxHigh},
                                         {"WFI_OTHER_FREQ", model.txLow, model.txHigh}}) {
    SCOPED_TRACE(c.id);
    auto* field = dynamic_cast<C_FREQUENCY_FIELD*>(window->Get(c.id));
    ASSERT_NE(field, nullptr);
    field->Event(UI_EVENT(kEvEnter));
    EXPECT_EQ(window->Get("WFP_MIN")->Text(), band(c.low));
    EXPECT_EQ(window->Get("WFP_MAX")->Text(), band(c.high));
    // The layout gave this prompt the text "x", so an empty text on the first pass shows that
    // entering the field cleared it.
    EXPECT_EQ(window->Get("WFP_STEP")->Text(), "");
    TakeQueued();
    field->Event(UI_EVENT(kEvLeave));
    EXPECT_EQ(window->Get("WFP_MIN")->Text(), "");
    EXPECT_EQ(TakeQueued(), std::vector<EVENT_TYPE>{kEventFrequencyConfirmed});
  }
  // The saved codeplug outlives this test, so the model number is taken out again.
  savedCodeplug.Clear();
}

TEST_F(SteppedFields, ProgramClassesAreNumberedPerProgram) {
  // Walks the table up to its end mark. An id without a row gives an empty text, which is what the
  // checks expect for 3506 and 3507 outside the QM230 family.
  auto classAt = [](std::int32_t id) -> std::string {
    for (const UI_ITEM* row = ProgramObjectTable(); row->value != kTableEnd; ++row) {
      if (row->value == id) return row->text;
    }
    return "";
  };
  EXPECT_EQ(classAt(3501), kIsQm230 ? "UIW_COMBO_BOX" : "UIW_BIGNUM");
  EXPECT_EQ(classAt(3505), kIsQm230 ? "UIW_REAL" : "UIW_SPIN_CONTROL");
  EXPECT_EQ(classAt(3506), kIsQm230 ? "UIW_INTEGER" : "");
  EXPECT_EQ(classAt(3507), kIsQm230 ? "UIW_SPIN_CONTROL" : "");
}

TEST_F(SteppedFields, SteppedIntegerWrapsAndShowsItsRange) {
  UIW_WINDOW* window = HintWindow();
  // The field starts at 16, its upper limit, so the first step up must wrap to 1 and the step down
  // after it must wrap back to 16.
  auto* field = new DERI_INTEGER(0, 0, 6, 16, "1..16", 0, 0, nullptr);
  field->SetStringId("WFI_CHANNELS_INT");
  field->SetRange(1, 16, 1);
  auto* spin = new UIW_SPIN_CONTROL(2, 1, 8, field);
  spin->SetStringId("WFI_CHANNELS");
  // Only the spin control is added to the window; the field comes along as its child.
  window->Add(spin);
  Settle();
  spin->Event(UI_EVENT(kEvStepUp));
  EXPECT_EQ(field->Value(), 1);
  spin->Event(UI_EVENT(kEvStepDown));
  EXPECT_EQ(field->Value(), 16);
  field->Event(UI_EVENT(kEvEnter));
  EXPECT_EQ(window->Get("WFP_MIN")->Text(), "1");
  EXPECT_EQ(window->Get("WFP_MAX")->Text(), "16");
  EXPECT_EQ(window->Get("WFP_STEP")->Text(), "1");
  // With a step of 0 the range is still hinted, but the step prompt stays empty instead of showing
  // "0".
  field->SetRange(0, 10, 0);
  field->Event(UI_EVENT(kEvEnter));
  EXPECT_EQ(window->Get("WFP_STEP")->Text(), "");
  field->SetValue(5);
  spin->Event(UI_EVENT(kEvStepUp));  // a zero step moves by one
  EXPECT_EQ(field->Value(), 6);
}

#if defined(KVT_VARIANT_KVTW)
TEST_F(SteppedFields, SteppedIntegerRefusesOutOfRangeAndKeepsOffStep) {
  UIW_WINDOW* window = HintWindow();
  auto* field = new DERI_INTEGER(2, 1, 8, 5, nullptr, 0, 0, nullptr);
  field->SetStringId("WFI_VALUE");
  field->SetRange(0, 128, 5);
  window->Add(field);
  Settle();
  boxes.clear();
  // The backspace removes the single digit shown, so the field reads 200 when Enter is sent.
  Type("WFI_VALUE", "\b200");
  Enter("WFI_VALUE");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("0..128"), std::string::npos) << boxes[0].text;
  // A refused value gives way to the former one. The next entry therefore again has one digit to
  // remove.
  EXPECT_EQ(field->Text(), "5");
  boxes.clear();
  Type("WFI_VALUE", "\b7");
  Enter("WFI_VALUE");
  ASSERT_EQ(boxes.size(), 1u);
  // Said as what it is: off the step, with the grid; not "not a valid number".
  EXPECT_EQ(boxes[0].text, "\"7\" is not one of the field's steps (from 0 in steps of 5). It is kept as typed.");
  // 7 lies within 0..128 but between the steps 5 and 10, so it is reported and yet stays in the
  // field.
  EXPECT_EQ(field->Text(), "7");
  // Without report only the outcome comes back.
  EXPECT_EQ(field->Validate(false), 1);
}

TEST_F(SteppedFields, SignallingFieldsPostOncePerPress) {
  UIW_WINDOW* window = HintWindow();
  auto* field = new DERI_INTEGER(0, 0, 6, 1, nullptr, 0, 0, nullptr);
  field->SetStringId("WFI_RX_SIGNALLING_INT");
  auto* spin = new UIW_SPIN_CONTROL(2, 1, 8, field);
  spin->SetStringId("WFI_RX_SIGNALLING");
  window->Add(spin);
  Settle();
  TakeQueued();
  spin->Event(UI_EVENT(kEvStepUp));
  spin->Event(UI_EVENT(kEvStepUp));
  // Two presses give two events; they are not merged into one. The value itself is not checked
  // here.
  EXPECT_EQ(TakeQueued(), (std::vector<EVENT_TYPE>{kEventSignallingStepped, kEventSignallingStepped}));
}
#endif

TEST_F(SteppedFields, ChannelFieldShowsNoChannelAsAnEmptyText) {
  UIW_WINDOW* window = HintWindow();
  test::TestElement element(255, 0, 255);
  auto* field = new DERI_CHANNEL(2, 1, 8, 4, nullptr, 0, 0, nullptr);
  field->SetStringId("WFI_REVERT");
  field->SetElement(&element);
  window->Add(field);
  Settle();
  EXPECT_EQ(field->Text(), "4");
  // Channel 0 means no channel, so setting it empties the text at once.
  field->SetValue(0);
  EXPECT_EQ(field->Text(), "");
  // The qualified call runs the base class's SetValue even if the channel field overrides it.
  // Leaving the field must then produce the empty text by itself.
  field->UIW_INTEGER::SetValue(0);
  field->Event(UI_EVENT(kEvLeave));
  EXPECT_EQ(field->Text(), "");
  field->UIW_INTEGER::SetValue(9);
  // The field's number is 9 at this point, but rewriting the text goes by the element.
  field->Event(UI_EVENT(kEvRewriteText));
  EXPECT_EQ(field->Text(), "");  // the element holds 255: no channel
}

#if defined(KVT_VARIANT_QM230KVT)
TEST_F(SteppedFields, TimeFieldStepsBySecondsOfItsRow) {
  UIW_WINDOW* window = HintWindow();
  test::TestElement element(290, 0, 300, 10);
  // The table row now points at a local element, so the test must bind the table again before it
  // ends.
  SetFieldElements("HOLD_TIME", &element, &element);
  auto* field = new C_SPIN_TIME(0, 0, 6, nullptr, 0, nullptr);
  auto* spin = new UIW_SPIN_CONTROL(2, 1, 8, field);
  spin->SetStringId("WFI_HOLD_TIME");
  window->Add(spin);
  Settle();
  // 4 minutes 50 seconds are the element's 290 seconds. One step of 10 gives 300, the maximum,
  // shown as 5 minutes; the next step passes it and returns to 0.
  field->SetValue(UI_TIME{0, 4, 50, 0});
  TakeQueued();
  spin->Event(UI_EVENT(kEvStepUp));
  EXPECT_EQ(field->Value(), (UI_TIME{0, 5, 0, 0}));
  const std::vector<EVENT_TYPE> queued = TakeQueued();
  ASSERT_FALSE(queued.empty());
  // Only the last event is checked, so the step may queue others before the field command.
  EXPECT_EQ(queued.back(), EVT_FIELD_COMMAND);
  spin->Event(UI_EVENT(kEvStepUp));  // past the end: back to the minimum
  EXPECT_EQ(field->Value(), (UI_TIME{0, 0, 0, 0}));
  BindCodeplugFields();
}

TEST_F(SteppedFields, FieldsOutsideAnyRowDoNotStep) {
  UIW_WINDOW* window = HintWindow();
  auto* field = new C_SPIN_INT(0, 0, 6, nullptr, 0, nullptr);
  auto* spin = new UIW_SPIN_CONTROL(2, 1, 8, field);
  // No field-table row goes with this name, so there is no element to give a step: the value stays
  // 3 and nothing is queued.
  spin->SetStringId("WFI_NOT_A_ROW");
  window->Add(spin);
  Settle();
  field->SetValue(3);
  TakeQueued();
  spin->Event(UI_EVENT(kEvStepUp));
  EXPECT_EQ(field->Value(), 3);
  EXPECT_TRUE(TakeQueued().empty());
}
#endif

}  // namespace
}  // namespace kvt
