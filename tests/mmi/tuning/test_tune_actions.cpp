// The alignment windows that set the radio up for their own measurements:
// RF power, deviation limit, modulation balance and XKD deviation, opened
// from their menu items on the simulated radio. What each asks the radio as
// it loads, keys, takes a value, programs and closes; the power setting each
// RF power reading is taken at; the deviation limits stored for both channel
// spacings on a wide model; a failed command at each step of each procedure
// and every way out (the adapter pulled included) ending unkeyed and reset;
// F1, Enter and Escape.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "mmi/frame/c_help.h"
#include "rif/dazided.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;
using Step = std::function<void(C_TUNE_WINDOW*)>;

struct ActionWindow {
  const char* name;
  std::int32_t command;
  const char* menuItem;
  int softpot;
  const char* field;  // the first tuning field, current when the window opens
  const char* value;  // a value for it that the radio takes
  const char* helpTopic;
  // The journal: the load from its last read on, keying, the value typed
  // while keyed, and the program and mode requests of Program.
  Strings loadEnd;
  Strings key;
  Strings change;
  Strings program;
};

// Program stores point 1's new value and the others as they were read.
Strings Programs(const std::string& first, const std::string& others, int times = 1) {
  Strings out;
  for (int i = 0; i < 7; ++i) {
    for (int t = 0; t < times; ++t) out.push_back(i == 0 ? first : others);
  }
  return out;
}

std::vector<ActionWindow> Windows() {
  Strings rfPower = Programs("program 17 19739", "program 17 23080", 2);
  Strings deviationLimit = Programs("program 2 21", "program 2 120");
  Strings deviationLimitWide = deviationLimit;
  if constexpr (kIsKvtw) {
    // The demo radio is a 20 kHz model: the limits again in the wide mode.
    deviationLimitWide.push_back("mode 0 1 1");
    deviationLimitWide.insert(deviationLimitWide.end(), deviationLimit.begin(), deviationLimit.end());
  }
  std::vector<ActionWindow> windows = {
      {"RF power",
       kCommandRfPower,
       "M_RF_POWER",
       17,
       "WFI_TUNEFP1H",
       "11.5",
       "HLP_RF_POWER",
       // Entering the first field sets the power of its reading.
       {"set 0 18"},
       {"point 600", "key 1", "set 6 63", "set 0 18"},
       // The reading is the softpot's own until Program works it out.
       {"set 0 18"},
       rfPower},
      {"deviation limit",
       kCommandDeviationLimit,
       "M_DEVIATION_LIMIT",
       2,
       "WFI_TUNEFP1L",
       "21",
       "HLP_DEVIATION_LIMIT",
       kIsQm230 ? Strings{"mode 1 1", "point 600", "set 2 120"} : Strings{"mode 0 1", "point 600", "set 2 120"},
       kIsQm230 ? Strings{"key 1", "set 4 7", "mode 129 1", "set 3 40", "mode 130 1", "set 2 120"}
                : Strings{"key 1", "mode 128 1", "set 2 120"},
       {"set 2 120", "set 2 21"},
       deviationLimitWide},
      {"modulation balance",
       kCommandModulationBalance,
       "M_MODULATION_BALANCE",
       3,
       "WFI_TUNEFP1L",
       "9",
       "HLP_MODULATION_BALANCE",
       kIsQm230 ? Strings{"mode 128 1", "point 600"} : Strings{"mode 0 1", "point 600"},
       kIsQm230 ? Strings{"key 1", "set 4 7", "mode 129 1", "set 3 32", "mode 130 1"}
                : Strings{"key 1", "set 4 127", "set 2 255", "mode 129 1", "set 3 32", "mode 130 1"},
       {"mode 129 1", "set 3 9", "mode 130 1"},
       Programs("program 3 9", "program 3 32")},
  };
  if constexpr (kIsQm230) {
    windows.push_back({"deviation limit 20 kHz",
                       kCommandDeviationLimit20kHz,
                       "M_DEVIATION_LIMIT_20KHZ",
                       2,
                       "WFI_TUNEFP1L",
                       "21",
                       "HLP_DEVIATION_LIMIT",
                       {"mode 1 1 1", "point 600", "set 2 120"},
                       {"key 1", "set 4 7", "mode 129 1", "set 3 40", "mode 130 1", "set 2 120"},
                       {"set 2 120", "set 2 21"},
                       deviationLimit});
    windows.push_back({"modulation balance 20 kHz",
                       kCommandModulationBalance20kHz,
                       "M_MODULATION_BALANCE_20KHZ",
                       3,
                       "WFI_TUNEFP1L",
                       "9",
                       "HLP_MODULATION_BALANCE",
                       {"mode 128 1", "point 600"},
                       {"key 1", "set 4 7", "mode 129 1", "set 3 32", "mode 130 1"},
                       {"mode 129 1", "set 3 9", "mode 130 1"},
                       Programs("program 3 9", "program 3 32")});
  } else {
    windows.push_back({"XKD deviation",
                       kCommandXkdDeviation,
                       "M_XKD_DEVIATION",
                       24,
                       "WFI_TUNEFP7L",
                       "21",
                       "HLP_XKD_DEVIATION",
                       {"set 24 16"},
                       {"key 1", "set 24 16"},
                       {"set 24 16", "set 24 21"},
                       {"program 24 21"}});
  }
  return windows;
}

