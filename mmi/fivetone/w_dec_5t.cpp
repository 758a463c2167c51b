#include "mmi/fivetone/w_dec_5t.h"

#if defined(KVT_VARIANT_KVTW)

#include <cstdio>

#include "dm/c_nbx_co.h"
#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "kit/event.h"
#include "kit/spin.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fivetone/digit_text.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"
#include "resfile/langtab.h"

namespace kvt {

namespace {

constexpr EVENT_TYPE kEventNextDecoder = 10011;
constexpr EVENT_TYPE kEventLastDecoder = 10012;
constexpr EVENT_TYPE kEventPreviousDecoder = 10013;
constexpr EVENT_TYPE kEventFirstDecoder = 10014;
// The digit field is to show its replacement text (the question's OK).
constexpr EVENT_TYPE kEventShowReplacement = 10120;

constexpr MessageId kCaptionMasks = 227;
constexpr MessageId kTextNearestValue = 29;
constexpr MessageId kTextDecoderLabel = 231;

constexpr std::size_t kPages = 4;

// A list over an enable flag and a value: item 0 is off (both 0), item n
// is on with the value n - 1.
FieldBinding EnabledChoice(const char* field, C_BF8_ELEMENT& enable, C_BF8_ELEMENT& value) {
  return MappedChoiceBinding(
      field,
      [&enable, &value] {
        std::int32_t on = 0;
        std::int32_t index = 0;
        enable.Get(on);
        value.Get(index);
        return on == 0 ? 0 : index + 1;
      },
      [&enable, &value](std::int32_t item) {
        enable.Set(item == 0 ? 0 : 1);
        value.Set(item == 0 ? 0 : item - 1);
      });
}

// A list over two flags that exclude each other: item 0 neither, 1 the
// first, 2 the second (shown when both are set); another item changes
// nothing.
FieldBinding FlagPairChoice(const char* field, C_BF8_ELEMENT& first, C_BF8_ELEMENT& second) {
  return MappedChoiceBinding(
      field,
      [&first, &second] {
        std::int32_t p = 0;
        std::int32_t q = 0;
        first.Get(p);
        second.Get(q);
        return q == 1 ? 2 : (p == 1 ? 1 : 0);
      },
      [&first, &second](std::int32_t item) {
        if (item < 0 || item > 2) return;
        first.Set(item == 1 ? 1 : 0);
        second.Set(item == 2 ? 1 : 0);
      });
}

// The fields after the digits, the two mark rows, the group enable and the
// EFT, in exchange order. The printout and F1 read the same names.
std::vector<FieldBinding> DecoderBindings(C_DECODER_RECORD& r) {
  return {FlagPairChoice("WFI_DEC_FN", r.AutoResetStart, r.ClearDown),
          FlagPairChoice("WFI_STUN", r.Stun, r.Unstun),
          FlagPairChoice("WFI_CNTRL_LINE", r.OutputAssert, r.OutputDeassert),
          CheckBinding("WFI_IND_CALL_EMER_EXIT", r.EmergencyExit),
          EnabledChoice("WFI_DEC_AA", r.AutoAckEnable, r.AutoAckIndex),
          EnabledChoice("WFI_DEC_CA", r.CallFwdAckEnable, r.CallFwdAckIndex),
          ChoiceBinding("WFI_ID", r.IdFirstSecond),
          CheckBinding("WFI_CALLBACK", r.CallBack),
          ChoiceBinding("WFI_GROUP_TYPE", r.GroupType),
          ChoiceBinding("WFI_GROUP_TONE", r.GroupDigit),
          CheckBinding("WFI_DEC_LED", r.LedEnable),
          EnabledChoice("WFI_DECODE_ALERT", r.IndividualAlert, r.DecodeAlertIndex),
          CheckBinding("WFI_CALL_REMIND_ALERT", r.CallReminderAlert),
          EnabledChoice("WFI_GROUP_ALERT", r.GroupAlert, r.GroupAlertIndex)};
}

std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

C_DECODER_TABLE& WorkingDecoders() { return workingCodeplug.personality.decoders; }
C_DECODER_TABLE& SavedDecoders() { return savedCodeplug.personality.decoders; }

C_DECODER_WINDOW* DecoderWindowOf(UI_WINDOW_OBJECT* object) {
  for (UI_WINDOW_OBJECT* at = object; at != nullptr; at = at->Parent()) {
    if (auto* window = dynamic_cast<C_DECODER_WINDOW*>(at)) return window;
  }
  return nullptr;
}

void PostTo(UI_WINDOW_OBJECT* target, EVENT_TYPE type) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr) return;
  UI_EVENT event(type);
  event.target = target;
  UI_WINDOW_OBJECT::eventManager->Put(event);
}

}  // namespace

