// The fields only the QM470 family's windows have: the formatted string's
// mask and the notebook's pages.

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "tests/kit/fields_fixture.h"

namespace kvt::test {
namespace {

using FieldValues = FieldsFixture;

TEST_F(FieldValues, FormattedStringShowsItsLiteralsAndGivesItsData) {
  Show(R"(
window W_FMT size 30x2
  formatted WFI_SERIAL at 0,0 size 12x1 mask "___-_____" text "12345678"
end
)");
  auto* serial = Get<UIW_FORMATTED_STRING>("WFI_SERIAL");
  EXPECT_EQ(serial->Text(), "123-45678");
  EXPECT_EQ(serial->Data(), "12345678");
  serial->SetText("98");
  EXPECT_EQ(serial->Text(), "98 -     ");
  EXPECT_EQ(serial->Data(), "98");
  auto* edit = qobject_cast<QLineEdit*>(serial->Peer());
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->setCursorPosition(0);
  QTest::keyClicks(edit, "555");
  EXPECT_EQ(serial->Data().substr(0, 3), "555") << "typing fills the input places, skipping the literal";
}

TEST_F(FieldValues, NotebookTurnsPagesAndLetsOneGo) {
  UIW_WINDOW* w = Show(R"(
window W_BOOK size 40x8
  notebook NBK at 0,0 size 40x8
    page PAGE_A text "General"
      prompt P_A at 1,1 size 10x1 text "first"
    end
    page PAGE_B text "Signalling"
      prompt P_B at 1,1 size 10x1 text "second"
    end
    page PAGE_C text "Scan"
    end
  end
end
)");
  auto* book = Get<UIW_NOTEBOOK>("NBK");
  auto* tabs = qobject_cast<QTabWidget*>(book->Peer());
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(1).toStdString(), "Signalling");
  for (const char* hidden : {"P_B"}) {
    EXPECT_FALSE(Find(hidden)->Peer()->isVisible()) << hidden << ": only the current page shows";
  }
  EXPECT_TRUE(Find("P_A")->Peer()->isVisible());
  std::int32_t every = -1;
  book->Information(kInfoRebuild, &every);
  EXPECT_FALSE(Find("P_B")->Peer()->isVisible()) << "and stays hidden when the notebook is laid out again";
  book->Event(UI_EVENT(kEvPageBase - 2));
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(book->Current(), Find("PAGE_C"));
  tabs->setCurrentIndex(1);  // the user picks a tab
  EXPECT_EQ(book->Current(), Find("PAGE_B"));
  // Only the page turned to is on show, so that no other page's fields lie
  // over it.
  for (const char* page : {"PAGE_A", "PAGE_B", "PAGE_C"}) {
    EXPECT_EQ(Find(page)->Peer()->isVisible(), std::string(page) == "PAGE_B") << page;
  }
  Screenshot(w, "notebook");
  UI_WINDOW_OBJECT* b = Find("PAGE_B");
  book->Subtract(b);
  delete b;
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1).toStdString(), "Scan");
  std::int32_t all = -1;
  book->Information(kInfoRebuild, &all);
  EXPECT_EQ(Find("P_A")->Region().left, 8);
}

// The focus on a page's field makes the path to it current up to the window
// (a page is no window of its own there), and Tab never rests on the tab bar,
// which is no kit object: leaving the last field of a page is a -13 like any.
TEST_F(FieldValues, FocusOnAPageFieldMakesTheNotebookCurrentAndTabSkipsTheTabBar) {
  UIW_WINDOW* w = Show(R"(
window W_BOOK size 40x8
  string S_OUT at 0,0 size 10x1
  notebook NBK at 0,1 size 40x7
    page PAGE_A text "General"
      string S_A at 1,1 size 10x1
    end
  end
end
)");
  QWidget* outside = Find("S_OUT")->Peer();
  w->Peer()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->Peer()->window()));
  outside->setFocus();
  Settle();
  Find("S_A")->Peer()->setFocus();
  Settle();
  EXPECT_EQ(w->Current(), Find("NBK"));
  EXPECT_EQ(Find("NBK")->Current(), Find("PAGE_A"));
  EXPECT_EQ(Find("PAGE_A")->Current(), Find("S_A"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), outside);
  EXPECT_EQ(w->Current(), Find("S_OUT"));
}

TEST_F(FieldValues, PageButtonsTurnTheNotebookThatHoldsThem) {
  // A button on a page turns its own notebook; one outside every notebook
  // turns the window's first.
  Show(R"(
window W_BOOKS size 60x12
  notebook NBK_ONE at 0,0 size 28x8
    page ONE_A text "A"
      button BTN_ONE_NEXT at 1,1 size 10x1 text "&Next" value -601 send
    end
    page ONE_B text "B"
      button BTN_ONE_BACK at 1,1 size 10x1 text "&Back" value -600 send
    end
  end
  notebook NBK_TWO at 30,0 size 28x8
    page TWO_A text "A"
      button BTN_TWO_LAST at 1,1 size 10x1 text "&Last" value -602 send
    end
    page TWO_B text "B"
    end
    page TWO_C text "C"
    end
  end
  button BTN_SECOND at 1,10 size 10x1 text "&Second" value -601 send
end
)");
  auto* one = qobject_cast<QTabWidget*>(Find("NBK_ONE")->Peer());
  auto* two = qobject_cast<QTabWidget*>(Find("NBK_TWO")->Peer());
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  struct Step {
    const char* button;
    int one, two;
  };
  for (const Step& s : {Step{"BTN_TWO_LAST", 0, 2}, Step{"BTN_ONE_NEXT", 1, 2}, Step{"BTN_ONE_BACK", 0, 2},
                        Step{"BTN_SECOND", 1, 2}}) {
    SCOPED_TRACE(s.button);
    Click(s.button);
    EXPECT_EQ(one->currentIndex(), s.one);
    EXPECT_EQ(two->currentIndex(), s.two);
  }
  EXPECT_EQ(Find("NBK_ONE")->Current(), Find("ONE_B"));
}

}  // namespace
}  // namespace kvt::test
