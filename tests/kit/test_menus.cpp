// The frame's menu bar, menus, tool bar and status bar: membership and order
// as items are taken out and put back, greyed items, and what choosing one
// sends.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "tests/kit/fields_fixture.h"

namespace kvt::test {
namespace {

// Each test shows this one text layout as a real Qt window, finds kit objects by the names given
// here, and compares them with the Qt widgets and actions behind them. Changes are made through
// the kit (Subtract, Add, flags, events) and read back from Qt, so the two sides are checked
// against each other. Menu items and tool buttons can share a value: M_OPEN and TBB_OPEN both
// carry 20010. What choosing them sends is read from the fixture's deliveries after Settle, so a
// test clears that record before an action whose value was already sent.
constexpr const char* kFrame = R"(
window W_MAIN frame size 80x20 text "Main"
  menubar MENU_BAR
    menu WFM_FILE text "&File"
      menuitem M_OPEN  text "&Open..."  value 20010 key "Ctrl+O"
      separator FILE_SEPARATOR
      menuitem M_EXIT  text "E&xit"     value 20070
    end
    menu WFM_EDIT text "&Edit"
      menuitem M_ONE   text "One"   value 20101
      menuitem M_TWO   text "Two"   value 20102
      submenu  ADD     text "Add"
        menuitem M_ADD_CHANNEL text "Channel" value 20150
      end
      menuitem M_THREE text "Three" value 20103
    end
  end
  toolbar TOOL_BAR
    button TBB_OPEN  at 0,0 size 4x1 text "Open" value 20010 send
    button TBB_EXIT  at 5,0 size 4x1 text "Exit" value 20070 send
  end
  statusbar STATUS_BAR
    prompt WFD_MODEL at 0,0 size 20x1 text "QM472"
    prompt WFD_SERIAL at 22,0 size 12x1 text "1234567"
  end
end
)";

// Reads the entries from Qt's own action list, so the order is the one the user sees. Separators
// have no useful text and become "-", and mnemonics keep their ampersand, as in "&File".
std::vector<std::string> ActionTexts(QWidget* widget) {
  std::vector<std::string> texts;
  for (QAction* action : widget->actions())
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  return texts;
}

// Gives null for a null object or one that is no menu container. ActionTexts uses its argument
// unchecked, so pass it only menus that exist.
QMenu* MenuOf(UI_WINDOW_OBJECT* object) {
  auto* menu = dynamic_cast<UI_MENU_CONTAINER*>(object);
  return menu != nullptr ? menu->Menu() : nullptr;
}

class Menus : public FieldsFixture {};

TEST_F(Menus, BarAndMenusShowTheLayoutsEntriesInOrder) {
  UIW_WINDOW* w = Show(kFrame);
  ASSERT_NE(w, nullptr);
  auto* main = qobject_cast<QMainWindow*>(w->Peer());
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->menuBar(), nullptr);
  EXPECT_EQ(main->menuBar(), Find("MENU_BAR")->Peer()) << "the layout's menu bar is the frame's";
  EXPECT_EQ(ActionTexts(main->menuBar()), (std::vector<std::string>{"&File", "&Edit"}));
  EXPECT_EQ(ActionTexts(MenuOf(Find("WFM_FILE"))), (std::vector<std::string>{"&Open...", "-", "E&xit"}));
  EXPECT_EQ(ActionTexts(MenuOf(Find("WFM_EDIT"))), (std::vector<std::string>{"One", "Two", "Add", "Three"}));
  // The submenu counts as one entry, "Add", in its parent's list; its own items appear only in its
  // own menu.
  EXPECT_EQ(ActionTexts(MenuOf(Find("ADD"))), (std::vector<std::string>{"Channel"}));
  auto* open = Get<UIW_POP_UP_ITEM>("M_OPEN");
  EXPECT_EQ(open->Action()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  // The item sits in ADD, not directly in WFM_EDIT, so the search by value has to go down into
  // submenus.
  EXPECT_EQ(dynamic_cast<UI_MENU_CONTAINER*>(Find("WFM_EDIT"))->FindByValue(20150), Find("M_ADD_CHANNEL"));
}

// Add appends, so an item does not return to its old place: One, Two, Add, Three loses One and
// Add, then ends as Two, Three, Add, One. The pointers are fetched first and stay usable because
// Subtract detaches an item without deleting it.
TEST_F(Menus, ItemsTakenOutComeBackAtTheEndOnce) {
  Show(kFrame);
  UI_WINDOW_OBJECT* edit = Find("WFM_EDIT");
  UI_WINDOW_OBJECT* one = Find("M_ONE");
  UI_WINDOW_OBJECT* add = Find("ADD");
  edit->Subtract(one);
  edit->Subtract(add);
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Two", "Three"}));
  edit->Subtract(one);  // not in the menu: nothing
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Two", "Three"}));
  edit->Add(add);
  edit->Add(one);
  edit->Add(one);  // already there: stays once
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Two", "Three", "Add", "One"}));
  // The same through the kit's events, as the main window sends them.
  UI_EVENT remove(kEvRemoveObject);
  remove.object = Find("M_TWO");
  edit->Event(remove);
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Three", "Add", "One"}));
  UI_EVENT put(kEvAddObject);
  // The removed item is still alive, so the same pointer can go into the second event.
  put.object = remove.object;
  edit->Event(put);
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Three", "Add", "One", "Two"}));
  // Deleting an item takes it out of its menu; its name stays known.
  delete Find("M_THREE");
  EXPECT_EQ(ActionTexts(MenuOf(edit)), (std::vector<std::string>{"Add", "One", "Two"}));
  // Cleared here so that only the lookup on the next line can leave an audit entry.
  audits.clear();
  EXPECT_EQ(edit->Get("M_THREE"), nullptr);
  EXPECT_TRUE(audits.empty()) << "a deleted item is no miss for the layout audit";
}

TEST_F(Menus, GreyedItemsAndMenusCannotBeChosen) {
  Show(kFrame);
  auto* exit = Get<UIW_POP_UP_ITEM>("M_EXIT");
  exit->SetFlags(kFlagNonSelectable);
  EXPECT_FALSE(exit->Action()->isEnabled());
  exit->ClearFlags(kFlagNonSelectable);
  EXPECT_TRUE(exit->Action()->isEnabled());
  // Through the information requests, as SetItemEnabled does it.
  std::uint16_t flag = kFlagNonSelectable;
  exit->Information(kInfoSetFlags, &flag);
  // Setting the flag through Information and announcing the change are two requests; the Qt action
  // is checked only after both.
  exit->Information(kInfoFlagsChanged, nullptr);
  EXPECT_FALSE(exit->Action()->isEnabled());
  // A whole menu.
  UI_WINDOW_OBJECT* edit = Find("WFM_EDIT");
  edit->SetFlags(kFlagNonSelectable);
  EXPECT_FALSE(MenuOf(edit)->menuAction()->isEnabled());
}

TEST_F(Menus, ChoosingAnItemOrToolButtonSendsItsValueToTheFrame) {
  Show(kFrame);
  deliveries.clear();
  Get<UIW_POP_UP_ITEM>("M_ADD_CHANNEL")->Action()->trigger();
  Settle();
  // The item is two menus deep, yet its value arrives at the frame and at no menu on the way.
  EXPECT_EQ(TargetsOf(20150), (std::vector<std::string>{"W_MAIN"}));
  // A greyed item sends nothing.
  auto* exit = Get<UIW_POP_UP_ITEM>("M_EXIT");
  exit->SetFlags(kFlagNonSelectable);
  // Qt ignores trigger() on a disabled action, so greying the item is enough to keep 20070 from
  // being sent.
  exit->Action()->trigger();
  Settle();
  EXPECT_TRUE(TargetsOf(20070).empty());

  // The shortcut of an item, typed in the frame.
  UIW_WINDOW* frame = dynamic_cast<UIW_WINDOW*>(Find("MENU_BAR")->Parent());
  ASSERT_NE(frame, nullptr);
  QWidget* top = frame->TopWidget();
  top->activateWindow();
  // Qt matches a shortcut only in the active window, so the key must wait for activation; the test
  // stops here if that takes over a second.
  ASSERT_TRUE(QTest::qWaitForWindowActive(top, 1000));
  QTest::keyClick(top, Qt::Key_O, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(TargetsOf(20010), (std::vector<std::string>{"W_MAIN"}));
  // The tool button sends 20010 as the shortcut just did; without this the list would name W_MAIN
  // twice.
  deliveries.clear();

  auto* tool = qobject_cast<QToolButton*>(Find("TBB_OPEN")->Peer());
  ASSERT_NE(tool, nullptr) << "tool-bar buttons are tool buttons";
  // A click on the button must not take the keyboard focus from the field being edited.
  EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(tool, Qt::LeftButton);
  Settle();
  EXPECT_EQ(TargetsOf(20010), (std::vector<std::string>{"W_MAIN"}));
}

TEST_F(Menus, BarFieldsSitAtTheirPlacesAndBarsTakeButtonsOutAndBack) {
  UIW_WINDOW* w = Show(kFrame);
  UI_WINDOW_OBJECT* tools = Find("TOOL_BAR");
  UI_WINDOW_OBJECT* exit = Find("TBB_EXIT");
  const UI_REGION place = exit->Region();
  EXPECT_EQ(place.left, 5 * 8) << "cell 5 of an 8-pixel cell";
  tools->Subtract(exit);
  EXPECT_FALSE(exit->Peer()->isVisible());
  tools->Add(exit);
  // isVisibleTo asks only about the button relative to its bar, so the answer does not depend on
  // whether the window itself is on the screen.
  EXPECT_TRUE(exit->Peer()->isVisibleTo(tools->Peer()));
  EXPECT_EQ(exit->Region(), place);
  EXPECT_EQ(Text("WFD_MODEL"), "QM472");
  Find("WFD_MODEL")->SetText("QM473");
  EXPECT_EQ(Text("WFD_MODEL"), "QM473");
  Screenshot(w, "frame");
}

}  // namespace
}  // namespace kvt::test
