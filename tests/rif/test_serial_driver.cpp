// The serial port driver on a real pseudo-terminal.

#include "rif/commdrv.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/platform/pseudo_terminal.h"

namespace kvt {
namespace {

using test::ComDevice;
using test::PseudoTerminal;

// Compares addresses and does not look into the port it is given, so the answer depends on the
// list alone.
bool IsListed(const COMM_PORT* port) {
  for (const COMM_PORT* p = CommPortList(); p != nullptr; p = p->next) {
    if (p == port) return true;
  }
  return false;
}

int ListLength() {
  int n = 0;
  for (const COMM_PORT* p = CommPortList(); p != nullptr; p = p->next) ++n;
  return n;
}

// Gives each test a pseudo-terminal that the driver sees as COM1, and a diagnostic hook that
// swallows messages. Queue sizes, hooks, allocator and the port list belong to the whole process
// and outlive a test, so the destructor has to put them back.
class SerialDriverTest : public ::testing::Test {
protected:
  SerialDriverTest() : previousDiagnostics_(SetCommDiagnosticHook([](const std::string&) {})) {}
  ~SerialDriverTest() override {
    // Runs before the members are destroyed, so the ports are closed while the pseudo-terminal and
    // its COM1 entry still exist.
    CommCloseAll();
    CommSetQueueSizes(COMM_DEFAULT_QUEUE_SIZE, COMM_DEFAULT_QUEUE_SIZE);
    CommSetYieldHook(nullptr);
    CommSetAllocator(nullptr);
    SetCommDiagnosticHook(previousDiagnostics_);
  }

  // Index 0 is COM1. A record comes back even when the open fails, so the tests judge by its
  // status and not by a null pointer.
  static COMM_PORT* Open(std::int32_t baud = 9600, char parity = 'N', std::int16_t dataBits = 8,
                         std::int16_t stopBits = 1) {
    return OpenCommPort(0, baud, parity, dataBits, stopBits);
  }

  // Waits until the receive queue holds n bytes.
  static void AwaitReceived(COMM_PORT* port, std::int16_t n) {
    // After two seconds the wait ends without a word; missing bytes then show up as failures in
    // the expectations that follow the call.
    const std::int64_t end = ClockMs() + 2000;
    while (port->operations.RxQueueCount(port) < n && ClockMs() < end) ::usleep(1000);
  }

  // Must stay declared before com1, whose initializer asks it for the slave path.
  PseudoTerminal pty;
  ComDevice com1{1, pty.SlavePath()};

private:
  CommDiagnosticHook previousDiagnostics_;
};

// COM4 is index 3 and COM1 index 0, and commId equals the index. Both names lead to the same
// pseudo-terminal, which is opened under one name at a time.
TEST_F(SerialDriverTest, PortIndexCountsFromCom1) {
  ComDevice com4(4, pty.SlavePath());
  COMM_PORT* port = OpenCommPort(3, 9600, 'N', 8, 1);
  EXPECT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->commId, 3);
  EXPECT_EQ(port->portIndex, 3);
  EXPECT_EQ(port->driverKind, COMM_DRIVER_WINDOWS);
  EXPECT_NE(port->data, nullptr);
  EXPECT_TRUE(IsListed(port));
  EXPECT_EQ(port->operations.Close(port), COMM_OK);
  EXPECT_EQ(ListLength(), 0);

  port = OpenCommPort(0, 9600, 'N', 8, 1);
  EXPECT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->commId, 0);
}

// The line setting is checked in two places: the termios of the terminal, which is what really
// took effect, and the DCB that the driver keeps in the port's data block.
TEST_F(SerialDriverTest, OpenSetsTheLineAndPreparesTheBlock) {
  COMM_PORT* port = Open(1200, 'N', 8, 2);
  ASSERT_EQ(port->status, COMM_OK);
  const termios t = pty.LineSetting();
  EXPECT_EQ(cfgetospeed(&t), B1200);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_cflag & PARENB);

  const DCB& dcb = port->data->dcb;
  EXPECT_EQ(dcb.BaudRate, 1200);
  EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
  EXPECT_EQ(dcb.fBinary, 1);
  EXPECT_EQ(dcb.XonChar, 0x11);
  EXPECT_EQ(dcb.XoffChar, 0x13);
  // Both limits equal a quarter of the 1050-byte queue, rounded down: 1050 / 4 = 262.5.
  EXPECT_EQ(dcb.XonLim, 262);
  EXPECT_EQ(dcb.XoffLim, 262);
  EXPECT_EQ(port->data->inQueueSize, 1050);
  EXPECT_EQ(port->data->outQueueSize, 1050);
}

