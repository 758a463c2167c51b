/*
 * Connects window fields to codeplug elements through binders, chosen by the kind in each
 * field-table row. MakeFieldBinder creates the binder and loads the control, and DecideByFieldRow
 * hands a field's events to the binder's Handle. Leaving a field generally just posts
 * EVT_FIELD_COMMAND with the row's id; the value is read, checked by the element and stored when
 * Handle receives that command or a select event. A refused value is replaced by the stored one.
 * Loading and storing can also enable or grey a dependent field named in the row's flags. The
 * caption functions copy the texts seen beside fields into their rows.
 */
#include "mmi/fields/c_field.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/cp_base.h"
#include "kit/button.h"
#include "kit/number.h"
#include "kit/object.h"
#include "kit/window.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

#if defined(KVT_VARIANT_KVTW)
#include "dm/chanpool.h"
#endif

namespace kvt {

namespace {

// The format must hold exactly one conversion for a long. Longer results are cut to 47 characters.
std::string Format(const char* format, long value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatReal(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Redisplay(UI_WINDOW_OBJECT* control) { control->Information(kInfoStatusChanged, nullptr); }

std::int32_t ElementValue(C_CODEPLUG_ELEMENT* element) {
  std::int32_t value = 0;
  if (element != nullptr) element->Get(value);
  return value;
}

// Returns the full 32 bits; callers that work with 16-bit fields narrow the result themselves.
std::int32_t ControlInteger(UI_WINDOW_OBJECT* control) {
  std::int32_t value = 0;
  control->Information(kInfoGetValue, &value);
  return value;
}

// The number after "WFB_" + name + "_" in an identifier; false without one.
bool NumberAfter(const std::string& id, const std::string& name, std::int32_t& value) {
  const std::string prefix = "WFB_" + name + "_";
  if (id.compare(0, prefix.size(), prefix) != 0 || id.size() == prefix.size()) return false;
  char* end = nullptr;
  const long number = std::strtol(id.c_str() + prefix.size(), &end, 10);
  // The number must run to the end of the identifier. For the name X, "WFB_X_12" gives 12 and
  // "WFB_X_-3" gives -3, while "WFB_X_" and "WFB_X_12a" are refused.
  if (end == nullptr || *end != 0) return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

// What a kind does differently from the common protocol.
struct KindRules {
  bool hint = true;             // -204 shows the range
  bool leaveClearsHint = true;  // -13 clears the hint before posting
  bool reactsToLeave = true;
  bool reactsToSelect = true;    // 1002
  bool reactsToChanged = false;  // 1005
  bool reactsToCommand = true;   // 30013
  bool acceptsTwo = false;       // code 2 stores, then reloads
  bool acceptsSix = false;
  bool dependentAfterAccept = true;
  // For kinds whose dependent must follow the element even after a refused value. It replaces the
  // update after acceptance, so the dependent is not set twice.
  bool dependentAfterAny = false;
  // The control is loaded again after a store, so the typed text gives way to the form Load
  // writes.
  bool reloadAfterAccept = false;
};

KindRules RulesOf(std::uint16_t kind) {
  // The defaults are the rules of the plain integer, big number and scaled kinds; the cases below
  // change only what differs.
  KindRules r;
  switch (kind) {
    case kFieldText:
      r.hint = false;
      r.leaveClearsHint = false;
      r.dependentAfterAccept = false;
      break;
    case kFieldMhz:
      r.acceptsTwo = true;
      r.dependentAfterAccept = false;
      break;
    case kFieldCheck:
      r.hint = false;
      r.leaveClearsHint = false;
      r.reactsToChanged = true;
      r.dependentAfterAny = true;
      break;
    case kFieldOption:
      r.hint = false;
      // Leaving an option group posts nothing, since its choice is stored on a select, change or
      // command event.
      r.reactsToLeave = false;
      r.reactsToChanged = true;
      r.dependentAfterAny = true;
      break;
    case kFieldCombo:
      r.hint = false;
      r.leaveClearsHint = false;
      r.acceptsSix = true;
      r.dependentAfterAny = true;
      break;
    case kFieldTime: r.dependentAfterAccept = false; break;
    case kFieldBinary:
    case kFieldHex:
      r.dependentAfterAccept = false;
      r.reloadAfterAccept = true;
      break;
    case kFieldRedrawInteger: r.acceptsTwo = true; break;
    case kFieldChannel:
      // With both of these off, a channel field never reaches Store; Handle writes its element
      // when the field is left.
      r.reactsToSelect = false;
      r.reactsToCommand = false;
      break;
    default: break;
  }
  return r;
}

// The binder of every kind but the text kind: one protocol, the kind's
// conversions and rules.
class C_VALUE_BINDER : public C_FIELD_BINDER {
public:
  std::int32_t Handle(UI_WINDOW_OBJECT* control, const UI_EVENT& event, EVENT_TYPE code,
                      FieldTableEntry* row) override {
    const KindRules rules = RulesOf(row->kind);
    const EVENT_TYPE type = event.type;
    if (type == kEvEnter) {
      if (rules.hint) ShowHint(control, row);
    } else if (type == kEvLeave) {
      // Tested before the general rules, because this kind stores on leaving where the others at
      // most post a command.
      if (row->kind == kFieldChannel) {
        ShowRangeHint(control, "", "", "");
        // The channel kind stores what was typed at once, without a check.
        if (row->element != nullptr) row->element->Set(static_cast<std::int16_t>(ControlInteger(control)));
      } else if (rules.reactsToLeave) {
        if (rules.leaveClearsHint) ShowRangeHint(control, "", "", "");
        // Nothing is stored yet. The check and the store follow when the command arrives at Handle
        // as EVT_FIELD_COMMAND.
        PostCommand(row);
      }
    } else if ((type == kEvSelect && rules.reactsToSelect) || (type == kEvChanged && rules.reactsToChanged) ||
               (type == EVT_FIELD_COMMAND && rules.reactsToCommand)) {
      Store(control, event, row, rules);
    }
    // The row's callback runs last and for every event, ignored ones included, so after a store it
    // finds the element already updated.
    if (row->notify != nullptr) row->notify(control, event, row);
    (void)code;
    return type;
  }

  void Load(FieldTableEntry* row) override {
    // Comes before the control test and the value, so an unavailable field is greyed but still
    // shows its value.
    ApplyAvailability(row);
    UI_WINDOW_OBJECT* control = row->control;
    if (control == nullptr) return;
    // A row without an element loads as 0.
    const std::int32_t value = ElementValue(row->element);
    bool nonZero = value != 0;
    switch (row->kind) {
      case kFieldInteger:
      case kFieldRedrawInteger:
      case kFieldChannel: {
        // Shown as a signed 16-bit number, so 65535 appears as -1. Larger values need the big
        // number kind, which passes all 32 bits.
        std::int32_t shown = static_cast<std::int16_t>(value);
        control->Information(kInfoSetValue, &shown);
        break;
      }
      case kFieldBignum: {
        UI_BIGNUM shown(value);
        control->Information(kInfoSetValue, &shown);
        break;
      }
      case kFieldMhz: {
        // The element holds hertz and the control megahertz: 146520000 shows as 146.52. Read
        // converts back with HzFromMhz.
        double shown = static_cast<double>(value) / 1000000.0;
        control->Information(kInfoSetValue, &shown);
        nonZero = shown != 0.0;
        break;
      }
      case kFieldScaled: {
        // With a divisor of 10, a stored 125 shows as 12.5.
        double shown = static_cast<double>(value) / Divisor(row);
        control->Information(kInfoSetValue, &shown);
        nonZero = shown != 0.0;
        break;
      }
      case kFieldCheck: {
        std::uint16_t selected = kStatusSelected;
        control->Information(value != 0 ? kInfoSetStatus : kInfoClearStatus, &selected, 18);
        break;
      }
      case kFieldOption: SelectOption(control, row, value); break;
      case kFieldCombo: {
        // Items are found by the number in their identifier, not by position. A value without an
        // item of its own leaves the list as it was.
        const std::string id =
            "WFB_" + std::string(row->name) + "_" + std::to_string(static_cast<std::int16_t>(value));
        if (UI_WINDOW_OBJECT* item = control->GetOptional(id.c_str())) control->Add(item);
        break;
      }
      case kFieldTime: {
        // The element counts seconds: 135 becomes 2 minutes and 15 seconds, which Read turns back
        // into 2 * 60 + 15.
        UI_TIME shown{0, value / 60, value % 60, 0};
        control->Information(kInfoSetValue, &shown);
        break;
      }
      case kFieldBinary:
      case kFieldHex: {
        const std::string text = row->kind == kFieldBinary ? RadixText(value, 2, 7) : RadixText(value, 16, 2);
        control->Information(kInfoSetText, const_cast<char*>(text.c_str()));
        break;
      }
      default: break;
    }
    if (row->kind != kFieldInteger && row->kind != kFieldBinary && row->kind != kFieldHex &&
        row->kind != kFieldScaled && row->kind != kFieldChannel) {
      Redisplay(control);
    }
    // Done on loading too, so that the dependent field is right before the user has changed
    // anything.
    UpdateDependent(row, nonZero);
  }

  // Has to be set before the first Load, which already divides by it.
  std::int32_t divisor = 1;  // the scaled kind's
  // Used only for the range hint; Handle stores a channel number without testing it against these
  // limits.
  FieldParameters limits;    // the channel kind's own

private:
  // A divisor of 0 counts as 1, which keeps the conversion from dividing by zero. Read makes the
  // same replacement.
  double Divisor(const FieldTableEntry*) const { return divisor != 0 ? static_cast<double>(divisor) : 1.0; }

  void ShowHint(UI_WINDOW_OBJECT* control, FieldTableEntry* row) {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t step = 0;
    // A channel field takes its range from the binder instead of its element. A row of another
    // kind without an element shows a range of zeros.
    if (row->kind == kFieldChannel) {
      minimum = limits.minimum;
      maximum = limits.maximum;
      step = limits.step;
    } else if (row->element != nullptr) {
      row->element->GetRange(minimum, maximum, step, false);
    }
    std::string low;
    std::string high;
    std::string by;
    switch (row->kind) {
      case kFieldMhz:
        // The range is in hertz, so a minimum of 136000000 reads "136.000 MHz".
        low = FormatReal("%.3f MHz", minimum / 1000000.0);
        high = FormatReal("%.3f MHz", maximum / 1000000.0);
        by = FormatReal("%.3f KHz", step / 1000.0);
        break;
      case kFieldTime:
        // Minutes and seconds are formatted separately with two digits each: 90 seconds read
        // "01:30".
        low = Format("%02ld:", minimum / 60) + Format("%02ld", minimum % 60);
        high = Format("%02ld:", maximum / 60) + Format("%02ld", maximum % 60);
        by = Format("%02ld:", step / 60) + Format("%02ld", step % 60);
        break;
      case kFieldScaled:
        low = FormatReal("%f", minimum / Divisor(row));
        high = FormatReal("%f", maximum / Divisor(row));
        by = FormatReal("%f", step / Divisor(row));
        break;
      default:
        low = Format("%ld", minimum);
        high = Format("%ld", maximum);
        by = Format("%ld", step);
        break;
    }
    // Without a positive step the hint leaves the step text empty instead of showing 0.
    if (step < 1) by.clear();
    ShowRangeHint(control, low.c_str(), high.c_str(), by.c_str());
  }

  // The control's value in the element's units; false for a text that is no
  // value of the kind (it then counts as refused without a check).
  bool Read(UI_WINDOW_OBJECT* control, FieldTableEntry* row, std::int32_t& value) {
    switch (row->kind) {
      case kFieldBignum: {
        UI_BIGNUM big;
        control->Information(kInfoGetValue, &big);
        value = big.ToInt32();
        return true;
      }
      case kFieldMhz: {
        double mhz = 0.0;
        control->Information(kInfoGetValue, &mhz);
        value = HzFromMhz(mhz);
        return true;
      }
      case kFieldScaled: {
        double real = 0.0;
        control->Information(kInfoGetValue, &real);
        return ScaledFromReal(real, divisor != 0 ? divisor : 1, value);
      }
      case kFieldCheck: value = (control->Status() & kStatusSelected) != 0 ? 1 : 0; return true;
      case kFieldOption: {
        // The first selected button whose identifier carries a number for this row decides. With
        // none selected the read fails, and Store puts the stored choice back.
        for (UI_WINDOW_OBJECT* button : control->Children()) {
          if ((button->Status() & kStatusSelected) != 0 && NumberAfter(button->StringId(), row->name, value)) {
            return true;
          }
        }
        return false;
      }
      case kFieldCombo: {
        UI_WINDOW_OBJECT* item = control->Current();
        // An item with an identifier of another form counts as no choice, just like a list without
        // a current item.
        return item != nullptr && NumberAfter(item->StringId(), row->name, value);
      }
      case kFieldTime: {
        UI_TIME time;
        control->Information(kInfoGetValue, &time);
        value = time.minutes * 60 + time.seconds;
        return true;
      }
      case kFieldBinary:
      case kFieldHex: {
        std::string text;
        control->Information(kInfoGetText, &text);
        return ParseRadix(text, row->kind == kFieldBinary ? 2 : 16, value);
      }
      default: value = static_cast<std::int16_t>(ControlInteger(control)); return true;
    }
  }

  void Store(UI_WINDOW_OBJECT* control, const UI_EVENT& event, FieldTableEntry* row, const KindRules& rules) {
    if (row->element == nullptr) return;
    std::int32_t value = 0;
    // Stays 0 when Read fails. No kind accepts 0, so text that is no value takes the same path as
    // a value the element refuses.
    std::int16_t code = 0;
    if (Read(control, row, value)) code = row->element->Check(value, true);
    // Codes 1 and 3 are accepted for each kind that gets here, 2 only for the megahertz and redraw
    // integer kinds, and 6 only for the combo kind.
    const bool accepted =
        code == 1 || code == 3 || (rules.acceptsTwo && code == 2) || (rules.acceptsSix && code == 6);
    if (accepted) {
      const std::int32_t old = ElementValue(row->element);
      row->element->Set(value);
      // The element is read back instead of being compared with the typed value, so the change
      // event is posted only if its value really differs after Set.
      if (ElementValue(row->element) != old) PostEvent(EVT_DATA_CHANGED);
      if (rules.dependentAfterAccept && !rules.dependentAfterAny) UpdateDependent(row, value != 0);
      // After code 2 the control is loaded from the element, so it shows what was stored and not
      // what was typed.
      if (code == 2 || rules.reloadAfterAccept) Load(row);
    } else {
      // Refused input is overwritten with the value the element still holds.
      Load(row);
    }
    // Uses the element's value and not the one read, because after a refusal the two can differ.
    if (rules.dependentAfterAny) UpdateDependent(row, ElementValue(row->element) != 0);
    // Accepted codes 2, 3 and 6 come here as well as refusals; only a plain 1 on a posted command
    // needs no follow-up events.
    if (code != 1 && event.type == EVT_FIELD_COMMAND) {
      PostEvent(kEventReleaseMouse);
      PostEvent(kEventRedrawGroup);
    }
  }

  void SelectOption(UI_WINDOW_OBJECT* group, FieldTableEntry* row, std::int32_t value) {
    const std::string id = "WFB_" + std::string(row->name) + "_" + std::to_string(value);
    UI_WINDOW_OBJECT* found = group->GetOptional(id.c_str());
    // Without a matching button the present selection stays, since nothing has been cleared yet.
    if (found == nullptr || found->ClassId() != kClassButton) return;
    if (UI_WINDOW_OBJECT* current = group->Current(); current != nullptr && current != found) {
      // The old button loses its mark before the new one gets it. Read takes the first selected
      // button it meets, so two marked buttons could give the wrong value.
      current->ClearStatus(kStatusSelected);
      current->Event(UI_EVENT(kEvLeave));
    }
    found->SetStatus(kStatusSelected);
    found->Event(UI_EVENT(kEvEnter));
  }
};

// Follows the same protocol as the value kinds, but passes strings to the element and has no range
// hint, dependent field or kind rules.
class C_TEXT_BINDER : public C_FIELD_BINDER {
public:
  std::int32_t Handle(UI_WINDOW_OBJECT* control, const UI_EVENT& event, EVENT_TYPE,
                      FieldTableEntry* row) override {
    if (event.type == kEvLeave) {
      PostCommand(row);
    } else if ((event.type == kEvSelect || event.type == EVT_FIELD_COMMAND) && row->element != nullptr) {
      const std::string text = control->Text();
      const std::int16_t code = row->element->CheckText(text.c_str(), true);
      if (code == 1 || code == 3) {
        const char* old = nullptr;
        row->element->GetText(old);
        // A copy is taken before SetText, because the pointer from GetText may refer to the very
        // text that SetText replaces.
        const std::string before = old != nullptr ? old : "";
        row->element->SetText(text.c_str());
        if (before != text) PostEvent(EVT_DATA_CHANGED);
      } else {
        Load(row);
      }
      if (code != 1 && event.type == EVT_FIELD_COMMAND) {
        PostEvent(kEventReleaseMouse);
        PostEvent(kEventRedrawGroup);
      }
    }
    if (row->notify != nullptr) row->notify(control, event, row);
    return event.type;
  }
  void Load(FieldTableEntry* row) override {
    ApplyAvailability(row);
    // Unlike a value field, a text field without an element keeps the text it has.
    if (row->control == nullptr || row->element == nullptr) return;
    const char* text = nullptr;
    row->element->GetText(text);
    row->control->SetText(text != nullptr ? text : "");
    Redisplay(row->control);
  }
  // Same directions as the base version, but the text is written without first comparing it with
  // what is there.
  void Copy(FieldTableEntry* row, std::int16_t direction) override {
    C_CODEPLUG_ELEMENT* from = direction != 0 ? row->element : row->savedElement;
    C_CODEPLUG_ELEMENT* to = direction != 0 ? row->savedElement : row->element;
    if (from == nullptr || to == nullptr) return;
    const char* text = nullptr;
    from->GetText(text);
    to->SetText(text != nullptr ? text : "");
  }
};

}  // namespace

// ---- C_FIELD_BINDER ----------------------------------------------------------

void C_FIELD_BINDER::Copy(FieldTableEntry* row, std::int16_t direction) {
  // A nonzero direction copies the working element to the saved one; 0 copies the saved one back.
  // If either is missing, nothing is copied.
  C_CODEPLUG_ELEMENT* from = direction != 0 ? row->element : row->savedElement;
  C_CODEPLUG_ELEMENT* to = direction != 0 ? row->savedElement : row->element;
  if (from == nullptr || to == nullptr) return;
  std::int32_t value = 0;
  from->Get(value);
  // An equal value is not written again: an element whose stored bytes do
  // not come back from its value (an unset tone) would otherwise change the
  // codeplug on a Cancel that changed nothing.
  std::int32_t present = 0;
  to->Get(present);
  if (present == value) return;
  to->Set(value);
}

bool C_FIELD_BINDER::ApplyAvailability(FieldTableEntry* row) {
  // This only ever greys a field. One that is available keeps whatever state it has, so a field
  // disabled through its controlling field stays disabled.
  if (!FieldUnavailable(row->flags, modelFeatureMask)) return false;
  auto disable = [](UI_WINDOW_OBJECT* object) {
    std::uint16_t flag = kFlagNonSelectable;
    object->Information(kInfoSetFlags, &flag);
    object->Information(kInfoFlagsChanged, nullptr);
  };
  if (row->control != nullptr) {
    disable(row->control);
    // The buttons are objects of their own with their own flags, so each is greyed along with the
    // group.
    if (row->kind == kFieldOption) {
      for (UI_WINDOW_OBJECT* button : row->control->Children()) disable(button);
    }
  }
  return true;
}

void C_FIELD_BINDER::UpdateDependent(FieldTableEntry* row, bool nonZero) {
  // The rest of the flags word holds the dependent's id, which means something only when this bit
  // is set.
  if ((row->flags & kFieldHasDependent) == 0) return;
  SetFieldEnabled(static_cast<std::int32_t>(row->flags & kFieldDependentMask), nonZero);
}

// Only the low 16 bits of the id travel with the event.
void C_FIELD_BINDER::PostCommand(FieldTableEntry* row) { PostEvent(EVT_FIELD_COMMAND, row->id & 0xFFFF); }

// The upper limit for channel fields, or 0 when the personality has no channel pool or table.
std::int32_t ChannelMaximum() {
#if defined(KVT_VARIANT_KVTW)
  C_CHANNEL_POOL* pool = workingCodeplug.personality.ChannelPool();
  return pool != nullptr ? pool->MaxCount() : 0;
#else
  auto& table = workingCodeplug.personality.channelTable;
  return table != nullptr ? table->MaximumSize() : 0;
#endif
}

C_FIELD_BINDER* MakeFieldBinder(FieldTableEntry* row) {
  C_FIELD_BINDER* binder = nullptr;
  switch (row->kind) {
    case kFieldText: binder = new C_TEXT_BINDER(); break;
    case kFieldInteger:
    case kFieldBignum:
    case kFieldMhz:
    case kFieldCheck:
    case kFieldOption:
    case kFieldCombo:
    case kFieldTime:
    case kFieldBinary:
    case kFieldHex:
    case kFieldRedrawInteger:
    case kFieldScaled:
    case kFieldChannel: {
      auto* value = new C_VALUE_BINDER();
      // A scale of 0 or less counts as 1, so the value is then shown undivided.
      if (row->kind == kFieldScaled) value->divisor = row->parameters.scale > 0 ? row->parameters.scale : 1;
      if (row->kind == kFieldChannel) {
        // The maximum is read once, when the binder is made. If it changes later, the field needs
        // a new binder to see it.
        value->limits = FieldParameters{1, ChannelMaximum(), 1, 0};
        // The channel spin field steps by the row's limits.
        row->parameters = value->limits;
      }
      binder = value;
      break;
    }
    // A kind without a binder gives null and its row is not loaded, so callers must expect null.
    default: return nullptr;
  }
  // Comes last because Load depends on the divisor set above. The new binder is not entered in the
  // row here; the caller receives it and has to keep it.
  binder->Load(row);
  return binder;
}

void SetFieldEnabled(std::int32_t id, bool enabled) {
  FieldTableEntry* row = FieldEntryById(id);
  // A row without a control is left alone. Nothing is remembered for later, so the state has to be
  // set again once a control exists, as Load does for dependents.
  if (row->control == nullptr) return;
  std::uint16_t flag = kFlagNonSelectable;
  row->control->Information(enabled ? kInfoClearFlags : kInfoSetFlags, &flag);
  row->control->Information(kInfoFlagsChanged, nullptr);
}

// ---- Captions --------------------------------------------------------------

void CollectFieldCaptions(const WindowTableEntry* owner, UI_WINDOW_OBJECT* window) {
  if (window == nullptr) return;
  C_FIELD_ITERATOR fields(window);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr; field = fields.Next()) {
    FieldTableEntry* row = FindField(field->StringId());
    // A field without a row comes back as a row of kind kFieldNone, not as null, so the kind is
    // what to test.
    if (row->kind == kFieldNone) continue;
    std::string text;
    // Check boxes and option groups carry their caption themselves; other kinds take theirs from a
    // separate prompt or from the window.
    if (row->kind == kFieldCheck || row->kind == kFieldOption) {
      text = field->Text();
    } else if (row->kind == 11) {
      text = window->Text();
    } else {
      std::string prompt = field->StringId();
      // A prompt has its field's identifier with P as the third character, so the field WFI_X
      // finds the prompt WFP_X.
      if (prompt.size() > 2) prompt[2] = 'P';
      if (UI_WINDOW_OBJECT* found = window->GetOptional(prompt.c_str())) text = found->Text();
    }
    // An empty text never replaces a caption collected earlier.
    if (text.empty()) continue;
    row->caption = text;
    row->ownerCommand = owner != nullptr ? static_cast<std::uint16_t>(owner->commandCode) : 0;
  }
}

// Works the opposite way from CollectFieldCaptions: it starts from the prompts and looks for their
// fields, so it also reaches rows whose field is not in this window.
void StorePromptTexts(UI_WINDOW_OBJECT* window) {
  if (window == nullptr) return;
  C_FIELD_ITERATOR fields(window);
  for (UI_WINDOW_OBJECT* prompt = fields.First(); prompt != nullptr; prompt = fields.Next()) {
    if (prompt->ClassId() != kClassPrompt) continue;
    std::string id = prompt->StringId();
    // Turns the prompt WFP_X into the field name WFI_X.
    if (id.size() > 2) id[2] = 'I';
    FieldTableEntry* row = FindField(id.c_str());
    const std::string text = prompt->Text();
    if (row->kind == kFieldNone || text.empty()) continue;
    row->caption = text;
    // No owning command is known here, so one recorded earlier is reset to 0.
    row->ownerCommand = 0;
  }
}

void StoreFieldText(const WindowTableEntry* owner, UI_WINDOW_OBJECT* control) {
  if (control == nullptr) return;
  // The text is filed under the owner's command, or 0 without an owner; the control needs no field
  // row.
  StoreDynamicFieldText(control->Text(), owner != nullptr ? static_cast<std::uint16_t>(owner->commandCode) : 0);
}

bool DecideByFieldRow(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code, EVENT_TYPE& result) {
  FieldTableEntry* row = FindField(object->StringId());
  // Such a field is left undecided at once, without asking the binders of its ancestors. The
  // result is written only when this function returns true.
  if ((row->flags & kFieldPassToParent) != 0) return false;
  if (row->kind != kFieldNone && row->binder != nullptr) {
    result = row->binder->Handle(object, event, code, row);
    return true;
  }
  // A cell of a record table, or the record template itself: its table's
  // binder decides, with the cell as the object.
  for (UI_WINDOW_OBJECT* at = object->Parent(); at != nullptr && at->ClassId() != kClassWindow;
       at = at->Parent()) {
    FieldTableEntry* outer = FindField(at->StringId());
    // Ancestors without a binder are passed over, and the search ends at the enclosing window.
    if (outer->kind == kFieldNone || outer->binder == nullptr) continue;
    // The nearest ancestor with a binder settles the matter: if it does not handle its
    // descendants, no binder further out is asked.
    if (!outer->binder->HandlesDescendants()) return false;
    result = outer->binder->Handle(object, event, code, outer);
    return true;
  }
  return false;
}

}  // namespace kvt
