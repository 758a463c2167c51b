// The message-pump hook: the window system's turn while the program waits.
#pragma once
// Handing control to the window system while the program waits: the serial
// driver calls PumpMessages between looks at the clock during a timed wait,
// so that windows keep being served. Without a window system there is
// nothing to serve and it returns at once; the GUI layer (or a test) plugs
// its own pump in.

#include <functional>

namespace kvt {

// Handles every message that is waiting, then returns.
void PumpMessages();

// Returns the hook it replaces; an empty hook restores the default, which
// does nothing.
using MessagePumpHook = std::function<void()>;
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook);

}  // namespace kvt
