#include "mmi/tuning/tnbiavlt.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/display.h"
#include "kit/event.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/tuning/timed_wait.h"
#include "platform/variant.h"
#include "rif/cp_tune.h"
#include "rif/errrec.h"
#include "rif/models.h"
#include "rif/service.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/tnbiavlt";
constexpr MessageId kTextLowCurrent = Pick<MessageId>(107, 106);
constexpr MessageId kTextNoBiasPoint = Pick<MessageId>(450, 449);
// No softpot is made from it: the window sends the target itself.
constexpr TuneDescriptor kBiasVoltage{kCommandBiasVoltage, 3, kTuneKindPoints, 2, 1, 1};
constexpr const char* kTargetName = "WFI_SUPPLY_CURRENT_TARGET";
// The radio's bias mode; the softpots of the transmitter's drive, its
// control voltage limit and its supply current.
constexpr std::uint8_t kBiasMode = 9;
constexpr std::int16_t kDriveSoftpot = 0;
constexpr std::int16_t kLimitSoftpot = 6;
constexpr std::int16_t kCurrentSoftpot = 19;
constexpr std::uint16_t kLimitOpen = 63;
constexpr std::uint16_t kTargetHighest = 63;
// Below this reading the supply current is too low to set the bias against.
constexpr std::uint32_t kLowestCurrent = 144;
constexpr std::int32_t kSettleMs = 500;
constexpr std::uint16_t kFrequencyFlag = 0x8000;

std::uint16_t CodeplugBand() {
  std::int32_t code = 0;
  workingCodeplug.radioData.model.ModelNumber.Get(code);
  return FindModelByCode(static_cast<std::int16_t>(code)).bandCode;
}

}  // namespace

UIW_SPIN_CONTROL* SpinInPlaceOfField(UI_WINDOW_OBJECT*& placeholder,
                                     const std::function<UI_WINDOW_OBJECT*(std::int16_t width)>& makeInner,
                                     std::int32_t delta) {
  UI_WINDOW_OBJECT* parent = placeholder != nullptr ? placeholder->Parent() : nullptr;
  if (parent == nullptr) return nullptr;
  const UI_REGION place = placeholder->Region();
  const std::string name = placeholder->StringId();
  const UI_DISPLAY* screen = UI_WINDOW_OBJECT::display;
  const int cellWidth = screen != nullptr && screen->cellWidth > 0 ? screen->cellWidth : 1;
  const auto width = static_cast<std::int16_t>((place.Width() + cellWidth - 1) / cellWidth);
  UI_WINDOW_OBJECT* inner = makeInner(width);
  if (inner == nullptr) return nullptr;
  auto* spin = new UIW_SPIN_CONTROL(0, 0, width, inner, delta);
  spin->SetStringId(name.c_str());
  // The objects after the placeholder go after the spin control again, so
  // that Tab reaches the target where the layout put it.
  const std::vector<UI_WINDOW_OBJECT*>& children = parent->Children();
  auto at = std::find(children.begin(), children.end(), placeholder);
  const std::vector<UI_WINDOW_OBJECT*> after(at == children.end() ? children.end() : at + 1, children.end());
  parent->Subtract(placeholder);
  delete placeholder;
  placeholder = nullptr;
  spin->SetRegion(place);
  parent->Add(spin);
  for (UI_WINDOW_OBJECT* object : after) {
    parent->Subtract(object);
    parent->Add(object);
  }
  return spin;
}

std::int16_t C_BIAS_VOLTAGE_WINDOW::BiasPoint(std::uint16_t band) {
  if (band == 1) return 6;
  if (band == 2 || band == Pick<std::uint16_t>(3, 4)) return 0;
  return -1;
}

C_BIAS_VOLTAGE_WINDOW::C_BIAS_VOLTAGE_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kBiasVoltage, false),
      secondSoftpot(command == kCommandBiasVoltage2 ? 1 : 0) {
  if (refused != 0) return;
  // A band without a bias point would send the radio to no frequency.
  point_ = BiasPoint(CodeplugBand());
  if (point_ < 0) {
    ShowMessage(kCaptionError, kTextNoBiasPoint, false);
    refused = 1;
    loadFailed = 1;
    return;
  }
  // Made before the window is shown, where the layout's order can still be
  // kept for Tab.
  UI_WINDOW_OBJECT* placeholder = GetOptional(kTargetName);
  if (placeholder == nullptr) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    return;
  }
  // No range of its own: a typed 70 is brought to 63 by the window, as a
  // step past either end is, rather than refused.
  targetField = SpinInPlaceOfField(
      placeholder,
      [](std::int16_t width) -> UI_WINDOW_OBJECT* {
        auto* inner = new (std::nothrow) C_INTEGER_FIELD(0, 0, width, 0, nullptr, 0, 0x0804, &callback);
        if (inner != nullptr) inner->SetStringId((std::string(kTargetName) + "_INT").c_str());
        return inner;
      },
      1);
}

