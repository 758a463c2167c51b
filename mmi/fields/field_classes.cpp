/*
 * These field objects turn user events into numbers posted to their window and adjust the control
 * where needed. A static New builds the object, and an overridden Event does its own work before
 * handing the event to the kit's class. The wrapping spin control is an exception: when it wraps,
 * it returns early so that the kit does not step the value again. A frequency field reads its band
 * once, at construction, while a combo marks its items at the load event, so they must exist by
 * then.
 */
#include "mmi/fields/field_classes.h"

#include <cstdio>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/event.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "platform/variant.h"
#include "rif/models.h"

namespace kvt {

namespace {

// Three decimals resolve to the kilohertz: 66000000 becomes "66.000 MHz". The longest 32-bit
// result, "-2147.484 MHz", fits the buffer easily.
std::string Megahertz(std::int32_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f MHz", static_cast<double>(hz) / 1000000.0);
  return text;
}

}  // namespace

// ---- C_BUTTON --------------------------------------------------------------

C_BUTTON::C_BUTTON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                   const UI_ITEM* userTable)
    : UIW_BUTTON(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* C_BUTTON::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_BUTTON(name, file, record, objectTable, userTable);
}

EVENT_TYPE C_BUTTON::Event(const UI_EVENT& event) {
  // The number is the one a plain C_COMBO gives its items, so a window cannot tell this button
  // from such a combo by the number alone.
  if (kIsQm230 && event.type == kEvSelect) PostEvent(kEventComboChosen);
  return UIW_BUTTON::Event(event);
}

// ---- C_FREQUENCY_FIELD -------------------------------------------------------

C_FREQUENCY_FIELD::C_FREQUENCY_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                     const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_BIGNUM(name, file, record, objectTable, userTable) {
  // The identifier picks the band: these two names take the model's receive limits, any other name
  // the transmit limits. A new receive field must be added here.
  const std::string id = StringId();
  const bool receive = id == "WFI_RX_FREQ" || id == "WFI_OVERVIEW_RX_FREQ";
  std::int32_t code = 0;
  // The band comes from the saved codeplug, not the working one, and nothing here refreshes it if
  // the model number changes while the field exists.
  savedCodeplug.radioData.model.ModelNumber.Get(code);
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(code));
  lowLimit = static_cast<std::int32_t>(receive ? row.rxLow : row.txLow);
  highLimit = static_cast<std::int32_t>(receive ? row.rxHigh : row.txHigh);
  // A code the table does not know gives the empty row, whose band of 0..0
  // would pull every entry to 0 Hz: the fixed band of every radio stands in.
  if (row.modelCode == 0) {
    lowLimit = kUnknownModelLowest;
    highLimit = kUnknownModelHighest;
  }
}

UI_WINDOW_OBJECT* C_FREQUENCY_FIELD::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                         const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_FREQUENCY_FIELD(name, file, record, objectTable, userTable);
}

EVENT_TYPE C_FREQUENCY_FIELD::Event(const UI_EVENT& event) {
  if (event.type == kEvEnter) {
    // The field only shows its band here and does not clamp the entry. The text temporaries live
    // until the call returns.
    ShowRangeHint(this, Megahertz(lowLimit).c_str(), Megahertz(highLimit).c_str(), "");
  } else if (event.type == kEvLeave) {
    ShowRangeHint(this, "", "", "");
    // No values are compared, so the window gets the confirmation even when the entry was left
    // unchanged.
    PostEvent(kEventFrequencyConfirmed);
  } else if (event.type == kEvSelect) {
    PostEvent(kEventFrequencyConfirmed);
  }
  return UIW_BIGNUM::Event(event);
}

// ---- Combo boxes -------------------------------------------------------------

C_COMBO_BOX::C_COMBO_BOX(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                         const UI_ITEM* userTable)
    : UIW_COMBO_BOX(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* C_COMBO_BOX::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_COMBO_BOX(name, file, record, objectTable, userTable);
}

// The loader's tables are not passed on: the combo's items are built with the
// program's default tables.
C_COMBO::C_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM*, const UI_ITEM*)
    : C_COMBO(name, file, record, kEventComboChosen, "mmi/combo", 76) {}

// Both combo classes are built through this constructor and differ in the event number and the
// position a failed check reports. The module name is kept as a pointer, so it must outlive the
// combo, as string literals do.
C_COMBO::C_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, EVENT_TYPE chosenEvent,
                 const char* assertModule, std::uint16_t assertLine)
    : UIW_COMBO_BOX(name, file, record, nullptr, nullptr),
      chosenEvent_(chosenEvent),
      assertModule_(assertModule),
      assertLine_(assertLine) {}

