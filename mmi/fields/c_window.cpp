#include "mmi/fields/c_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include "dm/cp_base.h"
#include "kit/button.h"
#include "kit/display.h"
#include "kit/number.h"
#include "kit/number_value.h"
#include "kit/spin.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "resfile/datafile.h"

namespace kvt {

namespace {

FIELD_ROW_DECIDER& FieldRowDecider() {
  static FIELD_ROW_DECIDER decider = nullptr;
  return decider;
}

}  // namespace

C_WINDOW::C_WINDOW(const char* name) : UIW_WINDOW(name) {
  // The scroll bars are optional: only the record-paging windows have them.
  vtScroll = GetOptional("NUMID_VT_SCROLL");
  hzScroll = GetOptional("NUMID_HZ_SCROLL");
}

C_WINDOW::C_WINDOW(int left, int top, int width, int height) : UIW_WINDOW(left, top, width, height) {}

C_WINDOW::~C_WINDOW() = default;

bool C_WINDOW::LayoutLoaded() {
  C_DATA_FILE* file = windowManager != nullptr ? windowManager->DefaultDataFile() : nullptr;
  const bool fileFailed = file == nullptr || file->Error() != 0;
  if (!fileFailed && (Status() & kStatusReadError) == 0) return true;
  ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(12, 11), false);
  loadFailed = 1;
  return false;
}

EVENT_TYPE C_WINDOW::Event(const UI_EVENT& event) {
  EVENT_TYPE type = event.type;
  std::int16_t handled = 0;
  switch (event.type) {
    case kEvRemoved: Detach(type, handled); return UIW_WINDOW::Event(event);
    case kEvLoad: LoadData(type, handled); return UIW_WINDOW::Event(event);
    case EVT_OK:
    case EVT_OK_ALTERNATE: Ok(type, handled); return event.type;
    case EVT_CANCEL: Cancel(type, handled); return event.type;
    default: return UIW_WINDOW::Event(event);
  }
}

EVENT_TYPE C_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }
void C_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {}
void C_WINDOW::StoreData() {}
void C_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {}
void C_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {}
void C_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {}

void C_WINDOW::Revalidate() {
  // Every open window stores its fields, then the working codeplug is
  // validated. The log window, which would be refilled here, comes with its
  // own class.
  StoreAllWindows();
}

#if !defined(KVT_VARIANT_QM230KVT)
std::int32_t C_WINDOW::ExchangeInteger(UI_WINDOW_OBJECT* integerField, C_CODEPLUG_ELEMENT* element,
                                       std::int16_t direction) {
  return ExchangeValue(integerField, element, direction);
}

std::int32_t C_WINDOW::ExchangeBignum(UI_WINDOW_OBJECT* bignumField, C_CODEPLUG_ELEMENT* element,
                                      std::int16_t direction) {
  if (bignumField == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    UI_BIGNUM number;
    bignumField->Information(kInfoGetValue, &number);
    value = number.ToInt32();
    element->Set(value);
  } else {
    element->Get(value);
    UI_BIGNUM number(value);
    bignumField->Information(kInfoSetValue, &number);
  }
  return value;
}

std::int32_t C_WINDOW::ExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                     std::int16_t direction) {
  return FieldExchangeValue(field, element, direction);
}

std::int32_t C_WINDOW::ExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                      std::int16_t direction) {
  return FieldExchangeOption(optionField, element, direction);
}
#endif

std::int32_t C_WINDOW::ExchangeCheck(UI_WINDOW_OBJECT* checkBox, C_CODEPLUG_ELEMENT* element,
                                     std::int16_t direction) {
  return FieldExchangeCheck(checkBox, element, direction);
}

namespace {

// "WFB" for the field's first three characters, the rest of its name, "_".
std::string OptionItemPrefix(const std::string& fieldName) {
  return "WFB" + (fieldName.size() > 3 ? fieldName.substr(3) : std::string()) + "_";
}

}  // namespace

std::string OptionItemName(const std::string& fieldName, std::int32_t n) {
  return OptionItemPrefix(fieldName) + std::to_string(n);
}

bool OptionItemNumber(const std::string& fieldName, const std::string& itemName, std::int32_t& n) {
  const std::string prefix = OptionItemPrefix(fieldName);
  if (itemName.size() <= prefix.size() || itemName.compare(0, prefix.size(), prefix) != 0) return false;
  const char* digits = itemName.c_str() + prefix.size();
  char* end = nullptr;
  const long number = std::strtol(digits, &end, 10);
  if (end == digits || *end != 0) return false;
  n = static_cast<std::int32_t>(number);
  return true;
}

