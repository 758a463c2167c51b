#include "mmi/tuning/tune_windows.h"

#include <new>

#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/tuning/tnxkddev.h"
#include "platform/variant.h"
#include "rif/errrec.h"
#include "rif/service.h"
#include "rif/softpot.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/tuning/tune_windows";
constexpr std::int16_t kLastPoint = 6;
// The radio's service mode for a softpot with one value, at level 1.
constexpr std::uint8_t kSingleValueMode = 129;

constexpr TuneDescriptor kReferenceDeviation{kCommandReferenceDeviation, 4, kTuneKindSingle, 1, 1, 1};
constexpr TuneDescriptor kFrontEndFilter{kCommandFrontEndFilter, 13, kTuneKindPoints, 2, 1, 1};
constexpr TuneDescriptor kSquelch{kCommandSquelch, 7, kTuneKindPoints, 2, 1, 1};
constexpr TuneDescriptor kRatedVolume{kCommandRatedVolume, 8, kTuneKindSingle, 2, 1, 1};
constexpr TuneDescriptor kReferenceOscillator{kCommandReferenceOscillator, 11, kTuneKindSingle, 1, 1, 1};
[[maybe_unused]] constexpr TuneDescriptor kToneDeviation{kCommandToneDeviation, 15, kTuneKindSingle, 1, 1, 1};
constexpr TuneDescriptor kRfPower{kCommandRfPower, 17, kTuneKindComputed, 1, 2, 100};
constexpr TuneDescriptor kDeviationLimit{kCommandDeviationLimit, 2, kTuneKindPoints, 1, 1, 1};
constexpr TuneDescriptor kModulationBalance{kCommandModulationBalance, 3, kTuneKindPoints, 2, 1, 1};

// The softpots and service modes that the transmit measurements set up.
constexpr std::int16_t kPowerSoftpot = 0;
constexpr std::int16_t kPowerLimitSoftpot = 6;
constexpr std::uint16_t kPowerLimitOpen = 63;
constexpr std::uint8_t kTestModulationMode = 129;
constexpr std::uint8_t kModulationRestoreMode = 130;
constexpr std::uint16_t kWideSpacingHz = 20000;

// The value of the row at the selected point, sent again: the radio takes
// it up in the mode just set.
bool SendAgain(SpinStepEntry* row) {
  C_SOFTPOT* softpot = row->softpot;
  return softpot->Set(row->point, row->byte, softpot->Get(row->byte, row->point));
}

bool Sent(int reply) { return reply != 0; }

}  // namespace

C_DESCRIBED_TUNE_WINDOW::C_DESCRIBED_TUNE_WINDOW(std::uint16_t command, const TuneDescriptor& descriptor,
                                                 bool variant)
    : C_TUNE_WINDOW(command, nullptr) {
  windowId = descriptor.windowId;
  softpotId = descriptor.softpotId;
  tuningKind = descriptor.tuningKind;
  tuneLevel = descriptor.level;
  valueSize = descriptor.valueSize;
  scale = descriptor.scale;
  spare = 0;
  if (variant) startFlag = 1;
}

void C_LAST_POINT_TUNE_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 0;
  if (windowId == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (softpotId == -1) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  StartTuning(0);
  RecordMark();
  bool ok = true;
  if (radioService.SetTuneMode(kSingleValueMode, 1, kNoExtra) == 0) {
    ShowServiceError();
    ok = false;
  }
  currentRow = nullptr;
  scaleInUse = scale;
  windowSoftpot = new (std::nothrow) C_SOFTPOT_SINGLE(softpotId, valueSize);
  // Selecting the point on the softpot sends its frequency to the radio.
  if (ok && windowSoftpot != nullptr && !windowSoftpot->SelectPoint(kLastPoint)) {
    ShowServiceError();
    ok = false;
  }
  // After a failed start nothing more is asked of the radio; the window
  // closes and its removal resets the radio.
  handled = ok && FinishLoad() ? 1 : 0;
}

C_REFERENCE_DEVIATION_WINDOW::C_REFERENCE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kReferenceDeviation, false) {}

C_FRONT_END_FILTER_WINDOW::C_FRONT_END_FILTER_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kFrontEndFilter, false) {}

C_SQUELCH_WINDOW::C_SQUELCH_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kSquelch, command == kCommandSquelch2) {}

C_RATED_VOLUME_WINDOW::C_RATED_VOLUME_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kRatedVolume, false) {}

C_REFERENCE_OSCILLATOR_WINDOW::C_REFERENCE_OSCILLATOR_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_LAST_POINT_TUNE_WINDOW(command, kReferenceOscillator, false) {}

