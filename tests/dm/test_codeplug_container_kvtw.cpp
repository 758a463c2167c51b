// A QM470-family codeplug that has no mode yet refuses whole-image and
// personality transfers; the second model's image always has a mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/dm/codeplug_fixture.h"
#include "tests/support/recorders.h"

namespace kvt::test {
namespace {

constexpr const char* kModule = "dm/c_nbx_co";

std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed = 7) {
  std::vector<std::uint8_t> out(size);
  // Never 0, so that every byte a transfer moves differs from a new image.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(1u + (i * 29u + seed) % 255u);
  return out;
}

using CodeplugContainerTest = CodeplugTest;

TEST_F(CodeplugContainerTest, WholeImageTransfersNeedAMode) {
  C_CODEPLUG_CONTAINER codeplug;
  const std::vector<std::uint8_t> before = ImageOf(codeplug);
  const std::vector<std::uint8_t> buffer = Pattern(kImageBufferSize);
  std::vector<std::uint8_t> out(kImageBufferSize, 0xEE);
  AssertRecorder asserts;
  EXPECT_EQ(codeplug.Load(TRANSFER_WHOLE_IMAGE, buffer), 0);
  EXPECT_EQ(codeplug.Load(TRANSFER_PERSONALITY, buffer), 0);
  EXPECT_EQ(codeplug.Store(TRANSFER_WHOLE_IMAGE, out), 0);
  EXPECT_EQ(codeplug.Store(TRANSFER_PERSONALITY, out), 0);
  EXPECT_EQ(asserts.Calls(),
            (std::vector<AssertCall>{{kModule, 160}, {kModule, 178}, {kModule, 246}, {kModule, 264}}));
  EXPECT_EQ(ImageOf(codeplug), before);
  EXPECT_EQ(out, std::vector<std::uint8_t>(kImageBufferSize, 0xEE));
}

}  // namespace
}  // namespace kvt::test
