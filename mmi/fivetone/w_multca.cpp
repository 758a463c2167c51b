/*
 * Edits two multicall configurations through a single set of fields, one configuration at a time.
 * Data goes from the working codeplug into a private block and from there to the fields; a store
 * takes the same path back. Paging stores the shown configuration under its number before it loads
 * another, so the block and the current number must belong together at every store. OK copies both
 * working configurations to the saved codeplug, and Cancel copies both back from it.
 */
#include "mmi/fivetone/w_multca.h"

#if defined(KVT_VARIANT_KVTW)

#include <string>

#include "dm/c_nbx_co.h"
#include "dm/cp_image.h"
#include "dm/multical.h"
#include "mmi/fields/bindings.h"
#include "mmi/fivetone/digit_text.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"

namespace kvt {

namespace {

constexpr EVENT_TYPE kEventNext = 10011;
constexpr EVENT_TYPE kEventLast = 10012;
constexpr EVENT_TYPE kEventPrevious = 10013;
constexpr EVENT_TYPE kEventFirst = 10014;

constexpr MessageId kCaptionPositions = 227;

// Any number other than 2 selects the first configuration.
C_MULTICALL_BLOCK& Working(std::int16_t configuration) {
  return configuration == 2 ? workingCodeplug.personality.multicall2 : workingCodeplug.personality.multicall1;
}
C_MULTICALL_BLOCK& Saved(std::int16_t configuration) {
  return configuration == 2 ? savedCodeplug.personality.multicall2 : savedCodeplug.personality.multicall1;
}

// The digit lists in exchange order: from and to of each variable digit.
constexpr const char* kRangeNames[] = {"WFI_VAR_1_FROM_M1", "WFI_VAR_1_TO_M1",   "WFI_VAR_2_FROM_M1",
                                       "WFI_VAR_2_TO_M1",   "WFI_VAR_3_FROM_M1", "WFI_VAR_3_TO_M1"};
// Entry i is paired by index with entry i of lockoutElements in ExchangeAll, as kRangeNames is
// with rangeElements, so names and elements must be reordered together.
constexpr const char* kLockoutNames[] = {"WFI_VAR_1_LOCKOUT_M1", "WFI_VAR_2_LOCKOUT_M1", "WFI_VAR_3_LOCKOUT_M1"};

}  // namespace

C_MULTICALL_WINDOW::C_MULTICALL_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode)
    : C_WINDOW(FindWindowByCommand(commandCode)->windowName),
      imageHolder_(std::make_unique<C_CODEPLUG_IMAGE>()),
      windowBlock_(std::make_unique<C_MULTICALL_BLOCK>(imageHolder_.get(), 0)),
      mainWindow_(owner),
      commandCode_(commandCode) {
  if (!LayoutLoaded()) return;
  auto find = [this](const std::string& name) {
    UI_WINDOW_OBJECT* object = FindChild(this, name.c_str());
    if (object == nullptr) AssertFailed(__FILE__, __LINE__);
    return object;
  };
  hold_ = find("WFI_MULTICALL_HOLD");
  // The names count from 1 and the array from 0: variableTones_[0] is WFI_VAR_TONE_1_M1.
  for (std::size_t k = 0; k < variableTones_.size(); ++k) {
    variableTones_[k] = find("WFI_VAR_TONE_" + std::to_string(k + 1) + "_M1");
  }
  for (std::size_t i = 0; i < ranges_.size(); ++i) ranges_[i] = find(kRangeNames[i]);
  for (std::size_t i = 0; i < lockouts_.size(); ++i) lockouts_[i] = find(kLockoutNames[i]);
  first_ = find("WFI_MULTICALL_FR");
  previous_ = find("WFI_MULTICALL_R");
  number_ = find("WFI_MULTICALL_INT");
  next_ = find("WFI_MULTICALL_F");
  last_ = find("WFI_MULTICALL_FF");
  windowBlock_->CopyFrom(Working(1));
  configuration_ = 1;
  MoveToOrigin(this);
  ShowRangeHint(this, "", "", "");
}

C_MULTICALL_WINDOW::~C_MULTICALL_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  // Cleared only while the row still points here, so that another window registered under the same
  // command keeps its entry.
  if (row->openWindow == this) row->openWindow = nullptr;
}

EVENT_TYPE C_MULTICALL_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEventNext:
    case kEventLast:
    case kEventPrevious:
    case kEventFirst: Navigate(event.type); return event.type;
    default: return C_WINDOW::Event(event);
  }
}

std::int32_t C_MULTICALL_WINDOW::ExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                                std::int16_t direction) {
  return C_WINDOW::ExchangeOption(optionField, element, direction);
}

// Changes the number alone and ignores one outside 1 to 2. The block still holds the previous
// configuration until LoadData runs, and a StoreData before that would write it under the new
// number.
void C_MULTICALL_WINDOW::SetConfigurationNumber(std::int16_t number) {
  if (number >= 1 && number <= kConfigurations) configuration_ = number;
}

std::int16_t C_MULTICALL_WINDOW::GetConfigurationNumber() { return configuration_; }

