// What a user's clicks, typing and choices on the kit's fields become:
// the events their user functions hear and the values their windows get.

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "tests/kit/fields_fixture.h"

namespace kvt::test {
namespace {

// Plays clicks, keys and choices on shown windows and checks two logs: the events each object's
// user function heard, and the deliveries that say which object got which event. A field's select
// or change is heard first, and the value of a button or item then goes to the window. Most tests
// share this dialog, whose ranges, deltas and values are the numbers they expect. The logs keep
// growing during a test, so a test clears them just before the step it measures.
constexpr const char* kDialog = R"(
window W_TEST size 60x14 text "Fields" nomaximize
  string  WFI_NAME   at 1,0 size 20x1 text "abc" call callback
  check   WFB_TICK   at 1,1 size 20x1 text "Tick" call callback
  group   GRP_MODE   at 1,2 size 20x4 text "Mode"
    option WFB_A at 1,1 size 8x1 text "A" call callback
    option WFB_B at 1,2 size 8x1 text "B" selected call callback
  end
  combo   WFI_PORT   at 24,0 size 16x1 call callback
    item  WFB_COM1 text "COM1" value 30030 send call callback
    item  WFB_COM2 text "COM2" value 30031 send call callback
  end
  list    WFI_LIST   at 24,2 size 16x5 call callback
    item  LST_ONE text "one" call callback buttonflags 16
    item  LST_TWO text "two" call callback buttonflags 16
  end
  integer WFI_COUNT  at 1,7 size 10x1 range "1..128" text "1" call callback
  spin    WFI_STEPS  at 24,8 size 10x1 delta 5 call callback
    integer WFI_STEPS_INT range "0..100" text "7"
  end
  button  BTN_OK     at 1,12 size 12x1 text "OK" value 10000 send call callback
  button  BTN_CANCEL at 16,12 size 12x1 text "Cancel" value 10001 send
end
)";

class FieldsInput : public FieldsFixture {};

TEST_F(FieldsInput, PushButtonSelectsThenSendsItsValueToItsWindow) {
  UIW_WINDOW* w = Show(kDialog);
  ASSERT_NE(w, nullptr);
  Screenshot(w, "dialog");
  // Drops what showing the window delivered, so that the checks below see the click alone.
  deliveries.clear();
  Click("BTN_OK");
  // The first click also brings the focus, so kEvEnter comes before the select.
  EXPECT_EQ(HeardBy("BTN_OK"), (std::vector<EVENT_TYPE>{kEvEnter, kEvSelect}));
  const std::vector<std::string> targets = TargetsOf(10000);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], "W_TEST");
  // The select reached the button before its value reached the window.
  auto select = std::find(deliveries.begin(), deliveries.end(), Delivery{kEvSelect, "BTN_OK"});
  auto value = std::find(deliveries.begin(), deliveries.end(), Delivery{10000, "W_TEST"});
  // Both entries are in one log, so their positions give the order. A missing select would be
  // found at end(), behind the value, and fail here too.
  EXPECT_LT(select - deliveries.begin(), value - deliveries.begin());
}

TEST_F(FieldsInput, CheckAndOptionButtonsKeepTheirStateInQt) {
  Show(kDialog);
  auto* tick = Get<UIW_BUTTON>("WFB_TICK");
  auto* a = Get<UIW_BUTTON>("WFB_A");
  auto* b = Get<UIW_BUTTON>("WFB_B");
  // The status is a set of bits, so the selected bit is masked out instead of comparing the whole
  // status.
  EXPECT_EQ(tick->Status() & kStatusSelected, 0);
  EXPECT_NE(b->Status() & kStatusSelected, 0) << "the layout's selected option";

  Click("WFB_TICK");
  EXPECT_NE(tick->Status() & kStatusSelected, 0);
  Click("WFB_TICK");
  EXPECT_EQ(tick->Status() & kStatusSelected, 0);

  Click("WFB_A");
  EXPECT_NE(a->Status() & kStatusSelected, 0);
  EXPECT_EQ(b->Status() & kStatusSelected, 0) << "options of one group are exclusive";
  Click("WFB_A");
  EXPECT_NE(a->Status() & kStatusSelected, 0) << "a second click keeps the option selected";
  // One enter for two clicks, since the focus stayed on the option, but a select for each click,
  // even the one that changed nothing.
  EXPECT_EQ(HeardBy("WFB_A"), (std::vector<EVENT_TYPE>{kEvEnter, kEvSelect, kEvSelect}));

  // The program moves the selection itself.
  b->SetStatus(kStatusSelected);
  // The new option is switched on before the old one is switched off, so the group is not left
  // without a selection in between. Both changes must reach the Qt radio buttons.
  a->ClearStatus(kStatusSelected);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(b->Peer())->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(a->Peer())->isChecked());
}

