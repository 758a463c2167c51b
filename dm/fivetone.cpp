/*
 * Binds the 5-tone signalling data of a codeplug image to typed elements, so that it can be
 * checked, copied, compared and printed field by field. The constructors carry the layout: each
 * element is given an image address and, for the plain bit fields and timings, a range and a mask.
 * Most other methods walk the list that Fields() returns, and copies and comparisons pair two such
 * lists by position, so their order matters. Tables build their records up front and hand them to
 * C_FIXED_TABLE, and GetRecord returns them with their concrete type. Validate looks at fields one
 * at a time, CrossCheck at rules between fields or against the channel count. A tone's amplitude
 * depends on a minimum time element, so timing is assigned before the tones.
 */
#include "dm/fivetone.h"

#include "dm/cp_image.h"
#include "dm/numconv.h"
#include "dm/sigcheck.h"

namespace kvt {
namespace {

// The sum is computed as unsigned and cut back to 16 bits, so a result past 65535 would wrap round
// silently. The block addresses used here stay below 1000.
constexpr std::uint16_t At(std::uint16_t base, unsigned offset) {
  return static_cast<std::uint16_t>(base + offset);
}

// A whole-number field inside one byte. The range is in terms of the value after the mask is
// applied and shifted down: mask 0x30 with range 1 to 3 means bits 5-4 hold 1, 2 or 3.
C_BF8_ELEMENT Field(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int32_t min, std::int32_t max,
                    std::uint16_t mask) {
  return C_BF8_ELEMENT(holder, address, kElementId, min, max, 1, mask);
}
// The range fills the whole nibble, so a digit read from the image cannot be out of range. Two
// digits share a byte and differ only in the mask.
C_BF8_ELEMENT Digit(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::uint16_t mask) {
  return Field(holder, address, 0, 15, mask);
}
// The bit is counted from 0 at the low end, so bit 7 gives mask 0x80. It must stay within 0 to 7,
// because the element covers one byte.
C_BF8_ELEMENT Flag(C_CODEPLUG_IMAGE* holder, std::uint16_t address, unsigned bit) {
  return C_BF8_ELEMENT(holder, address, kElementId, 0, 1, -1, static_cast<std::uint16_t>(1u << bit));
}
// The limit is in shown units, not raw counts: 269996 / 4.12 is about 65533, which still fits the
// 16-bit mask, and 269996 is a multiple of the step 4. The field takes two bytes, so the next one
// starts at offset 2.
C_SCALED16_ELEMENT DurationField(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return C_SCALED16_ELEMENT(holder, address, kToneTimeScale, kElementId, 0, 269996, 4, 0xFFFF);
}
// Same scale as the duration but one byte wide: 1048 / 4.12 is about 254. Raising the limit much
// further would ask for a count that the byte cannot hold.
C_SCALED8_ELEMENT ToneTime(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return C_SCALED8_ELEMENT(holder, address, kToneTimeScale, kElementId, 0, 1048, 4, 0xFF);
}
// The caller passes the limit in shown units because the fields differ: 2104 / 8.24 is about 255,
// the top of the byte, while the decoder's 2040 stops near 248. Both are multiples of the step 8.
C_SCALED8_ELEMENT Delay(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int32_t max) {
  return C_SCALED8_ELEMENT(holder, address, kDelayScale, kElementId, 0, max, 8, 0xFF);
}

// Nibble masks for bytes that hold two values. In the tone lists the earlier digit sits in the
// high nibble and the later one in the low nibble.
constexpr std::uint16_t kHigh = 0xF0;
constexpr std::uint16_t kLow = 0x0F;

// The pointer form of dynamic_cast gives null for a record of another type, where the reference
// form would throw. The Assign and Equals methods rely on that null to turn a mismatch into "do
// nothing" or "not equal".
template <typename Record>
Record* As(C_ENTRY_RECORD& record) {
  return dynamic_cast<Record*>(&record);
}

}  // namespace

// ---------------------------------------------------------------------------
// Group and repeat tones

C_GROUP_REPEAT_BLOCK::C_GROUP_REPEAT_BLOCK(C_CODEPLUG_IMAGE* holder)
    : ZveiGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 0), kHigh)),
      ZveiRepTone(Digit(holder, At(kGroupRepeatBlockBase, 0), kLow)),
      ModZveiGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 1), kHigh)),
      ModZveiRepTone(Digit(holder, At(kGroupRepeatBlockBase, 1), kLow)),
      FrenchModZveiGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 2), kHigh)),
      FrenchModZveiRepTone(Digit(holder, At(kGroupRepeatBlockBase, 2), kLow)),
      Ccir70msGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 3), kHigh)),
      Ccir70msRepTone(Digit(holder, At(kGroupRepeatBlockBase, 3), kLow)),
      Ccir100msGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 4), kHigh)),
      Ccir100msRepTone(Digit(holder, At(kGroupRepeatBlockBase, 4), kLow)),
      Eea40msGrpTone(Digit(holder, At(kGroupRepeatBlockBase, 5), kHigh)),
      Eea40msRepTone(Digit(holder, At(kGroupRepeatBlockBase, 5), kLow)) {}

