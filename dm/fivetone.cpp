#include "dm/fivetone.h"

#include "dm/cp_image.h"
#include "dm/numconv.h"
#include "dm/sigcheck.h"

namespace kvt {
namespace {

constexpr std::uint16_t At(std::uint16_t base, unsigned offset) {
  return static_cast<std::uint16_t>(base + offset);
}

C_BF8_ELEMENT Field(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int32_t min, std::int32_t max,
                    std::uint16_t mask) {
  return C_BF8_ELEMENT(holder, address, kElementId, min, max, 1, mask);
}
C_BF8_ELEMENT Digit(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::uint16_t mask) {
  return Field(holder, address, 0, 15, mask);
}
C_BF8_ELEMENT Flag(C_CODEPLUG_IMAGE* holder, std::uint16_t address, unsigned bit) {
  return C_BF8_ELEMENT(holder, address, kElementId, 0, 1, -1, static_cast<std::uint16_t>(1u << bit));
}
C_SCALED16_ELEMENT DurationField(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return C_SCALED16_ELEMENT(holder, address, kToneTimeScale, kElementId, 0, 269996, 4, 0xFFFF);
}
C_SCALED8_ELEMENT ToneTime(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return C_SCALED8_ELEMENT(holder, address, kToneTimeScale, kElementId, 0, 1048, 4, 0xFF);
}
C_SCALED8_ELEMENT Delay(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int32_t max) {
  return C_SCALED8_ELEMENT(holder, address, kDelayScale, kElementId, 0, max, 8, 0xFF);
}

constexpr std::uint16_t kHigh = 0xF0;
constexpr std::uint16_t kLow = 0x0F;

// Validate over a list of elements: every one is called.
template <typename... Elements>
std::int16_t AllValid(bool notify, Elements&... elements) {
  std::int16_t valid = 1;
  ((elements.IsValid(notify) != 1 ? (valid = 0) : 0), ...);
  return valid;
}

// Equality over pairs of elements (mine, theirs, mine, theirs ...): every
// comparison is made.
inline std::int16_t AllEqual() { return 1; }
template <typename Mine, typename Theirs, typename... Rest>
std::int16_t AllEqual(Mine& mine, Theirs& theirs, Rest&... rest) {
  const std::int16_t first = mine.Equals(theirs);
  const std::int16_t others = AllEqual(rest...);
  return first == 1 && others == 1 ? 1 : 0;
}

// Value copies over pairs of elements (to, from, to, from ...), in order.
inline void CopyAll() {}
template <typename To, typename From, typename... Rest>
void CopyAll(To& to, From& from, Rest&... rest) {
  to.Set(from.Value());
  CopyAll(rest...);
}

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

std::int16_t C_GROUP_REPEAT_BLOCK::Validate(bool notify) {
  return AllValid(notify, ZveiGrpTone, ZveiRepTone, ModZveiGrpTone, ModZveiRepTone, FrenchModZveiGrpTone,
                  FrenchModZveiRepTone, Ccir70msGrpTone, Ccir70msRepTone, Ccir100msGrpTone, Ccir100msRepTone,
                  Eea40msGrpTone, Eea40msRepTone);
}

std::int16_t C_GROUP_REPEAT_BLOCK::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_GROUP_REPEAT_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

void C_GROUP_REPEAT_BLOCK::CopyFrom(C_GROUP_REPEAT_BLOCK& source) {
  ZveiGrpTone.Set(source.ZveiGrpTone.Value());
  ZveiRepTone.Set(source.ZveiRepTone.Value());
  ModZveiGrpTone.Set(source.ModZveiGrpTone.Value());
  ModZveiRepTone.Set(source.ModZveiRepTone.Value());
  FrenchModZveiGrpTone.Set(source.FrenchModZveiGrpTone.Value());
  FrenchModZveiRepTone.Set(source.FrenchModZveiRepTone.Value());
  Ccir70msGrpTone.Set(source.Ccir70msGrpTone.Value());
  Ccir70msRepTone.Set(source.Ccir70msRepTone.Value());
  Ccir100msGrpTone.Set(source.Ccir100msGrpTone.Value());
  Ccir100msRepTone.Set(source.Ccir100msRepTone.Value());
  Eea40msGrpTone.Set(source.Eea40msGrpTone.Value());
  Eea40msRepTone.Set(source.Eea40msRepTone.Value());
}

std::ostream& C_GROUP_REPEAT_BLOCK::Dump(std::ostream& out) {
  DumpLine(out, "ZveiGrpTone          = ", ZveiGrpTone);
  DumpLine(out, "ZveiRepTone          = ", ZveiRepTone);
  DumpLine(out, "ModZveiGrpTone       = ", ModZveiGrpTone);
  DumpLine(out, "ModZveiRepTone       = ", ModZveiRepTone);
  DumpLine(out, "FrenchModZveiGrpTone = ", FrenchModZveiGrpTone);
  DumpLine(out, "FrenchModZveiRepTone = ", FrenchModZveiRepTone);
  DumpLine(out, "Ccir70msGrpTone      = ", Ccir70msGrpTone);
  DumpLine(out, "Ccir70msRepTone      = ", Ccir70msRepTone);
  DumpLine(out, "Ccir100msGrpTone     = ", Ccir100msGrpTone);
  DumpLine(out, "Ccir100msRepTone     = ", Ccir100msRepTone);
  DumpLine(out, "Eea40msGrpTone       = ", Eea40msGrpTone);
  return DumpLine(out, "Eea40msRepTone       = ", Eea40msRepTone);
}

// ---------------------------------------------------------------------------
// Single tones

namespace {

constexpr std::uint16_t SingleTone(unsigned tone) { return At(kSingleToneBlockBase, tone * kSingleToneBytes); }

}  // namespace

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

std::int16_t C_SINGLE_TONE_BLOCK::Validate(bool notify) {
  return AllValid(notify, ToneDurationA, MinimumTimeA, MaximumTimeA, FrequencyA, ToneDurationB, MinimumTimeB,
                  MaximumTimeB, FrequencyB, ToneDurationC, MinimumTimeC, MaximumTimeC, FrequencyC, ToneDurationD,
                  MinimumTimeD, MaximumTimeD, FrequencyD);
}

void C_SINGLE_TONE_BLOCK::CopyFrom(C_SINGLE_TONE_BLOCK& source) {
  ToneDurationA.CopyStored(source.ToneDurationA);
  MinimumTimeA.CopyStored(source.MinimumTimeA);
  MaximumTimeA.CopyStored(source.MaximumTimeA);
  FrequencyA.CopyStored(source.FrequencyA);
  ToneDurationB.CopyStored(source.ToneDurationB);
  MinimumTimeB.CopyStored(source.MinimumTimeB);
  MaximumTimeB.CopyStored(source.MaximumTimeB);
  FrequencyB.CopyStored(source.FrequencyB);
  ToneDurationC.CopyStored(source.ToneDurationC);
  MinimumTimeC.CopyStored(source.MinimumTimeC);
  MaximumTimeC.CopyStored(source.MaximumTimeC);
  FrequencyC.CopyStored(source.FrequencyC);
  ToneDurationD.CopyStored(source.ToneDurationD);
  MinimumTimeD.CopyStored(source.MinimumTimeD);
  MaximumTimeD.CopyStored(source.MaximumTimeD);
  FrequencyD.CopyStored(source.FrequencyD);
}

namespace {

void DumpTone(std::ostream& out, char letter, C_SCALED16_ELEMENT& duration, C_SCALED8_ELEMENT& minimum,
              C_SCALED8_ELEMENT& maximum, C_TONE_ELEMENT& frequency) {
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

std::int16_t C_TONE_DEFINITION_RECORD::Validate(bool notify) { return AllValid(notify, Frequency); }

void C_TONE_DEFINITION_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_TONE_DEFINITION_RECORD* from = As<C_TONE_DEFINITION_RECORD>(source);
  if (!from || from == this) return;
  Frequency.CopyStored(from->Frequency);
}

std::int16_t C_TONE_DEFINITION_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_TONE_DEFINITION_RECORD* with = As<C_TONE_DEFINITION_RECORD>(other);
  if (!with) return 0;
  return Frequency.Equals(with->Frequency);
}

std::ostream& C_TONE_DEFINITION_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Frequency " << std::dec << index << " = ";
  return Frequency.Print(out) << '\n';
}

C_TONE_DEFINITION_TABLE::C_TONE_DEFINITION_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base)
    : C_FIXED_TABLE(holder, base, kToneDefinitionEntries),
      ToneDuration(DurationField(holder, base)),
      MinimumTime(ToneTime(holder, At(base, 2))),
      MaximumTime(ToneTime(holder, At(base, 3))) {
  for (std::uint16_t i = 0; i < kToneDefinitionEntries; ++i) {
    const std::uint16_t address = At(base, kToneDefinitionHeaderBytes + kToneDefinitionEntryBytes * unsigned{i});
    SetEntry(i, std::make_unique<C_TONE_DEFINITION_RECORD>(holder, address, &MinimumTime));
  }
}

