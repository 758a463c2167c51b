// The alignment windows that measure with procedures of their own, opened
// through their menu commands on the simulated radio: the battery
// thresholds (a reading stored as a threshold when it fits), the bias
// voltage (a target clamped to 0..63, sent while the bias is on, programmed
// on OK); what each asks the radio, a failed command at each of its steps,
// the keyboard and F1.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>

#include "dm/c_nbx_co.h"
#include "mmi/frame/c_help.h"
#include "mmi/tuning/tnbiavlt.h"
#include "rif/cp_tune.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;
using sim::FaultKind;

// Each test opens an alignment window by its menu command, drives it with clicks and typed values,
// and compares the simulated radio's journal of requests with the list expected for that step. The
// journal and the collected message boxes are cleared between steps, so that a comparison covers
// one action alone. The fixture first puts back the two window builders that the base setup had
// replaced, which must follow the base setup because that is where the old ones are kept. Failures
// are run from tables of fault points, and the ways out, the keys and the help topics from tables
// of windows.
class TuneProcedures : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    // The program's own windows, not the test window.
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    // Whatever the base setup asked of the radio is dropped here, so the first list a test reads
    // begins with the opening of its window.
    radio->ClearJournal();
  }

  // The radio's identity asked by the checks before each step.
  static Strings Checks() { return kIsQm230 ? Strings{"info 1"} : Strings{"info 0", "info 1"}; }
  // The first list is taken by value and extended, so the result of Checks() can be passed
  // straight in and the order of the two parts is kept.
  static Strings With(Strings first, const Strings& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  }
  // Bit 15 of the working word is left out of the expected text: a word of 0x8258 would be
  // expected as "point 600".
  static std::string PointRequest(std::int16_t point) {
    return "point " + std::to_string(WorkingTuningPointWord(point) & 0x7FFF);
  }
  // Codeplug and radio change together, so the two still name the same model when a window
  // compares them at its opening. The radio's text is the code's two bytes, the high one first:
  // 0x0803 becomes the characters 8 and 3.
  void SetCodeplugModel(std::uint16_t code) {
    workingCodeplug.radioData.model.ModelNumber.Set(code);
    radio->SetModelText(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  }
};

// ---- Battery thresholds ------------------------------------------------------------

TEST_F(TuneProcedures, BatteryThresholdsShowTheirVoltagesAndStoreAReadingThatFits) {
  C_TUNE_WINDOW* window = OpenTune(kCommandBatteryThresholds);
  ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  // The whole list is compared, so opening this window may neither read nor program a threshold.
  EXPECT_EQ(Requests(), With(Checks(), {"mode 0 1"}));
  EXPECT_EQ(window->Get("WFD_HIGH")->Text(), "15.0");
  EXPECT_EQ(window->Get("WFD_LOW")->Text(), "11.5");
  EXPECT_EQ(window->Get("WFP_TX")->Text(), Message(Pick<MessageId>(102, 101)));
  EXPECT_EQ(window->Get("WFP_FREQ")->Text(), "");
  PressCloseBox(window);

  struct Case {
    const char* button;
    std::uint16_t reading;
    bool stored;
  };
  // The readings lie on both sides of each limit: the high threshold takes 182 but not 181, the
  // low one 166 but not 167. Moving a limit by one makes a case fail.
  for (const Case& c : {Case{"WFB_BATTERY_HIGH", 182, true}, Case{"WFB_BATTERY_HIGH", 181, false},
                        Case{"WFB_BATTERY_LOW", 166, true}, Case{"WFB_BATTERY_LOW", 167, false}}) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.reading));
    // The name is wrapped in a string because comparing two character pointers would compare
    // addresses, not text.
    const bool high = std::string(c.button) == "WFB_BATTERY_HIGH";
    // The softpot is defined anew for each case, since the case before may have programmed it and
    // the refused cases expect to find 175 unchanged.
    radio->DefineSoftpot(10, 1, 175);
    window = OpenTune(kCommandBatteryThresholds);
    ASSERT_NE(window, nullptr);
    radio->ClearJournal();
    boxes.Clear();
    // The reading has to be queued before the click, because the click itself sends "read 10" and
    // uses the answer.
    radio->ScriptReadings(10, {c.reading});
    ClickButton(window, c.button);
    Strings expected = With(Checks(), {"read 10"});
    if (c.stored) {
      // Both thresholds are programmed through softpot 10; the last number tells them apart, 1 for
      // the high one and 0 for the low one.
      expected.push_back(high ? "program 10 1" : "program 10 0");
      EXPECT_EQ(Requests(), expected);
      EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
      ASSERT_EQ(Tune(kCommandBatteryThresholds), window) << "the window stays for the other threshold";
      radio->ClearJournal();
      ClickButton(window, "BTN_PROGRAM");
      EXPECT_EQ(Requests(), With(Checks(), {"reset"})) << "OK programs nothing more";
    } else {
      // A reading that does not fit ends the whole procedure: the reset follows the reading
      // directly, with one message and no program request between.
      expected.push_back("reset");
      EXPECT_EQ(Requests(), expected);
      EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(240, 106))});
      EXPECT_EQ(radio->SoftpotProgrammed(10, 0), 175);
    }
    // Both branches end closed, the stored one through OK and the refused one by itself.
    EXPECT_EQ(Tune(kCommandBatteryThresholds), nullptr);
  }
}

