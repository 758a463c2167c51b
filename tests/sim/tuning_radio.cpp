#include "tests/sim/tuning_radio.h"

#include "tests/sim/radiosim.h"

namespace kvt::sim {

namespace {

struct SoftpotSetting {
  int id;
  int size;
  std::uint16_t value;
};

// Every softpot either family's windows use, and the measurements: supply
// current (19), battery (10), power (17, two bytes), signal strength (9).
// Values sit well inside each range, so that a step either way is allowed.
constexpr SoftpotSetting kSoftpots[] = {
    {0, 1, 30},      {2, 1, 120}, {3, 1, 32},   {4, 1, 60},  {5, 1, 16},  {6, 1, 40},  {7, 1, 30},
    {8, 1, 128},     {9, 1, 100}, {10, 1, 175}, {11, 1, 64}, {13, 1, 31}, {14, 1, 10}, {15, 1, 16},
    {17, 2, 0x5A28}, {18, 1, 30}, {19, 1, 150}, {20, 1, 30}, {21, 1, 12}, {24, 1, 16},
};

}  // namespace

void SetUpTuningRadio(RadioSim& radio, const std::array<std::uint16_t, 7>& pointWords) {
  for (const SoftpotSetting& s : kSoftpots) radio.DefineSoftpot(s.id, s.size, s.value);
  std::array<std::uint16_t, 7> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<std::uint16_t>(pointWords[i] & 0x7FFF);
  radio.SetTuningPointCodes(codes);
}

}  // namespace kvt::sim