UI_WINDOW_OBJECT* C_COMBO::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_COMBO(name, file, record, objectTable, userTable);
}

EVENT_TYPE C_COMBO::Event(const UI_EVENT& event) {
  if (event.type == kEvLoad) {
    for (UI_WINDOW_OBJECT* item : Children()) {
      if (item->ClassId() != kClassButton) AssertFailed(assertModule_, assertLine_);
      // Every item a combo list holds is a button; one that is not cannot
      // carry the event number and is left as it is.
      auto* button = dynamic_cast<UIW_BUTTON*>(item);
      if (button == nullptr) continue;
      button->SetButtonFlags(static_cast<std::uint16_t>(button->ButtonFlags() | kButtonFlagSendMessage));
      // This replaces the value the item was loaded with, so the value cannot also serve to tell
      // the items apart.
      button->SetValue(chosenEvent_);
      button->Information(kInfoFlagsChanged, nullptr);
    }
  }
  if (event.type >= 10000) {
    // The handler works on a copy, so the kit's Event below still sees the fields of the original
    // event.
    UI_EVENT copy = event;
    UserFunctionDispatch(copy, event.type);
  }
  return UIW_COMBO_BOX::Event(event);
}

C_DKQ_COMBO::C_DKQ_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM*,
                         const UI_ITEM*)
    : C_COMBO(name, file, record, kEventDkqComboChosen, "mmi/combodkq", 70) {}

UI_WINDOW_OBJECT* C_DKQ_COMBO::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_DKQ_COMBO(name, file, record, objectTable, userTable);
}

// ---- C_DECIMAL_FIELD -------------------------------------------------------

C_DECIMAL_FIELD::C_DECIMAL_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_REAL(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* C_DECIMAL_FIELD::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                       const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_DECIMAL_FIELD(name, file, record, objectTable, userTable);
}

// ---- C_WRAP_SPIN_CONTROL -----------------------------------------------------

C_WRAP_SPIN_CONTROL::C_WRAP_SPIN_CONTROL(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                         const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_SPIN_CONTROL(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* C_WRAP_SPIN_CONTROL::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                           const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new C_WRAP_SPIN_CONTROL(name, file, record, objectTable, userTable);
}

// The value is cut to 16 bits: 40000 comes back as -25536. That is why Event takes a negative
// reading as too high and not as too low.
std::int16_t C_WRAP_SPIN_CONTROL::ReadValue() {
  std::int32_t value = 0;
  Information(kInfoGetValue, &value);
  return static_cast<std::int16_t>(value);
}

void C_WRAP_SPIN_CONTROL::WriteValue(std::int32_t value) { Information(kInfoSetValue, &value); }

EVENT_TYPE C_WRAP_SPIN_CONTROL::Event(const UI_EVENT& event) {
  // A negative value counts as above every limit.
  const auto atOrAboveHigh = [this](std::int16_t v) { return v < 0 || v >= highLimit; };
  switch (event.type) {
    case kEvSelect:
    case kEvChanged: {
      // With limits 1..16, both 20 and -3 become 16, and 0 becomes 1. The low limit is tested
      // last, so it wins if the limits are crossed.
      std::int32_t v = ReadValue();
      if (atOrAboveHigh(static_cast<std::int16_t>(v))) v = highLimit;
      if (v <= lowLimit) v = lowLimit;
      WriteValue(v);
      PostEvent(kEventRangeChanged);
      break;
    }
    case kEvStepUp:
      PostEvent(kEventRangeChanged);
      // With limits 1..16, a step up from 16 writes 1 and returns; passing the event on would let
      // the kit step from there. Below the high limit the kit does the stepping.
      if (atOrAboveHigh(ReadValue())) {
        WriteValue(lowLimit);
        return event.type;
      }
      break;
    case kEvStepDown: {
      PostEvent(kEventRangeChanged);
      const std::int16_t v = ReadValue();
      // Negative readings count as above the range, so they do not wrap here. With limits 1..16, a
      // step down from 1 writes 16.
      if (v >= 0 && v <= lowLimit) {
        WriteValue(highLimit);
        return event.type;
      }
      break;
    }
    default: break;
  }
  return UIW_SPIN_CONTROL::Event(event);
}

}  // namespace kvt
