// A serial device that goes away under the link (a USB adapter pulled, the
// line hung up) is said at once and plainly, and the next command after it is
// back goes through without restarting anything.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "rif/service.h"
#include "tests/rif/link_support.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {
namespace {

class DeviceGone : public ::testing::Test {
protected:
  void SetUp() override {
    previousDiagnostics_ = SetCommDiagnosticHook([](const std::string&) {});
    ASSERT_FALSE(directory_.Path().empty());
    link_ = directory_.File("radio");
    PlugIn();
    port_ = OpenSerialPort(link_);
    ASSERT_EQ(port_->TakeErrors(), 0);
    service_.AttachPort(port_.get());
    errorRecord = C_ERROR_RECORD{};
  }
  void TearDown() override {
    service_.AttachPort(nullptr);
    port_.reset();
    radio_.reset();
    SetCommDiagnosticHook(previousDiagnostics_);
  }

  // A radio on a new pseudo-terminal under the one device name.
  void PlugIn() {
    radio_ = std::make_unique<sim::RadioSim>();
    ASSERT_TRUE(radio_->Ok());
    ::unlink(link_.c_str());
    ASSERT_EQ(::symlink(radio_->SlavePath().c_str(), link_.c_str()), 0);
  }
  void PullOut() { radio_.reset(); }

  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& b : recorder_.Boxes()) out.push_back({b.caption.value_or("?"), b.text});
    return out;
  }

  ScratchFolder directory_{"kvt-gone"};
  std::string link_;
  std::unique_ptr<sim::RadioSim> radio_;
  MessageRecorder recorder_;
  FakeMessageTable table_{NumberTexts()};
  std::unique_ptr<C_SERIAL_PORT> port_;
  C_RADIO_SERVICE service_;
  CommDiagnosticHook previousDiagnostics_;
};

TEST_F(DeviceGone, IsSaidAtOnceOnEveryCommandAndTheNextOneAfterItIsBackGoesThrough) {
  std::string text;
  ASSERT_EQ(service_.ReadSerialNumber(text), 1);
  recorder_.Clear();

  PullOut();
  for (int command = 0; command < 2; ++command) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(service_.ReadSerialNumber(text), 0);
    EXPECT_LT(ElapsedMs(start), 250) << "a gone device is not waited for like a silent radio";
    EXPECT_EQ(service_.TakeResult(), LINK_PORT_ERROR);
    EXPECT_EQ(errorRecord.category, kErrorCategorySerial);
    EXPECT_EQ(errorRecord.detail, kErrorPortNotAvailable);
  }
  // One box per command, each saying what happened.
  EXPECT_EQ(Boxes(), (std::vector<Box>{Msg(431), Msg(431)}));
  EXPECT_EQ(port_->TakeErrors() & kPortDeviceGone, kPortDeviceGone);

  PlugIn();
  std::this_thread::sleep_for(std::chrono::milliseconds(C_SERIAL_PORT::kReopenIntervalMs + 20));
  recorder_.Clear();
  EXPECT_EQ(service_.ReadSerialNumber(text), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(port_->TakeErrors(), 0);
}

}  // namespace
}  // namespace kvt::test
