/*
 * Steps number, time and channel fields when their spin control sends a step request. The
 * field-table classes share StepRow: it finds the row through the parent spin control, checks its
 * kind, asks for the focus, lets the class compute and show the new value, and then reports the
 * step. The DERI classes do without a row and step by a minimum, maximum and step of their own,
 * with details that depend on the variant. Requests that are not steps go on to the kit's classes,
 * apart from the value requests DERI_CHANNEL answers itself.
 */
#include "mmi/fields/c_spin.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dm/cp_base.h"
#include "kit/errsys.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/commands.h"
#include "platform/variant.h"

namespace kvt {

namespace {

// The channel pool's largest record count: the default range of a stepped
// integer field.
constexpr std::int16_t kChannelPoolMaximum = 128;

// The row of the spin control that holds field; the empty row without one.
FieldTableEntry* RowOf(const UI_WINDOW_OBJECT* field) {
  // The identifier that names the row sits on the spin control, where MakeFieldSpin puts it, and
  // not on the field inside.
  const UI_WINDOW_OBJECT* spin = field->Parent();
  return FindField(spin != nullptr ? spin->StringId() : nullptr);
}

struct Range {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t step = 0;
};

// A row without an element gives a range of 0..0 with a step of 0.
Range RangeOf(FieldTableEntry* row) {
  Range range;
  if (row->element != nullptr) row->element->GetRange(range.minimum, range.maximum, range.step, false);
  return range;
}

// Steps 5 to 7 of every field-table step: the value is written already.
void AfterStep(FieldTableEntry* row, std::int32_t request) {
  // The window receives the id as rawCode and calls the row's binder with it. The field function
  // is called directly and gets the step request itself as its event type, so it can tell up from
  // down. Both rely on the new value being in the field already.
  PostEvent(EVT_FIELD_COMMAND, row->id & 0xFFFF);
  if (row->notify != nullptr) row->notify(row->control, UI_EVENT(request), row);
}

bool IsStep(std::int32_t request) { return request == kInfoStepUp || request == kInfoStepDown; }

// One step of a field-table spin field: the field's row, when its kind is
// one the field steps, asks for the focus, gets the new value from step (row,
// up), and then is stored and told; a row of another kind does not step.
template <class Serves, class Step>
void StepRow(const UI_WINDOW_OBJECT* field, std::int32_t request, Serves serves, Step step) {
  FieldTableEntry* row = RowOf(field);
  // Tested before the focus is asked for, so a row of the wrong kind has no effect at all: no
  // focus change, no new value, no report.
  if (!serves(row->kind)) return;
  RequestFieldFocus(row);
  step(row, request == kInfoStepUp);
  AfterStep(row, request);
}

}  // namespace

void RequestFieldFocus(FieldTableEntry* row) {
  // A control that is current already needs no event. Otherwise C_FIELD_WINDOW::Event acts on the
  // request, finding the row again by its id.
  if (row->control != nullptr && (row->control->Status() & kStatusCurrent) != 0) return;
  PostEvent(kEventFieldFocus, row->id & 0xFFFF);
}

// ---- Field-table spin fields -------------------------------------------------

C_SPIN_INT::C_SPIN_INT(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                       std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UIW_INTEGER(left, top, width, 0, range, 0, woFlags, userFunction) {}

// A step returns data unchanged. Rows of kind kFieldInteger move on the grid of the element's
// range; kFieldRedrawInteger rows search for a value the element accepts.
void* C_SPIN_INT::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_INTEGER::Information(request, data, objectId);
  StepRow(
      this, request, [](std::uint16_t kind) { return kind == kFieldInteger || kind == kFieldRedrawInteger; },
      [this](FieldTableEntry* row, bool up) {
        const std::int32_t value = Value();
        const Range range = RangeOf(row);
        std::int32_t result;
        if (row->kind == kFieldInteger) {
          result = GridStep(value, range.minimum, range.maximum, range.step, up);
        } else {
          // Elements that round a value to the nearest one they hold: each
          // press reaches the next value the element really takes.
          C_CODEPLUG_ELEMENT* element = row->element;
          result = element == nullptr
                       ? value
                       : SearchStep(value, range.minimum, range.maximum, up, [element](std::int32_t c) {
                           // The trial runs on the element itself: Set may round the candidate and
                           // Get tells what was kept. An element that holds multiples of 5 and is
                           // given 11 would read back 10, so 11 is not a value it takes. The
                           // search therefore changes the element, even before the binder hears of
                           // the step.
                           element->Set(c);
                           std::int32_t back = 0;
                           element->Get(back);
                           return back;
                         });
        }
        // The result is narrowed to 16 bits, so the element's range has to fit in them.
        // SPIN_BIGNUM keeps 32 bits.
        SetValue(static_cast<std::int16_t>(result));
      });
  return data;
}

SPIN_BIGNUM::SPIN_BIGNUM(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                         std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UIW_BIGNUM(left, top, width, UI_BIGNUM(0), range, numberFlags, woFlags, userFunction) {}

// The big number passes through a 32-bit integer for the step, so the value and the element's
// range have to fit in one.
void* SPIN_BIGNUM::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_BIGNUM::Information(request, data, objectId);
  StepRow(
      this, request, [](std::uint16_t kind) { return kind == kFieldBignum; },
      [this](FieldTableEntry* row, bool up) {
        const Range range = RangeOf(row);
        SetValue(UI_BIGNUM(GridStep(Value().ToInt32(), range.minimum, range.maximum, range.step, up)));
      });
  return data;
}

C_SPIN_TIME::C_SPIN_TIME(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                         std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UIW_TIME(left, top, width, UI_TIME{}, range, woFlags, userFunction) {}

void* C_SPIN_TIME::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_TIME::Information(request, data, objectId);
  // Unlike the other stepped fields, this one accepts a row of any kind except the empty one.
  StepRow(
      this, request, [](std::uint16_t kind) { return kind != kFieldNone; },
      [this](FieldTableEntry* row, bool up) {
        const Range range = RangeOf(row);
        const UI_TIME now = Value();
        // The range and step are in seconds, so the time is converted for the step: 2:30 goes in
        // as 150, and a result of 165 is shown as 2:45. The hours of the shown time are not read.
        std::int32_t seconds =
            GridStep(now.minutes * 60 + now.seconds, range.minimum, range.maximum, range.step, up);
        // The field shows minutes and seconds only, and the binder stores
        // them: a step beyond 59:59 stays at 59:59 rather than show a time
        // it cannot store.
        if (seconds > 3599) seconds = 3599;
        if (seconds < 0) seconds = 0;
        SetValue(UI_TIME{0, seconds / 60, seconds % 60, 0});
      });
  return data;
}

C_SPIN_FIXED_POINT::C_SPIN_FIXED_POINT(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                                       std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UIW_REAL(left, top, width, 0.0, range, 0, woFlags, userFunction) {}

void* C_SPIN_FIXED_POINT::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_REAL::Information(request, data, objectId);
  StepRow(
      this, request, [](std::uint16_t kind) { return kind == kFieldScaled; },
      [this](FieldTableEntry* row, bool up) {
        // A row without a scale counts in whole units; no division by zero.
        const std::int32_t scale = row->parameters.scale > 0 ? row->parameters.scale : 1;
        const Range range = RangeOf(row);
        // The range counts in units of 1/scale, so the shown value is scaled up first. The small
        // addition makes up for binary rounding: 0.29 * 100 comes out just below 29 and would be
        // cut to 28 without it.
        const auto value = static_cast<std::int32_t>(std::trunc(Value() * scale + 0.001));
        // Back to the shown value: with a scale of 100, a result of 30 becomes 0.30. The cast
        // keeps the division from dropping the fraction.
        SetValue(static_cast<double>(GridStep(value, range.minimum, range.maximum, range.step, up)) / scale);
      });
  return data;
}

C_SPIN_CHAN::C_SPIN_CHAN(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                         std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UIW_INTEGER(left, top, width, 0, range, 0, woFlags, userFunction) {}

void* C_SPIN_CHAN::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_INTEGER::Information(request, data, objectId);
  StepRow(
      this, request, [](std::uint16_t kind) { return kind == kFieldChannel; },
      [this](FieldTableEntry* row, bool up) {
        // Channels step by the limits in the row's parameters, not by the range of the element as
        // the other field-table classes do.
        const FieldParameters parameters = row->parameters;
        SetValue(ChannelStep(Value(), parameters.minimum, parameters.maximum, parameters.step, up));
      });
  return data;
}

// ---- Stepped integer fields ------------------------------------------------

DERI_INTEGER::DERI_INTEGER(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value,
                           const char* range, std::uint16_t numberFlags, std::uint16_t woFlags,
                           UI_USER_FUNCTION userFunction)
    : UIW_INTEGER(left, top, width, value, range, numberFlags, woFlags, userFunction) {
  SetDefaultRange();
}

DERI_INTEGER::DERI_INTEGER(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                           const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_INTEGER(name, file, record, objectTable, userTable) {
  SetDefaultRange();
}

// The range text given to a constructor goes to the kit and does not set these limits. Until
// SetRange is called, steps run by 1 from 0 to 128 whatever that text says.
void DERI_INTEGER::SetDefaultRange() { SetRange(0, kChannelPoolMaximum, 1); }

void DERI_INTEGER::SetRange(std::int16_t minimumValue, std::int16_t maximumValue, std::int16_t stepValue) {
  minimum = minimumValue;
  maximum = maximumValue;
  step = stepValue;
}

// The counterpart of SetValue: an empty text reads as 0. A value of 255 therefore does not survive
// the round trip; it is shown as empty and comes back as 0.
std::int16_t DERI_INTEGER::GetValue() const {
  if (Text().empty()) return 0;
  return static_cast<std::int16_t>(Value());
}

void DERI_INTEGER::SetValue(std::int16_t value) {
  // 0 and 255 are "no channel": an empty text.
  if (value == 0 || value == 255) {
    SetText("");
  } else {
    // The class name is needed: an unqualified call would come back to this method.
    UIW_INTEGER::SetValue(value);
  }
}

void DERI_INTEGER::FocusSpinControl() {
  UI_WINDOW_OBJECT* spin = Parent();
  // A field that does not sit in a spin control, or whose spin control has no parent, is left as
  // it is.
  if (spin != nullptr && spin->ClassId() == kClassSpinControl && spin->Parent() != nullptr) {
    AddChild(spin->Parent(), spin);
  }
}

void* DERI_INTEGER::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (!IsStep(request)) return UIW_INTEGER::Information(request, data, objectId);
  const bool up = request == kInfoStepUp;
  if constexpr (kIsQm230) {
    FocusSpinControl();
    UIW_INTEGER::SetValue(StepInRange(static_cast<std::int16_t>(Value()), minimum, maximum, step, up, false));
    return data;
  }
  // Uses the kit's SetValue, so a step that lands on 0 shows "0"; this class's own SetValue would
  // empty the field.
  UIW_INTEGER::SetValue(StepInRange(static_cast<std::int16_t>(Value()), minimum, maximum, step, up, true));
  const std::string name = StringId();
  // The event carries no value, so it is posted after the new one is in the field, where a
  // receiver can read it.
  if (name == "WFI_TX_SIGNALLING_INT" || name == "WFI_RX_SIGNALLING_INT") PostEvent(kEventSignallingStepped, 0);
  return data;
}

EVENT_TYPE DERI_INTEGER::Event(const UI_EVENT& event) {
  // The kit handles the event first and its result is returned unchanged; the range hint is an
  // addition.
  const EVENT_TYPE result = UIW_INTEGER::Event(event);
  if (event.type == kEvEnter) {
    const std::string low = std::to_string(minimum);
    const std::string high = std::to_string(maximum);
    // A step of 0 or less is left out of the hint.
    const std::string stepText = step > 0 ? std::to_string(step) : std::string();
    ShowRangeHint(this, low.c_str(), high.c_str(), stepText.c_str());
  } else if (event.type == kEvLeave) {
    ShowRangeHint(this, "", "", "");
  }
  return result;
}

#if !defined(KVT_VARIANT_QM230KVT)
// RangeOutcome gives 0 for a good number, 1 for one off the step and 2 for one out of range. With
// a report, the result after the message is 0 for off the step, so the number is kept, and -1 for
// out of range.
std::int16_t DERI_INTEGER::Validate(bool report) {
  const std::string text = Text();
  const auto number = static_cast<std::int16_t>(TextToLong(text.c_str()));
  const std::int16_t outcome = RangeOutcome(number, minimum, maximum, step, report);
  if (outcome == 0) {
    // Rewritten from the parsed number, so leading zeros do not stay in the field.
    SetText(std::to_string(number).c_str());
    return 0;
  }
  // A caller that wants no message gets the raw outcome, so a number off the step gives 1 here
  // instead of the 0 returned after a report.
  if (!report) return outcome;
  // Off the step is said as such: "not a valid number" would be wrong, and
  // the kit's table has a message of its own for it (3), with the grid.
  std::string message = FieldMessage("UIW_INTEGER", outcome == 1 ? std::uint16_t{3} : std::uint16_t{2});
  // Falls back to the general message when the table has no text for a number off the step.
  if (message.empty() && outcome == 1) message = FieldMessage("UIW_INTEGER", 1);
  if (message.empty() || windowManager == nullptr || windowManager->errorSystem == nullptr) return outcome;
  // With a minimum of 0 and a step of 5 this reads "from 0 in steps of 5".
  const std::string range = outcome == 2
                                ? kvt::RangeText(minimum, maximum)
                                : "from " + std::to_string(minimum) + " in steps of " + std::to_string(step);
  // The status is set while the message is shown. It is cleared afterwards only if it was clear
  // before, so an outer validation keeps its mark.
  const bool wasValidating = (UI_WINDOW_OBJECT::Status() & kStatusValidating) != 0;
  SetStatus(kStatusValidating);
  windowManager->errorSystem->ReportFormatted(message.c_str(), text.c_str(), range.c_str());
  if (!wasValidating) ClearStatus(kStatusValidating);
  // Off the step is said but kept; out of range is refused.
  return outcome == 1 ? 0 : -1;
}
#endif

DERI_CHANNEL::DERI_CHANNEL(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value,
                           const char* range, std::uint16_t numberFlags, std::uint16_t woFlags,
                           UI_USER_FUNCTION userFunction)
    : DERI_INTEGER(left, top, width, value, range, numberFlags, woFlags, userFunction) {}

DERI_CHANNEL::DERI_CHANNEL(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                           const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : DERI_INTEGER(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* DERI_CHANNEL::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                    const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return new DERI_CHANNEL(name, file, record, objectTable, userTable);
}

void* DERI_CHANNEL::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if constexpr (!kIsQm230) {
    // Value requests go through GetValue and SetValue, so an empty field reads as 0, and 0 or 255
    // written from outside shows as empty.
    if (request == kInfoGetValue) {
      if (data == nullptr) return nullptr;
      *static_cast<std::int32_t*>(data) = GetValue();
      return data;
    }
    if (request == kInfoSetValue) {
      if (data != nullptr) SetValue(static_cast<std::int16_t>(*static_cast<std::int32_t*>(data)));
      return data;
    }
  }
  if (!IsStep(request)) return UIW_INTEGER::Information(request, data, objectId);
  FocusSpinControl();
  const bool up = request == kInfoStepUp;
  const std::int32_t v = kIsQm230 ? Value() : GetValue();
  std::int32_t result = up ? v + step : v - step;
  // A step past one end lands on the other end itself and carries nothing over. With 0..128, 128
  // up by 1 gives 129 and becomes 0, and 0 down gives -1 and becomes 128; 127 up by 5 gives 132
  // and also becomes 0.
  if (result < minimum) {
    result = maximum;
  } else if (result > maximum) {
    result = minimum;
  }
  if constexpr (kIsQm230) {
    UIW_INTEGER::SetValue(result);
  } else {
    // This class's SetValue shows a wrapped 0 as an empty field, while the branch above shows the
    // digit.
    SetValue(static_cast<std::int16_t>(result));
  }
  return data;
}

EVENT_TYPE DERI_CHANNEL::Event(const UI_EVENT& event) {
  const EVENT_TYPE result = DERI_INTEGER::Event(event);
  // Runs after the base class has dealt with the event. A typed "0" counts as no channel, and
  // setting it again empties the text.
  if (event.type == kEvLeave && GetValue() == 0) {
    SetValue(0);
  } else if (event.type == kEvRewriteText && element != nullptr) {
    // The stored value is asked for, because the field itself cannot tell: GetValue returns 0 for
    // an emptied field. A stored 255 is then shown as empty instead of as a number.
    std::int32_t stored = 0;
    element->Get(stored);
    if (stored == 255) SetValue(255);
  }
  return result;
}

}  // namespace kvt