C_GROUP_REPEAT_BLOCK::~C_GROUP_REPEAT_BLOCK() = default;

// The entries point at this object's own members, so the list must not outlive the block. Group
// and repeat digits alternate, one pair for each byte from address 193 to 198.
std::array<RecordField, 12> C_GROUP_REPEAT_BLOCK::Fields() {
  return {{{&ZveiGrpTone, "ZveiGrpTone          = "},
           {&ZveiRepTone, "ZveiRepTone          = "},
           {&ModZveiGrpTone, "ModZveiGrpTone       = "},
           {&ModZveiRepTone, "ModZveiRepTone       = "},
           {&FrenchModZveiGrpTone, "FrenchModZveiGrpTone = "},
           {&FrenchModZveiRepTone, "FrenchModZveiRepTone = "},
           {&Ccir70msGrpTone, "Ccir70msGrpTone      = "},
           {&Ccir70msRepTone, "Ccir70msRepTone      = "},
           {&Ccir100msGrpTone, "Ccir100msGrpTone     = "},
           {&Ccir100msRepTone, "Ccir100msRepTone     = "},
           {&Eea40msGrpTone, "Eea40msGrpTone       = "},
           {&Eea40msRepTone, "Eea40msRepTone       = "}}};
}

std::int16_t C_GROUP_REPEAT_BLOCK::Validate(bool notify) { return ValidateFields(Fields(), notify); }

// 1 is the passing result, as in the other checks, so this block cannot make a cross-check fail.
std::int16_t C_GROUP_REPEAT_BLOCK::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_GROUP_REPEAT_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

// Both lists come from the same method, so entry n names the same field on each side. A new field
// has to be added to Fields() or it will be missed by the copy, the check and the dump alike.
void C_GROUP_REPEAT_BLOCK::CopyFrom(C_GROUP_REPEAT_BLOCK& source) { CopyFieldValues(Fields(), source.Fields()); }

std::ostream& C_GROUP_REPEAT_BLOCK::Dump(std::ostream& out) { return DumpFields(out, Fields()); }

// ---------------------------------------------------------------------------
// Single tones

namespace {

// Start address of a tone counted from 0: tone 2 begins at 199 + 2 * 8 = 215, and its frequency at
// 215 + 4 = 219. Four tones end at 231, exactly where the first tone definition table starts.
constexpr std::uint16_t SingleTone(unsigned tone) { return At(kSingleToneBlockBase, tone * kSingleToneBytes); }

}  // namespace

// Each frequency keeps the address of its own tone's minimum time, a member of this same object.
// The header declares that minimum time ahead of the frequency, so it is already constructed when
// its address is handed over. The stored address is also a reason why the block must not be copied
// as an object; CopyFrom moves the contents instead.
C_SINGLE_TONE_BLOCK::C_SINGLE_TONE_BLOCK(C_CODEPLUG_IMAGE* holder)
    : ToneDurationA(DurationField(holder, SingleTone(0))),
      MinimumTimeA(ToneTime(holder, At(SingleTone(0), 2))),
      MaximumTimeA(ToneTime(holder, At(SingleTone(0), 3))),
      FrequencyA(holder, At(SingleTone(0), 4), kElementId, &MinimumTimeA),
      ToneDurationB(DurationField(holder, SingleTone(1))),
      MinimumTimeB(ToneTime(holder, At(SingleTone(1), 2))),
      MaximumTimeB(ToneTime(holder, At(SingleTone(1), 3))),
      FrequencyB(holder, At(SingleTone(1), 4), kElementId, &MinimumTimeB),
      ToneDurationC(DurationField(holder, SingleTone(2))),
      MinimumTimeC(ToneTime(holder, At(SingleTone(2), 2))),
      MaximumTimeC(ToneTime(holder, At(SingleTone(2), 3))),
      FrequencyC(holder, At(SingleTone(2), 4), kElementId, &MinimumTimeC),
      ToneDurationD(DurationField(holder, SingleTone(3))),
      MinimumTimeD(ToneTime(holder, At(SingleTone(3), 2))),
      MaximumTimeD(ToneTime(holder, At(SingleTone(3), 3))),
      FrequencyD(holder, At(SingleTone(3), 4), kElementId, &MinimumTimeD) {}