TEST_F(SerialDriverTest, LineSettingsAreJudged) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  struct Case {
    std::int32_t baud;
    char parity;
    std::int16_t dataBits;
    std::int16_t stopBits;
    std::int16_t result;
  };
  // 57600 passes and 57601 does not, which pins the upper limit exactly. The negative speed is the
  // same 57600 seen through 16 signed bits, 57600 - 65536 = -7936. Stop bits 0 and 3 lie just
  // outside the accepted 1 and 2. A size of 264 is 256 + 8, so cutting it to one byte before the
  // check would turn it into a valid 8.
  const Case cases[] = {
      {57600, 'N', 8, 1, COMM_OK},
      {57601, 'N', 8, 1, COMM_BAD_BAUD},
      {115200, 'N', 8, 1, COMM_BAD_BAUD},
      {-7936, 'N', 8, 1, COMM_OK},  // 57600 as a signed 16-bit value
      // The two high speed codes pass the driver; a terminal has no such speed.
      {0xFF23, 'N', 8, 1, COMM_BAD_BAUD},
      {0xFF27, 'N', 8, 1, COMM_BAD_BAUD},
      {9600, 'n', 8, 1, COMM_OK},
      {9600, 'X', 8, 1, COMM_BAD_PARITY},
      {9600, 'N', 8, 0, COMM_BAD_STOP_BITS},
      {9600, 'N', 8, 3, COMM_BAD_STOP_BITS},
      {9600, 'N', 9, 1, COMM_BAD_DATA_BITS},
      {9600, 'N', 264, 1, COMM_BAD_DATA_BITS},  // must not pass as 8
  };
  for (const Case& c : cases) {
    // Without this, a status left by the case before could be taken for the result of this one.
    port->operations.ClearStatus(port);
    EXPECT_EQ(port->operations.SetLine(port, c.baud, c.parity, c.dataBits, c.stopBits), c.result)
        << c.baud << ' ' << c.parity << ' ' << c.dataBits << ' ' << c.stopBits;
    EXPECT_EQ(port->status, c.result);
  }
  // The driver takes these letters in either case; whether the line can
  // carry a parity bit is the device's to say, and a pseudo-terminal has
  // none to carry.
  for (const char letter : {'E', 'e', 'O', 'o', 'M', 'm', 'S', 's'}) {
    port->operations.ClearStatus(port);
    EXPECT_NE(port->operations.SetLine(port, 9600, letter, 8, 1), COMM_BAD_PARITY) << letter;
  }
  // A refused setting leaves the one in force.
  port->operations.ClearStatus(port);
  // 2400 differs from the 9600 of the open, and the refused call brings a new speed along with its
  // bad parity. If the speed were applied before the parity was judged, 4800 would show in the DCB
  // or on the terminal.
  ASSERT_EQ(port->operations.SetLine(port, 2400, 'N', 8, 1), COMM_OK);
  EXPECT_EQ(port->operations.SetLine(port, 4800, 'X', 8, 1), COMM_BAD_PARITY);
  EXPECT_EQ(port->data->dcb.BaudRate, 2400);
  const termios t = pty.LineSetting();
  EXPECT_EQ(cfgetospeed(&t), B2400);
}

// The device is already open when parity X is refused, so the record keeps its data block and
// still receives. A status other than COMM_OK therefore does not mean that the port is closed; a
// failed open, by contrast, leaves data null.
TEST_F(SerialDriverTest, AFailedLineSettingLeavesThePortOpen) {
  COMM_PORT* port = Open(9600, 'X', 8, 1);
  EXPECT_EQ(port->status, COMM_BAD_PARITY);
  EXPECT_NE(port->data, nullptr);
  pty.Send({0x42});
  AwaitReceived(port, 1);
  EXPECT_EQ(port->operations.ReadChar(port), 0x42);
}

