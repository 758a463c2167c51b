// The window base's exchanges between fields and codeplug elements, the walk
// over a window's fields, the user function's way to the window, range hints
// and the scroll-bar toggle, on real kit fields.

#include <QTest>

#include <optional>

#include "dm/cp_base.h"
#include "kit/button.h"
#include "kit/group.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/frame/frame_support.h"

namespace kvt::test {
namespace {

// An element that holds one 32-bit value and notes what was set.
class ValueElement : public C_CODEPLUG_ELEMENT {
public:
  explicit ValueElement(std::int32_t v = 0) : value(v) {}
  // Get and Set both answer 1 and check no range, so a test sees exactly the value that an
  // exchange passed.
  std::int16_t Get(std::int32_t& out) override {
    out = value;
    return 1;
  }
  std::int16_t Set(std::int32_t v) override {
    value = v;
    ++sets;
    return 1;
  }
  std::int32_t value;
  int sets = 0;
};

// A window built in code, attached to nothing, so that its fields are plain.
class PlainWindow : public C_WINDOW {
public:
  PlainWindow() : C_WINDOW("W_NO_LAYOUT") {}
  // Notes who called and with which code. The 4711 serves as a mark: a caller that gets it back
  // knows the answer came from this window.
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT&, EVENT_TYPE code) override {
    lastField = field;
    lastCode = code;
    return 4711;
  }
  UI_WINDOW_OBJECT* lastField = nullptr;
  EVENT_TYPE lastCode = 0;
};

using WindowExchange = FrameTest;

#if !defined(KVT_VARIANT_QM230KVT)
TEST_F(WindowExchange, IntegerAndValueExchangesCarrySixteenBits) {
  PlainWindow window;
  auto* field = static_cast<UIW_INTEGER*>(window.Add(new UIW_INTEGER(1, 1, 10, 0)));
  struct Case {
    std::int32_t element;
    std::int32_t shown;
  };
  // Only the low 16 bits pass, read as a signed number: 70000 - 65536 = 4464, and 32768 becomes
  // -32768. Values that fit, such as -1 and 123, are unchanged.
  for (const Case& c : {Case{70000, 4464}, Case{-1, -1}, Case{32768, -32768}, Case{123, 123}}) {
    SCOPED_TRACE(c.element);
    ValueElement element(c.element);
    // The last argument gives the direction: 0 loads the element into the field, 1 stores the
    // field into the element. Either way the value carried is returned.
    EXPECT_EQ(window.ExchangeInteger(field, &element, 0), c.shown);
    std::int32_t shown = 0;
    field->Information(kInfoGetValue, &shown);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(field->Text(), std::to_string(c.shown));
    EXPECT_EQ(window.ExchangeValue(field, &element, 0), c.shown);
  }
  // Store: the field's value, as 16 bits, into the element.
  field->SetText("-7");
  ValueElement element(5);
  EXPECT_EQ(window.ExchangeInteger(field, &element, 1), -7);
  EXPECT_EQ(element.value, -7);
  field->SetText("70000");
  // The cut applies when storing too: 70000 in the field reaches the element as 4464.
  EXPECT_EQ(window.ExchangeValue(field, &element, 1), 4464);
  EXPECT_EQ(element.value, 4464);
}

TEST_F(WindowExchange, BignumExchangeKeepsTheWholePart) {
  PlainWindow window;
  auto* field = static_cast<UIW_BIGNUM*>(window.Add(new UIW_BIGNUM(1, 1, 14, UI_BIGNUM(0))));
  // Far beyond 16 bits, so this exchange must not cut the value as the integer exchange does.
  ValueElement element(450025000);
  EXPECT_EQ(window.ExchangeBignum(field, &element, 0), 450025000);
  UI_BIGNUM shown;
  field->Information(kInfoGetValue, &shown);
  EXPECT_EQ(shown.ToInt32(), 450025000);
  field->SetText("12.75");
  // The fraction is dropped, not rounded: 12.75 is stored as 12.
  EXPECT_EQ(window.ExchangeBignum(field, &element, 1), 12);
  EXPECT_EQ(element.value, 12);
}

// The combo WFI_MODE and an item WFB_MODE_3 share the stem MODE, and the item's ending is the
// value it stands for.
TEST_F(WindowExchange, OptionExchangeFindsItemsByTheFieldsStem) {
  PlainWindow window;
  auto* combo = window.Add(new UIW_COMBO_BOX(1, 1, 12));
  combo->SetStringId("WFI_MODE");
  // There is no item for 2, and the ending X is no number; the cases below need both gaps.
  for (const char* name : {"WFB_MODE_0", "WFB_MODE_1", "WFB_MODE_3", "WFB_MODE_X"}) {
    auto* item = new UIW_BUTTON(0, 0, 10, name);
    item->SetStringId(name);
    combo->Add(item);
  }
  // Adding a child that is already there makes it current, so the loads start from a known item.
  combo->Add(combo->Get("WFB_MODE_0"));
  struct Load {
    std::int32_t value;
    const char* current;  // what is current afterwards
  };
  // The order counts, since each load starts from the item the one before left current. 2 has no
  // item, so WFB_MODE_3 stays; 65539 is cut to 16 bits and gives 3.
  for (const Load& c :
       {Load{3, "WFB_MODE_3"}, Load{2, "WFB_MODE_3"}, Load{1, "WFB_MODE_1"}, Load{65536 + 3, "WFB_MODE_3"}}) {
    SCOPED_TRACE(c.value);
    ValueElement element(c.value);
    window.ExchangeOption(combo, &element, 0);
    ASSERT_NE(combo->Current(), nullptr);
    EXPECT_STREQ(combo->Current()->StringId(), c.current) << "a value with no item keeps the current one";
  }
  struct Store {
    const char* current;
    std::int32_t stored;
  };
  // An item whose ending is not a number stores 0, the same as WFB_MODE_0.
  for (const Store& c : {Store{"WFB_MODE_1", 1}, Store{"WFB_MODE_0", 0}, Store{"WFB_MODE_X", 0}}) {
    SCOPED_TRACE(c.current);
    combo->Add(combo->Get(c.current));
    // Starts at 99, which no item stands for, so a store of 0 is seen as well.
    ValueElement element(99);
    EXPECT_EQ(window.ExchangeOption(combo, &element, 1), c.stored);
    EXPECT_EQ(element.value, c.stored);
  }
}
#endif

TEST_F(WindowExchange, ACheckBoxIsTickedOnlyByExactlyOne) {
  PlainWindow window;
  auto* box = window.Add(new UIW_BUTTON(1, 1, 10, "Check", 0, 0, nullptr, kButtonCheck));
  struct Case {
    std::int32_t element;
    bool ticked;
  };
  // The same box goes through all cases. 2 comes straight after 1, so it must take the tick away
  // and not merely fail to set one.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.element);
    ValueElement element(c.element);
    window.ExchangeCheck(box, &element, 0);
    EXPECT_EQ((box->Status() & kStatusSelected) != 0, c.ticked);
    // Starts at 42 so that storing an unticked box shows as a written 0.
    ValueElement stored(42);
    EXPECT_EQ(window.ExchangeCheck(box, &stored, 1), c.ticked ? 1 : 0);
    EXPECT_EQ(stored.value, c.ticked ? 1 : 0);
  }
}

