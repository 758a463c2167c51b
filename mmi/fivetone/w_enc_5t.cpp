#include "mmi/fivetone/w_enc_5t.h"

#if defined(KVT_VARIANT_KVTW)

#include "dm/c_nbx_co.h"
#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "kit/codes.h"
#include "mmi/fields/bindings.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fivetone/digit_text.h"
#include "mmi/fivetone/sequence_fields.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"

namespace kvt {

namespace {

// The buttons in the order the window keeps them.
constexpr const char* kButtonNames[] = {"BTN_ENC_1_OK", "BTN_ENC_1_CANCEL", "BTN_ENC_1_NB", "BTN_ENC_1_PB",
                                        "BTN_ENC_2_OK", "BTN_ENC_2_CANCEL", "BTN_ENC_2_NB", "BTN_ENC_2_PB"};

C_ENCODER_SEQUENCE_TABLE& WorkingSequences() { return workingCodeplug.personality.encoderSequences; }
C_ENCODER_SEQUENCE_TABLE& SavedSequences() { return savedCodeplug.personality.encoderSequences; }

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

C_ENCODER_WINDOW* EncoderWindowOf(UI_WINDOW_OBJECT* object) {
  for (UI_WINDOW_OBJECT* at = object; at != nullptr; at = at->Parent()) {
    if (auto* window = dynamic_cast<C_ENCODER_WINDOW*>(at)) return window;
  }
  return nullptr;
}

}  // namespace

EVENT_TYPE EncoderDigitCallback(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE code) {
  C_ENCODER_WINDOW* window = EncoderWindowOf(object);
  return window != nullptr ? window->DigitFieldEvent(object, code) : code;
}

C_ENCODER_WINDOW::C_ENCODER_WINDOW(std::int32_t commandCode, C_MAIN_WINDOW* owner)
    : C_WINDOW(FindWindowByCommand(commandCode)->windowName),
      imageHolder_(std::make_unique<C_CODEPLUG_IMAGE>()),
      windowRecord_(std::make_unique<C_ENCODER_SEQUENCE_RECORD>(imageHolder_.get(), 0)),
      mainWindow_(owner),
      commandCode_(commandCode) {
  if (!LayoutLoaded()) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = FindChild(this, kButtonNames[i]);
    if (buttons_[i] == nullptr) AssertFailed(__FILE__, __LINE__);
  }
  for (int n = 1; n <= kSequences; ++n) {
    sequenceFields_[static_cast<std::size_t>(n - 1)] = FindChild(this, Numbered("WFI_ENC_SEQ_", n).c_str());
    if (sequenceFields_[static_cast<std::size_t>(n - 1)] == nullptr) AssertFailed(__FILE__, __LINE__);
  }
  currentSequence_ = 1;
  LoadRecord();
  MoveToOrigin(this);
}

C_ENCODER_WINDOW::~C_ENCODER_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->openWindow == this) row->openWindow = nullptr;
}

EVENT_TYPE C_ENCODER_WINDOW::Event(const UI_EVENT& event) {
  EVENT_TYPE type = event.type;
  std::int16_t handled = 0;
  switch (event.type) {
    case kEvLoad: LoadData(type, handled); break;
    case EVT_OK: Ok(type, handled); break;
    case EVT_CANCEL: Cancel(type, handled); break;
    default: break;
  }
  return UIW_WINDOW::Event(event);
}

std::int32_t C_ENCODER_WINDOW::ExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                             std::int16_t direction) {
  return C_WINDOW::ExchangeValue(field, element, direction);
}

void C_ENCODER_WINDOW::MakeSpins() {
  // Second page first, as the pages are built; each control lands on the page
  // of its placeholder.
  const struct {
    const char* stem;
    std::array<UI_WINDOW_OBJECT*, kSequences>* fields;
    int first;
  } order[] = {{"WFI_ENC_EFT_", &eftFields_, 9},
               {"WFI_ENC_PRE_", &pretimeFields_, 9},
               {"WFI_ENC_EFT_", &eftFields_, 1},
               {"WFI_ENC_PRE_", &pretimeFields_, 1}};
  for (const auto& run : order) {
    for (int n = run.first; n < run.first + 8; ++n) {
      UI_WINDOW_OBJECT* placeholder = GetOptional(Numbered(run.stem, n).c_str());
      if (placeholder == nullptr) {
        AssertFailed(__FILE__, __LINE__);
        continue;
      }
      C_CODEPLUG_ELEMENT* element = run.fields == &eftFields_
                                        ? static_cast<C_CODEPLUG_ELEMENT*>(&windowRecord_->EFT)
                                        : &windowRecord_->Pretime;
      if (placeholder->ClassId() == kClassSpinControl) {
        // Loaded before: the control is there already.
        (*run.fields)[static_cast<std::size_t>(n - 1)] = placeholder->First();
        continue;
      }
      (*run.fields)[static_cast<std::size_t>(n - 1)] = MakeIntegerSpin(placeholder, element);
    }
  }
}