TEST_F(SerialDriverTest, BytesAndBlocksBothWays) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->operations.ReadChar(port), COMM_SHORT_READ);
  EXPECT_EQ(port->status, COMM_OK) << "an empty queue is no error";

  EXPECT_EQ(port->operations.WriteChar(port, 0xA5), COMM_OK);
  // 0x11 and 0x13 are the XON and XOFF characters of the DCB. With software flow control off they
  // must cross the line as plain data, as must 0xFF.
  const std::vector<std::uint8_t> block = {1, 2, 3, 0x11, 0x13, 0xFF};
  EXPECT_EQ(port->operations.WriteBlock(port, block.data(), 6), COMM_OK);
  EXPECT_EQ(port->lastCount, 6);
  EXPECT_EQ(pty.Receive(7), (std::vector<std::uint8_t>{0xA5, 1, 2, 3, 0x11, 0x13, 0xFF}));

  pty.Send({9, 8, 7, 6});
  AwaitReceived(port, 4);
  std::uint8_t buffer[8] = {};
  EXPECT_EQ(port->operations.ReadBlock(port, buffer, 3), COMM_OK);
  EXPECT_EQ(port->lastCount, 3);
  // Four bytes came in and three are taken, so a request for five finds one. The call returns
  // COMM_SHORT_READ, lastCount tells how many bytes are valid, and the offset of 3 joins the two
  // reads in the buffer.
  EXPECT_EQ(port->operations.ReadBlock(port, buffer + 3, 5), COMM_SHORT_READ);
  EXPECT_EQ(port->lastCount, 1);
  EXPECT_EQ(port->status, COMM_OK) << "a short read is not stored";
  EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 4), (std::vector<std::uint8_t>{9, 8, 7, 6}));
}

TEST_F(SerialDriverTest, ABlockLargerThanTheFreeTransmitSpaceIsReported) {
  // Set before the open, because the port made next takes its transmit queue size from here.
  CommSetQueueSizes(COMM_DEFAULT_QUEUE_SIZE, 40);
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->operations.TxQueueFree(port), 40);
  const std::vector<std::uint8_t> block(100, 0x33);
  // Of the 100 bytes 40 fit; the other 60 are not sent later, so a caller has to go by lastCount
  // to send the rest. Unlike a short read, a short write is also stored in status.
  EXPECT_EQ(port->operations.WriteBlock(port, block.data(), 100), COMM_SHORT_WRITE);
  EXPECT_EQ(port->lastCount, 40);
  EXPECT_EQ(port->status, COMM_SHORT_WRITE);
  EXPECT_EQ(pty.Receive(100, 200).size(), 40u);
}

TEST_F(SerialDriverTest, QueueLevels) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->operations.RxQueueCount(port), 0);
  EXPECT_EQ(port->operations.RxQueueFree(port), 1050);
  EXPECT_EQ(port->operations.TxQueueCount(port), 0);
  EXPECT_EQ(port->operations.TxQueueFree(port), 1050);
  pty.Send(std::vector<std::uint8_t>(25, 0));
  AwaitReceived(port, 25);
  // Count and free space add up to the queue size: 25 + 1025 = 1050.
  EXPECT_EQ(port->operations.RxQueueCount(port), 25);
  EXPECT_EQ(port->operations.RxQueueFree(port), 1025);
  EXPECT_EQ(port->operations.FlushTx(port), COMM_OK);
}