// The requests after the last one that begins with prefix.
Strings After(const Strings& requests, const std::string& prefix) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].rfind(prefix, 0) == 0) from = i + 1;
  }
  return Strings(requests.begin() + static_cast<long>(from), requests.end());
}

// Only the requests that store or switch the service mode.
Strings ProgramsAndModes(const Strings& requests) {
  Strings out;
  for (const std::string& r : requests) {
    if (r.rfind("program", 0) == 0 || r.rfind("mode", 0) == 0) out.push_back(r);
  }
  return out;
}

class TuneActions : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    // The program's own windows, not the test window.
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    DefineSoftpots();
    radio->ClearJournal();
  }

  // The windows' softpots as the radio holds them, the modulation balance's
  // as one byte.
  void DefineSoftpots() {
    radio->DefineSoftpot(2, 1, 120);
    radio->DefineSoftpot(3, 1, 32);
    radio->DefineSoftpot(17, 2, 0x5A28);
    radio->DefineSoftpot(24, 1, 16);
  }

  C_TUNE_WINDOW* OpenFromMenu(const ActionWindow& w) {
    Choose(w.menuItem);
    return Tune(w.command);
  }

  // The codeplug and the radio become another model of the family.
  void UseModel(std::uint16_t code) {
    workingCodeplug.radioData.model.ModelNumber.Set(code);
    radio->SetModelText(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  }
};

TEST_F(TuneActions, EachAsksTheRadioForItsMeasurementAndProgramsWhatWasTuned) {
  for (const ActionWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    DefineSoftpots();
    radio->ClearJournal();
    boxes.Clear();
    const std::int16_t modifiedBefore = mainWindow->modified;
    C_TUNE_WINDOW* window = OpenFromMenu(w);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(After(Requests(), "read "), w.loadEnd) << ::testing::PrintToString(Requests());

    radio->ClearJournal();
    ClickButton(window, "BTN_TRANSMIT");
    EXPECT_TRUE(radio->Keyed());
    EXPECT_EQ(Requests(), w.key);

    radio->ClearJournal();
    TypeValue(window, w.field, w.value);
    EXPECT_EQ(Requests(), w.change);

    radio->ClearJournal();
    ClickButton(window, "BTN_TRANSMIT");
    EXPECT_EQ(Requests(), Strings{"key 0"});

    radio->ClearJournal();
    ClickButton(window, "BTN_PROGRAM");
    EXPECT_EQ(Tune(w.command), nullptr);
    EXPECT_EQ(ProgramsAndModes(Requests()), w.program) << ::testing::PrintToString(Requests());
    ASSERT_FALSE(Requests().empty());
    EXPECT_EQ(Requests().back(), "reset");
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    // The radio changed, the codeplug did not.
    EXPECT_EQ(mainWindow->modified, modifiedBefore);
  }
}

