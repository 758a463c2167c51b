// The serial port object and the deadlines, on a real pseudo-terminal.

#include "rif/dazided.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/comm.h"
#include "tests/platform/pseudo_terminal.h"

namespace kvt {
namespace {

using test::ComDevice;
using test::PseudoTerminal;

class SerialPortTest : public ::testing::Test {
protected:
  SerialPortTest() : previousDiagnostics_(SetCommDiagnosticHook([](const std::string&) {})) {}
  ~SerialPortTest() override {
    CommCloseAll();
    SetCommDiagnosticHook(previousDiagnostics_);
  }

  // Reads like the frame layer: GetByte, and while nothing is waiting,
  // WaitForByte until the deadline.
  static int ReadBefore(C_SERIAL_PORT& port, Deadline deadline) {
    for (;;) {
      const int b = port.GetByte();
      if (b != -1) return b;
      if (DeadlinePassed(deadline)) return -1;
      port.WaitForByte(deadline);
    }
  }

  PseudoTerminal pty;
  ComDevice com1{1, pty.SlavePath()};

private:
  CommDiagnosticHook previousDiagnostics_;
};

TEST_F(SerialPortTest, AHealthyPortIs9600EightNoneOneWithoutFlowControl) {
  C_SERIAL_PORT port(0, 9600);
  EXPECT_EQ(port.TakeErrors(), 0);
  EXPECT_EQ(port.TakeErrors(), 0);
  const termios t = pty.LineSetting();
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS));
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
  const DCB& dcb = port.DriverPort()->data->dcb;
  EXPECT_EQ(dcb.fOutxDsrFlow | dcb.fDtrflow | dcb.fOutxCtsFlow | dcb.fRtsflow | dcb.fOutX | dcb.fInX, 0);
}

TEST_F(SerialPortTest, BaudIsWidenedWithItsSign) {
  // 57600 does not fit 16 signed bits; its bit pattern reaches the line.
  C_SERIAL_PORT port(0, static_cast<std::int16_t>(-7936));
  EXPECT_EQ(port.TakeErrors(), 0);
  const termios t = pty.LineSetting();
  EXPECT_EQ(cfgetospeed(&t), B57600);
}

TEST_F(SerialPortTest, EveryByteValuePassesBothWays) {
  C_SERIAL_PORT port(0, 9600);
  ASSERT_EQ(port.TakeErrors(), 0);
  EXPECT_EQ(port.GetByte(), -1) << "empty: -1, never -8";

  const std::vector<std::uint8_t> all = test::AllByteValues();
  for (std::uint8_t b : all) EXPECT_EQ(port.PutByte(b), 1);
  EXPECT_EQ(pty.Receive(257, 300), all);

  pty.Send(all);
  std::vector<std::uint8_t> got;
  Deadline d;
  SetDeadline(d, 2000);
  for (int b; got.size() < 256 && (b = ReadBefore(port, d)) != -1;) {
    got.push_back(static_cast<std::uint8_t>(b));
  }
  EXPECT_EQ(got, all);
  EXPECT_EQ(port.GetByte(), -1);
  EXPECT_EQ(port.TakeErrors(), 0);
}

TEST_F(SerialPortTest, APortThatDidNotOpenAnswersNothing) {
  ComDevice missing(2, "/nonexistent/tty");
  C_SERIAL_PORT port(1, 9600);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(port.TakeErrors(), kPortOpenFailed) << "sticky";
  EXPECT_EQ(port.PutByte(0x55), 0);
  EXPECT_EQ(port.GetByte(), -1);
  EXPECT_EQ(port.DriverPort()->status, COMM_NO_SUCH_PORT);

  // The frame layer waits out its time-out on it without spinning.
  const double cpu = test::ProcessCpuMs();
  const std::int64_t start = ClockMs();
  Deadline d;
  SetDeadline(d, 100);
  EXPECT_EQ(ReadBefore(port, d), -1);
  EXPECT_GE(ClockMs() - start, 100);
  EXPECT_LT(test::ProcessCpuMs() - cpu, 20.0);
}

