// C_STORAGE_STREAM, C_RADIO_STREAM: the radio's memory as a byte stream.
#pragma once
// The radio's memory as a byte stream: every read or write is cut into
// memory requests of at most 32 bytes at the stream's current address, and a
// progress callback is called before each request.

#include <cstdint>
#include <functional>

#include "rif/qlbp.h"

namespace kvt {

// The byte stream under the codeplug stores. The radio memory stream's Read
// and Write return the number of bytes moved; other streams say what theirs
// return.
class C_STORAGE_STREAM {
public:
  virtual ~C_STORAGE_STREAM() = default;
  virtual std::int32_t Read(std::uint8_t* buffer, std::int32_t n) = 0;
  virtual std::int32_t Write(const std::uint8_t* buffer, std::int32_t n) = 0;
  virtual std::int32_t Seek(std::int32_t address) = 0;
  // Non-zero when the last operations failed.
  virtual std::int32_t Failed() = 0;
};

inline constexpr std::uint8_t kOpMemoryRead = 0x11;
inline constexpr std::uint8_t kOpQueryRange = 0x12;
inline constexpr std::uint8_t kOpQueryValue = 0x13;
inline constexpr std::uint8_t kOpMemoryWrite = 0x17;
inline constexpr std::uint8_t kReplyMemoryData = 0x80;
inline constexpr std::uint8_t kReplyRange = 0x81;
inline constexpr std::uint8_t kReplyValue = 0x82;
inline constexpr std::uint8_t kReplyWritten = 0x84;
inline constexpr std::uint8_t kReplyWriteRefused = 0x85;

inline constexpr std::int32_t kMemoryBlock = 32;

inline constexpr MessageId kMsgBadMemoryReply = LinkText(50);
inline constexpr MessageId kMsgWriteRefused = LinkText(71);

// Called with the percentage done (0 to 99) before each request.
using ProgressCallback = std::function<std::int16_t(std::int16_t percent)>;

class C_RADIO_STREAM : public C_QLBP_PROTOCOL, public C_STORAGE_STREAM {
public:
  explicit C_RADIO_STREAM(C_BYTE_PORT* bytePort = nullptr, ProgressCallback callback = {});

  std::int32_t Seek(std::int32_t newAddress) override;
  std::int32_t Read(std::uint8_t* buffer, std::int32_t n) override;
  std::int32_t Write(const std::uint8_t* buffer, std::int32_t n) override;
  // The last link result (0: no failure); clears it.
  std::int32_t Failed() override { return TakeResult(); }

  // One memory request each; the low three bytes of the address go to the
  // radio. n at most 32 through Read and Write.
  bool ReadRequest(std::uint32_t at, std::uint8_t n, std::uint8_t* buffer);
  bool WriteRequest(std::uint32_t at, std::uint8_t n, const std::uint8_t* buffer);
  bool QueryValue(std::uint16_t& value);
  bool QueryRange(std::uint16_t w, std::uint32_t at, std::uint16_t& value);

  std::uint32_t Address() const { return address; }

private:
  // Sends a request and waits for its ACK; false ends the attempt. A reply
  // that is not ACK shows nothing here, but the error record names it.
  bool RequestAcknowledged(std::uint8_t op, const std::uint8_t* data, std::uint16_t n, std::int32_t ackTimeoutMs);
  template <typename Step>
  std::int32_t Transfer(std::int32_t n, Step step);

  std::uint8_t reply[kQlbpMaxData] = {};
  ProgressCallback progress;
  std::uint32_t address = 0;
};

// Built at start-up without port or callback; nothing uses it.
extern C_RADIO_STREAM radioStream;

}  // namespace kvt
