// The alignment windows that bind softpots to their fields, opened through
// their menu commands on the simulated radio: what each asks the radio, a
// change sent live, Program storing it, and every way out (and a failed
// command at each step) leaving the radio unkeyed and reset.

#include <gtest/gtest.h>

#include "rif/softpot.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;

struct WindowCase {
  const char* name;
  std::int32_t command;
  int softpot;
  const char* field;
  int point;  // the tuning point the value belongs to
  bool transmit;
  bool lastPoint;  // loaded in the single-value mode at the last point
};

std::vector<WindowCase> Windows() {
  std::vector<WindowCase> cases = {
      {"reference deviation", kCommandReferenceDeviation, 4, "WFI_TUNEFP1L", 0, true, false},
      {"reference deviation 2", kCommandReferenceDeviation2, 4, "WFI_TUNEFP1L", 0, true, false},
      {"front-end filter", kCommandFrontEndFilter, 13, "WFI_TUNEFP3L", 2, false, false},
      {"squelch", kCommandSquelch, 7, "WFI_TUNEFP3L", 2, false, false},
      {"squelch 2", kCommandSquelch2, 7, "WFI_TUNEFP1L", 0, false, false},
      {"rated volume", kCommandRatedVolume, 8, "WFI_TUNEFP1L", 0, false, false},
      {"reference oscillator", kCommandReferenceOscillator, 11, "WFI_TUNEFP7L", 6, true, true},
  };
  if (!kIsQm230) cases.push_back({"tone deviation", kCommandToneDeviation, 15, "WFI_TUNEFP7L", 6, true, true});
  return cases;
}

class TuneWindows : public TuneTest {
protected:
  // A value of the softpot's range other than its minimum, which the
  // softpot starts at.
  static std::pair<int, int> Values(int softpot) {
    std::int16_t mode = 0, rowFlag = 0, min = 0, max = 0, step = 0;
    FindSoftpot(static_cast<std::int16_t>(softpot), mode, rowFlag, min, max, step);
    return {min, min + (step > 0 ? step : 1)};
  }

