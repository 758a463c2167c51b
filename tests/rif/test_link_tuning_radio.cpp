// The simulated radio as the tuning windows need it: measurements answered
// from a script, a reset that puts the stored values back, a record of every
// change of the transmitter; and the service's safe state after a line lost
// under a keyed radio: dekey and reset before the next command.

#include <gtest/gtest.h>

#include "tests/rif/service_fixture.h"

namespace kvt::test {
namespace {

using KeyingChange = sim::KeyingChange;

TEST_F(Service, TheSimulatedRadioScriptsReadingsResetsToStoredValuesAndRecordsKeying) {
  radio.DefineSoftpot(10, 1, 175);
  radio.ScriptReadings(10, {181, 182});
  std::uint16_t value = 0;
  // A measurement needs no tuning point.
  ASSERT_EQ(service.ReadSoftpot(10, 1, value, kNoPoint), 1);
  EXPECT_EQ(value, 181);
  ASSERT_EQ(service.ReadSoftpot(10, 1, value, kNoPoint), 1);
  EXPECT_EQ(value, 182);
  EXPECT_EQ(radio.ReadingsLeft(10), 0u);
  ASSERT_EQ(service.SetTuneFrequency(0x0100), 1);
  ASSERT_EQ(service.ReadSoftpot(10, 1, value, kNoPoint), 1);
  EXPECT_EQ(value, 175);

  // Live values go back to what is stored when the radio leaves tuning.
  ASSERT_EQ(service.SetSoftpot(3, 1, 0x30), 1);
  EXPECT_EQ(radio.SoftpotSet(3, 0), 0x30);
  ASSERT_EQ(service.KeyTransmitter(), 1);
  ASSERT_EQ(service.ResetRadio(), 1);
  EXPECT_EQ(radio.SoftpotSet(3, 0), 0x2A);
  EXPECT_FALSE(radio.Keyed());

  radio.SetKeyed(true);
  ASSERT_EQ(service.DekeyTransmitter(), 1);
  const auto timeline = radio.KeyingTimeline();
  ASSERT_EQ(timeline.size(), 4u);
  EXPECT_EQ(timeline[0].keyed, true);
  EXPECT_EQ(timeline[1].keyed, false);
  EXPECT_EQ(timeline[2].keyed, true);
  EXPECT_EQ(timeline[3].keyed, false);
  for (std::size_t i = 1; i < timeline.size(); ++i) EXPECT_LE(timeline[i - 1].timeUs, timeline[i].timeUs);
}

TEST_F(Service, APendingSafeStateDekeysAndResetsBeforeTheNextCommandOnly) {
  radio.SetKeyed(true);
  service.SetSafeStatePending(true);
  radio.ClearJournal();
  std::string serial;
  ASSERT_EQ(service.ReadSerialNumber(serial), 1);
  const auto requests = radio.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(sim::DecodeFrame(requests[0]).opcode, kOpKey);
  EXPECT_EQ(sim::DecodeFrame(requests[0]).data, std::vector<std::uint8_t>{0});
  EXPECT_EQ(sim::DecodeFrame(requests[1]).opcode, kOpReset);
  EXPECT_EQ(sim::DecodeFrame(requests[2]).opcode, kOpInfo);
  EXPECT_FALSE(radio.Keyed());
  EXPECT_FALSE(service.SafeStatePending());

  // A refused dekey keeps it pending, and the command does not go out.
  service.SetSafeStatePending(true);
  radio.ClearJournal();
  radio.Inject({sim::FaultKind::kNak, 1, 0, 0, 0});
  EXPECT_EQ(service.ReadSerialNumber(serial), 0);
  EXPECT_EQ(radio.Requests().size(), 1u);
  EXPECT_TRUE(service.SafeStatePending());
  service.SetSafeStatePending(false);
}

}  // namespace
}  // namespace kvt::test