TEST_F(WindowExchange, TheUserFunctionReachesTheNearestWindowsFieldEvent) {
  PlainWindow window;
  auto* field = window.Add(new UIW_STRING(1, 1, 10, "x"));
  UI_EVENT event(kEvSelect);
  // The window's answer comes back unchanged through the user function.
  EXPECT_EQ(callback(field, event, kEvSelect), 4711);
  EXPECT_EQ(window.lastField, field);
  EXPECT_EQ(window.lastCode, kEvSelect);
  // Outside any window nothing answers.
  UIW_STRING loose(1, 1, 10, "y");
  EXPECT_EQ(callback(&loose, event, kEvSelect), 0);

  // A field-table row that decides is asked first, on the way up.
  static UI_WINDOW_OBJECT* asked = nullptr;
  // The lambda can write to asked without a capture because asked is static. The call returns the
  // decider that was set before, which is kept to be put back.
  FIELD_ROW_DECIDER old = SetFieldRowDecider([](UI_WINDOW_OBJECT* at, UI_EVENT&, EVENT_TYPE, EVENT_TYPE& result) {
    asked = at;
    result = 17;
    return true;
  });
  // The decider returned true, so its 17 is the answer and not the 4711 of the window's
  // FieldEvent.
  EXPECT_EQ(callback(field, event, kEvSelect), 17);
  EXPECT_EQ(asked, field);
  // The decider is not tied to this window, so leaving the test's own in place would change the
  // answers of later calls.
  SetFieldRowDecider(old);
}

