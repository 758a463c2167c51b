// Where queued events go, what the kit delivers synchronously, and when the
// loop ends.

#include <QCoreApplication>
#include <QTimer>

#include <QTest>

#include "kit/codes.h"
#include "kit/helpsys.h"
#include "tests/kit/probes.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {
namespace {

class Routing : public KitFixture {
protected:
  Log log;
  UIW_WINDOW* frame = nullptr;
  ProbeWindow* childA = nullptr;
  ProbeWindow* childB = nullptr;

  void MakeFrameWithTwoChildren() {
    frame = new ProbeWindow("FRAME", &log, 80, 20, kKitFlagFrame);
    Wm().Add(frame);
    childA = new ProbeWindow("CHILD_A", &log);
    childB = new ProbeWindow("CHILD_B", &log);
    frame->Add(childA);
    frame->Add(childB);
    Settle();
    log.clear();
  }
  std::vector<std::string> Receivers(EVENT_TYPE type) const {
    std::vector<std::string> out;
    for (const Heard& h : log) {
      if (h.type == type) out.push_back(h.who);
    }
    return out;
  }
};

TEST_F(Routing, UntargetedGoesToFrontWindowAndProgramCodesOnToTheCurrentChild) {
  MakeFrameWithTwoChildren();
  struct Case {
    EVENT_TYPE type;
    const char* target;
    std::vector<std::string> receivers;
  };
  const std::vector<Case> cases = {
      {30000, nullptr, {"FRAME", "CHILD_B"}},  // a program code reaches the editing window in front
      {kEvRedisplay, nullptr, {"FRAME"}},      // kit codes stay with the frame
      {kEvDeactivated, nullptr, {"FRAME"}},
      {30000, "CHILD_A", {"CHILD_A"}},  // a target is delivered to straight
  };
  for (const Case& c : cases) {
    log.clear();
    UI_EVENT e(c.type);
    if (c.target != nullptr) e.target = Find(c.target);
    Post(e);
    EXPECT_EQ(Receivers(c.type), c.receivers) << c.type << (c.target ? c.target : "");
  }
  // A dialog in front takes the untargeted events.
  auto* dialog = new ProbeWindow("DIALOG", &log);
  Wm().Add(dialog);
  Settle();
  log.clear();
  Post(30000);
  EXPECT_EQ(Receivers(30000), std::vector<std::string>{"DIALOG"});
}

TEST_F(Routing, LoadIsDeliveredInsideAddToTheWindowThenToEachFieldOnce) {
  auto* window = new ProbeWindow("W", &log);
  window->Add(new ProbeField("F1", &log, 1, 1));
  // Like a window that adds a field while it loads its data.
  window->handler = [this](UI_WINDOW_OBJECT& self, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type == kEvLoad && self.GetOptional("F2") == nullptr) self.Add(new ProbeField("F2", &log, 1, 3));
    return false;
  };
  auto* before = new ProbeWindow("BEFORE", nullptr);
  Wm().Add(before);
  Settle();
  Wm().Add(window);
  // Nothing has been drained yet: the -9s came from Add itself, the window's
  // first (the field it added hears it as it is added).
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], (Heard{"W", kEvLoad}));
  EXPECT_EQ(Receivers(kEvLoad), (std::vector<std::string>{"W", "F2", "F1"}));
  EXPECT_EQ(Wm().FrontWindow(), window);
  // Front changes are queued: -14 for the old front, -204 for the new one.
  std::vector<std::pair<EVENT_TYPE, UI_WINDOW_OBJECT*>> queued;
  for (const UI_EVENT& e : Em().Queued()) queued.emplace_back(e.type, e.target);
  EXPECT_EQ(queued,
            (std::vector<std::pair<EVENT_TYPE, UI_WINDOW_OBJECT*>>{{kEvDeactivated, before}, {kEvEnter, window}}));
  Settle();

  log.clear();
  Wm().Subtract(window);
  EXPECT_EQ(log, (Log{{"W", kEvRemoved}, {"F1", kEvRemoved}, {"F2", kEvRemoved}}));
  EXPECT_FALSE(Find("F1"));

  // Added again: loaded again. A field deleted while attached hears nothing.
  Wm().Add(window);
  log.clear();
  delete window->GetOptional("F1");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window->GetOptional("F1"), nullptr);
}

TEST_F(Routing, CloseWithoutTargetClosesTheWindowThatPutIt) {
  auto* asking = new ProbeWindow("ASKING", &log);
  asking->handler = [this](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type == 30001) Em().Put(UI_EVENT(kEvClose));
    return false;
  };
  Wm().Add(asking);
  Wm().Add(new ProbeWindow("OTHER", &log));
  Settle();
  UI_EVENT e(30001);
  e.target = asking;
  // The user brings another window to the front before -11 is handled.
  Em().Put(e);
  Wm().Add(Find("OTHER"));
  Settle();
  EXPECT_EQ(Find("ASKING"), nullptr);
  ASSERT_NE(Find("OTHER"), nullptr);
  EXPECT_EQ(Wm().FrontWindow(), Find("OTHER"));
  // Without an origin, the front window is closed.
  Post(kEvClose);
  EXPECT_EQ(Find("OTHER"), nullptr);
}