#if defined(KVT_VARIANT_KVTW)
C_TONE_DEVIATION_WINDOW::C_TONE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_LAST_POINT_TUNE_WINDOW(command, kToneDeviation, false) {}
#endif

// ---- RF power ----------------------------------------------------------------

C_RF_POWER_WINDOW::C_RF_POWER_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kRfPower, false) {}

std::uint16_t C_RF_POWER_WINDOW::PowerSetting(const SpinStepEntry* row) const {
  if (row == nullptr || row->byte != 1) return 48;
  return kIsQm230 || bandCode == 2 ? 18 : 24;
}

bool C_RF_POWER_WINDOW::TuneAction(std::int16_t action, SpinStepEntry* row) {
  switch (action) {
    case kTuneStart:
    case kTuneStop:
    case kTuneDekey: return true;
    case kTuneKey: return Key(row);
    case kTuneProgram: return AllReadingsInRange();
    case kTuneSelect:
      if (row == nullptr) return false;
      if (!Sent(radioService.SetSoftpot(kPowerSoftpot, 1, PowerSetting(row)))) {
        ShowServiceError();
        return false;
      }
      return true;
    default: return false;
  }
}

bool C_RF_POWER_WINDOW::Key(SpinStepEntry* row) {
  if (row == nullptr || row->softpot == nullptr) return false;
  const bool ok = row->softpot->SelectPoint(row->point) && KeyTransmitter() &&
                  Sent(radioService.SetSoftpot(kPowerLimitSoftpot, 1, kPowerLimitOpen)) &&
                  Sent(radioService.SetSoftpot(kPowerSoftpot, 1, PowerSetting(row)));
  if (!ok) {
    ShowServiceError();
    DekeyTransmitter();
  }
  return ok;
}

bool C_RF_POWER_WINDOW::AllReadingsInRange() {
  C_SOFTPOT* softpot = windowSoftpot;
  if (softpot == nullptr) return false;
  // Readings the radio's calibration cannot be made from are refused before
  // anything is stored.
  for (std::int16_t point = 0; point < kTuningPoints; ++point) {
    const std::uint16_t low = softpot->Get(0, point);
    const std::uint16_t high = softpot->Get(1, point);
    if (!softpot->InRange(point, 0, low) || !softpot->InRange(point, 1, high)) {
      ShowMessage(kCaptionError, kTextOutOfRange, false);
      return false;
    }
  }
  return true;
}

// ---- Deviation limit --------------------------------------------------------

C_DEVIATION_LIMIT_WINDOW::C_DEVIATION_LIMIT_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kDeviationLimit, command == kCommandDeviationLimit20kHz) {}

bool C_DEVIATION_LIMIT_WINDOW::TuneAction(std::int16_t action, SpinStepEntry* row) {
  if (action != kTuneStart) return C_TUNE_WINDOW::TuneAction(action, row);
  const bool ok = kIsQm230 ? Sent(radioService.SetTuneMode(1, 1, startFlag == 1 ? 1 : kNoExtra))
                           : Sent(radioService.SetTuneMode(0, 1, kNoExtra));
  if (!ok) ShowServiceError();
  return ok;
}

void C_DEVIATION_LIMIT_WINDOW::OnSelect(SpinStepEntry* row, bool& ok) {
  ok = false;
  if (row == nullptr || row->softpot == nullptr) return;
  if (!row->softpot->SelectPoint(row->point) || !SendAgain(row)) {
    ShowServiceError();
    return;
  }
  ok = true;
}

void C_DEVIATION_LIMIT_WINDOW::OnKey(SpinStepEntry* row, bool& ok) {
  ok = false;
  if (row == nullptr || row->softpot == nullptr) return;
  if constexpr (kIsQm230) {
    ok = KeyTransmitter() && Sent(radioService.SetSoftpot(4, 1, 7)) &&
         Sent(radioService.SetTuneMode(kTestModulationMode, 1, kNoExtra)) &&
         Sent(radioService.SetSoftpot(3, 1, 40)) &&
         Sent(radioService.SetTuneMode(kModulationRestoreMode, 1, kNoExtra)) && SendAgain(row);
  } else {
    ok = KeyTransmitter() && Sent(radioService.SetTuneMode(128, 1, kNoExtra)) && SendAgain(row);
  }
  if (!ok) {
    ShowServiceError();
    DekeyTransmitter();
  }
}