C_TONE_DEFINITION_TABLE::~C_TONE_DEFINITION_TABLE() = default;

std::int16_t C_TONE_DEFINITION_TABLE::Equals(C_FIXED_TABLE& other) {
  auto* with = dynamic_cast<C_TONE_DEFINITION_TABLE*>(&other);
  if (!with) return 0;
  std::int16_t equal = 1;
  if (ToneDuration.Equals(with->ToneDuration) != 1) equal = 0;
  if (MinimumTime.Equals(with->MinimumTime) != 1) equal = 0;
  if (MaximumTime.Equals(with->MaximumTime) != 1) equal = 0;
  if (C_FIXED_TABLE::Equals(other) != 1) equal = 0;
  return equal;
}

std::int16_t C_TONE_DEFINITION_TABLE::ValidateAll(bool notify) {
  std::int16_t valid = AllValid(notify, ToneDuration, MinimumTime, MaximumTime);
  if (C_FIXED_TABLE::ValidateAll(notify) != 1) valid = 0;
  return valid;
}

std::ostream& C_TONE_DEFINITION_TABLE::Dump(std::ostream& out) {
  out << "ToneDuration = " << std::dec << ToneDuration.Value() << '\n';
  out << "MinimumTime  = " << MinimumTime.Value() << '\n';
  out << "MaximumTime  = " << MaximumTime.Value() << '\n';
  out << '\n' << "Tone Table: ";
  return C_FIXED_TABLE::Dump(out);
}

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
  C_FIXED_TABLE::Assign(source);
}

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

