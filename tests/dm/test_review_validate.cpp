// Validating a codeplug looks at it: whatever bytes a file or the radio gave,
// a validation rewrites the block checksums and nothing else, in the
// codeplug it validates and in the other one.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

class ValidationLeavesTheImageTest : public CodeplugTest, public ::testing::WithParamInterface<std::int16_t> {};

std::set<std::uint32_t> ChecksumBytes() {
  if constexpr (kIsQm230) return {378, 392, 467, 511, 2559};
  return {339, 353, 437, 511, 639, 4735};
}

TEST_P(ValidationLeavesTheImageTest, OnlyChecksumsChange) {
  const std::int16_t type = GetParam();
  std::mt19937 random(static_cast<unsigned>(1234 + type));
  for (int round = 0; round < 40; ++round) {
    C_CODEPLUG_CONTAINER saved;
    C_CODEPLUG_CONTAINER working;
    std::vector<std::uint8_t> image;
    if constexpr (kIsKvtw) {
      IMAGE planned({.radioType = type});
      image = planned.Bytes();
    } else {
      image.assign(kImageBufferSize, 0);
    }
    // Some rounds keep the planned layout and stir a few bytes; the others
    // are noise throughout.
    if (round % 2 == 0) {
      for (int k = 0; k < 64; ++k) image[random() % image.size()] = static_cast<std::uint8_t>(random());
    } else {
      for (auto& b : image) b = static_cast<std::uint8_t>(random());
    }
    if constexpr (kIsKvtw) {
      LoadImage(saved, working, image, type);
    } else {
      working.SetMode(image[497] & 0x80 ? 1 : 2);
      working.Load(TRANSFER_WHOLE_IMAGE, image);
      saved.SetMode(1);
    }
    const std::vector<std::uint8_t> before = ImageOf(working);
    const std::vector<std::uint8_t> savedBefore = ImageOf(saved);
    working.Validate();
    // The channels' clock-shift flags are derived values, refreshed too.
    const auto flags = ClockShiftBytes(working.personality);
    const std::vector<std::uint8_t> after = WithoutClockShift(ImageOf(working), flags);
    const std::vector<std::uint8_t> given = WithoutClockShift(before, flags);
    const auto checksums = ChecksumBytes();
    for (std::uint32_t i = 0; i < before.size(); ++i) {
      if (checksums.count(i) != 0) continue;
      ASSERT_EQ(given[i], after[i]) << "type " << type << " round " << round << " byte " << i;
    }
    EXPECT_EQ(ImageOf(saved), savedBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(RadioTypes, ValidationLeavesTheImageTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace kvt::test