TEST_F(SerialDriverTest, FlowControlSwitches) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  // Each switch has to change both the terminal and the DCB copy, so both are looked at after
  // switching on, and the terminal again after switching off.
  EXPECT_EQ(port->operations.SetXonXoffFlow(port, true), COMM_OK);
  EXPECT_EQ(port->operations.SetRtsCtsFlow(port, true), COMM_OK);
  termios t = pty.LineSetting();
  EXPECT_TRUE(t.c_iflag & IXON);
  EXPECT_TRUE(t.c_iflag & IXOFF);
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  EXPECT_EQ(port->data->dcb.fOutX, 1);
  EXPECT_EQ(port->data->dcb.fOutxCtsFlow, 1);

  EXPECT_EQ(port->operations.SetXonXoffFlow(port, false), COMM_OK);
  EXPECT_EQ(port->operations.SetRtsCtsFlow(port, false), COMM_OK);
  t = pty.LineSetting();
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
  EXPECT_FALSE(t.c_cflag & CRTSCTS);

  // A terminal has no DTR/DSR handshake: refused, stored, setting kept.
  EXPECT_EQ(port->operations.SetDtrDsrFlow(port, true), COMM_OTHER_ERROR);
  EXPECT_EQ(port->status, COMM_OTHER_ERROR);
  EXPECT_EQ(port->data->dcb.fOutxDsrFlow, 0);
  EXPECT_EQ(port->operations.SetDtrDsrFlow(port, false), COMM_OK);

  // The DCB stores these two lines in reverse: passing false, to drop the line, sets its disable
  // field to 1.
  EXPECT_EQ(port->operations.SetDtrLine(port, false), COMM_OK);
  EXPECT_EQ(port->data->dcb.fDtrDisable, 1);
  EXPECT_EQ(port->operations.SetRtsLine(port, false), COMM_OK);
  EXPECT_EQ(port->data->dcb.fRtsDisable, 1);
}

TEST_F(SerialDriverTest, LineErrorsAreKeptUntilCleared) {
  CommSetQueueSizes(COMM_DEFAULT_QUEUE_SIZE, 10);
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  const std::vector<std::uint8_t> block(20, 1);
  // More than the transmit queue takes: the comm services note CE_TXFULL.
  WriteComm(port->commId, block.data(), 20);
  // The result is 0 because CE_TXFULL is outside the four errors this call reports. The call still
  // collects it into the data block's lineErrors, where later calls must add to it and not
  // overwrite it, until ClearLineErrors sets the field to 0.
  EXPECT_EQ(port->operations.LineErrors(port), 0) << "only break, framing, overrun, parity";
  EXPECT_EQ(port->data->lineErrors & CE_TXFULL, CE_TXFULL) << "gathered, not lost";
  EXPECT_EQ(port->operations.LineErrors(port), 0);
  EXPECT_EQ(port->data->lineErrors & CE_TXFULL, CE_TXFULL) << "kept over later looks";
  EXPECT_EQ(port->operations.ClearLineErrors(port), COMM_OK);
  EXPECT_EQ(port->data->lineErrors, 0);
}

TEST_F(SerialDriverTest, ModemLinesAndTheSlotsThisDriverLeavesEmpty) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  EXPECT_EQ(port->operations.ModemLines(port), 0);
  // Slots without a function of this driver still hold one that can be called; it returns
  // COMM_NOT_SUPPORTED and stores it in status, so callers need no null test.
  EXPECT_EQ(port->operations.PeekChar(port), COMM_NOT_SUPPORTED);
  EXPECT_EQ(port->operations.Reserved(port), COMM_NOT_SUPPORTED);
  EXPECT_EQ(port->status, COMM_NOT_SUPPORTED);
  EXPECT_EQ(port->operations.ClearStatus(port), COMM_OK);
  EXPECT_EQ(port->status, COMM_OK);
}

