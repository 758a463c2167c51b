// The working codeplug's tuning-point bytes for the softpot tests.
#pragma once
// The working codeplug's tuning-point bytes for the softpot tests, kept out
// of the tests' own files: the data model's and the softpot layer's headers
// both name their count of tuning points.

#include <cstdint>
#include <vector>

namespace kvt::test {

// Point i := (i == 2 ? 0x80 : 0x00), 0x10 + i; returns the image as it was.
std::vector<std::uint8_t> SetWorkingTuningPointBytes();
void RestoreWorkingImage(const std::vector<std::uint8_t>& image);

}  // namespace kvt::test
