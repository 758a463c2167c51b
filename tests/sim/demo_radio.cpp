#include "tests/sim/demo_radio.h"

#include <array>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/rawdata.h"
#include "tests/dm/codeplug_images.h"
#include "tests/sim/tuning_radio.h"

namespace kvt::sim {

namespace {
constexpr std::uint16_t kDemoModel = 0x072B;  // QM472-UHF20A00: 403-470 MHz, radio kind 2
constexpr std::int16_t kDemoRadioType = 2;    // codeplug version 2.0
// Tuning points from 403 MHz, 10 MHz apart (5 kHz steps above the 400 MHz
// base), at image 444.
constexpr std::uint32_t kTuningPointsAddress = 444;
std::uint16_t TuningPointWord(std::size_t point) { return static_cast<std::uint16_t>(600 + 2000 * point); }
}  // namespace

std::vector<std::uint8_t> DemoCodeplugImage() {
  test::IMAGE image({.radioType = kDemoRadioType, .channels = 8, .signallingSystems = 2, .callListEntries = 3});
  image.Word(340, kDemoModel);
  for (int i = 0; i < 10; ++i)
    image.Bytes()[342u + static_cast<unsigned>(i)] = static_cast<std::uint8_t>(kDemoSerialNumber[i]);
  // Channels 1-4 simplex at 450.025 MHz and up, 5-8 repeater pairs 10 MHz
  // apart (talk-out 455.x, listen 465.x).
  for (std::uint16_t n = 1; n <= 4; ++n)
    image.ChannelFrequencies(n, 450'000'000u + 25'000u * n, 450'000'000u + 25'000u * n);
  for (std::uint16_t n = 5; n <= 8; ++n) {
    image.ChannelFrequencies(n, 455'000'000u + 25'000u * n, 465'000'000u + 25'000u * n);
  }
  for (std::size_t p = 0; p < 7; ++p)
    image.Word(static_cast<std::uint32_t>(kTuningPointsAddress + 2 * p), TuningPointWord(p));
  // What a load from the radio would do with it, then the image as the radio
  // keeps it: checksums brought up to date.
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
  test::LoadImage(saved, working, image.Bytes(), kDemoRadioType);
  working.UpdateChecksums();
  std::vector<std::uint8_t> out(kImageBufferSize, 0);
  working.Store(TRANSFER_WHOLE_IMAGE, out);
  ResetCodeplugLayout();
  return out;
}

void SetUpDemoRadio(RadioSim& radio) {
  radio.LoadImage(kImageRadioAddress, DemoCodeplugImage());
  radio.SetModelText(std::string{static_cast<char>(kDemoModel >> 8), static_cast<char>(kDemoModel & 0xFF)});
  radio.SetSerialNumber(kDemoSerialNumber);
  radio.SetCodeplugVersion("2 0");
  radio.SetSoftwareVersion("D1.04.02");
  radio.SetInfoFlag(true);
  std::array<std::uint16_t, 7> words{};
  for (std::size_t p = 0; p < words.size(); ++p) words[p] = TuningPointWord(p);
  SetUpTuningRadio(radio, words);
}

}  // namespace kvt::sim