UI_WINDOW_OBJECT* FindOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n) {
  if (field == nullptr) return nullptr;
  const std::string name = OptionItemName(field->StringId(), n);
  UI_WINDOW_OBJECT* item = field->GetOptional(name.c_str());
  // Only the field's own items: a partner list may hold the same numbers.
  return item != nullptr && item->Parent() == field ? item : nullptr;
}

bool SelectOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n) {
  UI_WINDOW_OBJECT* item = FindOptionItem(field, n);
  if (item == nullptr) return false;
  field->Add(item);  // an item it holds already becomes the chosen one
  field->Information(kInfoStatusChanged, nullptr);
  return true;
}

bool RemoveOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n) {
  UI_WINDOW_OBJECT* item = FindOptionItem(field, n);
  if (item == nullptr) return false;
  field->Subtract(item);
  delete item;
  return true;
}

bool ChosenOptionNumber(const UI_WINDOW_OBJECT* field, std::int32_t& n) {
  if (field == nullptr) return false;
  const UI_WINDOW_OBJECT* item = field->Current();
  return item != nullptr && OptionItemNumber(field->StringId(), item->StringId(), n);
}

std::int32_t FieldExchangeCheck(UI_WINDOW_OBJECT* checkBox, C_CODEPLUG_ELEMENT* element, std::int16_t direction) {
  if (checkBox == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    value = IsSelectedObject(checkBox);
    element->Set(value);
    return value;
  }
  element->Get(value);
  std::uint16_t bit = kStatusSelected;
  checkBox->Information(value == 1 ? kInfoSetStatus : kInfoClearStatus, &bit);
  checkBox->Information(kInfoStatusChanged, nullptr);
  return value;
}

std::int32_t FieldExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int16_t direction) {
  if (field == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    field->Information(kInfoGetValue, &value);
    value = static_cast<std::int16_t>(value);
    element->Set(value);
  } else {
    element->Get(value);
    value = static_cast<std::int16_t>(value);
    field->Information(kInfoSetValue, &value);
  }
  return value;
}

std::int32_t FieldExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                 std::int16_t direction) {
  if (optionField == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    if (!ChosenOptionNumber(optionField, value)) value = 0;
    value = static_cast<std::int16_t>(value);
    element->Set(value);
    return value;
  }
  element->Get(value);
  SelectOptionItem(optionField, static_cast<std::int16_t>(value));
  return value;
}

std::int32_t FieldExchangeChannel(UI_WINDOW_OBJECT* channelField, C_CODEPLUG_ELEMENT* element,
                                  std::int16_t direction) {
  if (channelField == nullptr || element == nullptr) return 0;
  auto* channel = dynamic_cast<DERI_INTEGER*>(channelField);
  std::int32_t value = 0;
  if (direction != 0) {
    if (channel != nullptr) {
      value = channel->GetValue();
    } else {
      channelField->Information(kInfoGetValue, &value);
    }
    if (value == 0) value = 255;
    element->Set(value);
    return value;
  }
  element->Get(value);
  if (channel != nullptr) {
    channel->SetValue(static_cast<std::int16_t>(value));
  } else if (value == 255) {
    channelField->Information(kInfoSetText, const_cast<char*>(""));
  } else {
    channelField->Information(kInfoSetValue, &value);
  }
  return value;
}

std::int16_t C_WINDOW::ToggleScroll(std::int16_t vertical) {
  UI_WINDOW_OBJECT* bar = vertical != 0 ? vtScroll : hzScroll;
  if (bar == nullptr) return 0;
  std::int32_t value = 0;
  bar->Information(kInfoGetValue, &value);
  value = value == 0 ? 1 : 0;
  bar->Information(kInfoSetValue, &value);
  return static_cast<std::int16_t>(value);
}

void* C_INTEGER_FIELD::Information(std::int32_t request, void* data, std::int32_t objectId) {
  void* result = UIW_INTEGER::Information(request, data, objectId);
  if (request == kInfoStepDown || request == kInfoStepUp) {
    Event(UI_EVENT(request == kInfoStepDown ? kEventSpinStepDown : kEventSpinStepUp));
  }
  return result;
}

EVENT_TYPE C_INTEGER_FIELD::Event(const UI_EVENT& event) {
  if (event.type == kEventSpinStepDown || event.type == kEventSpinStepUp) {
    UI_EVENT copy = event;
    UserFunctionDispatch(copy, event.type);
  }
  return UIW_INTEGER::Event(event);
}