TEST_F(FieldsInput, EnterInAStringSelectsIt) {
  Show(kDialog);
  Click("WFI_NAME");
  Type("WFI_NAME", "de");
  Enter("WFI_NAME");
  EXPECT_EQ(Text("WFI_NAME"), "abcde");
  // The typed letters cause no event of their own here; Enter gives the one select. The kEvEnter
  // seen in the HeardBy checks is not part of this list.
  EXPECT_EQ(HeardInput(), (std::vector<Heard>{{"WFI_NAME", kEvSelect}}));
}

// Enter goes to the focused field first. If the field has a use for it, as those with a user
// function here do, OK is not pressed; a focused push button takes it for itself; otherwise OK
// gets it. Escape goes to Cancel from each field tried.
TEST_F(FieldsInput, EnterPressesOkAndEscapeCancelWhereTheFocusedFieldLeavesThem) {
  constexpr const char* kPlain = R"(
window W_KEYS size 40x6 text "Keys" nomaximize
  string  WFI_PLAIN   at 1,0 size 20x1 text "x"
  integer WFI_NUMBER  at 1,1 size 10x1 range "1..9" text "1"
  button  BTN_OTHER   at 1,2 size 12x1 text "&Other" value 30040 send
  button  BTN_OK      at 1,4 size 12x1 text "OK" value 10000 send
  button  BTN_CANCEL  at 16,4 size 12x1 text "Cancel" value 10001 send
end
)";
  struct Case {
    const char* layout;
    const char* focus;
    int key;
    const char* typed;
    EVENT_TYPE sent;  // the value that reaches the window, 0: none
  };
  // WFI_NUMBER takes 1..9, so "5" lets Enter through to OK and "42" holds it back. Escape with the
  // same "42" still sends 10001, because leaving by Cancel does not depend on a valid value.
  const Case cases[] = {
      {kDialog, "WFB_TICK", Qt::Key_Return, nullptr, 10000},
      {kDialog, "WFI_PORT", Qt::Key_Enter, nullptr, 10000},
      // The field's own Enter: its user function acts on it.
      {kDialog, "WFI_NAME", Qt::Key_Return, nullptr, 0},
      {kDialog, "WFI_LIST", Qt::Key_Return, nullptr, 0},
      {kDialog, "WFI_STEPS", Qt::Key_Return, nullptr, 0},
      // A focused push button is the one Enter presses.
      {kDialog, "BTN_CANCEL", Qt::Key_Return, nullptr, 10001},
      {kDialog, "WFI_NAME", Qt::Key_Escape, nullptr, 10001},
      {kDialog, "WFB_TICK", Qt::Key_Escape, nullptr, 10001},
      {kPlain, "WFI_PLAIN", Qt::Key_Return, nullptr, 10000},
      {kPlain, "BTN_OTHER", Qt::Key_Return, nullptr, 30040},
      {kPlain, "WFI_NUMBER", Qt::Key_Return, "5", 10000},
      // A refused value stops the press.
      {kPlain, "WFI_NUMBER", Qt::Key_Return, "42", 0},
      {kPlain, "WFI_NUMBER", Qt::Key_Escape, "42", 10001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key) + (c.typed != nullptr ? c.typed : ""));
    // Each row gets a new window, and the last lines of the loop close it again, so that neither
    // text nor focus carries over to the next row.
    UIW_WINDOW* w = Show(c.layout);
    ASSERT_NE(w, nullptr);
    if (c.typed != nullptr) {
      auto* edit = qobject_cast<QLineEdit*>(Find(c.focus)->Peer());
      ASSERT_NE(edit, nullptr);
      // This replaces the whole text, so the field holds "42" and not "142" after its initial "1".
      // Rows with a typed text need a field whose Qt widget is a line edit.
      edit->setText(QString::fromLatin1(c.typed));
    }
    deliveries.clear();
    Press(c.focus, c.key);
    for (EVENT_TYPE value : {EVENT_TYPE{10000}, EVENT_TYPE{10001}, EVENT_TYPE{30040}}) {
      // Each row checks the three values, so it also shows that no other button was pressed. A row
      // with 0 matches none of them and expects three empty lists.
      EXPECT_EQ(TargetsOf(value).size(), value == c.sent ? 1u : 0u) << value;
    }
    w->Close();
    Settle();
  }
}

