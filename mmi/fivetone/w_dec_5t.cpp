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
constexpr MessageId kTextReplace = 228;
constexpr MessageId kCaptionDigits = 229;
constexpr MessageId kCaptionNotice = 159;
constexpr MessageId kTextNearestValue = 29;
constexpr MessageId kTextDecoderLabel = 231;

constexpr std::size_t kPages = 4;

// How a field of the binding table takes its element(s).
enum class DECODER_BINDING_KIND : std::uint8_t {
  kDigits,         // the digit field over the length and seven tones
  kPositionRow,    // seven check boxes over a 7-bit mask
  kDerived,        // Group enable, from the group mask
  kSpin,           // the EFT field
  kCheck,          // a check box over a flag
  kOption,         // item n = value n
  kEnabledOption,  // item 0 = off; item n = on with value n - 1
  kFlagPair,       // item 0 = neither, 1 = first, 2 = second
};

using DECODER_ELEMENT = C_BF8_ELEMENT C_DECODER_RECORD::*;

struct DECODER_BINDING {
  const char* field;
  DECODER_BINDING_KIND kind;
  DECODER_ELEMENT first;
  DECODER_ELEMENT second;
};

using K = DECODER_BINDING_KIND;
using R = C_DECODER_RECORD;

// In exchange order. The printout and F1 read the same names.
constexpr DECODER_BINDING kBindings[] = {
    {"WFI_DECODE_SEQUENCE", K::kDigits, &R::SequenceLength, nullptr},
    {"WFI_GR_", K::kPositionRow, &R::GroupMask, nullptr},
    {"WFI_IDD_", K::kPositionRow, &R::IdDigitMask, nullptr},
    {nullptr, K::kDerived, &R::GroupEnable, &R::GroupMask},
    {"WFI_DEC_EFT_INT", K::kSpin, nullptr, nullptr},
    {"WFI_DEC_FN", K::kFlagPair, &R::AutoResetStart, &R::ClearDown},
    {"WFI_STUN", K::kFlagPair, &R::Stun, &R::Unstun},
    {"WFI_CNTRL_LINE", K::kFlagPair, &R::OutputAssert, &R::OutputDeassert},
    {"WFI_IND_CALL_EMER_EXIT", K::kCheck, &R::EmergencyExit, nullptr},
    {"WFI_DEC_AA", K::kEnabledOption, &R::AutoAckEnable, &R::AutoAckIndex},
    {"WFI_DEC_CA", K::kEnabledOption, &R::CallFwdAckEnable, &R::CallFwdAckIndex},
    {"WFI_ID", K::kOption, &R::IdFirstSecond, nullptr},
    {"WFI_CALLBACK", K::kCheck, &R::CallBack, nullptr},
    {"WFI_GROUP_TYPE", K::kOption, &R::GroupType, nullptr},
    {"WFI_GROUP_TONE", K::kOption, &R::GroupDigit, nullptr},
    {"WFI_DEC_LED", K::kCheck, &R::LedEnable, nullptr},
    {"WFI_DECODE_ALERT", K::kEnabledOption, &R::IndividualAlert, &R::DecodeAlertIndex},
    {"WFI_CALL_REMIND_ALERT", K::kCheck, &R::CallReminderAlert, nullptr},
    {"WFI_GROUP_ALERT", K::kEnabledOption, &R::GroupAlert, &R::GroupAlertIndex},
};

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
      windowRecord_(std::make_unique<C_DECODER_RECORD>(imageHolder_.get(), 0)) {
  if (!LayoutLoaded()) return;
  auto find = [this](const std::string& name) {
    UI_WINDOW_OBJECT* object = Get(name.c_str());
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
  for (const DECODER_BINDING& binding : kBindings) {
    if (binding.field != nullptr && binding.kind != K::kPositionRow && binding.kind != K::kSpin)
      find(binding.field);
  }
  decoderCount_ = static_cast<std::int16_t>(WorkingDecoders().Count());
  currentDecoder_ = 1;
  LoadCurrent();
  MakeEftSpin();
  UI_REGION place = Region();
  place.right = static_cast<std::int16_t>(place.right - place.left);
  place.bottom = static_cast<std::int16_t>(place.bottom - place.top);
  place.left = 0;
  place.top = 0;
  SetRegion(place);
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
    case kEventShowReplacement: ShowText(digitField_, digitBuffer_); break;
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
    MakeSender(nextPage_[page], kEvPageBase - static_cast<EVENT_TYPE>((page + 1) % kPages));
    MakeSender(previousPage_[page], kEvPageBase - static_cast<EVENT_TYPE>((page + kPages - 1) % kPages));
    MakeSender(okButton_[page], EVT_OK);
    MakeSender(cancelButton_[page], EVT_CANCEL);
    MakeSender(first_[page], kEventFirstDecoder);
    MakeSender(previous_[page], kEventPreviousDecoder);
    MakeSender(next_[page], kEventNextDecoder);
    MakeSender(last_[page], kEventLastDecoder);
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
  ShowText(field, std::string(word != nullptr ? word : "") + " " + std::to_string(currentDecoder_ % 10));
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
  C_DECODER_RECORD& record = *windowRecord_;
  for (const DECODER_BINDING& binding : kBindings) {
    UI_WINDOW_OBJECT* field = binding.field != nullptr ? GetOptional(binding.field) : nullptr;
    switch (binding.kind) {
      case K::kDigits:
        ExchangeDigits(digitField_,
                       {&record.SequenceLength,
                        {&record.Tone1, &record.Tone2, &record.Tone3, &record.Tone4, &record.Tone5, &record.Tone6,
                         &record.Tone7}},
                       direction);
        break;
      case K::kPositionRow: {
        const PLACE_ROW& row = std::string(binding.field) == "WFI_GR_" ? groupRow_ : identityRow_;
        C_BF8_ELEMENT& mask = record.*binding.first;
        if (direction != 0) {
          mask.Set(PlacesMask(row));
        } else {
          ShowPlaces(row, static_cast<std::uint32_t>(ValueOf(mask)));
        }
        break;
      }
      case K::kDerived: (record.*binding.first).Set(ValueOf(record.*binding.second) != 0 ? 1 : 0); break;
      case K::kSpin: ExchangeInteger(eftField_, &record.ExtendedFirstTone, direction); break;
      case K::kCheck: ExchangeCheck(field, &(record.*binding.first), direction); break;
      case K::kOption: ExchangeOption(field, &(record.*binding.first), direction); break;
      case K::kEnabledOption: {
        C_BF8_ELEMENT& enable = record.*binding.first;
        C_BF8_ELEMENT& value = record.*binding.second;
        if (direction != 0) {
          const std::int32_t item = SelectedNumber(field);
          if (item < 0) break;
          enable.Set(item == 0 ? 0 : 1);
          value.Set(item == 0 ? 0 : item - 1);
        } else {
          SelectNumbered(field, ValueOf(enable) == 0 ? 0 : ValueOf(value) + 1);
        }
        break;
      }
      case K::kFlagPair: {
        C_BF8_ELEMENT& p = record.*binding.first;
        C_BF8_ELEMENT& q = record.*binding.second;
        if (direction != 0) {
          const std::int32_t item = SelectedNumber(field);
          if (item < 0 || item > 2) break;
          p.Set(item == 1 ? 1 : 0);
          q.Set(item == 2 ? 1 : 0);
        } else {
          std::int32_t item = 0;
          if (ValueOf(p) == 1) item = 1;
          if (ValueOf(q) == 1) item = 2;
          SelectNumbered(field, item);
        }
        break;
      }
    }
  }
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
    ShowText(digitField_, digitBuffer_);
  }
  return code;
}

