/*
 * Edits the radio-wide and alert options on private copies of two codeplug blocks, driven by one
 * table that ties each field name to its kind, its element and its page. The constructor looks the
 * fields up, swaps placeholders for spins and settles the child order; LoadData then fills the
 * fields, and StoreData and Ok read them back. All of these exchanges go through ExchangeAll,
 * which refreshes the private blocks from workingCodeplug first and writes them back last. Ok
 * carries the result on to savedCodeplug, while Cancel copies the saved blocks over the working
 * ones. Block copies go through CopyBlocks, so the general-purpose lines of each destination
 * survive.
 */
#include "mmi/radiowide/per_radio_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"
#include "rif/models.h"

namespace kvt {

// The destination's line settings are read out before the whole-block copy overwrites them and are
// put back afterwards. This lets a caller copy in either direction between private, working and
// saved blocks without moving a line setting.
void CopyBlocks(C_RADIO_WIDE_BLOCK& destinationWide, C_RADIO_WIDE_BLOCK& sourceWide,
                C_ALERT_CONTROL_BLOCK& destinationAlerts, C_ALERT_CONTROL_BLOCK& sourceAlerts) {
  std::array<std::int32_t, 2 * kGpLines> lines{};
  for (int line = 1; line <= kGpLines; ++line) {
    destinationWide.GpPolarity(line).Get(lines[static_cast<std::size_t>(2 * (line - 1))]);
    destinationWide.GpFunction(line).Get(lines[static_cast<std::size_t>(2 * (line - 1) + 1)]);
  }
  // The alert block holds nothing to preserve here, so it is copied whole; only the radio-wide
  // block needs its lines restored below.
  destinationAlerts.CopyFrom(sourceAlerts);
  destinationWide.CopyFrom(sourceWide);
  for (int line = 1; line <= kGpLines; ++line) {
    destinationWide.GpPolarity(line).Set(lines[static_cast<std::size_t>(2 * (line - 1))]);
    destinationWide.GpFunction(line).Set(lines[static_cast<std::size_t>(2 * (line - 1) + 1)]);
  }
}

// Only the listed functions depend on the radio; any other number is offered. With image state 1,
// type 3 and extended false, functions 11 to 14, 16, 19 and 20 are offered, while 17, 21 and 22
// are not. With state 2, type 4 and extended true, 17, 21 and 22 are offered and the rest of the
// listed ones are not.
bool ButtonFunctionOffered(std::int32_t function, std::uint16_t imageState, std::int16_t type, bool extended) {
  const bool dataTypes = type >= 2 && type <= 4;
  const bool statusTypes = type == 3 || type == 4;
  switch (function) {
    case 11:
    case 12:
    case 13:
    case 14:
    case 16: return imageState == 1;
    case 17: return imageState == 2;
    case 19: return imageState == 1 && dataTypes;
    case 20: return imageState == 1 && statusTypes;
    // Unlike 19 and 20, functions 21 and 22 do not look at the image state, so they can be offered
    // in either state.
    case 21: return statusTypes && extended;
    case 22: return type == 4;
    default: return true;
  }
}

// Works by removal: the list must already hold its full set of options, and one removed here is
// not put back by a later call with other settings. A null list is left alone.
void PruneButtonFunctions(UI_WINDOW_OBJECT* list) {
  if (list == nullptr) return;
  const std::uint16_t state = workingCodeplug.GetImageState();
  const bool extended = configModeWord == kExtendedMode;
  // These are the functions that have a case of their own in ButtonFunctionOffered. A function
  // given a condition there must be added here too, otherwise it would stay in the list whatever
  // the condition says.
  for (std::int32_t function : {11, 12, 13, 14, 16, 17, 19, 20, 21, 22}) {
    if (!ButtonFunctionOffered(function, state, radioType, extended)) RemoveOptionItem(list, function);
  }
}

#if defined(KVT_VARIANT_KVTW)
namespace {

using Kind = C_PER_RADIO_WINDOW::Kind;
using ElementOf = C_CODEPLUG_ELEMENT* (*)(C_RADIO_WIDE_BLOCK&, C_ALERT_CONTROL_BLOCK&);

// One field of the window: its name, its kind, its element in a pair of
// blocks, and the page it sits on (1..5).
struct Binding {
  const char* name;
  Kind kind;
  // Takes the blocks as arguments instead of holding a pointer, so one row serves both the working
  // blocks, whose elements the constructor hands to the spins, and the private blocks used in
  // ExchangeAll.
  ElementOf element;
  int page;
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Binding.
#define WIDE(member) [](C_RADIO_WIDE_BLOCK& w, C_ALERT_CONTROL_BLOCK&) -> C_CODEPLUG_ELEMENT* { return &w.member; }
#define ALERT(n) [](C_RADIO_WIDE_BLOCK&, C_ALERT_CONTROL_BLOCK& a) -> C_CODEPLUG_ELEMENT* { return &a.Pair(n); }

// The exchange order; the microphone gain's second element is the enable bit.
const Binding kBindings[] = {
    {"WFI_BUTTON1", Kind::Option, WIDE(Button1Function), 1},
    {"WFI_BUTTON2", Kind::Option, WIDE(Button2Function), 1},
    {"WFI_BUTTON3", Kind::Option, WIDE(Button3Function), 1},
    {"WFI_BUTTON4", Kind::Option, WIDE(Button4Function), 1},
    {"WFI_BUTTON5", Kind::Option, WIDE(Button5Function), 1},
    {"WFI_BUTTON6", Kind::Option, WIDE(Button6Function), 1},
    {"WFI_BUTTON_HHCM", Kind::Option, WIDE(Button7Function), 1},
    {"WFI_RF_POWER_1", Kind::Spin, WIDE(PowerLevel1), 2},
    {"WFI_RF_POWER_2", Kind::Spin, WIDE(PowerLevel2), 2},
    {"WFI_TX_TOT", Kind::Spin, WIDE(TxTotDuration), 2},
    {"WFI_TX_TOT_REKEY", Kind::Spin, WIDE(RekeyInhibitDuration), 2},
    {"WFI_PRE_TOT_ALERT", Kind::Alert, ALERT(13), 2},
    {"WFI_FORCED_MONITOR_MODE", Kind::Option, WIDE(ForcedMonitorMode), 2},
    {"WFI_FORCED_MON_ALERT", Kind::Alert, ALERT(10), 2},
    {"WFI_PERIOD_ID_REPEAT", Kind::Spin, WIDE(PeriodicIdRepeatTime), 2},
    {"WFI_MIN_KEY_ID_REPEAT", Kind::Spin, WIDE(MinKeyupForIdRepeat), 2},
    {"WFI_V5_HOLD_TIME", Kind::Spin, WIDE(HoldTime), 2},
    {"WFI_TX_LED", Kind::Check, WIDE(TxLed), 2},
    {"WFI_CHAN_SPACING_20KHZ", Kind::Check, WIDE(ChannelSpacing20Khz), 2},
    {"WFI_AUTORESET_TIME", Kind::Spin, WIDE(AutoResetTime), 3},
    {"WFI_EXT_ALARM_MODE", Kind::Option, WIDE(ExternalAlarmOption), 3},
    {"WFI_EXT_ALARM_DURATION", Kind::Spin, WIDE(ExternalAlarmDuration), 3},
    {"WFI_HOOK", Kind::Option, WIDE(HookType), 3},
    {"WFI_AUTH_REQ_MON", Kind::Spin, WIDE(AuthRequestMonitorTime), 3},
    {"WFI_CHAN_BUSY_LED", Kind::Check, WIDE(BusyLed), 3},
    {"WFI_POWER_UP_MODE", Kind::Option, WIDE(PowerOnLastChannel), 4},
    {"WFI_POWER_UP_CHANNEL", Kind::Channel, WIDE(DesignatedPowerUpChannel), 4},
    {"WFI_DEFAULT_MODE", Kind::Option, WIDE(PowerUpMode), 4},
    {"WFI_DEFAULT_TIME", Kind::Spin, WIDE(FeatureTimeOutTime), 4},
    {"WFI_MEMORY_CHANNEL1", Kind::Channel, WIDE(MemoryChannel1), 4},
    {"WFI_MEMORY_CHANNEL1_PROGRAM", Kind::Check, WIDE(UserProgMemoryChannel1), 4},
    {"WFI_MEMORY_CHANNEL2", Kind::Channel, WIDE(MemoryChannel2), 4},
    {"WFI_MEMORY_CHANNEL2_PROGRAM", Kind::Check, WIDE(UserProgMemoryChannel2), 4},
    {"WFI_MIC_GAIN", Kind::MicGain, WIDE(MicrophoneGain), 4},
    {"WFI_IGNITION_OVERRIDE", Kind::Check, WIDE(IgnitionOveride), 4},
    {"WFI_HANDSET_AUDIO", Kind::Check, WIDE(HandsetAudio), 4},
    {"WFI_SERIAL_DOWNLOAD", Kind::Check, WIDE(SerialDownload), 4},
    {"WFI_PTT_EXTERNAL_MIC", Kind::Check, WIDE(AccessoryMicEnable), 4},
    {"WFI_PWR_UP_ALERT", Kind::Alert, ALERT(7), 5},
    {"WFI_ACCEPT_PRESS_ALERT", Kind::Alert, ALERT(11), 5},
    {"WFI_BUTTON_ERR_ALERT", Kind::Alert, ALERT(9), 5},
    {"WFI_CALL_REMINDER_ALERT", Kind::Alert, ALERT(4), 5},
    {"WFI_IND_CALL_ALERT", Kind::Alert, ALERT(5), 5},
    {"WFI_GRP_CALL_ALERT", Kind::Alert, ALERT(6), 5},
    {"WFI_ENGAGED", Kind::Alert, ALERT(14), 5},
    {"WFI_SCAN_PRI_CHAN_ALERT", Kind::Alert, ALERT(2), 5},
    {"WFI_SCAN_START_ALERT", Kind::Alert, ALERT(1), 5},
    {"WFI_FIXED_VOL", Kind::Spin, WIDE(FixedAlertVolume), 5},
    {"WFI_VARIABLE_VOLUME", Kind::Spin, WIDE(AlertVariableVolumeOffset), 5},
    {"WFI_MINIMUM_VOLUME", Kind::Spin, WIDE(RadioMinimumVolume), 5},
    {"WFI_SIDE_VOL", Kind::Spin, WIDE(SidetoneVariableVolumeOffset), 5},
    // Radio types 2 to 4 only; exchanged last.
    {"WFI_EXT_ALARM_DELAY", Kind::Option, WIDE(ExternalAlarmDelay), 3},
};

#undef WIDE
#undef ALERT

constexpr std::size_t kBindingCount = std::size(kBindings);
// The table's order carries meaning: the first seven rows must be the button lists, with the
// handset button as the seventh, and the alarm delay must be the very last row. Inserting a row
// elsewhere is harmless, but moving these would prune or skip the wrong fields.
constexpr std::size_t kButtonBindings = 7;
constexpr std::size_t kAlarmDelay = kBindingCount - 1;
constexpr int kPages = 5;

// The constructor and ExchangeAll both ask this, so the field is exchanged under the same
// condition that keeps it on its page.
bool AlarmDelayShown() { return radioType >= 2 && radioType <= 4; }

std::string PageName(const char* stem, int page, const char* rest) {
  return std::string(stem) + std::to_string(page) + rest;
}

}  // namespace

C_PER_RADIO_WINDOW::C_PER_RADIO_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  // Sized before the early return, so that ExchangeAll can index every binding even when the
  // layout is not ready; the entries are then null.
  fields_.assign(kBindingCount, nullptr);
  if (!Ready()) return;
  // Indexed by page number 1 to 5, hence one extra entry; entry 0 stays null and is not used.
  std::array<UI_WINDOW_OBJECT*, kPages + 1> pages{};
  for (int page = 1; page <= kPages; ++page) {
    UI_WINDOW_OBJECT* cancel = Need(PageName("BTN_RADIO_", page, "_CANCEL").c_str(), __LINE__);
    Need(PageName("BTN_RADIO_", page, "_OK").c_str(), __LINE__);
    Need(PageName("WFI_PB_PER_RAD_", page, "").c_str(), __LINE__);
    Need(PageName("WFI_NB_PER_RAD_", page, "").c_str(), __LINE__);
    // The page container is found through its cancel button. If that button is missing the entry
    // is null, and moveToEnd then leaves that page's children where they are.
    pages[static_cast<std::size_t>(page)] = cancel != nullptr ? cancel->Parent() : nullptr;
  }
  // Position i in fields_ belongs to row i of the table; ExchangeAll pairs them by this index
  // alone.
  for (std::size_t i = 0; i < kBindingCount; ++i) fields_[i] = Need(kBindings[i].name, __LINE__);

