// C_VOLTAGE_LIMIT_WINDOW: the calibration of the transmitter's control voltage limit at every tuning point.
#pragma once
// Calibrate (OK) first measures how the radio's control voltage reading
// follows the limit softpot (two readings, at limits 30 and 40), then keys
// the transmitter at each tuning point in turn, works out the drive from the
// power reading, the radio's maximum power and the power factor the
// technician set, and reads the control voltage at that drive. Only when
// every point gave a usable limit are the seven limits programmed; a reading
// that gives none programs nothing and says so. The transmitter is switched
// off after each point and after every failure.
//
// Ownership: as C_TUNE_WINDOW; the power-factor spin control is one of the
// window's children.

#include <cstdint>
#include <optional>

#include "kit/spin.h"
#include "mmi/tuning/c_tune.h"

namespace kvt {

// The drive for a power reading (high byte: power, low byte: slope), or none
// when it gives no drive of 0..255.
std::optional<std::uint16_t> DriveFor(std::uint32_t powerReading, double maxPowerRaw, double powerFactor);
// The limit for a control voltage reading, at most 63; none for a reading
// that gives a negative limit or when r2 is not above r1.
std::optional<std::uint16_t> LimitFor(std::uint32_t reading, std::uint32_t r1, std::uint32_t r2);

class C_VOLTAGE_LIMIT_WINDOW : public C_TUNE_WINDOW {
public:
  C_VOLTAGE_LIMIT_WINDOW(std::uint16_t command, UIW_WINDOW* owner);

  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  double PowerFactor() const;

private:
  enum class Outcome { kDone, kFailed, kRefused };
  Outcome Calibrate(double powerFactor);
  // The transmitter off after a point or a failure there; false when it may
  // still be on.
  bool SwitchOff(std::int16_t point);

  UIW_SPIN_CONTROL* powerFactorField_ = nullptr;
};

}  // namespace kvt
