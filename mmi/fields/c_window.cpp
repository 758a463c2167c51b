#include "mmi/fields/c_window.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "dm/cp_base.h"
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

std::int32_t C_WINDOW::ExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                      std::int16_t direction) {
  if (optionField == nullptr || element == nullptr) return 0;
  const std::string fieldName = optionField->StringId();
  std::int32_t value = 0;
  if (direction != 0) {
    // The item "WFB_<stem>_<value>" of the field "WFI_<stem>": the number
    // after the field's name and the "_".
    const UI_WINDOW_OBJECT* item = optionField->Current();
    if (item != nullptr) {
      const std::string itemName = item->StringId();
      const std::size_t skip = fieldName.size() + 1;
      if (itemName.size() > skip)
        value = static_cast<std::int16_t>(std::strtol(itemName.c_str() + skip, nullptr, 10));
    }
    element->Set(value);
    return value;
  }
  element->Get(value);
  std::string itemName = fieldName;
  if (itemName.size() >= 3) itemName[2] = 'B';
  itemName += "_" + std::to_string(static_cast<std::int16_t>(value));
  // Adding an item already in the list makes it current.
  if (UI_WINDOW_OBJECT* item = optionField->GetOptional(itemName.c_str())) optionField->Add(item);
  return value;
}
#endif

std::int32_t C_WINDOW::ExchangeCheck(UI_WINDOW_OBJECT* checkBox, C_CODEPLUG_ELEMENT* element,
                                     std::int16_t direction) {
  if (checkBox == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    value = (checkBox->Status() & kStatusSelected) != 0 ? 1 : 0;
    element->Set(value);
    return value;
  }
  element->Get(value);
  std::uint16_t bit = kStatusSelected;
  checkBox->Information(value == 1 ? kInfoSetStatus : kInfoClearStatus, &bit);
  checkBox->Information(kInfoStatusChanged, nullptr);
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
// and under its name; the inner field gets the name with "_INT". make builds
// the inner field one cell row high and the placeholder's width wide, with
// the range text; when it cannot, nothing changes and null comes back.
template <typename Inner, typename Make>
Inner* SpinInPlaceOf(UI_WINDOW_OBJECT*& placeholder, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t delta, Make make) {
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
  inner->SetStringId((name + "_INT").c_str());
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

void MoveToOrigin(UI_WINDOW_OBJECT* window) {
  if (window == nullptr) return;
  UI_REGION place = window->Region();
  place.right = static_cast<std::int16_t>(place.right - place.left);
  place.bottom = static_cast<std::int16_t>(place.bottom - place.top);
  place.left = 0;
  place.top = 0;
  window->SetRegion(place);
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
  return object != nullptr ? object->Get(stringId) : nullptr;
}
UI_WINDOW_OBJECT* AddChild(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object) {
  return window != nullptr ? window->Add(object) : nullptr;
}
UI_WINDOW_OBJECT* RemoveObject(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object) {
  return window != nullptr ? window->Subtract(object) : nullptr;
}
std::int16_t IsNonSelectable(const UI_WINDOW_OBJECT* object) {
  return object != nullptr && (object->Flags() & kFlagNonSelectable) != 0 ? 1 : 0;
}
const double& TextToDouble(const char* text) {
  static double value = 0.0;
  value = text != nullptr ? std::strtod(text, nullptr) : 0.0;
  return value;
}

}  // namespace kvt