TEST_F(TuneProcedures, BatteryThresholdsFailingAtAnyStepEndReset) {
  const auto high = [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_BATTERY_HIGH"); };
  const auto low = [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_BATTERY_LOW"); };
  // In each row the last function is the step that meets the fault and the one before it leads up
  // to that step; with both null the fault strikes while the window loads. The request text may be
  // shorter than the request itself: "program 10" stands for "program 10 1" as well.
  const std::vector<TuneFaultPoint> points = {
      {"load: the tuning mode", FaultKind::kNak, 0, "mode 0 1", nullptr, nullptr},
      {"high: the serial number", FaultKind::kNoReply, 0, "info 1", nullptr, high},
      {"high: the reading", FaultKind::kNoReply, 0, "read 10", nullptr, high},
      {"high: the program", FaultKind::kNak, 0, "program 10", nullptr, high},
      {"low: the reading", FaultKind::kLineDead, 0, "read 10", nullptr, low},
  };
  TuneFaultLoop loop;
  loop.command = kCommandBatteryThresholds;
  // The supply as the radio reads it: fit for the threshold tried.
  loop.prepare = [this](const TuneFaultPoint& p) {
    // Searching backwards from position 0 is a test for a prefix, so the row's name decides the
    // value: names beginning with "low" get 150, which is under the limit of 166, and the others
    // 190, which is over 182. Without a fitting value the program step would not be reached. Keep
    // the prefix when renaming a row.
    radio->DefineSoftpot(10, 1, p.name.rfind("low", 0) == 0 ? 150 : 190);
  };
  RunFaultPoints(loop, points);
}

// ---- Bias voltage --------------------------------------------------------------------

TEST_F(TuneProcedures, BiasLoadsSwitchesOnChangesAndProgramsTheTarget) {
  struct Case {
    std::int32_t command;
    int softpot;
    const char* title;
  };
  for (const Case& c :
       {Case{kCommandBiasVoltage, 18, nullptr}, Case{kCommandBiasVoltage2, 20, "Bias Voltage 2"}}) {
    SCOPED_TRACE(c.softpot);
    const std::string b = std::to_string(c.softpot);
    // The stored value of 30 is the target that the window must read and show, for the first bias
    // as for the second.
    radio->DefineSoftpot(c.softpot, 1, 30);
    radio->ClearJournal();
    // The cast is needed for BiasOn(), and it gives null both when nothing opened and when the
    // command opened some other kind of window.
    auto* window = dynamic_cast<C_BIAS_VOLTAGE_WINDOW*>(OpenTune(c.command));
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    // The demo radios are UHF radios: the bias is set at the first point.
    EXPECT_EQ(Requests(), With(Checks(), {"mode 9 1", PointRequest(0), "read " + b, "set " + b + " 0", "set 6 63",
                                          "set 0 0", "read 19"}));
    if (c.title != nullptr) {
      EXPECT_EQ(window->Get(-5)->Text(), c.title);
    }
    EXPECT_EQ(IntegerValue(window, "WFI_SUPPLY_CURRENT_TARGET"), 30);
    EXPECT_FALSE(Selectable(window, "WFI_SUPPLY_CURRENT_TARGET")) << "the target waits for the bias";
    // Programming is open before the bias has ever been on; it is closed only while the bias is
    // on, as the next step shows.
    EXPECT_TRUE(Selectable(window, "WFB_PROGRAM"));

    radio->ClearJournal();
    ClickButton(window, "WFB_BIAS");
    EXPECT_TRUE(window->BiasOn());
    EXPECT_TRUE(Selectable(window, "WFI_SUPPLY_CURRENT_TARGET"));
    EXPECT_FALSE(Selectable(window, "WFB_PROGRAM"));
    EXPECT_FALSE(Selectable(window, "WFB_CANCEL"));
    EXPECT_EQ(window->Get("WFP_TX")->Text(), Message(Pick<MessageId>(101, 100)));
    // The typed 41 and the step to 42 are each sent at once, which needs the bias on.
    TypeValue(window, "WFI_SUPPLY_CURRENT_TARGET_INT", "41");
    StepUp(window, "WFI_SUPPLY_CURRENT_TARGET_INT");
    ClickButton(window, "WFB_BIAS");
    EXPECT_FALSE(window->BiasOn());
    // Switching on sends the target held in the field, 30, and switching off sends 0. None of the
    // four requests is preceded by the identity checks, which belong to opening and programming.
    EXPECT_EQ(Requests(),
              (Strings{"set " + b + " 30", "set " + b + " 41", "set " + b + " 42", "set " + b + " 0"}));

    radio->ClearJournal();
    // The bias is already off and the radio's live value is 0, so the 42 that gets programmed must
    // come from the field.
    ClickButton(window, "WFB_PROGRAM");
    EXPECT_EQ(Tune(c.command), nullptr);
    EXPECT_EQ(Requests(), With(Checks(), {"program " + b + " 42", "reset"}));
    EXPECT_EQ(radio->SoftpotProgrammed(c.softpot, 0), 42);
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  }
}

TEST_F(TuneProcedures, BiasTargetsOutsideTheRangeAreBroughtToItsEnds) {
  C_TUNE_WINDOW* window = OpenTune(kCommandBiasVoltage);
  ASSERT_NE(window, nullptr);
  // The bias must be on here, since the target field is closed without it and no value would be
  // sent.
  ClickButton(window, "WFB_BIAS");
  struct Case {
    const char* typed;
    std::int32_t shown;
  };
  // The ends themselves are tried beside the values just outside them: -1 becomes 0, while 64 and
  // 70 both become 63.
  for (const Case& c : {Case{"-1", 0}, Case{"0", 0}, Case{"63", 63}, Case{"64", 63}, Case{"70", 63}}) {
    SCOPED_TRACE(c.typed);
    radio->ClearJournal();
    TypeValue(window, "WFI_SUPPLY_CURRENT_TARGET_INT", c.typed);
    EXPECT_EQ(IntegerValue(window, "WFI_SUPPLY_CURRENT_TARGET"), c.shown);
    // A value is sent even when it equals the one before: 63, 64 and 70 follow each other, and
    // each sends "set 18 63".
    EXPECT_EQ(Requests(), Strings{"set 18 " + std::to_string(c.shown)});
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  }
  // A step past the top sends the top again.
  radio->ClearJournal();
  StepUp(window, "WFI_SUPPLY_CURRENT_TARGET_INT");
  EXPECT_EQ(IntegerValue(window, "WFI_SUPPLY_CURRENT_TARGET"), 63);
  EXPECT_EQ(Requests(), Strings{"set 18 63"});
  ClickButton(window, "WFB_BIAS");
  PressCloseBox(window);
}

TEST_F(TuneProcedures, BiasSaysALowSupplyCurrentAndRefusesABandWithoutItsPoint) {
  // The reading is queued before the window opens, because "read 19" is the last request of the
  // load. A value of 143 brings the notice without stopping the load.
  radio->ScriptReadings(19, {143});
  C_TUNE_WINDOW* window = OpenTune(kCommandBiasVoltage);
  ASSERT_NE(window, nullptr) << "a notice only";
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(107, 106))});
  PressCloseBox(window);

  // A VHF radio works at the last point; a band without a bias point is
  // refused before anything is sent to the radio.
  struct Case {
    std::uint16_t model;
    std::int16_t point;  // -1: refused
  };
  // Both sides name the vector type because a conditional expression cannot choose between bare
  // braced lists. The models differ by variant, but each list holds one that works at point 6 and
  // at least one that is refused.
  const std::vector<Case> cases = kIsQm230 ? std::vector<Case>{{0x0803, 6}, {0x0809, 0}, {0x0819, -1}}
                                           : std::vector<Case>{{0x072F, 6}, {0x0733, -1}, {0x0737, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    SetCodeplugModel(c.model);
    radio->ClearJournal();
    boxes.Clear();
    window = OpenTune(kCommandBiasVoltage);
    if (c.point < 0) {
      EXPECT_EQ(window, nullptr);
      EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(450, 449))});
      // The mode request is missing too, and so is the reset: a radio that was not put into tuning
      // needs none.
      EXPECT_EQ(Requests(), Checks()) << "nothing but the checks";
    } else {
      ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
      // Only the point is looked for here; the full order of the load is compared in the test that
      // switches the bias on and off.
      EXPECT_TRUE(Requested(PointRequest(c.point))) << ::testing::PrintToString(Requests());
      PressCloseBox(window);
    }
  }
}