void C_ENCODER_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  WindowTableEntry* row = FindWindowByCommand(commandCode_);
  if (row->commandCode != 0) row->openWindow = this;
  SetNumberId(255);
  MakeButtonSend(buttons_[0], EVT_OK);
  MakeButtonSend(buttons_[4], EVT_OK);
  MakeButtonSend(buttons_[1], EVT_CANCEL);
  MakeButtonSend(buttons_[5], EVT_CANCEL);
  MakeButtonSend(buttons_[2], kEvPageBase - 1);
  MakeButtonSend(buttons_[3], kEvPageBase - 1);
  MakeButtonSend(buttons_[6], kEvPageBase);
  MakeButtonSend(buttons_[7], kEvPageBase);
  for (UI_WINDOW_OBJECT* field : sequenceFields_) {
    if (field != nullptr) field->SetUserFunction(&EncoderDigitCallback);
  }
  MakeSpins();
  ExchangeAll(0);
  PostRedraw(this);
}

void C_ENCODER_WINDOW::LoadRecord() {
  if (C_ENTRY_RECORD* entry = WorkingSequences().Get(static_cast<std::uint16_t>(currentSequence_ - 1))) {
    windowRecord_->Assign(*entry);
  }
}

void C_ENCODER_WINDOW::StoreRecord() {
  if (C_ENTRY_RECORD* entry = WorkingSequences().Get(static_cast<std::uint16_t>(currentSequence_ - 1))) {
    entry->Assign(*windowRecord_);
  }
}

void C_ENCODER_WINDOW::ExchangeDigits(UI_WINDOW_OBJECT* field, std::int16_t direction) {
  C_ENCODER_SEQUENCE_RECORD& r = *windowRecord_;
  kvt::ExchangeDigits(field,
                      {&r.SequenceLength, {&r.Tone1, &r.Tone2, &r.Tone3, &r.Tone4, &r.Tone5, &r.Tone6, &r.Tone7}},
                      direction);
}

void C_ENCODER_WINDOW::ExchangeAll(std::int16_t direction) {
  for (int n = 1; n <= kSequences; ++n) {
    currentSequence_ = static_cast<std::int16_t>(n);
    LoadRecord();
    ExchangeDigits(sequenceFields_[static_cast<std::size_t>(n - 1)], direction);
    ExchangeValue(pretimeFields_[static_cast<std::size_t>(n - 1)], &windowRecord_->Pretime, direction);
    ExchangeValue(eftFields_[static_cast<std::size_t>(n - 1)], &windowRecord_->EFT, direction);
    StoreRecord();
  }
}

void C_ENCODER_WINDOW::NormaliseDigits(UI_WINDOW_OBJECT* field) {
  digitBuffer_ = NormaliseDigitText(TextOf(field));
  SetFieldText(field, digitBuffer_);
}

std::int16_t C_ENCODER_WINDOW::CheckDigits(UI_WINDOW_OBJECT* field) {
  const DigitCheck check = CheckDigitText(TextOf(field));
  digitBuffer_ = check.replacement;
  return check.acceptable ? 0 : 1;
}

EVENT_TYPE C_ENCODER_WINDOW::DigitFieldEvent(UI_WINDOW_OBJECT* field, EVENT_TYPE code) {
  if (code != kEvLeave && code != kEvSelect) return code;
  if (code == kEvLeave) {
    // Leaving towards OK or Cancel checks nothing here: OK checks every
    // field itself, and Cancel throws the text away.
    UI_WINDOW_OBJECT* towards = Current();
    if (towards != nullptr && towards->ClassId() == kClassNotebook) towards = towards->Current();
    if (towards != nullptr && towards->ClassId() == kClassWindow) towards = towards->Current();
    if (towards != nullptr) {
      for (int i : {0, 1, 4, 5}) {
        if (towards == buttons_[static_cast<std::size_t>(i)]) return code;
      }
    }
  }
  NormaliseDigits(field);
  SetFieldText(field, digitBuffer_);
  if (CheckDigits(field) != 0 && ShowMessage(kCaptionDigits, kTextReplace, true))
    SetFieldText(field, digitBuffer_);
  return code;
}

std::int16_t C_ENCODER_WINDOW::CheckAllSequences() {
  bool allAcceptable = true;
  for (UI_WINDOW_OBJECT* field : sequenceFields_) {
    if (CheckDigits(field) != 0) {
      allAcceptable = false;
      break;
    }
  }
  if (allAcceptable) return 1;
  if (!ShowMessage(kCaptionDigits, kTextReplace, true)) return 0;
  for (UI_WINDOW_OBJECT* field : sequenceFields_) {
    CheckDigits(field);
    SetFieldText(field, digitBuffer_);
  }
  return 0;
}

void C_ENCODER_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  if (CheckAllSequences() == 0) return;
  ExchangeAll(1);
  SavedSequences().Assign(WorkingSequences());
  PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_ENCODER_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  WorkingSequences().Assign(SavedSequences());
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_ENCODER_WINDOW::StoreData() {
  ExchangeAll(1);
  StoreRecord();
}

}  // namespace kvt

#endif
