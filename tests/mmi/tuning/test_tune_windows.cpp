// The alignment windows that bind softpots to their fields, opened through
// their menu commands on the simulated radio: what each asks the radio, a
// change sent live, Program storing it, and every way out (and a failed
// command at each step) leaving the radio unkeyed and reset.

#include <gtest/gtest.h>

#include <functional>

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

  void SetUp() override {
    TuneTest::SetUp();
    // The program's own windows, not the test window.
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    radio->ClearJournal();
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
  using sim::FaultKind;
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    const auto [from, to] = Values(c.softpot);
    const std::function<void(C_TUNE_WINDOW*)> key = [this](C_TUNE_WINDOW* w) { KeyIt(w); };
    const auto transmit = [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_TRANSMIT"); };
    const auto change = [this, field = c.field, value = to](C_TUNE_WINDOW* w) {
      TypeValue(w, field, std::to_string(value));
    };
    const auto program = [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_PROGRAM"); };
    const auto close = [this](C_TUNE_WINDOW* w) { PressCloseBox(w); };
    std::vector<TuneFaultPoint> points = {
        {"load: the value", FaultKind::kNoReply, 0, "read " + std::to_string(c.softpot), nullptr, nullptr},
        {"change", FaultKind::kNak, 0, "", c.transmit ? key : std::function<void(C_TUNE_WINDOW*)>(), change},
        {"program: a value", FaultKind::kNak, kIsQm230 ? 1 : 2, "", nullptr, program},
    };
    if (c.lastPoint)
      points.push_back({"load: the last point's mode", FaultKind::kNak, 0, "mode 129", nullptr, nullptr});
    if (c.transmit) {
      points.push_back({"key: the key request", FaultKind::kNak, 0, "", nullptr, transmit});
      points.push_back({"key: the value sent keyed", FaultKind::kLineDead, 1, "", nullptr, transmit});
      points.push_back({"close: the dekey", FaultKind::kNak, 0, "", key, close});
    }
    TuneFaultLoop loop;
    loop.command = c.command;
    loop.prepare = [this, softpot = c.softpot, value = from](const TuneFaultPoint&) {
      radio->DefineSoftpot(softpot, 1, static_cast<std::uint16_t>(value));
    };
    RunFaultPoints(loop, points);
  }
}

}  // namespace
}  // namespace kvt::test
