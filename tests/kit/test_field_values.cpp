// What the fields hold and show: number values and their texts, the text
// field's limit, combo and list entries kept by the program.

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include "tests/kit/fields_fixture.h"

namespace kvt::test {
namespace {

using FieldValues = FieldsFixture;

// Shows small windows from layout texts, then drives each field through Information, Event and
// SetText and compares the kit's value and text with the Qt widget behind it. Show comes first in
// each test, because Find and Get look the fields up by the names in the layout. Values travel
// through an untyped pointer, so the variable's type has to match the field: a 32-bit integer, a
// UI_BIGNUM or a double. Step requests take a 32-bit delta whatever the field holds.
TEST_F(FieldValues, NumberFieldsParseTheirTextsAndWriteTheirNormalForm) {
  Show(R"(
window W_NUM size 40x6
  integer WFI_INT  at 0,0 size 10x1 text "007"
  bignum  WFI_FREQ at 0,1 size 14x1 decimals 5 text "403.0125"
  real    WFI_REAL at 0,2 size 10x1 text "12.50"
  real    WFI_DEC  at 0,3 size 10x1 decimals 2 text "1"
end
)");
  auto* integer = Get<UIW_INTEGER>("WFI_INT");
  std::int32_t value = 0;
  integer->Information(kInfoGetValue, &value);
  EXPECT_EQ(value, 7);
  // The leading zeros do not disturb the value read above; this event replaces the text with the
  // one the value itself gives.
  integer->Event(UI_EVENT(kEvRewriteText));
  EXPECT_EQ(Text("WFI_INT"), "7") << "-10 writes the normal form";
  value = -42;
  integer->Information(kInfoSetValue, &value);
  EXPECT_EQ(Text("WFI_INT"), "-42");
  // No range is set here, so the step is plain addition: -42 + 2 = -40.
  std::int32_t delta = 2;
  integer->Information(kInfoStepUp, &delta);
  EXPECT_EQ(integer->Value(), -40);

  auto* frequency = Get<UIW_BIGNUM>("WFI_FREQ");
  UI_BIGNUM big;
  frequency->Information(kInfoGetValue, &big);
  // The scaled value counts hundred-millionths: 403.0125 * 100000000 = 40301250000. The field's
  // five decimals affect the text, not this number.
  EXPECT_EQ(big.Scaled(), 40301250000);
  frequency->Event(UI_EVENT(kEvRewriteText));
  EXPECT_EQ(Text("WFI_FREQ"), "403.01250") << "five decimals from the number flags";
  UI_BIGNUM next = UI_BIGNUM::FromDouble(470.5);
  // Setting a value writes the text at once, padded to five decimals, with no rewrite event
  // needed.
  frequency->Information(kInfoSetValue, &next);
  EXPECT_EQ(Text("WFI_FREQ"), "470.50000");

  auto* real = Get<UIW_REAL>("WFI_REAL");
  EXPECT_DOUBLE_EQ(real->Value(), 12.5);
  real->Event(UI_EVENT(kEvRewriteText));
  EXPECT_EQ(Text("WFI_REAL"), "12.5") << "no decimals set: the shortest text";
  // The delta counts thousandths, so 250 is 0.25 and 12.5 goes down to 12.25.
  delta = 250;
  real->Information(kInfoStepDown, &delta);
  EXPECT_EQ(Text("WFI_REAL"), "12.25") << "a real steps by the delta in thousandths";
  double d = 3;
  Get<UIW_REAL>("WFI_DEC")->Information(kInfoSetValue, &d);
  EXPECT_EQ(Text("WFI_DEC"), "3.00");

  // An empty text is 0.
  integer->SetText("");
  EXPECT_EQ(integer->Value(), 0);
}

// A step that would cross a bound gives the bound itself, not an unchanged value. Rows that stay
// inside the range show that ordinary steps are not pulled to a bound.
TEST_F(FieldValues, SteppingPastEitherBoundStopsAtIt) {
  Show(R"(
window W_STEP size 40x4
  integer WFI_INT  at 0,0 size 10x1 range "1..128"
  bignum  WFI_FREQ at 0,1 size 14x1 decimals 5 range "403.0..470.0"
  real    WFI_REAL at 0,2 size 10x1 decimals 2 range "-1.5..2.5"
end
)");
  struct Case {
    const char* field;
    const char* start;
    std::int32_t request;
    std::int32_t delta;
    const char* expected;
  };
  // 127 + 5 would be 132 and stops at 128; 3 - 200 stops at 1. A bignum steps in whole units, so
  // 469.5 + 2 = 471.5 stops at 470. A real steps in thousandths: 2.4 + 0.5 = 2.9 stops at 2.5,
  // while 0 - 0.25 stays as it is.
  const Case cases[] = {
      {"WFI_INT", "127", kInfoStepUp, 5, "128"},
      {"WFI_INT", "3", kInfoStepDown, 200, "1"},
      {"WFI_INT", "100", kInfoStepUp, 5, "105"},
      {"WFI_FREQ", "469.5", kInfoStepUp, 2, "470.00000"},
      {"WFI_FREQ", "404.5", kInfoStepDown, 100, "403.00000"},
      {"WFI_FREQ", "410.5", kInfoStepUp, 1, "411.50000"},
      {"WFI_REAL", "2.4", kInfoStepUp, 500, "2.50"},
      {"WFI_REAL", "0", kInfoStepDown, 5000, "-1.50"},
      {"WFI_REAL", "0", kInfoStepDown, 250, "-0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " from " << c.start << " by " << c.delta);
    UI_WINDOW_OBJECT* field = Find(c.field);
    // Each row sets its own start, so no row depends on the result of the one before.
    field->SetText(c.start);
    std::int32_t delta = c.delta;
    field->Information(c.request, &delta);
    EXPECT_EQ(Text(c.field), c.expected);
  }
}

TEST_F(FieldValues, TimeFieldsRefuseMinuteSixty) {
  UIW_WINDOW* w = Show("window W_TIME size 20x2\nend\n");
  // The time is hour 0, minute 4, second 50; a zero hour is left out of the text, which gives
  // "4:50".
  auto* time = new UIW_TIME(0, 0, 8, UI_TIME{0, 4, 50, 0}, "0:00..5:00");
  time->SetStringId("WFI_TIME");
  w->Add(time);
  Settle();
  EXPECT_EQ(Text("WFI_TIME"), "4:50");
  std::int32_t ten = 10;
  time->Information(kInfoStepUp, &ten);
  EXPECT_EQ(Text("WFI_TIME"), "5:00");
  // The step ended exactly on the upper bound, and a value equal to the bound is still valid.
  EXPECT_EQ(time->Validate(false), 0);
  time->SetText("5:10");
  // Validate tells the two refusals apart: 2 for a readable time outside the range, 1 for a text
  // that is no time.
  EXPECT_EQ(time->Validate(false), 2) << "above the range";
  time->SetText("4:60");
  EXPECT_EQ(time->Validate(false), 1) << "no second 60";
  UI_TIME bad{0, 60, 0, 0};
  time->Information(kInfoSetValue, &bad);
  EXPECT_EQ(Text("WFI_TIME"), "0:00") << "a time the kit cannot hold shows as an empty time";
  // With an hour present the text has three parts, and minutes and seconds are padded to two
  // digits.
  UI_TIME hours{1, 2, 3, 0};
  time->SetValue(hours);
  EXPECT_EQ(Text("WFI_TIME"), "1:02:03");
}

TEST_F(FieldValues, TextFieldKeepsItsMaximumAndViewOnly) {
  Show(R"(
window W_TXT size 30x6
  text WFI_NOTES at 0,0 size 30x3 length 10 text "short"
  text WFI_LOG   at 0,3 size 30x3 readonly text "line one\nline two"
end
)");
  auto* notes = Get<UIW_TEXT>("WFI_NOTES");
  auto* edit = qobject_cast<QPlainTextEdit*>(notes->Peer());
  edit->setFocus();
  // Typing has to go on after "short": five characters are there, so five of the nine typed ones
  // fit within the limit of ten.
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "123456789");
  EXPECT_EQ(notes->Text().size(), 10u) << notes->Text();
  // The limit holds for the program's texts too: the first ten characters stay and the rest is
  // cut.
  notes->SetText("much longer than ten");
  EXPECT_EQ(notes->Text(), "much longe");
  auto* log = qobject_cast<QPlainTextEdit*>(Find("WFI_LOG")->Peer());
  EXPECT_TRUE(log->isReadOnly());
  // The layout is a raw string, so it holds a backslash and an n; the expected text has a real
  // line break, which shows that reading the layout converts it.
  EXPECT_EQ(Text("WFI_LOG"), "line one\nline two");
}

TEST_F(FieldValues, ComboEntriesFollowTheProgramsChanges) {
  Show(R"(
window W_COMBO size 30x2
  combo WFI_SQ at 0,0 size 12x1
    item WFB_1 text "1"
    item WFB_2 text "2" selected
    item WFB_3 text "3"
  end
end
)");
  auto* combo = Get<UIW_COMBO_BOX>("WFI_SQ");
  auto* box = qobject_cast<QComboBox*>(combo->Peer());
  EXPECT_EQ(combo->Current(), Find("WFB_2")) << "the layout's selected item is current";
  EXPECT_EQ(box->currentIndex(), 1);

  // Taking out the current item: the next one becomes current.
  UI_WINDOW_OBJECT* two = Find("WFB_2");
  // Subtract takes the item out without deleting it, so the pointer fetched above can be used to
  // put it back.
  combo->Subtract(two);
  EXPECT_EQ(combo->Current(), Find("WFB_3"));
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText().toStdString(), "3");
  // Putting it back through -400, as the file dialog does.
  UI_EVENT put(kEvAddObject);
  put.object = two;
  combo->Event(put);
  // The item returns at the end, not at its old place: the order is now WFB_1, WFB_3, WFB_2.
  EXPECT_EQ(box->itemText(2).toStdString(), "2");
  EXPECT_EQ(combo->Current(), Find("WFB_2")) << "an added item that is already there becomes current";
  combo->Add(Find("WFB_1"));
  EXPECT_EQ(box->currentIndex(), 0) << "adding an item that is there makes it current";

