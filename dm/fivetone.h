// The 5-tone blocks: C_SINGLE_TONE_BLOCK, C_TONE_DEFINITION_TABLE, C_DECODER_TABLE and the others.
#pragma once
// The 5-tone selective-calling blocks of the personality: group and repeat
// tone digits of the tone standards, four single tones, the two user tone
// definition tables, and the encoder telegram, encoder sequence, decoder and
// automatic-acknowledgement tables.
//
// These are data of the QM470 family's codeplug only; the second model's
// personality builds none of them (its single tones are a block of its own).
//
// Every tone digit is a 4-bit code 0..15. Tone timings are shown in units of
// 4.12 (step 4), delays in units of 8.24 (step 8).

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

#include "dm/c_fixtab.h"
#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_scaled.h"
#include "dm/e_tone.h"

namespace kvt {

// Whether the personality of the program being built has these blocks.
inline constexpr bool kHasFiveToneBlocks = kIsKvtw;

// Image addresses.
inline constexpr std::uint16_t kGroupRepeatBlockBase = 193;
inline constexpr std::uint16_t kSingleToneBlockBase = 199;
inline constexpr std::uint16_t kSingleToneBytes = 8;
inline constexpr std::uint16_t kToneDefinitionTable1Base = 231;
inline constexpr std::uint16_t kToneDefinitionTable2Base = 283;
inline constexpr std::uint16_t kEncoderTelegramTableBase = 704;
inline constexpr std::uint16_t kEncoderSequenceTableBase = 736;
inline constexpr std::uint16_t kDecoderTableBase = 832;
inline constexpr std::uint16_t kAutoAckTableBase = 928;

// Entries and entry sizes.
inline constexpr std::uint16_t kToneDefinitionEntries = 12;
inline constexpr std::uint16_t kToneDefinitionHeaderBytes = 4;
inline constexpr std::uint16_t kToneDefinitionEntryBytes = 4;
inline constexpr std::uint16_t kEncoderTelegramEntries = 16;
inline constexpr std::uint16_t kEncoderTelegramBytes = 2;
inline constexpr std::uint16_t kEncoderSequenceEntries = 16;
inline constexpr std::uint16_t kEncoderSequenceBytes = 6;
inline constexpr std::uint16_t kDecoderEntries = 8;
inline constexpr std::uint16_t kDecoderBytes = 12;
inline constexpr std::uint16_t kAutoAckEntries = 8;
inline constexpr std::uint16_t kAutoAckBytes = 3;

// Scales of the shown units.
inline constexpr double kToneTimeScale = 4.12;
inline constexpr double kDelayScale = 8.24;

// Messages of the cross-checks.
enum : std::int16_t {
  MSG_DECODER_GROUP_MASK_BEYOND_LENGTH = 252,
  MSG_DECODER_ID_MASK_BEYOND_LENGTH = 253,
  MSG_DECODER_GROUP_ALERT_WITHOUT_GROUP = 261,
  MSG_AUTO_ACK_REVERT_NOT_IN_POOL = 251,
};

// The group and repeat tone digit of each of six tone standards, one byte per
// standard: group digit in bits 7-4, repeat digit in bits 3-0.
class C_GROUP_REPEAT_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_GROUP_REPEAT_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_GROUP_REPEAT_BLOCK(const C_GROUP_REPEAT_BLOCK&) = delete;
  C_GROUP_REPEAT_BLOCK& operator=(const C_GROUP_REPEAT_BLOCK&) = delete;
  ~C_GROUP_REPEAT_BLOCK() override;

  // IsValid of every field, all of them called.
  std::int16_t Validate(bool notify) override;
  // No rule: 1.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  void CopyFrom(C_GROUP_REPEAT_BLOCK& source);
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 12> Fields();

  C_BF8_ELEMENT ZveiGrpTone;
  C_BF8_ELEMENT ZveiRepTone;
  C_BF8_ELEMENT ModZveiGrpTone;
  C_BF8_ELEMENT ModZveiRepTone;
  C_BF8_ELEMENT FrenchModZveiGrpTone;
  C_BF8_ELEMENT FrenchModZveiRepTone;
  C_BF8_ELEMENT Ccir70msGrpTone;
  C_BF8_ELEMENT Ccir70msRepTone;
  C_BF8_ELEMENT Ccir100msGrpTone;
  C_BF8_ELEMENT Ccir100msRepTone;
  C_BF8_ELEMENT Eea40msGrpTone;
  C_BF8_ELEMENT Eea40msRepTone;
};

