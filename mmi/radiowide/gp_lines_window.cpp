/*
 * Edits the six general-purpose lines, the receive audio and the power-up read delay straight in
 * workingCodeplug. ExchangeAll moves the values and then rebuilds owners_, the record of which
 * line holds each single-use function. While the window is open, a chosen mode item sends an event
 * that Event passes to ModeChosen, which keeps that record and the lists in step. The codeplug
 * itself receives the choices only when StoreData or Ok runs the exchange with direction 1.
 */
#include "mmi/radiowide/gp_lines_window.h"

#include <string>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "kit/button.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/radiowide/radiowide_windows.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {

constexpr MessageId kTextFunctionMoved = 200;
// The function the radio types with data signalling add.
constexpr std::int32_t kDataSignallingFunction = 75;

}  // namespace

C_GP_LINES_WINDOW::C_GP_LINES_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  // Lines count from 1 in field names and from 0 in the arrays: "WFI_GP1_MODE" goes to modes_[0].
  for (int line = 1; line <= 6; ++line) {
    const std::string mode = "WFI_GP" + std::to_string(line) + "_MODE";
    const std::string level = "WFI_GP" + std::to_string(line) + "_LEVEL";
    modes_[static_cast<std::size_t>(line - 1)] = Need(mode.c_str(), __LINE__);
    levels_[static_cast<std::size_t>(line - 1)] = Need(level.c_str(), __LINE__);
  }
  rxAudio_ = Need("WFI_RX_AUDIO", __LINE__);
  UI_WINDOW_OBJECT* placeholder = Need("WFI_PWR_UP_DELAY", __LINE__);
  powerUpDelay_ = SpinField(MakeIntegerSpin(placeholder, &workingCodeplug.personality.radioWide.GpReadDelay));
  // The receive audio follows the read delay, and the buttons the fields.
  ReinsertChild(rxAudio_);
  ReinsertChild(GetOptional("BTN_OK"));
  ReinsertChild(GetOptional("BTN_CANCEL"));
}

std::int32_t C_GP_LINES_WINDOW::Owner(std::int32_t code) const {
  // The range check guards the index: 65 maps to slot 0 and 80 to slot 15. Codes outside it may
  // sit on several lines at once and have no owner.
  if (code < kFirstSingleUseFunction || code > kLastSingleUseFunction) return 0;
  return owners_[static_cast<std::size_t>(code - kFirstSingleUseFunction)];
}

void C_GP_LINES_WINDOW::SetOwner(std::int32_t code, std::int32_t line) {
  if (code < kFirstSingleUseFunction || code > kLastSingleUseFunction) return;
  owners_[static_cast<std::size_t>(code - kFirstSingleUseFunction)] = line;
}

void C_GP_LINES_WINDOW::SelectModeItem(UI_WINDOW_OBJECT* modeList, std::int32_t code) {
  SelectOptionItem(modeList, code);
}

void C_GP_LINES_WINDOW::SetModeItemEvents(UI_WINDOW_OBJECT* modeList) {
  if (modeList == nullptr) return;
  for (UI_WINDOW_OBJECT* item : modeList->Children()) {
    auto* button = dynamic_cast<UIW_BUTTON*>(item);
    // An item that is not a button is asserted and skipped, and the remaining items still get
    // their event.
    if (button == nullptr) {
      AssertFailed(__FILE__, __LINE__);
      continue;
    }
    MakeButtonSend(button, EVT_GP_MODE_CHOSEN);
  }
}

void C_GP_LINES_WINDOW::ExchangeAll(std::int16_t direction) {
  // A copy on the same image bytes: every exchange reads and writes
  // workingCodeplug itself.
  C_RADIO_WIDE_BLOCK lines(workingCodeplug.personality.radioWide);
  for (int line = 1; line <= 6; ++line) {
    const auto at = static_cast<std::size_t>(line - 1);
    ExchangeOption(modes_[at], &lines.GpFunction(line), direction);
    ExchangeOption(levels_[at], &lines.GpPolarity(line), direction);
  }
  ExchangeValue(powerUpDelay_, &lines.GpReadDelay, direction);
  ExchangeOption(rxAudio_, &lines.RxAudioOut, direction);
  owners_.fill(0);
  for (int line = 1; line <= 6; ++line) {
    std::int32_t code = 0;
    lines.GpFunction(line).Get(code);
    SetOwner(code, line);
  }
}

void C_GP_LINES_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  Register();
  // Radio types 2 to 4 keep function 75. For the others it is removed before the exchange, so that
  // the selection is made among the items that remain.
  if (radioType < 2 || radioType > 4) {
    for (UI_WINDOW_OBJECT* mode : modes_) RemoveOptionItem(mode, kDataSignallingFunction);
  }
  for (UI_WINDOW_OBJECT* mode : modes_) SetModeItemEvents(mode);
  SetNumberId(255);
  ExchangeAll(0);
  PostRedisplay();
}

void C_GP_LINES_WINDOW::ModeChosen(const UI_WINDOW_OBJECT* item) {
  if (item == nullptr) return;
  const std::string name = item->StringId();
  // "WFB_GPc_MODE_d": the line after "WFB_GP", the code after the list's name.
  const std::int32_t c = name.size() > 6 ? name[6] - '0' : 0;
  // A character other than 1 to 6, or a name too short to have one, ends here before it can index
  // modes_.
  if (c < 1 || c > 6) {
    AssertFailed(__FILE__, __LINE__);
    return;
  }
  UI_WINDOW_OBJECT* list = modes_[static_cast<std::size_t>(c - 1)];
  std::int32_t d = 0;
  if (list == nullptr || !OptionItemNumber(list->StringId(), name, d)) return;
  const std::int32_t e = Owner(d);
  if (e != 0 && e != c) {
    ShowMessage(kCaptionQuestion, kTextFunctionMoved, false);
    SelectModeItem(modes_[static_cast<std::size_t>(e - 1)], 0);
  }
  // The line gives up its former function first, and this also happens when the new code is not
  // single-use. Going from 66 to 5 frees 66, and SetOwner then ignores 5.
  for (std::int32_t code = kFirstSingleUseFunction; code <= kLastSingleUseFunction; ++code) {
    if (Owner(code) == c) SetOwner(code, 0);
  }
  SetOwner(d, c);
}

EVENT_TYPE C_GP_LINES_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == EVT_GP_MODE_CHOSEN) {
    ModeChosen(event.object);
    // The mode event ends here; the base class sees only the other events.
    return event.type;
  }
  return C_EDITOR_WINDOW::Event(event);
}

void C_GP_LINES_WINDOW::StoreData() { ExchangeAll(1); }

void C_GP_LINES_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  PostClose(true);
}

void C_GP_LINES_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { PostClose(false); }

UIW_WINDOW* BuildGpLinesWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_GP_LINES_WINDOW(owner, command);
}
#endif

}  // namespace kvt