TEST_F(TuneProcedures, BiasFailingAtAnyStepEndsResetAndAFailedReadCloses) {
  // The button toggles, so this one function serves both directions: in the "on" row it is the
  // first click, and in the "off" row it is the second, after switchOn.
  const auto on = [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_BIAS"); };
  const std::function<void(C_TUNE_WINDOW*)> switchOn = on;
  const auto change = [this](C_TUNE_WINDOW* w) { TypeValue(w, "WFI_SUPPLY_CURRENT_TARGET_INT", "44"); };
  const auto program = [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_PROGRAM"); };
  const std::vector<TuneFaultPoint> points = {
      {"load: the bias mode", FaultKind::kNak, 0, "mode 9 1", nullptr, nullptr},
      {"load: the bias point", FaultKind::kNak, 0, "point", nullptr, nullptr},
      {"load: the target read", FaultKind::kNoReply, 0, "read 18", nullptr, nullptr},
      {"load: the drive", FaultKind::kNak, 0, "set 0", nullptr, nullptr},
      {"load: the current read", FaultKind::kLineDead, 0, "read 19", nullptr, nullptr},
      {"on: the target sent", FaultKind::kNak, 0, "set 18", nullptr, on},
      {"change while on", FaultKind::kNak, 0, "set 18", switchOn, change},
      {"off: the bias off", FaultKind::kNak, 0, "set 18", switchOn, on},
      {"program: the serial number", FaultKind::kNoReply, 0, "info 1", nullptr, program},
      {"program: the target", FaultKind::kNak, 0, "program 18", nullptr, program},
  };
  TuneFaultLoop loop;
  loop.command = kCommandBiasVoltage;
  // The softpot is put back to 30 before each point, so the check afterwards compares with a known
  // value; the 44 typed while the bias is on would show if it had been stored.
  loop.prepare = [this](const TuneFaultPoint&) { radio->DefineSoftpot(18, 1, 30); };
  loop.check = [this](const TuneFaultPoint& p) {
    EXPECT_EQ(radio->SoftpotProgrammed(18, 0), 30) << "nothing programmed after " << p.name;
  };
  RunFaultPoints(loop, points);
}

// ---- Every window of these: the ways out ---------------------------------------------

// Each way out of each window ends with the radio reset, the bias window's
// also with the bias on; the calibration window's while it is still keyed
// after a refused dekey. The adapter pulled is said once and hangs nothing.
TEST_F(TuneProcedures, EveryWayOutOfEachEndsReset) {
  using Step = std::function<void(C_TUNE_WINDOW*)>;
  struct Way {
    const char* name;
    Step leave;
  };
  const std::vector<Way> ways = {
      {"close box", [this](C_TUNE_WINDOW* w) { PressCloseBox(w); }},
      {"another window in front, then the close box",
       [this](C_TUNE_WINDOW* w) {
         QWidget* main = mainWindow->TopWidget();
         main->activateWindow();
         // Activation is asynchronous, so the test waits for it and then lets the events run
         // before it closes the window that has lost the front.
         ASSERT_TRUE(QTest::qWaitForWindowActive(main));
         Settle();
         PressCloseBox(w);
       }},
      {"program exit",
       [this](C_TUNE_WINDOW*) {
         // The answer has to be waiting before the call, because ConfirmExit asks its question and
         // returns only once it is answered.
         boxes.Answer(true);
         EXPECT_EQ(C_MAIN_WINDOW::ConfirmExit(*app->windowManager), kEvExit);
         Settle();
         // The exit question is itself a collected box; dropped here, it does not count as a
         // complaint in the check after each way out.
         boxes.Clear();
       }},
  };
  struct Window {
    const char* name;
    std::int32_t command;
    Step busy;  // the state the window is left in
  };
  std::vector<Window> windows = {
      {"bias voltage, the bias on", kCommandBiasVoltage, [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_BIAS"); }},
      {"battery thresholds", kCommandBatteryThresholds, nullptr},
      {"control voltage limit, keyed", kCommandControlVoltageLimit,
       [this](C_TUNE_WINDOW* w) {
         workingCodeplug.radioData.tuning.MaxPower().C_BF8_ELEMENT::Set(40);
         radio->ScriptReadings(19, {100, 120, 150});
         radio->ScriptReadings(17, {85 << 8 | 200});
         // Fourteen requests pass and the fifteenth, the dekey of the first point, is refused: one
         // for the serial number, seven for the slope and six for the point. If the calibration
         // sends more or fewer requests, this count has to follow.
         radio->Inject({FaultKind::kNak, 1, 0, 0, 1 + 7 + 6});
         ClickButton(w, "BTN_PROGRAM");
         ASSERT_TRUE(w->Transmitting());
         ASSERT_TRUE(radio->Keyed());
         EXPECT_FALSE(Selectable(w, "BTN_CANCEL"));
         // The refused dekey has been reported by now; its boxes go, so that only those of the way
         // out are judged.
         boxes.Clear();
       }},
  };
  if constexpr (kIsKvtw) windows.push_back({"RSSI thresholds", kCommandRssiThresholds, nullptr});
  for (const Window& w : windows) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(w.name) + ": " + way.name);
      boxes.Clear();
      C_TUNE_WINDOW* window = OpenTune(w.command);
      ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
      if (w.busy) {
        // A fatal check inside the function returns from that function only. This wrapper ends the
        // test as well, so no way out is tried from a state that was not reached.
        ASSERT_NO_FATAL_FAILURE(w.busy(window));
      }
      // This is remembered before leaving, because afterwards the radio must be unkeyed in every
      // case.
      const bool keyed = radio->Keyed();
      radio->ClearJournal();
      way.leave(window);
      EXPECT_EQ(Tune(w.command), nullptr);
      EXPECT_FALSE(radio->Keyed());
      // This is fatal because taking the first or last element of an empty list is undefined.
      ASSERT_FALSE(Requests().empty());
      if (keyed) {
        // A keyed radio is switched off before anything else is asked of it.
        EXPECT_EQ(Requests().front(), "key 0");
      }
      EXPECT_EQ(Requests().back(), "reset");
      EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    }
  }

  // The adapter pulled while the bias is on: the bias that would not switch
  // off and the reset at the close each say so plainly, and the window goes.
  C_TUNE_WINDOW* window = OpenTune(kCommandBiasVoltage);
  ASSERT_NE(window, nullptr);
  ClickButton(window, "WFB_BIAS");
  boxes.Clear();
  PullOut();
  // This click would switch the bias off, but the line is gone; the window keeps the bias as on,
  // and Cancel stays closed.
  ClickButton(window, "WFB_BIAS");
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(431, 430))});
  EXPECT_FALSE(Selectable(window, "WFB_CANCEL")) << "still on as far as anyone knows";
  // Clearing here counts the two failures apart: one message for the bias, then one for the reset
  // at the close.
  boxes.Clear();
  PressCloseBox(window);
  EXPECT_EQ(Tune(kCommandBiasVoltage), nullptr);
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(431, 430))});
}

