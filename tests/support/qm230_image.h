#pragma once
// A QM230-family codeplug that passes every check of the program, written
// byte by byte at the addresses of its image map.
//
// The radio is a QM230-B0220A00 (model code 0x0801, 403-470 MHz, 5-25 W):
// base frequency 400 MHz, maximum power 25 W, channels from 450.000 MHz up
// in 12.5 kHz steps (receive and transmit alike), both
// power levels within the model's range, every other field 0, and every
// checksum right.

#include <cstdint>
#include <string>
#include <vector>

namespace kvt::test {

struct QM230_CODEPLUG_PLAN {
  bool large = true;  // mode 1 (2560 bytes, up to 80 channels) or 2 (512, up to 16)
  std::uint16_t channels = 3;
  std::uint16_t modelCode = 0x0801;
  std::string serialNumber = "4711000123";
};

// The 2560 image bytes (in mode 2 only the first 512 are the radio's; the
// rest are 0).
std::vector<std::uint8_t> Qm230CodeplugImage(const QM230_CODEPLUG_PLAN& plan);
// The image address of channel i (1-based) of the plan's table.
std::uint32_t Qm230ChannelAddress(const QM230_CODEPLUG_PLAN& plan, std::uint16_t i);
// Rewrites every checksum of the image for its mode: 378, 392, 467, 511
// and, large, 2559.
void Qm230UpdateChecksums(std::vector<std::uint8_t>& image, bool large);

}  // namespace kvt::test