TEST_F(FieldsInput, EscapeInAWindowWithoutCancelActsAsItsCloseBox) {
  UIW_WINDOW* w = Show(R"(
window W_NOTICE size 30x4 text "Notice" nomaximize
  prompt  TXT_NOTE  at 1,0 size 20x1 text "Done."
  button  BTN_OK    at 1,2 size 12x1 text "OK" value 10000 send
end
)");
  ASSERT_NE(w, nullptr);
  deliveries.clear();
  // The focus is on OK, which Enter would press; Escape must close the window without sending the
  // value of OK.
  Press("BTN_OK", Qt::Key_Escape);
  EXPECT_TRUE(TargetsOf(10000).empty());
  EXPECT_EQ(Wm().FrontWindow(), nullptr) << "Escape closed the window as its close box does";
}

TEST_F(FieldsInput, AViewOnlyFieldReadsAsALabelAndTabPassesItBy) {
  Show(R"(
window W_VIEW size 40x4 text "View" nomaximize
  string  WFI_FIRST  at 1,0 size 20x1 text "a"
  string  WFD_SHOWN  at 1,1 size 10x1 readonly
  string  WFI_LAST   at 1,2 size 20x1 text "b"
end
)");
  auto* shown = qobject_cast<QLineEdit*>(Find("WFD_SHOWN")->Peer());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isReadOnly());
  EXPECT_FALSE(shown->hasFrame());
  // Without a focus policy the field is left out of the tab order, which the Tab press below
  // relies on.
  EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
  // A text longer than the field shows its beginning.
  Find("WFD_SHOWN")->SetText("QM472-UHF20A00 and more");
  // A Qt line edit puts the cursor at the end of a new text and scrolls to it. With 23 characters
  // in a field 10 wide the beginning would be out of sight, so the cursor has to be back at 0.
  EXPECT_EQ(shown->cursorPosition(), 0);
  Press("WFI_FIRST", Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find("WFI_LAST")->Peer());
}

TEST_F(FieldsInput, ChoosingAComboItemSelectsItAndSendsItsValue) {
  Show(kDialog);
  auto* combo = Get<UIW_COMBO_BOX>("WFI_PORT");
  auto* box = qobject_cast<QComboBox*>(combo->Peer());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1).toStdString(), "COM2");
  deliveries.clear();
  HeardLog().clear();
  // A user's choice: the item becomes current in Qt and activated fires.
  box->setCurrentIndex(1);
  // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
  // the test emits it itself. The index has to be set first, so that the item is already current
  // when the signal arrives.
  emit box->activated(1);
  Settle();
  EXPECT_EQ(combo->Current(), Find("WFB_COM2"));
  EXPECT_EQ(combo->Text(), "COM2");
  EXPECT_NE(Find("WFB_COM2")->Status() & kStatusSelected, 0);
  // The item's select comes before the combo's change, so the user function of the combo runs
  // after that of the chosen item.
  EXPECT_EQ(HeardInput(), (std::vector<Heard>{{"WFB_COM2", kEvSelect}, {"WFI_PORT", kEvChanged}}));
  // 30031 is the value of the chosen item, and it goes to the window, not to the combo that holds
  // the item.
  EXPECT_EQ(TargetsOf(30031), (std::vector<std::string>{"W_TEST"}));
}