// ---- Every window of these: keys and help ------------------------------------------------

struct WindowKeys {
  const char* name;
  std::int32_t command;
  const char* ok;                                         // the OK button; null: Enter is walked elsewhere
  std::string programmed;                                 // what OK programs, "" nothing
  std::vector<std::pair<const char*, const char*>> help;  // object, topic title
};

// The "program 18 30" of the bias row holds only if softpot 18 was defined as 30 before the window
// opens, which both tests using this table do.
std::vector<WindowKeys> KeyWindows() {
  std::vector<WindowKeys> windows = {
      {"bias voltage",
       kCommandBiasVoltage,
       "WFB_PROGRAM",
       "program 18 30",
       {{"WFI_SUPPLY_CURRENT_TARGET_INT", "Supply current target"}, {"WFB_BIAS", "Bias on and off"}}},
      {"battery thresholds",
       kCommandBatteryThresholds,
       "BTN_PROGRAM",
       "",
       {{"WFB_BATTERY_HIGH", "High battery threshold"},
        {"WFB_BATTERY_LOW", "Low battery threshold"},
        {"BTN_CANCEL", "Battery thresholds"}}},
      // Its OK calibrates, which its own tests walk.
      {"control voltage limit",
       kCommandControlVoltageLimit,
       nullptr,
       "",
       {{"WFI_POWER_FACTOR_REAL", "Power factor"}, {"BTN_CANCEL", "Control voltage limit"}}},
  };
  if constexpr (kIsKvtw) {
    windows.push_back({"RSSI thresholds",
                       kCommandRssiThresholds,
                       "BTN_PROGRAM",
                       "",
                       {{"WFB_RSSI_FIRST", "First RSSI threshold"},
                        {"WFB_RSSI_SECOND", "Second RSSI threshold"},
                        {"WFB_RSSI_THIRD", "Third RSSI threshold"},
                        {"BTN_CANCEL", "RSSI thresholds"}}});
  }
  return windows;
}

