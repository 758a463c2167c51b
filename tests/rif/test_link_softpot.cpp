// Softpots against the simulated radio: tuning start, point and mode
// selection that sends only changes, the three value kinds, and the requests
// the layer refuses rather than send.

#include <gtest/gtest.h>

#include "rif/service.h"
#include "rif/softpot.h"
#include "tests/rif/link_support.h"

namespace kvt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The tuning block's words carry a flag in bit 15 that the radio never sees.
constexpr std::array<std::uint16_t, 7> kPointWords = {0x8100, 0x0200, 0x8300, 0x0400, 0x0500, 0x0600, 0x0700};
constexpr std::array<std::uint16_t, 7> kPointCodes = {0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700};

Bytes Frequency(std::uint16_t code) {
  return WithCheck({0xF4, 0x21, 0x00, static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code)});
}

class Softpots : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    radio.SetTuningPointCodes(kPointCodes);
    AttachSoftpots(&service, [](std::int16_t point) { return kPointWords.at(static_cast<std::size_t>(point)); });
  }
  void TearDown() override { AttachSoftpots(nullptr, {}); }

  // Starts tuning and forgets what that sent.
  void Start() {
    ASSERT_EQ(StartTuning(0), 1);
    radio.ClearJournal();
  }
  std::vector<Bytes> Sent() const { return radio.Requests(); }

  C_RADIO_SERVICE service{port.get()};
  AssertRecorder asserts;
};

TEST_F(Softpots, StartingPutsTheRadioInTuningModeAtPointZero) {
  EXPECT_EQ(StartTuning(0), 1);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{WithCheck({0xF3, 0x22, 0x00, 0x02}), Frequency(0x0100)}));
  EXPECT_EQ(CurrentTuningPoint(), 0);
  EXPECT_EQ(CurrentTuningMode(), 0);
  EXPECT_EQ(CurrentTuningLevel(), 2);
  EXPECT_EQ(radio.CurrentPoint(), 0);

  radio.ClearJournal();
  EXPECT_EQ(StartTuning(1), 1);
  EXPECT_EQ(Sent().front(), WithCheck({0xF4, 0x22, 0x00, 0x02, 0x01}));

  // A failed frequency leaves no current point.
  radio.Inject({sim::FaultKind::kNak, 1, 0, 0, 1});
  EXPECT_EQ(StartTuning(0), 0);
  EXPECT_EQ(CurrentTuningPoint(), kNoTuningPoint);
}

TEST_F(Softpots, PointsSoftpotReadsSetsAndProgramsItsTwoBytesPerPoint) {
  radio.DefineSoftpot(3, 2, 0x0000);
  radio.SetSoftpotValue(3, 2, 0x1234);
  Start();
  C_SOFTPOT_POINTS softpot(3, 2, 2);
  EXPECT_FALSE(softpot.Set(0, 0, 1));  // not read yet
  EXPECT_TRUE(Sent().empty());

  ASSERT_TRUE(softpot.Read(2));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Frequency(0x0300), WithCheck({0xF3, 0x20, 0x03, 0x00})}));
  EXPECT_EQ(softpot.Get(0, 2), 0x34);
  EXPECT_EQ(softpot.Get(1, kCurrentPoint), 0x12);

  // Already there: nothing is sent.
  radio.ClearJournal();
  EXPECT_TRUE(softpot.SelectPoint(2));
  EXPECT_TRUE(Sent().empty());

  // A high byte goes to every point.
  ASSERT_TRUE(softpot.Set(0, 1, 0x56));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{WithCheck({0xF5, 0x20, 0x03, 0x02, 0x56, 0x34})}));
  EXPECT_EQ(radio.SoftpotSet(3, 2), 0x5634);
  for (std::int16_t p = 0; p < kTuningPoints; ++p) EXPECT_EQ(softpot.Get(1, p), 0x56);

  ASSERT_TRUE(softpot.Set(0, 0, 0x78));
  ASSERT_TRUE(softpot.Program(2));
  EXPECT_EQ(radio.SoftpotProgrammed(3, 2), 0x5678);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(Softpots, SingleSoftpotSelectsItsPointForEveryRequest) {
  radio.DefineSoftpot(8, 1, 0x40);
  Start();
  C_SOFTPOT_SINGLE softpot(8, 1);
  EXPECT_EQ(softpot.Level(), 2);
  EXPECT_FALSE(softpot.Program(0));
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(softpot.Read(4));
  EXPECT_EQ(softpot.Get(0, 0), 0x40);
  ASSERT_TRUE(softpot.Set(kCurrentPoint, 0, 0x21));
  ASSERT_TRUE(softpot.Program(kCurrentPoint));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Frequency(0x0500), WithCheck({0xF3, 0x20, 0x08, 0x00}),
                                        WithCheck({0xF4, 0x20, 0x08, 0x02, 0x21}),
                                        WithCheck({0xF4, 0x20, 0x08, 0x01, 0x21})}));
  EXPECT_EQ(radio.SoftpotProgrammed(8, 4), 0x21);
}