// Single tones A to D, 8 bytes each: duration, minimum and maximum time and
// the frequency, whose amplitude byte follows the tone's minimum time.
class C_SINGLE_TONE_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_SINGLE_TONE_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_SINGLE_TONE_BLOCK(const C_SINGLE_TONE_BLOCK&) = delete;
  C_SINGLE_TONE_BLOCK& operator=(const C_SINGLE_TONE_BLOCK&) = delete;
  ~C_SINGLE_TONE_BLOCK() override;

  std::int16_t Validate(bool notify) override;

  // Field by field in declared order, so that each frequency's derived
  // bytes follow the minimum time copied just before it.
  void CopyFrom(C_SINGLE_TONE_BLOCK& source);
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 16> Fields();

  C_SCALED16_ELEMENT ToneDurationA;
  C_SCALED8_ELEMENT MinimumTimeA;
  C_SCALED8_ELEMENT MaximumTimeA;
  C_TONE_ELEMENT FrequencyA;
  C_SCALED16_ELEMENT ToneDurationB;
  C_SCALED8_ELEMENT MinimumTimeB;
  C_SCALED8_ELEMENT MaximumTimeB;
  C_TONE_ELEMENT FrequencyB;
  C_SCALED16_ELEMENT ToneDurationC;
  C_SCALED8_ELEMENT MinimumTimeC;
  C_SCALED8_ELEMENT MaximumTimeC;
  C_TONE_ELEMENT FrequencyC;
  C_SCALED16_ELEMENT ToneDurationD;
  C_SCALED8_ELEMENT MinimumTimeD;
  C_SCALED8_ELEMENT MaximumTimeD;
  C_TONE_ELEMENT FrequencyD;
};

// One tone of a tone definition table; its level element is the table's
// minimum time (or, for a window's work record, an element of the window).
class C_TONE_DEFINITION_RECORD : public C_ENTRY_RECORD {
public:
  C_TONE_DEFINITION_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address, C_CODEPLUG_ELEMENT* level);
  C_TONE_DEFINITION_RECORD(const C_TONE_DEFINITION_RECORD&) = delete;
  C_TONE_DEFINITION_RECORD& operator=(const C_TONE_DEFINITION_RECORD&) = delete;
  ~C_TONE_DEFINITION_RECORD() override;

  std::int16_t Validate(bool notify) override;
  // source must be a C_TONE_DEFINITION_RECORD; another record is left alone.
  void Assign(C_ENTRY_RECORD& source) override;
  std::int16_t Equals(C_ENTRY_RECORD& other) override;
  // "Frequency <index> = " and the tone's text form.
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override;

  C_TONE_ELEMENT Frequency;
};

// A user tone standard: a duration and timing common to its 12 tones, then
// the 12 tone frequencies.
class C_TONE_DEFINITION_TABLE : public C_FIXED_TABLE {
public:
  C_TONE_DEFINITION_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base);
  C_TONE_DEFINITION_TABLE(const C_TONE_DEFINITION_TABLE&) = delete;
  C_TONE_DEFINITION_TABLE& operator=(const C_TONE_DEFINITION_TABLE&) = delete;
  ~C_TONE_DEFINITION_TABLE() override;

  // Each of these first handles the three table fields, then the entries as
  // every fixed table does.
  std::int16_t Equals(C_FIXED_TABLE& other) override;
  std::int16_t ValidateAll(bool notify) override;
  std::ostream& Dump(std::ostream& out) override;
  // From the same table of another codeplug; a source that is not a tone
  // definition table copies only the entries.
  void Assign(C_FIXED_TABLE& source) override;

  virtual C_TONE_DEFINITION_RECORD* GetRecord(std::uint16_t index);

  C_SCALED16_ELEMENT ToneDuration;
  C_SCALED8_ELEMENT MinimumTime;
  C_SCALED8_ELEMENT MaximumTime;

  // Its own three fields, for Validate, Equals and Dump.
  std::array<RecordField, 3> Fields();

