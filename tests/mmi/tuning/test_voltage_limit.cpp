// The control voltage limit calibration on the simulated radio: the readings
// it takes and the limits it programs; readings that give no usable limit
// (readings that do not rise, a slope byte of 0, a drive outside 0..255, a
// negative limit) program nothing; a limit above 63 is programmed as 63;
// every failure ends with the transmitter off and the radio reset.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "dm/c_nbx_co.h"
#include "mmi/tuning/tnvltlim.h"
#include "rif/cp_tune.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

using Strings = std::vector<std::string>;
using sim::FaultKind;

// Power readings: power byte 85 (4.25), slope byte 200 (-0.2); with a
// maximum power byte of 40 (4 W) and the factor 1.2 the drive is
// 50 x (4.25 - 4.8) / -0.2 = 137.
constexpr std::uint16_t kPower = 85 << 8 | 200;
constexpr std::uint16_t kMaxPowerRaw = 40;
// Control voltage readings at limits 30 and 40: 100 and 120, so that a
// reading r gives the limit r / 2 - 20.
constexpr std::uint16_t kR1 = 100;
constexpr std::uint16_t kR2 = 120;

class VoltageLimit : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
    workingCodeplug.radioData.tuning.MaxPower().C_BF8_ELEMENT::Set(kMaxPowerRaw);
    radio->DefineSoftpot(6, 1, 50);
    radio->ClearJournal();
  }
  static Strings Checks() { return kIsQm230 ? Strings{"info 1"} : Strings{"info 0", "info 1"}; }
  static std::string Point(std::int16_t point) {
    return "point " + std::to_string(WorkingTuningPointWord(point) & 0x7FFF);
  }
  void Script(const std::vector<std::uint16_t>& voltages, const std::vector<std::uint16_t>& powers) {
    radio->ClearReadings(19);
    radio->ClearReadings(17);
    radio->ScriptReadings(19, voltages);
    radio->ScriptReadings(17, powers);
  }
};

TEST_F(VoltageLimit, CalibrationMeasuresEveryPointKeyedThenProgramsTheLimits) {
  C_TUNE_WINDOW* window = OpenTune(kCommandControlVoltageLimit);
  ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
  Strings expected = Checks();
  expected.push_back("mode 0 0");
  EXPECT_EQ(Requests(), expected);
  auto* calibration = dynamic_cast<C_VOLTAGE_LIMIT_WINDOW*>(window);
  ASSERT_NE(calibration, nullptr);
  EXPECT_DOUBLE_EQ(calibration->PowerFactor(), 1.2);
  // The factor steps by 0.1 and stays within 1..2.
  for (int i = 0; i < 9; ++i) StepUp(window, "WFI_POWER_FACTOR_REAL");
  EXPECT_NEAR(calibration->PowerFactor(), 2.0, 1e-9);
  // Enter in the factor is the window's OK: the factor is typed and left.
  QLineEdit* factor = window->Get("WFI_POWER_FACTOR_REAL")->Peer()->findChild<QLineEdit*>();
  if (factor == nullptr) factor = qobject_cast<QLineEdit*>(window->Get("WFI_POWER_FACTOR_REAL")->Peer());
  ASSERT_NE(factor, nullptr);
  factor->selectAll();
  QTest::keyClicks(factor, "1.2");
  QTest::keyClick(factor, Qt::Key_Tab);
  Settle();
  EXPECT_NEAR(calibration->PowerFactor(), 1.2, 1e-9);
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());

  // Point 3 reads high enough for a limit above the top: it is the top.
  Script({kR1, kR2, 150, 152, 154, 200, 158, 160, 162}, std::vector<std::uint16_t>(7, kPower));
  radio->ClearJournal();
  waitedMs = 0;
  ClickButton(window, "BTN_PROGRAM");
  EXPECT_TRUE(BoxTexts().empty()) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(Tune(kCommandControlVoltageLimit), nullptr);
  // The calibration compares the serial number only.
  expected = {"info 1"};
  for (const char* r : {"mode 9 2", "set 0 0", "set 6 30", "read 19", "set 6 40", "read 19", "mode 0 1"})
    expected.emplace_back(r);
  for (std::int16_t p = 0; p < 7; ++p) {
    for (const std::string& r : {Point(p), std::string("key 1"), std::string("set 6 63"), std::string("read 17"),
                                 std::string("set 0 137"), std::string("read 19"), std::string("key 0")})
      expected.push_back(r);
  }
  const std::uint16_t limits[7] = {55, 56, 57, 63, 59, 60, 61};
  for (std::int16_t p = 0; p < 7; ++p) {
    expected.push_back(Point(p));
    expected.push_back("program 6 " + std::to_string(limits[p]));
  }
  // Then the window's OK, which checks the radio again and closes.
  for (const std::string& r : Checks()) expected.push_back(r);
  expected.emplace_back("reset");
  EXPECT_EQ(Requests(), expected) << ::testing::PrintToString(Requests());
  for (std::int16_t p = 0; p < 7; ++p) EXPECT_EQ(radio->SoftpotProgrammed(6, p), limits[p]) << p;
  EXPECT_FALSE(radio->Keyed());
  EXPECT_EQ(waitedMs, 3 * 1000 + 1000 + 7 * 1000 + kTuneCloseWaitMs);
}