TEST_F(TuneActions, RfPowerTakesEachReadingAtItsPowerSetting) {
  struct Case {
    const char* name;
    std::uint16_t model;  // 0: the radio as it is
    const char* field;
    const char* setting;
  };
  std::vector<Case> cases = {
      {"high reading", 0, "WFI_TUNEFP3H", "set 0 18"},
      {"low reading", 0, "WFI_TUNEFP3L", "set 0 48"},
  };
  if constexpr (kIsKvtw) {
    // The demo radio is a UHF model, band code 2.
    cases.push_back({"high reading, VHF model", 0x0703, "WFI_TUNEFP3H", "set 0 24"});
    cases.push_back({"low reading, VHF model", 0x0703, "WFI_TUNEFP3L", "set 0 48"});
  }
  std::int32_t ownModel = 0;
  workingCodeplug.radioData.model.ModelNumber.Get(ownModel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.model != 0) UseModel(c.model);
    C_TUNE_WINDOW* window = OpenTune(kCommandRfPower);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    Focus(window, c.field);
    radio->ClearJournal();
    ClickButton(window, "BTN_TRANSMIT");
    EXPECT_EQ(Requests(), (Strings{"point 4600", "key 1", "set 6 63", c.setting}));
    ClickButton(window, "BTN_TRANSMIT");
    ClickButton(window, "BTN_CANCEL");
    EXPECT_EQ(Tune(kCommandRfPower), nullptr);
    EXPECT_FALSE(radio->Keyed());
    UseModel(static_cast<std::uint16_t>(ownModel));
  }
}

TEST_F(TuneActions, RfPowerReadingsNoCalibrationFitsAreRefusedBeforeAnythingIsStored) {
  // A low byte of 0: the high and the low reading come out equal.
  radio->DefineSoftpot(17, 2, 0x5A00);
  C_TUNE_WINDOW* window = OpenTune(kCommandRfPower);
  ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  radio->ClearJournal();
  ClickButton(window, "BTN_PROGRAM");
  EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(63, 62))});
  EXPECT_EQ(Tune(kCommandRfPower), nullptr);
  EXPECT_EQ(ProgramsAndModes(Requests()), Strings{});
  EXPECT_EQ(Requests().back(), "reset");
}