C_SINGLE_TONE_BLOCK::~C_SINGLE_TONE_BLOCK() = default;

std::array<RecordField, 16> C_SINGLE_TONE_BLOCK::Fields() {
  // Dumped tone by tone (DumpTone), not line by line.
  return {{{&ToneDurationA},
           {&MinimumTimeA},
           {&MaximumTimeA},
           {&FrequencyA},
           {&ToneDurationB},
           {&MinimumTimeB},
           {&MaximumTimeB},
           {&FrequencyB},
           {&ToneDurationC},
           {&MinimumTimeC},
           {&MaximumTimeC},
           {&FrequencyC},
           {&ToneDurationD},
           {&MinimumTimeD},
           {&MaximumTimeD},
           {&FrequencyD}}};
}

std::int16_t C_SINGLE_TONE_BLOCK::Validate(bool notify) { return ValidateFields(Fields(), notify); }

// Relies on Fields() listing each minimum time before its frequency. Reordering that list would
// change the copy, not just the look of the code.
void C_SINGLE_TONE_BLOCK::CopyFrom(C_SINGLE_TONE_BLOCK& source) { CopyFieldsStored(Fields(), source.Fields()); }

namespace {

void DumpTone(std::ostream& out, char letter, C_SCALED16_ELEMENT& duration, C_SCALED8_ELEMENT& minimum,
              C_SCALED8_ELEMENT& maximum, C_TONE_ELEMENT& frequency) {
  // std::dec stays set on the stream, so it also covers the two times below, even if the caller
  // had left the stream in hexadecimal.
  out << "ToneDuration" << letter << " = " << std::dec << duration.Value() << '\n';
  out << "MinimumTime" << letter << "  = " << minimum.Value() << '\n';
  out << "MaximumTime" << letter << "  = " << maximum.Value() << '\n';
  out << "Frequency" << letter << "    = ";
  frequency.Print(out) << '\n';
}

}  // namespace

std::ostream& C_SINGLE_TONE_BLOCK::Dump(std::ostream& out) {
  DumpTone(out, 'A', ToneDurationA, MinimumTimeA, MaximumTimeA, FrequencyA);
  DumpTone(out, 'B', ToneDurationB, MinimumTimeB, MaximumTimeB, FrequencyB);
  DumpTone(out, 'C', ToneDurationC, MinimumTimeC, MaximumTimeC, FrequencyC);
  DumpTone(out, 'D', ToneDurationD, MinimumTimeD, MaximumTimeD, FrequencyD);
  return out;
}

// ---------------------------------------------------------------------------
// Tone definition tables

C_TONE_DEFINITION_RECORD::C_TONE_DEFINITION_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address,
                                                   C_CODEPLUG_ELEMENT* level)
    : C_ENTRY_RECORD(holder, address), Frequency(holder, address, kElementId, level) {}

C_TONE_DEFINITION_RECORD::~C_TONE_DEFINITION_RECORD() = default;

// Reduces the element's answer to 1 or 0, so a result other than 1 counts as invalid.
std::int16_t C_TONE_DEFINITION_RECORD::Validate(bool notify) { return Frequency.IsValid(notify) == 1 ? 1 : 0; }

void C_TONE_DEFINITION_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_TONE_DEFINITION_RECORD* from = As<C_TONE_DEFINITION_RECORD>(source);
  // A record of another type, or this record itself, leaves the tone unchanged, and the caller
  // gets no sign of it.
  if (!from || from == this) return;
  Frequency.CopyStored(from->Frequency);
}

std::int16_t C_TONE_DEFINITION_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_TONE_DEFINITION_RECORD* with = As<C_TONE_DEFINITION_RECORD>(other);
  // A record of another type is an ordinary "not equal", not an error.
  if (!with) return 0;
  return Frequency.Equals(with->Frequency);
}

// The index is printed as the caller passes it, with no 1 added.
std::ostream& C_TONE_DEFINITION_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Frequency " << std::dec << index << " = ";
  return Frequency.Print(out) << '\n';
}

// The table fields are constructed before the body runs, so MinimumTime exists when the records
// below take its address. All twelve tones share that one element as their level, which ties the
// records to this table object.
C_TONE_DEFINITION_TABLE::C_TONE_DEFINITION_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base)
    : C_FIXED_TABLE(holder, base, kToneDefinitionEntries),
      ToneDuration(DurationField(holder, base)),
      MinimumTime(ToneTime(holder, At(base, 2))),
      MaximumTime(ToneTime(holder, At(base, 3))) {
  for (std::uint16_t i = 0; i < kToneDefinitionEntries; ++i) {
    // Entries follow a 4-byte header holding the duration and the two times. In the table at 231,
    // entry 2 lies at 231 + 4 + 4 * 2 = 243. A full table takes 4 + 12 * 4 = 52 bytes, so it ends
    // at 283, the base of the second one.
    const std::uint16_t address = At(base, kToneDefinitionHeaderBytes + kToneDefinitionEntryBytes * unsigned{i});
    SetEntry(i, std::make_unique<C_TONE_DEFINITION_RECORD>(holder, address, &MinimumTime));
  }
}