TEST_F(WindowExchange, RangeHintsGoToTheWindowsPromptsAndClearWithEmptyTexts) {
  PlainWindow window;
  auto* field = window.Add(new UIW_INTEGER(1, 1, 10, 0));
  auto* minimum = window.Add(new UIW_PROMPT(1, 2, 10, "?"));
  minimum->SetStringId("WFP_MIN");
  auto* maximum = window.Add(new UIW_PROMPT(1, 3, 10, "?"));
  maximum->SetStringId("WFP_MAX");
  // The prompts are found by name in the field's window, so the field needs no link to them.
  ShowRangeHint(field, "1", "128", "1");  // the window has no WFP_STEP: nothing happens for it
  EXPECT_EQ(minimum->Text(), "1");
  EXPECT_EQ(maximum->Text(), "128");
  ShowRangeHint(field, "", "", "");
  EXPECT_EQ(minimum->Text(), "");
  EXPECT_EQ(maximum->Text(), "");
  UIW_PROMPT outside(1, 1, 10, "keep");
  // This prompt belongs to no window, so there is nowhere to put the hints and its own text stays.
  ShowRangeHint(&outside, "1", "2", "3");
  EXPECT_EQ(outside.Text(), "keep");
}

TEST_F(WindowExchange, TheFieldWalkEntersGroupsDownToTheSecondLevel) {
  // A, G1 [B, G2 [C, G3 [D], E], F], H: G3 is a third level and is returned
  // but not entered.
  PlainWindow window;
  // Hands the object back, so that naming it fits inside the Add call.
  auto named = [](UI_WINDOW_OBJECT* object, const char* name) {
    object->SetStringId(name);
    return object;
  };
  window.Add(named(new UIW_STRING(1, 1, 5, ""), "A"));
  auto* g1 = window.Add(named(new UIW_GROUP(1, 2, 60, 10, "G1"), "G1"));
  g1->Add(named(new UIW_STRING(1, 1, 5, ""), "B"));
  auto* g2 = g1->Add(named(new UIW_GROUP(1, 2, 50, 6, "G2"), "G2"));
  g2->Add(named(new UIW_STRING(1, 1, 5, ""), "C"));
  auto* g3 = g2->Add(named(new UIW_GROUP(1, 2, 20, 2, "G3"), "G3"));
  g3->Add(named(new UIW_STRING(1, 0, 5, ""), "D"));
  g2->Add(named(new UIW_STRING(30, 1, 5, ""), "E"));
  g1->Add(named(new UIW_STRING(1, 8, 5, ""), "F"));
  window.Add(named(new UIW_STRING(1, 13, 5, ""), "H"));

  C_FIELD_ITERATOR walk(&window);
  std::vector<std::string> seen;
  // A group is returned before its contents. When G2 is done, the walk goes on with F in G1 and
  // then with H in the window; D is missing because G3 is not entered.
  for (UI_WINDOW_OBJECT* at = walk.First(); at != nullptr; at = walk.Next()) seen.push_back(at->StringId());
  const std::vector<std::string> expected = {"A", "G1", "B", "G2", "C", "G3", "E", "F", "H"};
  EXPECT_EQ(seen, expected);
  // A second walk starts over.
  EXPECT_STREQ(walk.First()->StringId(), "A");

  PlainWindow empty;
  C_FIELD_ITERATOR none(&empty);
  EXPECT_EQ(none.First(), nullptr);
  // Next may be called even after First has found nothing; it answers null again.
  EXPECT_EQ(none.Next(), nullptr);
}

// An element with a range, as the frequency elements have.
class RangeElement : public ValueElement {
public:
  // These limits do not fit in 16 bits, so the field that shows them has to be a bignum. The last
  // argument is ignored.
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool) override {
    min = 403000000;
    max = 470000000;
    step = 12500;
    return 1;
  }
};

