// The simulated radio's alignment values, as a radio on the bench holds them.
#pragma once
// The softpots of both radio families with values inside their ranges, and
// the frequency codes of the seven tuning points taken from the codeplug the
// radio holds, so that a tuning window opened on the simulated radio finds
// what a real one would.

#include <array>
#include <cstdint>

namespace kvt::sim {

class RadioSim;

// pointWords: the tuning-point words of the radio's codeplug (bit 15 a flag,
// the low 15 bits the code the radio is switched with).
void SetUpTuningRadio(RadioSim& radio, const std::array<std::uint16_t, 7>& pointWords);

}  // namespace kvt::sim
