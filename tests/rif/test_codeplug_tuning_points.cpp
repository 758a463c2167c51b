// The softpot layer switches the radio to the tuning points of the working
// codeplug's tuning block.

#include <gtest/gtest.h>

#include <vector>

#include "rif/cp_tune.h"
#include "rif/service.h"
#include "rif/softpot.h"
#include "tests/rif/codeplug_points.h"
#include "tests/rif/link_support.h"

namespace kvt::test {
namespace {

class WorkingTuningPoints : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    saved_ = SetWorkingTuningPointBytes();
  }
  // The port is a fixture member and is destroyed after this runs, so radioService has to let go
  // of it here. The codeplug image is shared too, and later tests would otherwise see the patched
  // points.
  void TearDown() override {
    AttachSoftpots(nullptr, {});
    SetWorkingTuningPoints({});
    radioService.AttachPort(nullptr);
    RestoreWorkingImage(saved_);
  }

  std::vector<std::uint8_t> saved_;
};

TEST_F(WorkingTuningPoints, WordsAreTheTuningBlocksRawWords) {
  // Each word is built high byte first: 0x80, 0x12 gives 0x8012. Indexes 7 and -1 lie just outside
  // the seven points and read as 0.
  EXPECT_EQ(WorkingTuningPointWord(0), 0x0010);
  EXPECT_EQ(WorkingTuningPointWord(2), 0x8012);
  EXPECT_EQ(WorkingTuningPointWord(6), 0x0016);
  EXPECT_EQ(WorkingTuningPointWord(7), 0);
  EXPECT_EQ(WorkingTuningPointWord(-1), 0);
}

TEST_F(WorkingTuningPoints, TuningStartsAtTheWorkingCodeplugsPointZero) {
  UseWorkingCodeplugTuningPoints();
  radioService.AttachPort(port.get());
  AttachSoftpots();
  ASSERT_EQ(StartTuning(0), 1);
  // The last two bytes are point 0's word, 0x0010. The bytes add up to 0x125, so the check byte is
  // 0xFF - 0x25 = 0xDA.
  const std::vector<std::uint8_t> pointZero = WithCheck({0xF4, 0x21, 0x00, 0x00, 0x10});
  ASSERT_EQ(radio.Requests().size(), 2u);
  EXPECT_EQ(radio.Requests()[1], pointZero);
}

}  // namespace
}  // namespace kvt::test