TEST_F(SerialDriverTest, FailedOpensAreCodedAndKeepTheDefaults) {
  COMM_PORT* first = Open();
  ASSERT_EQ(first->status, COMM_OK);
  // The first port still holds the device, so a second open of the same index is refused with a
  // code of its own, distinct from that of a missing device.
  EXPECT_EQ(Open()->status, COMM_ALREADY_OPEN) << "in use";

  ComDevice missing(2, "/nonexistent/tty");
  COMM_PORT* port = OpenCommPort(1, 9600, 'N', 8, 1);
  EXPECT_EQ(port->status, COMM_NO_SUCH_PORT);
  EXPECT_EQ(port->data, nullptr);
  EXPECT_EQ(port->commId, -1);
  EXPECT_TRUE(IsListed(port)) << "released by its Close or at exit";

  std::uint8_t byte = 0;
  // The calls run in this order while the array is being built, before the loop looks at any
  // result. With no data block behind the port, each must end in the default function and not
  // touch data, which is null.
  const std::pair<const char*, std::int16_t> calls[] = {
      {"ReadChar", port->operations.ReadChar(port)},
      {"WriteChar", port->operations.WriteChar(port, 1)},
      {"SetLine", port->operations.SetLine(port, 9600, 'N', 8, 1)},
      {"SetXonXoffFlow", port->operations.SetXonXoffFlow(port, false)},
      {"SetDtrLine", port->operations.SetDtrLine(port, true)},
      {"TxQueueFree", port->operations.TxQueueFree(port)},
      {"RxQueueCount", port->operations.RxQueueCount(port)},
      {"FlushTx", port->operations.FlushTx(port)},
      {"ReadBlock", port->operations.ReadBlock(port, &byte, 1)},
      {"WriteBlock", port->operations.WriteBlock(port, &byte, 1)},
      {"SendBreak", port->operations.SendBreak(port, 10)},
      {"ModemLines", port->operations.ModemLines(port)},
      {"LineErrors", port->operations.LineErrors(port)},
      {"ClearLineErrors", port->operations.ClearLineErrors(port)},
  };
  for (const auto& [what, result] : calls) EXPECT_EQ(result, COMM_NOT_SUPPORTED) << what;
  EXPECT_EQ(port->status, COMM_NOT_SUPPORTED);
  // A port whose open failed is treated like a null port here, with the same result code.
  EXPECT_EQ(COMM_PORT::EnableNotification(port, 1, 1, 1, 0), COMM_NO_PORT_GIVEN);

  // The list also holds the records of the earlier opens, so the count is compared before and
  // after and not with a fixed number.
  const int before = ListLength();
  EXPECT_EQ(port->operations.Close(port), COMM_OK);
  EXPECT_EQ(ListLength(), before - 1);
}

TEST_F(SerialDriverTest, NoPermissionIsAnOtherError) {
  // This replacement is process-wide and the fixture's destructor does not undo it, so the test
  // restores the previous function right after the open, ahead of the expectation.
  const CommOpenFunction previous = SetCommOpenFunction([](const char*, int) {
    errno = EACCES;
    return -1;
  });
  COMM_PORT* port = Open();
  SetCommOpenFunction(previous);
  EXPECT_EQ(port->status, COMM_OTHER_ERROR);
}

// Print is passed as a plain function and has no way to carry state, so the lines collect here; a
// test must clear the vector before its report.
std::vector<std::string> printed;
void Print(const char* line) { printed.emplace_back(line); }

TEST_F(SerialDriverTest, DefaultReportSaysItIsNotSupported) {
  printed.clear();
  ComDevice missing(2, "/nonexistent/tty");
  COMM_PORT* port = OpenCommPort(1, 9600, 'N', 8, 1);
  EXPECT_EQ(port->operations.DumpState(port, Print), COMM_NOT_SUPPORTED);
  EXPECT_EQ(printed, (std::vector<std::string>{"Port dump not supported for this driver", ""}));
}

TEST_F(SerialDriverTest, PortReport) {
  printed.clear();
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  pty.Send({1, 2, 3});
  AwaitReceived(port, 3);
  EXPECT_EQ(port->operations.DumpState(port, Print), COMM_OK);
  // The exact size comes first as an ASSERT, since the indexing below would run past the end of a
  // shorter report. The XON and XOFF characters print in hexadecimal, and three waiting bytes
  // leave 1050 - 3 = 1047 free.
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(printed[0], "");
  EXPECT_EQ(printed[1], "Port type:  MS Windows  DCB Id: 0   BaudRate: 9600    ByteSize: 8  Parity: 0");
  EXPECT_EQ(printed[3], "Parity: 0  OutCtsFlow: 0  OutDsrFlow: 0  DtrDisable: 0  OutX: 0  InX: 0");
  EXPECT_EQ(printed[4], "fPeChar: 0 Null: 0  ChEvt: 0  DtrFlow: 0  RtsFlow: 0  XonChar: 11  XoffChar: 13");
  EXPECT_EQ(printed[5], "XonLim: 262   XoffLim: 262   PeChr: 00  EofChr: 00  EvtChr: 00  TxDelay: 0    ");
  EXPECT_EQ(printed[6], "RX count/free:     3/1047   TX count/free:     0/1050   BREAK/FE/OE/PE: 0000");
  EXPECT_EQ(printed[9], "CTSHOLD:0 DSRHOLD:0 RLSDHOLD:0 XOFFHOLD:0 XOFFSENT:0 EOF:0 TXIM:0 8250:0000");
}

