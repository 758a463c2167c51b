// C_RADIO_SERVICE: the radio's service commands.
#pragma once
// The radio's service commands: identification, reset, transmitter keying,
// tuning frequency and mode, and softpots. Each command is one request frame
// and one or two reply frames. Users attach serialPort before a series of
// commands and detach it afterwards.

#include <cstdint>
#include <string>

#include "platform/variant.h"
#include "rif/qlbp.h"

namespace kvt {

inline constexpr int serviceAttempts = 1;

inline constexpr std::uint8_t QLBP_ACK = 0x05;
inline constexpr std::uint8_t QLBP_NAK = 0x06;
inline constexpr std::uint8_t QLBP_UNSUPPORTED = 0x86;
inline constexpr std::uint8_t QLBP_VALUE_REPLY = 0x8A;
inline constexpr std::uint8_t QLBP_TEXT_REPLY = 0x8B;

inline constexpr std::uint8_t kOpReset = 0x10;
inline constexpr std::uint8_t kOpKey = 0x19;
inline constexpr std::uint8_t kOpSoftpot = 0x20;
inline constexpr std::uint8_t kOpTuneFrequency = 0x21;
inline constexpr std::uint8_t kOpTuneMode = 0x22;
inline constexpr std::uint8_t kOpInfo = 0x23;

// The second byte of a softpot request.
inline constexpr std::uint8_t kSoftpotRead = 0;
inline constexpr std::uint8_t kSoftpotProgram = 1;
inline constexpr std::uint8_t kSoftpotSet = 2;

inline constexpr std::int32_t kServiceReplyMs = 1000;
inline constexpr std::int32_t kServiceSettleMs = 100;
inline constexpr std::int32_t kSoftpot19PauseMs = 500;

// SetTuneMode's extra byte that is not sent.
inline constexpr std::uint8_t kNoExtra = 99;
// ReadSoftpot without a point.
inline constexpr std::int32_t kNoPoint = -1;

// Longest information texts.
inline constexpr std::size_t kModelTextMax = Pick<std::size_t>(14, 12);
inline constexpr std::size_t kSerialTextMax = 10;
inline constexpr std::size_t kCodeplugVersionTextMax = 9;
inline constexpr std::size_t kSoftwareVersionTextMax = 9;

inline constexpr MessageId kMsgRefused = LinkText(64);
inline constexpr MessageId kMsgNotSupported = LinkText(69);
inline constexpr MessageId kMsgUnexpected = LinkText(77);

class C_RADIO_SERVICE : public C_QLBP_PROTOCOL {
public:
  explicit C_RADIO_SERVICE(C_BYTE_PORT* bytePort = nullptr) : C_QLBP_PROTOCOL(bytePort) {}

  // Every command gives 1 on success, 0 on failure; a failure has shown its
  // message and leaves the outputs untouched.
  int ResetRadio();
  int KeyTransmitter();
  int DekeyTransmitter();
  // size 1 or 2; point kNoPoint for none.
  int ReadSoftpot(std::int16_t id, std::int16_t size, std::uint16_t& value, std::int32_t point);
  // size 1 to 3.
  int ReadSoftpotWide(std::int16_t id, std::int16_t size, std::uint32_t& value);
  int SetSoftpot(std::int16_t id, std::int16_t size, std::uint16_t value);
  int ProgramSoftpot(std::int16_t id, std::int16_t size, std::uint16_t value);
  int SetTuneFrequency(std::uint16_t code);
  int SetTuneMode(std::uint8_t mode, std::uint8_t level, std::uint8_t extra);
  // The texts may hold any byte: a model code comes as two raw bytes.
  int ReadModelCode(std::string& text);
  int ReadSerialNumber(std::string& text);
  int ReadCodeplugVersion(std::string& text);
  int ReadSoftwareVersion(std::string& text);
  // Only the QM470 radios have the information flag.
  template <bool HasFlag = kIsKvtw>
  requires HasFlag int ReadInfoFlag(std::uint16_t argument) { return QueryInfoFlag(argument); }

  const std::uint8_t* Reply() const { return reply; }

  // Set when the line to a keyed radio went: the radio may still be sending.
  // While it is set, every command first switches the transmitter off and
  // resets the radio; the command goes ahead only when both were
  // acknowledged, and the flag clears then.
  void SetSafeStatePending(bool pending) { safeStatePending_ = pending; }
  bool SafeStatePending() const { return safeStatePending_; }

private:
  // The safe-state pair, when pending; 1 when nothing stands in the way.
  int MakeSafeFirst();
  int Acknowledged(std::uint8_t op, const std::uint8_t* data, std::uint16_t n);
  // Sends a query and takes its answer of the expected opcode, of at least
  // minData data bytes, into reply; answerLength gets its data length.
  int Query(std::uint8_t op, const std::uint8_t* data, std::uint16_t n, std::uint8_t expected,
            std::uint16_t minData, std::uint16_t& answerLength);
  int ReadText(std::uint8_t selector, std::size_t limit, std::string& text);
  int SendSoftpotValue(std::uint8_t action, std::int16_t id, std::int16_t size, std::uint16_t value);
  int QueryInfoFlag(std::uint16_t argument);
  // Shows the refusal or unexpected-reply message for a reply opcode.
  void RejectReply(std::uint8_t replyOpcode);

  std::uint8_t reply[kQlbpMaxData] = {};
  bool safeStatePending_ = false;
  bool makingSafe_ = false;
};

extern C_RADIO_SERVICE radioService;

}  // namespace kvt
