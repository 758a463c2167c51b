#include "mmi/tuning/tnvltlim.h"

#include <array>
#include <cmath>
#include <new>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/number.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/tuning/timed_wait.h"
#include "mmi/tuning/tnbiavlt.h"
#include "platform/variant.h"
#include "rif/cp_tune.h"
#include "rif/errrec.h"
#include "rif/service.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/tnvltlim";
constexpr MessageId kTextNoLimit = Pick<MessageId>(451, 450);
constexpr const char* kFactorName = "WFI_POWER_FACTOR";
constexpr double kDefaultFactor = 1.2;
// The radio's calibration mode; its drive, limit, power and control voltage
// softpots; the two limits the control voltage is read at.
constexpr std::uint8_t kCalibrationMode = 9;
constexpr std::int16_t kDriveSoftpot = 0;
constexpr std::int16_t kLimitSoftpot = 6;
constexpr std::int16_t kPowerSoftpot = 17;
constexpr std::int16_t kVoltageSoftpot = 19;
constexpr std::uint16_t kFirstLimit = 30;
constexpr std::uint16_t kSecondLimit = 40;
constexpr std::uint16_t kLimitOpen = 63;
constexpr std::int32_t kSettleMs = 1000;
constexpr std::int16_t kPoints = 7;
constexpr std::uint16_t kFrequencyFlag = 0x8000;

double MaxPowerRaw() {
  std::int32_t raw = 0;
  // The stored byte, 20 x the square root of the power: not the power the
  // element gives, which is rounded.
  C_BF8_ELEMENT& element = workingCodeplug.radioData.tuning.MaxPower();
  element.C_BF8_ELEMENT::Get(raw);
  return raw;
}

}  // namespace

std::optional<std::uint16_t> DriveFor(std::uint32_t powerReading, double maxPowerRaw, double powerFactor) {
  const double a = -static_cast<double>(powerReading & 0xFF) / 1000.0;
  const double b = static_cast<double>(powerReading >> 8 & 0xFF) / 20.0;
  const double q = (maxPowerRaw / 20.0) * (maxPowerRaw / 20.0);
  // A slope byte of 0 would divide by zero.
  if (a == 0) return std::nullopt;
  const double u = std::trunc(50.0 * (b - q * powerFactor) / a);
  if (!std::isfinite(u) || u < 0 || u > 255) return std::nullopt;
  return static_cast<std::uint16_t>(u);
}

std::optional<std::uint16_t> LimitFor(std::uint32_t reading, std::uint32_t r1, std::uint32_t r2) {
  // Readings that do not rise with the limit give no slope.
  if (r2 <= r1) return std::nullopt;
  const double slope = static_cast<double>(kSecondLimit - kFirstLimit) / static_cast<double>(r2 - r1);
  const double intercept = kSecondLimit - static_cast<double>(r2) * slope;
  const double limit = std::trunc(static_cast<double>(reading) * slope + intercept);
  // A negative limit is a bad measurement, not the highest limit.
  if (!std::isfinite(limit) || limit < 0) return std::nullopt;
  return static_cast<std::uint16_t>(limit > kLimitOpen ? kLimitOpen : limit);
}

C_VOLTAGE_LIMIT_WINDOW::C_VOLTAGE_LIMIT_WINDOW(std::uint16_t command, UIW_WINDOW* owner)
    : C_TUNE_WINDOW(command, owner) {
  windowId = static_cast<std::uint16_t>(kCommandControlVoltageLimit);
  spare = 0;
  if (refused != 0) return;
  // The base has just compared the radio with the codeplug; the radio goes
  // into its tuning mode before the window is shown.
  RunWatched([this] {
    BeginBusy();
    RecordMark();
    if (radioService.SetTuneMode(0, 0, kNoExtra) == 0) {
      ShowServiceError();
      refused = 1;
      loadFailed = 1;
      // A refused window never resets the radio as it goes: a mode that may
      // have half taken is undone here.
      EndTuning();
    }
    EndBusy();
  });
  if (refused != 0) return;
  UI_WINDOW_OBJECT* placeholder = GetOptional(kFactorName);
  if (placeholder == nullptr) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    return;
  }
  // A step of 100 moves the factor by 0.1; the field keeps it in 1..2.
  powerFactorField_ = SpinInPlaceOfField(
      placeholder,
      [](std::int16_t width) -> UI_WINDOW_OBJECT* {
        auto* inner = new (std::nothrow) C_REAL_FIELD(0, 0, width, kDefaultFactor, "1..2", 1, 0x0804, nullptr);
        if (inner != nullptr) inner->SetStringId((std::string(kFactorName) + "_REAL").c_str());
        return inner;
      },
      100);
}

void C_VOLTAGE_LIMIT_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = powerFactorField_ != nullptr ? 1 : 0;
  if (handled == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  ShowFrequency(false, 0);
}

EVENT_TYPE C_VOLTAGE_LIMIT_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

double C_VOLTAGE_LIMIT_WINDOW::PowerFactor() const {
  double value = kDefaultFactor;
  if (powerFactorField_ != nullptr && powerFactorField_->Field() != nullptr) {
    powerFactorField_->Field()->Information(kInfoGetValue, &value);
  }
  return value;
}