TEST_F(Softpots, AFailedReadBlocksTheValueUntilTheNextGoodOne) {
  radio.DefineSoftpot(6, 1, 0x3F);
  Start();
  C_SOFTPOT_SINGLE single(6, 1);
  ASSERT_TRUE(single.Read(0));
  radio.Inject({sim::FaultKind::kNak, 1, 0, 0, 0});
  EXPECT_FALSE(single.Read(0));
  EXPECT_FALSE(single.Valid());
  radio.ClearJournal();
  EXPECT_FALSE(single.Set(0, 0, 1));
  EXPECT_FALSE(single.Program(0));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(64)});
}

TEST_F(Softpots, ComputedSoftpotShowsTwoDerivedValuesAndProgramsTheirRawBytes) {
  radio.DefineSoftpot(10, 2, 0x1404);
  Start();
  C_SOFTPOT_COMPUTED softpot(10, 2, 1);
  EXPECT_EQ(softpot.Factor(), kIsQm230 ? 18 : 24);
  ASSERT_TRUE(softpot.Read(0));
  // hi 20, lo 4: (1000 - 192)^2 / 10000 and (1000 - K x 4)^2 / 10000.
  EXPECT_EQ(softpot.Get(0, 0), 65);
  EXPECT_EQ(softpot.Get(1, 0), kIsQm230 ? 86 : 81);

  // Unchanged values program the raw word that was read, high byte first.
  radio.ClearJournal();
  ASSERT_TRUE(softpot.Program(0));
  EXPECT_EQ(Sent(), (std::vector<Bytes>{WithCheck({0xF5, 0x20, 0x0A, 0x01, 0x14, 0x04})}));

  // A changed value is computed back: K 24 gives lo 5, hi 21; K 18 lo 4, hi 20.
  EXPECT_TRUE(softpot.InRange(0, 1, 90));
  ASSERT_TRUE(softpot.Set(0, 1, 90));
  ASSERT_TRUE(softpot.Program(0));
  EXPECT_EQ(radio.SoftpotProgrammed(10, 0), kIsQm230 ? 0x1404 : 0x1505);
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(Softpots, ComputedRangeKeepsTheLowValueBelowTheHighOne) {
  radio.DefineSoftpot(10, 2, 0x1404);
  Start();
  C_SOFTPOT_COMPUTED softpot(10, 2, 2);
  EXPECT_EQ(softpot.Factor(), 18);
  ASSERT_TRUE(softpot.Read(0));  // 65 and 86
  EXPECT_TRUE(softpot.InRange(0, 0, 85));
  EXPECT_FALSE(softpot.InRange(0, 0, 86));
  EXPECT_TRUE(softpot.InRange(0, 1, 66));
  EXPECT_FALSE(softpot.InRange(0, 1, 65));
  EXPECT_FALSE(softpot.InRange(0, 1, 256));  // above the row's maximum
  EXPECT_FALSE(softpot.InRange(0, 2, 70));
  std::int16_t min = -1, max = -1, step = -1;
  EXPECT_EQ(softpot.GetRange(min, max, step), 1);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 255);
}

TEST_F(Softpots, ComputedSoftpotNeverProgramsValuesNoRawBytesGive) {
  radio.DefineSoftpot(10, 2, 0x1404);
  Start();
  C_SOFTPOT_COMPUTED unread(10, 2, 1);
  EXPECT_FALSE(unread.Program(0));  // never read: no raw bytes to go back to

  C_SOFTPOT_COMPUTED softpot(10, 2, 1);
  ASSERT_TRUE(softpot.Read(0));
  radio.ClearJournal();
  ASSERT_TRUE(softpot.Set(0, 1, 60));  // high below low
  EXPECT_FALSE(softpot.Program(0));
  ASSERT_EQ(asserts.Calls().size(), 1u);
  EXPECT_EQ(asserts.Calls()[0].file, "rif/softpot");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(radio.SoftpotProgrammed(10, 0), 0x1404);
}

