// The MDI frame and its children: current and last child, activation by
// the user, close boxes, minimise and restore, places in cells and pixels.

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "tests/kit/probes.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {
namespace {

class MdiFrame : public KitFixture {
protected:
  Log log;
  ProbeWindow* frame = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    frame = new ProbeWindow("FRAME", &log, 90, 28, kKitFlagFrame);
    Wm().Add(frame);
    Settle();
  }
  ProbeWindow* AddChild(const char* name, int width = 30, int height = 8) {
    auto* child = new ProbeWindow(name, &log, width, height);
    frame->Add(child);
    Settle();
    return child;
  }
  QMdiArea* Area() const { return frame->Peer()->findChild<QMdiArea*>(); }
  static QMdiSubWindow* Sub(UIW_WINDOW* w) { return qobject_cast<QMdiSubWindow*>(w->TopWidget()); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (UI_WINDOW_OBJECT* c : frame->Children()) {
      if (c->ClassId() == kClassWindow) out.push_back(c->StringId());
    }
    return out;
  }
};

TEST_F(MdiFrame, AnAddedChildIsCurrentAndLastAndTheUsersChoiceMovesItThere) {
  ProbeWindow* a = AddChild("A");
  ProbeWindow* b = AddChild("B");
  EXPECT_EQ(frame->CurrentChildWindow(), b);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  ASSERT_NE(Sub(a), nullptr);
  EXPECT_EQ(Sub(a)->widget(), a->Peer());
  log.clear();
  deliveries.clear();
  // The user clicks into A.
  Area()->setActiveSubWindow(Sub(a));
  Settle();
  EXPECT_EQ(frame->CurrentChildWindow(), a);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(TargetsOf(kEvEnter), (std::vector<std::string>{"FRAME", "A"}));
  // The program adding an existing child again brings it forward too.
  frame->Add(b);
  Settle();
  EXPECT_EQ(frame->CurrentChildWindow(), b);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Area()->activeSubWindow(), Sub(b));
}

TEST_F(MdiFrame, AChildLoadsAsTheFramesCurrentChild) {
  AddChild("A");
  auto* b = new ProbeWindow("B", &log);
  bool currentWhileLoading = false;
  b->handler = [&](UI_WINDOW_OBJECT& self, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type == kEvLoad) currentWhileLoading = frame->CurrentChildWindow() == &self;
    return false;
  };
  frame->Add(b);
  EXPECT_TRUE(currentWhileLoading);
  EXPECT_TRUE(b->IsAttached());
}

TEST_F(MdiFrame, CloseBoxesGoTheirOwnWays) {
  static int asked = 0;
  asked = 0;
  Wm().SetExitFunction([](UI_WINDOW_MANAGER&) {
    ++asked;
    return kEvContinue;
  });
  ProbeWindow* a = AddChild("A");
  AddChild("B");
  log.clear();
  // A child that is not current: it becomes current, then its frame closes it.
  CloseBox(a);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(TargetsOf(kEvCloseCurrentChild), (std::vector<std::string>{"FRAME"}));
  // The frame's own box asks the exit function and closes nothing.
  CloseBox(frame);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Wm().FrontWindow(), frame);
  // A dialog's box closes the dialog.
  auto* dialog = new ProbeWindow("DIALOG", &log);
  Wm().Add(dialog);
  Settle();
  CloseBox(dialog);
  EXPECT_EQ(Find("DIALOG"), nullptr);
  EXPECT_EQ(Wm().FrontWindow(), frame);
}

TEST_F(MdiFrame, CloseCurrentChildClosesOnlyTheCurrentOneAndTheLastBecomesCurrent) {
  AddChild("A");
  AddChild("B");
  AddChild("C");
  Post(kEvCloseCurrentChild, frame);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(frame->CurrentChildWindow(), Find("B"));
  // A no-destroy child is only taken off.
  auto* help = AddChild("HELP");
  help->SetNoDestroyOnClose(true);
  Post(kEvCloseCurrentChild, frame);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(help->OwnerForKit(), frame);
  frame->Add(help);
  Settle();
  EXPECT_EQ(frame->CurrentChildWindow(), help);
}

TEST_F(MdiFrame, MinimiseSetsTheStatusAndRestoreClearsIt) {
  ProbeWindow* a = AddChild("A");
  Sub(a)->showMinimized();
  Settle();
  EXPECT_NE(a->Status() & kStatusMinimized, 0);
  Post(kEvRestore, a);
  EXPECT_EQ(a->Status() & kStatusMinimized, 0);
  EXPECT_FALSE(Sub(a)->isMinimized());
}

TEST_F(MdiFrame, PlacesOfChildrenAreTheirClientSizesAtTheirFramesCorner) {
  ProbeWindow* a = AddChild("A", 30, 8);
  // Cells to pixels and back without drift (8 x 24 cells in the fixture).
  const UI_REGION cells = App().display->CellsToPixels(3, 2, 40, 10);
  EXPECT_EQ(cells, (UI_REGION{24, 48, 327, 263}));
  int l = 0, t = 0, r = 0, b = 0;
  App().display->PixelsToCells(cells, l, t, r, b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{3, 2, 40, 10}));

  UI_EVENT move(kEvMove);
  move.region = cells;
  move.target = a;
  Post(move);
  EXPECT_EQ(a->Region(), cells);
  EXPECT_EQ(Sub(a)->pos(), QPoint(24, 48));
  EXPECT_EQ(a->Peer()->size(), QSize(304, 216)) << "the client keeps the region's size";

  // The user drags it: the region follows and -201 tells the window.
  deliveries.clear();
  Sub(a)->move(40, 72);
  Settle();
  EXPECT_EQ(a->Region().left, 40);
  EXPECT_EQ(a->Region().top, 72);
  EXPECT_EQ(a->Region().Width(), 304);
  EXPECT_EQ(TargetsOf(kEvMovedByUser), (std::vector<std::string>{"A"}));

  // The frame's client is its MDI area.
  const UI_REGION client = frame->ClientRegion();
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.Width(), Area()->viewport()->width());
  EXPECT_EQ(client.Height(), Area()->viewport()->height());
  Screenshot(frame, "frame_with_child");
}

}  // namespace
}  // namespace kvt::test