bool C_DEVIATION_LIMIT_WINDOW::ProgramAll() {
  if (!C_TUNE_WINDOW::ProgramAll()) return false;
  if (kIsQm230 || channelSpacing != kWideSpacingHz) return true;
  // The limits of the wide spacing go in that spacing's mode. Had the switch
  // failed, the second round would store the narrow limits again and OK
  // would close as if both were stored.
  if (!Sent(radioService.SetTuneMode(0, 1, 1))) return false;
  return C_TUNE_WINDOW::ProgramAll();
}

// ---- Modulation balance -----------------------------------------------------

C_MODULATION_BALANCE_WINDOW::C_MODULATION_BALANCE_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kModulationBalance, command == kCommandModulationBalance20kHz) {}

bool C_MODULATION_BALANCE_WINDOW::TuneAction(std::int16_t action, SpinStepEntry* row) {
  switch (action) {
    case kTuneStart:
      if (!Sent(radioService.SetTuneMode(Pick<std::uint8_t>(0, 128), 1, kNoExtra))) {
        ShowServiceError();
        return false;
      }
      return true;
    case kTuneStop:
    case kTuneDekey:
    case kTuneProgram: return true;
    case kTuneKey: return Key(row);
    case kTuneSelect:
      if (row == nullptr || row->softpot == nullptr) return false;
      if (!row->softpot->SelectPoint(row->point)) {
        ShowServiceError();
        return false;
      }
      return true;
    default: return false;
  }
}

bool C_MODULATION_BALANCE_WINDOW::Key(SpinStepEntry* row) {
  if (row == nullptr || row->softpot == nullptr) return false;
  bool ok = KeyTransmitter() && Sent(radioService.SetSoftpot(4, 1, Pick<std::uint16_t>(127, 7)));
  if constexpr (kIsKvtw) ok = ok && Sent(radioService.SetSoftpot(2, 1, 255));
  ok = ok && Sent(radioService.SetTuneMode(kTestModulationMode, 1, kNoExtra)) && SendAgain(row) &&
       Sent(radioService.SetTuneMode(kModulationRestoreMode, 1, kNoExtra));
  if (!ok) {
    ShowServiceError();
    DekeyTransmitter();
  }
  return ok;
}

void C_MODULATION_BALANCE_WINDOW::FieldChanged(UI_WINDOW_OBJECT* field, std::int16_t kind, SpinStepEntry* row) {
  if (!Sent(radioService.SetTuneMode(kTestModulationMode, 1, kNoExtra))) {
    ShowServiceError();
    return;
  }
  C_TUNE_WINDOW::FieldChanged(field, kind, row);
  if (!Sent(radioService.SetTuneMode(kModulationRestoreMode, 1, kNoExtra))) ShowServiceError();
}

const std::vector<std::pair<std::int32_t, WindowBuilder>>& TuningWindowBuilders() {
  static const std::vector<std::pair<std::int32_t, WindowBuilder>> builders = {
    {kCommandReferenceDeviation, &BuildTuneWindow<C_REFERENCE_DEVIATION_WINDOW>},
    {kCommandReferenceDeviation2, &BuildTuneWindow<C_REFERENCE_DEVIATION_WINDOW>},
    {kCommandFrontEndFilter, &BuildTuneWindow<C_FRONT_END_FILTER_WINDOW>},
    {kCommandSquelch, &BuildTuneWindow<C_SQUELCH_WINDOW>},
    {kCommandSquelch2, &BuildTuneWindow<C_SQUELCH_WINDOW>},
    {kCommandRatedVolume, &BuildTuneWindow<C_RATED_VOLUME_WINDOW>},
    {kCommandReferenceOscillator, &BuildTuneWindow<C_REFERENCE_OSCILLATOR_WINDOW>},
    {kCommandRfPower, &BuildTuneWindow<C_RF_POWER_WINDOW>},
    {kCommandDeviationLimit, &BuildTuneWindow<C_DEVIATION_LIMIT_WINDOW>},
    {kCommandModulationBalance, &BuildTuneWindow<C_MODULATION_BALANCE_WINDOW>},
#if defined(KVT_VARIANT_KVTW)
    {kCommandToneDeviation, &BuildTuneWindow<C_TONE_DEVIATION_WINDOW>},
    {kCommandXkdDeviation, &BuildTuneWindow<C_XKD_DEVIATION_WINDOW>},
#else
    {kCommandDeviationLimit20kHz, &BuildTuneWindow<C_DEVIATION_LIMIT_WINDOW>},
    {kCommandModulationBalance20kHz, &BuildTuneWindow<C_MODULATION_BALANCE_WINDOW>},
#endif
  };
  return builders;
}

}  // namespace kvt