TEST_F(SerialPortTest, APortInUseDoesNotOpenTwice) {
  auto first = std::make_unique<C_SERIAL_PORT>(0, 9600);
  ASSERT_EQ(first->TakeErrors(), 0);
  {
    C_SERIAL_PORT second(0, 9600);
    EXPECT_EQ(second.TakeErrors(), kPortOpenFailed);
    EXPECT_EQ(second.DriverPort()->status, COMM_ALREADY_OPEN);
  }
  EXPECT_EQ(first->PutByte(0x7E), 1) << "the first one is untouched";
  EXPECT_EQ(pty.Receive(1), std::vector<std::uint8_t>{0x7E});
  first.reset();
  C_SERIAL_PORT again(0, 9600);
  EXPECT_EQ(again.TakeErrors(), 0) << "deleting a port releases the device";
}

TEST_F(SerialPortTest, DeletingAPortWhoseLineSettingFailedReleasesTheDevice) {
  // A port can open its device and still fail in its line setting; a speed
  // the terminal lacks does that.
  {
    C_SERIAL_PORT port(0, static_cast<std::int16_t>(0xFF23));
    EXPECT_EQ(port.TakeErrors(), kPortOpenFailed);
    EXPECT_EQ(port.DriverPort()->status, COMM_BAD_BAUD);
  }
  C_SERIAL_PORT again(0, 9600);
  EXPECT_EQ(again.TakeErrors(), 0);
}

TEST_F(SerialPortTest, WaitForByteReturnsWhenAByteArrives) {
  C_SERIAL_PORT port(0, 9600);
  ASSERT_EQ(port.TakeErrors(), 0);
  // Taken before the sender starts its pause, so that a late start of this
  // thread cannot make the wait look shorter than it was.
  const std::int64_t start = ClockMs();
  std::thread sender([this] {
    ::usleep(50000);
    pty.Send({0x3C});
  });
  Deadline d;
  SetDeadline(d, 3000);
  EXPECT_EQ(ReadBefore(port, d), 0x3C);
  sender.join();
  const std::int64_t took = ClockMs() - start;
  EXPECT_GE(took, 40);
  EXPECT_LT(took, 1000);
}

TEST_F(SerialPortTest, WaitForByteSleepsToTheDeadlineWithoutSpinning) {
  C_SERIAL_PORT port(0, 9600);
  ASSERT_EQ(port.TakeErrors(), 0);
  const double cpu = test::ProcessCpuMs();
  const std::int64_t start = ClockMs();
  Deadline d;
  SetDeadline(d, 200);
  EXPECT_EQ(ReadBefore(port, d), -1);
  const std::int64_t took = ClockMs() - start;
  EXPECT_GE(took, 200);
  EXPECT_LT(took, 400);
  EXPECT_LT(test::ProcessCpuMs() - cpu, 20.0) << "a wait of 200 ms must sleep, not poll";
}

// A hung-up line (the adapter pulled) is told at once, not waited out like a
// silent radio, and stays told until the device can be opened again.
TEST_F(SerialPortTest, AHungUpLineIsToldAtOnce) {
  C_SERIAL_PORT port(0, 9600);
  ASSERT_EQ(port.TakeErrors(), 0);
  pty.CloseMaster();
  const std::int64_t start = ClockMs();
  Deadline d;
  SetDeadline(d, 1000);
  EXPECT_EQ(ReadBefore(port, d), kByteDeviceGone);
  EXPECT_LT(ClockMs() - start, 200);
  EXPECT_EQ(port.TakeErrors(), kPortDeviceGone);
  EXPECT_EQ(port.TakeErrors(), kPortDeviceGone) << "sticky";
  // A freed pseudo-terminal number is soon handed to another program's
  // terminal; the name must lead nowhere for the reopen to fail for certain.
  ComDevice nowhere{1, "/nonexistent/kvt-device-gone"};
  EXPECT_EQ(port.PutByte(1), 0) << "nowhere to send to";
  EXPECT_EQ(port.GetByte(), kByteDeviceGone);
}