  // The button lists offer what the codeplug and the mode allow; the
  // handset button stays as it is, greyed, in image state 2.
  const bool secondState = workingCodeplug.GetImageState() == 2;
  for (std::size_t i = 0; i < kButtonBindings; ++i) {
    if (i == kButtonBindings - 1 && secondState) {
      DisableField(fields_[i]);
    } else {
      PruneButtonFunctions(fields_[i]);
    }
  }

  // Spins in the placeholders' places, with the working codeplug's ranges
  // (the power levels follow the model and the radio's maximum power).
  C_ALERT_CONTROL_BLOCK& workingAlerts = workingCodeplug.personality.alertControl;
  C_RADIO_WIDE_BLOCK& workingWide = workingCodeplug.personality.radioWide;
  // The channel spins get this count as their upper bound when the window is built, with 1 as the
  // lowest channel, so "none" is not a choice here.
  const std::int32_t channels = workingCodeplug.personality.ChannelCount();
  for (std::size_t i = 0; i < kBindingCount; ++i) {
    const Binding& b = kBindings[i];
    if (fields_[i] == nullptr) continue;
    C_CODEPLUG_ELEMENT* element = b.element(workingWide, workingAlerts);
    if (b.kind == Kind::Spin) {
      // The entry is replaced by the field inside the new spin control, because that is what the
      // exchanges work on. The old placeholder pointer must not be used after this.
      fields_[i] = SpinField(MakeIntegerSpin(fields_[i], element));
    } else if (b.kind == Kind::Channel) {
      fields_[i] = MakeChannelSpin(fields_[i], element, 1, channels);
    }
  }

