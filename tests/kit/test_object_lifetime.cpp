// Who deletes what: subtracted objects stay owned, deleted objects leave
// nothing behind in the queue, windows closed while dispatching go later.
// Run under AddressSanitizer these also catch double deletes and leaks.

#include <QTest>

#include "kit/timer.h"
#include "tests/kit/probes.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {
namespace {

// A field that notes its own destruction.
class MortalField : public ProbeField {
public:
  MortalField(const char* name, int* deaths, int top = 1) : ProbeField(name, nullptr, 1, top), deaths_(deaths) {}
  ~MortalField() override { ++*deaths_; }

private:
  int* deaths_;
};

class MortalWindow : public ProbeWindow {
public:
  MortalWindow(const char* name, Log* log, int* deaths) : ProbeWindow(name, log), deaths_(deaths) {}
  ~MortalWindow() override { ++*deaths_; }

private:
  int* deaths_;
};

class Lifetime : public KitFixture {
protected:
  Log log;
  int deaths = 0;
};

TEST_F(Lifetime, SubtractedObjectsStayOwnedUntilMovedOrDeletedWithTheirContainer) {
  // Bare containers: every kit object can hold children.
  auto* first = new UI_WINDOW_OBJECT;
  auto* second = new UI_WINDOW_OBJECT;
  auto* kept = new MortalField("KEPT", &deaths, 1);
  auto* moved = new MortalField("MOVED", &deaths, 3);
  first->Add(kept);
  first->Add(moved);
  first->Subtract(kept);
  first->Subtract(moved);
  EXPECT_EQ(first->First(), nullptr);
  EXPECT_EQ(kept->Parent(), nullptr);
  EXPECT_EQ(kept->OwnerForKit(), first);
  second->Add(moved);  // ownership moves with it
  EXPECT_EQ(moved->OwnerForKit(), second);
  delete first;
  EXPECT_EQ(deaths, 1) << "the detached child goes with its former container";
  EXPECT_EQ(second->First(), moved);
  delete second;
  EXPECT_EQ(deaths, 2);
}

TEST_F(Lifetime, DeletingTheCurrentChildPassesCurrentToTheNextElseThePrevious) {
  auto* window = new UI_WINDOW_OBJECT;
  auto* a = new MortalField("A", &deaths, 1);
  auto* b = new MortalField("B", &deaths, 2);
  auto* c = new MortalField("C", &deaths, 3);
  window->Add(a);
  window->Add(b);
  window->Add(c);
  window->Add(b);  // already there: current, no second copy
  EXPECT_EQ(window->Children().size(), 3u);
  EXPECT_EQ(window->Current(), b);
  delete b;
  EXPECT_EQ(window->Current(), c);
  EXPECT_NE(c->Status() & kStatusCurrent, 0);
  delete c;
  EXPECT_EQ(window->Current(), a);
  window->Subtract(a);
  EXPECT_EQ(window->Current(), nullptr);
  delete window;
  EXPECT_EQ(deaths, 3);
}

TEST_F(Lifetime, DeletedObjectsLeaveNoQueuedEventBehind) {
  auto* window = new ProbeWindow("W", &log);
  auto* field = new ProbeField("F", &log);
  window->Add(field);
  Wm().Add(window);
  Settle();
  UI_EVENT toField(30001);
  toField.target = field;
  UI_EVENT carrying(kEvAddObject);
  carrying.target = window;
  carrying.object = field;
  UI_EVENT fromField(30002);
  fromField.origin = field;
  Em().Put(toField);
  Em().Put(carrying);
  Em().Put(fromField);
  delete field;
  ASSERT_EQ(Em().QueuedCount(), 1u);
  EXPECT_EQ(Em().Queued().front().type, 30002);
  EXPECT_EQ(Em().Queued().front().origin, nullptr);
  Settle();
}

TEST_F(Lifetime, AWindowClosedWhileItDispatchesIsDeletedWhenTheDispatchReturns) {
  auto* window = new MortalWindow("W", &log, &deaths);
  bool stillThereAfterClose = false;
  window->handler = [&](UI_WINDOW_OBJECT& self, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type != 30020) return false;
    static_cast<UIW_WINDOW&>(self).Close();
    // Taken off the screen at once, but this handler may still use itself.
    stillThereAfterClose = deaths == 0 && Wm().FrontWindow() != &self && self.StringId() == std::string("W");
    Em().Put(UI_EVENT(30021));
    return true;
  };
  Wm().Add(window);
  Settle();
  Post(30020, window);
  EXPECT_TRUE(stillThereAfterClose);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Wm().FrontWindow(), nullptr);
}