FIELD_ROW_DECIDER SetFieldRowDecider(FIELD_ROW_DECIDER decider) {
  FIELD_ROW_DECIDER old = FieldRowDecider();
  FieldRowDecider() = decider;
  return old;
}

EVENT_TYPE callback(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code) {
  for (UI_WINDOW_OBJECT* at = object; at != nullptr; at = at->Parent()) {
    if (at->ClassId() == kClassWindow) {
      if (auto* window = dynamic_cast<C_WINDOW*>(at)) return window->FieldEvent(object, event, code);
      // A kit window that is not one of the program's has no FieldEvent.
      return 0;
    }
    EVENT_TYPE result = 0;
    if (FIELD_ROW_DECIDER decide = FieldRowDecider(); decide != nullptr && decide(at, event, code, result)) {
      return result;
    }
  }
  return 0;
}

C_FIELD_ITERATOR::C_FIELD_ITERATOR(UI_WINDOW_OBJECT* window) : root_(window) {
  cursor_[0] = window != nullptr ? window->First() : nullptr;
}

UI_WINDOW_OBJECT* C_FIELD_ITERATOR::First() {
  UI_WINDOW_OBJECT* first = root_ != nullptr ? root_->First() : nullptr;
  depth_ = 0;
  cursor_[1] = cursor_[2] = nullptr;
  if (first == nullptr) {
    cursor_[0] = nullptr;
    return nullptr;
  }
  if (first->ClassId() == kClassGroup) {
    cursor_[0] = first;
    cursor_[1] = first->First();
    depth_ = 1;
  } else {
    cursor_[0] = first->Next();
  }
  return first;
}

UI_WINDOW_OBJECT* C_FIELD_ITERATOR::Next() {
  UI_WINDOW_OBJECT* taken = cursor_[depth_];
  if (taken == nullptr) return nullptr;
  if (taken->ClassId() == kClassGroup && depth_ < 2) {
    ++depth_;
    cursor_[depth_] = taken->First();
  } else if (taken->Next() != nullptr) {
    cursor_[depth_] = taken->Next();
  } else {
    if (depth_ > 0) --depth_;
    if (cursor_[depth_] != nullptr) cursor_[depth_] = cursor_[depth_]->Next();
  }
  return taken;
}

void ShowRangeHint(UI_WINDOW_OBJECT* object, const char* minimum, const char* maximum, const char* step) {
  UI_WINDOW_OBJECT* window = object;
  while (window != nullptr && window->ClassId() != kClassWindow) window = window->Parent();
  if (window == nullptr) return;
  // A field on a notebook page has its hints on the page or, more often, on
  // the window that holds the notebook.
  UI_WINDOW_OBJECT* owner = object->OwningWindow();
  const char* names[] = {"WFP_MIN", "WFP_MAX", "WFP_STEP"};
  const char* texts[] = {minimum, maximum, step};
  for (int i = 0; i < 3; ++i) {
    UI_WINDOW_OBJECT* prompt = window->GetOptional(names[i]);
    if (prompt == nullptr && owner != nullptr && owner != window) prompt = owner->GetOptional(names[i]);
    if (prompt != nullptr) {
      prompt->Information(kInfoSetText, const_cast<char*>(texts[i] != nullptr ? texts[i] : ""));
    }
  }
}

namespace {

// A spin control round a new inner field, in the placeholder's exact place
// and under its name; the inner field gets the name with suffix. make builds
// the inner field one cell row high and the placeholder's width wide, with
// the range text; when it cannot, nothing changes and null comes back.
template <typename Inner, typename Make>
Inner* SpinInPlaceOf(UI_WINDOW_OBJECT*& placeholder, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t delta, Make make, const char* suffix = "_INT") {
  UI_WINDOW_OBJECT* parent = placeholder->Parent();
  const UI_REGION place = placeholder->Region();
  char range[32];
  std::snprintf(range, sizeof range, "%ld..%ld", static_cast<long>(minimum), static_cast<long>(maximum));
  const std::string name = placeholder->StringId();
  // One cell row of the placeholder's width; the exact place follows.
  const UI_DISPLAY* screen = UI_WINDOW_OBJECT::display;
  const int cellWidth = screen != nullptr && screen->cellWidth > 0 ? screen->cellWidth : 1;
  const auto width = static_cast<std::int16_t>((place.Width() + cellWidth - 1) / cellWidth);
  Inner* inner = make(width, range);
  if (inner == nullptr) return nullptr;
  inner->SetStringId((name + suffix).c_str());
  auto* spin = new UIW_SPIN_CONTROL(0, 0, width, inner, delta);
  spin->SetStringId(name.c_str());
  parent->Subtract(placeholder);
  delete placeholder;
  placeholder = nullptr;
  spin->SetRegion(place);
  parent->Add(spin);
  return inner;
}

// The stepped integer field in a placeholder's place, stepping within
// minimum..maximum by the element's step, and bound to the element.
DERI_INTEGER* IntegerSpinInPlaceOf(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element,
                                   std::int32_t minimum, std::int32_t maximum, std::int32_t step) {
  return SpinInPlaceOf<DERI_INTEGER>(placeholder, minimum, maximum, 1, [&](std::int16_t width, const char* range) {
    auto* inner = new (std::nothrow) DERI_INTEGER(0, 0, width, 0, range, 0, 0x0804, nullptr);
    if (inner == nullptr) return inner;
    inner->SetElement(element);
    inner->SetRange(static_cast<std::int16_t>(minimum), static_cast<std::int16_t>(maximum),
                    static_cast<std::int16_t>(step));
    return inner;
  });
}

bool CanReplace(const UI_WINDOW_OBJECT* placeholder, const C_CODEPLUG_ELEMENT* element) {
  return placeholder != nullptr && element != nullptr && placeholder->Parent() != nullptr;
}

}  // namespace