  // Pages 2 to 4 and the volumes of page 5 again in the table's order,
  // which is their tab order; each page's buttons after its fields.
  auto moveToEnd = [&pages](UI_WINDOW_OBJECT* object, int page) {
    UI_WINDOW_OBJECT* into = pages[static_cast<std::size_t>(page)];
    if (object == nullptr || into == nullptr) return;
    // The spin control, not the field inside it, is the page's child.
    UI_WINDOW_OBJECT* child = object->Parent() != into && object->Parent() != nullptr ? object->Parent() : object;
    if (child->Parent() == into) into->Subtract(child);
    into->Add(child);
  };
  for (std::size_t i = kButtonBindings; i < kBindingCount; ++i) {
    const Binding& b = kBindings[i];
    // The alert lists of page 5 keep their places from the layout; the volumes are moved behind
    // them.
    if (b.page == 5 && b.kind == Kind::Alert) continue;
    // The alarm delay comes last in the table: after the busy LED.
    if (i == kAlarmDelay && !AlarmDelayShown()) continue;
    moveToEnd(fields_[i], b.page);
  }
  for (int page = 1; page <= kPages; ++page) {
    // On each page this yields previous, next, OK, cancel. It has to run after the loop over the
    // fields, since whatever is moved last ends up last.
    for (const char* name : {"WFI_PB_PER_RAD_", "WFI_NB_PER_RAD_", "BTN_RADIO_"}) {
      if (std::string(name) == "BTN_RADIO_") {
        moveToEnd(GetOptional(PageName(name, page, "_OK").c_str()), page);
        moveToEnd(GetOptional(PageName(name, page, "_CANCEL").c_str()), page);
      } else {
        moveToEnd(GetOptional(PageName(name, page, "").c_str()), page);
      }
    }
  }