// The device back under the same name: the next byte sent opens it again.
TEST_F(SerialPortTest, ADeviceThatIsBackIsOpenedAgainByTheNextByteSent) {
  C_SERIAL_PORT port(0, 9600);
  pty.CloseMaster();
  Deadline d;
  SetDeadline(d, 1000);
  ASSERT_EQ(ReadBefore(port, d), kByteDeviceGone);
  PseudoTerminal back;
  ComDevice again{1, back.SlavePath()};
  std::this_thread::sleep_for(std::chrono::milliseconds(C_SERIAL_PORT::kReopenIntervalMs + 20));
  EXPECT_EQ(port.PutByte(0x5A), 1);
  EXPECT_EQ(port.TakeErrors(), 0);
  EXPECT_EQ(back.Receive(1, 500), (std::vector<std::uint8_t>{0x5A}));
}

// A port record that the driver freed (CommCloseAll, as at exit) is never
// reached again through the port.
TEST_F(SerialPortTest, APortOutlivingItsDriverRecordDoesNotReachIt) {
  auto port = std::make_unique<C_SERIAL_PORT>(0, 9600);
  ASSERT_NE(port->DriverPort(), nullptr);
  CommCloseAll();
  EXPECT_EQ(port->DriverPort(), nullptr);
  EXPECT_EQ(port->GetByte(), kByteDeviceGone);
  port.reset();  // under AddressSanitizer: no use after free
}

TEST_F(SerialPortTest, WaitForBytePassedDeadlineReturnsAtOnce) {
  C_SERIAL_PORT port(0, 9600);
  // Far enough in the past that a wait of its distance stands out from any
  // delay a loaded machine adds.
  const std::int64_t start = ClockMs();
  port.WaitForByte(ClockMs() - 1000);
  EXPECT_LT(ClockMs() - start, 100);
}

TEST_F(SerialPortTest, APutBackByteEndsTheWait) {
  C_SERIAL_PORT port(0, 9600);
  ASSERT_EQ(UngetCommChar(port.DriverPort()->commId, 'q'), 0);
  const std::int64_t start = ClockMs();
  Deadline d;
  SetDeadline(d, 1000);
  port.WaitForByte(d);
  EXPECT_LT(ClockMs() - start, 100);
  EXPECT_EQ(port.GetByte(), 'q');
}

TEST(SerialDeadline, PassesOnlyWhenTheClockIsStrictlyBeyondIt) {
  // SetDeadline(d, 0) is now + 1, so it has passed only from now + 2 on.
  const std::int64_t before = ClockMs();
  Deadline d;
  SetDeadline(d, 0);
  const std::int64_t after = ClockMs();
  EXPECT_GE(d, before + 1);
  EXPECT_LE(d, after + 1);
  // Watch the edge go by; each look is bracketed by two clock readings so
  // that a look taken while the clock ticks is judged fairly.
  // Looks go on until one is taken wholly past the edge, so a test thread
  // that is preempted across the edge still sees the deadline passed.
  bool sawPassed = false;
  do {
    const std::int64_t t1 = ClockMs();
    const bool passed = DeadlinePassed(d);
    const std::int64_t t2 = ClockMs();
    if (t2 <= d) {
      EXPECT_FALSE(passed) << "clock " << t2 << " deadline " << d;
    }
    if (t1 > d) {
      EXPECT_TRUE(passed) << "clock " << t1 << " deadline " << d;
      sawPassed = true;
    }
  } while (!sawPassed && ClockMs() <= d + 1000);
  EXPECT_TRUE(sawPassed);

  SetDeadline(d, 100);
  EXPECT_GE(d, after + 101);
  EXPECT_FALSE(DeadlinePassed(d));
}

}  // namespace
}  // namespace kvt
