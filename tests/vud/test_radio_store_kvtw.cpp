// Reads the QM470 family refuses: a pool pointer out of its range, and mode
// bits that name no mode.

#include <gtest/gtest.h>

#include <vector>

#include "tests/vud/radio_store_fixture.h"

namespace kvt::test {
namespace {

TEST_F(RadioStore, AReadWithAPoolPointerOutOfRangeIsRefused) {
  const SampleKind kind = SampleKinds()[1];
  PutInRadio(kind, 6);
  radio.LoadImage(kImageAt + kImageChannelPool, {0x01, 0x47});  // 327
  const auto before = CodeplugState::Take();
  EXPECT_EQ(store.Load(kTransferWhole), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(73)});
  EXPECT_TRUE(CodeplugState::Take() == before);
}

TEST_F(RadioStore, AReadAskingForNoModeIsRefused) {
  // In memory: a type-2 codeplug with its channels at 328. In the radio:
  // six channels at 400 and mode bits 10.
  const SampleKind kind = SampleKinds()[1];
  PutInCodeplugs(kind, Normalised(kind, SampleImage(kind, 2)));
  PutInRadio(kind, 6);
  radio.LoadImage(kImageAt + kImageChannelPool, {0x01, 0x90});
  radio.LoadImage(kImageAt + 400 + 641, {6});
  radio.LoadImage(kImageAt + kImageModeByte, {0x80});
  const auto before = CodeplugState::Take();
  EXPECT_EQ(store.Load(kTransferWhole), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(73)});
  EXPECT_TRUE(CodeplugState::Take() == before);
}

}  // namespace
}  // namespace kvt::test