C_TONE_DEFINITION_TABLE::~C_TONE_DEFINITION_TABLE() = default;

// Lists only the table's own header fields. The twelve tones are reached through the C_FIXED_TABLE
// methods, which is why the overrides below combine two results.
std::array<RecordField, 3> C_TONE_DEFINITION_TABLE::Fields() {
  return {
      {{&ToneDuration, "ToneDuration = "}, {&MinimumTime, "MinimumTime  = "}, {&MaximumTime, "MaximumTime  = "}}};
}

std::int16_t C_TONE_DEFINITION_TABLE::Equals(C_FIXED_TABLE& other) {
  auto* with = dynamic_cast<C_TONE_DEFINITION_TABLE*>(&other);
  if (!with) return 0;
  std::int16_t equal = FieldsEqual(Fields(), with->Fields());
  // Both parts have to match. The entries are compared even when the header fields already differ,
  // and a base result other than 1 turns the answer into 0.
  if (C_FIXED_TABLE::Equals(other) != 1) equal = 0;
  return equal;
}

std::int16_t C_TONE_DEFINITION_TABLE::ValidateAll(bool notify) {
  std::int16_t valid = ValidateFields(Fields(), notify);
  // Runs even after a bad header field, so a wrong duration does not keep the tones from being
  // validated. The final 1 needs both parts to pass.
  if (C_FIXED_TABLE::ValidateAll(notify) != 1) valid = 0;
  return valid;
}

std::ostream& C_TONE_DEFINITION_TABLE::Dump(std::ostream& out) {
  DumpFields(out, Fields());
  // No line break after the label: the output of the base class carries on from there.
  out << '\n' << "Tone Table: ";
  return C_FIXED_TABLE::Dump(out);
}

// Does not test for a source that is this same table; both callers rule that out first. It leaves
// the tones alone, so a caller must copy them afterwards for them to match the new minimum time.
void C_TONE_DEFINITION_TABLE::AssignFields(C_TONE_DEFINITION_TABLE& source) {
  // The scales first, so that each value is stored as the source shows it.
  // The duration's scale is fixed when the element is built.
  MinimumTime.SetScale(source.MinimumTime.Scale());
  MaximumTime.SetScale(source.MaximumTime.Scale());
  ToneDuration.CopyStored(source.ToneDuration);
  MinimumTime.CopyStored(source.MinimumTime);
  MaximumTime.CopyStored(source.MaximumTime);
}

void C_TONE_DEFINITION_TABLE::Assign(C_FIXED_TABLE& source) {
  auto* from = dynamic_cast<C_TONE_DEFINITION_TABLE*>(&source);
  if (from && from != this) AssignFields(*from);
  // Comes after the header fields because the tones depend on the minimum time set there. It is
  // also reached when the source is this table or another kind of table, and what happens then is
  // left to the base class.
  C_FIXED_TABLE::Assign(source);
}

// The cast is unchecked. It holds because the constructor fills the slots with
// C_TONE_DEFINITION_RECORD objects, so anything that replaces an entry must keep to that type. A
// null from Get stays null.
C_TONE_DEFINITION_RECORD* C_TONE_DEFINITION_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_TONE_DEFINITION_RECORD*>(Get(index));
}

void AssignToneDefinitions(C_TONE_DEFINITION_TABLE& target, C_TONE_DEFINITION_TABLE& source) {
  if (&target == &source) return;
  // The minimum time first: each tone's amplitude follows it.
  target.AssignFields(source);
  for (std::uint16_t i = 0; i < kToneDefinitionEntries; ++i) {
    C_TONE_DEFINITION_RECORD* to = target.GetRecord(i);
    C_TONE_DEFINITION_RECORD* from = source.GetRecord(i);
    // If either side has no record at this index the pair is skipped, and a target tone there
    // keeps its old frequency.
    if (to && from) to->Assign(*from);
  }
}

// ---------------------------------------------------------------------------
// Encoder telegrams

