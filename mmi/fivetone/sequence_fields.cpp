#include "mmi/fivetone/sequence_fields.h"

#include "dm/cp_base.h"
#include "kit/button.h"
#include "kit/event.h"
#include "kit/object.h"
#include "mmi/fivetone/digit_text.h"

namespace kvt {

void ExchangeDigits(UI_WINDOW_OBJECT* field, const SEQUENCE_ELEMENTS& sequence, std::int16_t direction) {
  if (field == nullptr || sequence.length == nullptr) return;
  if (direction != 0) {
    const std::string text = field->Text();
    sequence.length->Set(FirstSpacePosition(text));
    for (std::size_t k = 0; k < sequence.tones.size(); ++k) {
      if (sequence.tones[k] != nullptr) sequence.tones[k]->Set(DigitValue(text, k));
    }
    return;
  }
  std::int32_t length = 0;
  sequence.length->Get(length);
  std::uint8_t tones[kMaxSequenceDigits] = {};
  for (std::size_t k = 0; k < sequence.tones.size(); ++k) {
    std::int32_t tone = 0;
    if (sequence.tones[k] != nullptr) sequence.tones[k]->Get(tone);
    tones[k] = static_cast<std::uint8_t>(tone & 0x0F);
  }
  ShowText(field, SequenceText(static_cast<std::uint32_t>(length), tones));
}

std::uint8_t PlacesMask(const PLACE_ROW& boxes) {
  std::uint8_t mask = 0;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k] != nullptr && (boxes[k]->Status() & kStatusSelected) != 0) {
      mask = static_cast<std::uint8_t>(mask | (1u << k));
    }
  }
  return mask;
}

void ShowPlaces(const PLACE_ROW& boxes, std::uint32_t mask) {
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k] == nullptr) continue;
    std::uint16_t bit = kStatusSelected;
    boxes[k]->Information((mask & (1u << k)) != 0 ? kInfoSetStatus : kInfoClearStatus, &bit);
    boxes[k]->Information(kInfoStatusChanged, nullptr);
  }
}

void ShowText(UI_WINDOW_OBJECT* field, const std::string& text) {
  if (field == nullptr) return;
  field->Information(kInfoSetText, const_cast<char*>(text.c_str()));
  field->Information(kInfoStatusChanged, nullptr);
}

std::string TextOf(const UI_WINDOW_OBJECT* field) { return field != nullptr ? field->Text() : std::string(); }

void PostEvent(EVENT_TYPE type) {
  if (UI_WINDOW_OBJECT::eventManager != nullptr) UI_WINDOW_OBJECT::eventManager->Put(UI_EVENT(type));
}

void PostRedraw(UI_WINDOW_OBJECT* window) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr || window == nullptr) return;
  UI_EVENT redraw(kEvRedisplay);
  redraw.region = window->Region();
  UI_WINDOW_OBJECT::eventManager->Put(redraw);
}

void MakeSender(UI_WINDOW_OBJECT* object, EVENT_TYPE value) {
  auto* button = dynamic_cast<UIW_BUTTON*>(object);
  if (button == nullptr) return;
  button->SetButtonFlags(static_cast<std::uint16_t>(button->ButtonFlags() | kButtonFlagSendMessage));
  button->SetValue(value);
  button->Information(kInfoFlagsChanged, nullptr);
}

}  // namespace kvt

namespace kvt {

std::int32_t SelectedNumber(const UI_WINDOW_OBJECT* list) {
  if (list == nullptr || list->Current() == nullptr) return -1;
  const std::string listName = list->StringId();
  const std::string itemName = list->Current()->StringId();
  const std::size_t skip = listName.size() + 1;
  if (itemName.size() <= skip || itemName.compare(3, listName.size() - 3, listName, 3) != 0) return -1;
  const std::string digits = itemName.substr(skip);
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4) return -1;
  return static_cast<std::int32_t>(std::stol(digits));
}

void SelectNumbered(UI_WINDOW_OBJECT* list, std::int32_t n, int width) {
  if (list == nullptr || n < 0) return;
  std::string number = std::to_string(n);
  if (static_cast<int>(number.size()) < width)
    number.insert(0, static_cast<std::size_t>(width) - number.size(), '0');
  std::string itemName = list->StringId();
  if (itemName.size() < 3) return;
  itemName[2] = 'B';
  itemName += "_" + number;
  // Adding an item that is in the list already makes it current.
  if (UI_WINDOW_OBJECT* item = list->GetOptional(itemName.c_str())) list->Add(item);
}

}  // namespace kvt