// The placeholder stands between two other fields, so the test also shows that its neighbours are
// left in the window.
TEST_F(WindowExchange, ABignumSpinTakesThePlaceholdersPlaceNameAndTheElementsRange) {
  PlainWindow window;
  window.Add(new UIW_STRING(1, 1, 10, "before"));
  UI_WINDOW_OBJECT* placeholder = window.Add(new UIW_STRING(4, 3, 14, ""));
  placeholder->SetStringId("WFI_TX_FREQ");
  window.Add(new UIW_STRING(1, 5, 10, "after"));
  // Copied beforehand, because the placeholder is gone once the spin control has taken its place.
  const UI_REGION place = placeholder->Region();
  RangeElement element;

  // The pointer is passed by reference and set to null, so the caller cannot go on using the
  // replaced object.
  UIW_BIGNUM* inner = MakeBignumSpin(placeholder, &element);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(placeholder, nullptr);
  UI_WINDOW_OBJECT* spin = window.Get("WFI_TX_FREQ");
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->ClassId(), kClassSpinControl);
  EXPECT_EQ(spin->Region(), place);
  // The control's delta is the element's step, and the range text of the inner field is made from
  // the element's minimum and maximum.
  EXPECT_EQ(static_cast<UIW_SPIN_CONTROL*>(spin)->Delta(), 12500);
  EXPECT_EQ(spin->First(), inner);
  // The spin control takes over the placeholder's name, and the inner field gets the same name
  // with _INT added. Looking up the old name therefore finds the control.
  EXPECT_STREQ(inner->StringId(), "WFI_TX_FREQ_INT");
  EXPECT_EQ(inner->RangeText(), "403000000..470000000");
  EXPECT_EQ(window.Children().size(), 3u) << "one object in the placeholder's stead";

  // No element, or nothing to replace: nothing changes.
  UI_WINDOW_OBJECT* none = nullptr;
  EXPECT_EQ(MakeBignumSpin(none, &element), nullptr);
  UI_WINDOW_OBJECT* other = window.Get("WFI_TX_FREQ");
  EXPECT_EQ(MakeBignumSpin(other, nullptr), nullptr);
  // Without an element the call returns null before it touches the pointer or the control.
  EXPECT_EQ(other, spin);
}

// An element whose range is 2..40 in steps of 2.
class EvenElement : public ValueElement {
public:
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool) override {
    min = 2;
    max = 40;
    step = 2;
    return 1;
  }
};

// Both ways of making the spin are tried: one takes the range from the element, the other is given
// 4..10. The step comes from the element in both, so it is 2 even with the given range.
TEST_F(WindowExchange, AnIntegerSpinTakesThePlaceholdersPlaceAndStepsByTheElementsStep) {
  struct Case {
    const char* name;
    bool ownRange;
    const char* rangeText;
    std::int16_t minimum, maximum;
  };
  const Case cases[] = {
      {"element's range", false, "2..40", 2, 40},
      {"own range, element's step", true, "4..10", 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own window, so the name WFI_COUNT and the count of one child start fresh.
    PlainWindow window;
    UI_WINDOW_OBJECT* placeholder = window.Add(new UIW_STRING(4, 3, 8, ""));
    placeholder->SetStringId("WFI_COUNT");
    const UI_REGION place = placeholder->Region();
    EvenElement element;
    DERI_INTEGER* inner =
        c.ownRange ? MakeIntegerSpinRange(placeholder, &element, 4, 10) : MakeIntegerSpin(placeholder, &element);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(placeholder, nullptr);
    UI_WINDOW_OBJECT* spin = window.Get("WFI_COUNT");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->ClassId(), kClassSpinControl);
    EXPECT_EQ(spin->Region(), place);
    EXPECT_EQ(spin->First(), inner);
    EXPECT_STREQ(inner->StringId(), "WFI_COUNT_INT");
    EXPECT_EQ(inner->RangeText(), c.rangeText);
    // The field keeps the element's address, not a copy of its value.
    EXPECT_EQ(inner->element, &element);
    EXPECT_EQ(inner->minimum, c.minimum);
    EXPECT_EQ(inner->maximum, c.maximum);
    EXPECT_EQ(inner->step, 2);
    EXPECT_EQ(window.Children().size(), 1u);
  }
  UI_WINDOW_OBJECT* none = nullptr;
  EvenElement element;
  // Without a placeholder both calls give null, even though an element is there.
  EXPECT_EQ(MakeIntegerSpin(none, &element), nullptr);
  EXPECT_EQ(MakeIntegerSpinRange(none, &element, 1, 2), nullptr);
}

