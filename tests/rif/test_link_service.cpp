// The service commands against the simulated radio: the bytes of every
// request, what the radio does with it, the answers taken, and the refusals.

#include <gtest/gtest.h>

#include <functional>

#include "tests/rif/service_fixture.h"

namespace kvt::test {
namespace {

// The row is checked at both ends: wire is what must have gone out, effect is what the simulated
// radio must have made of it.
struct CommandCase {
  const char* name;
  std::function<int(C_RADIO_SERVICE&)> run;
  Bytes wire;
  // Called after the command, and gets the radio as const, so it can look at the state but not
  // change it.
  std::function<bool(const sim::RadioSim&)> effect;
};

// The rows run in order on one radio, and some rely on earlier ones: dekey needs the key before
// it, the softpot rows look at point 3 chosen by the tune frequency, and reset comes last because
// it clears that point. In a softpot request the second data byte is 0x02 to set and 0x01 to
// program. A one-byte value keeps only its low byte, so 0x115 goes out as 15.
TEST_F(Service, AcknowledgedCommandsSendTheirRequestAndTheRadioActsOnThem) {
  const CommandCase cases[] = {
      {"key", [](auto& s) { return s.KeyTransmitter(); }, WithCheck({0xF2, 0x19, 0x01}),
       [](const auto& r) { return r.Keyed(); }},
      {"dekey", [](auto& s) { return s.DekeyTransmitter(); }, WithCheck({0xF2, 0x19, 0x00}),
       [](const auto& r) { return !r.Keyed(); }},
      {"tune frequency", [](auto& s) { return s.SetTuneFrequency(0x0400); },
       WithCheck({0xF4, 0x21, 0x00, 0x04, 0x00}), [](const auto& r) { return r.CurrentPoint() == 3; }},
      {"tune mode without extra", [](auto& s) { return s.SetTuneMode(3, 1, kNoExtra); },
       WithCheck({0xF3, 0x22, 0x03, 0x01}),
       [](const auto& r) {
         // An extra of -1 marks a request that carried no such byte, which the next row tells
         // apart from one that carried 0.
         return r.TuneMode().mode == 3 && r.TuneMode().level == 1 && r.TuneMode().extra == -1;
       }},
      {"tune mode with extra 0", [](auto& s) { return s.SetTuneMode(3, 1, 0); },
       WithCheck({0xF4, 0x22, 0x03, 0x01, 0x00}), [](const auto& r) { return r.TuneMode().extra == 0; }},
      {"set one-byte softpot", [](auto& s) { return s.SetSoftpot(3, 1, 0x115); },
       WithCheck({0xF4, 0x20, 0x03, 0x02, 0x15}),
       [](const auto& r) { return r.SoftpotSet(3, 3) == 0x15 && r.SoftpotProgrammed(3, 3) == 0x2A; }},
      {"program two-byte softpot", [](auto& s) { return s.ProgramSoftpot(17, 2, 0x0C80); },
       WithCheck({0xF5, 0x20, 0x11, 0x01, 0x0C, 0x80}),
       [](const auto& r) { return r.SoftpotProgrammed(17, 3) == 0x0C80; }},
      {"reset", [](auto& s) { return s.ResetRadio(); }, WithCheck({0xF1, 0x10}),
       [](const auto& r) { return r.Resets() == 1 && r.CurrentPoint() == -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.run(service), 1);
    // An accepted command lets the radio settle for 100 ms.
    EXPECT_GE(ElapsedMs(start), kServiceSettleMs);
    EXPECT_EQ(LastRequest(), c.wire);
    EXPECT_TRUE(c.effect(radio));
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Service, QueriesSendTheirRequestAndTakeTheAnswer) {
  // Selects a point in the radio first, because a read with kNoPoint names none in its request.
  ASSERT_EQ(service.SetTuneFrequency(0x0200), 1);
  // Gives point 4 a value other than 0x2A, so the two reads below show whether the point byte was
  // heeded.
  radio.SetSoftpotValue(3, 4, 0x33);

  std::uint16_t value = 0;
  EXPECT_EQ(service.ReadSoftpot(3, 1, value, kNoPoint), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF3, 0x20, 0x03, 0x00}));
  EXPECT_EQ(value, 0x2A);

  EXPECT_EQ(service.ReadSoftpot(3, 1, value, 4), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF4, 0x20, 0x03, 0x00, 0x04}));
  EXPECT_EQ(value, 0x33);

  EXPECT_EQ(service.ReadSoftpot(17, 2, value, kNoPoint), 1);
  EXPECT_EQ(value, 0x0E10);