int allocations;
void* NoMemory(std::size_t, std::size_t) { return nullptr; }
// Serves the first request, the port record, and refuses the data block that follows. The count
// runs on between calls, so allocations must be set to 0 before this is installed.
void* OnlyTheFirst(std::size_t n, std::size_t size) { return ++allocations == 1 ? std::calloc(n, size) : nullptr; }

TEST_F(SerialDriverTest, RunningOutOfMemoryGivesTheFallbackRecord) {
  CommSetAllocator(NoMemory);
  COMM_PORT* a = Open();
  COMM_PORT* b = Open();
  CommSetAllocator(nullptr);
  // Both failed opens hand out the same record, so its fields are shared by everyone who holds it.
  // Closing it takes it off the list, and the next shortage can put it back, as the second half
  // shows.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->status, COMM_NO_MEMORY);
  EXPECT_EQ(a->driverKind, COMM_DRIVER_NONE);
  EXPECT_EQ(a->commId, -1);
  EXPECT_EQ(a->data, nullptr);
  EXPECT_EQ(ListLength(), 1) << "listed once, however often it is handed out";
  EXPECT_EQ(a->operations.ReadChar(a), COMM_NOT_SUPPORTED);
  EXPECT_EQ(a->operations.Close(a), COMM_OK);  // unlinked, never freed
  EXPECT_EQ(ListLength(), 0);

  // Only the data block missing: the record goes back and the fallback comes.
  allocations = 0;
  CommSetAllocator(OnlyTheFirst);
  COMM_PORT* c = Open();
  CommSetAllocator(nullptr);
  EXPECT_EQ(c->status, COMM_NO_MEMORY);
  EXPECT_EQ(c->driverKind, COMM_DRIVER_NONE);
  // A length of 1 also shows that the record allocated first did not stay behind in the list.
  EXPECT_EQ(ListLength(), 1);
}

TEST_F(SerialDriverTest, CloseAllReleasesEveryPort) {
  ComDevice missing(2, "/nonexistent/tty");
  COMM_PORT* good = Open();
  ASSERT_EQ(good->status, COMM_OK);
  OpenCommPort(1, 9600, 'N', 8, 1);
  // The failed open counts too: its record stays listed until it is closed, and CommCloseAll has
  // to release it along with the working port.
  EXPECT_EQ(ListLength(), 2);
  CommCloseAll();
  EXPECT_EQ(ListLength(), 0);
  EXPECT_EQ(Open()->status, COMM_OK) << "the device was released";
}

// Records the tick count at every call of the yield hook.
std::vector<std::uint32_t> hookTicks;
std::int16_t hookResult = 0;
COMM_PORT* hookPort = nullptr;
// Keeps the port it was given and returns hookResult, through which a test steers the wait: 0 lets
// it go on, a negative value ends a timed wait.
std::int16_t RecordingHook(COMM_PORT* port) {
  hookTicks.push_back(CommTicks());
  hookPort = port;
  return hookResult;
}

TEST_F(SerialDriverTest, SendBreakHoldsTheBreakForTheTime) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  hookTicks.clear();
  hookResult = 0;
  CommSetYieldHook(RecordingHook);

  EXPECT_EQ(port->operations.SendBreak(port, 0), COMM_OK);
  EXPECT_TRUE(hookTicks.empty()) << "no wait for 0 ms";

  const std::uint32_t start = CommTicks();
  const double cpuBefore = test::ProcessCpuMs();
  EXPECT_EQ(port->operations.SendBreak(port, 60), COMM_OK);
  const std::uint32_t end = CommTicks();
  EXPECT_GE(end - start, 60u);
  // The lower bound is strict, because a break must not be shorter than asked; the upper one
  // leaves wide room for a loaded machine.
  EXPECT_LT(end - start, 500u);
  ASSERT_FALSE(hookTicks.empty());
  EXPECT_EQ(hookPort, port);
  // The wait starts its 60 ms somewhere between start and its first look, so
  // under load it may begin later than start: measure from that first look.
  for (std::uint32_t t : hookTicks) EXPECT_LT(t - hookTicks.front(), 60u) << "hook only before the end";
  // A wait that looped without sleeping would use up to the full 60 ms of processor time, twice
  // this limit.
  EXPECT_LT(test::ProcessCpuMs() - cpuBefore, 30.0) << "the wait sleeps between looks";
}

