/*
 * Holds one program-wide hook in a function-local static, and an empty hook makes the pump do
 * nothing.
 */
#include "platform/msgpump.h"

#include <utility>

namespace kvt {
namespace {
MessagePumpHook& PumpHook() {
  static MessagePumpHook hook;
  return hook;
}
}  // namespace

void PumpMessages() {
  if (auto& hook = PumpHook()) hook();
}

MessagePumpHook SetMessagePumpHook(MessagePumpHook hook) { return std::exchange(PumpHook(), std::move(hook)); }

}  // namespace kvt