TEST_F(Lifetime, CloseOfANoDestroyWindowOnlyTakesItOff) {
  auto* window = new MortalWindow("HELP", &log, &deaths);
  window->SetNoDestroyOnClose(true);
  Wm().Add(window);
  Settle();
  Post(kEvClose, window);
  EXPECT_EQ(deaths, 0);
  EXPECT_FALSE(window->IsAttached());
  EXPECT_EQ(Wm().FrontWindow(), nullptr);
  // Shown again later, then deleted by its keeper while attached.
  Wm().Add(window);
  Settle();
  EXPECT_EQ(Wm().FrontWindow(), window);
  delete window;
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Wm().FrontWindow(), nullptr);
}

// A keeper that deletes the no-destroy window it holds, as the main window
// does with its help windows.
class KeeperWindow : public ProbeWindow {
public:
  KeeperWindow(Log* log, UIW_WINDOW* kept) : ProbeWindow("KEEPER", log), kept_(kept) {}
  ~KeeperWindow() override { delete kept_; }

private:
  UIW_WINDOW* kept_;
};

TEST_F(Lifetime, AtTheEndKeepersGoBeforeTheWindowsTheyKeep) {
  std::vector<std::string> removed;
  Log endLog;
  int keptDeaths = 0;
  {
    // A window manager of the test's own, ended here as the application's is.
    auto* own = new UI_WINDOW_MANAGER;
    auto* kept = new MortalWindow("KEPT", &endLog, &keptDeaths);
    kept->SetNoDestroyOnClose(true);
    own->Add(new KeeperWindow(&endLog, kept));
    own->Add(kept);  // in front of its keeper
    Em().DropQueuedInput();
    delete own;
    UI_WINDOW_OBJECT::windowManager = &Wm();
  }
  EXPECT_EQ(keptDeaths, 1);
  for (const Heard& h : endLog) {
    if (h.type == kEvRemoved) removed.push_back(h.who);
  }
  EXPECT_EQ(removed, (std::vector<std::string>{"KEEPER"}))
      << "the keeper is closed and deletes what it keeps, which the kit then leaves alone";
}

TEST_F(Lifetime, ClosingAWindowSendsRemovedToItsFieldsBeforeTheyGo) {
  auto* window = new MortalWindow("W", &log, &deaths);
  window->Add(new ProbeField("F", &log));
  Wm().Add(window);
  Settle();
  log.clear();
  CloseBox(window);
  EXPECT_EQ(log, (Log{{"W", kEvClose}, {"W", kEvRemoved}, {"F", kEvRemoved}}));
  EXPECT_EQ(deaths, 1);
}

TEST_F(Lifetime, ADeletedTimerLeavesNoTicksAndTicksOnlyWhileAdded) {
  auto* window = new ProbeWindow("W", &log);
  Wm().Add(window);
  Settle();
  log.clear();
  auto timer = std::make_unique<UI_TIMER>(window, 200);
  timer->Tick();  // not added: nothing
  EXPECT_EQ(Em().QueuedCount(), 0u);
  Em().Add(timer.get());
  timer->Tick();
  timer->Tick();
  ASSERT_EQ(Em().QueuedCount(), 2u);
  EXPECT_EQ(Em().Queued().front().timer, timer.get());
  EXPECT_EQ(Em().Queued().front().target, window);
  timer.reset();
  EXPECT_EQ(Em().QueuedCount(), 0u);
  Settle();
  EXPECT_TRUE(log.empty());

  // A started timer ticks on its own, as event 70 to its owner.
  UI_TIMER running(window, 5);
  Em().Add(&running);
  running.Start();
  QTest::qWait(60);
  running.Stop();
  Settle();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), (Heard{"W", kEvTimer}));
  Em().Subtract(&running);
}

}  // namespace
}  // namespace kvt::test
