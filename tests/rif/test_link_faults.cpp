// Faults injected into the simulated radio's echo and replies, each with the
// messages, link result and error record it must give. A memory transfer
// moves two blocks with the fault on the second, so that a failure also shows
// that the first block's bytes were counted and the rest were not.

#include <gtest/gtest.h>

#include "rif/radmem.h"
#include "rif/service.h"
#include "tests/rif/link_support.h"

namespace kvt::test {
namespace {

using sim::Fault;
using sim::FaultKind;

// Picks the branch of the switch that runs a case. The two memory operations go through
// C_RADIO_STREAM and need two requests for 64 bytes; the two service operations go through
// C_RADIO_SERVICE with a single request, so their rows build the fault with OnFirst. A value added
// here without a branch would leave succeeded false and result at LINK_OK.
enum class Op { kRead, kWrite, kReset, kSerialNumber };

// The rows below fill these members by position. The last three share one type, so swapping two of
// them would still compile and quietly compare the wrong values; a new member belongs where every
// row is changed with it.
struct FaultCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  Op op;
  // The reply number counts what follows the echo: 1 is the ACK, 2 the data or answer. For a gap,
  // the row gives its length and the bytes sent before it: ReadDataGap pauses 120 + 150 = 270 ms
  // after 5 bytes and fails with text 66, while ReadDataShortGap pauses 60 ms and passes.
  Fault fault;
  // For a memory transfer this also sets the expected count, 64 bytes when true and 32 when false.
  bool succeeds;
  // Line failures give the same text whatever the operation: 65 no response, 66 incomplete, 67
  // overflow, 68 bad check byte. Replies that arrive whole but do not fit give 50 in a memory
  // transfer and 77 in a service command. An empty list demands that no box appears, which also
  // holds for some failures, such as ReadNakFirst.
  std::vector<MessageId> messages;  // KVTW text numbers, caption 51
  // LINK_OK here does not mean success: a NAK or a wrong opcode arrives as a sound frame, so the
  // link is fine although the operation fails. Reading and writing differ for the same refusal:
  // ReadNotSupportedSecond leaves LINK_OK, WriteNotSupportedSecond leaves LINK_NOT_SUPPORTED.
  std::int16_t result;              // the link result afterwards
  std::int16_t category;            // the error record afterwards
  std::int16_t detail;
};

// GoogleTest uses this to print the parameter of a case; without it the struct would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.name; }

// Goes with bytes that are missing, late, damaged or too many.
constexpr std::int16_t kSerial = kErrorCategorySerial;
// Goes with replies that came through whole but refuse the request or do not answer it.
constexpr std::int16_t kRadio = kErrorCategoryRadio;

// Memory transfers put the fault on the second of two requests.
Fault OnSecond(FaultKind kind, int reply = 2, int delayMs = 0, int keep = 0) {
  // The final 1 is the number of requests let through before the fault strikes, so the block at
  // offset 0 moves and the one at offset 32 fails. The default reply of 2 is the one carrying data
  // or the write result; rows aimed at the ACK pass 1.
  return {kind, reply, delayMs, keep, 1};
}
// The final 0 lets nothing through first. A service operation sends one request, so a fault set
// for the second would never strike and the case would wrongly succeed.
Fault OnFirst(FaultKind kind, int reply = 2, int delayMs = 0, int keep = 0) {
  return {kind, reply, delayMs, keep, 0};
}

// Time-outs: echo of a read request 500 + 5 x 4, of a write 500 + 5 x 35;
// read reply 1000 + 5 x 32; write ACK 1000 + 32, write reply 1000 + 12 x 32;
// service replies 1000. "Late" is 150 ms past one, "in time" 150 ms before.
const FaultCase kCases[] = {
    // Reading memory.
    // Without its echo, the radio's answer is taken for the echo and differs.
    {"ReadNoEcho",
     Op::kRead,
     OnSecond(FaultKind::kNoEcho),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"ReadLineDead",
     Op::kRead,
     OnSecond(FaultKind::kLineDead),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ReadBadEcho",
     Op::kRead,
     OnSecond(FaultKind::kBadEcho),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"ReadShortEcho",
     Op::kRead,
     OnSecond(FaultKind::kShortEcho, 0, 0, 3),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"ReadShortEchoThenNothing",
     Op::kRead,
     OnSecond(FaultKind::kShortEchoOnly, 0, 0, 3),
     false,
     {66},
     LINK_INCOMPLETE,
     kSerial,
     kErrorIncomplete},
    {"ReadEchoLate",
     Op::kRead,
     OnSecond(FaultKind::kLateEcho, 0, 520 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ReadEchoInTime", Op::kRead, OnSecond(FaultKind::kLateEcho, 0, 520 - 150), true, {}, LINK_OK, 0, 0},
    {"ReadNoReply",
     Op::kRead,
     OnSecond(FaultKind::kNoReply),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ReadAckLate",
     Op::kRead,
     OnSecond(FaultKind::kLateReply, 1, 1000 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ReadAckInTime", Op::kRead, OnSecond(FaultKind::kLateReply, 1, 1000 - 150), true, {}, LINK_OK, 0, 0},
    {"ReadDataLate",
     Op::kRead,
     OnSecond(FaultKind::kLateReply, 2, 1160 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ReadDataInTime", Op::kRead, OnSecond(FaultKind::kLateReply, 2, 1160 - 150), true, {}, LINK_OK, 0, 0},
    {"ReadDataGap",
     Op::kRead,
     OnSecond(FaultKind::kGapInReply, 2, 120 + 150, 5),
     false,
     {66},
     LINK_INCOMPLETE,
     kSerial,
     kErrorIncomplete},
    {"ReadDataShortGap", Op::kRead, OnSecond(FaultKind::kGapInReply, 2, 60, 5), true, {}, LINK_OK, 0, 0},
    {"ReadBadCheckByte",
     Op::kRead,
     OnSecond(FaultKind::kBadCheck),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"ReadShortReply",
     Op::kRead,
     OnSecond(FaultKind::kShortReply, 2, 0, 10),
     false,
     {66},
     LINK_INCOMPLETE,
     kSerial,
     kErrorIncomplete},
    {"ReadOverlongFrame",
     Op::kRead,
     OnSecond(FaultKind::kOverlongFrame),
     false,
     {67},
     LINK_OVERFLOW,
     kSerial,
     kErrorOverflow},
    // A refusal of the request itself shows nothing, but the error record
    // names it for the box that follows the failed transfer.
    {"ReadNakFirst", Op::kRead, OnSecond(FaultKind::kNak, 1), false, {}, LINK_OK, kRadio, kErrorNak},
    {"ReadNotSupportedFirst",
     Op::kRead,
     OnSecond(FaultKind::kNotSupported, 1),
     false,
     {},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"ReadNakSecond",
     Op::kRead,
     OnSecond(FaultKind::kNak, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    // The read's short count tells; the link result stays as the reply left it.
    {"ReadNotSupportedSecond",
     Op::kRead,
     OnSecond(FaultKind::kNotSupported, 2),
     false,
     {69},
     LINK_OK,
     kRadio,
     kErrorNotSupported},
    {"ReadWrongOpcode",
     Op::kRead,
     OnSecond(FaultKind::kWrongOpcode, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"ReadWrongAddress",
     Op::kRead,
     OnSecond(FaultKind::kWrongAddress, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"ReadShortData",
     Op::kRead,
     OnSecond(FaultKind::kShortData, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    // Writing memory.
    {"WriteEchoLate",
     Op::kWrite,
     OnSecond(FaultKind::kLateEcho, 0, 675 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"WriteEchoInTime", Op::kWrite, OnSecond(FaultKind::kLateEcho, 0, 675 - 150), true, {}, LINK_OK, 0, 0},
    {"WriteAckLate",
     Op::kWrite,
     OnSecond(FaultKind::kLateReply, 1, 1032 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"WriteAckInTime", Op::kWrite, OnSecond(FaultKind::kLateReply, 1, 1032 - 150), true, {}, LINK_OK, 0, 0},
    {"WriteReplyLate",
     Op::kWrite,
     OnSecond(FaultKind::kLateReply, 2, 1384 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"WriteReplyInTime", Op::kWrite, OnSecond(FaultKind::kLateReply, 2, 1384 - 150), true, {}, LINK_OK, 0, 0},
    {"WriteBadEcho",
     Op::kWrite,
     OnSecond(FaultKind::kBadEcho),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"WriteRefused",
     Op::kWrite,
     OnSecond(FaultKind::kWriteRefused),
     false,
     {71},
     LINK_OK,
     kRadio,
     kErrorRadioWrite},
    {"WriteNakFirst", Op::kWrite, OnSecond(FaultKind::kNak, 1), false, {}, LINK_OK, kRadio, kErrorNak},
    {"WriteNakSecond",
     Op::kWrite,
     OnSecond(FaultKind::kNak, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"WriteNotSupportedSecond",
     Op::kWrite,
     OnSecond(FaultKind::kNotSupported, 2),
     false,
     {69},
     LINK_NOT_SUPPORTED,
     kRadio,
     kErrorNotSupported},
    {"WriteWrongOpcode",
     Op::kWrite,
     OnSecond(FaultKind::kWrongOpcode, 2),
     false,
     {50},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    // An acknowledged service command.
    {"ResetNak", Op::kReset, OnFirst(FaultKind::kNak, 1), false, {64}, LINK_OK, kRadio, kErrorNak},
    {"ResetWrongOpcode",
     Op::kReset,
     OnFirst(FaultKind::kWrongOpcode, 1),
     false,
     {77},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"ResetNoEcho",
     Op::kReset,
     OnFirst(FaultKind::kNoEcho),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"ResetLineDead",
     Op::kReset,
     OnFirst(FaultKind::kLineDead),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ResetNoReply",
     Op::kReset,
     OnFirst(FaultKind::kNoReply),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ResetAckLate",
     Op::kReset,
     OnFirst(FaultKind::kLateReply, 1, 1000 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"ResetAckInTime", Op::kReset, OnFirst(FaultKind::kLateReply, 1, 1000 - 150), true, {}, LINK_OK, 0, 0},
    // A service query.
    {"SerialNakFirst", Op::kSerialNumber, OnFirst(FaultKind::kNak, 1), false, {64}, LINK_OK, kRadio, kErrorNak},
    {"SerialNakSecond", Op::kSerialNumber, OnFirst(FaultKind::kNak, 2), false, {64}, LINK_OK, kRadio, kErrorNak},
    {"SerialNotSupportedFirst",
     Op::kSerialNumber,
     OnFirst(FaultKind::kNotSupported, 1),
     false,
     {77},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"SerialNotSupportedSecond",
     Op::kSerialNumber,
     OnFirst(FaultKind::kNotSupported, 2),
     false,
     {69},
     LINK_NOT_SUPPORTED,
     kRadio,
     kErrorNotSupported},
    {"SerialWrongOpcode",
     Op::kSerialNumber,
     OnFirst(FaultKind::kWrongOpcode, 2),
     false,
     {77},
     LINK_OK,
     kRadio,
     kErrorUnexpectedResponse},
    {"SerialBadCheckByte",
     Op::kSerialNumber,
     OnFirst(FaultKind::kBadCheck, 2),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
    {"SerialAnswerLate",
     Op::kSerialNumber,
     OnFirst(FaultKind::kLateReply, 2, 1000 + 150),
     false,
     {65},
     LINK_NO_RESPONSE,
     kSerial,
     kErrorNoResponse},
    {"SerialAnswerInTime",
     Op::kSerialNumber,
     OnFirst(FaultKind::kLateReply, 2, 1000 - 150),
     true,
     {},
     LINK_OK,
     0,
     0},
    {"SerialShortEcho",
     Op::kSerialNumber,
     OnFirst(FaultKind::kShortEcho, 0, 0, 2),
     false,
     {68},
     LINK_BAD_CHECKSUM,
     kSerial,
     kErrorBadChecksum},
};

// The two blocks of a transfer start here and 32 bytes on, at 0x0DA0.
constexpr std::uint32_t kAddress = 0x0D80;

// WithParamInterface adds GetParam() without bringing in a second test base class, since LinkTest
// already is one. Each row of the table runs on a fixture object of its own.
class InjectedFault : public LinkTest, public ::testing::WithParamInterface<FaultCase> {};

// The switch runs the operation and checks what only that operation can show, such as counts and
// buffers. It leaves its outcome in succeeded and result, which the common checks at the end
// compare with the row.
TEST_P(InjectedFault, GivesItsMessageResultAndErrorRecordAndNeverSuccess) {
  const FaultCase& c = GetParam();
  std::vector<std::uint8_t> image(64);
  // The bytes run from 1 to 64, so none is zero and no two are equal. A byte that was never stored
  // in the zeroed buffer, or was stored in the wrong place, therefore shows.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i + 1);
  radio.LoadImage(kAddress, image);
  // The fault has to be in place before the operation starts, because requests are counted from
  // here.
  radio.Inject(c.fault);

  std::int16_t result = LINK_OK;
  bool succeeded = false;
  switch (c.op) {
    case Op::kRead: {
      C_RADIO_STREAM stream(port.get());
      std::vector<std::uint8_t> buffer(64, 0);
      stream.Seek(kAddress);
      const std::int32_t moved = stream.Read(buffer.data(), 64);
      succeeded = moved == 64;
      // A failure in the second block must report 32, not 0 and not 64: the caller learns how much
      // of its buffer is good.
      EXPECT_EQ(moved, c.succeeds ? 64 : 32);
      // Only the bytes reported as moved are compared, so a failed case checks the first block and
      // a good one checks both.
      EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + moved),
                std::vector<std::uint8_t>(image.begin(), image.begin() + moved));
      if (!succeeded) {
        // The second half must still be zero. This matters for faults like kBadCheck or
        // kWrongAddress, where data did arrive but must not reach the caller's buffer.
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 32, buffer.end()), std::vector<std::uint8_t>(32, 0));
      }
      // Copied out here because the stream ends with this block, while the comparison comes after
      // the switch.
      result = stream.Result();
      break;
    }
    case Op::kWrite: {
      C_RADIO_STREAM stream(port.get());
      std::vector<std::uint8_t> data(64, 0xA5);
      stream.Seek(kAddress);
      const std::int32_t moved = stream.Write(data.data(), 64);
      succeeded = moved == 64;
      // The second block's 32 bytes are not counted even when only its last reply was lost or
      // refused, as in WriteReplyLate and WriteRefused.
      EXPECT_EQ(moved, c.succeeds ? 64 : 32);
      result = stream.Result();
      break;
    }
    case Op::kReset: {
      C_RADIO_SERVICE service(port.get());
      // The service reports success as 1, so any other value counts as failure.
      succeeded = service.ResetRadio() == 1;
      result = service.Result();
      break;
    }
    case Op::kSerialNumber: {
      C_RADIO_SERVICE service(port.get());
      // The marker shows whether a failed query wrote to its output. The string must come back
      // unchanged even when the fault hits the answer itself, as in SerialBadCheckByte.
      std::string text = "untouched";
      succeeded = service.ReadSerialNumber(text) == 1;
      EXPECT_EQ(text, succeeded ? "123ABC4567" : "untouched");
      result = service.Result();
      break;
    }
  }
  EXPECT_EQ(succeeded, c.succeeds);
  std::vector<Box> expected;
  // Turns text numbers into whole boxes, so the comparison covers number, order and contents of
  // what was shown. A second box for the same failure would fail the case.
  for (MessageId m : c.messages) expected.push_back(Msg(m));
  EXPECT_EQ(Boxes(), expected);
  EXPECT_EQ(result, c.result);
  // The cases that succeed expect 0 in both members, so a good transfer must not leave an error
  // behind.
  EXPECT_EQ(errorRecord.category, c.category);
  EXPECT_EQ(errorRecord.detail, c.detail);
}

// The generator replaces the default numeric suffix with the row's name, giving for instance
// Link/InjectedFault with the ending ReadNoEcho, which lets a single row be run by a filter.
INSTANTIATE_TEST_SUITE_P(Link, InjectedFault, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.name; });

// A line that never goes quiet: every exchange ends within its time-outs, no
// drain runs on for ever, and nothing read from the noise is taken.
TEST_F(LinkTest, ALineThatNeverGoesQuietCannotHangOrPassATransfer) {
  // Every byte is 0x11 and two blocks are loaded; the noise starts with the second request, so the
  // third block of the read is not reached.
  radio.LoadImage(kAddress, std::vector<std::uint8_t>(64, 0x11));
  for (bool paced : {false, true}) {
    SCOPED_TRACE(paced ? "paced noise" : "flooding noise");
    radio.SetPaced(paced);
    // Set anew in each pass, with one request let through, so that both kinds of noise begin after
    // a good first block.
    radio.Inject({FaultKind::kNeverQuiet, 1, 0, 0, 1});
    C_RADIO_STREAM stream(port.get());
    std::vector<std::uint8_t> buffer(96);
    const auto start = std::chrono::steady_clock::now();
    stream.Seek(kAddress);
    // Of the 96 bytes asked for in three blocks, only the first block counts. A larger number
    // would mean that noise was accepted as a reply.
    EXPECT_EQ(stream.Read(buffer.data(), 96), 32);
    // Another request while the noise goes on.
    C_RADIO_SERVICE service(port.get());
    std::string text = "untouched";
    // A new object on the same port starts while noise is still arriving, so its request cannot
    // rely on a quiet line either.
    EXPECT_EQ(service.ReadSerialNumber(text), 0);
    EXPECT_EQ(text, "untouched");
    // The limit covers the failed read and the failed query together, since the clock started
    // before the first.
    EXPECT_LT(ElapsedMs(start), 6000);
    // Which texts appear is left open, because it depends on how the noise falls; some message
    // must be shown.
    EXPECT_FALSE(Boxes().empty());
    // The noise must stop before the port is emptied: the draining loop below ends only when
    // GetByte finds nothing, which a flooded line might never allow. Clearing the recorder last
    // keeps the first pass's boxes from satisfying the second pass's check.
    radio.ClearFaults();
    PauseMs(200);
    while (port->GetByte() >= 0) {}
    recorder.Clear();
  }
}

}  // namespace
}  // namespace kvt::test