bool C_VOLTAGE_LIMIT_WINDOW::SwitchOff(std::int16_t point) {
  if (transmitting == 0) return true;
  if (Dekey()) {
    transmitting = 0;
    return true;
  }
  // Still keyed as far as anyone knows: Calibrate and Cancel stay greyed,
  // the window says so, and the close box tries again.
  EnableControls(false);
  ShowFrequency(true, PointFrequency(point));
  return false;
}

C_VOLTAGE_LIMIT_WINDOW::Outcome C_VOLTAGE_LIMIT_WINDOW::Calibrate(double powerFactor) {
  bool ok = true;
  auto step = [&](bool done) {
    if (ok && !done) {
      ShowServiceError();
      ok = false;
    }
    return ok;
  };
  auto read = [&](std::int16_t id, std::int16_t size, std::uint32_t& value) {
    return ok && step(radioService.ReadSoftpotWide(id, size, value) != 0);
  };
  auto set = [&](std::int16_t id, std::uint16_t value) {
    return ok && step(radioService.SetSoftpot(id, 1, value) != 0);
  };

  // How the control voltage reading follows the limit.
  std::uint32_t r1 = 0;
  std::uint32_t r2 = 0;
  if (!step(radioService.SetTuneMode(kCalibrationMode, 2, kNoExtra) != 0)) return Outcome::kFailed;
  TimedWait(kSettleMs);
  set(kDriveSoftpot, 0);
  set(kLimitSoftpot, kFirstLimit);
  if (ok) TimedWait(kSettleMs);
  read(kVoltageSoftpot, 1, r1);
  set(kLimitSoftpot, kSecondLimit);
  if (ok) TimedWait(kSettleMs);
  read(kVoltageSoftpot, 1, r2);
  if (!ok) return Outcome::kFailed;
  if (r2 <= r1) return Outcome::kRefused;

  if (!step(radioService.SetTuneMode(0, 1, kNoExtra) != 0)) return Outcome::kFailed;
  TimedWait(kSettleMs);
  // Every point measured, keyed, before any limit is programmed.
  std::array<std::uint16_t, kPoints> limits{};
  const double maxPower = MaxPowerRaw();
  for (std::int16_t point = 0; point < kPoints; ++point) {
    const auto code = static_cast<std::uint16_t>(WorkingTuningPointWord(point) & ~kFrequencyFlag);
    if (!step(radioService.SetTuneFrequency(code) != 0)) return Outcome::kFailed;
    transmitting = 1;
    bool refusedHere = false;
    std::uint32_t power = 0;
    std::uint32_t voltage = 0;
    step(KeyTransmitter());
    set(kLimitSoftpot, kLimitOpen);
    read(kPowerSoftpot, 2, power);
    std::optional<std::uint16_t> drive;
    if (ok) {
      drive = DriveFor(power, maxPower, powerFactor);
      refusedHere = !drive.has_value();
    }
    if (ok && !refusedHere) {
      set(kDriveSoftpot, *drive);
      if (ok) TimedWait(kSettleMs);
      read(kVoltageSoftpot, 1, voltage);
    }
    if (ok && !refusedHere) {
      const std::optional<std::uint16_t> limit = LimitFor(voltage, r1, r2);
      refusedHere = !limit.has_value();
      if (limit) limits[static_cast<std::size_t>(point)] = *limit;
    }
    // Off after every point, and after any failure in it.
    if (!SwitchOff(point)) return Outcome::kFailed;
    if (!ok) return Outcome::kFailed;
    if (refusedHere) return Outcome::kRefused;
  }
  for (std::int16_t point = 0; point < kPoints && ok; ++point) {
    const auto code = static_cast<std::uint16_t>(WorkingTuningPointWord(point) & ~kFrequencyFlag);
    step(radioService.SetTuneFrequency(code) != 0);
    if (ok) step(radioService.ProgramSoftpot(kLimitSoftpot, 1, limits[static_cast<std::size_t>(point)]) != 0);
  }
  return ok ? Outcome::kDone : Outcome::kFailed;
}

void C_VOLTAGE_LIMIT_WINDOW::Ok(EVENT_TYPE& type, std::int16_t& handled) {
  // Greyed while the radio may still be keyed; a queued OK from then waits.
  if (transmitting != 0) return;
  const double powerFactor = PowerFactor();
  Outcome outcome = Outcome::kFailed;
  bool checked = false;
  RunWatched([&] {
    BeginBusy();
    RecordMark();
    checked = CheckSerialNumber();
    if (!checked && kIsQm230) ShowServiceError();
    if (checked) {
      outcome = Calibrate(powerFactor);
      if (outcome == Outcome::kRefused) ShowMessage(kCaptionError, kTextNoLimit, false);
    }
    EndBusy();
  });
  // Another radio on the line: nothing is measured and the window closes.
  if (!checked) {
    PostClose();
    return;
  }
  // What failed has been said; the window stays for another try.
  if (outcome == Outcome::kDone) C_TUNE_WINDOW::Ok(type, handled);
}

}  // namespace kvt
