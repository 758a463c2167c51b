// Pictures of the alignment windows with procedures of their own, for a
// person to look at: each idle, the bias window with the bias on, and the
// calibration window as it stands when the transmitter would not switch off.

#include <gtest/gtest.h>

#include "dm/c_nbx_co.h"
#include "tests/mmi/tuning/tune_fixture.h"

namespace kvt::test {
namespace {

class TuneProceduresGallery : public TuneTest {
protected:
  void SetUp() override {
    TuneTest::SetUp();
    C_MAIN_WINDOW::SetWindowBuilder(kTestTune, oldBuilders[0]);
    C_MAIN_WINDOW::SetWindowBuilder(kSecondTune, oldBuilders[1]);
  }
};

TEST_F(TuneProceduresGallery, IdleOnAndKeyed) {
  struct Picture {
    std::int32_t command;
    const char* name;
  };
  std::vector<Picture> pictures = {
      {kCommandBiasVoltage, "tuning_bias_voltage"},
      {kCommandBatteryThresholds, "tuning_battery_thresholds"},
      {kCommandControlVoltageLimit, "tuning_control_voltage_limit"},
  };
  if constexpr (kIsKvtw) pictures.push_back({kCommandRssiThresholds, "tuning_rssi_thresholds"});
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    C_TUNE_WINDOW* window = OpenTune(p.command);
    ASSERT_NE(window, nullptr) << ::testing::PrintToString(BoxTexts());
    SaveWindowPicture(window, p.name);
    if (p.command == kCommandBiasVoltage) {
      ClickButton(window, "WFB_BIAS");
      SaveWindowPicture(window, "tuning_bias_voltage_on");
      ClickButton(window, "WFB_BIAS");
    }
    if (p.command == kCommandControlVoltageLimit) {
      // Keyed at the first point, and the dekey refused. A maximum power
      // byte of 40 with these readings gives a drive the radio takes.
      workingCodeplug.radioData.tuning.MaxPower().C_BF8_ELEMENT::Set(40);
      radio->ScriptReadings(19, {100, 120, 150});
      radio->ScriptReadings(17, {85 << 8 | 200});
      // The serial number, the seven requests of the slope, then the first
      // point's six before its dekey.
      radio->Inject({sim::FaultKind::kNak, 1, 0, 0, 1 + 7 + 6});
      ClickButton(window, "BTN_PROGRAM");
      EXPECT_TRUE(window->Transmitting()) << ::testing::PrintToString(Requests());
      boxes.Clear();
      SaveWindowPicture(window, "tuning_control_voltage_limit_keyed");
      window->Event(UI_EVENT(kEvToggleTransmit));
      Settle();
      EXPECT_FALSE(radio->Keyed());
    }
    PressCloseBox(window);
  }
}

}  // namespace
}  // namespace kvt::test