C_ENCODER_TELEGRAM_RECORD::C_ENCODER_TELEGRAM_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address)
    : C_ENTRY_RECORD(holder, address),
      NoOfSequences(Field(holder, address, 1, 3, 0x30)),
      Sequence1(Digit(holder, address, kLow)),
      Sequence2(Digit(holder, At(address, 1), kHigh)),
      Sequence3(Digit(holder, At(address, 1), kLow)) {}

C_ENCODER_TELEGRAM_RECORD::~C_ENCODER_TELEGRAM_RECORD() = default;

// Two bytes per telegram: the count in bits 5-4 and Sequence1 in the low nibble of the first, then
// Sequence2 and Sequence3 in the second. Bytes 0x2A 0x5F read as count 2 and sequences 10, 5 and
// 15. Bits 7-6 of the first byte belong to no field.
std::array<RecordField, 4> C_ENCODER_TELEGRAM_RECORD::Fields() {
  return {{{&NoOfSequences, "NoOfSequences = "},
           {&Sequence1, "Sequence1     = "},
           {&Sequence2, "Sequence2     = "},
           {&Sequence3, "Sequence3     = "}}};
}

// Sequence2 and Sequence3 are checked whatever NoOfSequences says. The count itself must be 1 to
// 3, so a zeroed telegram is invalid.
std::int16_t C_ENCODER_TELEGRAM_RECORD::Validate(bool notify) { return ValidateFields(Fields(), notify); }

void C_ENCODER_TELEGRAM_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_ENCODER_TELEGRAM_RECORD* from = As<C_ENCODER_TELEGRAM_RECORD>(source);
  if (!from || from == this) return;
  CopyFieldsStored(Fields(), from->Fields());
}

std::int16_t C_ENCODER_TELEGRAM_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_ENCODER_TELEGRAM_RECORD* with = As<C_ENCODER_TELEGRAM_RECORD>(other);
  if (!with) return 0;
  // Compares all four fields, so two telegrams with a count of 1 still differ if their unused
  // third sequences differ.
  return FieldsEqual(Fields(), with->Fields());
}

std::ostream& C_ENCODER_TELEGRAM_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Encode Telegram " << std::dec << index << '\n';
  return DumpFields(out, Fields());
}

// ---------------------------------------------------------------------------
// Encoder sequences

C_ENCODER_SEQUENCE_RECORD::C_ENCODER_SEQUENCE_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address)
    : C_ENTRY_RECORD(holder, address),
      SequenceLength(Field(holder, address, 1, 7, kHigh)),
      Tone1(Digit(holder, address, kLow)),
      Tone2(Digit(holder, At(address, 1), kHigh)),
      Tone3(Digit(holder, At(address, 1), kLow)),
      Tone4(Digit(holder, At(address, 2), kHigh)),
      Tone5(Digit(holder, At(address, 2), kLow)),
      Tone6(Digit(holder, At(address, 3), kHigh)),
      Tone7(Digit(holder, At(address, 3), kLow)),
      EFT(Delay(holder, At(address, 4), 2104)),
      Pretime(Delay(holder, At(address, 5), 2104)) {}

C_ENCODER_SEQUENCE_RECORD::~C_ENCODER_SEQUENCE_RECORD() = default;

// Six bytes per sequence: length and seven tones in the first four, then EFT and Pretime with a
// byte each. Length 5 with tones 1 2 3 4 5 starts 0x51 0x23 0x45. The length has a full nibble but
// may only be 1 to 7, so a nibble of 0 or of 8 and above fails Validate.
std::array<RecordField, 10> C_ENCODER_SEQUENCE_RECORD::Fields() {
  return {{{&SequenceLength, "SequenceLength = "},
           {&Tone1, "Tone1          = "},
           {&Tone2, "Tone2          = "},
           {&Tone3, "Tone3          = "},
           {&Tone4, "Tone4          = "},
           {&Tone5, "Tone5          = "},
           {&Tone6, "Tone6          = "},
           {&Tone7, "Tone7          = "},
           {&EFT, "EFT            = "},
           {&Pretime, "Pretime        = "}}};
}

std::int16_t C_ENCODER_SEQUENCE_RECORD::Validate(bool notify) { return ValidateFields(Fields(), notify); }

void C_ENCODER_SEQUENCE_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_ENCODER_SEQUENCE_RECORD* from = As<C_ENCODER_SEQUENCE_RECORD>(source);
  if (!from || from == this) return;
  // Tones past SequenceLength are copied too, so the target ends up with the same unused digits as
  // the source.
  CopyFieldValues(Fields(), from->Fields());
}

std::int16_t C_ENCODER_SEQUENCE_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_ENCODER_SEQUENCE_RECORD* with = As<C_ENCODER_SEQUENCE_RECORD>(other);
  if (!with) return 0;
  return FieldsEqual(Fields(), with->Fields());
}

