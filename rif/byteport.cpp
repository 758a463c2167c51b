#include "rif/byteport.h"

#include "platform/clock.h"

namespace kvt {

void SetDeadline(Deadline& deadline, std::int32_t n) { deadline = ClockMs() + n + 1; }

bool DeadlinePassed(Deadline deadline) { return ClockMs() > deadline; }

}  // namespace kvt
