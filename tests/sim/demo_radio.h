#pragma once
// The radio a newcomer meets when no radio is connected: the simulated radio
// set up as a plausible QM472 UHF (model QM472-UHF20A00, serial number,
// codeplug version 2.0) holding a codeplug that passes every check, with
// simplex and repeater channels, signalling systems and a call list, so that
// a read from it gives something to look at.

#include <cstdint>
#include <vector>

#include "tests/sim/radiosim.h"

namespace kvt::sim {

inline constexpr const char* kDemoSerialNumber = "472UHF0815";

// The whole codeplug image as the radio holds it, checksums right.
std::vector<std::uint8_t> DemoCodeplugImage();
// Loads the image at the codeplug's radio address and sets the identity.
void SetUpDemoRadio(RadioSim& radio);

}  // namespace kvt::sim