std::ostream& C_ENCODER_SEQUENCE_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Encode Sequence " << std::dec << index << '\n';
  return DumpFields(out, Fields());
}

// ---------------------------------------------------------------------------
// Decoders

C_DECODER_RECORD::C_DECODER_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address)
    : C_ENTRY_RECORD(holder, address),
      LedEnable(Flag(holder, address, 7)),
      SequenceLength(Field(holder, address, 1, 7, 0x70)),
      Tone1(Digit(holder, address, kLow)),
      Tone2(Digit(holder, At(address, 1), kHigh)),
      Tone3(Digit(holder, At(address, 1), kLow)),
      Tone4(Digit(holder, At(address, 2), kHigh)),
      Tone5(Digit(holder, At(address, 2), kLow)),
      Tone6(Digit(holder, At(address, 3), kHigh)),
      Tone7(Digit(holder, At(address, 3), kLow)),
      ExtendedFirstTone(Delay(holder, At(address, 4), 2040)),
      GroupEnable(Flag(holder, At(address, 5), 7)),
      IndividualAlert(Flag(holder, At(address, 5), 6)),
      CallReminderAlert(Flag(holder, At(address, 5), 5)),
      AutoAckEnable(Flag(holder, At(address, 5), 4)),
      AutoAckIndex(Field(holder, At(address, 5), 0, 7, kLow)),
      reservedNibble(Digit(holder, At(address, 6), kHigh)),
      DecodeAlertIndex(Digit(holder, At(address, 6), kLow)),
      GroupAlert(Flag(holder, At(address, 7), 7)),
      IdFirstSecond(Field(holder, At(address, 7), 0, 2, 0x60)),
      CallFwdAckEnable(Flag(holder, At(address, 7), 4)),
      CallFwdAckIndex(Field(holder, At(address, 7), 0, 7, kLow)),
      CallBack(Flag(holder, At(address, 8), 7)),
      IdDigitMask(Field(holder, At(address, 8), 0, 127, 0x7F)),
      reservedFlag(Flag(holder, At(address, 9), 7)),
      Stun(Flag(holder, At(address, 9), 6)),
      Unstun(Flag(holder, At(address, 9), 5)),
      ClearDown(Flag(holder, At(address, 9), 4)),
      AutoResetStart(Flag(holder, At(address, 9), 3)),
      EmergencyExit(Flag(holder, At(address, 9), 2)),
      OutputAssert(Flag(holder, At(address, 9), 1)),
      OutputDeassert(Flag(holder, At(address, 9), 0)),
      GroupType(Flag(holder, At(address, 10), 7)),
      GroupMask(Field(holder, At(address, 10), 0, 127, 0x7F)),
      GroupAlertIndex(Digit(holder, At(address, 11), kHigh)),
      GroupDigit(Digit(holder, At(address, 11), kLow)) {}

C_DECODER_RECORD::~C_DECODER_RECORD() = default;

// Follows the image layout from the top bit of the first byte to the low nibble of the twelfth.
// The first byte packs three fields: 0xD3 is LED flag 1, length 5, first tone 3. The reserved
// fields enter through Carried, without a label; they must stay in the list because copying goes
// through it, although Validate passes over them.
std::array<RecordField, 35> C_DECODER_RECORD::Fields() {
  return {{{&LedEnable, "Led enable            = "},
           {&SequenceLength, "Sequence length       = "},
           {&Tone1, "Tone 1                = "},
           {&Tone2, "Tone 2                = "},
           {&Tone3, "Tone 3                = "},
           {&Tone4, "Tone 4                = "},
           {&Tone5, "Tone 5                = "},
           {&Tone6, "Tone 6                = "},
           {&Tone7, "Tone 7                = "},
           {&ExtendedFirstTone, "Extended first tone   = "},
           {&GroupEnable, "Group enable          = "},
           {&IndividualAlert, "Individual alert      = "},
           {&CallReminderAlert, "Call reminder alert   = "},
           {&AutoAckEnable, "Auto ack. enable      = "},
           {&AutoAckIndex, "Auto ack. index       = "},
           Carried(&reservedNibble),
           {&DecodeAlertIndex, "Decode alert index    = "},
           {&GroupAlert, "Group alert           = "},
           {&IdFirstSecond, "Id 1st/2nd            = "},
           {&CallFwdAckEnable, "Call fwd. ack. enable = "},
           {&CallFwdAckIndex, "Call fwd. ack. index  = "},
           {&CallBack, "Call back             = "},
           {&IdDigitMask, "Id digit mask         = "},
           Carried(&reservedFlag),
           {&Stun, "Stun                  = "},
           {&Unstun, "Unstun                = "},
           {&ClearDown, "Clear down            = "},
           {&AutoResetStart, "Auto reset start      = "},
           {&EmergencyExit, "Emergency exit        = "},
           {&OutputAssert, "Output assert         = "},
           {&OutputDeassert, "Output deassert       = "},
           {&GroupType, "Group type            = "},
           {&GroupMask, "Group mask            = "},
           {&GroupAlertIndex, "Group alert index     = "},
           {&GroupDigit, "Group digit           = "}}};
}