// Replaces just the last character of the field's text, so a text ending in 1 ends in 2 once
// configuration 2 is shown. An empty text becomes one blank first, because back() needs a
// character to work on. A single digit is enough while kConfigurations stays below 10.
void C_MULTICALL_WINDOW::ShowNumber() {
  std::string text = TextOf(number_);
  if (text.empty()) text = " ";
  text.back() = static_cast<char>('0' + configuration_);
  SetFieldText(number_, text);
}

void C_MULTICALL_WINDOW::ExchangeAll(std::int16_t direction) {
  C_MULTICALL_BLOCK& block = *windowBlock_;
  ExchangeCheck(hold_, &block.HoldOverChannelChange, direction);
  if (direction != 0) {
    // The place marks are one bit mask in the block, not one element per field, so they are
    // gathered and shown as a row.
    block.VariableDigitPlaces.Set(PlacesMask(variableTones_));
  } else {
    std::int32_t places = 0;
    block.VariableDigitPlaces.Get(places);
    ShowPlaces(variableTones_, static_cast<std::uint32_t>(places));
  }
  C_BF8_ELEMENT* rangeElements[] = {&block.FirstVarDigitFirst, &block.FirstVarDigitLast,
                                    &block.SndVarDigitFirst,   &block.SndVarDigitLast,
                                    &block.ThirdVarDigitFirst, &block.ThirdVarDigitLast};
  C_BF8_ELEMENT* lockoutElements[] = {&block.FirstVarDigitLockout, &block.SndVarDigitLockout,
                                      &block.ThirdVarDigitLockout};
  for (std::size_t i = 0; i < ranges_.size(); ++i) ExchangeOption(ranges_[i], rangeElements[i], direction);
  for (std::size_t i = 0; i < lockouts_.size(); ++i) ExchangeOption(lockouts_[i], lockoutElements[i], direction);
}

void C_MULTICALL_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->commandCode != 0) row->openWindow = this;
  SetNumberId(255);
  // The block must be filled before ExchangeAll(0) below, which shows whatever the block holds.
  windowBlock_->CopyFrom(Working(configuration_));
  ShowNumber();
  MakeButtonSend(last_, kEventLast);
  MakeButtonSend(next_, kEventNext);
  MakeButtonSend(previous_, kEventPrevious);
  MakeButtonSend(first_, kEventFirst);
  ExchangeAll(0);
  PostRedraw(this);
}

// Expects ExchangeAll(1) to have run, as it compares the mask stored in the block with the marked
// places cut to the first three. With three marked the two are equal and the result is 0; with a
// fourth they differ and the user is asked. On consent the shorter mask goes into the block, the
// fields and the working codeplug.
std::int16_t C_MULTICALL_WINDOW::CheckVariablePlaces(std::int16_t configuration) {
  const std::uint8_t cut = KeepFirstThree(PlacesMask(variableTones_));
  std::int32_t places = 0;
  windowBlock_->VariableDigitPlaces.Get(places);
  if (cut == places) return 0;
  if (!ShowMessage(kCaptionPositions, kTextReplace, true)) return 1;
  windowBlock_->VariableDigitPlaces.Set(cut);
  ExchangeAll(0);
  Working(configuration).CopyFrom(*windowBlock_);
  return 2;
}

void C_MULTICALL_WINDOW::Navigate(EVENT_TYPE event) {
  ExchangeAll(1);
  Working(configuration_).CopyFrom(*windowBlock_);
  const bool forward = event == kEventNext || event == kEventLast;
  // With two configurations, next and last lead from 1 to 2, previous and first from 2 to 1. At
  // either end the number stays, and the places are not checked.
  const bool possible = forward ? configuration_ < kConfigurations : configuration_ > 1;
  if (possible && CheckVariablePlaces(configuration_) == 0) {
    switch (event) {
      case kEventNext: ++configuration_; break;
      case kEventLast: configuration_ = kConfigurations; break;
      case kEventPrevious: --configuration_; break;
      default: configuration_ = 1; break;
    }
  }
  ShowNumber();
  // Also runs when the number did not change; the fields then show again what was stored above.
  windowBlock_->CopyFrom(Working(configuration_));
  ExchangeAll(0);
}

void C_MULTICALL_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  // Both a refusal and a correction keep the window open, so after a correction the user sees the
  // reduced marks and has to press OK again.
  if (CheckVariablePlaces(configuration_) != 0) return;
  Working(configuration_).CopyFrom(*windowBlock_);
  // Both are copied, because the configuration not shown may have been changed before paging away
  // from it.
  Saved(1).CopyFrom(Working(1));
  Saved(2).CopyFrom(Working(2));
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_MULTICALL_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // Paging and StoreData write to the working codeplug, so closing alone would leave those edits
  // there.
  Working(1).CopyFrom(Saved(1));
  Working(2).CopyFrom(Saved(2));
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_MULTICALL_WINDOW::StoreData() {
  ExchangeAll(1);
  Working(GetConfigurationNumber()).CopyFrom(*windowBlock_);
}

}  // namespace kvt

#endif