std::int16_t C_ENCODER_TELEGRAM_RECORD::Validate(bool notify) {
  return AllValid(notify, NoOfSequences, Sequence1, Sequence2, Sequence3);
}

void C_ENCODER_TELEGRAM_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_ENCODER_TELEGRAM_RECORD* from = As<C_ENCODER_TELEGRAM_RECORD>(source);
  if (!from || from == this) return;
  NoOfSequences.CopyStored(from->NoOfSequences);
  Sequence1.CopyStored(from->Sequence1);
  Sequence2.CopyStored(from->Sequence2);
  Sequence3.CopyStored(from->Sequence3);
}

std::int16_t C_ENCODER_TELEGRAM_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_ENCODER_TELEGRAM_RECORD* with = As<C_ENCODER_TELEGRAM_RECORD>(other);
  if (!with) return 0;
  return AllEqual(NoOfSequences, with->NoOfSequences, Sequence1, with->Sequence1, Sequence2, with->Sequence2,
                  Sequence3, with->Sequence3);
}

std::ostream& C_ENCODER_TELEGRAM_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Encode Telegram " << std::dec << index << '\n';
  DumpLine(out, "NoOfSequences = ", NoOfSequences);
  DumpLine(out, "Sequence1     = ", Sequence1);
  DumpLine(out, "Sequence2     = ", Sequence2);
  return DumpLine(out, "Sequence3     = ", Sequence3);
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

std::int16_t C_ENCODER_SEQUENCE_RECORD::Validate(bool notify) {
  return AllValid(notify, SequenceLength, Tone1, Tone2, Tone3, Tone4, Tone5, Tone6, Tone7, EFT, Pretime);
}

void C_ENCODER_SEQUENCE_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_ENCODER_SEQUENCE_RECORD* from = As<C_ENCODER_SEQUENCE_RECORD>(source);
  if (!from || from == this) return;
  SequenceLength.Set(from->SequenceLength.Value());
  Tone1.Set(from->Tone1.Value());
  Tone2.Set(from->Tone2.Value());
  Tone3.Set(from->Tone3.Value());
  Tone4.Set(from->Tone4.Value());
  Tone5.Set(from->Tone5.Value());
  Tone6.Set(from->Tone6.Value());
  Tone7.Set(from->Tone7.Value());
  EFT.Set(from->EFT.Value());
  Pretime.Set(from->Pretime.Value());
}