  if (!AlarmDelayShown()) {
    // No alarm delay in a type-1 codeplug: its byte is neither shown nor
    // changed.
    if (UI_WINDOW_OBJECT* text = GetOptional("TXT_EXT_ALARM_DELAY");
        text != nullptr && text->Parent() != nullptr) {
      // Taken off its parent before it is deleted, so the page keeps no pointer to a dead object.
      // The same holds for the field below.
      text->Parent()->Subtract(text);
      delete text;
    }
    if (UI_WINDOW_OBJECT* delay = fields_[kAlarmDelay]; delay != nullptr && delay->Parent() != nullptr) {
      delay->Parent()->Subtract(delay);
      delete delay;
    }
    // Cleared because the field has just been deleted; the entry itself must stay so that the
    // indexes still match the table.
    fields_[kAlarmDelay] = nullptr;
  }
  if (secondState) DisableField(GetOptional("WFI_DEFAULT_MODE"));
}

C_PER_RADIO_WINDOW::~C_PER_RADIO_WINDOW() = default;

// The parameters come enable first and gain second, but the field exchange takes the gain first.
// Both are codeplug elements, so swapping them by mistake would compile.
std::int32_t C_PER_RADIO_WINDOW::ExchangeMicGain(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* enable,
                                                 C_CODEPLUG_ELEMENT* gain, std::int16_t direction) {
  // "Off" keeps the gain the radio had.
  return FieldExchangeEnabledOption(list, gain, enable, direction, false);
}

// Direction 0 fills the fields from the blocks and direction 1 reads the fields into them. Both
// directions start from a fresh copy of the working blocks, so elements without a field here go
// back with their current working values and not with stale ones.
void C_PER_RADIO_WINDOW::ExchangeAll(std::int16_t direction) {
  C_RADIO_WIDE_BLOCK& workingWide = workingCodeplug.personality.radioWide;
  C_ALERT_CONTROL_BLOCK& workingAlerts = workingCodeplug.personality.alertControl;
  CopyBlocks(wide_, workingWide, alerts_, workingAlerts);
  for (std::size_t i = 0; i < kBindingCount; ++i) {
    if (i == kAlarmDelay && !AlarmDelayShown()) continue;
    const Binding& b = kBindings[i];
    // Resolved against the private blocks, not the working ones; the working codeplug changes only
    // in the copy at the end.
    C_CODEPLUG_ELEMENT* element = b.element(wide_, alerts_);
    switch (b.kind) {
      case Kind::Option:
      case Kind::Alert: ExchangeOption(fields_[i], element, direction); break;
      case Kind::Check: ExchangeCheck(fields_[i], element, direction); break;
      case Kind::Spin:
      case Kind::Channel: ExchangeValue(fields_[i], element, direction); break;
      case Kind::MicGain: ExchangeMicGain(fields_[i], &wide_.MicrophoneGainEnable, element, direction); break;
    }
  }
  // Runs in both directions. The lines in the working block are kept, so whatever wide_ holds for
  // them has no effect.
  CopyBlocks(workingWide, wide_, workingAlerts, alerts_);
}

void C_PER_RADIO_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  Register();
  for (int page = 1; page <= kPages; ++page) {
    MakeButtonSend(GetOptional(PageName("BTN_RADIO_", page, "_OK").c_str()), EVT_OK);
    MakeButtonSend(GetOptional(PageName("BTN_RADIO_", page, "_CANCEL").c_str()), EVT_CANCEL);
    // Previous and next page, round the five.
    MakeButtonSend(GetOptional(PageName("WFI_PB_PER_RAD_", page, "").c_str()), kEvPageBase - (page + 3) % kPages);
    // Here page % 5 is already the following page counted from 0: page 1 gives 1, which is page 2,
    // and page 5 gives 0, which is page 1.
    MakeButtonSend(GetOptional(PageName("WFI_NB_PER_RAD_", page, "").c_str()), kEvPageBase - page % kPages);
  }
  std::int32_t code = 0;
  // The model comes from the saved codeplug, while the values shown come from the working one.
  savedCodeplug.radioData.model.ModelNumber.Get(code);
  if (FindModelByCode(static_cast<std::int16_t>(code)).channelSpacing == 12500) {
    // A 12.5 kHz radio has no 20 kHz spacing to offer; the bit is still
    // exchanged, unchanged.
    for (std::size_t i = 0; i < kBindingCount; ++i) {
      if (std::string(kBindings[i].name) != "WFI_CHAN_SPACING_20KHZ" || fields_[i] == nullptr) continue;
      UI_WINDOW_OBJECT* page = fields_[i]->Parent();
      if (page == nullptr) continue;
      const auto& children = page->Children();
      // Subtracted only if it is really among the page's children, so loading again does not take
      // it off twice. Unlike the alarm delay it is not deleted, and fields_ still points to it,
      // which ExchangeAll relies on.
      if (std::find(children.begin(), children.end(), fields_[i]) != children.end()) page->Subtract(fields_[i]);
    }
  }
  ExchangeAll(0);
  PostRedisplay();
}

