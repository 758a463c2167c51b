// The received-signal thresholds of the QM470 family on the simulated radio:
// a reading in order with the other two thresholds is stored in the radio
// and in the working codeplug, which is then marked modified; a reading
// equal to a neighbour is refused and closes the window.

#include <gtest/gtest.h>

#include "dm/c_nbx_co.h"
#include "rif/cp_tune.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;
using sim::FaultKind;

// Runs the threshold window against the simulated radio and compares what each button press leaves
// in the request journal, the message boxes, the working codeplug and the modified flag. SetUp
// puts the saved window builders back after the base has run, then starts from thresholds 50, 100
// and 150 with the flag and journal cleared.
class RssiThresholds : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    SetThresholds(50, 100, 150);
    mainWindow->modified = 0;
    radio->ClearJournal();
  }
  static void SetThresholds(std::int32_t first, std::int32_t second, std::int32_t third) {
    const std::int32_t values[3] = {first, second, third};
    // Fields 431, 432 and 433 hold the first, second and third threshold; the same n ends the
    // radio's "program 9 n" request.
    for (std::uint16_t n = 0; n < 3; ++n) workingCodeplug.radioData.softpot.FindField(431 + n)->Set(values[n]);
  }
  static std::int32_t Stored(std::uint16_t n) {
    std::int32_t value = -1;
    workingCodeplug.radioData.softpot.FindField(431 + n)->Get(value);
    return value;
  }
  static std::string Point(std::int16_t point) {
    // The mask drops the word's top bit, so 0x8258 would give "point 600".
    return "point " + std::to_string(WorkingTuningPointWord(point) & 0x7FFF);
  }
};

TEST_F(RssiThresholds, AReadingInOrderIsStoredAndOneEqualToANeighbourIsRefused) {
  C_TUNE_WINDOW* window = OpenTune(kCommandRssiThresholds);
  ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(Requests(), (Strings{"info 0", "info 1", "mode 0 1", "mode 0 2", Point(0), Point(3)}));
  EXPECT_EQ(window->Get("WFD_RSSI_SECOND")->Text(), "100");
  PressCloseBox(window);

  struct Case {
    const char* button;
    std::uint16_t n;
    std::uint16_t reading;
    bool taken;
  };
  // The order is strict: beside 50 and 150 the second threshold may be 99 but neither 50 nor 150,
  // the first must stay below 100 and the third above it.
  for (const Case& c : {Case{"WFB_RSSI_SECOND", 1, 50, false}, Case{"WFB_RSSI_SECOND", 1, 150, false},
                        Case{"WFB_RSSI_SECOND", 1, 99, true}, Case{"WFB_RSSI_FIRST", 0, 100, false},
                        Case{"WFB_RSSI_FIRST", 0, 49, true}, Case{"WFB_RSSI_THIRD", 2, 100, false},
                        Case{"WFB_RSSI_THIRD", 2, 151, true}}) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.reading));
    // A taken reading changes both the codeplug and the flag, so each case starts afresh.
    SetThresholds(50, 100, 150);
    mainWindow->modified = 0;
    window = OpenTune(kCommandRssiThresholds);
    ASSERT_NE(window, nullptr);
    // Cleared after the load, so that Requests holds only what the button causes.
    radio->ClearJournal();
    boxes.Clear();
    radio->ScriptReadings(9, {c.reading});
    ClickButton(window, c.button);
    if (c.taken) {
      EXPECT_EQ(Requests(), (Strings{"info 0", "info 1", "read 9", "program 9 " + std::to_string(c.n)}));
      EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
      EXPECT_EQ(Stored(c.n), c.reading);
      EXPECT_EQ(mainWindow->modified, 1) << "the codeplug changed";
      ASSERT_EQ(Tune(kCommandRssiThresholds), window);
      const char* shown[3] = {"WFD_RSSI_FIRST", "WFD_RSSI_SECOND", "WFD_RSSI_THIRD"};
      EXPECT_EQ(window->Get(shown[c.n])->Text(), std::to_string(c.reading));
      PressCloseBox(window);
    } else {
      // No program request comes between the read and the reset: the refusal falls before anything
      // is stored.
      EXPECT_EQ(Requests(), (Strings{"info 0", "info 1", "read 9", "reset"}));
      EXPECT_EQ(BoxTexts(), Strings{Message(420)});
      EXPECT_EQ(Stored(0), 50);
      EXPECT_EQ(Stored(1), 100);
      EXPECT_EQ(Stored(2), 150);
      EXPECT_EQ(mainWindow->modified, 0);
    }
    // Closed either way, by the close box above or by the refusal itself.
    EXPECT_EQ(Tune(kCommandRssiThresholds), nullptr);
  }
}

TEST_F(RssiThresholds, FailingAtAnyStepEndsResetAndStoresNothing) {
  const auto second = [this](C_TUNE_WINDOW* w) { ClickButton(w, "WFB_RSSI_SECOND"); };
  // Points without an action fail during the load; the others fail once the button is clicked. The
  // count is of matching requests let through first, so 1 on "point" spares Point(0) and hits
  // Point(3).
  const std::vector<TuneFaultPoint> points = {
      {"load: the tuning mode", FaultKind::kNak, 0, "mode 0 1", nullptr, nullptr},
      {"load: the signal point", FaultKind::kNoReply, 1, "point", nullptr, nullptr},
      {"capture: the model code", FaultKind::kLineDead, 0, "info 0", nullptr, second},
      {"capture: the reading", FaultKind::kNoReply, 0, "read 9", nullptr, second},
      {"capture: the program", FaultKind::kNak, 0, "program 9", nullptr, second},
  };
  TuneFaultLoop loop;
  loop.command = kCommandRssiThresholds;
  loop.prepare = [this](const TuneFaultPoint&) {
    SetThresholds(50, 100, 150);
    radio->ClearReadings(9);
    // 99 fits between 50 and 150, so only the fault can keep it from being stored.
    radio->DefineSoftpot(9, 1, 99);
  };
  loop.check = [](const TuneFaultPoint&) {
    EXPECT_EQ(Stored(1), 100) << "the codeplug keeps what the radio keeps";
  };
  RunFaultPoints(loop, points);
}

}  // namespace
}  // namespace kvt::test
