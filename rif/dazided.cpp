#include "rif/dazided.h"

#include <poll.h>

#include <cerrno>
#include <climits>
#include <new>

#include "mmi/frame/c_msg.h"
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

C_SERIAL_PORT::C_SERIAL_PORT(std::int16_t portIndex, std::int16_t baud) : portIndex_(portIndex), baud_(baud) {
  cell = new (std::nothrow) COMM_PORT*(nullptr);
  if (cell == nullptr) {
    AssertFailed(kModule, kAssertNoCell);
    flags |= kPortOpenFailed;
    return;
  }
  // The driver frees its records at exit (and CommCloseAll) whoever holds
  // them; the cell learns of it.
  CommWatchCell(cell);
  COMM_PORT* port = OpenCommPort(portIndex, baud, 'N', kDataBits, kStopBits);
  *cell = port;
  if (port->status != COMM_OK) {
    flags |= kPortOpenFailed;
    return;
  }
  SwitchFlowControlOff(port);
}

C_SERIAL_PORT::~C_SERIAL_PORT() {
  if (cell == nullptr) return;
  CommForgetCell(cell);
  // Also a port whose open failed: its line setting may have failed on an
  // open device, which must not stay locked until the program ends.
  if (COMM_PORT* port = *cell) port->operations.Close(port);
  delete cell;
}

void C_SERIAL_PORT::SwitchFlowControlOff(COMM_PORT* port) {
  port->operations.SetDtrDsrFlow(port, false);
  port->operations.SetRtsCtsFlow(port, false);
  port->operations.SetXonXoffFlow(port, false);
}

bool C_SERIAL_PORT::NoteGone(const COMM_PORT* port) {
  if (port == nullptr || port->data == nullptr || CommDeviceGone(port->commId)) flags |= kPortDeviceGone;
  return (flags & kPortDeviceGone) != 0;
}

void C_SERIAL_PORT::Reopen() {
  const std::int64_t now = ClockMs();
  if (now - lastReopen_ < kReopenIntervalMs && lastReopen_ != 0) return;
  lastReopen_ = now;
  if (COMM_PORT* old = *cell) old->operations.Close(old);
  COMM_PORT* port = OpenCommPort(portIndex_, baud_, 'N', kDataBits, kStopBits);
  if (port->status != COMM_OK) {
    // Not back yet: the record of the failed open goes at once.
    port->operations.Close(port);
    if (*cell == port) *cell = nullptr;
    return;
  }
  *cell = port;
  SwitchFlowControlOff(port);
  flags &= static_cast<std::uint16_t>(~kPortDeviceGone);
}

int C_SERIAL_PORT::PutByte(std::uint8_t byte) {
  if (flags & kPortOpenFailed) return 0;
  if (flags & kPortDeviceGone) {
    Reopen();
    if (flags & kPortDeviceGone) return 0;
  }
  COMM_PORT* port = *cell;
  if (port == nullptr) {
    flags |= kPortDeviceGone;
    return 0;
  }
  if (port->operations.WriteChar(port, byte) == COMM_OK) return 1;
  NoteGone(port);
  return 0;
}

int C_SERIAL_PORT::GetByte() {
  if (flags & kPortOpenFailed) return -1;
  if (flags & kPortDeviceGone) return kByteDeviceGone;
  COMM_PORT* port = *cell;
  if (port == nullptr) {
    flags |= kPortDeviceGone;
    return kByteDeviceGone;
  }
  const std::int16_t result = port->operations.ReadChar(port);
  if (result != COMM_SHORT_READ) return result;
  return NoteGone(port) ? kByteDeviceGone : -1;
}

std::uint16_t C_SERIAL_PORT::TakeErrors() {
  const std::uint16_t taken = flags;
  flags &= kPortOpenFailed | kPortDeviceGone;
  return taken;
}

void C_SERIAL_PORT::WaitForByte(Deadline deadline) {
  if (flags & kPortDeviceGone) return;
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
    // A hang-up or an error on the device: it has gone (a hung-up line
    // also reports input, of which none can be read).
    if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) flags |= kPortDeviceGone;
    return;
  }
}

}  // namespace kvt
