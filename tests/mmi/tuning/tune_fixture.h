#pragma once
// A tuning window on the simulated radio: the main screen with a codeplug
// read from a simulated radio that holds softpots and tuning points, a
// test-only tuning window (C_TEST_TUNE_WINDOW) on small layouts of its own
// (fields FP1H to FP7L, range and state prompts, Program, Cancel and a
// transmit button), opened through the dispatcher, and readers of the radio's
// request journal. The serial line goes through a device name that a test
// can pull out and plug in again.
//
// Ownership: the fixture owns the layouts' data file and the radio; windows
// belong to the window manager once shown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/codes.h"
#include "kit/spin.h"
#include "mmi/frame/commands.h"
#include "mmi/tuning/c_tune.h"
#include "mmi/tuning/timed_wait.h"
#include "resfile/datafile.h"
#include "rif/service.h"
#include "tests/mmi/road/road_fixture.h"
#include "tests/sim/demo_radio.h"
#include "tests/sim/qm230_codeplug.h"
#include "tests/sim/radiosim.h"

namespace kvt::test {

// What the next test window is built with.
struct TestTuneDescriptor {
  std::int16_t softpotId = 13;  // a receive softpot, 0..63
  std::int16_t tuningKind = kTuneKindPoints;
  std::int16_t level = 2;
  std::int16_t valueSize = 2;
  std::int32_t scale = 1;
};

class C_TEST_TUNE_WINDOW : public C_TUNE_WINDOW {
public:
  C_TEST_TUNE_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
  // A program action that fails after saying why itself, as the RF power
  // window's range check does.
  void OnProgram(SpinStepEntry* row, bool& ok) override;

  static TestTuneDescriptor next;
  static bool programRefuses;
  static C_DATA_FILE* layouts;
};

// The builder in the dispatcher's map: the window's layout from the test's
// own data file.
UIW_WINDOW* BuildTestTuneWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

// The main test window (softpot 13 unless told) and a second one.
inline constexpr std::int32_t kTestTune = kCommandFrontEndFilter;
inline constexpr std::int32_t kSecondTune = kCommandSquelch;

class TuneTest;

// A request of a window's procedure made to fail: the procedure's step (act;
// none: the opening itself), what comes before the fault is armed (keying,
// say), and which request of the step fails: with `request`, the k-th (from
// 0) request whose text begins with those words in a clean run of the step
// ("read 13", "mode 129", "program"), else the k-th request of the step.
struct TuneFaultPoint {
  std::string name;
  sim::FaultKind fault;
  int k = 0;
  std::string request;
  std::function<void(C_TUNE_WINDOW*)> before;
  std::function<void(C_TUNE_WINDOW*)> act;
};

// What a window's own fault loop runs around each point: `prepare` before
// the window opens (the radio's values, scripted readings), `check` once the
// window is gone and the faults are cleared.
struct TuneFaultLoop {
  std::int32_t command = 0;
  std::function<void(const TuneFaultPoint&)> prepare;
  std::function<void(const TuneFaultPoint&)> check;
};

class TuneTest : public RoadTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A radio on a new pseudo-terminal under the one device name; the radio
  // pulled out.
  void PlugIn();
  void PullOut();

  // The radio's requests since the last ClearJournal, each as a short text:
  // "reset", "key 1", "mode 0 2", "point 600", "read 13", "set 13 4128",
  // "program 13 4128", "info 1".
  std::vector<std::string> Requests() const;
  static std::string Describe(const std::vector<std::uint8_t>& frame);
  bool Requested(const std::string& request) const;

  C_TUNE_WINDOW* OpenTune(std::int32_t command = kTestTune);
  C_TUNE_WINDOW* Tune(std::int32_t command = kTestTune) const {
    return dynamic_cast<C_TUNE_WINDOW*>(FindWindowByCommand(command)->openWindow);
  }
  // Types into a tuning field (a spin control's inner field) and presses
  // Enter; steps a spin control with its arrow key.
  void TypeValue(C_TUNE_WINDOW* window, const char* id, const std::string& text);
  void StepUp(C_TUNE_WINDOW* window, const char* id);
  void ClickButton(C_TUNE_WINDOW* window, const char* id);
  void PressCloseBox(UIW_WINDOW* window);
  bool Selectable(C_TUNE_WINDOW* window, const char* id) const;
  std::int32_t IntegerValue(C_TUNE_WINDOW* window, const char* id) const;

  // Each point of a window's procedure with its fault: the failure is said,
  // whatever is left open is switched off and closed as a technician would,
  // and the radio ends unkeyed, and reset once it was put into tuning.
  void RunFaultPoints(const TuneFaultLoop& loop, const std::vector<TuneFaultPoint>& points);
  // No key request after the last dekey or reset.
  bool EndsSwitchedOff() const;
  // Keys the window with its transmit button; the radio transmits.
  void KeyIt(C_TUNE_WINDOW* window);

  std::string link;
  std::int64_t waitedMs = 0;  // every TimedWait together
  WaitClock oldClock;
  WindowBuilder oldBuilders[2] = {nullptr, nullptr};
  std::string layoutPath;
  std::unique_ptr<C_DATA_FILE> layoutFile;
};

}  // namespace kvt::test