TEST_F(SerialDriverTest, ANegativeHookResultEndsATimedWait) {
  hookTicks.clear();
  hookResult = -1;
  CommSetYieldHook(RecordingHook);
  const std::uint32_t start = CommTicks();
  // The hook's own negative value comes back as the result after a single call, long before the
  // 1000 ms are over. A null port is allowed here.
  EXPECT_EQ(CommTimedWait(nullptr, 1000), -1);
  EXPECT_LT(CommTicks() - start, 100u);
  EXPECT_EQ(hookTicks.size(), 1u);

  // CommWaitTicks goes on whatever the hook says, and passes no port.
  static COMM_PORT dummy;
  // The wait above already left a null pointer in hookPort. Putting another address there first
  // makes the later check prove that the hook was called with null.
  hookPort = &dummy;
  const std::uint32_t after = CommWaitTicks(1);
  EXPECT_GE(after - start, 55u);
  EXPECT_EQ(hookPort, nullptr);
  // The vector was not cleared, so it still holds the one entry of the first wait; more than two
  // means the hook ran at least twice here although it returned -1 each time.
  EXPECT_GT(hookTicks.size(), 2u);
  hookResult = 0;
}

TEST_F(SerialDriverTest, EventsAndNotification) {
  COMM_PORT* port = Open();
  ASSERT_EQ(port->status, COMM_OK);
  EXPECT_EQ(CommEventByte(port), 0);
  EXPECT_EQ(CommTakeEvents(port), 0);
  EXPECT_EQ(COMM_PORT::EnableNotification(nullptr, 1, 1, 1, 0), COMM_NO_PORT_GIVEN);
  EXPECT_EQ(COMM_PORT::EnableNotification(port, 7, 10, 20, EV_RXCHAR), COMM_OK);
  EXPECT_EQ(port->data->notifyOn, 1);
  EXPECT_EQ(port->data->notifyWindow, 7);
  EXPECT_EQ(port->data->rxThreshold, 10);
  EXPECT_EQ(port->data->txThreshold, 20);
  EXPECT_EQ(port->data->eventMask, EV_RXCHAR);
  pty.Send({1});
  AwaitReceived(port, 1);
  port->operations.ReadChar(port);
  // CommEventByte looks without clearing, while CommTakeEvents returns the events and clears them,
  // so the order of these three lines matters.
  EXPECT_EQ(CommEventByte(port), EV_RXCHAR);
  EXPECT_EQ(CommTakeEvents(port), EV_RXCHAR);
  EXPECT_EQ(CommEventByte(port), 0);
  // Zeros in all arguments after the port are a valid call, which switches notification off.
  EXPECT_EQ(COMM_PORT::EnableNotification(port, 0, 0, 0, 0), COMM_OK);
  EXPECT_EQ(port->data->notifyOn, 0);
}

// Several results fall together in COMM_OTHER_ERROR, among them any unlisted value such as -99, so
// the original code cannot be recovered from it. IE_OPEN and IE_NOPEN differ by one letter but map
// to different codes.
TEST(SerialDriverErrors, MapTheResultsOfTheCommServices) {
  const std::pair<std::int16_t, std::int16_t> table[] = {
      {IE_BAUDRATE, COMM_BAD_BAUD},   {IE_BYTESIZE, COMM_BAD_DATA_BITS}, {IE_HARDWARE, COMM_NO_HARDWARE},
      {IE_MEMORY, COMM_NO_MEMORY},    {IE_OPEN, COMM_ALREADY_OPEN},      {IE_BADID, COMM_NO_SUCH_PORT},
      {IE_DEFAULT, COMM_OTHER_ERROR}, {IE_NOPEN, COMM_OTHER_ERROR},      {-99, COMM_OTHER_ERROR}};
  for (const auto& [windows, driver] : table) {
    EXPECT_EQ(CommErrorFromWindows(windows), driver) << windows;
  }
}

}  // namespace
}  // namespace kvt
