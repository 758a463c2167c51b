/*
 * Carries out the radio's service commands by building small request frames and judging the
 * replies. Commands that change something go through Acknowledged, which wants one acknowledging
 * frame; those that ask for data go through Query, which wants an acknowledgement and then an
 * answer frame. Both call MakeSafeFirst before sending, so a pending safe state is dealt with
 * ahead of the command itself. Answers land in the shared reply buffer, and the reading methods
 * decode them there before the next exchange overwrites it.
 */
#include "rif/service.h"

#include "mmi/frame/c_msg.h"
#include "rif/errrec.h"

namespace kvt {
namespace {

constexpr const char* kModule = "rif/service";
constexpr std::uint16_t kAssertWideSize = 118;
constexpr std::uint16_t kAssertValueSize = 152;

// Selector bytes: the first data byte of a kOpInfo request says which item is wanted.
constexpr std::uint8_t kInfoModel = 0x00;
constexpr std::uint8_t kInfoSerial = 0x01;
constexpr std::uint8_t kInfoSoftware = 0x03;
constexpr std::uint8_t kInfoCodeplugVersion = 0x04;
constexpr std::uint8_t kInfoFlag = 0x08;

constexpr std::uint8_t High(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
constexpr std::uint8_t Low(std::uint16_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

C_RADIO_SERVICE radioService;

void C_RADIO_SERVICE::RejectReply(std::uint8_t replyOpcode) {
  if (replyOpcode == QLBP_NAK) {
    errorRecord.Set(kErrorCategoryRadio, kErrorNak);
    ShowMessage(kLinkCaption, kMsgRefused, false);
  } else {
    errorRecord.Set(kErrorCategoryRadio, kErrorUnexpectedResponse);
    ShowMessage(kLinkCaption, kMsgUnexpected, false);
  }
}

// Acknowledged calls this method again for the two requests sent from here. makingSafe_ lets those
// inner calls through with 1; without it they would recurse without end.
int C_RADIO_SERVICE::MakeSafeFirst() {
  if (!safeStatePending_ || makingSafe_) return 1;
  makingSafe_ = true;
  const std::uint8_t off[] = {0x00};
  // The reset goes out only after the transmitter-off request was acknowledged. If either fails,
  // the flag stays set and the next command starts again with both.
  const int safe = Acknowledged(kOpKey, off, 1) != 0 && Acknowledged(kOpReset, nullptr, 0) != 0 ? 1 : 0;
  makingSafe_ = false;
  if (safe != 0) safeStatePending_ = false;
  return safe;
}

int C_RADIO_SERVICE::Acknowledged(std::uint8_t op, const std::uint8_t* data, std::uint16_t n) {
  if (MakeSafeFirst() == 0) return 0;
  // With serviceAttempts at 1 the body runs once, so a continue ends the loop and the command
  // fails.
  for (int attempt = 0; attempt < serviceAttempts; ++attempt) {
    // A missing or wrong echo has shown its message; the request is not
    // known to have reached the radio as sent.
    if (SendFrame(op, data, n) != LINK_OK) continue;
    std::uint16_t length = 0;
    std::uint8_t replyOpcode = 0;
    if (ReceiveFrame(kServiceReplyMs, length, reply, replyOpcode) != LINK_OK) continue;
    if (replyOpcode == QLBP_ACK) {
      // Holds back the caller's next command by 100 ms. A failed command returns without this
      // pause, unlike in Query.
      PauseMs(kServiceSettleMs);
      return 1;
    }
    RejectReply(replyOpcode);
  }
  return 0;
}

int C_RADIO_SERVICE::Query(std::uint8_t op, const std::uint8_t* data, std::uint16_t n, std::uint8_t expected,
                           std::uint16_t minData, std::uint16_t& answerLength) {
  if (MakeSafeFirst() == 0) return 0;
  int taken = 0;
  for (int attempt = 0; attempt < serviceAttempts && !taken; ++attempt) {
    if (SendFrame(op, data, n) != LINK_OK) continue;
    std::uint16_t length = 0;
    std::uint8_t replyOpcode = 0;
    if (ReceiveFrame(kServiceReplyMs, length, reply, replyOpcode) != LINK_OK) continue;
    if (replyOpcode != QLBP_ACK) {
      RejectReply(replyOpcode);
      continue;
    }
    // This second frame replaces the acknowledgement in reply, length and replyOpcode, so the test
    // below sees the answer alone.
    if (ReceiveFrame(kServiceReplyMs, length, reply, replyOpcode) != LINK_OK) continue;
    // An answer with the right opcode but too little data is treated as unexpected. A two-byte
    // softpot value needs 3 data bytes, so an answer of 2 is rejected and answerLength stays
    // untouched.
    if (replyOpcode == expected && length >= minData) {
      answerLength = length;
      taken = 1;
    } else if (replyOpcode == QLBP_UNSUPPORTED) {
      errorRecord.Set(kErrorCategoryRadio, kErrorNotSupported);
      ShowMessage(kLinkCaption, kMsgNotSupported, false);
      // The return value is 0 as for other failures; result records that the radio does not know
      // the request. The break skips further attempts, since asking again would not change that.
      result = LINK_NOT_SUPPORTED;
      break;
    } else {
      RejectReply(replyOpcode);
    }
  }
  PauseMs(kServiceSettleMs);
  return taken;
}

int C_RADIO_SERVICE::ResetRadio() { return Acknowledged(kOpReset, nullptr, 0); }

int C_RADIO_SERVICE::KeyTransmitter() {
  const std::uint8_t data[] = {0x01};
  return Acknowledged(kOpKey, data, 1);
}

// With a safe state pending, MakeSafeFirst sends this same request and a reset first, and this one
// follows if both were acknowledged.
int C_RADIO_SERVICE::DekeyTransmitter() {
  const std::uint8_t data[] = {0x00};
  return Acknowledged(kOpKey, data, 1);
}

int C_RADIO_SERVICE::ReadSoftpot(std::int16_t id, std::int16_t size, std::uint16_t& value, std::int32_t point) {
  if (size != 1 && size != 2) return 0;
  if (id == 19) PauseMs(kSoftpot19PauseMs);
  // The point byte is always filled in but sent only when a point was given: for kNoPoint (-1) it
  // holds 0xFF, and a count of 2 leaves it out.
  const std::uint8_t data[] = {Low(static_cast<std::uint16_t>(id)), kSoftpotRead,
                               static_cast<std::uint8_t>(point & 0xFF)};
  const std::uint16_t n = point == kNoPoint ? 2 : 3;
  std::uint16_t length = 0;
  // The value follows the id byte: the answer must hold all of it.
  if (!Query(kOpSoftpot, data, n, QLBP_VALUE_REPLY, static_cast<std::uint16_t>(1 + size), length)) return 0;
  // The high byte comes first: after the id byte, 0x01 0x2C gives 0x012C, which is 300.
  value = size == 1 ? reply[1] : static_cast<std::uint16_t>(reply[1] << 8 | reply[2]);
  return 1;
}

int C_RADIO_SERVICE::ReadSoftpotWide(std::int16_t id, std::int16_t size, std::uint32_t& value) {
  if (size < 1 || size > 3) {
    AssertFailed(kModule, kAssertWideSize);
    return 0;
  }
  if (id == 19) PauseMs(kSoftpot19PauseMs);
  const std::uint8_t data[] = {Low(static_cast<std::uint16_t>(id)), kSoftpotRead};
  std::uint16_t length = 0;
  if (!Query(kOpSoftpot, data, 2, QLBP_VALUE_REPLY, static_cast<std::uint16_t>(1 + size), length)) return 0;
  std::uint32_t v = 0;
  // Each step moves the earlier bytes up by 8 bits, so for size 3 the bytes 01 02 03 give
  // 0x010203. Three bytes at most fit easily in 32 bits.
  for (std::int16_t i = 1; i <= size; ++i) v = v << 8 | reply[i];
  value = v;
  return 1;
}

int C_RADIO_SERVICE::SendSoftpotValue(std::uint8_t action, std::int16_t id, std::int16_t size,
                                      std::uint16_t value) {
  if (size != 1 && size != 2) {
    // A value of another width would reach the radio as some other request.
    AssertFailed(kModule, kAssertValueSize);
    return 0;
  }
  // Layout is id, action, then the value with its high byte first. The value 300 with size 2 is
  // sent as 0x01 0x2C in a 4-byte request; with size 1 only 0x2C (44) would go, so callers must
  // keep one-byte values below 256.
  std::uint8_t data[4] = {Low(static_cast<std::uint16_t>(id)), action, 0, 0};
  std::uint16_t n = 3;
  if (size == 1) {
    data[2] = Low(value);
  } else {
    data[2] = High(value);
    data[3] = Low(value);
    n = 4;
  }
  return Acknowledged(kOpSoftpot, data, n);
}

int C_RADIO_SERVICE::SetSoftpot(std::int16_t id, std::int16_t size, std::uint16_t value) {
  return SendSoftpotValue(kSoftpotSet, id, size, value);
}

int C_RADIO_SERVICE::ProgramSoftpot(std::int16_t id, std::int16_t size, std::uint16_t value) {
  return SendSoftpotValue(kSoftpotProgram, id, size, value);
}

int C_RADIO_SERVICE::SetTuneFrequency(std::uint16_t code) {
  const std::uint8_t data[] = {0x00, High(code), Low(code)};
  return Acknowledged(kOpTuneFrequency, data, 3);
}

int C_RADIO_SERVICE::SetTuneMode(std::uint8_t mode, std::uint8_t level, std::uint8_t extra) {
  const std::uint8_t data[] = {mode, level, extra};
  // 99 marks the extra byte as absent and shortens the request to two bytes, so 99 itself cannot
  // be sent as an extra value.
  return Acknowledged(kOpTuneMode, data, extra == kNoExtra ? 2 : 3);
}

int C_RADIO_SERVICE::ReadText(std::uint8_t selector, std::size_t limit, std::string& text) {
  const std::uint8_t data[] = {selector};
  std::uint16_t length = 0;
  if (!Query(kOpInfo, data, 1, QLBP_TEXT_REPLY, 0, length)) return 0;
  // Data byte 0 is not part of the text.
  const std::size_t e = length < limit + 1 ? length : limit + 1;
  // e counts the data bytes used, including the skipped byte 0. With limit 10, an answer of 15
  // bytes gives e = 11 and a text of 10 bytes; an answer of 0 or 1 bytes gives an empty text and
  // still counts as success. Passing the length keeps zero bytes inside the text.
  text.assign(e > 0 ? reinterpret_cast<const char*>(reply + 1) : "", e > 0 ? e - 1 : 0);
  return 1;
}

int C_RADIO_SERVICE::ReadModelCode(std::string& text) { return ReadText(kInfoModel, kModelTextMax, text); }

int C_RADIO_SERVICE::ReadSerialNumber(std::string& text) { return ReadText(kInfoSerial, kSerialTextMax, text); }

int C_RADIO_SERVICE::ReadCodeplugVersion(std::string& text) {
  return ReadText(kInfoCodeplugVersion, kCodeplugVersionTextMax, text);
}

int C_RADIO_SERVICE::ReadSoftwareVersion(std::string& text) {
  return ReadText(kInfoSoftware, kSoftwareVersionTextMax, text);
}

int C_RADIO_SERVICE::QueryInfoFlag(std::uint16_t argument) {
  const std::uint8_t data[] = {kInfoFlag, High(argument), Low(argument)};
  std::uint16_t length = 0;
  // The flag is data byte 1: an answer without it is no answer.
  if (!Query(kOpInfo, data, 3, QLBP_TEXT_REPLY, 2, length)) return 0;
  // 0 stands both for a failed query and for a flag byte other than 1; the caller cannot tell them
  // apart from this value.
  return reply[1] == 1 ? 1 : 0;
}

}  // namespace kvt
