/*
 * Builds frames for the radio's line, sends them byte by byte and takes received frames apart.
 * SendFrame empties the receive side, writes the frame, then calls ReceiveFrame to read its own
 * echo and compares the two; the caller afterwards calls ReceiveFrame again for the radio's
 * answer. Both receptions use the same frameBuffer, count and opcode, so each one overwrites what
 * the last one left. A failed send or reception shows a message, sets the error record and is kept
 * in result until TakeResult clears it or a later call replaces it.
 */
#include "rif/qlbp.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/clock.h"
#include "rif/errrec.h"

namespace kvt {
namespace {

// A header nibble of 15 says that the real value follows in bytes of its own, which leaves 14 as
// the largest value a nibble can carry itself.
constexpr std::uint8_t kEscape = 0x0F;
constexpr std::uint16_t kShortLimit = 14;
// The short forms: header, opcode byte, up to 13 data bytes, check byte.
constexpr std::uint16_t kShortFrameMax = 16;

// Records a link failure in the error record, so that the box shown after a
// failed transfer names what went wrong.
void NoteLinkFailure(std::int16_t linkResult) {
  // Results without a case of their own keep this general detail. Memory failures and a lost
  // device do not come through here; they set the record directly with other codes.
  std::int16_t detail = kErrorCommunications;
  switch (linkResult) {
    case LINK_NO_RESPONSE: detail = kErrorNoResponse; break;
    case LINK_INCOMPLETE: detail = kErrorIncomplete; break;
    case LINK_OVERFLOW: detail = kErrorOverflow; break;
    case LINK_BAD_CHECKSUM: detail = kErrorBadChecksum; break;
    case LINK_NO_PORT: detail = kErrorPortNotAssigned; break;
    default: break;
  }
  errorRecord.Set(kErrorCategorySerial, detail);
}

}  // namespace

// A frame with header 0x22 and the data byte 0x05 sums to 0x27, so its check byte is 0xD8.
std::uint8_t QlbpChecksum(const std::uint8_t* bytes, std::uint16_t n) {
  std::uint8_t sum = 0;
  for (std::uint16_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return static_cast<std::uint8_t>(0xFF - sum);
}

void PauseMs(std::int32_t n) {
  Deadline deadline;
  SetDeadline(deadline, n);
  SleepUntilPassed(deadline);
}

std::int16_t C_QLBP_LINK::AttachPort(C_BYTE_PORT* newPort) {
  port = newPort;
  // A detach returns before result is touched, so an earlier failure can still be read with
  // TakeResult.
  if (port == nullptr) return LINK_OK;
  const std::uint16_t errors = port->TakeErrors();
  // The port stays attached even when it reports errors; only the result tells the caller.
  result = errors != 0 ? LINK_PORT_ERROR : LINK_OK;
  if (errors != 0) {
    // 0x80: the port never opened.
    errorRecord.Set(kErrorCategorySerial, (errors & 0x80) != 0 ? kErrorPortNotAvailable : kErrorCommunications);
  }
  return result;
}

std::int16_t C_QLBP_LINK::TakeResult() {
  const std::int16_t last = result;
  result = LINK_OK;
  return last;
}

void C_QLBP_PROTOCOL::Drain() {
  if (port == nullptr) return;
  // Any negative answer from GetByte ends the drain, whether the line is quiet or the device is
  // gone.
  for (std::int32_t i = 0; i < kQlbpDrainLimit && port->GetByte() >= 0; ++i) {}
}

std::int16_t C_QLBP_PROTOCOL::SendFrame(std::uint8_t op, const std::uint8_t* data, std::uint16_t n) {
  if (port == nullptr) {
    result = LINK_NO_PORT;
    NoteLinkFailure(LINK_NO_PORT);
    // The failure, whatever the box answered (a missing text answers 0).
    ShowMessage(kLinkCaption, kMsgNoPort, false);
    return LINK_NO_PORT;
  }
  // Bytes left from an earlier exchange would otherwise be read as the start of the echo, and the
  // comparison below would fail.
  Drain();

  const bool longOpcode = op > kShortLimit;
  // The check byte counts as part of the length, so 13 data bytes still fit the short form (14)
  // and 14 need the long one (15).
  const std::uint32_t length = static_cast<std::uint32_t>(n) + 1;  // data and check byte
  const bool longLength = length > kShortLimit;
  const bool singleByte = !longOpcode && n == 0;

  std::uint16_t header = 1;
  if (longOpcode) header = static_cast<std::uint16_t>(header + 1);
  if (longLength) header = static_cast<std::uint16_t>(header + 2);
  // For opcode 0x17 with 35 data bytes the length is 36 and both escapes apply: 4 header bytes and
  // a total of 40. The single-byte form has no check byte.
  const std::size_t total = singleByte ? 1 : header + length;

  std::uint8_t shortFrame[kShortFrameMax];
  std::unique_ptr<std::uint8_t[]> longFrame;
  std::uint8_t* frame = shortFrame;
  if (longLength) {
    // Frames with a short length need at most 2 + 14 bytes and stay on the stack. The nothrow form
    // turns a failed allocation into a link result instead of an exception.
    longFrame.reset(new (std::nothrow) std::uint8_t[total]);
    if (!longFrame) {
      errorRecord.Set(kErrorCategoryMemory, kErrorOutOfMemory);
      result = LINK_NO_MEMORY;
      ShowMessage(kLinkCaption, kMsgNoMemory, false);
      return LINK_NO_MEMORY;
    }
    frame = longFrame.get();
  }

  const std::uint8_t lengthNibble = longLength ? kEscape : static_cast<std::uint8_t>(length);
  std::size_t at = 0;
  if (singleByte) {
    frame[at++] = static_cast<std::uint8_t>(op << 4);
  } else {
    const std::uint8_t opNibble = longOpcode ? kEscape : op;
    frame[at++] = static_cast<std::uint8_t>((opNibble << 4) | lengthNibble);
    if (longOpcode) frame[at++] = op;
    if (longLength) {
      frame[at++] = static_cast<std::uint8_t>(length >> 8);
      frame[at++] = static_cast<std::uint8_t>(length & 0xFF);
    }
    if (n > 0) std::memcpy(frame + at, data, n);
    at += n;
    // The sum covers the header bytes as well as the data, so it can only be taken once everything
    // before it is in place.
    frame[at] = QlbpChecksum(frame, static_cast<std::uint16_t>(at));
    ++at;
  }

  for (std::size_t i = 0; i < total; ++i) port->PutByte(frame[i]);

  std::uint16_t echoLength = 0;
  std::uint8_t echoOpcode = 0;
  const std::int16_t echo =
      ReceiveFrame(kQlbpEchoBaseMs + kQlbpEchoPerByteMs * n, echoLength, nullptr, echoOpcode);
  if (echo != LINK_OK) return echo;
  // The echo is what went over the line: when it is not the frame sent, the
  // radio may have taken something else.
  if (count != total || std::memcmp(frameBuffer, frame, total) != 0) {
    result = LINK_BAD_CHECKSUM;
    NoteLinkFailure(LINK_BAD_CHECKSUM);
    ShowMessage(kLinkCaption, kMsgBadChecksum, false);
    return result;
  }
  return LINK_OK;
}

// Reads bytes through a small state machine until the header's length is met, a gap grows too
// long, the buffer is full or the device is lost. outOpcode is written only on success, and
// dataLength only if data was also given.
std::int16_t C_QLBP_PROTOCOL::ReceiveFrame(std::int32_t timeoutMs, std::uint16_t& dataLength, std::uint8_t* data,
                                           std::uint8_t& outOpcode) {
  Deadline deadline;
  SetDeadline(deadline, timeoutMs);
  count = 0;
  if (port == nullptr) {
    ShowMessage(kLinkCaption, kMsgNoPort, false);
    result = LINK_NO_PORT;
    NoteLinkFailure(result);
    return result;
  }

  enum { kHeader, kOpcode, kLengthHigh, kLengthLow, kBody } state = kHeader;
  bool longOpcode = false;
  bool longLength = false;
  std::uint32_t length = 0;  // L: data bytes and check byte
  std::uint32_t bodyBytes = 0;
  bool complete = false;
  bool overflow = false;
  bool gone = false;

  while (!complete) {
    const int b = port->GetByte();
    // A lost device is tested for before the general negative case, which would go on waiting
    // until the deadline.
    if (b == kByteDeviceGone) {
      gone = true;
      break;
    }
    if (b < 0) {
      // Any negative answer is "nothing to read"; it is never taken as a byte.
      if (DeadlinePassed(deadline)) break;
      port->WaitForByte(deadline);
      continue;
    }
    // The limit is tested only when another byte has arrived, so a frame of exactly 261 bytes
    // still completes.
    if (count == kQlbpMaxFrame) {
      overflow = true;
      break;
    }
    const auto byte = static_cast<std::uint8_t>(b);
    frameBuffer[count++] = byte;
    // From the first byte on, the gap time replaces the caller's time-out and starts afresh with
    // each byte.
    SetDeadline(deadline, kQlbpByteGapMs);

    switch (state) {
      case kHeader:
        // For the header 0xF5 the opcode is read from the next byte and the length is already 5.
        // The escape value 15 stands in opcode only until then.
        opcode = static_cast<std::uint8_t>(byte >> 4);
        length = byte & 0x0F;
        longOpcode = opcode == kEscape;
        longLength = length == kEscape;
        if (longOpcode) state = kOpcode;
        else if (longLength) state = kLengthHigh;
        else if (length != 0) state = kBody;
        else complete = true;
        break;
      case kOpcode:
        opcode = byte;
        if (longLength) state = kLengthHigh;
        else if (length != 0) state = kBody;
        else complete = true;
        break;
      case kLengthHigh:
        length = static_cast<std::uint32_t>(byte) << 8;
        state = kLengthLow;
        break;
      case kLengthLow:
        length |= byte;
        if (length != 0) state = kBody;
        else complete = true;
        break;
      case kBody:
        // The check byte is counted here too, since the length includes it.
        if (++bodyBytes == length) complete = true;
        break;
    }
  }

  if (complete) {
    // A single-byte frame carries no check byte, so there is nothing to verify.
    if (count != 1 && QlbpChecksum(frameBuffer, static_cast<std::uint16_t>(count - 1)) != frameBuffer[count - 1]) {
      ShowMessage(kLinkCaption, kMsgBadChecksum, false);
      result = LINK_BAD_CHECKSUM;
      NoteLinkFailure(result);
      return result;
    }
    outOpcode = opcode;
    if (data != nullptr) {
      const std::uint32_t header = 1u + (longOpcode ? 1u : 0u) + (longLength ? 2u : 0u);
      std::uint32_t n = length == 0 ? 0 : length - 1;
      // A complete frame holds its data within the frame buffer; never copy more.
      if (header + n > count) n = count > header ? count - header : 0;
      dataLength = static_cast<std::uint16_t>(n);
      if (n > 0) std::memcpy(data, frameBuffer + header, n);
    }
    result = LINK_OK;
    return result;
  }
  if (gone) {
    // Said at once: waiting out the time-out would only look like a silent
    // radio, again on every later command.
    ShowMessage(kLinkCaption, kMsgDeviceGone, false);
    result = LINK_PORT_ERROR;
    errorRecord.Set(kErrorCategorySerial, kErrorPortNotAvailable);
    return result;
  }
  if (overflow) {
    ShowMessage(kLinkCaption, kMsgOverflow, false);
    result = LINK_OVERFLOW;
  } else if (count > 0) {
    // The rest of a broken frame must not be taken for the start of the next one.
    Drain();
    ShowMessage(kLinkCaption, kMsgIncomplete, false);
    result = LINK_INCOMPLETE;
  } else {
    ShowMessage(kLinkCaption, kMsgNoResponse, false);
    result = LINK_NO_RESPONSE;
  }
  NoteLinkFailure(result);
  return result;
}

}  // namespace kvt