// Values read and left as they are program the bytes they came from, even
// where the low value is not below the high one; changed equal values are
// computed back with a low byte of 0.
TEST_F(Softpots, ComputedSoftpotProgramsUnchangedValuesWhateverTheirOrder) {
  for (const std::uint16_t raw : {std::uint16_t{0x1400}, std::uint16_t{0x0A14}}) {
    SCOPED_TRACE(raw);
    radio.DefineSoftpot(10, 2, raw);
    Start();
    C_SOFTPOT_COMPUTED softpot(10, 2, 1);
    ASSERT_TRUE(softpot.Read(0));
    EXPECT_GE(softpot.Get(0, 0), softpot.Get(1, 0));  // low not below high
    ASSERT_TRUE(softpot.Program(0));
    EXPECT_EQ(radio.SoftpotProgrammed(10, 0), raw);
  }
  EXPECT_TRUE(asserts.Calls().empty());

  radio.DefineSoftpot(10, 2, 0x1404);  // 65 and 81 (86)
  Start();
  C_SOFTPOT_COMPUTED softpot(10, 2, 1);
  ASSERT_TRUE(softpot.Read(0));
  ASSERT_TRUE(softpot.Set(0, 1, 100));
  ASSERT_TRUE(softpot.Set(0, 0, 100));
  ASSERT_TRUE(softpot.Program(0));
  EXPECT_EQ(radio.SoftpotProgrammed(10, 0), 0x1400);
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(Softpots, WithoutACurrentPointNothingIsReadOrSentForIt) {
  radio.DefineSoftpot(3, 1, 0x11);
  Start();
  C_SOFTPOT_POINTS softpot(3, 1, 2);
  ASSERT_TRUE(softpot.Read(0));
  // The radio refuses the next start's frequency: no point is current.
  radio.Inject({sim::FaultKind::kNak, 1, 0, 0, 1});
  ASSERT_EQ(StartTuning(0), 0);
  radio.ClearJournal();
  EXPECT_EQ(softpot.Get(0, kCurrentPoint), 0);
  EXPECT_FALSE(softpot.Set(kCurrentPoint, 0, 5));
  EXPECT_FALSE(softpot.Read(kCurrentPoint));
  C_SOFTPOT_COMPUTED computed(10, 2, 1);
  EXPECT_FALSE(computed.Set(kCurrentPoint, 0, 5));
  EXPECT_FALSE(computed.InRange(kCurrentPoint, 0, 5));
  EXPECT_TRUE(Sent().empty());
  // A point past the current-point marker is refused with an assertion.
  EXPECT_EQ(softpot.Get(0, 8), 0);
  EXPECT_FALSE(softpot.Read(-1));
  EXPECT_EQ(asserts.Calls().size(), 2u);
}

TEST_F(Softpots, ModeIsSentOnlyWhenItChanges) {
  radio.DefineSoftpot(3, 1, 0);
  Start();
  C_SOFTPOT_POINTS sameLevel(3, 1, 2);
  EXPECT_TRUE(sameLevel.SelectMode());
  EXPECT_TRUE(Sent().empty());
  C_SOFTPOT_POINTS otherLevel(3, 1, 1);
  EXPECT_TRUE(otherLevel.SelectMode());
  EXPECT_TRUE(otherLevel.SelectMode());
  EXPECT_EQ(Sent(), (std::vector<Bytes>{WithCheck({0xF3, 0x22, 0x00, 0x01})}));
  EXPECT_EQ(CurrentTuningLevel(), 1);
}

TEST(SoftpotTable, RowsOfTheProgramsVariant) {
  AssertRecorder asserts;
  std::int16_t mode = -5, flag = -5, min = -5, max = -5, step = -5;
  ASSERT_TRUE(FindSoftpot(7, mode, flag, min, max, step));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(max, kIsQm230 ? 15 : 63);
  ASSERT_TRUE(FindSoftpot(17, mode, flag, min, max, step));
  EXPECT_EQ(max, 3700);
  EXPECT_EQ(FindSoftpot(15, mode, flag, min, max, step), kIsKvtw);
  if constexpr (kIsKvtw) {
    EXPECT_EQ(mode, 4);
  }
  EXPECT_EQ(softpotTable.size(), kIsQm230 ? 15u : 17u);
  EXPECT_EQ(softpotTable.back().id, -1);

  // 9 has no row: an assertion, and the outputs stay.
  mode = flag = min = max = step = -5;
  EXPECT_FALSE(FindSoftpot(9, mode, flag, min, max, step));
  EXPECT_EQ(mode, -5);
  EXPECT_EQ(max, -5);
  ASSERT_FALSE(asserts.Calls().empty());
  EXPECT_EQ(asserts.Calls().back().file, "rif/softpot");
}

}  // namespace
}  // namespace kvt::test
