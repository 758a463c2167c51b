// RadioFixture: an image holder wired like a codeplug container's.
#pragma once
// An image holder wired like a codeplug container's: a model element, a base
// frequency and a maximum power at the radio-data addresses of the program
// being built, so that frequency and power elements find their limits.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "dm/elements.h"
#include "platform/variant.h"

namespace kvt::test {

// A UHF model of 403-470 MHz, 20 kHz spacing, power 5-25 in either table.
inline constexpr std::int16_t kUhfModel = Pick<std::int16_t>(0x0701, 0x0801);
inline constexpr std::uint16_t kModelAddress = Pick<std::uint16_t>(340, 379);
inline constexpr std::uint16_t kBaseAddress = Pick<std::uint16_t>(438, 468);
inline constexpr std::uint16_t kMaxPowerAddress = Pick<std::uint16_t>(466, 500);

struct RadioFixture {
  C_CODEPLUG_IMAGE holder;
  C_MODEL_NUMBER_ELEMENT model{&holder, kModelAddress, kElementId, 0, 65535, 1, 0xFFFF};
  C_STEPPED_ELEMENT base{&holder, kBaseAddress, kElementId, 0, 1'638'375'000, 25'000};
  C_MAX_POWER_ELEMENT maxPower{&holder, kMaxPowerAddress, kElementId, 5, 30, 1, 0xFF};

  RadioFixture() {
    holder.SetRadioData(nullptr, &model, &base, &maxPower);
    ResetRangeNotes();
    model.Set(kUhfModel);
    base.Set(400'000'000);
    maxPower.Set(25);
  }
  ~RadioFixture() { ResetRangeNotes(); }

  C_RAW_DATA& Raw() { return *holder.GetRawData(); }
  void Bytes(std::uint16_t address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) Raw().SetByte(address++, b);
  }
  std::vector<std::uint8_t> Bytes(std::uint16_t address, std::uint16_t count) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t i = 0; i < count; ++i) out.push_back(Raw().GetByte(address + i));
    return out;
  }
  std::uint16_t Word(std::uint16_t address) {
    return static_cast<std::uint16_t>(Raw().GetByte(address) << 8 | Raw().GetByte(address + 1u));
  }
};

}  // namespace kvt::test