TEST_F(FieldsInput, ListEntriesReportClickDoubleClickAndEnter) {
  Show(kDialog);
  auto* list = Get<UIW_VT_LIST>("WFI_LIST");
  auto* view = qobject_cast<QListWidget*>(list->Peer());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->count(), 2);
  view->activateWindow();
  const QRect second = view->visualItemRect(view->item(1));
  // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
  // the list widget itself.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
  Settle();
  EXPECT_EQ(list->Current(), Find("LST_TWO"));
  EXPECT_NE(Find("LST_TWO")->Status() & kStatusSelected, 0);
  EXPECT_EQ(Find("LST_ONE")->Status() & kStatusSelected, 0);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
  Settle();
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  Settle();
  std::vector<EVENT_TYPE> codes = HeardBy("LST_TWO");
  // The clicks bring selects as well; they are taken out, because the check is about the double
  // select and the activate alone.
  codes.erase(std::remove(codes.begin(), codes.end(), kEvSelect), codes.end());
  EXPECT_EQ(codes, (std::vector<EVENT_TYPE>{kEvDoubleSelect, kEvActivate}))
      << "one double select and one activate, no second activate from the double click";
}

TEST_F(FieldsInput, ALongListEntryScrollsSidewaysAndIsNotCut) {
  Show(R"(
window W_LINES size 30x6 text "Lines" nomaximize
  list WFI_LINES at 0,0 size 30x5
    item LST_SHORT text "short"
    item LST_LONG text "Error: the emergency revert channel must have no transmit signalling, and more"
  end
end
)");
  auto* view = qobject_cast<QListWidget*>(Find("WFI_LINES")->Peer());
  ASSERT_NE(view, nullptr);
  Settle();
  EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
  const int needed = view->fontMetrics().horizontalAdvance(view->item(1)->text());
  // The entry must really be wider than the view, otherwise the scroll bar checks below would
  // prove nothing.
  EXPECT_GT(needed, view->viewport()->width());
  // At its maximum the bar has moved the content by that many pixels, and the viewport shows its
  // own width beyond that; the sum is the furthest point a user can see.
  EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), needed)
      << "the scroll bar reaches the end of the longest line";
  EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
}