UIW_BIGNUM* MakeBignumSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element) {
  if (!CanReplace(placeholder, element)) return nullptr;
  std::int32_t minimum = 0, maximum = 0, step = 1;
  element->GetRange(minimum, maximum, step, false);
  return SpinInPlaceOf<UIW_BIGNUM>(placeholder, minimum, maximum, step, [](std::int16_t width, const char* range) {
    return new UIW_BIGNUM(0, 0, width, UI_BIGNUM(0), range, 0x0100, 0x0804);
  });
}

DERI_INTEGER* MakeIntegerSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element) {
  if (!CanReplace(placeholder, element)) return nullptr;
  std::int32_t minimum = 0, maximum = 0, step = 1;
  element->GetRange(minimum, maximum, step, false);
  return IntegerSpinInPlaceOf(placeholder, element, minimum, maximum, step);
}

DERI_INTEGER* MakeIntegerSpinRange(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element,
                                   std::int32_t minimum, std::int32_t maximum) {
  if (!CanReplace(placeholder, element)) return nullptr;
  std::int32_t ignoredMinimum = 0, ignoredMaximum = 0, step = 1;
  element->GetRange(ignoredMinimum, ignoredMaximum, step, false);
  return IntegerSpinInPlaceOf(placeholder, element, minimum, maximum, step);
}

DERI_CHANNEL* MakeChannelSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element, std::int32_t minimum,
                              std::int32_t maximum, UI_USER_FUNCTION userFunction) {
  if (!CanReplace(placeholder, element)) return nullptr;
  DERI_CHANNEL* inner = SpinInPlaceOf<DERI_CHANNEL>(
      placeholder, minimum, maximum, 1,
      [&](std::int16_t width, const char* range) {
        auto* field = new (std::nothrow) DERI_CHANNEL(0, 0, width, 0, range, 0, 0x0804, userFunction);
        if (field == nullptr) return field;
        field->SetElement(element);
        field->SetRange(static_cast<std::int16_t>(minimum), static_cast<std::int16_t>(maximum), 1);
        return field;
      },
      "_CHAN");
  if (inner != nullptr) FieldExchangeChannel(inner, element, 0);
  return inner;
}

std::int32_t FieldExchangeEnabledNumber(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* value,
                                        C_CODEPLUG_ELEMENT* enable, std::int16_t direction) {
  if (field == nullptr || value == nullptr || enable == nullptr) return 0;
  std::int32_t v = 0;
  if (direction != 0) {
    field->Information(kInfoGetValue, &v);
    enable->Set(v != 0 ? 1 : 0);
    value->Set(v != 0 ? v - 1 : 0);
    return v;
  }
  std::int32_t on = 0;
  enable->Get(on);
  value->Get(v);
  if (on != 0) {
    ++v;
    field->Information(kInfoSetValue, &v);
  } else {
    v = 0;
    field->Information(kInfoSetText, const_cast<char*>(""));
  }
  return v;
}

void PostEvent(EVENT_TYPE type, std::int32_t rawCode) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT event(type);
  event.rawCode = rawCode;
  UI_WINDOW_OBJECT::eventManager->Put(event);
}