TEST_F(WindowExchange, AnIntegerFieldTellsItsUserFunctionOfEachSpinStep) {
  // Static, so that the user function below can fill it without a capture. It is cleared first
  // because it keeps its contents if the test runs again in the same process.
  static std::vector<std::pair<EVENT_TYPE, std::int32_t>> heard;
  heard.clear();
  // Made with new and given to the window manager, because the steps are posted as events and not
  // sent to the control directly.
  auto* window = new PlainWindow;
  auto* field =
      new C_INTEGER_FIELD(0, 0, 8, 5, "0..9", 0, 0, [](UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
        // The user function is called for other events too; only the two step codes are noted.
        if (code == kEventSpinStepDown || code == kEventSpinStepUp) {
          std::int32_t value = 0;
          object->Information(kInfoGetValue, &value);
          heard.push_back({code, value});
        }
        return code;
      });
  auto* spin = window->Add(new UIW_SPIN_CONTROL(1, 1, 10, field, 1));
  Wm().Add(window);
  Settle();
  UI_EVENT up(kEvStepUp);
  // The target directs the posted event to the spin control, whichever field is current.
  up.target = spin;
  Post(up);
  UI_EVENT down(kEvStepDown);
  down.target = spin;
  Post(down);
  Post(down);
  // The user function hears each step with the value it gave.
  const std::vector<std::pair<EVENT_TYPE, std::int32_t>> expected = {
      {kEventSpinStepUp, 6}, {kEventSpinStepDown, 5}, {kEventSpinStepDown, 4}};
  // From 5, one step up gives 6 and two steps down give 5 and 4. The value is read inside the user
  // function, so it has already changed when the function is called.
  EXPECT_EQ(heard, expected);
}

TEST_F(WindowExchange, DisablingAFieldGreysItsWidget) {
  PlainWindow window;
  auto* field = window.Add(new UIW_STRING(1, 1, 10, "x"));
  EXPECT_EQ(IsNonSelectable(field), 0);
  DisableField(field);
  EXPECT_EQ(IsNonSelectable(field), 1);
  // The peer is the Qt widget behind the field. It is checked too, since the kit's own flag alone
  // would not grey it.
  ASSERT_NE(field->Peer(), nullptr);
  EXPECT_FALSE(field->Peer()->isEnabled());
}

TEST_F(WindowExchange, TheOneLineHelpersFindReadAndAddAsTheKitDoes) {
  auto* window = new PlainWindow;
  auto* label = window->Add(new UIW_PROMPT(1, 1, 10, "Group tone"));
  label->SetStringId("TXT_GR_GROUP");
  auto* box = window->Add(new UIW_BUTTON(1, 2, 10, "&Check", 0, 0, nullptr, kButtonCheck));
  box->SetStringId("WFI_BOX");
  auto* other = window->Add(new UIW_STRING(1, 3, 10, "x"));
  Wm().Add(window);
  Settle();

  EXPECT_EQ(FieldValueText(window, "TXT_GR_GROUP"), std::optional<std::string>("Group tone"));
  // A name that is not found gives no value, which can be told from a field whose text is empty. A
  // null window is answered in the same way.
  EXPECT_EQ(FieldValueText(window, "TXT_NONE"), std::nullopt);
  EXPECT_EQ(FieldValueText(nullptr, "TXT_GR_GROUP"), std::nullopt);
  EXPECT_EQ(FindChild(window, "WFI_BOX"), box);
  EXPECT_EQ(FindChild(window, "WFI_NONE"), nullptr);
  EXPECT_EQ(FindChild(nullptr, "WFI_BOX"), nullptr);

  // A person ticks the box: the selected bit follows.
  EXPECT_EQ(IsSelectedObject(box), 0);
  ASSERT_NE(box->Peer(), nullptr);
  // A real mouse click on the widget, so the path from Qt back to the kit's selected bit is
  // tested. The window was added and settled above for this.
  QTest::mouseClick(box->Peer(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(IsSelectedObject(box), 1);
  EXPECT_EQ(IsSelectedObject(nullptr), 0);

  // Adding a child that is there already makes it current, nothing more.
  EXPECT_EQ(AddObjectTo(window, other), other);
  EXPECT_EQ(window->Current(), other);
  // Still the label, the box and the string: the second Add did not make a fourth child.
  EXPECT_EQ(window->Children().size(), 3u);
  EXPECT_EQ(AddObjectTo(nullptr, other), nullptr);

  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Leading blanks and a sign are accepted, and reading stops at the first character that is not a
  // digit, so "  -7x" gives -7. Text without a number, or null, gives 0. Values too large for 32
  // bits stop at the nearest limit. The lowest is written as -2147483647 - 1 because 2147483648
  // does not fit in a 32-bit int.
  for (const Case& c :
       {Case{"12", 12}, Case{"  -7x", -7}, Case{"+3", 3}, Case{"", 0}, Case{"abc", 0},
        Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}, Case{nullptr, 0}}) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "null");
    EXPECT_EQ(TextToLong(c.text), c.value);
  }
}

}  // namespace
}  // namespace kvt::test