  std::uint32_t wide = 0;
  EXPECT_EQ(service.ReadSoftpotWide(17, 2, wide), 1);
  // The request is the same as for a plain read without a point. The size is not sent, so it can
  // only be checked against the length of the answer.
  EXPECT_EQ(LastRequest(), WithCheck({0xF3, 0x20, 0x11, 0x00}));
  EXPECT_EQ(wide, 0x0E10u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Service, InformationTextsAreCutToTheirLengthAndMayHoldAnyByte) {
  // The length is given because a plain literal would end at the zero byte and leave one character
  // of the two.
  radio.SetModelText(std::string("\x08\x00", 2));
  radio.SetSerialNumber("987ZYX6543EXTRA");
  radio.SetSoftwareVersion("D1.02.03");
  radio.SetCodeplugVersion("2 1");
  std::string text;

  EXPECT_EQ(service.ReadModelCode(text), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF2, 0x23, 0x00}));
  EXPECT_EQ(text, std::string("\x08\x00", 2));

  // Longer than either limit, so the cut shows for both models: 12 characters when kIsQm230 is
  // set, otherwise 14.
  radio.SetModelText("M470ABCDEFGHIJKLMNOP");
  EXPECT_EQ(service.ReadModelCode(text), 1);
  EXPECT_EQ(text, std::string("M470ABCDEFGHIJKLMNOP").substr(0, kModelTextMax));
  EXPECT_EQ(text.size(), kIsQm230 ? 12u : 14u);

  EXPECT_EQ(service.ReadSerialNumber(text), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF2, 0x23, 0x01}));
  // The radio holds 15 characters and the first ten are taken. The same string is used for every
  // read, so each must replace the old text instead of adding to it.
  EXPECT_EQ(text, "987ZYX6543");

  EXPECT_EQ(service.ReadSoftwareVersion(text), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF2, 0x23, 0x03}));
  EXPECT_EQ(text, "D1.02.03");

  EXPECT_EQ(service.ReadCodeplugVersion(text), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF2, 0x23, 0x04}));
  EXPECT_EQ(text, "2 1");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Service, BadValueSizesSendNothing) {
  AssertRecorder asserts;
  std::uint16_t value = 7;
  std::uint32_t wide = 7;
  EXPECT_EQ(service.ReadSoftpot(3, 0, value, kNoPoint), 0);
  EXPECT_EQ(service.ReadSoftpot(3, 3, value, kNoPoint), 0);
  // A bad size in ReadSoftpot is refused quietly, without an assertion; the three calls that
  // follow each raise one, which makes the count of 3 below.
  EXPECT_TRUE(asserts.Calls().empty());
  EXPECT_EQ(service.ReadSoftpotWide(3, 4, wide), 0);
  EXPECT_EQ(service.SetSoftpot(3, 3, 1), 0);
  EXPECT_EQ(service.ProgramSoftpot(3, 0, 1), 0);
  EXPECT_EQ(asserts.Calls().size(), 3u);
  for (const auto& call : asserts.Calls()) EXPECT_EQ(call.file, "rif/service");
  // Both outputs keep their starting 7, so a refused call does not clear them.
  EXPECT_EQ(value, 7);
  EXPECT_EQ(wide, 7u);
  EXPECT_TRUE(radio.Journal().empty());
}

TEST_F(Service, Softpot19IsReadHalfASecondAfterTheCommandBefore) {
  radio.DefineSoftpot(19, 1, 0x80);
  ASSERT_EQ(service.SetTuneFrequency(0x0100), 1);
  std::uint16_t value = 0;
  EXPECT_EQ(service.ReadSoftpot(19, 1, value, kNoPoint), 1);
  EXPECT_EQ(value, 0x80);
  const auto journal = radio.Journal();
  // The fourth entry is used below, and the request's echo makes a fifth; with fewer the test
  // stops before indexing past the end.
  ASSERT_GE(journal.size(), 5u);
  // journal: request, echo, ACK of the frequency; then the softpot request.
  const auto& ack = journal[2];
  const auto& request = journal[3];
  // Confirms the position in the journal before its time is used; an extra entry would otherwise
  // shift the measurement unnoticed.
  ASSERT_EQ(request.direction, sim::Direction::kRequest);
  EXPECT_EQ(request.bytes, WithCheck({0xF3, 0x20, 0x13, 0x00}));
  // The settle time after the accepted command and the pause for this softpot add up, and both are
  // measured from the ACK. The journal counts in microseconds, hence the factor of 1000.
  EXPECT_GE(request.timeUs - ack.timeUs, (kServiceSettleMs + kSoftpot19PauseMs) * 1000);
}

TEST_F(Service, AnAnswerShorterThanTheValueIsNotTaken) {
  // The radio keeps one byte for softpot 5; a two-byte read must not take a
  // second byte that never came.
  radio.DefineSoftpot(5, 1, 0x44);
  ASSERT_EQ(service.SetTuneFrequency(0x0100), 1);
  // A half-taken answer would change one byte of this pattern, so the check shows that nothing was
  // stored at all.
  std::uint16_t value = 0xBEEF;
  EXPECT_EQ(service.ReadSoftpot(5, 2, value, kNoPoint), 0);
  EXPECT_EQ(value, 0xBEEF);
  std::uint32_t wide = 0xBEEF;
  // Softpot 17 answers with two bytes, one fewer than the three asked for. A size of 3 is allowed
  // here, so the request goes out and the answer is what fails.
  EXPECT_EQ(service.ReadSoftpotWide(17, 3, wide), 0);
  EXPECT_EQ(wide, 0xBEEFu);
  EXPECT_EQ(Boxes(), (std::vector<Box>{Msg(77), Msg(77)}));
  EXPECT_EQ(errorRecord.category, kErrorCategoryRadio);
  EXPECT_EQ(errorRecord.detail, kErrorUnexpectedResponse);
}

TEST_F(Service, TheGlobalServiceHasNoPortUntilOneIsAttached) {
  // Holds only if no earlier test in the same program left a port attached.
  EXPECT_EQ(radioService.Port(), nullptr);
  EXPECT_EQ(radioService.AttachPort(port.get()), LINK_OK);
  EXPECT_EQ(radioService.ResetRadio(), 1);
  // The global object outlives the fixture, so it must let go of the port before the fixture
  // destroys it.
  EXPECT_EQ(radioService.AttachPort(nullptr), LINK_OK);
  EXPECT_EQ(radioService.ResetRadio(), 0);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(75)});
  // Still 1 after two calls: the second, without a port, failed before reaching the radio.
  EXPECT_EQ(radio.Resets(), 1);
}

}  // namespace
}  // namespace kvt::test