TEST_F(TuneProcedures, EnterIsOkAndEscapeIsCancel) {
  for (const WindowKeys& w : KeyWindows()) {
    SCOPED_TRACE(w.name);
    radio->DefineSoftpot(18, 1, 30);
    C_TUNE_WINDOW* window = OpenTune(w.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    radio->ClearJournal();
    PressIn(window, nullptr, Qt::Key_Escape);
    EXPECT_EQ(Tune(w.command), nullptr);
    // Cancel does not ask for the radio's identity first; the reset is the only request.
    EXPECT_EQ(Requests(), Strings{"reset"}) << "Cancel programs nothing";

    // Every focusable object here but the fields is a button, which Enter
    // presses: Enter on OK.
    if (w.ok != nullptr) {
      // Escape has closed the first window, so Enter needs a new one, and the old pointer must not
      // be used again.
      window = OpenTune(w.command);
      ASSERT_NE(window, nullptr);
      radio->ClearJournal();
      PressIn(window, w.ok, Qt::Key_Return);
      EXPECT_EQ(Tune(w.command), nullptr);
      if (!w.programmed.empty()) {
        EXPECT_TRUE(Requested(w.programmed)) << ::testing::PrintToString(Requests());
      }
      EXPECT_EQ(Requests().back(), "reset");
      EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    }
  }
}

// F1 on each field and button shows that object's own topic; the bias
// target takes the keyboard only while the bias is on.
TEST_F(TuneProcedures, FOneShowsEachFieldsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  for (const WindowKeys& w : KeyWindows()) {
    SCOPED_TRACE(w.name);
    radio->DefineSoftpot(18, 1, 30);
    C_TUNE_WINDOW* window = OpenTune(w.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    if (w.command == kCommandBiasVoltage) ClickButton(window, "WFB_BIAS");
    for (const auto& [id, title] : w.help) {
      SCOPED_TRACE(id);
      // The help goes back to its contents before each key, so a topic left from the object before
      // cannot pass for the right one.
      help->ShowTopicByName("HELP_CONTENTS", "", nullptr);
      PressIn(window, id, Qt::Key_F1);
      EXPECT_TRUE(help->ShowingTopic());
      EXPECT_EQ(help->TopicTitle(), title);
    }
    // The bias goes off again first, because Cancel cannot be chosen while it is on.
    if (w.command == kCommandBiasVoltage) ClickButton(window, "WFB_BIAS");
    ClickButton(window, w.command == kCommandBiasVoltage ? "WFB_CANCEL" : "BTN_CANCEL");
    EXPECT_EQ(Tune(w.command), nullptr);
  }
}

}  // namespace
}  // namespace kvt::test