TEST_F(Routing, ASecondCloseFromAWindowThatClosedAlreadyIsDropped) {
  // Two quick OKs: the dialog asks to be closed twice before the first close
  // has run. The second must not close the window behind it.
  Wm().Add(new ProbeWindow("BEHIND", &log));
  auto* asking = new ProbeWindow("ASKING", &log);
  asking->handler = [this](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type == 30001) Em().Put(UI_EVENT(kEvClose));
    return false;
  };
  Wm().Add(asking);
  Settle();
  UI_EVENT ok(30001);
  ok.target = asking;
  Em().Put(ok);
  Em().Put(ok);
  Settle();
  EXPECT_EQ(Find("ASKING"), nullptr);
  ASSERT_NE(Find("BEHIND"), nullptr) << "the second close went to the window behind";
  EXPECT_EQ(Wm().FrontWindow(), Find("BEHIND"));
}

TEST_F(Routing, InputForAnObjectTakenOffTheScreenIsDroppedButProgramEventsArrive) {
  auto* window = new ProbeWindow("W", &log);
  auto* field = new ProbeField("F", &log);
  window->Add(field);
  Wm().Add(window);
  Settle();
  log.clear();
  UI_EVENT input(kEvSelect);
  input.target = field;
  input.fromInput = true;
  UI_EVENT program(30002);
  program.target = field;
  Em().Put(input);
  Em().Put(program);
  Wm().Subtract(window);
  Settle();
  EXPECT_EQ(Receivers(kEvSelect), std::vector<std::string>{});
  EXPECT_EQ(Receivers(30002), std::vector<std::string>{"F"});
  delete window;
}

TEST_F(Routing, FocusMovesBetweenFieldsAsLeaveThenEnter) {
  auto* window = new ProbeWindow("W", &log);
  auto* first = new ProbeField("F1", &log, 1, 1);
  auto* second = new ProbeField("F2", &log, 1, 3);
  window->Add(first);
  window->Add(second);
  Wm().Add(window);
  Settle();
  Click("F1");
  log.clear();
  Click("F2");
  EXPECT_EQ(log, (Log{{"F1", kEvLeave}, {"F2", kEvEnter}}));
  EXPECT_EQ(window->Current(), second);
  EXPECT_NE(second->Status() & kStatusCurrent, 0);
  EXPECT_EQ(first->Status() & kStatusCurrent, 0);
}

TEST_F(Routing, TheUserActivatingAWindowMakesItFrontWithDeactivatedThenEnter) {
  auto* a = new ProbeWindow("A", &log);
  auto* b = new ProbeWindow("B", &log);
  Wm().Add(a);
  Wm().Add(b);
  Settle();
  ASSERT_EQ(Wm().First(), b);
  deliveries.clear();
  a->TopWidget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(a->TopWidget(), 1000));
  Settle();
  EXPECT_EQ(Wm().FrontWindow(), a);
  EXPECT_EQ(Wm().First(), a);
  EXPECT_EQ(a->Next(), nullptr) << "top-level windows are not each other's siblings";
  std::vector<Delivery> expected = {{kEvDeactivated, "B"}, {kEvEnter, "A"}};
  EXPECT_EQ(deliveries, expected);
}

TEST_F(Routing, EventsPutDuringADispatchOrABoxRunAfterItInOrder) {
  auto* window = new ProbeWindow("W", &log);
  UI_ERROR_SYSTEM errors;
  std::size_t queuedDuringBox = 0;
  UI_ERROR_SYSTEM::SetBoxPresenter([&](const UI_BOX&) {
    // The loop keeps running under a box; the kit's queue does not.
    QCoreApplication::processEvents();
    Em().Drain();
    queuedDuringBox = Em().QueuedCount();
    return true;
  });
  window->handler = [&](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_TYPE&) {
    if (e.type == 30010) {
      Em().Put(UI_EVENT(30011));
      Em().Put(UI_EVENT(30012));
      errors.ReportError(nullptr, "busy", false);
    }
    return false;
  };
  Wm().Add(window);
  Settle();
  log.clear();
  Post(30010);
  EXPECT_EQ(queuedDuringBox, 2u);
  EXPECT_EQ(log, (Log{{"W", 30010}, {"W", 30011}, {"W", 30012}}));
}

