// A tuning window never leaves the radio keyed: every way out ends with the
// transmitter off and the radio reset wherever the line still works, a failed
// command at any step of load, key, change, program and close included; an
// adapter pulled while keyed is said once, plainly, and the line that comes
// back first switches the radio off; two windows at once share nothing.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>

#include "rif/dazided.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;

class TuneSafety : public TuneTest {};

TEST_F(TuneSafety, EveryWayOutEndsDekeyedAndReset) {
  struct Case {
    const char* name;
    bool keyed;
    std::function<void(C_TUNE_WINDOW*)> leave;
    bool staysOpen;  // the window stays; its radio is only switched off
  };
  const std::vector<Case> cases = {
      {"OK", false, [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_PROGRAM"); }, false},
      {"Cancel", false, [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_CANCEL"); }, false},
      {"close box", true, [this](C_TUNE_WINDOW* w) { PressCloseBox(w); }, false},
      {"program exit", true,
       [this](C_TUNE_WINDOW*) {
         // What the Exit command and the frame's close box both ask.
         boxes.Answer(true);
         EXPECT_EQ(C_MAIN_WINDOW::ConfirmExit(*app->windowManager), kEvExit);
         Settle();
         ASSERT_EQ(BoxTexts().size(), 1u);
         boxes.Clear();
       },
       false},
      {"another window in front", true,
       [this](C_TUNE_WINDOW*) {
         QWidget* main = mainWindow->TopWidget();
         main->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(main));
         Settle();
       },
       true},
      {"minimised", true,
       [this](C_TUNE_WINDOW* w) {
         w->Peer()->window()->showMinimized();
         Settle();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C_TEST_TUNE_WINDOW::next.softpotId = 3;
    C_TUNE_WINDOW* window = OpenTune();
    ASSERT_NE(window, nullptr);
    if (c.keyed) {
      ASSERT_NO_FATAL_FAILURE(KeyIt(window));
    }
    radio->ClearJournal();
    waitedMs = 0;
    const int resets = radio->Resets();
    c.leave(window);
    EXPECT_FALSE(radio->Keyed());
    if (c.keyed) {
      EXPECT_EQ(Requests().front(), "key 0") << ::testing::PrintToString(Requests());
    }
    if (c.staysOpen) {
      ASSERT_EQ(Tune(), window);
      EXPECT_FALSE(window->Transmitting());
      EXPECT_TRUE(Selectable(window, "BTN_CANCEL"));
      ClickButton(window, "BTN_CANCEL");
    }
    EXPECT_EQ(Tune(), nullptr);
    EXPECT_EQ(radio->Resets(), resets + 1);
    EXPECT_EQ(Requests().back(), "reset") << ::testing::PrintToString(Requests());
    EXPECT_EQ(waitedMs, kTuneCloseWaitMs) << "one wait, before the reset";
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    boxes.Clear();
  }
}

// A fault at request k of each step: the failure is said, nothing claims to
// have worked, the radio ends unkeyed and the reset is sent.
TEST_F(TuneSafety, AFailedCommandAtAnyStepLeavesTheRadioSwitchedOff) {
  const auto key = [this](C_TUNE_WINDOW* w) { KeyIt(w); };
  const auto transmit = [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_TRANSMIT"); };
  const auto change = [this](C_TUNE_WINDOW* w) { TypeValue(w, "WFI_TUNEFP1H_INT", "21"); };
  const auto program = [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_PROGRAM"); };
  const auto close = [this](C_TUNE_WINDOW* w) { PressCloseBox(w); };
  using sim::FaultKind;
  const std::vector<TuneFaultPoint> points = {
      {"load: model code", FaultKind::kLineDead, 0, "", nullptr, nullptr},
      {"load: the first value", FaultKind::kNak, kIsQm230 ? 3 : 4, "", nullptr, nullptr},
      {"load: the next point", FaultKind::kNoReply, kIsQm230 ? 4 : 5, "", nullptr, nullptr},
      {"key: the key request", FaultKind::kNak, 0, "", nullptr, transmit},
      {"key: the value sent keyed", FaultKind::kLineDead, 1, "", nullptr, transmit},
      {"change while keyed", FaultKind::kNak, 0, "", key, change},
      {"program: serial number", FaultKind::kNoReply, kIsQm230 ? 0 : 1, "", nullptr, program},
      {"program: the second value", FaultKind::kNak, 1, "program", nullptr, program},
      {"close: the dekey", FaultKind::kNak, 0, "", key, close},
      {"close: the dekey lost", FaultKind::kLineDead, 0, "", key, close},
  };
  TuneFaultLoop loop;
  loop.command = kSecondTune;
  loop.prepare = [](const TuneFaultPoint&) {
    C_TEST_TUNE_WINDOW::next = {};
    C_TEST_TUNE_WINDOW::next.softpotId = 3;  // a transmit softpot, 0..63
  };
  loop.check = [this](const TuneFaultPoint& p) {
    if (p.name == "program: the second value") {
      EXPECT_EQ(radio->SoftpotProgrammed(3, 1), 0x0A14) << "nothing half stored";
    }
    radio->DefineSoftpot(3, 2, 0x0A14);
  };
  RunFaultPoints(loop, points);
}

TEST_F(TuneSafety, EnterInAFieldSendsItsValueEnterOnOkProgramsAndEscapeLeavesSwitchedOff) {
  C_TEST_TUNE_WINDOW::next.softpotId = 3;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(KeyIt(window));
  // Enter in a tuning field is that field's: the value goes live, nothing
  // is programmed, the window stays.
  TypeValue(window, "WFI_TUNEFP1L", "25");
  EXPECT_EQ(Tune(), window);
  EXPECT_EQ(radio->SoftpotSet(3, 0), 0x0A19);
  EXPECT_EQ(radio->SoftpotProgrammed(3, 0), 0x0A14);
  // Escape while keyed: Cancel is greyed, so it is the close box.
  radio->ClearJournal();
  PressIn(window, nullptr, Qt::Key_Escape);
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_FALSE(radio->Keyed());
  EXPECT_EQ(Requests().front(), "key 0");
  EXPECT_EQ(Requests().back(), "reset");

  // The tuning fields keep their Enter, so OK is Enter on its button (the
  // focus tabbed there): programmed and closed.
  window = OpenTune();
  ASSERT_NE(window, nullptr);
  radio->ClearJournal();
  PressIn(window, "BTN_PROGRAM", Qt::Key_Return);
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_TRUE(Requested("program 3 2580")) << ::testing::PrintToString(Requests());
  EXPECT_EQ(Requests().back(), "reset");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(TuneSafety, AFailedDekeyIsSaidAndTheCloseBoxTriesAgain) {
  C_TEST_TUNE_WINDOW::next.softpotId = 3;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(KeyIt(window));
  radio->Inject({sim::FaultKind::kNak, 1, 0, 0, 0});
  ClickButton(window, "BTN_TRANSMIT");
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(), Message(Pick<MessageId>(441, 440)));
  EXPECT_TRUE(window->Transmitting());
  EXPECT_TRUE(radio->Keyed());
  EXPECT_FALSE(Selectable(window, "BTN_PROGRAM"));
  EXPECT_FALSE(Selectable(window, "BTN_CANCEL"));

  radio->ClearJournal();
  boxes.Clear();
  PressCloseBox(window);
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_FALSE(radio->Keyed());
  EXPECT_EQ(Requests().front(), "key 0");
  EXPECT_EQ(Requests().back(), "reset");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(TuneSafety, AnAdapterPulledWhileKeyedIsSaidOnceAndTheReturningLineSwitchesTheRadioOff) {
  C_TEST_TUNE_WINDOW::next.softpotId = 3;
  C_TUNE_WINDOW* window = OpenTune();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(KeyIt(window));

  PullOut();
  const auto start = std::chrono::steady_clock::now();
  ClickButton(window, "BTN_TRANSMIT");
  PressCloseBox(window);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000) << "nothing hangs";
  EXPECT_EQ(Tune(), nullptr);
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(440, 439))});

  // The radio comes back still sending, on the same device name.
  ASSERT_NO_FATAL_FAILURE(PlugIn());
#if defined(KVT_VARIANT_QM230KVT)
  sim::FillQm230Codeplug(*radio);
#else
  sim::SetUpDemoRadio(*radio);
#endif
  radio->DefineSoftpot(3, 2, 0x0A14);
  radio->SetKeyed(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(C_SERIAL_PORT::kReopenIntervalMs + 20));
  boxes.Clear();
  window = OpenTune();
  EXPECT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  const Strings requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ((Strings{requests[0], requests[1]}), (Strings{"key 0", "reset"}));
  EXPECT_FALSE(radio->Keyed());
  EXPECT_FALSE(radioService.SafeStatePending());
  const auto timeline = radio->KeyingTimeline();
  ASSERT_EQ(timeline.size(), 2u);
  EXPECT_TRUE(timeline[0].keyed);
  EXPECT_FALSE(timeline[1].keyed);
}

TEST_F(TuneSafety, TwoWindowsAtOnceKeepTheirOwnSoftpots) {
  C_TUNE_WINDOW* first = OpenTune(kTestTune);
  ASSERT_NE(first, nullptr);
  C_TUNE_WINDOW* second = OpenTune(kSecondTune);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(Tune(kTestTune), first);
  EXPECT_NE(first->WindowSoftpot(), second->WindowSoftpot());

  // The first goes; the radio stays in tuning for the second, which goes on
  // with softpots of its own.
  radio->ClearJournal();
  ClickButton(first, "BTN_CANCEL");
  EXPECT_EQ(Tune(kTestTune), nullptr);
  EXPECT_FALSE(Requested("reset"));
  TypeValue(second, "WFI_TUNEFP2L", "22");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(radio->SoftpotSet(13, 1) & 0xFF, 22);
  ClickButton(second, "BTN_CANCEL");
  EXPECT_EQ(Tune(kSecondTune), nullptr);
  EXPECT_EQ(Requests().back(), "reset");
}

}  // namespace
}  // namespace kvt::test
