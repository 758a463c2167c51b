/*
 * Moves data between window fields and their storage: digit text to and from codeplug elements,
 * and check boxes to and from a bit mask. The digit conversions come from digit_text, so length
 * and tones follow the same alphabet and padding everywhere. Null fields, boxes and tone elements
 * are tolerated.
 */
#include "mmi/fivetone/sequence_fields.h"

#include "dm/cp_base.h"
#include "kit/event.h"
#include "kit/object.h"
#include "mmi/fields/bindings.h"
#include "mmi/fivetone/digit_text.h"

namespace kvt {

void ExchangeDigits(UI_WINDOW_OBJECT* field, const SEQUENCE_ELEMENTS& sequence, std::int16_t direction) {
  if (field == nullptr || sequence.length == nullptr) return;
  if (direction != 0) {
    const std::string text = field->Text();
    // The length comes from the first space, yet all seven tones are written, so positions past
    // the end of the text are reset to 0.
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
  // A negative length turns into a huge unsigned value here, which SequenceText shows as seven
  // spaces.
  SetFieldText(field, SequenceText(static_cast<std::uint32_t>(length), tones));
}

std::uint8_t PlacesMask(const PLACE_ROW& boxes) {
  std::uint8_t mask = 0;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k] != nullptr && (boxes[k]->Status() & kStatusSelected) != 0) {
      // Boxes 0 and 2 ticked give mask 5.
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
    // The status bit is changed first, so that this notice finds the new state.
    boxes[k]->Information(kInfoStatusChanged, nullptr);
  }
}

std::string TextOf(const UI_WINDOW_OBJECT* field) { return field != nullptr ? field->Text() : std::string(); }

void PostRedraw(UI_WINDOW_OBJECT* window) {
  if (UI_WINDOW_OBJECT::eventManager == nullptr || window == nullptr) return;
  UI_EVENT redraw(kEvRedisplay);
  redraw.region = window->Region();
  UI_WINDOW_OBJECT::eventManager->Put(redraw);
}

}  // namespace kvt