TEST_F(Routing, GetWithoutWaitHandsOutQueuedEventsThenReportsEmpty) {
  UI_EVENT e;
  EXPECT_EQ(Em().Get(e, kGetNoWait), kGetEmpty);
  auto* window = new ProbeWindow("W", &log);
  window->handler = [this](UI_WINDOW_OBJECT&, const UI_EVENT& ev, EVENT_TYPE&) {
    if (ev.type == 30003) Em().Put(UI_EVENT(30004));
    return false;
  };
  Wm().Add(window);
  Settle();
  window->Event(UI_EVENT(30003));  // a direct call: no dispatch, no origin
  UI_EVENT targeted(30003);
  targeted.target = window;
  Em().Put(targeted);
  Em().Put(UI_EVENT(30005));
  ASSERT_EQ(Em().Get(e, kGetNoWait), 0);
  EXPECT_EQ(e.type, 30004);
  EXPECT_EQ(e.origin, nullptr);
  ASSERT_EQ(Em().Get(e, kGetNoWait), 0);
  EXPECT_EQ(e.type, 30003);
  // Delivered as the poll of a transfer would; what it puts carries it as origin.
  Wm().Event(e);
  ASSERT_EQ(Em().Get(e, kGetNoWait), 0);
  EXPECT_EQ(e.type, 30005);
  ASSERT_EQ(Em().Get(e, kGetNoWait), 0);
  EXPECT_EQ(e.type, 30004);
  EXPECT_EQ(e.origin, window);
  EXPECT_EQ(Em().Get(e, kGetNoWait), kGetEmpty);
}

class HelpProbe : public UI_HELP_SYSTEM {
public:
  void DisplayHelp(UI_WINDOW_MANAGER*, int context) override { contexts.push_back(context); }
  void SetHelpFile(C_DATA_FILE*, bool) override {}
  std::vector<int> contexts;
};

TEST_F(Routing, F1AsksTheHelpSystemForTheNearestContextUpTheFocusedField) {
  HelpProbe help;
  Wm().helpSystem = &help;
  auto* window = new ProbeWindow("W", &log);
  window->SetHelpContext(42);
  auto* plain = new ProbeField("PLAIN", &log, 1, 1);
  auto* own = new ProbeField("OWN", &log, 1, 3);
  own->SetHelpContext(7);
  window->Add(plain);
  window->Add(own);
  Wm().Add(window);
  auto* bare = new ProbeWindow("BARE", &log);
  bare->Add(new ProbeField("BARE_FIELD", &log));
  Wm().Add(bare);
  Settle();
  for (const char* id : {"PLAIN", "OWN", "BARE_FIELD"}) {
    Click(id);
    QTest::keyClick(Find(id)->Peer(), Qt::Key_F1);
    Settle();
  }
  EXPECT_EQ(help.contexts, (std::vector<int>{42, 7, 0}));
  Wm().helpSystem = nullptr;
}

class Loop : public Routing {
protected:
  // Runs Control with a guard that ends a loop that would not end.
  EVENT_TYPE RunControl() {
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      timedOut = true;
      Em().RequestExit(kEvQuit);
    });
    guard.start(5000);
    const EVENT_TYPE code = App().Control();
    EXPECT_FALSE(timedOut) << "the loop did not end by itself";
    return code;
  }
};

TEST_F(Loop, EndsWhenADispatchReturnsExitOrQuit) {
  for (EVENT_TYPE code : {kEvExit, kEvQuit}) {
    auto* window = new ProbeWindow("W", &log);
    window->handler = [code](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_TYPE& result) {
      result = code;
      return e.type == 30005;
    };
    Wm().Add(window);
    Em().Put(UI_EVENT(30005));
    Em().Put(UI_EVENT(30006));  // left in the queue
    EXPECT_EQ(RunControl(), code);
    EXPECT_EQ(Receivers(30006), std::vector<std::string>{});
    window->Close();
    Settle();
    log.clear();
  }
}

TEST_F(Loop, AskExitGoesToTheExitFunctionWhichMayGoOn) {
  static int asked = 0;
  static EVENT_TYPE answer = kEvContinue;
  asked = 0;
  Wm().SetExitFunction([](UI_WINDOW_MANAGER&) {
    ++asked;
    return answer;
  });
  Wm().Add(new ProbeWindow("W", &log));
  answer = kEvContinue;
  Post(kEvAskExit);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Em().ExitRequested(), 0);
  answer = kEvExit;
  Em().Put(UI_EVENT(kEvAskExit));
  EXPECT_EQ(RunControl(), kEvExit);
  EXPECT_EQ(asked, 2);
  // Without an exit function, 1011 ends the loop at once.
  Wm().SetExitFunction(nullptr);
  Em().Put(UI_EVENT(kEvAskExit));
  EXPECT_EQ(RunControl(), kEvExit);
}

TEST_F(Loop, ExitFromANestedPollEndsTheLoopAfterTheOuterHandler) {
  auto* window = new ProbeWindow("W", &log);
  bool outerFinished = false;
  window->handler = [&](UI_WINDOW_OBJECT&, const UI_EVENT& e, EVENT_TYPE& result) {
    if (e.type == 30007) {
      result = kEvExit;
      return true;
    }
    if (e.type != 30008) return false;
    // A transfer's progress poll: passes every queued event on itself.
    Em().Put(UI_EVENT(30007));
    UI_EVENT polled;
    while (Em().Get(polled, kGetNoWait) == 0) Wm().Event(polled);
    outerFinished = true;
    return false;
  };
  Wm().Add(window);
  Em().Put(UI_EVENT(30008));
  EXPECT_EQ(RunControl(), kEvExit);
  EXPECT_TRUE(outerFinished);
}

}  // namespace
}  // namespace kvt::test