void C_BIAS_VOLTAGE_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 0;
  if (targetField == nullptr) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    return;
  }
  bool ok = true;
  RunWatched([&] {
    BeginBusy();
    RecordMark();
    auto step = [&](bool done) {
      if (!done) {
        ShowServiceError();
        ok = false;
      }
    };
    step(radioService.SetTuneMode(kBiasMode, 1, kNoExtra) != 0);
    biasFrequency = PointFrequency(point_);
    ShowFrequency(false, biasFrequency);
    if (ok) {
      step(radioService.SetTuneFrequency(
               static_cast<std::uint16_t>(WorkingTuningPointWord(point_) & ~kFrequencyFlag)) != 0);
    }
    std::uint32_t target = 0;
    if (ok) step(radioService.ReadSoftpotWide(BiasSoftpot(), 1, target) != 0);
    if (ok) {
      std::int32_t shown = static_cast<std::int32_t>(std::min<std::uint32_t>(target, kTargetHighest));
      targetField->Information(kInfoSetValue, &shown);
      lastSent_ = static_cast<std::uint16_t>(shown);
    }
    biasOn = 0;
    if (ok) step(radioService.SetSoftpot(BiasSoftpot(), 1, 0) != 0);
    if (ok) step(radioService.SetSoftpot(kLimitSoftpot, 1, kLimitOpen) != 0);
    if (ok) step(radioService.SetSoftpot(kDriveSoftpot, 1, 0) != 0);
    TimedWait(kSettleMs);
    std::uint32_t current = 0;
    if (ok) step(radioService.ReadSoftpotWide(kCurrentSoftpot, 1, current) != 0);
    if (ok && current < kLowestCurrent) ShowMessage(kCaptionError, kTextLowCurrent, false);
    EnableControls(true);
    EndBusy();
  });
  // A window that could not read the radio's target would program whatever
  // the field holds: it closes instead.
  handled = ok ? 1 : 0;
}

EVENT_TYPE C_BIAS_VOLTAGE_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == kEvToggleBias) {
    ToggleBias();
    return event.type;
  }
  return C_TUNE_WINDOW::Event(event);
}

void C_BIAS_VOLTAGE_WINDOW::ToggleBias() {
  RunWatched([this] {
    BeginBusy();
    RecordMark();
    if (biasOn == 0) {
      // A bias that did not switch on leaves the window as it was.
      if (radioService.SetSoftpot(BiasSoftpot(), 1, TargetValue()) == 0) {
        ShowServiceError();
      } else {
        biasOn = 1;
        EnableControls(false);
        ShowFrequency(true, biasFrequency);
      }
    } else if (radioService.SetSoftpot(BiasSoftpot(), 1, 0) == 0) {
      // Still on as far as anyone knows: Program and Cancel stay greyed;
      // closing the window resets the radio.
      ShowServiceError();
    } else {
      biasOn = 0;
      EnableControls(true);
      ShowFrequency(false, biasFrequency);
    }
    EndBusy();
  });
}

std::uint16_t C_BIAS_VOLTAGE_WINDOW::TargetValue() {
  if (targetField == nullptr) return 0;
  std::int32_t value = 0;
  targetField->Information(kInfoGetValue, &value);
  const std::int32_t clamped = std::clamp<std::int32_t>(value, 0, kTargetHighest);
  if (clamped != value) targetField->Information(kInfoSetValue, const_cast<std::int32_t*>(&clamped));
  return static_cast<std::uint16_t>(clamped);
}

EVENT_TYPE C_BIAS_VOLTAGE_WINDOW::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE) {
  if (field == nullptr || targetField == nullptr || (field != targetField && field->Parent() != targetField)) {
    return 0;
  }
  switch (event.type) {
    case kEvSelect:
    case kEvChanged:
    case kEventSpinStepDown:
    case kEventSpinStepUp:
    case kEvLeave: break;
    default: return 0;
  }
  const std::uint16_t value = TargetValue();
  // Leaving the field sends only what Enter or a step has not sent yet.
  if (event.type == kEvLeave && value == lastSent_) return 0;
  RunWatched([&] {
    RecordMark();
    if (radioService.SetSoftpot(BiasSoftpot(), 1, value) == 0) {
      ShowServiceError();
    } else {
      lastSent_ = value;
    }
  });
  return 0;
}

void C_BIAS_VOLTAGE_WINDOW::EnableControls(bool enable) {
  // The target changes only while the bias is on; programming and leaving
  // wait until it is off.
  SetSelectable(targetField, !enable);
  if (targetField != nullptr) SetSelectable(targetField->Field(), !enable);
  SetSelectable(GetOptional("WFB_PROGRAM"), enable);
  SetSelectable(GetOptional("WFB_CANCEL"), enable);
}

void C_BIAS_VOLTAGE_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  // Program is greyed while the bias is on; a queued OK from then waits.
  if (biasOn != 0) return;
  bool close = true;
  RunWatched([&] {
    BeginBusy();
    RecordMark();
    const std::uint16_t value = TargetValue();
    bool checked = false;
    if constexpr (kIsQm230) {
      checked = CheckSerialNumber();
      if (!checked) ShowServiceError();
    } else {
      checked = CheckModel() && CheckSerialNumber();
    }
    if (checked && radioService.ProgramSoftpot(BiasSoftpot(), 1, value) == 0) {
      ShowServiceError();
      close = false;
    }
    EndBusy();
  });
  if (close) PostClose();
}

}  // namespace kvt