  // Where a request of the window's load stands in a clean opening: the
  // first that starts with the prefix.
  int LoadIndex(std::int32_t command, const std::string& prefix) {
    radio->ClearJournal();
    C_TUNE_WINDOW* window = OpenTune(command);
    const Strings requests = Requests();
    if (window != nullptr) PressCloseBox(window);
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (requests[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  void SetUp() override {
    TuneTest::SetUp();
    // The program's own windows, not the test window.
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    radio->ClearJournal();
  }

  // The requests from the last key request on switch the transmitter off.
  bool EndsSwitchedOff() const {
    const Strings requests = Requests();
    int lastKey = -1;
    int lastOff = -1;
    for (int i = 0; i < static_cast<int>(requests.size()); ++i) {
      const std::string& r = requests[static_cast<std::size_t>(i)];
      if (r == "key 1") lastKey = i;
      if (r == "key 0" || r == "reset") lastOff = i;
    }
    return lastOff > lastKey;
  }
};

TEST_F(TuneWindows, EachOpensChangesLiveProgramsAndEndsReset) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    const auto [from, to] = Values(c.softpot);
    radio->DefineSoftpot(c.softpot, 1, static_cast<std::uint16_t>(from));
    radio->ClearJournal();
    boxes.Clear();
    C_TUNE_WINDOW* window = OpenTune(c.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_TRUE(Requested("read " + std::to_string(c.softpot))) << ::testing::PrintToString(Requests());
    if (c.lastPoint) {
      EXPECT_TRUE(Requested("mode 129 1")) << ::testing::PrintToString(Requests());
    }
    EXPECT_EQ(IntegerValue(window, c.field), from);
    if (c.lastPoint) {
      EXPECT_EQ(CurrentTuningPoint(), c.point);
    }

    if (c.transmit) {
      ClickButton(window, "BTN_TRANSMIT");
      EXPECT_TRUE(radio->Keyed());
    }
    radio->ClearJournal();
    TypeValue(window, c.field, std::to_string(to));
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_TRUE(Requested("set " + std::to_string(c.softpot) + " " + std::to_string(to)))
        << ::testing::PrintToString(Requests());
    if (c.transmit) ClickButton(window, "BTN_TRANSMIT");
    EXPECT_FALSE(radio->Keyed());

    radio->ClearJournal();
    ClickButton(window, "BTN_PROGRAM");
    EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Tune(c.command), nullptr);
    EXPECT_TRUE(Requested("program " + std::to_string(c.softpot) + " " + std::to_string(to)))
        << ::testing::PrintToString(Requests());
    EXPECT_EQ(Requests().back(), "reset") << ::testing::PrintToString(Requests());
    EXPECT_FALSE(radio->Keyed());
  }
}

// A failed command at each step of each window: said, and the radio ends
// unkeyed and reset whichever way the technician then leaves.
TEST_F(TuneWindows, AFailedCommandAtAnyStepLeavesEachSwitchedOff) {
  enum class Step { kLoad, kKey, kChange, kProgram, kClose };
  struct Point {
    const char* name;
    Step step;
    int k;
    sim::FaultKind fault;
  };
  const std::vector<Point> points = {
      {"load: the value", Step::kLoad, 0, sim::FaultKind::kNoReply},
      {"load: the last point's mode", Step::kLoad, 1, sim::FaultKind::kNak},
      {"key: the key request", Step::kKey, 0, sim::FaultKind::kNak},
      {"key: the value sent keyed", Step::kKey, 1, sim::FaultKind::kLineDead},
      {"change", Step::kChange, 0, sim::FaultKind::kNak},
      {"program: a value", Step::kProgram, kIsQm230 ? 1 : 2, sim::FaultKind::kNak},
      {"close: the dekey", Step::kClose, 0, sim::FaultKind::kNak},
  };
  for (const WindowCase& c : Windows()) {
    for (const Point& p : points) {
      if (!c.transmit && (p.step == Step::kKey || p.step == Step::kClose)) continue;
      if (!c.lastPoint && p.step == Step::kLoad && p.k == 1) continue;
      SCOPED_TRACE(std::string(c.name) + ": " + p.name);
      const auto [from, to] = Values(c.softpot);
      radio->DefineSoftpot(c.softpot, 1, static_cast<std::uint16_t>(from));
      int k = p.k;
      if (p.step == Step::kLoad) {
        k = LoadIndex(c.command, p.k == 0 ? "read " + std::to_string(c.softpot) : "mode 129");
        ASSERT_GE(k, 0);
      }
      radio->ClearJournal();
      boxes.Clear();
      const sim::Fault fault{p.fault, 1, 0, 0, k};
      if (p.step == Step::kLoad) {
        radio->Inject(fault);
        Post(c.command);
        EXPECT_EQ(Tune(c.command), nullptr) << "a window whose load failed closes itself";
      } else {
        C_TUNE_WINDOW* window = OpenTune(c.command);
        ASSERT_NE(window, nullptr);
        if (c.transmit && (p.step == Step::kChange || p.step == Step::kClose)) {
          ClickButton(window, "BTN_TRANSMIT");
          ASSERT_TRUE(radio->Keyed());
        }
        radio->ClearJournal();
        radio->Inject(fault);
        switch (p.step) {
          case Step::kKey: ClickButton(window, "BTN_TRANSMIT"); break;
          case Step::kChange: TypeValue(window, c.field, std::to_string(to)); break;
          case Step::kProgram: ClickButton(window, "BTN_PROGRAM"); break;
          case Step::kClose: PressCloseBox(window); break;
          default: break;
        }
      }
      EXPECT_FALSE(BoxTexts().empty()) << "the failure is said";
      if (C_TUNE_WINDOW* open = Tune(c.command)) {
        if (open->Transmitting()) ClickButton(open, "BTN_TRANSMIT");
        PressCloseBox(open);
      }
      radio->ClearFaults();
      EXPECT_EQ(Tune(c.command), nullptr);
      EXPECT_FALSE(radio->Keyed());
      EXPECT_TRUE(EndsSwitchedOff()) << ::testing::PrintToString(Requests());
      if (Requested("mode 0 2")) {
        EXPECT_TRUE(Requested("reset")) << ::testing::PrintToString(Requests());
      }
    }
  }
}

}  // namespace
}  // namespace kvt::test
