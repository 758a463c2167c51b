/*
 * Builds a codeplug image from a plan and loads it into a simulated radio, along with the identity
 * and tuning points that agree with it.
 */
#include "tests/sim/qm230_codeplug.h"

#include <array>
#include <string>
#include <vector>

#include "tests/sim/radiosim.h"
#include "tests/sim/tuning_radio.h"

namespace kvt::sim {

void FillQm230Codeplug(RadioSim& radio, const test::QM230_CODEPLUG_PLAN& plan) {
  std::vector<std::uint8_t> image = test::Qm230CodeplugImage(plan);
  if (!plan.large) image.resize(512);
  radio.LoadImage(kQm230RadioImageAddress, image);
  const std::string model{static_cast<char>(plan.modelCode >> 8), static_cast<char>(plan.modelCode & 0xFF)};
  radio.SetModelText(model);
  radio.SetSerialNumber(plan.serialNumber);
  // The codeplug's tuning points, big-endian words from image byte 474.
  std::array<std::uint16_t, 7> words{};
  // The seven words end at byte 487, so they lie inside the image even when it is cut to 512
  // bytes.
  for (std::size_t p = 0; p < words.size(); ++p)
    words[p] = static_cast<std::uint16_t>(image[474 + 2 * p] << 8 | image[475 + 2 * p]);
  SetUpTuningRadio(radio, words);
}

}  // namespace kvt::sim
