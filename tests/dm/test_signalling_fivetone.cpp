/*
 * Holds the five-tone signalling blocks and tables to fixed numbers: dump text, addresses, field
 * limits, cross-checks, copies and comparisons. Each test lays views over the image behind the
 * fixture's holder, changes it through field setters or as raw bytes, and reads the outcome from
 * return values, image bytes, logged messages and recorded assertions. Validate judges fields one
 * by one, while CrossCheck weighs them against each other or against the channel pool and logs
 * message numbers; both return 1 for good and 0 for bad. Copies go to a second image, so a lost or
 * stray byte shows. Order matters for tones: setting a frequency also writes an amplitude byte
 * worked out from the minimum time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dm/fivetone.h"
#include "tests/dm/signalling_fixture.h"

namespace kvt {
namespace {

using test::Lines;
using test::SignallingTest;
using test::Texts;

// What the dumps show of image byte i = (29 i + 7) mod 256, worked out field
// by field from the block layouts.
const char* const kGroupRepeatDump = R"(ZveiGrpTone          = 14
ZveiRepTone          = 4
ModZveiGrpTone       = 0
ModZveiRepTone       = 1
FrenchModZveiGrpTone = 1
FrenchModZveiRepTone = 14
Ccir70msGrpTone      = 3
Ccir70msRepTone      = 11
Ccir100msGrpTone     = 5
Ccir100msRepTone     = 8
Eea40msGrpTone       = 7
Eea40msRepTone       = 5
)";

// The four tones lie 8 bytes apart from byte 199 on: a two-byte duration, the minimum, the
// maximum, then four frequency bytes. For tone A, bytes 201 and 202 hold 204 and 233 and show as
// 840 and 960. Bytes 203 and 204 hold 6 and 35, high byte first, so the bracket starts with 6 *
// 256 + 35 = 1571; 64 and 93 are the two bytes after them.
const char* const kSingleToneDump = R"(ToneDurationA = 154712
MinimumTimeA  = 840
MaximumTimeA  = 960
FrequencyA    = 633 Hz  (1571 64 93)
ToneDurationB = 129296
MinimumTimeB  = 740
MaximumTimeB  = 860
FrequencyB    = 16 Hz  (60939 40 69)
ToneDurationC = 103884
MinimumTimeC  = 644
MaximumTimeC  = 764
FrequencyC    = 18 Hz  (55027 16 45)
ToneDurationD = 78472
MinimumTimeD  = 544
MaximumTimeD  = 664
FrequencyD    = 20 Hz  (48859 248 21)
)";

// The table starts at byte 283 with 22, 51, 80, 109: the word 22 * 256 + 51 = 5683 shows as 23412,
// 80 as 328 and 109 as 448. Entry 0 follows at 287 with 138 * 256 + 167 = 35495, then 196 and 225.
const char* const kToneTable2Dump = R"(ToneDuration = 23412
MinimumTime  = 328
MaximumTime  = 448

Tone Table: No of records = 12

Frequency 0 = 28 Hz  (35495 196 225)

Frequency 1 = 15 Hz  (65051 56 85)

Frequency 2 = 34 Hz  (29327 172 201)

Frequency 3 = 17 Hz  (58883 32 61)

Frequency 4 = 43 Hz  (23159 148 177)

Frequency 5 = 19 Hz  (52971 8 37)

Frequency 6 = 59 Hz  (16991 124 153)

Frequency 7 = 21 Hz  (46803 240 13)

Frequency 8 = 92 Hz  (10823 100 129)

Frequency 9 = 24 Hz  (40635 216 245)

Frequency 10 = 214 Hz  (4655 76 105)

Frequency 11 = 29 Hz  (34467 192 221)

)";

// Bytes 704 and 705 are 0xC7 and 0xE4. Bits 5 and 4 of the first give the count 0 and its low
// nibble gives 7; the second byte gives 14 and 4. The top two bits are set here, yet no printed
// value shows them.
const char* const kTelegram0Dump = R"(Encode Telegram 0
NoOfSequences = 0
Sequence1     = 7
Sequence2     = 14
Sequence3     = 4
)";

// Bytes 734 and 735 are 0x2D and 0x4A: count 2, then 13, 4 and 10.
const char* const kTelegram15Dump = R"(Encode Telegram 15
NoOfSequences = 2
Sequence1     = 13
Sequence2     = 4
Sequence3     = 10
)";

// Bytes 736 to 739 are 0x67, 0x84, 0xA1 and 0xBE, read high nibble first: the length 6, then the
// seven tones. The tones past the length are printed too. The last two bytes, 219 and 248, show as
// 1808 and 2040.
const char* const kSequence0Dump = R"(Encode Sequence 0
SequenceLength = 6
Tone1          = 7
Tone2          = 8
Tone3          = 4
Tone4          = 10
Tone5          = 1
Tone6          = 11
Tone7          = 14
EFT            = 1808
Pretime        = 2040
)";

// Byte 826 is 0x99, which gives length 9. Validate refuses a length of 8 already, but a dump
// prints what the image holds without judging it.
const char* const kSequence15Dump = R"(Encode Sequence 15
SequenceLength = 9
Tone1          = 9
Tone2          = 11
Tone3          = 6
Tone4          = 13
Tone5          = 3
Tone6          = 15
Tone7          = 0
EFT            = 104
Pretime        = 344
)";

// Byte 832 is 0x47: the top bit is the led flag 0, the next three bits the length 4, the low
// nibble tone 7. Byte 837 is 0xD8, or 1101 1000: group enable 1, individual alert 1, call reminder
// 0, auto ack. enable 1, index 8. Byte 838 is 0xF5, of which only the 5 is printed, since the high
// nibble is a reserved field.
const char* const kDecoder0Dump = R"(Decoder Number 0
Led enable            = 0
Sequence length       = 4
Tone 1                = 7
Tone 2                = 6
Tone 3                = 4
Tone 4                = 8
Tone 5                = 1
Tone 6                = 9
Tone 7                = 14
Extended first tone   = 1544
Group enable          = 1
Individual alert      = 1
Call reminder alert   = 0
Auto ack. enable      = 1
Auto ack. index       = 8
Decode alert index    = 5
Group alert           = 0
Id 1st/2nd            = 0
Call fwd. ack. enable = 1
Call fwd. ack. index  = 2
Call back             = 0
Id digit mask         = 47
Stun                  = 1
Unstun                = 0
Clear down            = 0
Auto reset start      = 1
Emergency exit        = 1
Output assert         = 0
Output deassert       = 0
Group type            = 0
Group mask            = 105
Group alert index     = 8
Group digit           = 6
)";

// Byte 916 is 0xCB, so here the led flag is 1, with length 4 and tone 11. Byte 926 is 0xED: its
// top bit is the group type 1 and the other seven bits are the mask 109.
const char* const kDecoder7Dump = R"(Decoder Number 7
Led enable            = 1
Sequence length       = 4
Tone 1                = 11
Tone 2                = 14
Tone 3                = 8
Tone 4                = 0
Tone 5                = 5
Tone 6                = 2
Tone 7                = 2
Extended first tone   = 520
Group enable          = 0
Individual alert      = 1
Call reminder alert   = 0
Auto ack. enable      = 1
Auto ack. index       = 12
Decode alert index    = 9
Group alert           = 1
Id 1st/2nd            = 0
Call fwd. ack. enable = 1
Call fwd. ack. index  = 6
Call back             = 1
Id digit mask         = 51
Stun                  = 1
Unstun                = 0
Clear down            = 1
Auto reset start      = 0
Emergency exit        = 0
Output assert         = 0
Output deassert       = 0
Group type            = 1
Group mask            = 109
Group alert index     = 0
Group digit           = 10
)";

// An entry takes three bytes. Entry 0 holds 39, 68 and 0x61: the delay 39 shows as 320, and the
// revert channel is printed as stored, one less than the channel number. 0x61 is 0110 0001, which
// gives the four flags 0, 1, 1, 0 and the telegram index 1.
const char* const kAutoAckTableDump = R"(No of records = 8

Auto Acknowledge Data 0
Ack. delay          = 320
Revert channel      = 68
Revert enable       = 0
Led enable          = 1
Channel free        = 1
Sidetone enable     = 0
Ack. telegram index = 1

Auto Acknowledge Data 1
Ack. delay          = 1040
Revert channel      = 155
Revert enable       = 1
Led enable          = 0
Channel free        = 1
Sidetone enable     = 1
Ack. telegram index = 8

Auto Acknowledge Data 2
Ack. delay          = 1752
Revert channel      = 242
Revert enable       = 0
Led enable          = 0
Channel free        = 0
Sidetone enable     = 0
Ack. telegram index = 15

Auto Acknowledge Data 3
Ack. delay          = 360
Revert channel      = 73
Revert enable       = 0
Led enable          = 1
Channel free        = 1
Sidetone enable     = 0
Ack. telegram index = 6

Auto Acknowledge Data 4
Ack. delay          = 1080
Revert channel      = 160
Revert enable       = 1
Led enable          = 0
Channel free        = 1
Sidetone enable     = 1
Ack. telegram index = 13

Auto Acknowledge Data 5
Ack. delay          = 1800
Revert channel      = 247
Revert enable       = 0
Led enable          = 0
Channel free        = 0
Sidetone enable     = 1
Ack. telegram index = 4

Auto Acknowledge Data 6
Ack. delay          = 400
Revert channel      = 78
Revert enable       = 0
Led enable          = 1
Channel free        = 1
Sidetone enable     = 0
Ack. telegram index = 11

Auto Acknowledge Data 7
Ack. delay          = 1120
Revert channel      = 165
Revert enable       = 1
Led enable          = 1
Channel free        = 0
Sidetone enable     = 0
Ack. telegram index = 2

)";

// For blocks and whole tables, which print themselves without being told a number.
template <typename Dumpable>
std::string DumpOf(Dumpable& block) {
  std::ostringstream out;
  block.Dump(out);
  return out.str();
}

// For single entries: the caller passes the index, which the dump prints in its heading, so it has
// to match the one given to GetRecord.
template <typename Entry>
std::string EntryDump(Entry& entry, std::uint16_t index) {
  std::ostringstream out;
  entry.Dump(out, index);
  return out.str();
}

TEST_F(SignallingTest, FiveToneDumpsOfAPatternedImage) {
  Pattern();
  C_GROUP_REPEAT_BLOCK groupRepeat(&holder);
  C_SINGLE_TONE_BLOCK singleTones(&holder);
  C_TONE_DEFINITION_TABLE toneTable2(&holder, kToneDefinitionTable2Base);
  C_ENCODER_TELEGRAM_TABLE telegrams(&holder);
  C_ENCODER_SEQUENCE_TABLE sequences(&holder);
  C_DECODER_TABLE decoders(&holder);
  C_AUTO_ACK_TABLE autoAcks(&holder);

  EXPECT_EQ(Lines(DumpOf(groupRepeat)), Lines(kGroupRepeatDump));
  EXPECT_EQ(Lines(DumpOf(singleTones)), Lines(kSingleToneDump));
  // Compared as one string, as is the auto acknowledge table below, so the record count line and
  // the blank lines between entries must match to the character.
  EXPECT_EQ(DumpOf(toneTable2), kToneTable2Dump);
  EXPECT_EQ(Lines(EntryDump(*telegrams.GetRecord(0), 0)), Lines(kTelegram0Dump));
  EXPECT_EQ(Lines(EntryDump(*telegrams.GetRecord(15), 15)), Lines(kTelegram15Dump));
  EXPECT_EQ(Lines(EntryDump(*sequences.GetRecord(0), 0)), Lines(kSequence0Dump));
  EXPECT_EQ(Lines(EntryDump(*sequences.GetRecord(15), 15)), Lines(kSequence15Dump));
  EXPECT_EQ(Lines(EntryDump(*decoders.GetRecord(0), 0)), Lines(kDecoder0Dump));
  EXPECT_EQ(Lines(EntryDump(*decoders.GetRecord(7), 7)), Lines(kDecoder7Dump));
  EXPECT_EQ(DumpOf(autoAcks), kAutoAckTableDump);
  // Indexes 0, 7 and 15 are the ends of their tables, and reaching them must not trip the index
  // assertion.
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(SignallingTest, TablesPlaceTheirEntriesAndRefuseIndexesBeyondTheirCount) {
  C_TONE_DEFINITION_TABLE tones1(&holder, kToneDefinitionTable1Base);
  C_TONE_DEFINITION_TABLE tones2(&holder, kToneDefinitionTable2Base);
  C_ENCODER_TELEGRAM_TABLE telegrams(&holder);
  C_ENCODER_SEQUENCE_TABLE sequences(&holder);
  C_DECODER_TABLE decoders(&holder);
  C_AUTO_ACK_TABLE autoAcks(&holder);

  // Expected entry count of a table, with the addresses of its first and last entries.
  struct Placement {
    C_FIXED_TABLE* table;
    std::uint16_t count;
    std::uint16_t first;
    std::uint16_t last;
  };
  // The last address is the first plus (count - 1) times the entry size: 235 + 11 * 4 = 279 for
  // tones, 704 + 15 * 2 = 734 for telegrams, 736 + 15 * 6 = 826 for sequences, 832 + 7 * 12 = 916
  // for decoders and 928 + 7 * 3 = 949 for auto acknowledge entries.
  const std::vector<Placement> placements = {{&tones1, 12, 235, 279},    {&tones2, 12, 287, 331},
                                             {&telegrams, 16, 704, 734}, {&sequences, 16, 736, 826},
                                             {&decoders, 8, 832, 916},   {&autoAcks, 8, 928, 949}};
  for (const Placement& p : placements) {
    EXPECT_EQ(p.table->Count(), p.count);
    EXPECT_EQ(p.table->Get(0)->Address(), p.first);
    EXPECT_EQ(p.table->Get(static_cast<std::uint16_t>(p.count - 1))->Address(), p.last);
  }
  // The tone tables' own fields lie before their entries.
  EXPECT_EQ(tones2.ToneDuration.Address(), 283);
  // The duration takes bytes 283 and 284 and the minimum time 285, so the first entry can start at
  // 287.
  EXPECT_EQ(tones2.MaximumTime.Address(), 286);

  // Index 8 of 8 and index 12 of 12 are the first ones refused. Each gives a null pointer and
  // records one assertion, so a caller must check the pointer before using it.
  EXPECT_EQ(decoders.GetRecord(8), nullptr);
  EXPECT_EQ(tones1.GetRecord(12), nullptr);
  EXPECT_EQ(asserts.Calls(), (std::vector<test::AssertCall>{{"dm/c_fixtab", 102}, {"dm/c_fixtab", 102}}));
}

TEST_F(SignallingTest, FiveToneFieldChecks) {
  C_SINGLE_TONE_BLOCK singleTones(&holder);
  C_ENCODER_TELEGRAM_TABLE telegrams(&holder);
  C_ENCODER_SEQUENCE_TABLE sequences(&holder);
  C_DECODER_TABLE decoders(&holder);
  C_AUTO_ACK_TABLE autoAcks(&holder);
  C_ENCODER_TELEGRAM_RECORD& telegram = *telegrams.GetRecord(0);
  C_ENCODER_SEQUENCE_RECORD& sequence = *sequences.GetRecord(0);
  C_DECODER_RECORD& decoder = *decoders.GetRecord(0);

  // A zeroed image is valid but for the counts and lengths, which start at 1.
  EXPECT_EQ(singleTones.Validate(false), 1);
  EXPECT_EQ(autoAcks.ValidateAll(false), 1);
  EXPECT_EQ(telegram.Validate(false), 0);
  EXPECT_EQ(sequence.Validate(false), 0);
  EXPECT_EQ(decoder.Validate(false), 0);
  // Raises the counts and lengths to their lowest valid value, so that in the cases below only the
  // bytes under test can make a record fail.
  for (std::uint16_t i = 0; i < 16; ++i) {
    telegrams.GetRecord(i)->NoOfSequences.Set(1);
    sequences.GetRecord(i)->SequenceLength.Set(1);
  }
  for (std::uint16_t i = 0; i < 8; ++i) decoders.GetRecord(i)->SequenceLength.Set(1);
  EXPECT_EQ(telegrams.ValidateAll(false), 1);
  EXPECT_EQ(sequences.ValidateAll(false), 1);
  EXPECT_EQ(decoders.ValidateAll(false), 1);

  // Raw bytes to put into an otherwise valid record, and the result Validate must then give.
  struct Case {
    const char* what;
    C_CODEPLUG_RECORD* record;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> bytes;
    std::int16_t valid;
  };
  // Raw bytes reach values that fit the bits but not the range. An index of 8 fits its nibble, yet
  // the limit is 7; 0x60 puts 3 into the two bits of the id field. The two extended tone fields
  // have different limits: a sequence accepts byte 255, shown as 2104, while a decoder accepts
  // 248, shown as 2040, and refuses 249, shown as 2048.
  const std::vector<Case> cases = {
      {"telegram count 0", &telegram, {{704, 0x00}}, 0},
      {"telegram count 3", &telegram, {{704, 0x30}}, 1},
      {"sequence length 7", &sequence, {{736, 0x70}}, 1},
      {"sequence length 8", &sequence, {{736, 0x80}}, 0},
      {"EFT 255 shows 2104", &sequence, {{740, 255}}, 1},
      {"decoder length 0", &decoder, {{832, 0x00}}, 0},
      {"decoder extended first tone 248 shows 2040", &decoder, {{836, 248}}, 1},
      {"decoder extended first tone 249 shows 2048", &decoder, {{836, 249}}, 0},
      {"auto ack. index 8", &decoder, {{837, 0x08}}, 0},
      {"id 1st/2nd 3", &decoder, {{839, 0x60}}, 0},
      {"call fwd. ack. index 8", &decoder, {{839, 0x08}}, 0},
      {"reserved nibble and flag are not checked", &decoder, {{838, 0xF0}, {841, 0x80}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> before;
    for (auto [address, byte] : c.bytes) {
      before.push_back(Raw().GetByte(address));
      Raw().SetByte(address, byte);
    }
    EXPECT_EQ(c.record->Validate(false), c.valid) << c.what;
    // Puts the old bytes back so that the next case starts from a valid record. Going forwards is
    // right as long as no case lists the same address twice.
    for (std::size_t i = 0; i < c.bytes.size(); ++i) Raw().SetByte(c.bytes[i].first, before[i]);
  }
  // Both records are valid again, so the cases left nothing behind.
  EXPECT_EQ(sequence.Validate(false), 1);
  EXPECT_EQ(decoder.Validate(false), 1);

  // The setter must undo the scaling at the very top of the range: 2104 goes back to byte 255 at
  // 740, the fifth byte of sequence 0.
  sequence.EFT.Set(2104);
  EXPECT_EQ(Bytes(740, 1), (std::vector<std::uint8_t>{255}));
  EXPECT_EQ(sequence.EFT.Value(), 2104);

  // A duration word of 65533 shows 269996, the highest valid value.
  Bytes(199, {0xFF, 0xFD});
  EXPECT_EQ(singleTones.ToneDurationA.Value(), 269996);
  EXPECT_EQ(singleTones.Validate(false), 1);
  Bytes(199, {0xFF, 0xFE});
  EXPECT_GT(singleTones.ToneDurationA.Value(), 269996);
  // One step above the limit fails. The word stays in the image, because the notify check below
  // needs exactly this one bad field.
  EXPECT_EQ(singleTones.Validate(false), 0);

  // With notify, the failing field's check code reaches the holder.
  std::vector<std::int16_t> codes;
  holder.SetCheckCallback([&](std::int16_t code) {
    codes.push_back(code);
    return code;
  });
  EXPECT_EQ(singleTones.Validate(true), 0);
  // The callback hears about good fields too, so the test counts the out-of-range code alone: one,
  // for tone A's duration. Four tones with four fields each make the 16 calls, which also shows
  // that Validate goes on after a failure.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CHECK_OUT_OF_RANGE), 1);
  EXPECT_EQ(codes.size(), 16u);  // every field was checked
}

TEST_F(SignallingTest, DecoderRules) {
  C_DECODER_TABLE decoders(&holder);
  C_DECODER_RECORD& decoder = *decoders.GetRecord(0);
  struct Case {
    std::int32_t length;
    std::int32_t groupMask;
    std::int32_t idMask;
    std::int32_t groupAlert;
    std::int32_t groupEnable;
    Texts messages;
  };
  // A mask may use only as many low bits as the sequence has tones. Length 5 allows 0x1F; 0x20 is
  // bit 5 and gives 252 in the group mask, and 0x40 gives 253 in the id mask. With length 0 any
  // bit is too many. Group alert without group enable gives 261, while enable without alert is
  // fine. The last case breaks all three rules and fixes the order of the messages.
  const std::vector<Case> cases = {
      {5, 0x1F, 0x1F, 0, 0, {}},      {5, 0x20, 0x00, 0, 0, {"252"}},
      {5, 0x00, 0x40, 0, 0, {"253"}}, {7, 0x7F, 0x7F, 0, 0, {}},
      {1, 0x01, 0x02, 0, 0, {"253"}}, {0, 0x01, 0x00, 0, 0, {"252"}},
      {3, 0x07, 0x00, 1, 1, {}},      {3, 0x07, 0x00, 1, 0, {"261"}},
      {3, 0x07, 0x00, 0, 1, {}},      {2, 0x04, 0x08, 1, 0, {"252", "253", "261"}},
  };
  for (const Case& c : cases) {
    ClearLog();
    decoder.SequenceLength.Set(c.length);
    decoder.GroupMask.Set(c.groupMask);
    decoder.IdDigitMask.Set(c.idMask);
    decoder.GroupAlert.Set(c.groupAlert);
    decoder.GroupEnable.Set(c.groupEnable);
    EXPECT_EQ(decoder.CrossCheck(log, false), c.messages.empty() ? 1 : 0) << c.length << " " << c.groupMask;
    EXPECT_EQ(Messages(), c.messages) << c.length << " " << c.groupMask;
  }

  // The table names a failing decoder by its 1-based number after its own
  // messages.
  ClearLog();
  // Clears what the last case left in decoder 0, so only the third decoder fails. The untouched
  // decoders still have length 0 but pass, since their masks are empty.
  decoder.GroupMask.Set(0);
  decoder.IdDigitMask.Set(0);
  decoder.GroupAlert.Set(0);
  C_DECODER_RECORD& third = *decoders.GetRecord(2);
  third.GroupAlert.Set(1);
  EXPECT_EQ(decoders.CrossCheckAll(log, false), 0);
  EXPECT_EQ(Messages(), (Texts{"261", "241/3:3"}));
}

TEST_F(SignallingTest, AutoAckRevertChannelMustBeInThePool) {
  C_AUTO_ACK_TABLE autoAcks(&holder);
  C_AUTO_ACK_RECORD& entry = *autoAcks.GetRecord(5);
  struct Case {
    std::int32_t enable;
    std::int32_t stored;  // channel number minus 1
    std::size_t channels;
    Texts messages;
  };
  // The rule is stored + 1 <= number of channels, and it applies only while revert is enabled.
  // Stored 9 means channel 10: good in a pool of 10, message 251 in a pool of 9. Stored 128 means
  // channel 129 and fails in a full pool of 128, and with enable 0 even 200 passes.
  const std::vector<Case> cases = {
      {1, 9, 10, {}},    {1, 9, 9, {"251"}},     {0, 9, 9, {}},   {1, 0, 1, {}},
      {1, 127, 128, {}}, {1, 128, 128, {"251"}}, {0, 200, 1, {}}, {1, 255, 128, {"251"}},
  };
  for (const Case& c : cases) {
    ClearLog();
    codeplug.channels.resize(c.channels);
    entry.RevertEnable.Set(c.enable);
    entry.RevertChannel.Set(c.stored);
    EXPECT_EQ(entry.CrossCheck(log, false), c.messages.empty() ? 1 : 0) << c.stored << " of " << c.channels;
    EXPECT_EQ(Messages(), c.messages) << c.stored << " of " << c.channels;
  }
  ClearLog();
  codeplug.channels.resize(3);
  entry.RevertEnable.Set(1);
  // Stored 3 is channel 4 in a pool of three. The entry has index 5, so the table names it as
  // number 6.
  entry.RevertChannel.Set(3);
  EXPECT_EQ(autoAcks.CrossCheckAll(log, false), 0);
  EXPECT_EQ(Messages(), (Texts{"251", "241/3:6"}));

  // A private copy has no channel pool to hold the channel against.
  C_CODEPLUG_IMAGE privateHolder;
  C_AUTO_ACK_RECORD copy(&privateHolder, 0);
  copy.Assign(entry);
  ClearLog();
  // The copy carries the same enabled channel that has just failed, but on an image without a pool
  // the check passes and logs nothing.
  EXPECT_EQ(copy.CrossCheck(log, false), 1);
  EXPECT_TRUE(log.Records().begin() == log.Records().end());
}

TEST_F(SignallingTest, EntryCopiesCarryReservedFieldsAndComparisonsSeeThem) {
  Pattern();
  C_DECODER_TABLE decoders(&holder);
  C_CODEPLUG_IMAGE other;
  C_DECODER_RECORD copy(&other, 0);
  C_DECODER_RECORD& decoder = *decoders.GetRecord(4);

  copy.Assign(decoder);
  EXPECT_EQ(copy.Equals(decoder), 1);
  // Equals alone could miss a byte it does not compare, so the raw bytes are held against each
  // other as well. The patterned source has non-zero reserved bits, which a copy of the known
  // fields alone would lose.
  for (std::uint16_t i = 0; i < kDecoderBytes; ++i) {
    EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(decoder.Address() + i)) << i;
  }

  // Records that differ only in a reserved field are not equal, though both
  // may be valid.
  C_DECODER_TABLE clean(&other);
  C_DECODER_RECORD& a = *clean.GetRecord(0);
  C_DECODER_RECORD& b = *clean.GetRecord(1);
  a.SequenceLength.Set(1);
  b.SequenceLength.Set(1);
  EXPECT_EQ(a.Equals(b), 1);
  b.reservedNibble.Set(9);
  EXPECT_EQ(a.Validate(false), 1);
  EXPECT_EQ(b.Validate(false), 1);
  EXPECT_EQ(a.Equals(b), 0);
  // Assign must bring the reserved nibble 9 along, or the two would still differ.
  a.Assign(b);
  EXPECT_EQ(a.Equals(b), 1);
  b.reservedFlag.Set(1);
  EXPECT_EQ(a.Equals(b), 0);

  // An entry of another kind is neither copied nor equal.
  C_AUTO_ACK_TABLE autoAcks(&holder);
  const std::vector<std::uint8_t> before = Bytes(decoder.Address(), kDecoderBytes);
  // The mismatched kind is refused quietly: the twelve bytes stay as they were, and the comparison
  // answers 0.
  decoder.Assign(*autoAcks.GetRecord(0));
  EXPECT_EQ(Bytes(decoder.Address(), kDecoderBytes), before);
  EXPECT_EQ(decoder.Equals(*autoAcks.GetRecord(0)), 0);
}

TEST_F(SignallingTest, TelegramAndSequenceCopiesBetweenCodeplugs) {
  Pattern();
  C_ENCODER_TELEGRAM_TABLE telegrams(&holder);
  C_ENCODER_SEQUENCE_TABLE sequences(&holder);
  C_CODEPLUG_IMAGE other;
  C_ENCODER_TELEGRAM_TABLE otherTelegrams(&other);
  C_ENCODER_SEQUENCE_TABLE otherSequences(&other);

  // The target image starts out zeroed, so bits that are not copied stay 0 there. For telegram 3,
  // source byte 710 is 0x75 and the copy must read 0x35, yet the tables count as equal.
  AssignTelegramTable(otherTelegrams, telegrams);
  otherSequences.Assign(sequences);
  EXPECT_EQ(otherTelegrams.Equals(telegrams), 1);
  EXPECT_EQ(otherSequences.Equals(sequences), 1);
  // The unused top bits of each telegram are no field and stay as they were.
  EXPECT_EQ(other.GetRawData()->GetByte(704 + 2 * 3), Raw().GetByte(704 + 2 * 3) & 0x3F);
  // Sequences have no unused bits: 16 entries of 6 bytes fill 736 to 831, and all 96 bytes must
  // match.
  for (std::uint16_t i = 736; i < 832; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;

  C_ENCODER_SEQUENCE_RECORD& copied = *otherSequences.GetRecord(9);
  // Adding 1 modulo 16 stays within the nibble and is sure to change it; here 12 becomes 13. One
  // tone in one entry must be enough to make the tables unequal.
  copied.Tone7.Set((copied.Tone7.Value() + 1) % 16);
  EXPECT_EQ(otherSequences.Equals(sequences), 0);
  EXPECT_TRUE(asserts.Calls().empty());
}

TEST_F(SignallingTest, AmplitudeByteIsHeldTo255) {
  struct Case {
    std::int32_t level;
    std::int32_t frequency;
    std::uint8_t amplitude;
  };
  // The amplitude grows with the level times the frequency, rounded, until it reaches 255. 40 at
  // 1000 Hz gives 101 and 100 at 1000 Hz gives 251; 1014 Hz just reaches 255, and beyond that the
  // result stays there.
  const std::vector<Case> cases = {
      {0, 1000, 0},     {40, 1000, 101},   {100, 1000, 251}, {100, 1014, 255},
      {100, 2500, 255}, {1048, 3000, 255}, {1048, 300, 255}, {8, 300, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C_TONE_ELEMENT::AmplitudeOf(c.level, c.frequency), c.amplitude)
        << c.level << " ms at " << c.frequency << " Hz";
  }
  // A negative frequency gives 0, not a negative number cut down to a byte.
  EXPECT_EQ(C_TONE_ELEMENT::AmplitudeOf(100, -1000), 0);

  C_SINGLE_TONE_BLOCK singleTones(&holder);
  singleTones.MinimumTimeB.Set(100);
  // The expected amplitude 251 rests on a minimum time of exactly 100, so the test stops here if
  // the scaled field rounded it to something else.
  ASSERT_EQ(singleTones.MinimumTimeB.Value(), 100);
  singleTones.FrequencyB.Set(1000);
  // Tone B starts at 199 + 8 = 207 and its frequency four bytes later. 1000 Hz is stored as the
  // word 0x03E2, or 994, and the amplitude is the last of the four bytes.
  EXPECT_EQ(Bytes(207 + 4, 4), (std::vector<std::uint8_t>{0x03, 0xE2, 19, 251}));
  // 628 would wrap to 116 in the byte.
  singleTones.FrequencyB.Set(2500);
  EXPECT_EQ(Raw().GetByte(207 + 7), 255);
  const std::vector<std::uint8_t> tone = Bytes(207 + 4, 4);
  // Setting 0 changes nothing.
  singleTones.FrequencyB.Set(0);
  EXPECT_EQ(Bytes(207 + 4, 4), tone);
}

TEST_F(SignallingTest, SingleToneCopyFollowsEachToneOwnMinimumTime) {
  C_SINGLE_TONE_BLOCK source(&holder);
  C_SCALED8_ELEMENT* minimum[] = {&source.MinimumTimeA, &source.MinimumTimeB, &source.MinimumTimeC,
                                  &source.MinimumTimeD};
  C_TONE_ELEMENT* frequency[] = {&source.FrequencyA, &source.FrequencyB, &source.FrequencyC, &source.FrequencyD};
  // Four different minimum times, so a copy that worked out a tone's amplitude from another tone's
  // minimum could give different bytes. 1048 with 2400 Hz takes tone D far past the 255 limit.
  const std::int32_t minimums[] = {40, 60, 80, 1048};
  const std::int32_t frequencies[] = {1000, 1500, 2000, 2400};
  for (int t = 0; t < 4; ++t) {
    // The minimum time goes in first, because setting the frequency computes the amplitude from
    // it.
    minimum[t]->Set(minimums[t]);
    frequency[t]->Set(frequencies[t]);
  }
  source.ToneDurationC.Set(269996);
  source.MaximumTimeD.Set(500);

  C_CODEPLUG_IMAGE other;
  C_SINGLE_TONE_BLOCK copy(&other);
  copy.CopyFrom(source);
  // The 32 bytes of the block, amplitudes included. If a frequency were set in the copy while its
  // minimum was still 0, its amplitude would come out as 0 and differ here.
  for (std::uint16_t i = 199; i <= 230; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;
  EXPECT_EQ(Raw().GetByte(199 + 8 * 3 + 7), 255);  // held, not wrapped
  EXPECT_EQ(copy.Validate(false), 1);
}

TEST_F(SignallingTest, ToneDefinitionTableHandlesItsOwnFieldsFirst) {
  C_TONE_DEFINITION_TABLE table(&holder, kToneDefinitionTable1Base);
  EXPECT_EQ(table.ValidateAll(false), 1);  // a zeroed table: 2485 Hz tones
  table.MinimumTime.Set(60);
  table.ToneDuration.Set(100);
  table.MaximumTime.Set(120);
  // Gives the entries 1000 to 2100 Hz in steps of 100, after the table's minimum time, from which
  // the amplitude of each is computed.
  for (std::uint16_t i = 0; i < kToneDefinitionEntries; ++i) table.GetRecord(i)->Frequency.Set(1000 + 100 * i);
  // Each tone's amplitude follows the table's minimum time.
  EXPECT_EQ(Raw().GetByte(231 + 4 + 3), C_TONE_ELEMENT::AmplitudeOf(60, 1000));
  EXPECT_EQ(table.ValidateAll(false), 1);

  // The table's duration is checked with its entries.
  Bytes(231, {0xFF, 0xFE});
  EXPECT_EQ(table.ValidateAll(false), 0);
  table.ToneDuration.Set(100);

  C_CODEPLUG_IMAGE other;
  C_TONE_DEFINITION_TABLE copy(&other, kToneDefinitionTable1Base);
  copy.Assign(table);
  EXPECT_EQ(copy.Equals(table), 1);
  // The table's 52 bytes: four of its own and 12 entries of 4.
  for (std::uint16_t i = 231; i <= 282; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;

  // Changes one of the table's own fields while the entries stay equal; it is put back before the
  // last entry is changed, so each difference is tested alone.
  copy.MaximumTime.Set(124);
  EXPECT_EQ(copy.Equals(table), 0);
  copy.MaximumTime.Set(120);
  copy.GetRecord(11)->Frequency.Set(300);
  EXPECT_EQ(copy.Equals(table), 0);

  // A window keeps its work copy at an address of its own: the copy goes by
  // value, without the fixed table's same-address assertion.
  C_TONE_DEFINITION_TABLE windowTable(&other, 52);
  AssignToneDefinitions(windowTable, table);
  EXPECT_TRUE(asserts.Calls().empty());
  EXPECT_EQ(windowTable.MinimumTime.Value(), 60);
  EXPECT_EQ(windowTable.ToneDuration.Value(), 100);
  EXPECT_EQ(windowTable.GetRecord(5)->Frequency.Value(), table.GetRecord(5)->Frequency.Value());
  for (std::uint16_t i = 0; i < 52; ++i)
    EXPECT_EQ(other.GetRawData()->GetByte(52 + i), Raw().GetByte(231 + i)) << i;
  EXPECT_EQ(windowTable.Equals(table), 1);

  // A tone record at an address of its own, with a level of its own.
  C_BF8_ELEMENT level(&other, 0, kElementId, 0, 255, 1, 0xFF);
  C_TONE_DEFINITION_RECORD record(&other, 104, &level);
  record.Assign(*table.GetRecord(3));
  // The record takes bytes 104 to 107, right behind the window table. The frequency arrives
  // unchanged, but the amplitude is worked out anew from the record's own level, byte 0 of this
  // image, which nothing has written.
  EXPECT_EQ(record.Frequency.Value(), table.GetRecord(3)->Frequency.Value());
  EXPECT_EQ(other.GetRawData()->GetByte(107), 0);  // level 0
  // On the way back the zero amplitude must not travel along: entry 3, at 1300 Hz, gets the one
  // for its table's minimum time of 60.
  table.GetRecord(3)->Assign(record);
  EXPECT_EQ(Raw().GetByte(231 + 4 + 4 * 3 + 3), C_TONE_ELEMENT::AmplitudeOf(60, 1300));
}

TEST_F(SignallingTest, GroupRepeatCopyAndCheck) {
  Pattern();
  C_GROUP_REPEAT_BLOCK block(&holder);
  EXPECT_EQ(block.Validate(false), 1);  // every nibble is a digit
  EXPECT_EQ(block.CrossCheck(log, false), 1);
  block.Report(300, log);
  // Report logs the number it is given, and the cross-check before it added no message of its own.
  EXPECT_EQ(Messages(), (Texts{"300"}));

  C_CODEPLUG_IMAGE other;
  C_GROUP_REPEAT_BLOCK copy(&other);
  copy.CopyFrom(block);
  // Twelve digits in six bytes. The bytes on either side are non-zero in the source, so zeros at
  // 192 and 199 in the copy show that it did not run over its ends.
  for (std::uint16_t i = 193; i <= 198; ++i) EXPECT_EQ(other.GetRawData()->GetByte(i), Raw().GetByte(i)) << i;
  EXPECT_EQ(other.GetRawData()->GetByte(192), 0);
  EXPECT_EQ(other.GetRawData()->GetByte(199), 0);
}

}  // namespace
}  // namespace kvt