private:
  // The three table fields and their scales from source.
  void AssignFields(C_TONE_DEFINITION_TABLE& source);
  friend void AssignToneDefinitions(C_TONE_DEFINITION_TABLE& target, C_TONE_DEFINITION_TABLE& source);
};

// target := source by value, the three timing fields first and then the 12
// tones, whatever the two tables' image addresses (an editing window keeps
// its work copy at an address of its own).
void AssignToneDefinitions(C_TONE_DEFINITION_TABLE& target, C_TONE_DEFINITION_TABLE& source);

class C_ENCODER_TELEGRAM_RECORD : public C_ENTRY_RECORD {
public:
  C_ENCODER_TELEGRAM_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_ENCODER_TELEGRAM_RECORD(const C_ENCODER_TELEGRAM_RECORD&) = delete;
  C_ENCODER_TELEGRAM_RECORD& operator=(const C_ENCODER_TELEGRAM_RECORD&) = delete;
  ~C_ENCODER_TELEGRAM_RECORD() override;

  std::int16_t Validate(bool notify) override;
  void Assign(C_ENTRY_RECORD& source) override;
  std::int16_t Equals(C_ENTRY_RECORD& other) override;
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override;
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 4> Fields();

  C_BF8_ELEMENT NoOfSequences;
  C_BF8_ELEMENT Sequence1;
  C_BF8_ELEMENT Sequence2;
  C_BF8_ELEMENT Sequence3;
};

class C_ENCODER_SEQUENCE_RECORD : public C_ENTRY_RECORD {
public:
  C_ENCODER_SEQUENCE_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_ENCODER_SEQUENCE_RECORD(const C_ENCODER_SEQUENCE_RECORD&) = delete;
  C_ENCODER_SEQUENCE_RECORD& operator=(const C_ENCODER_SEQUENCE_RECORD&) = delete;
  ~C_ENCODER_SEQUENCE_RECORD() override;

  std::int16_t Validate(bool notify) override;
  void Assign(C_ENTRY_RECORD& source) override;
  std::int16_t Equals(C_ENTRY_RECORD& other) override;
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override;
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 10> Fields();

  C_BF8_ELEMENT SequenceLength;
  C_BF8_ELEMENT Tone1;
  C_BF8_ELEMENT Tone2;
  C_BF8_ELEMENT Tone3;
  C_BF8_ELEMENT Tone4;
  C_BF8_ELEMENT Tone5;
  C_BF8_ELEMENT Tone6;
  C_BF8_ELEMENT Tone7;
  C_SCALED8_ELEMENT EFT;
  C_SCALED8_ELEMENT Pretime;
};

class C_DECODER_RECORD : public C_ENTRY_RECORD {
public:
  C_DECODER_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_DECODER_RECORD(const C_DECODER_RECORD&) = delete;
  C_DECODER_RECORD& operator=(const C_DECODER_RECORD&) = delete;
  ~C_DECODER_RECORD() override;

  // Every field but the two reserved ones.
  std::int16_t Validate(bool notify) override;
  // The masks against the sequence length, and group alert without group.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // Every field, the reserved ones included.
  void Assign(C_ENTRY_RECORD& source) override;
  std::int16_t Equals(C_ENTRY_RECORD& other) override;
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override;
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 35> Fields();