EVENT_TYPE DecodeSequenceCallback(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  C_DECODER_WINDOW* window = DecoderWindowOf(object);
  return window != nullptr ? window->SequenceFieldEvent(code) : code;
}

EVENT_TYPE EftFieldCallback(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  C_DECODER_WINDOW* window = DecoderWindowOf(object);
  return window != nullptr ? window->EftFieldEvent(code) : code;
}

C_DECODER_WINDOW::C_DECODER_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode)
    : C_WINDOW(FindWindowByCommand(commandCode)->windowName),
      mainWindow_(owner),
      commandCode_(commandCode),
      imageHolder_(std::make_unique<C_CODEPLUG_IMAGE>()),
      windowRecord_(std::make_unique<C_DECODER_RECORD>(imageHolder_.get(), 0)),
      bindings_(DecoderBindings(*windowRecord_)) {
  if (!LayoutLoaded()) return;
  auto find = [this](const std::string& name) {
    UI_WINDOW_OBJECT* object = FindChild(this, name.c_str());
    if (object == nullptr) AssertFailed(__FILE__, __LINE__);
    return object;
  };
  for (std::size_t page = 0; page < kPages; ++page) {
    const std::string stem = "WFI_DEC_" + std::to_string(page + 1);
    first_[page] = find(stem + "_FR");
    previous_[page] = find(stem + "_R");
    label_[page] = find(stem + "_INT");
    next_[page] = find(stem + "_F");
    last_[page] = find(stem + "_FF");
    const std::string buttons = "DEC_" + std::to_string(page + 1);
    okButton_[page] = find(buttons + "_BTN_OK");
    cancelButton_[page] = find(buttons + "_BTN_CANCEL");
    nextPage_[page] = find(stem + "_NB");
    previousPage_[page] = find(stem + "_PB");
  }
  digitField_ = find("WFI_DECODE_SEQUENCE");
  for (std::size_t k = 0; k < groupRow_.size(); ++k) {
    groupRow_[k] = find("WFI_GR_" + std::to_string(k));
    identityRow_[k] = find("WFI_IDD_" + std::to_string(k));
  }
  bindings_.Bind(*this, false, __FILE__, __LINE__);
  decoderCount_ = static_cast<std::int16_t>(WorkingDecoders().Count());
  currentDecoder_ = 1;
  LoadCurrent();
  MakeEftSpin();
  MoveToOrigin(this);
}

C_DECODER_WINDOW::~C_DECODER_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->openWindow == this) row->openWindow = nullptr;
}

void C_DECODER_WINDOW::MakeEftSpin() {
  UI_WINDOW_OBJECT* placeholder = GetOptional("WFI_DEC_EFT");
  if (placeholder == nullptr || placeholder->Parent() == nullptr) {
    AssertFailed(__FILE__, __LINE__);
    return;
  }
  UI_WINDOW_OBJECT* page = placeholder->Parent();
  eftField_ = MakeIntegerSpin(placeholder, &windowRecord_->ExtendedFirstTone);
  if (eftField_ == nullptr) {
    AssertFailed(__FILE__, __LINE__);
    return;
  }
  // The page lays out its children again around the new control.
  std::int32_t all = -1;
  if (page->Parent() != nullptr) page->Parent()->Information(kInfoRebuild, &all);
}