  // Texts and flags show at once.
  Find("WFB_3")->SetText("three");
  EXPECT_EQ(box->itemText(1).toStdString(), "three");
  Find("WFB_3")->SetFlags(kFlagNonSelectable);
  // An entry's enabled state is kept in the model of the combo box, so the check has to go through
  // it.
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  EXPECT_FALSE(model->item(1)->isEnabled());
  // Deleting the current item: the previous one at the end.
  combo->Add(Find("WFB_2"));
  // The item is deleted while still in the combo, without Subtract; its entry must vanish from the
  // Qt box as well.
  delete Find("WFB_2");
  EXPECT_EQ(combo->Current(), Find("WFB_3"));
  EXPECT_EQ(box->count(), 2);
}

TEST_F(FieldValues, ListsSortEmptyAndKeepTheirSelection) {
  Show(R"(
window W_LIST size 30x8
  list WFI_NAMES at 0,0 size 20x6
    item N_C text "Charlie"
    item N_A text "Alpha" selected
    item N_B text "Bravo"
  end
end
)");
  auto* list = Get<UIW_VT_LIST>("WFI_NAMES");
  auto* view = qobject_cast<QListWidget*>(list->Peer());
  EXPECT_NE(Find("N_A")->Status() & kStatusSelected, 0);
  // The order comes from the caller's less-than on the kit objects; Charlie, Alpha, Bravo becomes
  // Alpha, Bravo, Charlie in both the view and the child list.
  list->Sort([](const UI_WINDOW_OBJECT* a, const UI_WINDOW_OBJECT* b) { return a->Text() < b->Text(); });
  ASSERT_EQ(view->count(), 3);
  EXPECT_EQ(view->item(0)->text().toStdString(), "Alpha");
  EXPECT_EQ(view->item(2)->text().toStdString(), "Charlie");
  EXPECT_EQ(list->First(), Find("N_A")) << "the kit's child order follows the sort";
  EXPECT_NE(Find("N_A")->Status() & kStatusSelected, 0) << "the selection survives the sort";
  // After the sort Bravo is in row 1, so selecting the kit object must select that row.
  Find("N_B")->SetStatus(kStatusSelected);
  EXPECT_TRUE(view->item(1)->isSelected());
  // A string entry in a list.
  auto* entry = new UIW_STRING(0, 0, 10, "Delta");
  // A later entry goes to the end; the sort was done once and is not a lasting order.
  list->Add(entry);
  EXPECT_EQ(view->count(), 4);
  EXPECT_EQ(view->item(3)->text().toStdString(), "Delta");
  entry->SetText("Echo");
  EXPECT_EQ(view->item(3)->text().toStdString(), "Echo");
  // Emptying has to clear both sides, the rows of the view and the kit's children.
  list->Information(kInfoEmptyList, nullptr);
  EXPECT_EQ(view->count(), 0);
  EXPECT_EQ(list->First(), nullptr);
}

}  // namespace
}  // namespace kvt::test