// Reaches the working codeplug only; the saved one changes in Ok.
void C_PER_RADIO_WINDOW::StoreData() { ExchangeAll(1); }

// The fields must be read first, because the saved blocks are then filled from the working ones.
// Revalidation follows once both codeplugs hold the new values.
void C_PER_RADIO_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  C_PERSONALITY& working = workingCodeplug.personality;
  C_PERSONALITY& saved = savedCodeplug.personality;
  CopyBlocks(working.radioWide, wide_, working.alertControl, alerts_);
  // The saved lines stay: they are the lines window's to commit.
  CopyBlocks(saved.radioWide, working.radioWide, saved.alertControl, working.alertControl);
  Revalidate();
  PostClose(true);
}

// The fields are not read, so what was typed is dropped, and edits that StoreData already put into
// the working codeplug are undone. Line settings in the working codeplug stay as they are, even
// where they differ from the saved ones.
void C_PER_RADIO_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  C_PERSONALITY& working = workingCodeplug.personality;
  C_PERSONALITY& saved = savedCodeplug.personality;
  CopyBlocks(working.radioWide, saved.radioWide, working.alertControl, saved.alertControl);
  PostClose(false);
}

UIW_WINDOW* BuildPerRadioWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_PER_RADIO_WINDOW(owner, command);
}
#endif

}  // namespace kvt