void C_DECODER_WINDOW::SetDecoderNumber(std::int16_t number) {
  if (number >= 1 && number <= decoderCount_) currentDecoder_ = number;
}

EVENT_TYPE C_DECODER_WINDOW::Event(const UI_EVENT& event) {
  EVENT_TYPE type = event.type;
  std::int16_t handled = 0;
  switch (event.type) {
    case kEvLoad: LoadData(type, handled); break;
    case EVT_OK: Ok(type, handled); break;
    case EVT_CANCEL: Cancel(type, handled); break;
    case kEventNextDecoder:
    case kEventLastDecoder:
    case kEventPreviousDecoder:
    case kEventFirstDecoder: Navigate(event.type); break;
    case kEventShowReplacement: SetFieldText(digitField_, digitBuffer_); break;
    default: break;
  }
  return UIW_WINDOW::Event(event);
}

std::int32_t C_DECODER_WINDOW::ExchangeInteger(UI_WINDOW_OBJECT* integerField, C_CODEPLUG_ELEMENT* element,
                                               std::int16_t direction) {
  return C_WINDOW::ExchangeInteger(integerField, element, direction);
}

void C_DECODER_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->commandCode != 0) row->openWindow = this;
  SetNumberId(255);
  if (digitField_ != nullptr) digitField_->SetUserFunction(&DecodeSequenceCallback);
  for (std::size_t page = 0; page < kPages; ++page) {
    MakeButtonSend(nextPage_[page], kEvPageBase - static_cast<EVENT_TYPE>((page + 1) % kPages));
    MakeButtonSend(previousPage_[page], kEvPageBase - static_cast<EVENT_TYPE>((page + kPages - 1) % kPages));
    MakeButtonSend(okButton_[page], EVT_OK);
    MakeButtonSend(cancelButton_[page], EVT_CANCEL);
    MakeButtonSend(first_[page], kEventFirstDecoder);
    MakeButtonSend(previous_[page], kEventPreviousDecoder);
    MakeButtonSend(next_[page], kEventNextDecoder);
    MakeButtonSend(last_[page], kEventLastDecoder);
    ShowDecoderLabel(label_[page]);
  }
  if (eftField_ != nullptr) eftField_->SetUserFunction(&EftFieldCallback);
  LoadCurrent();
  ExchangeRecord(0);
  PostRedraw(this);
}

void C_DECODER_WINDOW::ShowDecoderLabel(UI_WINDOW_OBJECT* field) {
  const C_LANGUAGE_TABLE* table = mainWindow_ != nullptr ? mainWindow_->MessageTable() : nullptr;
  const char* word = table != nullptr ? table->Message(kTextDecoderLabel, false) : nullptr;
  SetFieldText(field, std::string(word != nullptr ? word : "") + " " + std::to_string(currentDecoder_ % 10));
}

void C_DECODER_WINDOW::LoadCurrent() {
  if (C_ENTRY_RECORD* entry = WorkingDecoders().Get(static_cast<std::uint16_t>(currentDecoder_ - 1))) {
    windowRecord_->Assign(*entry);
  }
}

void C_DECODER_WINDOW::StoreCurrent() {
  if (C_ENTRY_RECORD* entry = WorkingDecoders().Get(static_cast<std::uint16_t>(currentDecoder_ - 1))) {
    entry->Assign(*windowRecord_);
  }
}

void C_DECODER_WINDOW::ExchangeRecord(std::int16_t direction) {
  C_DECODER_RECORD& r = *windowRecord_;
  ExchangeDigits(digitField_,
                 {&r.SequenceLength, {&r.Tone1, &r.Tone2, &r.Tone3, &r.Tone4, &r.Tone5, &r.Tone6, &r.Tone7}},
                 direction);
  if (direction != 0) {
    r.GroupMask.Set(PlacesMask(groupRow_));
    r.IdDigitMask.Set(PlacesMask(identityRow_));
  } else {
    ShowPlaces(groupRow_, static_cast<std::uint32_t>(ValueOf(r.GroupMask)));
    ShowPlaces(identityRow_, static_cast<std::uint32_t>(ValueOf(r.IdDigitMask)));
  }
  // The radio decodes group calls exactly when a group position is marked.
  r.GroupEnable.Set(ValueOf(r.GroupMask) != 0 ? 1 : 0);
  ExchangeInteger(eftField_, &r.ExtendedFirstTone, direction);
  bindings_.Exchange(direction);
}

