#include "tests/sim/qm230_codeplug.h"

#include <string>
#include <vector>

#include "tests/sim/radiosim.h"

namespace kvt::sim {

void FillQm230Codeplug(RadioSim& radio, const test::QM230_CODEPLUG_PLAN& plan) {
  std::vector<std::uint8_t> image = test::Qm230CodeplugImage(plan);
  if (!plan.large) image.resize(512);
  radio.LoadImage(kQm230RadioImageAddress, image);
  const std::string model{static_cast<char>(plan.modelCode >> 8), static_cast<char>(plan.modelCode & 0xFF)};
  radio.SetModelText(model);
  radio.SetSerialNumber(plan.serialNumber);
}

}  // namespace kvt::sim
