// MODEL_ROW, FindModelByCode: the radio model table.
#pragma once
// The radio models the program supports, and the two lookups. A lookup that
// finds nothing gives the empty row (every field 0), never nothing, so that
// callers can read a row without testing it first.

#include <array>
#include <cstdint>
#include <span>

namespace kvt {

struct MODEL_ROW {
  const char* modelNumber;     // 14 characters; "" in the empty row
  std::uint16_t modelCode;     // as the radio reports it and the codeplug stores it
  std::uint16_t matchFirst12;  // 1: a model number matches on its first 12 characters
  std::uint32_t txLow;         // Hz
  std::uint32_t txHigh;
  std::uint32_t rxLow;
  std::uint32_t rxHigh;
  std::uint16_t channelSpacing;  // Hz: 20000 or 12500
  std::uint16_t minPower;
  std::uint16_t maxPower;
  std::uint16_t option;
  std::uint16_t variant;
  std::uint16_t bandCode;
  std::uint16_t radioKind;             // 1, 2 or 4 (codeplug versions 1.x, 2.0/2.1, 2.2); 0 in QM230KVT
  std::array<std::uint8_t, 10> extra;  // QM230KVT's further bytes, all 0
};

extern const MODEL_ROW emptyModelRow;

// The table of the program being built, in lookup order.
std::span<const MODEL_ROW> ModelTable();

const MODEL_ROW& FindModelByNumber(const char* text);
const MODEL_ROW& FindModelByCode(std::int16_t code);

}  // namespace kvt
