#include "mmi/tuning/tnbathrs.h"

#include "kit/codes.h"
#include "kit/event.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "platform/variant.h"
#include "rif/errrec.h"
#include "rif/service.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/tnbathrs";
constexpr MessageId kTextReadingOutside = Pick<MessageId>(240, 106);
// The supply reading of the radio, and the lowest reading that may become
// the high threshold and the highest that may become the low one.
constexpr std::int16_t kSupplySoftpot = 10;
constexpr std::uint16_t kLowestHigh = 182;
constexpr std::uint16_t kHighestLow = 166;
// The supply voltages the technician sets for each threshold.
constexpr const char* kHighVolts = "15.0";
constexpr const char* kLowVolts = "11.5";
// No softpot is made from it: the window's own procedure reads and stores.
constexpr TuneDescriptor kBatteryThresholds{kCommandBatteryThresholds, 3, kTuneKindPoints, 2, 1, 1};
// The frequency shown is none: the window never transmits.
constexpr std::int32_t kNoFrequency = 11111111;

}  // namespace

C_BATTERY_THRESHOLDS_WINDOW::C_BATTERY_THRESHOLDS_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kBatteryThresholds, false) {
  if constexpr (kIsQm230) {
    // This program enters the tuning mode before the window is shown; the
    // base has just compared the serial number.
    if (refused != 0) return;
    RunWatched([this] {
      RecordMark();
      if (radioService.SetTuneMode(0, 1, kNoExtra) == 0) {
        ShowServiceError();
        refused = 1;
        loadFailed = 1;
        // A refused window never resets the radio as it goes: a mode that
        // may have half taken is undone here.
        EndTuning();
      }
    });
  }
}

void C_BATTERY_THRESHOLDS_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 0;
  bool ok = true;
  if constexpr (!kIsQm230) {
    RunWatched([this, &ok] {
      RecordMark();
      if (radioService.SetTuneMode(0, 1, kNoExtra) == 0) {
        ShowServiceError();
        ok = false;
      }
    });
  }
  UI_WINDOW_OBJECT* high = GetOptional("WFD_HIGH");
  UI_WINDOW_OBJECT* low = GetOptional("WFD_LOW");
  if (high == nullptr || low == nullptr) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  } else {
    high->SetText(kHighVolts);
    low->SetText(kLowVolts);
  }
  ShowFrequency(false, kNoFrequency);
  // A radio that did not enter its tuning mode cannot measure: the window
  // closes rather than stand open over it.
  handled = ok ? 1 : 0;
}

EVENT_TYPE C_BATTERY_THRESHOLDS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvSetHighThreshold: SetHighThreshold(); return event.type;
    case kEvSetLowThreshold: SetLowThreshold(); return event.type;
    default: return C_TUNE_WINDOW::Event(event);
  }
}

void C_BATTERY_THRESHOLDS_WINDOW::SetHighThreshold() { SetThreshold(true); }
void C_BATTERY_THRESHOLDS_WINDOW::SetLowThreshold() { SetThreshold(false); }

void C_BATTERY_THRESHOLDS_WINDOW::SetThreshold(bool high) {
  bool close = false;
  RunWatched([&] {
    BeginBusy();
    RecordMark();
    bool checked = false;
    if constexpr (kIsQm230) {
      checked = CheckSerialNumber();
      if (!checked) ShowServiceError();
    } else {
      checked = CheckModel() && CheckSerialNumber();
    }
    std::uint16_t reading = 0;
    if (!checked) {
      close = true;
    } else if (radioService.ReadSoftpot(kSupplySoftpot, 1, reading, kNoPoint) == 0) {
      ShowServiceError();
      close = true;
    } else if (high ? reading < kLowestHigh : reading > kHighestLow) {
      ShowMessage(kCaptionError, kTextReadingOutside, false);
      close = true;
    } else if (radioService.ProgramSoftpot(kSupplySoftpot, 1, high ? 1 : 0) == 0) {
      ShowServiceError();
    }
    EndBusy();
  });
  if (close) PostClose();
}

}  // namespace kvt
