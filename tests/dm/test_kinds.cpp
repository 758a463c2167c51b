/*
 * Checks how single elements turn values into image bytes and back, and how they judge a value. A
 * test writes through Set or puts raw bytes into the image, then compares the stored bytes, the
 * value read back and the result of Check or IsValid. Frequencies depend on the base, and bands
 * and power limits on the model and the maximum power, so RadioFixture provides these and tests
 * alter them to show the effect. In the results 1 means accepted, 0 outside the outer limits, 2 a
 * value the field cannot hold unchanged, and 4 one that is off the step or outside a narrower
 * limit. AssertRecorder and the check callback observe the side effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dm/elements.h"
#include "dm/numconv.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertCall;
using test::AssertRecorder;
using test::RadioFixture;

constexpr std::uint16_t kFreqAddress = 970;

// ---- channel frequencies ----------------------------------------------------

struct FreqStoreCase {
  std::int32_t base;
  std::int32_t frequency;
  // The top bit picks the raster, clear for 5 kHz and set for 6.25 kHz, and the low 15 bits count
  // steps above the base. So 0x0005 is 5 x 5000 = 25,000 Hz above it and 0x8002 is 2 x 6250 =
  // 12,500 Hz.
  std::uint16_t code;
  // Differs from the frequency that was set when that lies on neither raster, because the
  // remainder is cut off.
  std::int32_t readBack;
};

class FrequencyStore : public ::testing::TestWithParam<FreqStoreCase> {};

TEST_P(FrequencyStore, CodesRasterStepsAboveTheBase) {
  const FreqStoreCase c = GetParam();
  RadioFixture f;
  f.base.Set(c.base);
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 1, &f.base);
  freq.Set(c.frequency);
  EXPECT_EQ(f.Word(kFreqAddress), c.code);
  EXPECT_EQ(freq.Value(), c.readBack);
}

// On both rasters the 5 kHz code is preferred as long as the count fits 15 bits. 200 MHz above the
// base would need 40,000 steps of 5 kHz, over the limit of 32,767, but only 32,000 (0x7D00) of
// 6.25 kHz, and with the top bit that gives 0xFD00.
INSTANTIATE_TEST_SUITE_P(
    Rasters, FrequencyStore,
    ::testing::Values(FreqStoreCase{400'000'000, 400'012'500, 0x8002, 400'012'500},  // 2 x 6.25 kHz
                      FreqStoreCase{400'000'000, 400'025'000, 0x0005, 400'025'000},  // on both: 5 kHz
                      FreqStoreCase{400'000'000, 400'001'000, 0x8000, 400'000'000},  // on neither: cut
                      FreqStoreCase{400'000'000, 400'000'000, 0x0000, 400'000'000},
                      FreqStoreCase{150'000'000, 150'006'250, 0x8001, 150'006'250},
                      FreqStoreCase{400'000'000, 563'835'000, 0x7FFF, 563'835'000},  // the highest 5 kHz code
                      FreqStoreCase{400'000'000, 604'793'750, 0xFFFF, 604'793'750},
                      // On both rasters but beyond 32767 steps of 5 kHz: kept at 6.25 kHz.
                      FreqStoreCase{0, 200'000'000, 0xFD00, 200'000'000},
                      FreqStoreCase{400'000'000, 588'775'000, 0xF5FC, 588'775'000}));

struct FreqCheckCase {
  std::int16_t model;
  std::int32_t base;
  std::int32_t frequency;
  // The band decides first and gives 0. Inside the band, 2 means that the code cannot hold the
  // frequency above this base.
  std::int16_t code;
};

class FrequencyCheck : public ::testing::TestWithParam<FreqCheckCase> {};

TEST_P(FrequencyCheck, FixedBandModelBandRasterAndBase) {
  const FreqCheckCase c = GetParam();
  RadioFixture f;
  f.model.Set(c.model);
  f.base.Set(c.base);
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 0, &f.base);
  EXPECT_EQ(freq.Check(c.frequency, false), c.code) << c.frequency;
}

constexpr std::int16_t kUhf = test::kUhfModel;
constexpr std::int16_t kNone = 0;

// 402,995,000 is on a raster and still gives 0, being below the band, while 403,001,000 is in the
// band but on neither raster. From a base of 0, 403 MHz would take 64,480 steps of 6.25 kHz, which
// 15 bits cannot count.
INSTANTIATE_TEST_SUITE_P(
    Band, FrequencyCheck,
    ::testing::Values(
        // The model's band, 403..470 MHz, on a base of 400 MHz.
        FreqCheckCase{kUhf, 400'000'000, 65'999'999, 0}, FreqCheckCase{kUhf, 400'000'000, 402'995'000, 0},
        FreqCheckCase{kUhf, 400'000'000, 403'000'000, 1}, FreqCheckCase{kUhf, 400'000'000, 403'006'250, 1},
        FreqCheckCase{kUhf, 400'000'000, 403'001'000, 2}, FreqCheckCase{kUhf, 400'000'000, 470'000'000, 1},
        FreqCheckCase{kUhf, 400'000'000, 470'005'000, 0}, FreqCheckCase{kUhf, 400'000'000, 527'000'001, 0},
        // Without a valid model the fixed band applies.
        FreqCheckCase{kNone, 0, 66'000'000, 1}, FreqCheckCase{kNone, 0, 100'000'000, 1},
        FreqCheckCase{kNone, 0, 527'000'001, 0},
        // Frequencies the code cannot hold above the base: below it, or more
        // than 32767 raster steps above it.
        FreqCheckCase{kUhf, 450'000'000, 420'000'000, 2}, FreqCheckCase{kUhf, 0, 403'000'000, 2},
        FreqCheckCase{kNone, 0, 250'000'000, 2},
        // On both rasters, too far up for 5 kHz steps but not for 6.25 kHz ones.
        FreqCheckCase{kNone, 0, 200'000'000, 1}));

TEST(FrequencyCheck, LowerLimitIsTheProgramsOwn) {
  RadioFixture f;
  f.model.Set(0);
  f.base.Set(0);
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 0, &f.base);
  // Pick chooses by the program being built, whose lower limit is 66 or 59 MHz. From a base of 0,
  // 59 MHz is 11,800 steps of 5 kHz, so the code could hold it and only the limit decides.
  EXPECT_EQ(freq.Check(59'000'000, false), Pick<std::int16_t>(0, 1));
  EXPECT_EQ(freq.Check(58'999'999, false), 0);
  std::int32_t min = 0, max = 0, step = 0;
  freq.GetRange(min, max, step, false);
  EXPECT_EQ(min, Pick(66'000'000, 59'000'000));
  EXPECT_EQ(max, 527'000'000);
  EXPECT_EQ(step, -1);
}

// Shows why Check answers 2 in these cases: stored anyway, the value comes back as another
// frequency. In the first the count would be negative, in the second too large for 15 bits.
TEST(FrequencyCheck, AFrequencyItRefusesForTheBaseWouldNotReadBack) {
  RadioFixture f;
  f.base.Set(450'000'000);
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 1, &f.base);
  freq.Set(420'000'000);
  EXPECT_NE(freq.Value(), 420'000'000);
  f.base.Set(0);
  freq.Set(403'000'000);
  EXPECT_NE(freq.Value(), 403'000'000);
}

TEST(FrequencyRange, TransmitOrReceiveBandOfTheModel) {
  RadioFixture f;
  // The fourth argument selects the band, 1 for transmit and 0 for receive. The limits are
  // compared with the model's table row, so this test holds no band limits of its own.
  C_FREQ_ELEMENT tx(&f.holder, kFreqAddress, kElementId, 1, &f.base);
  C_FREQ_ELEMENT rx(&f.holder, kFreqAddress + 2, kElementId, 0, &f.base);
  const MODEL_ROW& row = FindModelByCode(test::kUhfModel);
  std::int32_t min = 0, max = 0, step = 0;
  tx.GetRange(min, max, step, false);
  EXPECT_EQ(min, static_cast<std::int32_t>(row.txLow));
  EXPECT_EQ(max, static_cast<std::int32_t>(row.txHigh));
  rx.GetRange(min, max, step, false);
  EXPECT_EQ(min, static_cast<std::int32_t>(row.rxLow));
  EXPECT_EQ(max, static_cast<std::int32_t>(row.rxHigh));
  EXPECT_EQ(step, -1);
}

TEST(FrequencyCheck, NeverCallsTheCheckCallback) {
  RadioFixture f;
  int calls = 0;
  f.holder.SetCheckCallback([&](std::int16_t) {
    ++calls;
    return std::int16_t{0};
  });
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 1, &f.base);
  // Both values are refused, one as far below the band and one as off both rasters, and
  // notification is asked for each time. Even so the callback must stay silent.
  freq.Check(10, true);
  freq.Check(403'001'000, true);
  EXPECT_EQ(calls, 0);
}

TEST(FrequencyElement, AssertsAnInvalidBaseAndGoesOnWithIt) {
  AssertRecorder asserts;
  RadioFixture f;
  f.Bytes(test::kBaseAddress, {0x80, 0x00});  // a negative count: not a valid base
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 1, &f.base);
  freq.Set(0);
  freq.Value();
  freq.Check(403'000'000, false);
  // Set, Value and Check raise one assertion each, in the order they were called, and none of them
  // stops there.
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/e_freq", 66}, {"dm/e_freq", 114}, {"dm/e_freq", 163}}));
  C_FREQ_ELEMENT orphan(&f.holder, kFreqAddress, kElementId, 1, nullptr);
  asserts.Clear();
  // Without a base element the count starts from 0 Hz, so two steps of 5 kHz read as 10,000.
  f.Bytes(kFreqAddress, {0x00, 0x02});
  EXPECT_EQ(orphan.Value(), 10'000);
  EXPECT_TRUE(asserts.Saw("dm/e_freq", 114));
}

// ---- offsets and steps --------------------------------------------------------

TEST(SteppedElement, NearestWholeStepAndSixteenBitCount) {
  RadioFixture f;
  C_STEPPED_ELEMENT& base = f.base;
  // 437,512,500 / 25,000 is 17,500.5. The half rounds up to 17,501, which reads back 12,500 Hz
  // higher than what was set.
  base.Set(437'512'500);
  EXPECT_EQ(f.Word(test::kBaseAddress), 17'501);
  EXPECT_EQ(base.Value(), 437'525'000);
  // 12,000 Hz is less than half a step, so this one rounds down to 6000.
  base.Set(150'012'000);
  EXPECT_EQ(f.Word(test::kBaseAddress), 6000);
  EXPECT_EQ(base.Value(), 150'000'000);
  EXPECT_EQ(base.IsValid(false), 1);
  // The count is a signed 16-bit number.
  f.Bytes(test::kBaseAddress, {0x80, 0x00});
  EXPECT_EQ(base.Value(), -32768 * 25'000);
  EXPECT_EQ(base.IsValid(false), 0);
  base.Set(std::numeric_limits<std::int32_t>::max());  // no overflow on the way
  // Adding the half step in 32 bits would overflow, hence the LL in the expected value. The
  // quotient is 85,899, of which the low 16 bits, 20,363, are stored.
  EXPECT_EQ(f.Word(test::kBaseAddress), (2'147'483'647LL + 12'500) / 25'000 & 0xFFFF);
  base.Reset();
  EXPECT_EQ(f.Word(test::kBaseAddress), 0);
}

TEST(OffsetElement, CountsStepsAboveTheBaseAndNeedsAValidBase) {
  RadioFixture f;
  C_OFFSET_FREQ_ELEMENT point(&f.holder, 444, kElementId, 0, 2'147'483'647, 5000);
  // The fixture's base is 400 MHz, so the offset is 12,400. With half a step added that is 14,900,
  // and 14,900 / 5000 gives 2.
  point.Set(400'012'400);
  EXPECT_EQ(f.Word(444), 2);
  EXPECT_EQ(point.Value(), 400'010'000);
  EXPECT_EQ(point.IsValid(false), 1);
  // Below the base the half step is added before a division that truncates
  // towards zero.
  point.Set(399'990'000);
  // The offset of -10,000 is exactly two steps, but -10,000 + 2,500 = -7,500 and -7,500 / 5000
  // truncates to -1. The value therefore reads back one step too high.
  EXPECT_EQ(point.StoredCount(), -1);
  EXPECT_EQ(point.Value(), 399'995'000);

  f.Bytes(test::kBaseAddress, {0x80, 0x00});  // base not valid
  // The 7 is a marker: with an invalid base, Get must return 0 and leave the caller's variable
  // alone.
  std::int32_t value = 7;
  EXPECT_EQ(point.Get(value), 0);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(point.Set(400'000'000), 0);
  // The count from before is still there, so the refused Set wrote nothing. Reset needs no base
  // and works regardless.
  EXPECT_EQ(point.StoredCount(), -1);
  point.Reset();
  EXPECT_EQ(f.Word(444), 0);
}

TEST(OffsetElement, OffTheStepIsNotValid) {
  RadioFixture f;
  // This base is 5 kHz off the 10 kHz grid, and whole steps of 10 kHz keep that distance. Validity
  // looks at the resulting frequency, not at the count.
  f.base.Set(400'025'000);
  C_OFFSET_FREQ_ELEMENT point(&f.holder, 444, kElementId, 0, 2'147'483'647, 10'000);
  f.Bytes(444, {0x00, 0x01});
  EXPECT_EQ(point.Value(), 400'035'000);
  EXPECT_EQ(point.IsValid(false), 0);  // 400,035,000 is not a multiple of 10 kHz
}

// ---- power ---------------------------------------------------------------------

TEST(PowerElement, SquareRootScaleRoundedHalfUp) {
  // The pairs follow value = (raw / 20) squared: 100 gives 25, 45 gives 5.06 and so 5, and 255
  // gives 162.56 and so 163.
  const std::vector<std::pair<std::uint32_t, std::int32_t>> reads = {{0, 0},     {100, 25}, {45, 5},
                                                                     {255, 163}, {20, 1},   {10, 0}};
  for (auto [raw, value] : reads) EXPECT_EQ(C_POWER_ELEMENT::FromRaw(raw), value) << raw;
  // The way back is 20 times the square root, rounded: 5 gives 44.7 and so 45. A negative power is
  // stored as 0, and the largest 32-bit value still gives a usable result.
  const std::vector<std::pair<std::int32_t, std::int32_t>> writes = {
      {25, 100}, {0, 0}, {5, 45}, {-3, 0}, {1, 20}, {std::numeric_limits<std::int32_t>::max(), 926'819}};
  for (auto [value, raw] : writes) EXPECT_EQ(C_POWER_ELEMENT::ToRaw(value), raw) << value;

  RadioFixture f;
  C_POWER_ELEMENT power(&f.holder, 160, kElementId, 0, 30, 1, 0xFF);
  power.Set(25);
  EXPECT_EQ(f.Raw().GetByte(160), 100);
  EXPECT_EQ(power.Value(), 25);
}

TEST(PowerElement, NeverAboveTheRadiosMaximumPower) {
  RadioFixture f;
  C_POWER_ELEMENT power(&f.holder, 160, kElementId, 0, 30, 1, 0xFF);
  f.maxPower.Set(20);
  std::int32_t min = 0, max = 0, step = 0;
  power.GetRange(min, max, step, false);
  EXPECT_EQ(min, 5);
  EXPECT_EQ(max, 20);
  // Values from 0 to 30 are within the element's own range, but the model's minimum of 5 and the
  // current maximum of 20 narrow it. So 25 and 4 get code 4, while 31 is outside the element's own
  // range and gets 0.
  EXPECT_EQ(power.Check(20, false), 1);
  EXPECT_EQ(power.Check(25, false), 4);
  EXPECT_EQ(power.Check(4, false), 4);
  EXPECT_EQ(power.Check(31, false), 0);

  f.maxPower.GetRange(min, max, step, false);
  EXPECT_EQ(min, 5);
  EXPECT_EQ(max, 25);
  EXPECT_EQ(f.maxPower.IsValid(false), 1);
  // The maximum power has limits too, 5 to 25 from the model, so it can be stored as 30 but is
  // then not valid.
  f.maxPower.Set(30);
  EXPECT_EQ(f.maxPower.IsValid(false), 0);
}

TEST(PowerElement, AssertsWithoutAModelOrMaximumPower) {
  AssertRecorder asserts;
  RadioFixture f;
  f.model.Set(0);
  C_POWER_ELEMENT power(&f.holder, 160, kElementId, 0, 30, 1, 0xFF);
  std::int32_t min = 0, max = 0, step = 0;
  f.maxPower.GetRange(min, max, step, false);
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/e_pwrmax", 27}, {"dm/e_pwrmax", 33}}));
  // Drops the assertions of the maximum-power element, so that those found next come from the
  // power element.
  asserts.Clear();
  power.GetRange(min, max, step, false);
  EXPECT_TRUE(asserts.Saw("dm/e_power", 79));
  EXPECT_TRUE(asserts.Saw("dm/e_power", 85));
  EXPECT_TRUE(asserts.Saw("dm/e_power", 87));  // the maximum power is not valid without a model either

  C_CODEPLUG_IMAGE lonely;  // a private holder: no radio data at all
  C_POWER_ELEMENT alone(&lonely, 0, kElementId, 0, 30, 1, 0xFF);
  asserts.Clear();
  // With no radio data to ask, the range shrinks to 0..0 and each of the three missing answers is
  // asserted once.
  alone.GetRange(min, max, step, false);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 0);
  EXPECT_EQ(asserts.Calls().size(), 3u);
}

// ---- model code ------------------------------------------------------------------

TEST(ModelNumberElement, ValidOnlyWithARowInTheModelTable) {
  RadioFixture f;
  std::vector<std::int16_t> codes;
  // The callback returns the code it was given, so it records the verdict without changing it.
  f.holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  EXPECT_EQ(f.model.Check(0, true), 1);  // the value argument is not used
  f.model.Set(Pick(0x0801, 0x0701));     // the other program's model
  EXPECT_EQ(f.model.IsValid(true), 0);
  EXPECT_FALSE(f.holder.IsModelValid());
  // Check and IsValid notify once each because they were asked to. IsModelValid adds no call.
  EXPECT_EQ(codes, (std::vector<std::int16_t>{1, 0}));
}

// ---- signed and raw ----------------------------------------------------------------

TEST(Signed8Element, ReadsTheByteAsASignedNumber) {
  RadioFixture f;
  // The range covers everything a signed byte can hold, so no stored byte is invalid here.
  C_SIGNED8_ELEMENT trim(&f.holder, 458, kElementId, -128, 127, 1, 0xFF);
  const std::vector<std::pair<std::uint8_t, std::int32_t>> cases = {
      {0x00, 0}, {0x7F, 127}, {0x80, -128}, {0xFF, -1}};
  for (auto [byte, value] : cases) {
    f.Raw().SetByte(458, byte);
    EXPECT_EQ(trim.Value(), value);
    EXPECT_EQ(trim.IsValid(false), 1);
  }
  trim.Set(-2);
  EXPECT_EQ(f.Raw().GetByte(458), 0xFE);
}

// ---- scaled values -------------------------------------------------------------------

struct ScaledCase {
  double scale;
  std::int32_t step;
  std::vector<std::int32_t> shown;  // for stored 0, 1, 2, ...
};

TEST(ScaledElement, ShowsStoredTimesScaleRoundedToTheStep) {
  // Rounding to the step leaves gaps. At scale 2.1, stored 9 is 18.9 and shows 18, while stored 10
  // is 21 and rounds up to 22, so 20 is never shown. At 5.25, stored 10 is 52.5 and shows 55,
  // which skips 50.
  const std::vector<ScaledCase> cases = {
      {2.1, 2, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 22, 24, 26, 28, 30, 32}},
      {5.25, 5, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 55, 60, 65, 70, 75, 80}},
      {263.68, 264, {0, 264, 528, 792, 1056, 1320, 1584, 1848, 2112, 2376, 2640, 2904, 3168, 3432, 3696, 3960}},
  };
  C_CODEPLUG_IMAGE holder;
  for (const ScaledCase& c : cases) {
    C_SCALED8_ELEMENT timer(&holder, 0, c.scale, kElementId, 0, 4000, c.step, 0xF0);
    for (std::uint32_t stored = 0; stored < c.shown.size(); ++stored) {
      // The mask 0xF0 keeps the number in the high four bits, so it is shifted there by hand.
      holder.GetRawData()->SetByte(0, stored << 4);
      EXPECT_EQ(timer.Value(), c.shown[stored]) << c.scale << " stored " << stored;
    }
  }
}

TEST(ScaledElement, SixteenBitKindCountsStepsFromTheMinimum) {
  C_CODEPLUG_IMAGE holder;
  C_SCALED16_ELEMENT fromZero(&holder, 0, 4.12, kElementId, 0, 269'996, 4, 0xFFFF);
  C_SCALED16_ELEMENT fromOne(&holder, 0, 4.12, kElementId, 1, 269'996, 4, 0xFFFF);
  C_SCALED8_ELEMENT eightBit(&holder, 1, 4.12, kElementId, 1, 1048, 4, 0xFF);
  // Byte 1 is the low byte of both 16-bit elements and also the whole of the 8-bit one, so all
  // three read a stored 1.
  holder.GetRawData()->SetByte(1, 1);
  EXPECT_EQ(fromZero.Value(), 4);
  // 4.12 is 3.12 above the minimum of 1, which rounds to one step of 4, and 1 + 4 = 5. From a
  // minimum of 0 the same count gives 4.
  EXPECT_EQ(fromOne.Value(), 5);
  EXPECT_EQ(eightBit.Value(), 4);  // the 8-bit kind counts from 0 whatever its minimum
  // 269,996 / 4.12 rounds to 65,533, close to the top of 16 bits. That times 4.12 is 269,995.96,
  // which rounds back to the value set.
  fromZero.Set(269'996);
  EXPECT_EQ(holder.GetRawData()->GetByte(0) << 8 | holder.GetRawData()->GetByte(1), 65'533);
  EXPECT_EQ(fromZero.Value(), 269'996);
  EXPECT_EQ(fromZero.IsValid(false), 1);
  fromZero.Set(270'004);
  EXPECT_EQ(fromZero.Value(), 270'004);
  // 270,004 still fits the word and reads back unchanged, so it is invalid purely because it
  // exceeds the maximum.
  EXPECT_EQ(fromZero.IsValid(false), 0);
}

struct ScaledCheckCase {
  double scale;
  std::int32_t min;
  std::int32_t max;
  std::int32_t step;
  std::uint16_t mask;
  std::int32_t value;
  std::int16_t code;
};

class ScaledCheck : public ::testing::TestWithParam<ScaledCheckCase> {};

// A value is accepted only when it reads back as itself: the range and step
// alone would let through values between two stored ones or too wide for the
// field.
TEST_P(ScaledCheck, AcceptsOnlyValuesThatReadBackUnchanged) {
  const ScaledCheckCase c = GetParam();
  C_CODEPLUG_IMAGE holder;
  C_SCALED8_ELEMENT field(&holder, 0, c.scale, kElementId, c.min, c.max, c.step, c.mask);
  EXPECT_EQ(field.Check(c.value, false), c.code) << c.value;
  // Stores the value to confirm the verdict: code 1 has to read back equal and code 2 must not.
  // Codes 0 and 4 were refused by range or step, so reading back says nothing about them.
  if (c.code == 1 || c.code == 2) {
    field.Set(c.value);
    EXPECT_EQ(field.Value() == c.value, c.code == 1) << c.value;
  }
  // The 16-bit kind sits at address 2, clear of the byte the first element wrote, and has to reach
  // the same verdict.
  C_SCALED16_ELEMENT wide(&holder, 2, c.scale, kElementId, c.min, c.max, c.step, c.mask);
  EXPECT_EQ(wide.Check(c.value, false), c.code) << c.value;
}

// The gaps come from dividing and multiplying again: 20 / 2.1 is 9.5, stored as 10, which shows
// 22. At 1.05 the largest byte, 255, gives 267.75 and shows 268, so the top of that range is
// reachable.
INSTANTIATE_TEST_SUITE_P(
    RoundTrip, ScaledCheck,
    ::testing::Values(ScaledCheckCase{2.1, 0, 30, 2, 0x0F, 18, 1},  // stored 9
                      ScaledCheckCase{2.1, 0, 30, 2, 0x0F, 20, 2},  // stored 10 shows 22
                      ScaledCheckCase{2.1, 0, 30, 2, 0x0F, 22, 1},
                      ScaledCheckCase{2.1, 0, 30, 2, 0x0F, 21, 4},    // off the step
                      ScaledCheckCase{2.1, 0, 30, 2, 0x0F, 32, 0},    // out of range
                      ScaledCheckCase{1.05, 0, 268, 1, 0xFF, 10, 2},  // stored 10 shows 11
                      ScaledCheckCase{1.05, 0, 268, 1, 0xFF, 268, 1}, ScaledCheckCase{1.0, 0, 20, 1, 0x0F, 15, 1},
                      ScaledCheckCase{1.0, 0, 20, 1, 0x0F, 16, 2},   // does not fit four bits
                      ScaledCheckCase{1.0, -5, 5, 1, 0x0F, -1, 2},   // no stored value is negative
                      ScaledCheckCase{0.0, 0, 20, 1, 0x0F, 5, 2}));  // a scale of 0 stores nothing

TEST(ScaledCheck, NotifiesTheFinalCode) {
  C_CODEPLUG_IMAGE holder;
  std::vector<std::int16_t> codes;
  holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  C_SCALED8_ELEMENT timer(&holder, 0, 2.1, kElementId, 0, 30, 2, 0xF0);
  // 20 is in range and on the step, yet the callback hears 2, so it is called after the read-back
  // test. The tone element below does this the other way round.
  timer.Check(20, true);
  timer.Check(22, true);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{2, 1}));
}

// ---- tones ---------------------------------------------------------------------------

TEST(ToneElement, HalfPeriodConversions) {
  // The word is a period, so it falls as the tone rises: 3313 for 300 Hz and 994 for 1000 Hz. A
  // word of 0 has no period to divide by and reads as 2485, the same as 400.
  const std::vector<std::pair<std::uint16_t, std::int32_t>> reads = {{0, 2485},   {331, 3000}, {994, 1000},
                                                                     {3313, 300}, {400, 2485}, {65535, 15}};
  for (auto [word, value] : reads) EXPECT_EQ(C_TONE_ELEMENT::FromHalfPeriod(word), value) << word;
  EXPECT_EQ(C_TONE_ELEMENT::ToHalfPeriod(1000), 994);
  EXPECT_EQ(C_TONE_ELEMENT::ToHalfPeriod(300), 3313);
  // Odd inputs give some word, never undefined behaviour.
  C_TONE_ELEMENT::ToHalfPeriod(-1000);
  C_TONE_ELEMENT::ToHalfPeriod(1);
  C_TONE_ELEMENT::ToHalfPeriod(std::numeric_limits<std::int32_t>::min());
}

TEST(ToneElement, SetWritesWordGapAndAmplitudeFromTheLevel) {
  RadioFixture f;
  C_BF8_ELEMENT level(&f.holder, 198, kElementId, 0, 255, 1, 0xFF);
  // The amplitude grows with level times tone. Level 10 at 1000 Hz gives 25, while level 100 at
  // 2500 Hz is 25 times that product and gives 628.5, more than a byte holds.
  level.Set(10);
  C_TONE_ELEMENT tone(&f.holder, 200, kElementId, &level);
  tone.Set(1000);
  EXPECT_EQ(f.Bytes(200, 4), (std::vector<std::uint8_t>{0x03, 0xE2, 19, 25}));  // 994, gap 19
  EXPECT_EQ(tone.Value(), 1000);
  tone.Set(0);  // changes nothing
  EXPECT_EQ(f.Bytes(200, 4), (std::vector<std::uint8_t>{0x03, 0xE2, 19, 25}));
  std::ostringstream out;
  tone.Print(out);
  EXPECT_EQ(out.str(), "1000 Hz  (994 19 25)");
  // A product too big for the amplitude byte stores 255, not its low byte.
  level.Set(100);
  tone.Set(2500);  // 628.5 would wrap to 116
  EXPECT_EQ(f.Bytes(203, 1), (std::vector<std::uint8_t>{255}));
}

TEST(ToneElement, CheckRefusesTonesThatDoNotComeBackAndKeepsTheImage) {
  RadioFixture f;
  // There is no level element here, and Check has to manage without one.
  C_TONE_ELEMENT tone(&f.holder, 200, kElementId, nullptr);
  // A recognisable pattern, because Check must work out what a tone would read back as without
  // writing it to the image.
  f.Bytes(200, {0x12, 0x34, 0x56, 0x78});
  // 3003 is the last value in range and 3004 the first beyond it. 1234, 2999 and 3003 are in range
  // but come back as another tone, which gives 2.
  const std::vector<std::pair<std::int32_t, std::int16_t>> cases = {{299, 0},  {300, 1},  {1000, 1}, {1234, 2},
                                                                    {2999, 2}, {3000, 1}, {3003, 2}, {3004, 0}};
  for (auto [value, code] : cases) EXPECT_EQ(tone.Check(value, false), code) << value;
  EXPECT_EQ(f.Bytes(200, 4), (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78}));

  std::vector<std::int16_t> codes;
  f.holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  // The callback hears the range code; the unchanged-tone test comes after.
  EXPECT_EQ(tone.Check(3003, true), 2);
  EXPECT_EQ(tone.Check(3004, true), 0);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{1, 0}));
}

// ---- texts ------------------------------------------------------------------------------

TEST(SerialNumberElement, TextOfTenCharacters) {
  RadioFixture f;
  C_SERIAL_NUMBER_ELEMENT serial(&f.holder, 342, kElementId);
  EXPECT_EQ(serial.SetText("0123456789"), 10);
  // A text shorter than ten characters returns 0 but is written all the same. It replaces only its
  // own three characters, and the rest of the old number stays behind it.
  EXPECT_EQ(serial.SetText("ABC"), 0);
  const char* text = nullptr;
  EXPECT_STREQ(serial.GetText(text), "ABC3456789");
  EXPECT_STREQ(text, "ABC3456789");
  EXPECT_EQ(serial.SetText("ABCDEFGHIJKLMN"), 10);
  EXPECT_EQ(f.Raw().GetByte(352), 0);  // nothing past the tenth character
  EXPECT_STREQ(serial.GetText(text), "ABCDEFGHIJ");
  EXPECT_EQ(serial.SetText(nullptr), 0);

  std::ostringstream out;
  // The byte is changed behind the element's back, so Print has to read the image again and not
  // repeat the text GetText returned last.
  f.Raw().SetByte(342, 'Z');
  serial.Print(out);
  EXPECT_EQ(out.str(), "ZBCDEFGHIJ");
  EXPECT_EQ(serial.IsValid(false), 1);
  // Control characters are accepted too.
  EXPECT_EQ(serial.CheckText("\x01\x7F", false), 1);

  C_SERIAL_NUMBER_ELEMENT copy(serial);
  const char* copied = nullptr;
  copy.GetText(copied);
  // GetText hands out a pointer to a buffer. The copy needs one of its own, or reading one element
  // would overwrite the text a caller got from the other.
  EXPECT_NE(copied, text);
  EXPECT_STREQ(copied, "ZBCDEFGHIJ");
}

TEST(StringElement, WithoutABufferOnlyPrintAsserts) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE holder;
  C_STRING_ELEMENT text(&holder, 0, kElementId);
  const char* out = nullptr;
  // The result is an empty text and not null, so a caller can print it without a test.
  EXPECT_STREQ(text.GetText(out), "");
  EXPECT_EQ(text.SetText("abc"), 0);  // a length of 0 is written at once
  EXPECT_TRUE(asserts.Calls().empty());
  std::ostringstream stream;
  text.Print(stream);
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/e_string", 162}}));
  EXPECT_EQ(stream.str(), "");
}

// ---- clock shift -------------------------------------------------------------------------

TEST(ClockShift, FlagsFrequenciesNearAHarmonicOfTheClock) {
  struct Case {
    std::int32_t frequency;
    // Half the channel width in Hz, which brings the edge of the channel that much closer to the
    // harmonic.
    std::int32_t halfSpacing;
    bool near;
  };
  // Both 60 kHz cases, above and below harmonic 200, are outside with no width. A half spacing of
  // 10 kHz moves the channel edge to 50 kHz away, which is inside. A frequency of 0 counts as a
  // harmonic itself.
  const std::vector<Case> cases = {
      {397'440'000, 0, true},       // 200 x 1,987,200
      {398'433'600, 0, false},      // half-way to the next harmonic
      {397'500'000, 0, false},      // 60 kHz above: outside the windows
      {397'500'000, 10'000, true},  // a 20 kHz channel reaches it
      {397'380'000, 0, false},     {397'380'000, 10'000, true}, {150'000'000, 0, false}, {0, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearClockHarmonic(c.frequency, c.halfSpacing), c.near) << c.frequency << " " << c.halfSpacing;
  }
  // Any input gives an answer.
  NearClockHarmonic(std::numeric_limits<std::int32_t>::max(), 10'000);
  NearClockHarmonic(std::numeric_limits<std::int32_t>::min(), 10'000);
}

TEST(ClockShift, UpdateTakesHalfTheModelsSpacing) {
  RadioFixture f;
  // With the base equal to the frequency the stored count is 0, so the value reads back exactly
  // and the result depends on the spacing alone.
  f.base.Set(397'500'000);
  C_FREQ_ELEMENT freq(&f.holder, kFreqAddress, kElementId, 0, &f.base);
  freq.Set(397'500'000);
  C_BF8_ELEMENT flag(&f.holder, 980, kElementId, 0, 1, -1, 0x01);
  ClockShiftUpdate(flag, freq);
  EXPECT_EQ(flag.Value(), 1);  // 20 kHz spacing
  // Without a model there is no spacing to add, and 60 kHz is too far away. The update must
  // actively clear the flag it set before.
  f.model.Set(0);
  ClockShiftUpdate(flag, freq);
  EXPECT_EQ(flag.Value(), 0);
}

// ---- guarded conversions ---------------------------------------------------------------------

TEST(NumericConversion, EveryDoubleGivesAWholeNumberInRange) {
  // Casting a double that does not fit an integer type is undefined in C++, so these helpers limit
  // the value first. They cut towards zero, stop at the type's ends and turn NaN into 0.
  EXPECT_EQ(TruncToInt32(2.9), 2);
  EXPECT_EQ(TruncToInt32(-2.9), -2);
  EXPECT_EQ(TruncToInt32(1e20), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(TruncToInt32(-1e20), std::numeric_limits<std::int32_t>::min());
  // The fraction lies above the largest 32-bit value but is cut off, so the result is that value
  // itself.
  EXPECT_EQ(TruncToInt32(2147483647.5), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(TruncToInt32(std::nan("")), 0);
  EXPECT_EQ(TruncToInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
  // The largest 64-bit value is about 9.22e18, so 9.3e18 lies just beyond it.
  EXPECT_EQ(TruncToInt64(9.3e18), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace kvt