TEST_F(TuneActions, DeviationLimitIsStoredForEachChannelSpacingOfTheModel) {
  struct Case {
    const char* name;
    std::int32_t command;
    std::uint16_t model;  // 0: the radio as it is
    int rounds;
    const char* title;
  };
  const std::vector<Case> cases =
      kIsKvtw
          ? std::vector<Case>{{"20 kHz model", kCommandDeviationLimit, 0, 2, "Deviation limit"},
                              {"12.5 kHz model", kCommandDeviationLimit, 0x072D, 1, "Deviation limit"}}
          : std::vector<Case>{{"deviation limit", kCommandDeviationLimit, 0, 1, "Deviation limit"},
                              {"its 20 kHz window", kCommandDeviationLimit20kHz, 0, 1, "Deviation Limit (20KHz)"}};
  std::int32_t ownModel = 0;
  workingCodeplug.radioData.model.ModelNumber.Get(ownModel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.model != 0) UseModel(c.model);
    C_TUNE_WINDOW* window = OpenTune(c.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(window->Peer()->window()->windowTitle().toStdString(), c.title);
    radio->ClearJournal();
    ClickButton(window, "BTN_PROGRAM");
    EXPECT_EQ(Tune(c.command), nullptr);
    int programs = 0;
    for (const std::string& r : Requests()) programs += r.rfind("program 2 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(programs, 7 * c.rounds) << ::testing::PrintToString(Requests());
    EXPECT_EQ(Requested("mode 0 1 1"), c.rounds == 2);
    UseModel(static_cast<std::uint16_t>(ownModel));
  }
}

// A failed command at each request of each window's procedure: said, and
// the radio ends unkeyed and reset whichever way the technician then leaves.
TEST_F(TuneActions, AFailedCommandAtAnyStepOfEachProcedureLeavesTheRadioSwitchedOff) {
  using sim::FaultKind;
  for (const ActionWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    const Step key = [this](C_TUNE_WINDOW* window) { KeyIt(window); };
    const Step transmit = [this](C_TUNE_WINDOW* window) { ClickButton(window, "BTN_TRANSMIT"); };
    const Step change = [this, &w](C_TUNE_WINDOW* window) { TypeValue(window, w.field, w.value); };
    const Step program = [this](C_TUNE_WINDOW* window) { ClickButton(window, "BTN_PROGRAM"); };
    const Step close = [this](C_TUNE_WINDOW* window) { PressCloseBox(window); };
    std::vector<TuneFaultPoint> points = {
        {"load: a value", FaultKind::kNoReply, w.softpot == 24 ? 0 : 2, "read " + std::to_string(w.softpot),
         nullptr, nullptr},
        {"program: the first value", FaultKind::kNak, 0, "program", nullptr, program},
        {"close: the dekey", FaultKind::kNak, 0, "key 0", key, close},
        {"close: the dekey lost", FaultKind::kLineDead, 0, "key 0", key, close},
    };
    // Each request of the key chain and of the keyed change.
    for (std::size_t i = 0; i < w.key.size(); ++i) {
      const FaultKind kind = i == 0 ? FaultKind::kNoReply : FaultKind::kNak;
      points.push_back({"key: " + w.key[i], kind, static_cast<int>(i), "", nullptr, transmit});
    }
    for (std::size_t i = 0; i < w.change.size(); ++i) {
      points.push_back({"change: " + w.change[i], FaultKind::kNak, static_cast<int>(i), "", key, change});
    }
    // The start of the window's own measurement, the last request of its
    // load before the field is entered.
    if (w.command != kCommandRfPower) {
      const std::string start = w.softpot == 24 ? "mode 129 1" : w.loadEnd.front();
      points.push_back({"load: the start " + start, FaultKind::kNak, start == "mode 0 1" && w.softpot == 2 ? 1 : 0,
                        start, nullptr, nullptr});
    }
    if (kIsKvtw && w.command == kCommandDeviationLimit) {
      points.push_back({"program: the wide spacing's mode", FaultKind::kNak, 0, "mode 0 1 1", nullptr, program});
    }
    TuneFaultLoop loop;
    loop.command = w.command;
    loop.prepare = [this](const TuneFaultPoint&) { DefineSoftpots(); };
    loop.check = [this](const TuneFaultPoint& p) {
      if (p.request == "mode 0 1 1") {
        // Nothing of the wide spacing is stored in the narrow one's place.
        EXPECT_EQ(After(Requests(), "mode 0 1 1"), Strings({"reset"})) << ::testing::PrintToString(Requests());
      }
    };
    RunFaultPoints(loop, points);
  }
}

TEST_F(TuneActions, EveryWayOutOfEachEndsDekeyedAndReset) {
  struct Way {
    const char* name;
    bool keyed;
    Step leave;
    bool programs;
  };
  const std::vector<Way> ways = {
      {"Enter on Program", false, [this](C_TUNE_WINDOW* w) { PressIn(w, "BTN_PROGRAM", Qt::Key_Return); }, true},
      {"Escape", false, [this](C_TUNE_WINDOW* w) { PressIn(w, nullptr, Qt::Key_Escape); }, false},
      {"Escape while keyed", true, [this](C_TUNE_WINDOW* w) { PressIn(w, nullptr, Qt::Key_Escape); }, false},
      {"Cancel", false, [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_CANCEL"); }, false},
      {"close box while keyed", true, [this](C_TUNE_WINDOW* w) { PressCloseBox(w); }, false},
      {"another window in front, then Cancel", true,
       [this](C_TUNE_WINDOW* w) {
         QWidget* main = mainWindow->TopWidget();
         main->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(main));
         Settle();
         EXPECT_FALSE(radio->Keyed()) << "dekeyed as soon as it is not in front";
         ClickButton(w, "BTN_CANCEL");
       },
       false},
      {"program exit while keyed", true,
       [this](C_TUNE_WINDOW*) {
         boxes.Answer(true);
         EXPECT_EQ(C_MAIN_WINDOW::ConfirmExit(*app->windowManager), kEvExit);
         Settle();
         boxes.Clear();
       },
       false},
  };
  for (const ActionWindow& w : Windows()) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(w.name) + ": " + way.name);
      boxes.Clear();
      C_TUNE_WINDOW* window = OpenTune(w.command);
      ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
      if (way.keyed) {
        ASSERT_NO_FATAL_FAILURE(KeyIt(window));
      }
      radio->ClearJournal();
      way.leave(window);
      EXPECT_EQ(Tune(w.command), nullptr);
      EXPECT_FALSE(radio->Keyed());
      ASSERT_FALSE(Requests().empty());
      if (way.keyed) {
        EXPECT_EQ(Requests().front(), "key 0");
      }
      EXPECT_EQ(Requests().back(), "reset");
      bool programmed = false;
      for (const std::string& r : Requests()) programmed = programmed || r.rfind("program", 0) == 0;
      EXPECT_EQ(programmed, way.programs) << ::testing::PrintToString(Requests());
      EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    }
  }
}