TEST_F(VoltageLimit, ReadingsThatGiveNoUsableLimitProgramNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> voltages;
    std::vector<std::uint16_t> powers;
    int keyed;  // points keyed before the refusal
  };
  const std::vector<Case> cases = {
      {"the second reading equal to the first", {kR1, kR1}, {}, 0},
      {"the second reading below the first", {kR1, kR1 - 1}, {}, 0},
      {"a slope byte of 0", {kR1, kR2}, {85 << 8}, 1},
      {"a drive above 255", {kR1, kR2}, {90 << 8 | 40}, 1},
      {"a drive below 0", {kR1, kR2}, {100 << 8 | 200}, 1},
      {"a negative limit at the second point", {kR1, kR2, 150, 30}, {kPower, kPower}, 2},
  };
  C_TUNE_WINDOW* window = OpenTune(kCommandControlVoltageLimit);
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.voltages, c.powers);
    radio->ClearJournal();
    boxes.Clear();
    ClickButton(window, "BTN_PROGRAM");
    EXPECT_EQ(BoxTexts(), Strings{Message(Pick<MessageId>(451, 450))});
    ASSERT_EQ(Tune(kCommandControlVoltageLimit), window) << "the window stays for another try";
    EXPECT_FALSE(window->Transmitting());
    EXPECT_TRUE(Selectable(window, "BTN_PROGRAM"));
    EXPECT_EQ(radio->ReadingsLeft(19) + radio->ReadingsLeft(17), 0u);
    int keys = 0;
    int dekeys = 0;
    for (const std::string& r : Requests()) {
      EXPECT_NE(r.rfind("program", 0), 0u) << r;
      if (r == "key 1") ++keys;
      if (r == "key 0") ++dekeys;
    }
    EXPECT_EQ(keys, c.keyed);
    EXPECT_EQ(dekeys, c.keyed);
    EXPECT_FALSE(radio->Keyed());
    EXPECT_EQ(radio->SoftpotProgrammed(6, 0), 50);
  }
  PressCloseBox(window);
}

TEST_F(VoltageLimit, AFailedCommandAnywhereInTheCalibrationEndsDekeyedAndReset) {
  const auto calibrate = [this](C_TUNE_WINDOW* w) { ClickButton(w, "BTN_PROGRAM"); };
  const std::vector<TuneFaultPoint> points = {
      {"open: the tuning mode", FaultKind::kNak, 0, "mode 0 0", nullptr, nullptr},
      {"calibrate: the calibration mode", FaultKind::kNak, 0, "mode 9 2", nullptr, calibrate},
      {"calibrate: the second reading", FaultKind::kNoReply, 1, "read 19", nullptr, calibrate},
      {"calibrate: the key at the fourth point", FaultKind::kNak, 3, "key 1", nullptr, calibrate},
      {"calibrate: a power reading", FaultKind::kLineDead, 1, "read 17", nullptr, calibrate},
      {"calibrate: the drive", FaultKind::kNak, 2, "set 0", nullptr, calibrate},
      {"calibrate: the dekey", FaultKind::kNak, 0, "key 0", nullptr, calibrate},
      {"calibrate: a limit programmed", FaultKind::kNak, 2, "program 6", nullptr, calibrate},
  };
  TuneFaultLoop loop;
  loop.command = kCommandControlVoltageLimit;
  loop.prepare = [this](const TuneFaultPoint&) {
    Script({kR1, kR2, 150, 150, 150, 150, 150, 150, 150}, std::vector<std::uint16_t>(7, kPower));
  };
  RunFaultPoints(loop, points);
}

}  // namespace
}  // namespace kvt::test
