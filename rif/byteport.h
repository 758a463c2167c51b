// C_BYTE_PORT: the byte port the frame layer talks to, and the deadlines.
#pragma once
// The byte port that the frame layer talks to, and the deadlines on which
// every time-out of the link is built.

#include <cstdint>

namespace kvt {

// A deadline in milliseconds on ClockMs(). Wider than the radio software's
// historical 32 bits so that it cannot wrap, with the same arithmetic.
using Deadline = std::int64_t;

// GetByte's answer for a device that has gone (unplugged, hung up): the
// driver's "no hardware".
inline constexpr int kByteDeviceGone = -14;

// deadline := now + n + 1
void SetDeadline(Deadline& deadline, std::int32_t n);
// True once the clock is strictly past the deadline.
bool DeadlinePassed(Deadline deadline);
// Sleeps, without spinning, until DeadlinePassed would be true.
void SleepUntilPassed(Deadline deadline);

class C_BYTE_PORT {
public:
  // 1 when the byte was queued for sending, 0 when it was not.
  virtual int PutByte(std::uint8_t byte) = 0;
  // The next received byte 0..255, -1 when none is waiting, or
  // kByteDeviceGone when the device has gone and none can come.
  virtual int GetByte() = 0;
  // The accumulated error flags; clears all but the sticky ones.
  virtual std::uint16_t TakeErrors() = 0;
  // Blocks until a byte may be waiting or the deadline has passed, so that a
  // caller polling GetByte towards a deadline does not spin. Returns at once
  // where the port cannot wait.
  virtual void WaitForByte(Deadline /*deadline*/) {}

protected:
  ~C_BYTE_PORT() = default;
};

}  // namespace kvt