std::int16_t C_DECODER_RECORD::Validate(bool notify) { return ValidateFields(Fields(), notify); }

// The three rules are independent and none returns early, so one call can report up to three
// messages for the same decoder. The second parameter is unnamed because nothing here uses it.
std::int16_t C_DECODER_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  std::int16_t valid = 1;
  // Bits for the digit places that the sequence does not have: with a length of 5, places 6 and 7
  // of the seven. The length is used as it stands, since its range of 1 to 7 is tested by Validate
  // and not here.
  const std::int32_t beyond = DigitPlacesBeyond(SequenceLength.Value());
  // A common bit means that the mask selects a missing digit. The test applies even when
  // GroupEnable is 0.
  if ((GroupMask.Value() & beyond) != 0) {
    Report(MSG_DECODER_GROUP_MASK_BEYOND_LENGTH, log);
    valid = 0;
  }
  if ((IdDigitMask.Value() & beyond) != 0) {
    Report(MSG_DECODER_ID_MASK_BEYOND_LENGTH, log);
    valid = 0;
  }
  // Only the combination of alert on and group off is rejected; a group without an alert passes.
  if (GroupAlert.IsEqual(1) && GroupEnable.IsEqual(0)) {
    Report(MSG_DECODER_GROUP_ALERT_WITHOUT_GROUP, log);
    valid = 0;
  }
  return valid;
}

void C_DECODER_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_DECODER_RECORD* from = As<C_DECODER_RECORD>(source);
  if (!from || from == this) return;
  // Goes through the full list, so the reserved bits travel with the decoder and are not left at
  // the target's old contents.
  CopyFieldValues(Fields(), from->Fields());
}

std::int16_t C_DECODER_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_DECODER_RECORD* with = As<C_DECODER_RECORD>(other);
  if (!with) return 0;
  return FieldsEqual(Fields(), with->Fields());
}

std::ostream& C_DECODER_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Decoder Number " << std::dec << index << '\n';
  return DumpFields(out, Fields());
}

// ---------------------------------------------------------------------------
// Automatic acknowledgement

C_AUTO_ACK_RECORD::C_AUTO_ACK_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address)
    : C_ENTRY_RECORD(holder, address),
      AckDelay(Delay(holder, address, 2104)),
      RevertChannel(Field(holder, At(address, 1), 0, 128, 0xFF)),
      RevertEnable(Flag(holder, At(address, 2), 7)),
      LedEnable(Flag(holder, At(address, 2), 6)),
      ChannelFree(Flag(holder, At(address, 2), 5)),
      SidetoneEnable(Flag(holder, At(address, 2), 4)),
      AckTelegramIndex(Digit(holder, At(address, 2), kLow)) {}

C_AUTO_ACK_RECORD::~C_AUTO_ACK_RECORD() = default;

// Three bytes per entry: the delay, the revert channel, then four flags above the telegram index.
// The index nibble reaches 15, which matches the 16 telegram entries. The channel has a whole byte
// but may only be 0 to 128, so larger stored values fail Validate.
std::array<RecordField, 7> C_AUTO_ACK_RECORD::Fields() {
  return {{{&AckDelay, "Ack. delay          = "},
           {&RevertChannel, "Revert channel      = "},
           {&RevertEnable, "Revert enable       = "},
           {&LedEnable, "Led enable          = "},
           {&ChannelFree, "Channel free        = "},
           {&SidetoneEnable, "Sidetone enable     = "},
           {&AckTelegramIndex, "Ack. telegram index = "}}};
}

std::int16_t C_AUTO_ACK_RECORD::Validate(bool notify) { return ValidateFields(Fields(), notify); }

std::int16_t C_AUTO_ACK_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  C_SIGNALLING_CHECK_CONTEXT* context = SignallingCheckContextOf(holder_);
  // With no context there is no channel count to compare with, so the entry passes and nothing is
  // logged.
  if (!context) return 1;
  const std::int32_t channels = context->ChannelCount();
  // The stored value is one less than the channel number, hence the + 1. With 10 channels, a
  // stored 9 means channel 10 and passes, while a stored 10 means channel 11 and is reported. With
  // the revert flag off the channel is not looked at, so a leftover number does no harm; with no
  // channels at all, an enabled revert fails.
  if (RevertEnable.IsEqual(1) && RevertChannel.Value() + 1 > channels) {
    Report(MSG_AUTO_ACK_REVERT_NOT_IN_POOL, log);
    return 0;
  }
  return 1;
}