// The adapter pulled while the window transmits: said once, the window
// closes, and the line that comes back first switches the radio off.
TEST_F(TuneActions, AnAdapterPulledWhileKeyedIsSaidOnceAndTheReturningLineSwitchesTheRadioOff) {
  for (const ActionWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    boxes.Clear();
    C_TUNE_WINDOW* window = OpenTune(w.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    ASSERT_NO_FATAL_FAILURE(KeyIt(window));
    PullOut();
    ClickButton(window, "BTN_TRANSMIT");
    PressCloseBox(window);
    EXPECT_EQ(Tune(w.command), nullptr);
    EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(440, 439))});

    // The radio comes back still sending, on the same device name.
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    FillRadio();
    DefineSoftpots();
    radio->SetKeyed(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(C_SERIAL_PORT::kReopenIntervalMs + 20));
    boxes.Clear();
    window = OpenTune(w.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    const Strings requests = Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ((Strings{requests[0], requests[1]}), (Strings{"key 0", "reset"}));
    EXPECT_FALSE(radio->Keyed());
    ClickButton(window, "BTN_CANCEL");
    EXPECT_EQ(Tune(w.command), nullptr);
  }
}

// F1 on any tuning field shows its window's topic: the value the window
// tunes at each point.
TEST_F(TuneActions, FOneOnEachFieldShowsTheTopicOfWhatItTunes) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  for (const ActionWindow& w : Windows()) {
    SCOPED_TRACE(w.name);
    help->ShowTopicByName(w.helpTopic, "", nullptr);
    ASSERT_TRUE(help->ShowingTopic()) << "no topic " << w.helpTopic;
    const std::string title = help->TopicTitle();
    help->ShowTopicByName("HELP_CONTENTS", "", nullptr);
    C_TUNE_WINDOW* window = OpenTune(w.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    std::vector<std::string> fields;
    C_FIELD_ITERATOR walk(window);
    for (UI_WINDOW_OBJECT* f = walk.First(); f != nullptr; f = walk.Next()) {
      const std::string id = f->StringId();
      if (id.rfind("WFI_", 0) == 0) fields.push_back(id);
    }
    ASSERT_FALSE(fields.empty());
    for (const std::string& id : fields) {
      SCOPED_TRACE(id);
      help->ShowTopicByName("HELP_CONTENTS", "", nullptr);
      PressIn(window, id.c_str(), Qt::Key_F1);
      EXPECT_TRUE(help->ShowingTopic());
      EXPECT_EQ(help->TopicTitle(), title);
    }
    ClickButton(window, "BTN_CANCEL");
    EXPECT_EQ(Tune(w.command), nullptr);
  }
}

}  // namespace
}  // namespace kvt::test
