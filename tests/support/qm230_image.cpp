#include "tests/support/qm230_image.h"

#include <algorithm>

namespace kvt::test {
namespace {

constexpr std::size_t kImageBytes = 2560;
constexpr std::size_t kSmallBytes = 512;

void Word(std::vector<std::uint8_t>& image, std::size_t at, std::uint16_t value) {
  image[at] = static_cast<std::uint8_t>(value >> 8);
  image[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t Checksum(const std::vector<std::uint8_t>& image, std::size_t first, std::size_t checksumAt) {
  unsigned sum = 0xAB;
  for (std::size_t i = first; i < checksumAt; ++i) sum += image[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

// Power is stored as 20 x its square root: 100 is 25 W, 45 is 5 W.
constexpr std::uint8_t kPower25W = 100;
constexpr std::uint8_t kPower5W = 45;

// 400 MHz in 25 kHz steps.
constexpr std::uint16_t kBaseFrequencyCode = 16000;
// 450 MHz on the 6.25 kHz raster (bit 15): 50 MHz in 6.25 kHz steps. 80
// channels 12.5 kHz apart stay below 451 MHz, clear of the harmonic of the
// radio's clock at 451.09 MHz, so no channel needs the clock shift.
constexpr std::uint16_t kFirstChannelCode = 0x8000 | 8000;

}  // namespace

std::uint32_t Qm230ChannelAddress(const QM230_CODEPLUG_PLAN& plan, std::uint16_t i) {
  if (plan.large) return 512u + 15u * (i - 1u);
  return 286u - 15u * (plan.channels - i + 1u);
}

void Qm230UpdateChecksums(std::vector<std::uint8_t>& image, bool large) {
  image[378] = Checksum(image, 0, 378);
  image[392] = Checksum(image, 379, 392);
  image[467] = Checksum(image, 393, 467);
  image[511] = Checksum(image, 468, 511);
  if (large) image[2559] = Checksum(image, 512, 2559);
}

std::vector<std::uint8_t> Qm230CodeplugImage(const QM230_CODEPLUG_PLAN& plan) {
  std::vector<std::uint8_t> image(kImageBytes, 0);
  image[0] = 59;
  // Radio-wide block: the channel count and both power levels; power-up and
  // memory channels stored 0 are channel 1.
  image[312] = static_cast<std::uint8_t>(plan.channels);
  image[324] = kPower25W;
  image[325] = kPower5W;
  // Model block.
  Word(image, 379, plan.modelCode);
  for (std::size_t i = 0; i < 10 && i < plan.serialNumber.size(); ++i) {
    image[381 + i] = static_cast<std::uint8_t>(plan.serialNumber[i]);
  }
  image[391] = 0x12;
  // Tuning block: base frequency, tuning points 1 MHz apart from 403 MHz,
  // maximum power, the large-codeplug flag and the model code again.
  Word(image, 468, kBaseFrequencyCode);
  for (std::uint16_t p = 0; p < 7; ++p) Word(image, 474u + 2u * p, static_cast<std::uint16_t>(600 + 2000 * p));
  image[496] = kPower25W;
  image[497] = plan.large ? 0x80 : 0x00;
  Word(image, 498, plan.modelCode);
  for (std::uint16_t i = 1; i <= plan.channels; ++i) {
    const std::uint32_t at = Qm230ChannelAddress(plan, i);
    const auto code = static_cast<std::uint16_t>(kFirstChannelCode + 2u * (i - 1u));
    Word(image, at + 11, code);
    Word(image, at + 13, code);
  }
  Qm230UpdateChecksums(image, plan.large);
  if (!plan.large) std::fill(image.begin() + kSmallBytes, image.end(), 0);
  return image;
}

}  // namespace kvt::test