EVENT_TYPE C_DECODER_WINDOW::EftFieldEvent(EVENT_TYPE code) {
  if (code == kEvLeave || code == kEvSelect) {
    const std::int32_t stored = ExchangeInteger(eftField_, &windowRecord_->ExtendedFirstTone, 1);
    const std::int32_t shown = ExchangeInteger(eftField_, &windowRecord_->ExtendedFirstTone, 0);
    if (stored != shown) ShowMessage(kCaptionNotice, kTextNearestValue, false);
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
  for (std::uint16_t i = 0; i < static_cast<std::uint16_t>(decoderCount_); ++i) {
    C_ENTRY_RECORD* saved = SavedDecoders().Get(i);
    C_ENTRY_RECORD* working = WorkingDecoders().Get(i);
    if (saved != nullptr && working != nullptr) saved->Assign(*working);
  }
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_DECODER_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  for (std::uint16_t i = 0; i < static_cast<std::uint16_t>(decoderCount_); ++i) {
    C_ENTRY_RECORD* saved = SavedDecoders().Get(i);
    C_ENTRY_RECORD* working = WorkingDecoders().Get(i);
    if (saved != nullptr && working != nullptr) working->Assign(*saved);
  }
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_DECODER_WINDOW::StoreData() {
  ExchangeRecord(1);
  StoreCurrent();
}

}  // namespace kvt

#endif