  // byte e
  C_BF8_ELEMENT LedEnable;
  C_BF8_ELEMENT SequenceLength;
  C_BF8_ELEMENT Tone1;
  // bytes e+1 .. e+3
  C_BF8_ELEMENT Tone2;
  C_BF8_ELEMENT Tone3;
  C_BF8_ELEMENT Tone4;
  C_BF8_ELEMENT Tone5;
  C_BF8_ELEMENT Tone6;
  C_BF8_ELEMENT Tone7;
  // byte e+4
  C_SCALED8_ELEMENT ExtendedFirstTone;
  // byte e+5
  C_BF8_ELEMENT GroupEnable;
  C_BF8_ELEMENT IndividualAlert;
  C_BF8_ELEMENT CallReminderAlert;
  C_BF8_ELEMENT AutoAckEnable;
  C_BF8_ELEMENT AutoAckIndex;
  // byte e+6
  C_BF8_ELEMENT reservedNibble;
  C_BF8_ELEMENT DecodeAlertIndex;
  // byte e+7
  C_BF8_ELEMENT GroupAlert;
  C_BF8_ELEMENT IdFirstSecond;
  C_BF8_ELEMENT CallFwdAckEnable;
  C_BF8_ELEMENT CallFwdAckIndex;
  // byte e+8
  C_BF8_ELEMENT CallBack;
  C_BF8_ELEMENT IdDigitMask;
  // byte e+9
  C_BF8_ELEMENT reservedFlag;
  C_BF8_ELEMENT Stun;
  C_BF8_ELEMENT Unstun;
  C_BF8_ELEMENT ClearDown;
  C_BF8_ELEMENT AutoResetStart;
  C_BF8_ELEMENT EmergencyExit;
  C_BF8_ELEMENT OutputAssert;
  C_BF8_ELEMENT OutputDeassert;
  // byte e+10
  C_BF8_ELEMENT GroupType;
  C_BF8_ELEMENT GroupMask;
  // byte e+11
  C_BF8_ELEMENT GroupAlertIndex;
  C_BF8_ELEMENT GroupDigit;
};

class C_AUTO_ACK_RECORD : public C_ENTRY_RECORD {
public:
  C_AUTO_ACK_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address);
  C_AUTO_ACK_RECORD(const C_AUTO_ACK_RECORD&) = delete;
  C_AUTO_ACK_RECORD& operator=(const C_AUTO_ACK_RECORD&) = delete;
  ~C_AUTO_ACK_RECORD() override;

  std::int16_t Validate(bool notify) override;
  // An enabled revert channel must be one of the channel pool's channels.
  // Without the codeplug's context (a private copy) nothing is checked.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Assign(C_ENTRY_RECORD& source) override;
  std::int16_t Equals(C_ENTRY_RECORD& other) override;
  std::ostream& Dump(std::ostream& out, std::uint16_t index) override;
  // The fields in order, for Validate, the copies, Equals and Dump.
  std::array<RecordField, 7> Fields();

  C_SCALED8_ELEMENT AckDelay;
  // The revert channel's number minus 1.
  C_BF8_ELEMENT RevertChannel;
  C_BF8_ELEMENT RevertEnable;
  C_BF8_ELEMENT LedEnable;
  C_BF8_ELEMENT ChannelFree;
  C_BF8_ELEMENT SidetoneEnable;
  C_BF8_ELEMENT AckTelegramIndex;
};

class C_ENCODER_TELEGRAM_TABLE : public C_FIXED_TABLE {
public:
  explicit C_ENCODER_TELEGRAM_TABLE(C_CODEPLUG_IMAGE* holder);
  virtual C_ENCODER_TELEGRAM_RECORD* GetRecord(std::uint16_t index);
};

// target := source entry by entry, whatever the two tables' addresses.
void AssignTelegramTable(C_ENCODER_TELEGRAM_TABLE& target, C_ENCODER_TELEGRAM_TABLE& source);

class C_ENCODER_SEQUENCE_TABLE : public C_FIXED_TABLE {
public:
  explicit C_ENCODER_SEQUENCE_TABLE(C_CODEPLUG_IMAGE* holder);
  virtual C_ENCODER_SEQUENCE_RECORD* GetRecord(std::uint16_t index);
};

class C_DECODER_TABLE : public C_FIXED_TABLE {
public:
  explicit C_DECODER_TABLE(C_CODEPLUG_IMAGE* holder);
  virtual C_DECODER_RECORD* GetRecord(std::uint16_t index);
};

class C_AUTO_ACK_TABLE : public C_FIXED_TABLE {
public:
  explicit C_AUTO_ACK_TABLE(C_CODEPLUG_IMAGE* holder);
  virtual C_AUTO_ACK_RECORD* GetRecord(std::uint16_t index);
};

}  // namespace kvt
