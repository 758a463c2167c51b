// The tuning-point frequencies the softpots send the radio to.
#pragma once
// The tuning-point frequencies the softpot layer sends the radio to, taken
// from the working codeplug's tuning block.

#include <cstdint>

namespace kvt {

// The raw big-endian word of tuning point 0..6 of workingCodeplug's tuning
// block (image 444.. in the QM470 family, 474.. in the QM230 family); 0 for
// any other point.
std::uint16_t WorkingTuningPointWord(std::int16_t point);

// Registers WorkingTuningPointWord with the softpot layer, which AttachSoftpots
// then uses. The start-up calls it once.
void UseWorkingCodeplugTuningPoints();

}  // namespace kvt
