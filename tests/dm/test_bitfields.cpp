/*
 * Drives the element classes against raw image bytes: a test sets bytes directly, reads them
 * through an element, writes through the element and looks at the bytes again, so masking,
 * shifting and byte order are checked in both directions. The same pattern carries over from
 * single bit fields to channel numbers, alert pairs and arrays of cells bound to fields. Check
 * results and asserted source positions are compared as exact numbers, and values that differ
 * between the two programs go through Pick. Range notes are state shared across tests, so the
 * tests that may leave them switched on reset them before they end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/elements.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertCall;
using test::AssertRecorder;
using test::RadioFixture;

// ---- the element base's defaults -------------------------------------------

TEST(ElementBase, UnsupportedOperationsAssertWithTheirLineAndLeaveOutputs) {
  // The recorder has to exist before the operations run, because it collects the assertions they
  // raise.
  AssertRecorder asserts;
  C_CODEPLUG_ELEMENT element;
  // 77 is a value no default would produce, so an operation that cleared its output would show up
  // below.
  std::int32_t value = 77, min = 77, max = 77, step = 77;
  const char* text = "untouched";
  struct Op {
    std::uint16_t line;
    std::int16_t result;
  };
  // A braced list is evaluated from left to right, so the assertions are recorded in row order and
  // row i can be compared with call i. The two text getters return pointers, and a null pointer is
  // turned into 0 so that one result check fits the whole table.
  const std::vector<Op> ops = {
      {22, element.Get(value)},
      {27, element.GetAt(value, 0, 0)},
      {32, element.GetText(text) == nullptr ? std::int16_t{0} : std::int16_t{1}},
      {37, element.GetTextAt(text, 0, 0) == nullptr ? std::int16_t{0} : std::int16_t{1}},
      {42, element.Set(1)},
      {47, element.SetAt(1, 0, 0)},
      {52, element.SetText("x")},
      {57, element.SetTextAt("x", 0, 0)},
      {62, element.Update()},
      {108, element.GetRangeAt(min, max, step, 0, 0, true)},
      {114, element.Spare1()},
      {119, element.Spare2()},
      {129, element.ResetColumn(0)},
      {135, element.ResetAt(0, 0)},
      {146, element.GetColumnId(0)},
      {42, element.Reset()},  // Reset is Set (0)
  };
  // This stops the test on a wrong count, because the loop indexes Calls() by the row number and
  // would read past the end of a shorter list.
  ASSERT_EQ(asserts.Calls().size(), ops.size());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(asserts.Calls()[i], (AssertCall{"dm/cp_base", ops[i].line}));
    EXPECT_EQ(ops[i].result, 0) << "line " << ops[i].line;
  }
  EXPECT_EQ(value, 77);
  EXPECT_EQ(min, 77);
  EXPECT_STREQ(text, "untouched");

  // The operations from here on have harmless defaults: they answer 0, or the element itself,
  // without asserting. The list must therefore still be empty at the end.
  asserts.Clear();
  EXPECT_EQ(element.IsValid(true), 0);
  EXPECT_EQ(element.IsValidAt(0, 0, true), 0);
  EXPECT_EQ(element.IsColumnValid(0, true), 0);
  EXPECT_EQ(element.Check(0, true), 0);
  EXPECT_EQ(element.CheckAt(0, 0, 0, true), 0);
  EXPECT_EQ(element.CheckText("", true), 0);
  EXPECT_EQ(element.CheckTextAt("", 0, 0, true), 0);
  EXPECT_EQ(element.GetRange(min, max, step, true), 0);
  EXPECT_EQ(element.GetId(), 0);
  EXPECT_EQ(element.Self(), &element);
  EXPECT_TRUE(asserts.Calls().empty());
}

// Both elements of the pair passed to Pick are literal numbers, so a changed kElementId in either
// program fails here rather than following the constant.
TEST(ElementBase, ElementsCarryTheProgramsId) {
  C_CODEPLUG_IMAGE holder;
  C_BF8_ELEMENT element(&holder, 0, kElementId, 0, 255, 1, 0xFF);
  EXPECT_EQ(element.GetId(), Pick<std::int16_t>(0, 81));
  EXPECT_EQ(element.SelfAddressed(), &element);
}

// ---- bit fields over patterned bytes ---------------------------------------

struct Bf8Case {
  // The image byte before the test; the other columns are the field's mask, the value read from
  // it, the value set and the byte expected afterwards.
  std::uint8_t byte;
  std::uint16_t mask;
  std::int32_t read;
  std::int32_t set;
  std::uint8_t after;
};

class Bf8Field : public ::testing::TestWithParam<Bf8Case> {};

// For 0xA5 with mask 0x06 the read is (0xA5 & 0x06) >> 1 = 2. Setting 1 keeps 0xA1 outside the
// mask and adds 1 << 1, giving 0xA3. The bytes on both sides start at 0 and must stay so.
TEST_P(Bf8Field, ReadsAndMergesOnlyItsBits) {
  const Bf8Case c = GetParam();
  C_CODEPLUG_IMAGE holder;
  holder.GetRawData()->SetByte(10, c.byte);
  C_BF8_ELEMENT field(&holder, 10, kElementId, 0, 255, 1, c.mask);
  EXPECT_EQ(field.Value(), c.read);
  field.Set(c.set);
  EXPECT_EQ(holder.GetRawData()->GetByte(10), c.after);
  EXPECT_EQ(holder.GetRawData()->GetByte(9), 0);
  EXPECT_EQ(holder.GetRawData()->GetByte(11), 0);
}

// Set doesn't refuse a value too wide for the field. It shifts and masks it: 7 under mask 0x30
// becomes 0x70 & 0x30 = 0x30, and 0x1FF under 0xFF becomes 0xFF.
INSTANTIATE_TEST_SUITE_P(Patterns, Bf8Field,
                         ::testing::Values(Bf8Case{0xFF, 0x30, 3, 1, 0xDF},  // one bit of two cleared
                                           Bf8Case{0xFF, 0x30, 3, 7, 0xFF},  // cut to the mask
                                           Bf8Case{0xA5, 0x0F, 5, 0xA, 0xAA}, Bf8Case{0xA5, 0xF0, 0xA, 5, 0x55},
                                           Bf8Case{0xA5, 0x06, 2, 1, 0xA3}, Bf8Case{0xA5, 0x80, 1, 0, 0x25},
                                           Bf8Case{0x5A, 0x01, 0, -1, 0x5B},  // negative: its low bits
                                           Bf8Case{0x00, 0xFF, 0, 0x1FF, 0xFF}));

// The high byte comes first, and bit 15 isn't a sign here: 0x8001 reads as 32769, not as -32767.
TEST(Bf16Field, BigEndianWordReadsUnsignedThroughASixteenBitMask) {
  RadioFixture f;
  f.Bytes(20, {0x80, 0x01});
  C_BF16_ELEMENT word(&f.holder, 20, kElementId, 0, 65535, 1, 0xFFFF);
  EXPECT_EQ(word.Value(), 32769);

  f.Bytes(22, {0x12, 0x34});
  // A field across the byte boundary: 0x1234 & 0x03F0 is 0x0230, shifted by 4 it is 0x23. Writing
  // keeps 0x1004 outside the mask, so 0x7F, cut to 0x3F, gives 0x1004 | 0x03F0 = 0x13F4.
  C_BF16_ELEMENT middle(&f.holder, 22, kElementId, 0, 63, 1, 0x03F0);
  EXPECT_EQ(middle.Value(), 0x23);
  middle.Set(0x7F);  // cut to six bits
  EXPECT_EQ(f.Word(22), 0x13F4);
  middle.Set(0);
  EXPECT_EQ(f.Word(22), 0x1004);
  EXPECT_EQ(f.Raw().GetByte(24), 0);
}

TEST(Bf32Field, AWideMaskCarriesTheSignOfBit15OnlyInTheFirstModel) {
  RadioFixture f;
  f.Bytes(20, {0x80, 0x01});
  C_BF32_ELEMENT field(&f.holder, 20, kElementId, 0, 0x1FFFF, 1, 0xFFFF8000u);
  // KVTW: the sign-extended word 0xFFFF8001 through the mask, shifted by 15.
  // QM230KVT: the mask is cut to 16 bits (0x8000) and the word is not extended.
  EXPECT_EQ(field.Value(), Pick<std::int32_t>(0x1FFFF, 1));
  EXPECT_EQ(field.Mask(), Pick<BitMask>(static_cast<BitMask>(0xFFFF8000u), static_cast<BitMask>(0x8000)));
  // Bit 15 is the one stored bit under the mask, so clearing the field turns 0x8001 into 0x0001 in
  // both programs, although they read it differently.
  field.Set(0);
  EXPECT_EQ(f.Word(20), 0x0001);  // only the word is written
  EXPECT_EQ(f.Raw().GetByte(22), 0);
}

// Elements may be built with a null holder; the assertion comes at the first read or write and
// execution goes on past it.
TEST(BitFields, ElementsWithoutImageAssertReadZeroAndWriteNothing) {
  AssertRecorder asserts;
  C_BF8_ELEMENT bf8(nullptr, 0, kElementId, 0, 255, 1, 0xFF);
  C_BF16_ELEMENT bf16(nullptr, 0, kElementId, 0, 65535, 1, 0xFFFF);
  C_BF32_ELEMENT bf32(nullptr, 0, kElementId, 0, 65535, 1, 0xFFFF);
  C_RAW16_ELEMENT raw16(nullptr, 0, kElementId, 0, 65535, 1, 0xFFFF);
  std::int32_t value = 5;
  // Here the output is overwritten with 0, unlike the base class defaults, which leave it alone.
  EXPECT_EQ(bf8.Get(value), 0);
  EXPECT_EQ(value, 0);
  bf8.Set(1);
  bf16.Value();
  bf16.Set(1);
  bf32.Value();
  bf32.Set(1);
  // The order is that of the calls, a read then a write for each of the three widths, and each has
  // its own asserted line.
  EXPECT_EQ(asserts.Calls(), (std::vector<AssertCall>{{"dm/e_bf8", 41},
                                                      {"dm/e_bf8", 65},
                                                      {"dm/e_bf16", 47},
                                                      {"dm/e_bf16", 74},
                                                      {"dm/e_bf32", 44},
                                                      {"dm/e_bf32", 68}}));
  asserts.Clear();
  EXPECT_EQ(raw16.Value(), 0);  // reads without an assertion
  EXPECT_TRUE(asserts.Calls().empty());
}

// The assertion comes from the constructor, so the recorder is declared before the field. With no
// bit to find, the shift falls back to 0 and the field reads 0.
TEST(BitFields, AZeroMaskAsserts) {
  AssertRecorder asserts;
  C_CODEPLUG_IMAGE holder;
  C_BF8_ELEMENT field(&holder, 0, kElementId, 0, 255, 1, 0);
  EXPECT_TRUE(asserts.Saw("dm/cp_int", 31));
  EXPECT_EQ(field.Shift(), 0);
  EXPECT_EQ(field.Value(), 0);
}

TEST(BitFields, ShiftIsTheMasksTrailingZeros) {
  C_CODEPLUG_IMAGE holder;
  EXPECT_EQ(C_BF8_ELEMENT(&holder, 0, kElementId, 0, 1, 1, 0x0F).Shift(), 0);
  EXPECT_EQ(C_BF8_ELEMENT(&holder, 0, kElementId, 0, 1, 1, 0xF0).Shift(), 4);
  EXPECT_EQ(C_BF16_ELEMENT(&holder, 0, kElementId, 0, 1, 1, 0x8000).Shift(), 15);
}

// ---- range and step ----------------------------------------------------------

struct CheckCase {
  // The result codes are 0 outside the fixed range, 4 inside it but not allowed, and 1 valid.
  std::int32_t step;
  std::int32_t value;
  std::int16_t code;
};

class BitFieldCheck : public ::testing::TestWithParam<CheckCase> {};

// The fixed range is tested first: with step 5, 256 isn't a multiple of 5 either but gives 0,
// while 11 lies in 0..255 and fails on the step, giving 4. With step -1 odd values such as 137
// pass.
TEST_P(BitFieldCheck, FixedRangeThenStepFromTheMinimum) {
  const CheckCase c = GetParam();
  C_CODEPLUG_IMAGE holder;
  C_BF8_ELEMENT field(&holder, 0, kElementId, 0, 255, c.step, 0xFF);
  EXPECT_EQ(field.Check(c.value, false), c.code) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Codes, BitFieldCheck,
                         ::testing::Values(CheckCase{5, 10, 1}, CheckCase{5, 11, 4}, CheckCase{5, 256, 0},
                                           CheckCase{5, -1, 0}, CheckCase{5, 255, 1}, CheckCase{-1, 0, 1},
                                           CheckCase{-1, 137, 1}, CheckCase{-1, 255, 1}, CheckCase{1, 254, 1},
                                           CheckCase{0, 3, 1}));  // a step of 0 is taken as 1

// SetRange takes the place of the constructor's 0..255 for both Check and GetRange, and the step
// stays at 1.
TEST(BitFieldCheck, SetRangeReplacesTheFixedRange) {
  C_CODEPLUG_IMAGE holder;
  C_BF8_ELEMENT field(&holder, 0, kElementId, 0, 255, 1, 0xFF);
  field.SetRange(1, 10);
  EXPECT_EQ(field.Check(11, false), 0);
  EXPECT_EQ(field.Check(0, false), 0);
  EXPECT_EQ(field.Check(10, false), 1);
  std::int32_t min = 0, max = 0, step = 0;
  field.GetRange(min, max, step, false);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 10);
  EXPECT_EQ(step, 1);
}

// A concrete field that narrows its current range, to show code 4.
class NarrowField : public C_BF8_ELEMENT {
public:
  using C_BF8_ELEMENT::C_BF8_ELEMENT;
  // The base call comes first because it fills in the step, which this override passes on
  // unchanged while it replaces both limits.
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override {
    C_BF8_ELEMENT::GetRange(min, max, step, notes);
    min = 10;
    max = 20;
    return 1;
  }
};

// The fixed range is 0..100 and the current one 10..20. So 101 fails the outer limit with 0, while
// 9 and 21 pass it and fail the inner one with 4. For 13 the distance from 10 is 3, not a multiple
// of 2.
TEST(BitFieldCheck, OutsideTheCurrentRangeIsFour) {
  C_CODEPLUG_IMAGE holder;
  NarrowField field(&holder, 0, kElementId, 0, 100, 2, 0xFF);
  EXPECT_EQ(field.Check(101, false), 0);
  EXPECT_EQ(field.Check(9, false), 4);
  EXPECT_EQ(field.Check(21, false), 4);
  EXPECT_EQ(field.Check(13, false), 4);  // off the step counted from 10
  EXPECT_EQ(field.Check(14, false), 1);
}

TEST(BitFieldCheck, NotifyHandsTheCodeToTheHoldersCallback) {
  C_CODEPLUG_IMAGE holder;
  C_BF8_ELEMENT field(&holder, 0, kElementId, 0, 10, 1, 0xFF);
  // Without a callback the code is still returned and nothing else happens.
  EXPECT_EQ(field.Check(11, true), 0);
  // The callback receives valid codes as well as failures: 11 gives 0, 5 gives 1, and the call
  // with notify off adds nothing. The last 0 comes from IsValid, which checks the stored 12
  // against 0..10.
  std::vector<std::int16_t> codes;
  holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return std::int16_t{0};
  });
  field.Check(11, true);
  field.Check(5, true);
  field.Check(5, false);
  holder.GetRawData()->SetByte(0, 12);
  EXPECT_EQ(field.IsValid(true), 0);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{0, 1, 0}));
}

TEST(BitFieldHelpers, ComparisonsAndCopyWorkOnCurrentValues) {
  C_CODEPLUG_IMAGE holder;
  // Both fields share byte 0, one in each half. Copying 6 from the low half into the high half
  // must keep the low one, hence 0x66.
  C_BF8_ELEMENT a(&holder, 0, kElementId, 0, 15, 1, 0x0F);
  C_BF8_ELEMENT b(&holder, 0, kElementId, 0, 15, 1, 0xF0);
  a.Set(6);
  EXPECT_EQ(a.IsEqual(6), 1);
  EXPECT_EQ(a.IsNotEqual(6), 0);
  EXPECT_EQ(a.Equals(b), 0);
  b.CopyValue(a);
  EXPECT_EQ(holder.GetRawData()->GetByte(0), 0x66);
  EXPECT_EQ(a.Equals(b), 1);
  a.CopyValue(a);
  std::ostringstream out;
  b.Print(out);
  EXPECT_EQ(out.str(), "6");
  std::uint16_t address = 9;
  // GetAddress gives the address both as its result and through the parameter, so this 0 is the
  // address from the constructor and not a failure code.
  EXPECT_EQ(a.GetAddress(address), 0);
  a.SetAddress(5);
  EXPECT_EQ(a.GetAddress(address), 5);
  EXPECT_EQ(address, 5);
}

// ---- channel numbers and alert pairs -----------------------------------------

TEST(ChannelNumber, StoredAsNumberMinusOneWith255ForNone) {
  C_CODEPLUG_IMAGE holder;
  C_RAW_DATA& raw = *holder.GetRawData();
  C_CHANNEL_NUMBER_ELEMENT channel(&holder, 3, kElementId, 1, 255, 1, 0xFF);
  // Stored 127 is the highest real channel, 128. The next byte, 128, isn't channel 129 but reads
  // as none, the same as 255.
  const std::vector<std::pair<std::uint8_t, std::int32_t>> reads = {{0, 1}, {127, 128}, {128, 255}, {255, 255}};
  for (auto [stored, number] : reads) {
    raw.SetByte(3, stored);
    EXPECT_EQ(channel.Value(), number) << int{stored};
  }
  // Numbers that can't be stored are written as none: 129 - 1 would fit in the byte but becomes
  // 255, as do 0 and -5.
  const std::vector<std::pair<std::int32_t, std::uint8_t>> writes = {{1, 0},     {128, 127}, {0, 255},
                                                                     {129, 255}, {-5, 255},  {255, 255}};
  for (auto [number, stored] : writes) {
    channel.Set(number);
    EXPECT_EQ(raw.GetByte(3), stored) << number;
  }
}

// What Check calls valid, Set can store: 1..128 and 255 for none, nothing
// between (200 would be stored as none).
TEST(ChannelNumber, ChecksValidOnlyWhatItCanStore) {
  C_CODEPLUG_IMAGE holder;
  C_CHANNEL_NUMBER_ELEMENT scanChannel(&holder, 3, kElementId, 1, 255, 1, 0xFF);
  C_CHANNEL_NUMBER_ELEMENT powerUpChannel(&holder, 4, kElementId, 1, 128, 1, 0xFF);
  struct CASE {
    std::int32_t value;
    std::int16_t scan;
    std::int16_t powerUp;
  };
  const CASE cases[] = {{0, CHECK_OUT_OF_RANGE, CHECK_OUT_OF_RANGE},
                        {1, CHECK_VALID, CHECK_VALID},
                        {128, CHECK_VALID, CHECK_VALID},
                        {129, CHECK_NOT_REPRESENTABLE, CHECK_OUT_OF_RANGE},
                        {200, CHECK_NOT_REPRESENTABLE, CHECK_OUT_OF_RANGE},
                        {254, CHECK_NOT_REPRESENTABLE, CHECK_OUT_OF_RANGE},
                        {255, CHECK_VALID, CHECK_OUT_OF_RANGE},
                        {256, CHECK_OUT_OF_RANGE, CHECK_OUT_OF_RANGE}};
  for (const CASE& c : cases) {
    EXPECT_EQ(scanChannel.Check(c.value, false), c.scan) << c.value;
    EXPECT_EQ(powerUpChannel.Check(c.value, false), c.powerUp) << c.value;
    // Whatever checks valid reads back as it was set.
    if (c.scan == CHECK_VALID) {
      scanChannel.Set(c.value);
      EXPECT_EQ(scanChannel.Value(), c.value);
    }
  }
}

// The value counts up through the two bits: 0 is off, 1 enabled, 2 enabled with volume. The bits
// have the same mask but lie in different bytes, 335 and 337. A set value of 9 ends up as 2.
TEST(AlertPair, JoinsTheEnableAndVolumeBits) {
  C_CODEPLUG_IMAGE holder;
  C_RAW_DATA& raw = *holder.GetRawData();
  C_BF8_ELEMENT enable(&holder, 335, kElementId, 0, 1, -1, 0x04);
  C_BF8_ELEMENT volume(&holder, 337, kElementId, 0, 1, -1, 0x04);
  C_ALERT_PAIR_ELEMENT pair(&holder, 335, &enable, &volume, kElementId);
  pair.Set(2);
  EXPECT_EQ(pair.Value(), 2);
  EXPECT_EQ(raw.GetByte(335), 0x04);
  EXPECT_EQ(raw.GetByte(337), 0x04);
  pair.Set(1);
  EXPECT_EQ(pair.Value(), 1);
  EXPECT_EQ(raw.GetByte(337), 0);
  volume.Set(1);
  pair.Set(0);  // clears both, whatever the volume bit was
  EXPECT_EQ(raw.GetByte(335), 0);
  EXPECT_EQ(raw.GetByte(337), 0);
  volume.Set(1);
  EXPECT_EQ(pair.Value(), 0);  // volume alone does not enable
  pair.Set(9);
  EXPECT_EQ(pair.Value(), 2);
}

// ---- element arrays ----------------------------------------------------------

// Three rows of one byte field each, range 1..10, and a row count in byte 9.
class SmallArray : public C_ELEMENT_ARRAY {
public:
  explicit SmallArray(C_CODEPLUG_IMAGE* holder)
      : C_ELEMENT_ARRAY(holder, 0, kElementId, 3, 1), countField(holder, 9, kElementId, 0, 3, 1, 0xFF) {
    // Row i is image byte i, and its id is kElementId + i.
    for (std::uint16_t i = 0; i < 3; ++i) {
      fields.emplace_back(holder, i, static_cast<std::int16_t>(kElementId + i), 1, 10, 1, 0xFF);
    }
    // Cells are bound in a second loop, after the vector has stopped growing. emplace_back can
    // move the fields to new storage, which would leave pointers taken earlier dangling.
    for (std::int32_t i = 0; i < 3; ++i) BindCell(i, 0, &fields[static_cast<std::size_t>(i)]);
    // From here on the number of rows in use is whatever image byte 9 holds, so a test can change
    // it through the array or by writing the byte.
    SetCountElement(&countField);
  }
  C_BF8_ELEMENT countField;
  std::vector<C_BF8_ELEMENT> fields = {};
};

// The three row bytes followed by the count byte, so one comparison shows both the data and the
// number of rows.
std::vector<std::uint8_t> Row(C_CODEPLUG_IMAGE& holder) {
  return {holder.GetRawData()->GetByte(0), holder.GetRawData()->GetByte(1), holder.GetRawData()->GetByte(2),
          holder.GetRawData()->GetByte(9)};
}

// The first row has none to copy and gets the minimum, 1. After it is set to 7, the next two rows
// copy 7 from the row above. Range notes are found switched on afterwards, hence the reset at the
// end.
TEST(ElementArray, AddRowCopiesTheLastRowOrStartsFromTheMinimum) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  ResetRangeNotes();
  EXPECT_EQ(array.RowCount(), 0);
  EXPECT_EQ(array.AddRow(), 1);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{1, 0, 0, 1}));
  array.SetAt(7, 0, 0);
  EXPECT_EQ(array.AddRow(), 1);
  EXPECT_EQ(array.AddRow(), 1);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{7, 7, 7, 3}));
  // Full: nothing changes.
  EXPECT_EQ(array.AddRow(), 0);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{7, 7, 7, 3}));
  EXPECT_TRUE(RangeNotesEnabled());
  ResetRangeNotes();
}

// Row 0 holds 11, above the maximum of 10, so the array can't be valid whatever the new row holds.
// Taking it back restores the count to 1 and leaves byte 1 at 0.
TEST(ElementArray, AddRowThatLeavesTheArrayInvalidIsTakenBack) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  array.AddRow();
  holder.GetRawData()->SetByte(0, 11);  // out of range
  EXPECT_EQ(array.AddRow(), 0);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{11, 0, 0, 1}));
  ResetRangeNotes();
}

TEST(ElementArray, RowOperationsWithoutACountElementChangeNothing) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  array.SetCountElement(nullptr);
  // 5, 6 and 7 are within 1..10, so the refusals below come from the missing count element and not
  // from a bad value.
  for (std::uint8_t i = 0; i < 3; ++i) holder.GetRawData()->SetByte(i, i + 5u);
  EXPECT_EQ(array.AddRow(), 0);
  EXPECT_EQ(array.DeleteRow(0), 0);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{5, 6, 7, 0}));
  ResetRangeNotes();
}

TEST(ElementArray, DeleteRowMovesTheRowsBelowUp) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  for (std::uint8_t i = 0; i < 3; ++i) holder.GetRawData()->SetByte(i, i + 1u);
  array.SetRowCount(3);
  EXPECT_EQ(array.DeleteRow(3), 0);  // no such row
  EXPECT_EQ(array.DeleteRow(-1), 0);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{1, 2, 3, 3}));
  // Rows 2 and 3 move up and the freed last row is cleared to 0, not to the field's minimum of 1.
  // That is no problem for validity, because the count drops to 2 and the row is out of use.
  EXPECT_EQ(array.DeleteRow(0), 1);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{2, 3, 0, 2}));
  EXPECT_EQ(array.DeleteRow(1), 1);
  EXPECT_EQ(array.DeleteRow(0), 1);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  // The count element refuses -1.
  EXPECT_EQ(array.DeleteRow(0), 0);
  ResetRangeNotes();
}

TEST(ElementArray, CellsOutsideTheGridAreNeverReached) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  // With the full count of 3, the refusals below come from the limits of the grid and not from
  // rows being out of use.
  array.SetRowCount(3);
  std::int32_t value = 42;
  for (auto [row, column] : std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    EXPECT_EQ(array.GetAt(value, row, column), 0);
    EXPECT_EQ(array.SetAt(5, row, column), 0);
    EXPECT_EQ(array.CheckAt(5, row, column, false), 0);
    EXPECT_EQ(array.IsValidAt(row, column, false), 0);
    EXPECT_EQ(array.ResetAt(row, column), 0);
    // The column id doesn't depend on the row: row 3 and row -1 don't exist, yet column 0 still
    // answers with its id.
    EXPECT_EQ(array.GetColumnId(column), column == 0 ? kElementId : 0);
  }
  EXPECT_EQ(value, 42);
  EXPECT_EQ(Row(holder), (std::vector<std::uint8_t>{0, 0, 0, 3}));
  EXPECT_EQ(array.ResetColumn(1), 0);
}

TEST(ElementArray, ValidityCoversTheRowsInUseOnly) {
  C_CODEPLUG_IMAGE holder;
  SmallArray array(&holder);
  for (std::uint8_t i = 0; i < 2; ++i) holder.GetRawData()->SetByte(i, 5);
  array.SetRowCount(2);  // row 2 holds 0, out of range, but is not in use
  EXPECT_EQ(array.IsValid(false), 1);
  EXPECT_EQ(array.IsColumnValid(0, false), 1);
  array.SetRowCount(3);
  EXPECT_EQ(array.IsValid(false), 0);
  EXPECT_EQ(array.IsColumnValid(0, false), 0);
  // A count beyond the three rows isn't cut to 3 but taken as 0, and an array with no rows in use
  // is valid because nothing in it can fail.
  holder.GetRawData()->SetByte(9, 4);  // more than the grid: no rows
  EXPECT_EQ(array.RowCount(), 0);
  EXPECT_EQ(array.IsValid(false), 1);
  const char* text = "kept";
  EXPECT_EQ(array.GetText(text), nullptr);
  EXPECT_STREQ(text, "kept");
  EXPECT_EQ(array.CheckText("x", false), 0);
}

TEST(ElementArray, SevenPointArraysHaveSevenRowsAndOwnCellsInACopy) {
  RadioFixture f;
  C_BYTE_ARRAY_ELEMENT bytes(&f.holder, 354, kElementId, 0, 63, 1, 0x3F);
  EXPECT_EQ(bytes.RowCount(), 7);
  EXPECT_EQ(bytes.AddRow(), 0);  // always full
  // The values run from 0xC0 to 0xC6 and the mask 0x3F drops the two top bits, leaving 0 to 6.
  // Byte 361, just past the seventh point, must stay 0.
  for (std::int32_t i = 0; i < 7; ++i) bytes.SetAt(i + 0xC0, i, 0);
  EXPECT_EQ(f.Bytes(354, 8), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(bytes.IsValid(false), 1);

  // A copied array must bind its cells to its own points. Cells still pointing into the source
  // would dangle once the source is gone. The image isn't copied, so a write through one array is
  // seen through the other.
  C_BYTE_ARRAY_ELEMENT copy(bytes);
  EXPECT_NE(copy.Cell(3, 0), bytes.Cell(3, 0));
  EXPECT_EQ(copy.Cell(3, 0), &copy.Point(3));
  copy.SetAt(9, 3, 0);
  std::int32_t value = 0;
  bytes.GetAt(value, 3, 0);
  EXPECT_EQ(value, 9);  // the same image bytes

  C_WORD_ARRAY_ELEMENT words(&f.holder, 444, kElementId, 0, 2'147'483'647, 5000);
  f.Bytes(444, {0x80, 0x02});
  EXPECT_EQ(words.GetWord(value, 0), 1);
  EXPECT_EQ(value, 0x8002);  // unsigned, without range
  EXPECT_EQ(words.GetWord(value, 7), 0);
  // Stored as steps of 5000 Hz above the fixture's 400 MHz base: 10,000 / 5000 = 2, in the second
  // word, at 444 + 2.
  words.SetAt(400'010'000, 1, 0);
  EXPECT_EQ(f.Word(446), 2);
  C_WORD_ARRAY_ELEMENT wordCopy(words);
  EXPECT_EQ(wordCopy.Cell(1, 0), &wordCopy.Point(1));
  wordCopy.GetAt(value, 1, 0);
  EXPECT_EQ(value, 400'010'000);
}

// ---- range notes ---------------------------------------------------------------

TEST(RangeNotes, TenCodesReadInOrderThenZero) {
  ResetRangeNotes();
  EXPECT_FALSE(RangeNotesEnabled());
  EXPECT_EQ(NextRangeNote(), 0);
  ClearRangeNotes(true);
  AddRangeNote(5, false);  // without the flag nothing is added
  // There is room for ten codes, so the eleventh is dropped and the first ten are kept. The 5
  // refused above must not appear either, or the reading would not start with 1.
  for (std::uint16_t code = 1; code <= 11; ++code) AddRangeNote(code, true);
  for (std::uint16_t code = 1; code <= 10; ++code) EXPECT_EQ(NextRangeNote(), code);
  EXPECT_EQ(NextRangeNote(), 0);
  ClearRangeNotes(false);  // without the flag nothing is cleared
  EXPECT_EQ(NextRangeNote(), 0);
  // Clearing also takes the reading back to the start: ten codes have been read by now, and the
  // next one added is still found at once.
  ClearRangeNotes(true);
  AddRangeNote(3, true);
  EXPECT_EQ(NextRangeNote(), 3);
  EXPECT_EQ(NextRangeNote(), 0);
  SetRangeNotesEnabled(true);
  EXPECT_TRUE(RangeNotesEnabled());
  ResetRangeNotes();
  EXPECT_FALSE(RangeNotesEnabled());
}

}  // namespace
}  // namespace kvt