std::int32_t FieldExchangeEnabledOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value,
                                        C_CODEPLUG_ELEMENT* enable, std::int16_t direction, bool offZeroesValue) {
  if (list == nullptr || value == nullptr || enable == nullptr) return 0;
  std::int32_t n = 0;
  if (direction != 0) {
    if (!ChosenOptionNumber(list, n)) n = 0;
    enable->Set(n > 0 ? 1 : 0);
    if (n > 0) {
      value->Set(n - 1);
    } else if (offZeroesValue) {
      value->Set(0);
    }
    return n;
  }
  std::int32_t on = 0;
  enable->Get(on);
  value->Get(n);
  n = on != 0 ? n + 1 : 0;
  SelectOptionItem(list, n);
  return n;
}

void MakeButtonSend(UI_WINDOW_OBJECT* button, EVENT_TYPE value) {
  auto* found = dynamic_cast<UIW_BUTTON*>(button);
  if (found == nullptr) return;
  found->SetButtonFlags(static_cast<std::uint16_t>(found->ButtonFlags() | kButtonFlagSendMessage));
  found->SetValue(value);
}

void MoveToOrigin(UI_WINDOW_OBJECT* window) {
  if (window == nullptr) return;
  UI_REGION region = window->Region();
  region.right = static_cast<std::int16_t>(region.right - region.left);
  region.bottom = static_cast<std::int16_t>(region.bottom - region.top);
  region.left = 0;
  region.top = 0;
  window->SetRegion(region);
}

void ReinsertChild(UI_WINDOW_OBJECT* child) {
  if (child == nullptr || child->Parent() == nullptr) return;
  UI_WINDOW_OBJECT* parent = child->Parent();
  parent->Subtract(child);
  parent->Add(child);
}

void DisableField(UI_WINDOW_OBJECT* field) {
  if (field == nullptr) return;
  std::uint16_t flag = kFlagNonSelectable;
  field->Information(kInfoSetFlags, &flag);
  field->Information(kInfoFlagsChanged, nullptr);
}

std::uint16_t ClassIdOf(const UI_WINDOW_OBJECT* object) { return object != nullptr ? object->ClassId() : 0; }
UI_WINDOW_OBJECT* FirstChild(const UI_WINDOW_OBJECT* window) {
  return window != nullptr ? window->First() : nullptr;
}
UI_WINDOW_OBJECT* NextSibling(const UI_WINDOW_OBJECT* object) {
  return object != nullptr ? object->Next() : nullptr;
}
UI_WINDOW_OBJECT* CurrentChild(const UI_WINDOW_OBJECT* window) {
  return window != nullptr ? window->Current() : nullptr;
}
UI_WINDOW_OBJECT* ComboCurrentItem(const UI_WINDOW_OBJECT* comboBox) {
  return comboBox != nullptr ? comboBox->Current() : nullptr;
}
UI_WINDOW_OBJECT* FindChildObject(UI_WINDOW_OBJECT* object, const char* stringId) {
  return object != nullptr && stringId != nullptr ? object->Get(stringId) : nullptr;
}
UI_WINDOW_OBJECT* FindChild(UI_WINDOW_OBJECT* window, const char* stringId) {
  return FindChildObject(window, stringId);
}
UI_WINDOW_OBJECT* AddObjectTo(UI_WINDOW_OBJECT* container, UI_WINDOW_OBJECT* object) {
  return container != nullptr && object != nullptr ? container->Add(object) : nullptr;
}
UI_WINDOW_OBJECT* AddChild(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object) {
  return AddObjectTo(window, object);
}
UI_WINDOW_OBJECT* RemoveObject(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object) {
  return window != nullptr ? window->Subtract(object) : nullptr;
}
std::int16_t IsNonSelectable(const UI_WINDOW_OBJECT* object) {
  return object != nullptr && (object->Flags() & kFlagNonSelectable) != 0 ? 1 : 0;
}
std::int16_t IsSelectedObject(const UI_WINDOW_OBJECT* object) {
  return object != nullptr && (object->Status() & kStatusSelected) != 0 ? 1 : 0;
}
std::optional<std::string> FieldValueText(UI_WINDOW_OBJECT* window, const char* fieldName) {
  // A missing prompt is a case the callers handle ("???" in a printout),
  // not a misspelt name: no audit report.
  const UI_WINDOW_OBJECT* field =
      window != nullptr && fieldName != nullptr ? window->GetOptional(fieldName) : nullptr;
  if (field == nullptr) return std::nullopt;
  return field->Text();
}
std::int32_t TextToLong(const char* text) {
  if (text == nullptr) return 0;
  const long long value = std::strtoll(text, nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max()));
}
const double& TextToDouble(const char* text) {
  static double value = 0.0;
  value = text != nullptr ? std::strtod(text, nullptr) : 0.0;
  return value;
}

}  // namespace kvt
