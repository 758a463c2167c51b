#include "rif/dazided.h"

#include <poll.h>

#include <cerrno>
#include <climits>
#include <new>

#include "mmi/c_msg.h"
#include "platform/clock.h"
#include "platform/comm.h"

namespace kvt {
namespace {

constexpr const char* kModule = "rif/dazided";
// No line is on record for this check; 0 marks it as the module's only one.
constexpr std::uint16_t kAssertNoCell = 0;

constexpr std::int16_t kDataBits = 8;
constexpr std::int16_t kStopBits = 1;

int PollTimeout(Deadline deadline) {
  // DeadlinePassed is strict: the deadline has passed one millisecond after it.
  const std::int64_t left = deadline + 1 - ClockMs();
  if (left <= 0) return 0;
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

}  // namespace

C_SERIAL_PORT* serialPort = nullptr;

C_SERIAL_PORT::C_SERIAL_PORT(std::int16_t portIndex, std::int16_t baud) {
  cell = new (std::nothrow) COMM_PORT*(nullptr);
  if (cell == nullptr) {
    AssertFailed(kModule, kAssertNoCell);
    flags |= kPortOpenFailed;
    return;
  }
  COMM_PORT* port = OpenCommPort(portIndex, baud, 'N', kDataBits, kStopBits);
  *cell = port;
  if (port->status != COMM_OK) {
    flags |= kPortOpenFailed;
    return;
  }
  port->operations.SetDtrDsrFlow(port, false);
  port->operations.SetRtsCtsFlow(port, false);
  port->operations.SetXonXoffFlow(port, false);
}

C_SERIAL_PORT::~C_SERIAL_PORT() {
  if (cell == nullptr) return;
  // Also a port whose open failed: its line setting may have failed on an
  // open device, which must not stay locked until the program ends.
  if (COMM_PORT* port = *cell) port->operations.Close(port);
  delete cell;
}

int C_SERIAL_PORT::PutByte(std::uint8_t byte) {
  if (flags & kPortOpenFailed) return 0;
  COMM_PORT* port = *cell;
  return port->operations.WriteChar(port, byte) == COMM_OK ? 1 : 0;
}

int C_SERIAL_PORT::GetByte() {
  if (flags & kPortOpenFailed) return -1;
  COMM_PORT* port = *cell;
  const std::int16_t result = port->operations.ReadChar(port);
  return result == COMM_SHORT_READ ? -1 : result;
}

std::uint16_t C_SERIAL_PORT::TakeErrors() {
  const std::uint16_t taken = flags;
  flags &= kPortOpenFailed;
  return taken;
}

void C_SERIAL_PORT::WaitForByte(Deadline deadline) {
  const COMM_PORT* port = DriverPort();
  if ((flags & kPortOpenFailed) || port == nullptr || port->data == nullptr) {
    SleepUntilPassed(deadline);
    return;
  }
  if (CommPendingUnget(port->commId)) return;
  const int fd = CommFileDescriptor(port->commId);
  if (fd < 0) {
    SleepUntilPassed(deadline);
    return;
  }
  while (const int timeout = PollTimeout(deadline)) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      // The device has gone: it will not deliver a byte before the deadline.
      SleepUntilPassed(deadline);
    }
    return;
  }
}

}  // namespace kvt