void C_DECODER_WINDOW::Navigate(EVENT_TYPE event) {
  // The fields reach the working codeplug before any check, so a refused
  // move still keeps what was typed (a character outside the alphabet as 0).
  ExchangeRecord(1);
  StoreCurrent();
  const bool forward = event == kEventNextDecoder || event == kEventLastDecoder;
  const bool possible = forward ? currentDecoder_ < decoderCount_ : currentDecoder_ > 1;
  if (possible && CheckPositionRows(currentDecoder_) == 0 && CheckDigits() == 0) {
    switch (event) {
      case kEventNextDecoder: ++currentDecoder_; break;
      case kEventLastDecoder: currentDecoder_ = decoderCount_; break;
      case kEventPreviousDecoder: --currentDecoder_; break;
      default: currentDecoder_ = 1; break;
    }
  }
  for (UI_WINDOW_OBJECT* label : label_) ShowDecoderLabel(label);
  LoadCurrent();
  ExchangeRecord(0);
}

std::int16_t C_DECODER_WINDOW::CheckPositionRows(std::int16_t) {
  const std::uint8_t group = PlacesMask(groupRow_);
  const std::uint8_t identity = PlacesMask(identityRow_);
  if (KeepFirstThree(group) == group && KeepFirstThree(identity) == identity) return 0;
  if (!ShowMessage(kCaptionMasks, kTextReplace, true)) return 1;
  windowRecord_->GroupMask.Set(KeepFirstThree(group));
  windowRecord_->IdDigitMask.Set(KeepFirstThree(identity));
  StoreCurrent();
  ShowPlaces(groupRow_, static_cast<std::uint32_t>(ValueOf(windowRecord_->GroupMask)));
  ShowPlaces(identityRow_, static_cast<std::uint32_t>(ValueOf(windowRecord_->IdDigitMask)));
  return 2;
}

std::int16_t C_DECODER_WINDOW::CheckDigits() {
  const DigitCheck check = CheckDigitText(TextOf(digitField_));
  digitBuffer_ = check.replacement;
  if (check.acceptable) return 0;
  if (ShowMessage(kCaptionDigits, kTextReplace, true)) PostTo(this, kEventShowReplacement);
  return 1;
}

EVENT_TYPE C_DECODER_WINDOW::SequenceFieldEvent(EVENT_TYPE code) {
  if (code == kEvLeave || code == kEvSelect) {
    digitBuffer_ = NormaliseDigitText(TextOf(digitField_));
    SetFieldText(digitField_, digitBuffer_);
  }
  return code;
}

EVENT_TYPE C_DECODER_WINDOW::EftFieldEvent(EVENT_TYPE code) {
  if (code == kEvLeave || code == kEvSelect) {
    const std::int32_t stored = ExchangeInteger(eftField_, &windowRecord_->ExtendedFirstTone, 1);
    const std::int32_t shown = ExchangeInteger(eftField_, &windowRecord_->ExtendedFirstTone, 0);
    if (stored != shown) ShowMessage(kCaptionFiveTone, kTextNearestValue, false);
  }
  return code;
}

void C_DECODER_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeRecord(1);
  const bool rowsPass = CheckPositionRows(currentDecoder_) == 0;
  const bool digitsPass = CheckDigits() == 0;
  if (!rowsPass || !digitsPass) {
    PostTo(this, kEvPageBase);
    return;
  }
  StoreCurrent();
  SavedDecoders().Assign(WorkingDecoders());
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_DECODER_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  WorkingDecoders().Assign(SavedDecoders());
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_DECODER_WINDOW::StoreData() {
  ExchangeRecord(1);
  StoreCurrent();
}

}  // namespace kvt

#endif
