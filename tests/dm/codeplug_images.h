// IMAGE: QM470-family codeplug images that pass every check.
#pragma once
// QM470-family codeplug images written byte by byte at the addresses of the
// image map, and the steps a codeplug-file load takes to bring one into the
// saved and the working codeplug. Shared by the tests and the benchmark.
//
// A base image of each radio type passes every check: a known UHF model
// (403-470 MHz) with base frequency 400 MHz and maximum power 25, and every
// block holding values its rules accept.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"

namespace kvt::test {

// The layout of a QM470-family image of one radio type.
struct IMAGE_PLAN {
  std::int16_t radioType = 1;
  std::uint16_t channels = 3;
  std::uint16_t signallingSystems = 2;  // types 2-4
  std::uint16_t callListEntries = 1;    // types 2-4
  std::uint16_t channelPointer = 328;   // types 2-4
};

class IMAGE {
public:
  explicit IMAGE(const IMAGE_PLAN& plan) : plan_(plan), bytes_(kImageBufferSize, 0) { Build(); }

  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  const IMAGE_PLAN& Plan() const { return plan_; }

  void Set(std::uint32_t address, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t v : values) bytes_.at(address++) = v;
  }
  void Word(std::uint32_t address, std::uint16_t value) {
    Set(address, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
  }
  // Sets the bits of mask in the byte at address to value (already shifted).
  void Bits(std::uint32_t address, std::uint8_t mask, std::uint8_t value) {
    bytes_.at(address) = static_cast<std::uint8_t>((bytes_.at(address) & ~mask) | (value & mask));
  }
  std::uint8_t At(std::uint32_t address) const { return bytes_.at(address); }

  bool Xkd() const { return plan_.radioType >= 2 && plan_.radioType <= 4; }
  std::uint16_t ChannelSize() const { return Xkd() ? 24 : 20; }
  std::uint32_t Channel(std::uint16_t number) const {
    const std::uint32_t base = Xkd() ? plan_.channelPointer + 642u : 968u;
    return base + (number - 1u) * ChannelSize();
  }
  std::uint16_t SignallingPointer() const {
    return static_cast<std::uint16_t>(plan_.channelPointer + plan_.channels * 24u + 2u);
  }
  std::uint16_t CallListPointer() const {
    return static_cast<std::uint16_t>(SignallingPointer() + plan_.signallingSystems * 23u + 2u);
  }
  std::uint32_t SignallingSystem(std::uint16_t number) const {
    return SignallingPointer() + 642u + (number - 1u) * 23u;
  }
  std::uint32_t CallListEntry(std::uint16_t number) const {
    return CallListPointer() + 642u + (number - 1u) * 13u;
  }
  // Channel frequencies in 5 kHz steps above the 400 MHz base.
  void ChannelFrequencies(std::uint16_t number, std::uint32_t txHz, std::uint32_t rxHz) {
    Word(Channel(number) + 14, static_cast<std::uint16_t>((txHz - 400'000'000u) / 5000u));
    Word(Channel(number) + 16, static_cast<std::uint16_t>((rxHz - 400'000'000u) / 5000u));
  }

private:
  void Build() {
    // Radio data: model 0x0701 (QM471 UHF), serial number, version.
    Word(340, 0x0701);
    const char* serial = "1234567890";
    for (int i = 0; i < 10; ++i) bytes_[342u + static_cast<unsigned>(i)] = static_cast<std::uint8_t>(serial[i]);
    static constexpr std::uint8_t kVersion[5] = {0x20, 0x20, 0x40, 0x41, 0x42};
    bytes_[352] = kVersion[plan_.radioType >= 0 && plan_.radioType <= 4 ? plan_.radioType : 1];
    Word(438, 16000);    // base frequency 400 MHz in 25 kHz steps
    bytes_[466] = 100;   // maximum power 25
    bytes_[467] = 0x40;  // codeplug mode 1

    // Radio-wide: the Id repeat time must exceed the minimum keyup, the power
    // levels lie in 5..25, the external alarm lasts at least 2.
    bytes_[152] = static_cast<std::uint8_t>(plan_.channels);
    bytes_[156] = 10;
    bytes_[169] = 45;   // 5
    bytes_[170] = 100;  // 25
    bytes_[171] = 0x01;
    // Scan configurations: no channels listed, the current channel scanned,
    // the priority timer at 264.
    for (std::uint32_t b : {662u, 683u}) {
      bytes_[b] = 0x10;
      bytes_[b + 2] = 0x10;
      for (std::uint32_t i = 3; i <= 20; ++i) bytes_[b + i] = 0xFF;
    }
    // Encoder telegrams of one sequence, sequences of one digit.
    for (std::uint32_t i = 0; i < 16; ++i) bytes_[704 + 2 * i] = 0x10;
    for (std::uint32_t i = 0; i < 16; ++i) bytes_[736 + 6 * i] = 0x10;
    // Decoders of one digit.
    for (std::uint32_t i = 0; i < 8; ++i) bytes_[832 + 12 * i] = 0x10;
    // Multicall: every range 1..2 with lockout 3.
    for (std::uint32_t b : {952u, 960u}) Set(b + 1, {0x12, 0x12, 0x12, 0x03, 0x03, 0x03});

    for (std::uint16_t n = 1; n <= plan_.channels; ++n) ChannelFrequencies(n, 450'000'000, 450'000'000);

    if (!Xkd()) return;
    Word(142, plan_.channelPointer);
    Word(144, SignallingPointer());
    Word(146, CallListPointer());
    bytes_[plan_.channelPointer + 641u] = static_cast<std::uint8_t>(plan_.channels);
    bytes_[SignallingPointer() + 641u] = static_cast<std::uint8_t>(plan_.signallingSystems);
    bytes_[CallListPointer() + 641u] = static_cast<std::uint8_t>(plan_.callListEntries);
    for (std::uint16_t s = 1; s <= plan_.signallingSystems; ++s) {
      const std::uint32_t a = SignallingSystem(s);
      Set(a, {46, 0x40, 1, 1, 0, 0xE0, 0xA1, 0, 0, 0x11, 0x11, 0xE0, 0x00, 0, 0x82, 0x80, 0x00, 0, 0xC1});
    }
    for (std::uint16_t e = 1; e <= plan_.callListEntries; ++e) {
      Set(CallListEntry(e), {46, 0x11, 0x10, 0, 0x41, 0, 0, 0x83, 0x0D, 0x80, 0x15, 0x11, 0x11});
    }
    bytes_[589] = 0x11;  // XKD reminder and display times 2
    if (plan_.radioType >= 3) {
      bytes_[611] = 0x08;  // status entry 0, the designated one, enabled
      for (std::uint32_t j = 0; j < 8; ++j) bytes_[612 + 3 * j] = 1;
    }
  }

  IMAGE_PLAN plan_;
  std::vector<std::uint8_t> bytes_;
};

// What the codeplug-file load does with an image of a radio type: the type
// and its layout, then the saved codeplug's mode and image, and the working
// codeplug as a copy of it.
inline void LoadImage(C_CODEPLUG_CONTAINER& saved, C_CODEPLUG_CONTAINER& working, std::vector<std::uint8_t>& image,
                      std::int16_t type) {
  UseRadioType(type);
  saved.SetMode(2);
  saved.Load(TRANSFER_WHOLE_IMAGE, image);
  const std::uint16_t mode = (image.at(467) >> 6) == 1 ? 1 : 2;
  saved.SetMode(mode);
  working.SetMode(mode);
  saved.Load(TRANSFER_WHOLE_IMAGE, image);
  working.CopyFrom(saved);
}

}  // namespace kvt::test
