// C_QLBP_LINK, C_QLBP_PROTOCOL: the radio's serial frame protocol.
#pragma once
// The radio's serial frame protocol: every message on the line is one frame of
// an opcode, a length, data and a check byte. The line is shared, so every
// byte sent comes back as an echo before the radio answers.
//
// Wire forms (O opcode, n data bytes, L = n + 1; "short" means at most 14):
//   O short, n = 0      O<<4
//   O short, L short    O<<4|L  D  C
//   O long,  L short    F0|L  O  D  C
//   O short, L long     O<<4|F  Lhi  Llo  D  C
//   O long,  L long     FF  O  Lhi  Llo  D  C
// C makes all bytes of the frame add up to 0xFF modulo 256.

#include <cstdint>

#include "mmi/frame/c_msg.h"
#include "platform/variant.h"
#include "rif/byteport.h"

namespace kvt {

// Link results.
inline constexpr std::int16_t LINK_OK = 0;
inline constexpr std::int16_t LINK_NO_RESPONSE = 1;
inline constexpr std::int16_t LINK_INCOMPLETE = 2;
inline constexpr std::int16_t LINK_OVERFLOW = 3;
inline constexpr std::int16_t LINK_BAD_CHECKSUM = 4;
// A long frame's buffer could not be had; nothing was sent.
inline constexpr std::int16_t LINK_NO_MEMORY = 5;
inline constexpr std::int16_t LINK_NOT_SUPPORTED = 6;
inline constexpr std::int16_t LINK_PORT_ERROR = 7;
inline constexpr std::int16_t LINK_NO_PORT = 9;

// The longest frame the receiver takes, and the most data such a frame can
// carry (one header byte, two length bytes and the check byte around it).
inline constexpr std::uint16_t kQlbpMaxFrame = 261;
inline constexpr std::uint16_t kQlbpMaxData = kQlbpMaxFrame - 4;

// Once a frame has begun, each further byte must come within this time.
inline constexpr std::int32_t kQlbpByteGapMs = 120;
// Receiving the echo of n data bytes waits 500 + 5 n ms.
inline constexpr std::int32_t kQlbpEchoBaseMs = 500;
inline constexpr std::int32_t kQlbpEchoPerByteMs = 5;

// Most a drain of the receive side discards in one go: a full receive queue of
// the serial driver. A line that never goes quiet cannot keep a drain going.
inline constexpr std::int32_t kQlbpDrainLimit = 1050;

// The link's messages. QM230KVT's message file numbers them one lower and has
// its error caption at 50.
inline constexpr MessageId kLinkCaption = Pick<MessageId>(51, 50);
constexpr MessageId LinkText(MessageId kvtwNumber) {
  return static_cast<MessageId>(kIsQm230 ? kvtwNumber - 1 : kvtwNumber);
}
inline constexpr MessageId kMsgNoMemory = LinkText(58);
inline constexpr MessageId kMsgNoResponse = LinkText(65);
inline constexpr MessageId kMsgIncomplete = LinkText(66);
inline constexpr MessageId kMsgOverflow = LinkText(67);
inline constexpr MessageId kMsgBadChecksum = LinkText(68);
inline constexpr MessageId kMsgNoPort = LinkText(75);
// "The serial device is gone", when the adapter was pulled or the line hung up.
inline constexpr MessageId kMsgDeviceGone = LinkText(431);

// 255 minus the 8-bit sum of the bytes.
std::uint8_t QlbpChecksum(const std::uint8_t* bytes, std::uint16_t n);

// A pause of n ms on the deadline clock.
void PauseMs(std::int32_t n);

class C_QLBP_LINK {
public:
  explicit C_QLBP_LINK(C_BYTE_PORT* bytePort = nullptr) { AttachPort(bytePort); }
  virtual ~C_QLBP_LINK() = default;
  C_QLBP_LINK(const C_QLBP_LINK&) = delete;
  C_QLBP_LINK& operator=(const C_QLBP_LINK&) = delete;

  // Attaches a port (nullptr detaches). A port that has errors pending gives
  // LINK_PORT_ERROR. Returns the new result (0 after a detach).
  virtual std::int16_t AttachPort(C_BYTE_PORT* port);
  // The last link result; clears it.
  virtual std::int16_t TakeResult();
  // Sends one frame and reads its echo; the echo's link result.
  virtual std::int16_t SendFrame(std::uint8_t opcode, const std::uint8_t* data, std::uint16_t n) = 0;
  // Receives one frame; its link result, also kept as the last result.
  virtual std::int16_t ReceiveFrame(std::int32_t timeoutMs, std::uint16_t& dataLength, std::uint8_t* data,
                                    std::uint8_t& opcode) = 0;

  C_BYTE_PORT* Port() const { return port; }
  std::int16_t Result() const { return result; }

protected:
  std::int16_t result = LINK_OK;
  C_BYTE_PORT* port = nullptr;
};

class C_QLBP_PROTOCOL : public C_QLBP_LINK {
public:
  explicit C_QLBP_PROTOCOL(C_BYTE_PORT* bytePort = nullptr) : C_QLBP_LINK(bytePort) {}

  // Besides the frame layer's own failures, an echo that differs from the
  // frame sent gives LINK_BAD_CHECKSUM: what reached the radio is unknown, so
  // the callers must not go on with the request.
  std::int16_t SendFrame(std::uint8_t opcode, const std::uint8_t* data, std::uint16_t n) override;
  // data, when given, must hold kQlbpMaxData bytes.
  std::int16_t ReceiveFrame(std::int32_t timeoutMs, std::uint16_t& dataLength, std::uint8_t* data,
                            std::uint8_t& opcode) override;

  // The last frame received, as it came over the line.
  std::uint8_t LastOpcode() const { return opcode; }
  std::uint16_t LastCount() const { return count; }
  const std::uint8_t* LastFrame() const { return frameBuffer; }

protected:
  // Discards what is waiting on the receive side, within kQlbpDrainLimit.
  void Drain();

  std::uint8_t opcode = 0;
  std::uint16_t count = 0;
  std::uint8_t frameBuffer[kQlbpMaxFrame] = {};
};

}  // namespace kvt
