/*
 * Moves blocks between a buffer and the radio's memory by cutting them into requests, and asks the
 * radio for single values. Read and Write hand their request to Transfer, which steps address and
 * buffer along together. Each request goes out through RequestAcknowledged, which waits for the
 * ACK, and a second ReceiveFrame then fetches the actual answer. Both receptions fill the shared
 * reply buffer, so an answer must be used before the next request is sent.
 */
#include "rif/radmem.h"

#include <cstring>
#include <utility>

#include "mmi/frame/c_msg.h"
#include "rif/errrec.h"
#include "rif/service.h"

namespace kvt {
namespace {

constexpr std::int32_t kAckMs = 1000;

// The address goes out high byte first: 0x012345 becomes 01 23 45. Bits above the low 24 are
// dropped.
void PutAddress(std::uint8_t* out, std::uint32_t at) {
  out[0] = static_cast<std::uint8_t>(at >> 16);
  out[1] = static_cast<std::uint8_t>(at >> 8);
  out[2] = static_cast<std::uint8_t>(at);
}

void BadReply() {
  errorRecord.Set(kErrorCategoryRadio, kErrorUnexpectedResponse);
  ShowMessage(kLinkCaption, kMsgBadMemoryReply, false);
}

}  // namespace

C_RADIO_STREAM radioStream;

C_RADIO_STREAM::C_RADIO_STREAM(C_BYTE_PORT* bytePort, ProgressCallback callback)
    : C_QLBP_PROTOCOL(bytePort), progress(std::move(callback)) {}

std::int32_t C_RADIO_STREAM::Seek(std::int32_t newAddress) {
  // Nothing is sent here; the address takes effect with the next Read or Write, and each finished
  // block then moves it on.
  address = static_cast<std::uint32_t>(newAddress);
  return 0;
}

template <typename Step>
std::int32_t C_RADIO_STREAM::Transfer(std::int32_t n, Step step) {
  // For 70 bytes the blocks are 32, 32 and 6, and the callback gets 0, 45 and 91. With n zero or
  // negative the loop does not run, so there is no division by zero.
  std::int32_t done = 0;
  while (done < n) {
    // The product is taken in 64 bits because done * 100 would overflow 32 bits beyond about 21
    // million bytes. The callback's return value is not used, so it cannot stop the transfer.
    if (progress) progress(static_cast<std::int16_t>(static_cast<std::int64_t>(done) * 100 / n));
    const std::int32_t chunk = n - done < kMemoryBlock ? n - done : kMemoryBlock;
    // On a failure the address stays at the block that failed, and the short count tells the
    // caller how much was moved.
    if (!step(address, static_cast<std::uint8_t>(chunk), done)) break;
    address += static_cast<std::uint32_t>(chunk);
    done += chunk;
  }
  return done;
}

std::int32_t C_RADIO_STREAM::Read(std::uint8_t* buffer, std::int32_t n) {
  return Transfer(n, [&](std::uint32_t at, std::uint8_t chunk, std::int32_t done) {
    return ReadRequest(at, chunk, buffer + done);
  });
}

std::int32_t C_RADIO_STREAM::Write(const std::uint8_t* buffer, std::int32_t n) {
  return Transfer(n, [&](std::uint32_t at, std::uint8_t chunk, std::int32_t done) {
    return WriteRequest(at, chunk, buffer + done);
  });
}

bool C_RADIO_STREAM::RequestAcknowledged(std::uint8_t op, const std::uint8_t* data, std::uint16_t n,
                                         std::int32_t ackTimeoutMs) {
  // A missing or wrong echo has shown its message: the radio may not have
  // had this request.
  if (SendFrame(op, data, n) != LINK_OK) return false;
  std::uint16_t length = 0;
  std::uint8_t replyOpcode = 0;
  if (ReceiveFrame(ackTimeoutMs, length, reply, replyOpcode) != LINK_OK) return false;
  // A frame other than ACK still arrived whole, so the link result stays LINK_OK. The refusal
  // shows only in the return value and the error record.
  if (replyOpcode != QLBP_ACK) {
    errorRecord.Set(kErrorCategoryRadio, replyOpcode == QLBP_NAK ? kErrorNak : kErrorUnexpectedResponse);
    return false;
  }
  return true;
}

bool C_RADIO_STREAM::ReadRequest(std::uint32_t at, std::uint8_t n, std::uint8_t* buffer) {
  std::uint8_t request[4] = {n, 0, 0, 0};
  PutAddress(request + 1, at);
  // A new attempt is made only after a link failure or a missing ACK. Once an answer has been
  // received whole, it decides the outcome, good or bad.
  for (int attempt = 0; attempt < serviceAttempts; ++attempt) {
    // For 32 bytes at 0x012345 the frame on the line is F5 11 20 01 23 45 70.
    if (!RequestAcknowledged(kOpMemoryRead, request, 4, kAckMs)) continue;
    std::uint16_t length = 0;
    std::uint8_t replyOpcode = 0;
    if (ReceiveFrame(1000 + 5 * n, length, reply, replyOpcode) != LINK_OK) continue;
    // The reply names the address it comes from: bytes of another address
    // must never land in this part of the codeplug.
    if (replyOpcode == kReplyMemoryData && length == n + 3 && std::memcmp(reply, request + 1, 3) == 0) {
      if (n > 0) std::memcpy(buffer, reply + 3, n);
      return true;
    }
    if (replyOpcode == QLBP_UNSUPPORTED) {
      // The short count the read returns tells its caller; only writes and
      // queries keep "not supported" as the link result.
      errorRecord.Set(kErrorCategoryRadio, kErrorNotSupported);
      ShowMessage(kLinkCaption, kMsgNotSupported, false);
    } else {
      BadReply();
    }
    return false;
  }
  return false;
}

bool C_RADIO_STREAM::WriteRequest(std::uint32_t at, std::uint8_t n, const std::uint8_t* buffer) {
  // Room for the address and the largest n that its 8-bit type can hold.
  std::uint8_t request[3 + 255];
  PutAddress(request, at);
  if (n > 0) std::memcpy(request + 3, buffer, n);
  // A repeat sends the same bytes to the same address, so it does no harm if the radio had already
  // stored them and only the answer was lost.
  for (int attempt = 0; attempt < serviceAttempts; ++attempt) {
    if (!RequestAcknowledged(kOpMemoryWrite, request, static_cast<std::uint16_t>(3 + n), 1000 + n)) continue;
    std::uint16_t length = 0;
    std::uint8_t replyOpcode = 0;
    // Waiting for the result of a write allows more time per byte than a read does: 1384 ms for 32
    // bytes, against 1160 ms.
    if (ReceiveFrame(1000 + 12 * n, length, reply, replyOpcode) != LINK_OK) continue;
    if (replyOpcode == kReplyWritten) return true;
    if (replyOpcode == QLBP_UNSUPPORTED) {
      errorRecord.Set(kErrorCategoryRadio, kErrorNotSupported);
      ShowMessage(kLinkCaption, kMsgNotSupported, false);
      // Receiving the answer has just set the result to LINK_OK, so it must be set after that for
      // Failed to report it.
      result = LINK_NOT_SUPPORTED;
    } else if (replyOpcode == kReplyWriteRefused) {
      errorRecord.Set(kErrorCategoryRadio, kErrorRadioWrite);
      ShowMessage(kLinkCaption, kMsgWriteRefused, false);
    } else {
      BadReply();
    }
    return false;
  }
  return false;
}

bool C_RADIO_STREAM::QueryValue(std::uint16_t& value) {
  // Queries are tried once, without the retry loop of the memory requests. With no data the frame
  // is F1 13 FB.
  if (!RequestAcknowledged(kOpQueryValue, nullptr, 0, kAckMs)) return false;
  std::uint16_t length = 0;
  std::uint8_t replyOpcode = 0;
  if (ReceiveFrame(kAckMs, length, reply, replyOpcode) != LINK_OK) return false;
  // At least two bytes are required because reply may still hold those of an earlier answer. The
  // value comes high byte first: 07 01 gives 0x0701. It is left untouched when the query fails.
  if (replyOpcode == kReplyValue && length >= 2) {
    value = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    return true;
  }
  if (replyOpcode == QLBP_UNSUPPORTED) {
    errorRecord.Set(kErrorCategoryRadio, kErrorNotSupported);
    ShowMessage(kLinkCaption, kMsgNotSupported, false);
    result = LINK_NOT_SUPPORTED;
  } else {
    errorRecord.Set(kErrorCategoryRadio, kErrorUnexpectedResponse);
  }
  return false;
}

bool C_RADIO_STREAM::QueryRange(std::uint16_t w, std::uint32_t at, std::uint16_t& value) {
  // The request is w, high byte first, followed by the three address bytes.
  std::uint8_t request[5] = {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w & 0xFF), 0, 0, 0};
  PutAddress(request + 2, at);
  if (!RequestAcknowledged(kOpQueryRange, request, 5, kAckMs)) return false;
  std::uint16_t length = 0;
  std::uint8_t replyOpcode = 0;
  if (ReceiveFrame(kAckMs, length, reply, replyOpcode) != LINK_OK) return false;
  if (replyOpcode == kReplyRange && length >= 2) {
    value = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    return true;
  }
  if (replyOpcode == QLBP_UNSUPPORTED) {
    errorRecord.Set(kErrorCategoryRadio, kErrorNotSupported);
    ShowMessage(kLinkCaption, kMsgNotSupported, false);
    result = LINK_NOT_SUPPORTED;
  } else {
    BadReply();
  }
  return false;
}

}  // namespace kvt
