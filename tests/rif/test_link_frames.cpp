// The frame layer against the simulated radio: the bytes of each frame form,
// the receiver's state machine and its failures.

#include <gtest/gtest.h>

#include "rif/qlbp.h"
#include "tests/rif/link_support.h"

namespace kvt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame begins with a byte whose high half is the opcode and whose low half is the count of
// bytes after the header, check byte included. F in the high half puts the opcode in the next
// byte; F in the low half puts the count in two bytes. A low half of 0 is a frame of one byte with
// no check. The check byte is the complement of the sum: F1 + 10 gives 01 in the low byte, so FE
// follows.
struct FrameCase {
  const char* name;
  std::uint8_t opcode;
  Bytes data;
  Bytes wire;
};

// The parentheses matter: with braces the vector would hold the two values n and b instead of n
// copies of b.
Bytes Repeat(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

// The first argument is taken by value, so the caller's bytes stay as they were and calls can be
// nested.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FrameSend : public LinkTest {};

TEST_F(FrameSend, EveryFormGoesOnTheLineAsItsBytesAndComesBackAsEcho) {
  // Three address bytes and 32 data bytes make 35; with the check byte the count is 36, the 0x24
  // in the last case. The two cases of 13 and 14 bytes sit on either side of the limit: 14 still
  // fits the low half as E, 15 needs the long form.
  const Bytes write35 = Concat({0x00, 0x0D, 0x80}, Repeat(32, 0xAA));
  const FrameCase cases[] = {
      {"single byte", 0x05, {}, {0x50}},
      {"long opcode without data", 0x10, {}, {0xF1, 0x10, 0xFE}},
      {"long opcode, one byte", 0x19, {0x01}, {0xF2, 0x19, 0x01, 0xF3}},
      {"memory read example", 0x11, {0x20, 0x00, 0x0D, 0x80}, {0xF5, 0x11, 0x20, 0x00, 0x0D, 0x80, 0x4C}},
      {"short, 13 bytes", 0x02, Repeat(13, 0x01), WithCheck(Concat({0x2E}, Repeat(13, 0x01)))},
      {"long length, 14 bytes", 0x02, Repeat(14, 0x01), WithCheck(Concat({0x2F, 0x00, 0x0F}, Repeat(14, 0x01)))},
      {"long opcode and length", 0x17, write35, WithCheck(Concat({0xFF, 0x17, 0x00, 0x24}, write35))},
  };
  C_QLBP_PROTOCOL link(port.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the requests of earlier cases would still be listed and the count of one would
    // fail.
    radio.ClearJournal();
    EXPECT_EQ(link.SendFrame(c.opcode, c.data.empty() ? nullptr : c.data.data(),
                             static_cast<std::uint16_t>(c.data.size())),
              LINK_OK);
    const auto requests = radio.Requests();
    // Stops the test here if the count is wrong, because the next check indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], c.wire);
    // After a send the link's last frame is the echo it read back, so this shows that the echo was
    // received whole.
    EXPECT_EQ(Bytes(link.LastFrame(), link.LastFrame() + link.LastCount()), c.wire);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FrameSend, WithoutPortNothingIsSentAndTheMessageSaysSo) {
  C_QLBP_PROTOCOL link(nullptr);
  link.SendFrame(0x10, nullptr, 0);
  EXPECT_EQ(link.Result(), LINK_NO_PORT);
  std::uint16_t length = 0;
  std::uint8_t opcode = 0;
  EXPECT_EQ(link.ReceiveFrame(10, length, nullptr, opcode), LINK_NO_PORT);
  // The send and the receive each show the text; the first failure does not silence the second.
  EXPECT_EQ(Boxes(), (std::vector<Box>{Msg(75), Msg(75)}));
  EXPECT_EQ(errorRecord.detail, kErrorPortNotAssigned);
}

// A message table without the text shows no box, which answers 0: the send
// still fails.
TEST_F(FrameSend, WithoutPortTheSendFailsEvenWhenItsMessageCannotBeShown) {
  // Works on a copy of the texts with number 75 taken out, so the lookup for this message finds
  // nothing.
  auto texts = NumberTexts();
  texts.erase(LinkText(75));
  FakeMessageTable withoutText{texts};
  C_QLBP_PROTOCOL link(nullptr);
  EXPECT_EQ(link.SendFrame(0x10, nullptr, 0), LINK_NO_PORT);
  EXPECT_EQ(link.Result(), LINK_NO_PORT);
}

TEST_F(FrameSend, AttachingAPortThatDidNotOpenGivesPortError) {
  auto broken = OpenSerialPort("/nonexistent/tty", 2);
  C_QLBP_PROTOCOL link(port.get());
  EXPECT_EQ(link.AttachPort(broken.get()), LINK_PORT_ERROR);
  EXPECT_EQ(errorRecord.detail, kErrorPortNotAvailable);
  // TakeResult hands out the stored result and sets it back to LINK_OK, which is why the second
  // call differs. Result(), used elsewhere, leaves it in place.
  EXPECT_EQ(link.TakeResult(), LINK_PORT_ERROR);
  EXPECT_EQ(link.TakeResult(), LINK_OK);
  // Detaching with null is not an error, unlike attaching a port that failed to open.
  EXPECT_EQ(link.AttachPort(nullptr), LINK_OK);
  EXPECT_EQ(link.AttachPort(port.get()), LINK_OK);
}

// Bytes the radio sends unasked, and what the receiver makes of them.
struct ReceiveCase {
  const char* name;
  Bytes wire;
  std::int16_t result;
  // Opcode and data are compared only when the result is LINK_OK, so the failing rows hold
  // placeholders.
  std::uint8_t opcode;
  Bytes data;
  std::vector<Box> boxes;
};

class FrameReceive : public LinkTest {
protected:
  // The bytes are sent before the receiver is called, without a request, so what is tested is the
  // receiver alone.
  std::int16_t Receive(const Bytes& wire, std::int32_t timeout, std::uint16_t& length, std::uint8_t* data,
                       std::uint8_t& opcode) {
    radio.SendRaw(wire);
    return link.ReceiveFrame(timeout, length, data, opcode);
  }
  // Built while the fixture is constructed, so the base class must already have its port by then;
  // a port created later, in SetUp, would leave this link without one.
  C_QLBP_PROTOCOL link{port.get()};
};

// The largest frame is 261 bytes: four of header, 256 of data and the check, with 0x0101 counting
// the last 257. One byte more overflows. With a two-byte length of 0 the last length byte is
// itself taken as the check: FF 00 00 sums to FF, whose complement 00 matches, while 5F 00 sums to
// 5F and would need A0.
TEST_F(FrameReceive, StateMachineTakesEveryFormAndRejectsBrokenFrames) {
  const Bytes full256 = Repeat(256, 0x3C);
  const ReceiveCase cases[] = {
      {"single byte completes at once", {0x50}, LINK_OK, 0x05, {}, {}},
      {"short", WithCheck({0x83, 0x01, 0x02}), LINK_OK, 0x08, {0x01, 0x02}, {}},
      {"long opcode", WithCheck({0xF3, 0x8A, 0x07, 0x2A}), LINK_OK, 0x8A, {0x07, 0x2A}, {}},
      {"long opcode and length, largest frame",
       WithCheck(Concat({0xFF, 0x80, 0x01, 0x01}, full256)),
       LINK_OK,
       0x80,
       full256,
       {}},
      {"two-byte length 0 ends after the length", {0xFF, 0x00, 0x00, 0x00}, LINK_OK, 0x00, {}, {}},
      {"two-byte length 0 still has its last byte checked",
       {0x5F, 0x00, 0x00},
       LINK_BAD_CHECKSUM,
       0,
       {},
       {Msg(68)}},
      {"wrong check byte", {0x83, 0x01, 0x02, 0x00}, LINK_BAD_CHECKSUM, 0, {}, {Msg(68)}},
      {"stops after three bytes", {0xF5, 0x80, 0x01}, LINK_INCOMPLETE, 0, {}, {Msg(66)}},
      {"262 bytes back to back",
       Concat({0xFF, 0x80, 0x01, 0x02}, Repeat(258, 0x11)),
       LINK_OVERFLOW,
       0,
       {},
       {Msg(67)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    std::uint8_t data[kQlbpMaxData] = {};
    // Starting values that no good case expects, so a success shows that the receiver set both,
    // including a length of 0 for the single byte.
    std::uint16_t length = 0xFFFF;
    std::uint8_t opcode = 0xEE;
    EXPECT_EQ(Receive(c.wire, 500, length, data, opcode), c.result);
    EXPECT_EQ(link.Result(), c.result);
    EXPECT_EQ(Boxes(), c.boxes);
    if (c.result == LINK_OK) {
      EXPECT_EQ(opcode, c.opcode);
      EXPECT_EQ(Bytes(data, data + length), c.data);
    }
    // Whatever the frame left behind does not reach the next case.
    PauseMs(150);
    // A broken frame can leave bytes unread. The pause is longer than the 120 ms allowed between
    // bytes, so late ones have arrived before the port is emptied; a negative value means nothing
    // is waiting.
    while (port->GetByte() >= 0) {}
  }
}

TEST_F(FrameReceive, NothingWithinTheTimeOutIsNoResponseAndCostsTheTimeOnly) {
  std::uint16_t length = 0;
  std::uint8_t opcode = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.ReceiveFrame(300, length, nullptr, opcode), LINK_NO_RESPONSE);
  const auto elapsed = ElapsedMs(start);
  // The lower limit shows that the receiver waited the full time, the upper one that no second
  // wait was added.
  EXPECT_GE(elapsed, 300);
  EXPECT_LT(elapsed, 450);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(65)});
  EXPECT_EQ(errorRecord.category, kErrorCategorySerial);
  EXPECT_EQ(errorRecord.detail, kErrorNoResponse);
}

TEST_F(FrameReceive, AfterTheFirstByteEachFurtherByteMustComeWithin120Ms) {
  // Only a header comes: the frame is given up 120 ms after it, not at the
  // end of the reply time-out.
  radio.SendRaw({0x83});
  std::uint16_t length = 0;
  std::uint8_t opcode = 0;
  const auto start = std::chrono::steady_clock::now();
  // The header 0x83 announces opcode 8 and three more bytes, none of which come. The result is
  // incomplete rather than no response because one byte did arrive.
  EXPECT_EQ(link.ReceiveFrame(1000, length, nullptr, opcode), LINK_INCOMPLETE);
  // Halfway between the gap and the reply time-out.
  EXPECT_LT(ElapsedMs(start), 560);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(66)});
  EXPECT_EQ(errorRecord.detail, kErrorIncomplete);
}

// A port whose driver answers with error codes: they are never bytes.
class ErrorCodePort : public C_BYTE_PORT {
public:
  virtual ~ErrorCodePort() = default;
  int PutByte(std::uint8_t) override { return 0; }
  // Cut down to a byte, -24 would be 0xE8 and look like a frame header, so the sign must be tested
  // before the value is narrowed.
  int GetByte() override { return -24; }
  std::uint16_t TakeErrors() override { return 0; }
};

TEST_F(FrameReceive, NegativeDriverCodesAreNotTakenAsBytes) {
  ErrorCodePort errors;
  C_QLBP_PROTOCOL direct(&errors);
  std::uint16_t length = 0;
  std::uint8_t opcode = 0;
  // The codes must not restart the wait either: the call has to end with its 20 ms.
  EXPECT_EQ(direct.ReceiveFrame(20, length, nullptr, opcode), LINK_NO_RESPONSE);
  EXPECT_EQ(direct.LastCount(), 0);
}

}  // namespace
}  // namespace kvt::test
