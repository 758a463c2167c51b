// A validation of the saved codeplug judges it alone: the radio-wide and
// signalling blocks of the QM470 family never read the working codeplug.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

class SavedValidationTest : public CodeplugTest, public ::testing::WithParamInterface<std::int16_t> {};

// The saved codeplug's findings are its own: what the working codeplug holds
// at the time changes none of them.
TEST_P(SavedValidationTest, TheOtherCodeplugPlaysNoPart) {
  const std::int16_t type = GetParam();
  std::mt19937 random(static_cast<unsigned>(99 + type));
  for (int round = 0; round < 20; ++round) {
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    IMAGE planned({.radioType = type});
    std::vector<std::uint8_t> image = planned.Bytes();
    for (int k = 0; k < 32; ++k) image[random() % image.size()] = static_cast<std::uint8_t>(random());
    LoadImage(saved, working, image, type);
    saved.Validate();
    const std::vector<LOGGED> alone = Logged(saved.GetLog());
    std::vector<std::uint8_t> other(image.size());
    for (auto& b : other) b = static_cast<std::uint8_t>(random());
    working.Load(TRANSFER_WHOLE_IMAGE, other);
    saved.Validate();
    EXPECT_EQ(Logged(saved.GetLog()), alone) << "type " << type << " round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(RadioTypes, SavedValidationTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace kvt::test