void C_AUTO_ACK_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_AUTO_ACK_RECORD* from = As<C_AUTO_ACK_RECORD>(source);
  if (!from || from == this) return;
  CopyFieldValues(Fields(), from->Fields());
}

std::int16_t C_AUTO_ACK_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_AUTO_ACK_RECORD* with = As<C_AUTO_ACK_RECORD>(other);
  if (!with) return 0;
  return FieldsEqual(Fields(), with->Fields());
}

std::ostream& C_AUTO_ACK_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Auto Acknowledge Data " << std::dec << index << '\n';
  return DumpFields(out, Fields());
}

// ---------------------------------------------------------------------------
// Tables

C_ENCODER_TELEGRAM_TABLE::C_ENCODER_TELEGRAM_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kEncoderTelegramTableBase, kEncoderTelegramEntries) {
  for (std::uint16_t i = 0; i < kEncoderTelegramEntries; ++i) {
    // Entry 15 lies at 704 + 2 * 15 = 734 and ends at 735, directly before the sequence table at
    // 736. The tables up to the acknowledgements are packed this way, so a change to an entry size
    // or count has to move the bases after it.
    SetEntry(i, std::make_unique<C_ENCODER_TELEGRAM_RECORD>(
                    holder, At(kEncoderTelegramTableBase, kEncoderTelegramBytes * i)));
  }
}

// The unchecked cast depends on the constructor having filled the slots with telegram records.
C_ENCODER_TELEGRAM_RECORD* C_ENCODER_TELEGRAM_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_ENCODER_TELEGRAM_RECORD*>(Get(index));
}

// Stops at once when both names refer to one table. Otherwise a pair with a missing record is
// skipped and the remaining entries are still copied.
void AssignTelegramTable(C_ENCODER_TELEGRAM_TABLE& target, C_ENCODER_TELEGRAM_TABLE& source) {
  if (&target == &source) return;
  for (std::uint16_t i = 0; i < kEncoderTelegramEntries; ++i) {
    C_ENCODER_TELEGRAM_RECORD* to = target.GetRecord(i);
    C_ENCODER_TELEGRAM_RECORD* from = source.GetRecord(i);
    if (to && from) to->Assign(*from);
  }
}

C_ENCODER_SEQUENCE_TABLE::C_ENCODER_SEQUENCE_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kEncoderSequenceTableBase, kEncoderSequenceEntries) {
  for (std::uint16_t i = 0; i < kEncoderSequenceEntries; ++i) {
    // The last entry starts at 736 + 6 * 15 = 826 and ends at 831, just below the decoder table.
    SetEntry(i, std::make_unique<C_ENCODER_SEQUENCE_RECORD>(
                    holder, At(kEncoderSequenceTableBase, kEncoderSequenceBytes * i)));
  }
}

C_ENCODER_SEQUENCE_RECORD* C_ENCODER_SEQUENCE_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_ENCODER_SEQUENCE_RECORD*>(Get(index));
}

C_DECODER_TABLE::C_DECODER_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kDecoderTableBase, kDecoderEntries) {
  for (std::uint16_t i = 0; i < kDecoderEntries; ++i) {
    // The last of the eight entries starts at 832 + 12 * 7 = 916 and ends at 927, just below the
    // acknowledgement table. The decoder's two acknowledge indexes are limited to 0 to 7, which
    // fits the eight entries there.
    SetEntry(i, std::make_unique<C_DECODER_RECORD>(holder, At(kDecoderTableBase, kDecoderBytes * i)));
  }
}

C_DECODER_RECORD* C_DECODER_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_DECODER_RECORD*>(Get(index));
}

C_AUTO_ACK_TABLE::C_AUTO_ACK_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kAutoAckTableBase, kAutoAckEntries) {
  for (std::uint16_t i = 0; i < kAutoAckEntries; ++i) {
    // The last entry starts at 928 + 3 * 7 = 949 and ends at 951. The record gets the same holder
    // as the table, and its CrossCheck later uses that holder to find the channel count.
    SetEntry(i, std::make_unique<C_AUTO_ACK_RECORD>(holder, At(kAutoAckTableBase, kAutoAckBytes * i)));
  }
}

C_AUTO_ACK_RECORD* C_AUTO_ACK_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_AUTO_ACK_RECORD*>(Get(index));
}

}  // namespace kvt
