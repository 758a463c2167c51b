/*
 * Writes seven known two-byte tuning points into the raw bytes of the working codeplug and returns
 * a copy of the whole image from before. The caller keeps that copy and later has it written back
 * byte by byte.
 */
#include "tests/rif/codeplug_points.h"

#include "dm/c_nbx_co.h"

namespace kvt::test {

std::vector<std::uint8_t> SetWorkingTuningPointBytes() {
  constexpr std::uint16_t kFirstPoint = Pick<std::uint16_t>(444, 474);
  const auto bytes = workingCodeplug.GetRawData()->Bytes();
  std::vector<std::uint8_t> before(bytes.begin(), bytes.end());
  for (std::uint16_t i = 0; i < 7; ++i) {
    // The high byte goes first, so point 2 is stored as 0x80, 0x12 and reads as the word 0x8012.
    workingCodeplug.GetRawData()->SetByte(kFirstPoint + 2u * i, i == 2 ? 0x80u : 0x00u);
    workingCodeplug.GetRawData()->SetByte(kFirstPoint + 2u * i + 1u, 0x10u + i);
  }
  return before;
}

void RestoreWorkingImage(const std::vector<std::uint8_t>& image) {
  for (std::uint32_t i = 0; i < image.size(); ++i) workingCodeplug.GetRawData()->SetByte(i, image[i]);
}

}  // namespace kvt::test
