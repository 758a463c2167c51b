/*
 * Checks a channel record as a view on raw bytes: where its fields lie, how frequencies and the
 * alias are coded, and what validation, comparison, copying and dumping do with them. The radio
 * type picks a compact layout of 20 bytes or a full one of 24, and it is shared state that must be
 * set before a record is built and reset after the test. Most checks write through a field and
 * read the bytes, or the reverse, and watch neighbouring bytes for stray writes. Frequencies also
 * depend on a base frequency outside the record, so copies between holders are compared in Hz.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dm/channel.h"
#include "dm/layout.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::RadioFixture;

// Leaves room in front of the record for guard bytes and behind it for further compact records;
// second records in the same holder go to 2000.
constexpr std::uint16_t kRecord = 1000;

// A radio holder with the layout of a given radio type in force while the
// test's records are built.
class ChannelTest : public ::testing::Test {
protected:
  // The layout is shared by the whole program, so without this a test that chose a type would hand
  // it on to the next one.
  void TearDown() override { ResetCodeplugLayout(); }

  std::unique_ptr<C_CHANNEL_RECORD> Make(std::int16_t type, std::uint16_t address = kRecord) {
    // Has to come before the constructor, which lays out the fields for the type in force. Setting
    // it later would not be a way to change this record.
    radioType = type;
    // The record works on the fixture's holder and reads its base frequency through the pointer,
    // so a later change of the base shows in the record.
    return std::make_unique<C_CHANNEL_RECORD>(&radio.holder, address, &radio.base);
  }
  void Fill(std::uint16_t from, std::uint16_t count, std::uint8_t value) {
    for (std::uint16_t i = 0; i < count; ++i) radio.Raw().SetByte(from + i, value);
  }

  // GoogleTest builds a new fixture object for each test, so bytes and base frequency start
  // afresh.
  RadioFixture radio;
};

// ---- field layout ----------------------------------------------------------

struct FieldCase {
  const char* name;
  // A function rather than a reference, because the table is built before there is a record; the
  // test calls it with its own record to reach the live field.
  std::function<C_BITFIELD_ELEMENT&(C_CHANNEL_RECORD&)> field;
  std::uint16_t offset;  // byte of the record (the high byte of a word)
  std::uint16_t mask;    // of the byte, or of the big-endian word
};

// The member is named once and gives both the text for messages and the access, so the two cannot
// drift apart. The lambda captures nothing.
#define FIELD(member, offset, mask)                                                             \
  FieldCase {                                                                                   \
#member, [](C_CHANNEL_RECORD & r) -> C_BITFIELD_ELEMENT& { return r.member; }, offset, mask \
  }

// In record order. The masks on one byte add up to 0xFF without overlap, as in byte 0: 0x80 + 0x40
// + 0x20 + 0x10 + 0x08 + 0x04 + 0x03. The two 12-bit codes are entered with the byte that holds
// their top four bits, which they share with the flags and mode before them. Bytes 14 to 17 are
// left to the frequencies.
const std::vector<FieldCase> kFields = {
    FIELD(PreEmphDeEmph, 0, 0x80),
    FIELD(RxOnly, 0, 0x40),
    FIELD(InhibitChannelSelection, 0, 0x20),
    FIELD(AutoResetTxInhibit, 0, 0x10),
    FIELD(TalkAround, 0, 0x08),
    FIELD(ForcedMonitorEnable, 0, 0x04),
    FIELD(AutoResetMode, 0, 0x03),
    FIELD(AuthorisationEnable, 1, 0x80),
    FIELD(SignallingStandard, 1, 0x70),
    FIELD(Alias, 1, 0x08),
    FIELD(PowerLevel, 1, 0x04),
    FIELD(TxInhibitMode, 1, 0x03),
    FIELD(PttKeyupTelegram, 2, 0xF0),
    FIELD(PttDekeyTelegram, 2, 0x0F),
    FIELD(Call1Telegram, 3, 0xF0),
    FIELD(Call2Telegram, 3, 0x0F),
    FIELD(reservedField1, 4, 0xC0),
    FIELD(ScanList, 4, 0x30),
    FIELD(Call3Telegram, 4, 0x0F),
    FIELD(DecodeEnable8, 5, 0x80),
    FIELD(DecodeEnable7, 5, 0x40),
    FIELD(DecodeEnable6, 5, 0x20),
    FIELD(DecodeEnable5, 5, 0x10),
    FIELD(DecodeEnable4, 5, 0x08),
    FIELD(DecodeEnable3, 5, 0x04),
    FIELD(DecodeEnable2, 5, 0x02),
    FIELD(DecodeEnable1, 5, 0x01),
    FIELD(AutoResetDeauthorises, 6, 0x80),
    FIELD(AuthorisationRequestEnable, 6, 0x40),
    FIELD(PTTKeyupMode, 6, 0x30),
    FIELD(PTTDekeyEnable, 6, 0x08),
    FIELD(Call1Enable, 6, 0x04),
    FIELD(Call2Enable, 6, 0x02),
    FIELD(Call3Enable, 6, 0x01),
    FIELD(RxSquelch, 7, 0xC0),
    FIELD(Monitor1Squelch, 7, 0x38),
    FIELD(Monitor2Squelch, 7, 0x07),
    FIELD(aliasCode1, 8, 0xF0),
    FIELD(aliasCode2, 8, 0x0F),
    FIELD(aliasCode3, 9, 0xF0),
    FIELD(ScanType, 9, 0x08),
    FIELD(SideTone, 9, 0x04),
    FIELD(TxTOT, 9, 0x02),
    FIELD(AutoScan, 9, 0x01),
    FIELD(OptionBoardEnable, 10, 0x80),
    FIELD(TOC, 10, 0x40),
    FIELD(TxDKQMode, 10, 0x30),
    FIELD(TxDKQCode, 10, 0x0FFF),
    FIELD(BusyChannelLockout, 12, 0x80),
    FIELD(KQOverride, 12, 0x40),
    FIELD(RxDKQMode, 12, 0x30),
    FIELD(RxDKQCode, 12, 0x0FFF),
    FIELD(reservedField2, 18, 0xF0),
    FIELD(TxSynthReference, 18, 0x0C),
    FIELD(RxSynthReference, 18, 0x03),
    FIELD(reservedField3, 19, 0xC0),
    FIELD(RxSignallingIndex, 19, 0x3F),
    FIELD(reservedField4, 20, 0xC0),
    FIELD(TxSignallingIndex, 20, 0x3F),
    FIELD(reservedByte1, 21, 0xFF),
    FIELD(reservedByte2, 22, 0xFF),
    FIELD(reservedByte3, 23, 0xFF),
};

#undef FIELD

// Every bit field writes exactly its own bits of its own byte(s), and reads
// them back, over a background of zeros and of ones.
TEST_F(ChannelTest, EveryFieldOwnsItsBitsAndNoOthers) {
  // The full layout is needed here, since the compact one puts several of the tail fields on the
  // same byte.
  auto channel = Make(2);
  // A field added to the record but not to the table stops the test here instead of going
  // unchecked.
  ASSERT_EQ(kFields.size(), kChannelFieldCount - 2);  // the two frequencies have their own test
  for (const FieldCase& c : kFields) {
    C_BITFIELD_ELEMENT& field = c.field(*channel);
    const bool word = c.mask > 0xFF;
    // The mask moved down to bit 0 is the field's top value: 0x38 gives 7, 0x0FFF gives 4095.
    const std::uint32_t ones = c.mask >> std::countr_zero(c.mask);
    for (std::uint8_t background : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
      // Covers the 24 bytes of the record and two guard bytes on either side.
      Fill(kRecord - 2, 28, background);
      // The field is set to the opposite of its background, so its bits all flip. The expected
      // byte is then the background XOR the mask in both passes.
      field.Set(background ? 0 : static_cast<std::int32_t>(ones));
      for (std::uint16_t i = 0; i < 28; ++i) {
        // For the two bytes in front of the record this wraps to 65534 and 65535, which match no
        // offset, so they are expected to keep the background.
        const std::uint16_t byte = static_cast<std::uint16_t>(i - 2);
        std::uint8_t expected = background;
        // A word field spans two bytes. TxDKQCode set to 0 over ones turns byte 10 into 0xFF ^
        // 0x0F = 0xF0 and byte 11 into 0x00.
        if (word && byte == c.offset) expected = static_cast<std::uint8_t>(background ^ (c.mask >> 8));
        if (word && byte == c.offset + 1) expected = static_cast<std::uint8_t>(background ^ (c.mask & 0xFF));
        if (!word && byte == c.offset) expected = static_cast<std::uint8_t>(background ^ c.mask);
        EXPECT_EQ(radio.Raw().GetByte(kRecord - 2u + i), expected) << c.name << " record byte " << byte;
      }
      EXPECT_EQ(field.Value(), background ? 0 : static_cast<std::int32_t>(ones)) << c.name;
    }
  }
}

TEST_F(ChannelTest, FrequenciesAreCodesAboveTheBaseFrequency) {
  auto channel = Make(2);
  channel->TxFrequency.Set(415'000'000);
  channel->RxFrequency.Set(400'012'500);
  // The base is 400 MHz, so 15 MHz above it is 3000 steps of 5 kHz.
  EXPECT_EQ(radio.Word(kRecord + 14), 3000);    // 5 kHz raster
  // 12.5 kHz is not a whole number of 5 kHz steps but is two of 6.25 kHz. Bit 15 marks that
  // raster, hence 0x8000 + 2.
  EXPECT_EQ(radio.Word(kRecord + 16), 0x8002);  // 6.25 kHz raster
  EXPECT_EQ(channel->TxFrequency.TxFlag(), 1);
  EXPECT_EQ(channel->RxFrequency.TxFlag(), 0);
  // A new base frequency moves every channel.
  radio.base.Set(410'000'000);
  // The stored code is still 3000 steps, or 15 MHz, now counted from 410 MHz.
  EXPECT_EQ(channel->TxFrequency.Value(), 425'000'000);
}

// ---- the compact layout ----------------------------------------------------

TEST_F(ChannelTest, CompactRecordKeepsItsTailInByte19) {
  for (std::int16_t type : {std::int16_t{1}, std::int16_t{0}}) {
    SCOPED_TRACE(type);
    auto channel = Make(type);
    EXPECT_TRUE(channel->IsCompact());
    EXPECT_EQ(channel->Size(), 20);
    EXPECT_EQ(C_CHANNEL_RECORD::ChannelRecordSize(), 20);
    Fill(kRecord, 20, 0);
    Fill(kRecord + 20, 4, 0x5A);  // the next channel's first bytes
    // In the full layout this index is at byte 20, which here belongs to the next channel. The
    // compact record puts it on its last byte, together with the receive index and reservedByte2,
    // so one write shows in all three.
    channel->TxSignallingIndex.Set(5);
    EXPECT_EQ(channel->RxSignallingIndex.Value(), 5);
    EXPECT_EQ(channel->reservedByte2.Value(), 5);
    for (std::uint16_t i = 20; i < 24; ++i) EXPECT_EQ(radio.Raw().GetByte(kRecord + i), 0x5A) << i;
  }
}

// A compact record is copied into the next channel's place without touching
// the channel after it.
TEST_F(ChannelTest, AssigningACompactRecordWritesOnlyItsTwentyBytes) {
  auto first = Make(1, kRecord);
  // Starts right where the first record ends, as channels do in a list.
  auto second = Make(1, kRecord + 20);
  for (std::uint16_t i = 0; i < 20; ++i) radio.Raw().SetByte(kRecord + i, static_cast<std::uint8_t>(0x31 + i * 7));
  // Fills the second record and the first four bytes of a third. A copy of 24 bytes instead of 20
  // would overwrite exactly those four.
  Fill(kRecord + 20, 24, 0xC3);
  second->Assign(*first);
  EXPECT_EQ(second->Equals(*first), 1);
  for (std::uint16_t i = 40; i < 44; ++i) EXPECT_EQ(radio.Raw().GetByte(kRecord + i), 0xC3) << i;
}

TEST_F(ChannelTest, TypesTwoToFourUseTheFullRecord) {
  for (std::int16_t type : {std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
    auto channel = Make(type);
    EXPECT_FALSE(channel->IsCompact());
    // ChannelRecordSize is static and has no record to ask, so it goes by the layout in force,
    // which this call sets for the type.
    UseRadioType(type);
    EXPECT_EQ(C_CHANNEL_RECORD::ChannelRecordSize(), 24);
    EXPECT_EQ(channel->TxSignallingIndex.Address(), kRecord + 20);
    EXPECT_EQ(channel->reservedByte3.Address(), kRecord + 23);
  }
}

// ---- validation, copy, comparison ------------------------------------------

TEST_F(ChannelTest, OnlyFrequenciesAndSignallingIndexesCanFail) {
  auto channel = Make(2);
  Fill(kRecord, 24, 0xFF);  // every bit field at its top, every reserved bit set
  // All ones would read as index 63. 32 is the highest index accepted, as the case with 33 below
  // shows.
  channel->RxSignallingIndex.Set(32);
  channel->TxSignallingIndex.Set(32);
  // Both frequencies lie in the band, one on each raster: 20 MHz is 4000 steps of 5 kHz, and
  // 20.00625 MHz is 3201 steps of 6.25 kHz.
  channel->TxFrequency.Set(420'000'000);
  channel->RxFrequency.Set(420'006'250);
  EXPECT_EQ(channel->Validate(false), 1);

  struct Case {
    const char* what;
    std::function<void(C_CHANNEL_RECORD&)> change;
  };
  // The fields can hold these values, so it is validation that has to refuse them. 402 MHz, for
  // one, is 400 steps above the base and a proper code, but it lies below the band.
  const std::vector<Case> failures = {
      {"receive index 33", [](C_CHANNEL_RECORD& r) { r.RxSignallingIndex.Set(33); }},
      {"transmit index 63", [](C_CHANNEL_RECORD& r) { r.TxSignallingIndex.Set(63); }},
      {"transmit frequency out of the band", [](C_CHANNEL_RECORD& r) { r.TxFrequency.Set(402'000'000); }},
      {"receive frequency above the band", [](C_CHANNEL_RECORD& r) { r.RxFrequency.Set(471'000'000); }},
  };
  for (const Case& c : failures) {
    // A new copy for each case keeps one change from causing the next failure, and the assertion
    // shows that the copy was valid before its change.
    auto copy = Make(2, 2000);
    copy->Assign(*channel);
    ASSERT_EQ(copy->Validate(false), 1) << c.what;
    c.change(*copy);
    EXPECT_EQ(copy->Validate(false), 0) << c.what;
  }
}

TEST_F(ChannelTest, ValidateWithNotifyReportsEachFailingField) {
  auto channel = Make(2);
  channel->TxFrequency.Set(420'000'000);
  channel->RxFrequency.Set(420'000'000);
  // The one value out of range, above the top index of 32. The transmit index stays valid, so
  // exactly one failure is expected.
  channel->RxSignallingIndex.Set(40);
  std::vector<std::int16_t> codes;
  // Codes for valid results are left out, so the list holds the failures alone and also shows if
  // one were reported twice.
  radio.holder.SetCheckCallback([&](std::int16_t code) {
    if (code != CHECK_VALID) codes.push_back(code);
    return std::int16_t{0};
  });
  EXPECT_EQ(channel->Validate(true), 0);
  EXPECT_EQ(codes, (std::vector<std::int16_t>{CHECK_OUT_OF_RANGE}));
}

TEST_F(ChannelTest, ReservedFieldsAreCopiedButNotCompared) {
  auto a = Make(2, kRecord);
  auto b = Make(2, 2000);
  a->reservedByte2.Set(0x42);
  a->reservedField2.Set(9);
  // The records differ in two reserved fields only, and that does not count.
  EXPECT_EQ(a->Equals(*b), 1);
  b->Assign(*a);
  EXPECT_EQ(b->reservedByte2.Value(), 0x42);
  EXPECT_EQ(b->reservedField2.Value(), 9);
  // One ordinary field is enough to make them unequal, which shows that Equals does not simply
  // answer 1.
  b->Monitor1Squelch.Set(4);
  EXPECT_EQ(a->Equals(*b), 0);
}

// A window edits a private copy on its own holder: the copy keeps the
// frequency in Hz even when the base frequencies differ.
TEST_F(ChannelTest, AssignAcrossHoldersCopiesEveryByteAndFrequenciesInHz) {
  auto live = Make(3);
  for (std::uint16_t i = 0; i < 24; ++i)
    radio.Raw().SetByte(kRecord + i, static_cast<std::uint8_t>(0x93 + i * 29));
  // Set after the pattern, which had put arbitrary codes in these four bytes.
  live->TxFrequency.Set(450'000'000);
  live->RxFrequency.Set(455'006'250);

  RadioFixture other;
  other.base.Set(400'000'000);
  // Built without Make, so it takes the layout of type 3 that the live record left in force.
  C_CHANNEL_RECORD copy(&other.holder, 1500, &other.base);
  copy.Assign(*live);
  // Bytes 14 to 17 are passed over here and in the next loop. They hold the frequency codes, whose
  // meaning depends on the base of the holder; Equals covers them.
  for (std::uint16_t i = 0; i < 14; ++i)
    EXPECT_EQ(other.Raw().GetByte(1500 + i), radio.Raw().GetByte(kRecord + i)) << i;
  for (std::uint16_t i = 18; i < 24; ++i)
    EXPECT_EQ(other.Raw().GetByte(1500 + i), radio.Raw().GetByte(kRecord + i)) << i;
  EXPECT_EQ(copy.Equals(*live), 1);

  // From the new base 450 MHz is 5000 steps of 5 kHz, not 10000, and 455.00625 MHz is 4801 steps
  // of 6.25 kHz, not 8801. Copying the codes unchanged would move both channels up by 25 MHz.
  other.base.Set(425'000'000);
  copy.Assign(*live);
  EXPECT_EQ(copy.TxFrequency.Value(), 450'000'000);
  EXPECT_EQ(copy.RxFrequency.Value(), 455'006'250);
}

// A frequency on both rasters has two codes; a copy there and back keeps the
// one the record holds, in both layouts.
TEST_F(ChannelTest, AssignKeepsEveryByteOfAFrequencyOnBothRasters) {
  for (std::int16_t type : {std::int16_t{1}, std::int16_t{3}}) {
    auto live = Make(type);
    const std::uint16_t size = live->Size();
    for (std::uint16_t i = 0; i < size; ++i)
      radio.Raw().SetByte(kRecord + i, static_cast<std::uint8_t>(0x11 + i * 13));
    // Without bit 15 the word is 0x478C, or 18316 steps of 6.25 kHz. That is 114.475 MHz above the
    // base, which is also 22895 steps of 5 kHz, so coding it anew from Hz could give 0x596F
    // instead.
    radio.Raw().SetByte(kRecord + 14, 0xC7);  // 6.25 kHz raster, also on the 5 kHz one
    radio.Raw().SetByte(kRecord + 15, 0x8C);
    std::vector<std::uint8_t> before;
    for (std::uint16_t i = 0; i < size; ++i) before.push_back(radio.Raw().GetByte(kRecord + i));

    RadioFixture other;
    // With equal bases the same frequency can keep the same code, so the bytes can be compared
    // directly.
    other.base.Set(radio.base.Value());
    C_CHANNEL_RECORD copy(&other.holder, 1500, &other.base);
    copy.Assign(*live);
    EXPECT_EQ(other.Raw().GetByte(1500 + 14), 0xC7) << type;
    EXPECT_EQ(other.Raw().GetByte(1500 + 15), 0x8C) << type;
    // The way back must not change the code either, so the record is held against the bytes saved
    // before the first copy.
    live->Assign(copy);
    for (std::uint16_t i = 0; i < size; ++i)
      EXPECT_EQ(radio.Raw().GetByte(kRecord + i), before[i]) << type << " byte " << i;
  }
}

// ---- alias -----------------------------------------------------------------

TEST_F(ChannelTest, AliasCodesShowAsTheirCharacters) {
  auto channel = Make(2);
  channel->aliasCode1.Set(10);
  channel->aliasCode2.Set(11);
  channel->aliasCode3.Set(12);
  const auto alias = channel->DecodeAlias();
  // The string is made from the two ends of the range, so it does not count on a NUL after the
  // third character.
  EXPECT_EQ(std::string(alias.begin(), alias.end()), "G-A");

  // Upper and lower case are different characters in the table: 'b' is 13, 'C' is 14 and 'd' is
  // 15.
  EXPECT_EQ(channel->EncodeAlias("bCd"), 1);
  EXPECT_EQ(channel->aliasCode1.Value(), 13);
  EXPECT_EQ(channel->aliasCode2.Value(), 14);
  EXPECT_EQ(channel->aliasCode3.Value(), 15);
  EXPECT_EQ(channel->EncodeAlias("079"), 1);
  // The first two codes share byte 8, 0 in the high half and 7 in the low. The third has only the
  // high half of byte 9, where the low half belongs to ScanType and its neighbours, hence the
  // shift below.
  EXPECT_EQ(radio.Raw().GetByte(kRecord + 8), 0x07);
  EXPECT_EQ(radio.Raw().GetByte(kRecord + 9) >> 4, 9);
}

TEST_F(ChannelTest, EncodeAliasRefusesAnyCharacterOutsideTheTable) {
  auto channel = Make(2);
  ASSERT_EQ(channel->EncodeAlias("123"), 1);
  // The bad character stands first, in the middle or last, and two texts are too short. "G_A"
  // begins with a good character, so a code written before the whole text is checked would show as
  // a G in place of the 1.
  for (const char* text : {"12B", "a23", "1c3", "D23", "1 3", "1", "", "G_A"}) {
    EXPECT_EQ(channel->EncodeAlias(text), 0) << '"' << text << '"';
    const auto alias = channel->DecodeAlias();
    EXPECT_EQ(std::string(alias.begin(), alias.end()), "123") << '"' << text << '"';
  }
  EXPECT_EQ(channel->EncodeAlias(nullptr), 0);
}

// ---- radio-wide functions --------------------------------------------------

TEST_F(ChannelTest, ButtonSevenCountsOnlyInImageStateOne) {
  auto channel = Make(2);
  // Six buttons hold function 3, and the seventh, at 184 and away from the others, holds 8. So
  // function 8 can be found through that one alone.
  for (std::uint16_t address = 159; address <= 164; ++address) radio.Raw().SetByte(address, 3);
  radio.Raw().SetByte(184, 8);
  radio.Raw().SetState(1);
  EXPECT_EQ(channel->IsButtonFunction(8), 1);
  EXPECT_EQ(channel->IsButtonFunction(3), 1);
  EXPECT_EQ(channel->IsButtonFunction(4), 0);
  // In state 2 byte 184 still holds 8 but is passed over, while the six others count as before.
  // Once 164 holds 8 as well, the function is found again.
  radio.Raw().SetState(2);
  EXPECT_EQ(channel->IsButtonFunction(8), 0);
  EXPECT_EQ(channel->IsButtonFunction(3), 1);
  radio.Raw().SetByte(164, 8);
  EXPECT_EQ(channel->IsButtonFunction(8), 1);
}

TEST_F(ChannelTest, GpLineFunctionIgnoresThePolarityBit) {
  auto channel = Make(2);
  radio.Raw().SetByte(171, 0x05);  // the byte before the lines
  // The lines are the six bytes from 172 to 177. This one has bit 7 set and function 0x12 in the
  // low seven bits.
  radio.Raw().SetByte(176, 0x80 | 0x12);
  radio.Raw().SetByte(178, 0x07);  // the byte after them
  EXPECT_EQ(channel->IsGpLineFunction(0x12), 1);
  // Bit 7 is taken off the stored byte but not off the number asked for, so the whole byte 0x92
  // matches nothing. 5 and 7 stand only in the bytes next to the lines.
  EXPECT_EQ(channel->IsGpLineFunction(0x92), 0);
  EXPECT_EQ(channel->IsGpLineFunction(5), 0);
  EXPECT_EQ(channel->IsGpLineFunction(7), 0);
  EXPECT_EQ(channel->IsGpLineFunction(0), 1);  // the other five lines
}

// ---- dump ------------------------------------------------------------------

const std::vector<std::uint8_t> kPattern = {0xA5, 0xDB, 0x3C, 0x9E, 0x67, 0x81, 0x6A, 0xB3,
                                            0xAB, 0xC9, 0x9A, 0xBC, 0x75, 0x43, 0x0B, 0xB8,
                                            0x80, 0x02, 0x5E, 0x9F, 0x45, 0x11, 0x22, 0x33};

// The pattern gives neighbouring fields different values where it can. Bytes 10 and 11 are 0x9A
// and 0xBC: the top four bits 1001 give OptionBoardEnable 1, TOC 0 and TxDKQMode 1, and the
// remaining 0xABC is 2748. Bytes 8 and 9 begin with the codes 10, 11 and 12, which show as G-A.
TEST_F(ChannelTest, DumpChannelWritesEveryLabelledField) {
  auto channel = Make(2);
  for (std::uint16_t i = 0; i < kPattern.size(); ++i) radio.Raw().SetByte(kRecord + i, kPattern[i]);
  std::ostringstream out;
  channel->DumpChannel(out);
  // The order is that of the record, except that ScanType comes last and in a form of its own with
  // tabs. The three alias codes share one line, and the reserved fields get none, although the
  // pattern sets bits in them.
  EXPECT_EQ(out.str(),
            "PreEmphDeEmph              = 1\n"
            "RxOnly                     = 0\n"
            "InhibitChannelSelection    = 1\n"
            "AutoResetTxInhibit         = 0\n"
            "TalkAround                 = 0\n"
            "ForcedMonitorEnable        = 1\n"
            "AutoResetMode              = 1\n"
            "AuthorisationEnable        = 1\n"
            "SignallingStandard         = 5\n"
            "Alias                      = 1\n"
            "PowerLevel                 = 0\n"
            "TxInhibitMode              = 3\n"
            "PttKeyupTelegram           = 3\n"
            "PttDekeyTelegram           = 12\n"
            "Call1Telegram              = 9\n"
            "Call2Telegram              = 14\n"
            "ScanList                   = 2\n"
            "Call3Telegram              = 7\n"
            "DecodeEnable8              = 1\n"
            "DecodeEnable7              = 0\n"
            "DecodeEnable6              = 0\n"
            "DecodeEnable5              = 0\n"
            "DecodeEnable4              = 0\n"
            "DecodeEnable3              = 0\n"
            "DecodeEnable2              = 0\n"
            "DecodeEnable1              = 1\n"
            "AutoResetDeauthorises      = 0\n"
            "AuthorisationRequestEnable = 1\n"
            "PTTKeyupMode               = 2\n"
            "PTTDekeyEnable             = 1\n"
            "Call1Enable                = 0\n"
            "Call2Enable                = 1\n"
            "Call3Enable                = 0\n"
            "RxSquelch                  = 2\n"
            "Monitor1Squelch            = 6\n"
            "Monitor2Squelch            = 3\n"
            "Channel Alias              = G-A\n"
            "SideTone                   = 0\n"
            "TxTOT                      = 0\n"
            "AutoScan                   = 1\n"
            "OptionBoardEnable          = 1\n"
            "TOC                        = 0\n"
            "TxDKQMode                  = 1\n"
            "TxDKQCode                  = 2748\n"
            "BusyChannelLockout         = 0\n"
            "KQOverride                 = 1\n"
            "RxDKQMode                  = 3\n"
            "RxDKQCode                  = 1347\n"
            "TxFrequency                = 415000000\n"
            "RxFrequency                = 400012500\n"
            "TxSynthReference           = 3\n"
            "RxSynthReference           = 2\n"
            "RxSignallingIndex          = 31\n"
            "TxSignallingIndex          = 5\n"
            "ScanType\t\t\t\t=1\n");

  // Dump and DumpChannel are separate: the first is expected to write nothing for a record, even
  // with the pattern in place.
  std::ostringstream virtualDump;
  channel->Dump(virtualDump, 1);
  EXPECT_EQ(virtualDump.str(), "");
}

// ---- the alias table of the program ----------------------------------------

}  // namespace
}  // namespace kvt
