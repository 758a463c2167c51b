#pragma once
// What the 5-tone windows do alike with their fields: a digit field over a
// sequence length and seven tones, a row of seven check boxes over a 7-bit
// mask, and the events they post.
//
// The functions borrow the fields and elements they are given.

#include <array>
#include <cstdint>
#include <string>

#include "kit/codes.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
class UI_WINDOW_OBJECT;

struct SEQUENCE_ELEMENTS {
  C_CODEPLUG_ELEMENT* length;
  std::array<C_CODEPLUG_ELEMENT*, 7> tones;
};

using PLACE_ROW = std::array<UI_WINDOW_OBJECT*, 7>;

// direction 0: the field shows the stored digits, seven characters with
// spaces behind. direction 1: length := the first space's position, tone k :=
// the value of character k (0 outside the alphabet).
void ExchangeDigits(UI_WINDOW_OBJECT* field, const SEQUENCE_ELEMENTS& sequence, std::int16_t direction);

// Box k ticked sets bit k.
std::uint8_t PlacesMask(const PLACE_ROW& boxes);
// Ticks box k exactly when bit k is set, and redraws each.
void ShowPlaces(const PLACE_ROW& boxes, std::uint32_t mask);

// The field's text, "" for a missing field.
std::string TextOf(const UI_WINDOW_OBJECT* field);

// Asks the kit to redraw the window's area.
void PostRedraw(UI_WINDOW_OBJECT* window);

}  // namespace kvt
