/*
 * Captures three received-signal thresholds from the radio's live readings, with the working
 * codeplug as the one place this code reads them back from. LoadData has to succeed first: it
 * enters the tuning mode, runs the base load and sends the measuring frequency. After that Event
 * routes each button to Capture, which checks the radio, reads the signal and tests it with
 * InOrder. An accepted reading is programmed in the radio before the codeplug changes, and then
 * the display is refreshed.
 */
#include "mmi/tuning/rssi_thresholds.h"

#if defined(KVT_VARIANT_KVTW)

#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "rif/cp_tune.h"
#include "rif/errrec.h"
#include "rif/service.h"

namespace kvt {

namespace {

constexpr MessageId kTextOutOfOrder = 420;
// The radio's signal strength, its tuning point and the codeplug bytes of
// the three thresholds.
constexpr std::int16_t kSignalSoftpot = 9;
constexpr std::int16_t kSignalPoint = 3;
constexpr std::uint16_t kFirstThresholdByte = 431;
constexpr std::uint16_t kFrequencyFlag = 0x8000;
constexpr TuneDescriptor kRssiThresholds{kCommandRssiThresholds, 3, kTuneKindSingle, 2, 1, 1};
constexpr const char* kShownIds[3] = {"WFD_RSSI_FIRST", "WFD_RSSI_SECOND", "WFD_RSSI_THIRD"};

C_CODEPLUG_ELEMENT* ThresholdElement(std::int16_t n) {
  // Thresholds occupy consecutive elements, so n = 2 gives 433. Callers test the result for null.
  return workingCodeplug.radioData.softpot.FindField(static_cast<std::uint16_t>(kFirstThresholdByte + n));
}

}  // namespace

C_RSSI_THRESHOLDS_WINDOW::C_RSSI_THRESHOLDS_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kRssiThresholds, false) {}

// Gives 0 when the element is missing, and InOrder then compares against that 0.
std::int32_t C_RSSI_THRESHOLDS_WINDOW::Threshold(std::int16_t n) {
  std::int32_t value = 0;
  if (C_CODEPLUG_ELEMENT* element = ThresholdElement(n)) element->Get(value);
  return value;
}

// Only the neighbours count, not the old value of threshold n, and equality is refused. With 40,
// 70 and 100 stored, the second accepts 41 to 99, the first anything below 70 and the third
// anything above 70.
bool C_RSSI_THRESHOLDS_WINDOW::InOrder(std::int16_t n, std::int32_t reading) {
  switch (n) {
    case 0: return reading < Threshold(1);
    case 1: return reading > Threshold(0) && reading < Threshold(2);
    case 2: return reading > Threshold(1);
    default: return false;
  }
}

void C_RSSI_THRESHOLDS_WINDOW::ShowThresholds() {
  for (std::int16_t n = 0; n < 3; ++n) {
    if (UI_WINDOW_OBJECT* shown = GetOptional(kShownIds[n])) shown->SetText(std::to_string(Threshold(n)).c_str());
  }
}

void C_RSSI_THRESHOLDS_WINDOW::LoadData(EVENT_TYPE& type, std::int16_t& handled) {
  handled = 0;
  bool ok = true;
  RunWatched([&] {
    RecordMark();
    if (radioService.SetTuneMode(0, 1, kNoExtra) == 0) {
      ShowServiceError();
      ok = false;
      return;
    }
    C_TUNE_WINDOW::LoadData(type, handled);
    if (handled == 0) {
      ok = false;
      return;
    }
    RecordMark();
    // Bit 15 of the stored word is a flag, not part of the frequency code: 0x9234 is sent as
    // 0x1234.
    const auto code = static_cast<std::uint16_t>(WorkingTuningPointWord(kSignalPoint) & ~kFrequencyFlag);
    if (radioService.SetTuneFrequency(code) == 0) {
      ShowServiceError();
      ok = false;
    }
  });
  // Needs no radio, since the values come from the codeplug, so it runs after a failed start too.
  ShowThresholds();
  // A radio not at the point it measures at would capture nothing useful:
  // the window closes.
  handled = ok ? 1 : 0;
}

EVENT_TYPE C_RSSI_THRESHOLDS_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvCaptureFirstThreshold: Capture(0); return event.type;
    case kEvCaptureSecondThreshold: Capture(1); return event.type;
    case kEvCaptureThirdThreshold: Capture(2); return event.type;
    default: return C_TUNE_WINDOW::Event(event);
  }
}

void C_RSSI_THRESHOLDS_WINDOW::Capture(std::int16_t n) {
  // Set inside the radio section but acted on after it ends. A failed programming sets neither
  // flag: the window stays open for another try and the codeplug keeps its old value.
  bool close = false;
  bool changed = false;
  RunWatched([&] {
    // No branch below returns early, so each one reaches EndBusy.
    BeginBusy();
    RecordMark();
    std::uint16_t reading = 0;
    if (!CheckModel() || !CheckSerialNumber()) {
      close = true;
    } else if (radioService.ReadSoftpot(kSignalSoftpot, 1, reading, kNoPoint) == 0) {
      ShowServiceError();
      close = true;
    } else if (!InOrder(n, reading)) {
      ShowMessage(kCaptionError, kTextOutOfOrder, false);
      close = true;
    } else if (radioService.ProgramSoftpot(kSignalSoftpot, 1, static_cast<std::uint16_t>(n)) == 0) {
      // The codeplug keeps what the radio keeps.
      ShowServiceError();
    } else if (C_CODEPLUG_ELEMENT* element = ThresholdElement(n)) {
      element->Set(reading);
      changed = true;
    }
    EndBusy();
  });
  if (changed) {
    ShowThresholds();
    // The working codeplug changed: the next open, read or exit asks first.
    if (mainWindow != nullptr && eventManager != nullptr) {
      UI_EVENT modified(EVT_DATA_CHANGED);
      modified.target = mainWindow;
      eventManager->Put(modified);
    }
  }
  if (close) PostClose();
}

}  // namespace kvt

#endif