std::int16_t C_ENCODER_SEQUENCE_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_ENCODER_SEQUENCE_RECORD* with = As<C_ENCODER_SEQUENCE_RECORD>(other);
  if (!with) return 0;
  return AllEqual(SequenceLength, with->SequenceLength, Tone1, with->Tone1, Tone2, with->Tone2, Tone3, with->Tone3,
                  Tone4, with->Tone4, Tone5, with->Tone5, Tone6, with->Tone6, Tone7, with->Tone7, EFT, with->EFT,
                  Pretime, with->Pretime);
}

std::ostream& C_ENCODER_SEQUENCE_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Encode Sequence " << std::dec << index << '\n';
  DumpLine(out, "SequenceLength = ", SequenceLength);
  DumpLine(out, "Tone1          = ", Tone1);
  DumpLine(out, "Tone2          = ", Tone2);
  DumpLine(out, "Tone3          = ", Tone3);
  DumpLine(out, "Tone4          = ", Tone4);
  DumpLine(out, "Tone5          = ", Tone5);
  DumpLine(out, "Tone6          = ", Tone6);
  DumpLine(out, "Tone7          = ", Tone7);
  DumpLine(out, "EFT            = ", EFT);
  return DumpLine(out, "Pretime        = ", Pretime);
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

std::int16_t C_DECODER_RECORD::Validate(bool notify) {
  return AllValid(notify, LedEnable, SequenceLength, Tone1, Tone2, Tone3, Tone4, Tone5, Tone6, Tone7,
                  ExtendedFirstTone, GroupEnable, IndividualAlert, CallReminderAlert, AutoAckEnable, AutoAckIndex,
                  DecodeAlertIndex, GroupAlert, IdFirstSecond, CallFwdAckEnable, CallFwdAckIndex, CallBack,
                  IdDigitMask, Stun, Unstun, ClearDown, AutoResetStart, EmergencyExit, OutputAssert,
                  OutputDeassert, GroupType, GroupMask, GroupAlertIndex, GroupDigit);
}

std::int16_t C_DECODER_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  std::int16_t valid = 1;
  const std::int32_t beyond = DigitPlacesBeyond(SequenceLength.Value());
  if ((GroupMask.Value() & beyond) != 0) {
    Report(MSG_DECODER_GROUP_MASK_BEYOND_LENGTH, log);
    valid = 0;
  }
  if ((IdDigitMask.Value() & beyond) != 0) {
    Report(MSG_DECODER_ID_MASK_BEYOND_LENGTH, log);
    valid = 0;
  }
  if (GroupAlert.IsEqual(1) && GroupEnable.IsEqual(0)) {
    Report(MSG_DECODER_GROUP_ALERT_WITHOUT_GROUP, log);
    valid = 0;
  }
  return valid;
}

void C_DECODER_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_DECODER_RECORD* from = As<C_DECODER_RECORD>(source);
  if (!from || from == this) return;
  CopyAll(LedEnable, from->LedEnable, SequenceLength, from->SequenceLength, Tone1, from->Tone1, Tone2, from->Tone2,
          Tone3, from->Tone3, Tone4, from->Tone4, Tone5, from->Tone5, Tone6, from->Tone6, Tone7, from->Tone7,
          ExtendedFirstTone, from->ExtendedFirstTone, GroupEnable, from->GroupEnable, IndividualAlert,
          from->IndividualAlert, CallReminderAlert, from->CallReminderAlert, AutoAckEnable, from->AutoAckEnable,
          AutoAckIndex, from->AutoAckIndex, reservedNibble, from->reservedNibble, DecodeAlertIndex,
          from->DecodeAlertIndex, GroupAlert, from->GroupAlert, IdFirstSecond, from->IdFirstSecond,
          CallFwdAckEnable, from->CallFwdAckEnable, CallFwdAckIndex, from->CallFwdAckIndex, CallBack,
          from->CallBack, IdDigitMask, from->IdDigitMask, reservedFlag, from->reservedFlag, Stun, from->Stun,
          Unstun, from->Unstun, ClearDown, from->ClearDown, AutoResetStart, from->AutoResetStart, EmergencyExit,
          from->EmergencyExit, OutputAssert, from->OutputAssert, OutputDeassert, from->OutputDeassert, GroupType,
          from->GroupType, GroupMask, from->GroupMask, GroupAlertIndex, from->GroupAlertIndex, GroupDigit,
          from->GroupDigit);
}

