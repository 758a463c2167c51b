#pragma once
// The simulated radio holding a QM230-family codeplug that passes every
// check (tests/support/qm230_image.h), so that qm230kvt can read, edit and
// write a radio without one on the bench: "radiosim --qm230" starts one.

#include <cstdint>

#include "tests/support/qm230_image.h"

namespace kvt::sim {

class RadioSim;

// Radio memory address of image byte 0, as the requests carry it.
inline constexpr std::uint32_t kQm230RadioImageAddress = 0xFFB600;

// The radio's memory from 0xB600 (and 0xB800 in mode 1), its model code and
// serial number.
void FillQm230Codeplug(RadioSim& radio, const test::QM230_CODEPLUG_PLAN& plan = {});

}  // namespace kvt::sim