// A number is checked when the user leaves the field or presses Enter. A refused one brings up a
// message box, restores the last accepted text and focus, and drops the click that caused the
// check.
TEST_F(FieldsInput, RefusedNumberDropsTheClickThatLeftIt) {
  Show(kDialog);
  Click("WFI_COUNT");
  Type("WFI_COUNT", "00");  // "100": in range
  EXPECT_EQ(Text("WFI_COUNT"), "100");
  Click("BTN_OK");
  // The accepted value is the counterpart to the refusal below: the same click on OK gets through
  // and no box appears. It also makes 100 the text to go back to.
  EXPECT_EQ(TargetsOf(10000).size(), 1u);
  EXPECT_TRUE(boxes.empty());

  deliveries.clear();
  Click("WFI_COUNT");
  Type("WFI_COUNT", "0");  // "1000": out of range
  EXPECT_EQ(Text("WFI_COUNT"), "1000");
  // The answer is set up before the click, because the box comes up while the click is being
  // handled.
  Answer(true);
  Click("BTN_OK");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("\"1000\""), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("1..128"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(TargetsOf(10000).empty()) << "the click on OK after the refused value is dropped";
  // The text goes back to 100, accepted when the focus left the field, and not to the "1" of the
  // layout.
  EXPECT_EQ(Text("WFI_COUNT"), "100") << "the text goes back to the last accepted one";
  EXPECT_TRUE(Find("WFI_COUNT")->Peer()->hasFocus()) << "the focus goes back to the field";
  // The validating mark must be gone once the check is over, even when the value was refused.
  EXPECT_EQ(Find("WFI_COUNT")->Status() & kStatusValidating, 0);

  // Not a number at all: refused the same way.
  boxes.clear();
  Type("WFI_COUNT", "x");
  Answer(true);
  Enter("WFI_COUNT");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("not a valid number"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(Text("WFI_COUNT"), "100");
  std::vector<EVENT_TYPE> heard = HeardBy("WFI_COUNT");
  // The log was not cleared in this test, so this also shows that leaving the field with a good
  // value is no select.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kEvSelect), 0)
      << "a refused Enter never reaches the user function";
}

TEST_F(FieldsInput, SpinArrowsAndKeysStepTheInnerField) {
  Show(kDialog);
  auto* spin = Get<UIW_SPIN_CONTROL>("WFI_STEPS");
  auto* inner = Get<UIW_INTEGER>("WFI_STEPS_INT");
  QList<QToolButton*> arrows = spin->Peer()->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  // The arrows are told apart by their direction, so the test does not depend on the order in
  // which Qt lists the children.
  QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
  QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
  QTest::mouseClick(up, Qt::LeftButton);
  Settle();
  // The field starts at 7 and the delta is 5, so one step gives 12.
  EXPECT_EQ(inner->Value(), 12) << "the kit's step adds the delta";
  QTest::mouseClick(down, Qt::LeftButton);
  QTest::mouseClick(down, Qt::LeftButton);
  Settle();
  EXPECT_EQ(inner->Value(), 2);
  QTest::mouseClick(down, Qt::LeftButton);
  Settle();
  // 2 - 5 would be -3; the range 0..100 holds the value at 0.
  EXPECT_EQ(inner->Value(), 0) << "the kit's own step stops at the range";
  inner->Peer()->setFocus();
  QTest::keyClick(inner->Peer(), Qt::Key_Up);
  QTest::keyClick(inner->Peer(), Qt::Key_PageUp);
  Settle();
  // From 0, Up adds the delta of 5 and Page Up adds 10, which gives 15.
  EXPECT_EQ(inner->Value(), 15) << "Up steps by the delta, Page Up by the page step";
  std::vector<EVENT_TYPE> codes = HeardBy("WFI_STEPS");
  // Enter and leave events depend on where the focus goes, not on the steps, so they are taken out
  // before comparing.
  codes.erase(
      std::remove_if(codes.begin(), codes.end(), [](EVENT_TYPE c) { return c == kEvEnter || c == kEvLeave; }),
      codes.end());
  // The third step down is reported like the others, although the range cut it short. Keys report
  // the same step events as the arrows.
  EXPECT_EQ(codes,
            (std::vector<EVENT_TYPE>{kEvStepUp, kEvStepDown, kEvStepDown, kEvStepDown, kEvStepUp, kEvPageUp}));

  // Typing and Enter in the inner field: the field's select, then the spin control's.
  HeardLog().clear();
  inner->SetText("10");
  Click("WFI_STEPS_INT");
  Type("WFI_STEPS_INT", "0");
  // "10" with a typed "0" is 100, the top of the range, so Enter is accepted and goes on to the
  // spin control.
  Enter("WFI_STEPS_INT");
  EXPECT_EQ(inner->Value(), 100);
  EXPECT_EQ(HeardBy("WFI_STEPS"), (std::vector<EVENT_TYPE>{kEvSelect}));

  // Leaving the inner field with a change: the field's -13, then 1005 to the spin control.
  HeardLog().clear();
  Type("WFI_STEPS_INT", "");
  inner->Peer()->setFocus();
  QTest::keyClick(inner->Peer(), Qt::Key_Backspace);
  // Backspace turned 100 into 10; the click on another field takes the focus away, and that is
  // when the change is accepted and told to the spin control.
  Click("WFI_NAME");
  EXPECT_EQ(inner->Value(), 10);
  EXPECT_EQ(HeardBy("WFI_STEPS"), (std::vector<EVENT_TYPE>{kEvChanged}));

  // A tuning range passed as scroll information (32 bits).
  UI_EVENT info(kEvScrollInfo);
  // The first number is the value, the second and third are the range and the last is the step:
  // 70000 + 250 = 70250 below. 70000 does not fit in 16 bits, so a narrower field anywhere on the
  // way would show here.
  info.scrollInfo = {70000, 0, 100000, 1000, 250};
  spin->Event(info);
  EXPECT_EQ(inner->Value(), 70000);
  EXPECT_EQ(inner->RangeText(), "0..100000");
  QTest::mouseClick(up, Qt::LeftButton);
  Settle();
  // The arrow uses the new step of 250, not the delta of 5 from the layout.
  EXPECT_EQ(inner->Value(), 70250);
}

TEST_F(FieldsInput, ScrollBarMovesTellTheirWindowByHowMuch) {
  UIW_WINDOW* w = Show(R"(
window W_SCROLL size 20x8
  scrollbar NUMID_VT_SCROLL at 18,0 size 1x8 range "0..100" value 10
  icon ICN_Q at 1,1 size 6x3 image QUESTION text "Sure?"
end
)");
  auto* bar = Get<UIW_SCROLL_BAR>("NUMID_VT_SCROLL");
  auto* slider = qobject_cast<QAbstractSlider*>(bar->Peer());
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(bar->Value(), 10);
  deliveries.clear();
  // The action goes through the slider as a user's click does, unlike setting its value. One
  // single step moves 10 to 11.
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the user's click on the arrow
  Settle();
  EXPECT_EQ(TargetsOf(kEvScrollVertical), (std::vector<std::string>{"W_SCROLL"}));
  EXPECT_EQ(bar->Value(), 11);
  std::int32_t value = 50;
  bar->Information(kInfoSetValue, &value);
  Settle();
  // The count is still the one from the user's step, as the log was not cleared in between. A
  // program that sets the bar from its own scroll handler therefore does not call itself again.
  EXPECT_EQ(TargetsOf(kEvScrollVertical).size(), 1u) << "the program's own move tells nobody";
  EXPECT_EQ(Text("ICN_Q"), "Sure?");
  Screenshot(w, "scroll_and_icon");
}

// A spin control that wraps at its top as the program's own class does:
// at the limit it consumes the step before the kit can make it.
class WrappingSpin : public UIW_SPIN_CONTROL {
public:
  using UIW_SPIN_CONTROL::UIW_SPIN_CONTROL;
  // The current value is asked for before the base class sees the event, since the base class is
  // what makes the step. At 16 or more a step up sets 1 and returns without calling it; everything
  // else is passed on. The limits 16 and 1 are fixed here and have to agree with the inner field's
  // range.
  EVENT_TYPE Event(const UI_EVENT& event) override {
    std::int32_t value = 0;
    Information(kInfoGetValue, &value);
    if (event.type == kEvStepUp && value >= 16) {
      std::int32_t low = 1;
      Information(kInfoSetValue, &low);
      return event.type;
    }
    return UIW_SPIN_CONTROL::Event(event);
  }
};

TEST_F(FieldsInput, AnOverrideThatConsumesTheStepKeepsTheKitFromStepping) {
  UIW_WINDOW* w = Show("window W_WRAP size 20x2\nend\n");
  ASSERT_NE(w, nullptr);
  // Starting at 15 gives one ordinary step to 16 through the base class before the second click
  // meets the wrap.
  auto* inner = new UIW_INTEGER(0, 0, 6, 15, "1..16");
  inner->SetStringId("WFI_WRAP_INT");
  auto* spin = new WrappingSpin(1, 0, 8, inner, 1);
  spin->SetStringId("WFI_WRAP");
  w->Add(spin);
  Settle();
  QToolButton* up = nullptr;
  for (QToolButton* b : spin->Peer()->findChildren<QToolButton*>()) {
    if (b->arrowType() == Qt::UpArrow) up = b;
  }
  ASSERT_NE(up, nullptr);
  QTest::mouseClick(up, Qt::LeftButton);
  Settle();
  EXPECT_EQ(inner->Value(), 16);
  QTest::mouseClick(up, Qt::LeftButton);
  Settle();
  // The range would allow 1 to 16, so a base class step made after the wrap would show as 2.
  EXPECT_EQ(inner->Value(), 1) << "16 wraps to 1; the kit did not step it to 17 or hold it at 16";
}

}  // namespace
}  // namespace kvt::test