std::int16_t C_DECODER_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_DECODER_RECORD* with = As<C_DECODER_RECORD>(other);
  if (!with) return 0;
  return AllEqual(LedEnable, with->LedEnable, SequenceLength, with->SequenceLength, Tone1, with->Tone1, Tone2,
                  with->Tone2, Tone3, with->Tone3, Tone4, with->Tone4, Tone5, with->Tone5, Tone6, with->Tone6,
                  Tone7, with->Tone7, ExtendedFirstTone, with->ExtendedFirstTone, GroupEnable, with->GroupEnable,
                  IndividualAlert, with->IndividualAlert, CallReminderAlert, with->CallReminderAlert,
                  AutoAckEnable, with->AutoAckEnable, AutoAckIndex, with->AutoAckIndex, reservedNibble,
                  with->reservedNibble, DecodeAlertIndex, with->DecodeAlertIndex, GroupAlert, with->GroupAlert,
                  IdFirstSecond, with->IdFirstSecond, CallFwdAckEnable, with->CallFwdAckEnable, CallFwdAckIndex,
                  with->CallFwdAckIndex, CallBack, with->CallBack, IdDigitMask, with->IdDigitMask, reservedFlag,
                  with->reservedFlag, Stun, with->Stun, Unstun, with->Unstun, ClearDown, with->ClearDown,
                  AutoResetStart, with->AutoResetStart, EmergencyExit, with->EmergencyExit, OutputAssert,
                  with->OutputAssert, OutputDeassert, with->OutputDeassert, GroupType, with->GroupType, GroupMask,
                  with->GroupMask, GroupAlertIndex, with->GroupAlertIndex, GroupDigit, with->GroupDigit);
}

std::ostream& C_DECODER_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Decoder Number " << std::dec << index << '\n';
  DumpLine(out, "Led enable            = ", LedEnable);
  DumpLine(out, "Sequence length       = ", SequenceLength);
  DumpLine(out, "Tone 1                = ", Tone1);
  DumpLine(out, "Tone 2                = ", Tone2);
  DumpLine(out, "Tone 3                = ", Tone3);
  DumpLine(out, "Tone 4                = ", Tone4);
  DumpLine(out, "Tone 5                = ", Tone5);
  DumpLine(out, "Tone 6                = ", Tone6);
  DumpLine(out, "Tone 7                = ", Tone7);
  DumpLine(out, "Extended first tone   = ", ExtendedFirstTone);
  DumpLine(out, "Group enable          = ", GroupEnable);
  DumpLine(out, "Individual alert      = ", IndividualAlert);
  DumpLine(out, "Call reminder alert   = ", CallReminderAlert);
  DumpLine(out, "Auto ack. enable      = ", AutoAckEnable);
  DumpLine(out, "Auto ack. index       = ", AutoAckIndex);
  DumpLine(out, "Decode alert index    = ", DecodeAlertIndex);
  DumpLine(out, "Group alert           = ", GroupAlert);
  DumpLine(out, "Id 1st/2nd            = ", IdFirstSecond);
  DumpLine(out, "Call fwd. ack. enable = ", CallFwdAckEnable);
  DumpLine(out, "Call fwd. ack. index  = ", CallFwdAckIndex);
  DumpLine(out, "Call back             = ", CallBack);
  DumpLine(out, "Id digit mask         = ", IdDigitMask);
  DumpLine(out, "Stun                  = ", Stun);
  DumpLine(out, "Unstun                = ", Unstun);
  DumpLine(out, "Clear down            = ", ClearDown);
  DumpLine(out, "Auto reset start      = ", AutoResetStart);
  DumpLine(out, "Emergency exit        = ", EmergencyExit);
  DumpLine(out, "Output assert         = ", OutputAssert);
  DumpLine(out, "Output deassert       = ", OutputDeassert);
  DumpLine(out, "Group type            = ", GroupType);
  DumpLine(out, "Group mask            = ", GroupMask);
  DumpLine(out, "Group alert index     = ", GroupAlertIndex);
  return DumpLine(out, "Group digit           = ", GroupDigit);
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

std::int16_t C_AUTO_ACK_RECORD::Validate(bool notify) {
  return AllValid(notify, AckDelay, RevertChannel, RevertEnable, LedEnable, ChannelFree, SidetoneEnable,
                  AckTelegramIndex);
}

std::int16_t C_AUTO_ACK_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  C_SIGNALLING_CHECK_CONTEXT* context = SignallingCheckContextOf(holder_);
  if (!context) return 1;
  const std::int32_t channels = context->ChannelCount();
  if (RevertEnable.IsEqual(1) && RevertChannel.Value() + 1 > channels) {
    Report(MSG_AUTO_ACK_REVERT_NOT_IN_POOL, log);
    return 0;
  }
  return 1;
}

void C_AUTO_ACK_RECORD::Assign(C_ENTRY_RECORD& source) {
  C_AUTO_ACK_RECORD* from = As<C_AUTO_ACK_RECORD>(source);
  if (!from || from == this) return;
  AckDelay.Set(from->AckDelay.Value());
  RevertChannel.Set(from->RevertChannel.Value());
  RevertEnable.Set(from->RevertEnable.Value());
  LedEnable.Set(from->LedEnable.Value());
  ChannelFree.Set(from->ChannelFree.Value());
  SidetoneEnable.Set(from->SidetoneEnable.Value());
  AckTelegramIndex.Set(from->AckTelegramIndex.Value());
}

std::int16_t C_AUTO_ACK_RECORD::Equals(C_ENTRY_RECORD& other) {
  C_AUTO_ACK_RECORD* with = As<C_AUTO_ACK_RECORD>(other);
  if (!with) return 0;
  return AllEqual(AckDelay, with->AckDelay, RevertChannel, with->RevertChannel, RevertEnable, with->RevertEnable,
                  LedEnable, with->LedEnable, ChannelFree, with->ChannelFree, SidetoneEnable, with->SidetoneEnable,
                  AckTelegramIndex, with->AckTelegramIndex);
}

std::ostream& C_AUTO_ACK_RECORD::Dump(std::ostream& out, std::uint16_t index) {
  out << "Auto Acknowledge Data " << std::dec << index << '\n';
  DumpLine(out, "Ack. delay          = ", AckDelay);
  DumpLine(out, "Revert channel      = ", RevertChannel);
  DumpLine(out, "Revert enable       = ", RevertEnable);
  DumpLine(out, "Led enable          = ", LedEnable);
  DumpLine(out, "Channel free        = ", ChannelFree);
  DumpLine(out, "Sidetone enable     = ", SidetoneEnable);
  return DumpLine(out, "Ack. telegram index = ", AckTelegramIndex);
}

// ---------------------------------------------------------------------------
// Tables

C_ENCODER_TELEGRAM_TABLE::C_ENCODER_TELEGRAM_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kEncoderTelegramTableBase, kEncoderTelegramEntries) {
  for (std::uint16_t i = 0; i < kEncoderTelegramEntries; ++i) {
    SetEntry(i, std::make_unique<C_ENCODER_TELEGRAM_RECORD>(
                    holder, At(kEncoderTelegramTableBase, kEncoderTelegramBytes * i)));
  }
}

C_ENCODER_TELEGRAM_RECORD* C_ENCODER_TELEGRAM_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_ENCODER_TELEGRAM_RECORD*>(Get(index));
}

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
    SetEntry(i, std::make_unique<C_DECODER_RECORD>(holder, At(kDecoderTableBase, kDecoderBytes * i)));
  }
}

C_DECODER_RECORD* C_DECODER_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_DECODER_RECORD*>(Get(index));
}

C_AUTO_ACK_TABLE::C_AUTO_ACK_TABLE(C_CODEPLUG_IMAGE* holder)
    : C_FIXED_TABLE(holder, kAutoAckTableBase, kAutoAckEntries) {
  for (std::uint16_t i = 0; i < kAutoAckEntries; ++i) {
    SetEntry(i, std::make_unique<C_AUTO_ACK_RECORD>(holder, At(kAutoAckTableBase, kAutoAckBytes * i)));
  }
}

C_AUTO_ACK_RECORD* C_AUTO_ACK_TABLE::GetRecord(std::uint16_t index) {
  return static_cast<C_AUTO_ACK_RECORD*>(Get(index));
}

}  // namespace kvt
