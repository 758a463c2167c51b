#include "dm/xkd.h"

#include "dm/layout.h"
#include "dm/sigcheck.h"

namespace kvt {
namespace {

constexpr std::uint16_t At(std::uint16_t base, unsigned offset) {
  return static_cast<std::uint16_t>(base + offset);
}

C_BF8_ELEMENT Field(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int32_t min, std::int32_t max,
                    std::uint16_t mask, std::int32_t step = 1) {
  return C_BF8_ELEMENT(holder, address, kElementId, min, max, step, mask);
}
C_BF8_ELEMENT Byte(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return Field(holder, address, 0, 255, 0xFF);
}
C_BF8_ELEMENT Flag(C_CODEPLUG_IMAGE* holder, std::uint16_t address, unsigned bit) {
  return Field(holder, address, 0, 1, static_cast<std::uint16_t>(1u << bit), -1);
}
C_SCALED8_ELEMENT Scaled(C_CODEPLUG_IMAGE* holder, std::uint16_t address, double scale, std::int32_t min,
                         std::int32_t max, std::int32_t step, std::uint16_t mask) {
  return C_SCALED8_ELEMENT(holder, address, scale, kElementId, min, max, step, mask);
}

constexpr std::uint16_t kHigh = 0xF0;
constexpr std::uint16_t kLow = 0x0F;

// The XKD call features with voice and the quick PTT exist from radio type
// 3 on.
bool HasVoiceCalls() { return radioType == 3 || radioType == 4; }

}  // namespace

// ---------------------------------------------------------------------------
// XKD radio-wide block

C_XKD_RADIO_WIDE_BLOCK::C_XKD_RADIO_WIDE_BLOCK(C_CODEPLUG_IMAGE* holder)
    : Spare577(Field(holder, 577, 0, 3, 0xC0)),
      MatchSyncThreshold(Field(holder, 577, 0, 40, 0x3F)),
      PLLBandwidth(Byte(holder, 578)),
      PLLHighGain(Byte(holder, 579)),
      PLLLowGain(Byte(holder, 580)),
      DOSWindow(Byte(holder, 581)),
      DOSIncrement(Byte(holder, 582)),
      Lock1800Threshold(Byte(holder, 583)),
      Lock1200Threshold(Byte(holder, 584)),
      DOS1800Threshold(Byte(holder, 585)),
      DOS1200Threshold(Byte(holder, 586)),
      SelCall(Flag(holder, 587, 7)),
      CallAlert(Flag(holder, 587, 6)),
      RadioCheck(Flag(holder, 587, 5)),
      CallAlertVoice(Flag(holder, 587, 4)),
      QuickPTT(Flag(holder, 587, 3)),
      Spare587(Field(holder, 587, 0, 7, 0x07)),
      RetryNumber(Field(holder, 588, 0, 15, kHigh)),
      AckDisplayTime(Scaled(holder, 588, 1.05, 0, 16, 1, kLow)),
      IndReminderTime(Scaled(holder, 589, 2.1, 2, 32, 2, kHigh)),
      IDDisplayTime(Scaled(holder, 589, 2.1, 2, 32, 2, kLow)),
      Spare590(Byte(holder, 590)),
      Spare591(Byte(holder, 591)),
      Spare592(Byte(holder, 592)),
      Spare593(Byte(holder, 593)),
      Spare594(Byte(holder, 594)),
      Spare595(Byte(holder, 595)),
      Spare596(Byte(holder, 596)),
      holder_(holder) {}

C_XKD_RADIO_WIDE_BLOCK::~C_XKD_RADIO_WIDE_BLOCK() = default;

std::vector<RecordField> C_XKD_RADIO_WIDE_BLOCK::Fields() {
  std::vector<RecordField> fields = {Carried(&Spare577),
                                     {&MatchSyncThreshold, "MatchSyncThreshold\t= "},
                                     {&PLLBandwidth, "PLLBandwidth          = "},
                                     {&PLLHighGain, "PLLHighGain           = "},
                                     {&PLLLowGain, "PLLLowGain            = "},
                                     {&DOSWindow, "DOSWindow             = "},
                                     {&DOSIncrement, "DOSIncrement          = "},
                                     {&Lock1800Threshold, "Lock1800Threshold     = "},
                                     {&Lock1200Threshold, "Lock1200Threshold     = "},
                                     {&DOS1800Threshold, "DOS1800Threshold      = "},
                                     {&DOS1200Threshold, "DOS1200Threshold      = "},
                                     {&SelCall, "SelCall       \t\t= "},
                                     {&CallAlert, "CallAlert   \t\t\t= "},
                                     {&RadioCheck, "RadioCheck         \t= "}};
  if (HasVoiceCalls()) {
    fields.push_back({&CallAlertVoice, "CallAlertVoice         = "});
    fields.push_back({&QuickPTT, "QuickPTT         \t\t= "});
  }
  const RecordField after[] = {Carried(&Spare587),
                               {&RetryNumber, "RetryNumber         \t= "},
                               {&AckDisplayTime, "AckDisplayTime        = "},
                               {&IndReminderTime, "IndReminderTime       = "},
                               {&IDDisplayTime, "IDDisplayTime         = "},
                               Carried(&Spare590),
                               Carried(&Spare591),
                               Carried(&Spare592),
                               Carried(&Spare593),
                               Carried(&Spare594),
                               Carried(&Spare595),
                               Carried(&Spare596)};
  fields.insert(fields.end(), std::begin(after), std::end(after));
  return fields;
}

std::int16_t C_XKD_RADIO_WIDE_BLOCK::Validate(bool notify) { return ValidateFields(Fields(), notify); }

std::int16_t C_XKD_RADIO_WIDE_BLOCK::IsButtonFunction(std::int32_t value) {
  return ImageHasButtonFunction(holder_, value, true);
}

std::int16_t C_XKD_RADIO_WIDE_BLOCK::CrossCheck(C_VALIDATION_LOG& log, bool) {
  if (ImageStateOf(holder_) != 1) return 1;
  const bool callsOn = SelCall.IsEqual(1) || CallAlert.IsEqual(1) || RadioCheck.IsEqual(1) ||
                       (HasVoiceCalls() && CallAlertVoice.IsEqual(1));
  if (!callsOn) return 1;
  if (IsButtonFunction(kButtonXkdCall) == 1) return 1;
  Report(MSG_XKD_CALLS_WITHOUT_BUTTON, log);
  return 0;
}

void C_XKD_RADIO_WIDE_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

void C_XKD_RADIO_WIDE_BLOCK::CopyFrom(C_XKD_RADIO_WIDE_BLOCK& source) {
  if (&source == this) return;
  CopyFieldsStored(Fields(), source.Fields());
}

std::ostream& C_XKD_RADIO_WIDE_BLOCK::Dump(std::ostream& out) { return DumpFields(out, Fields()); }

// ---------------------------------------------------------------------------
// XKD emergency record

C_XKD_EMERGENCY_RECORD::C_XKD_EMERGENCY_RECORD(C_CODEPLUG_IMAGE* holder)
    : EmerAlarm(Flag(holder, 597, 7)),
      EmerActivateAlert(Flag(holder, 597, 6)),
      Spare597(Flag(holder, 597, 5)),
      PoliteFirst(Flag(holder, 597, 4)),
      OnOffEnable(Flag(holder, 597, 3)),
      EmerMicGain(Field(holder, 597, 0, 7, 0x07)),
      Spare598(Field(holder, 598, 0, 15, kHigh, -1)),
      LongKeyPressDuration(Scaled(holder, 598, 263.68, 0, 3960, 264, kLow)),
      AckDelayDuration(Scaled(holder, 599, 8.24, 0, 2040, 8, 0xFF)),
      PoliteTry(Byte(holder, 600)),
      ImpoliteTry(Byte(holder, 601)),
      EmerExitAlert(Flag(holder, 602, 7)),
      EmerAckAlert(Flag(holder, 602, 6)),
      SilentEmergency(Flag(holder, 602, 5)),
      Squelch(Field(holder, 602, 0, 3, 0x18)),
      Cycles(Field(holder, 602, 0, 7, 0x07)),
      TxTime(Scaled(holder, 603, 5.25, 0, 75, 5, kHigh)),
      RxTime(Scaled(holder, 603, 5.25, 0, 75, 5, kLow)),
      RevertChannel(Field(holder, 604, 0, 128, 0xFF)),
      MicSource(Flag(holder, 605, 7)),
      MicGainEnable(Flag(holder, 605, 6)),
      Mode(Field(holder, 605, 0, 3, 0x30, -1)),
      RevertReturn(Flag(holder, 605, 3)),
      Spare605(Field(holder, 605, 0, 7, 0x07)),
      QueueRejectTime(Scaled(holder, 606, 10.5, 0, 2673, 11, 0xFF)),
      Spare607(Byte(holder, 607)),
      holder_(holder) {}

C_XKD_EMERGENCY_RECORD::~C_XKD_EMERGENCY_RECORD() = default;

std::array<RecordField, 26> C_XKD_EMERGENCY_RECORD::Fields() {
  return {{{&EmerAlarm, "EmerAlarm             = "},
           {&EmerActivateAlert, "EmerActivateAlert     = "},
           Carried(&Spare597),
           {&PoliteFirst, "PoliteFirst           = "},
           {&OnOffEnable, "OnOffEnable           = "},
           {&EmerMicGain, "EmerMicGain           = "},
           Carried(&Spare598),
           {&LongKeyPressDuration, "LongKeyPressDuration  = "},
           {&AckDelayDuration, "AckDelayDuration      = "},
           {&PoliteTry, "PoliteTry             = "},
           {&ImpoliteTry, "ImpoliteTry           = "},
           {&EmerExitAlert, "EmerExitAlert         = "},
           {&EmerAckAlert, "EmerAckAlert          = "},
           {&SilentEmergency, "SilentEmergency       = "},
           {&Squelch, "Squelch               = "},
           {&Cycles, "Cycles                = "},
           {&TxTime, "TxTime                = "},
           {&RxTime, "RxTime                = "},
           {&RevertChannel, "RevertChannel         = "},
           {&MicSource, "MicSource             = "},
           {&MicGainEnable, "MicGainEnable         = "},
           {&Mode, "Mode                  = "},
           {&RevertReturn, "RevertReturn          = "},
           Carried(&Spare605),
           {&QueueRejectTime, "QueueRejectTime       = "},
           Carried(&Spare607)}};
}

std::int16_t C_XKD_EMERGENCY_RECORD::Validate(bool notify) { return ValidateFields(Fields(), notify); }

std::int16_t C_XKD_EMERGENCY_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  C_SIGNALLING_CHECK_CONTEXT* context = SignallingCheckContextOf(holder_);
  if (!context) return 1;
  std::int16_t valid = 1;
  const auto fail = [&](std::int16_t message) {
    Report(message, log);
    valid = 0;
  };

  const std::uint16_t channels = context->ChannelCount();
  const std::int32_t revert = RevertChannel.Value();
  const bool revertInPool = revert != 0 && revert <= channels;
  const auto revertNumber = static_cast<std::uint16_t>(revert);

  if (revert != 0 && revert > channels) fail(MSG_XKD_EMER_REVERT_NOT_IN_POOL);
  if (revertInPool && context->ChannelTxSignallingIndex(revertNumber) == 0)
    fail(MSG_XKD_EMER_REVERT_NO_SIGNALLING);

  if (Squelch.IsEqual(1)) {
    if (revertInPool && context->ChannelRxDKQMode(revertNumber) == 0) fail(MSG_XKD_EMER_REVERT_NO_RX_DKQ);
    bool someWithoutDkq = false;
    for (std::uint16_t channel = 1; channel <= channels; ++channel) {
      if (context->ChannelRxDKQMode(channel) == 0) someWithoutDkq = true;
    }
    // The emergency button of buttons 1 to 6, as the radio-wide block knows it.
    if (someWithoutDkq && ImageHasButtonFunction(holder_, kButtonEmergency, false) == 1) {
      fail(MSG_XKD_EMER_BUTTON_WITH_NO_RX_DKQ);
    }
    if (revert == 0 && someWithoutDkq) fail(MSG_XKD_EMER_NO_REVERT_WITH_NO_RX_DKQ);
  }
  return valid;
}

void C_XKD_EMERGENCY_RECORD::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

void C_XKD_EMERGENCY_RECORD::CopyFrom(C_XKD_EMERGENCY_RECORD& source) {
  if (&source == this) return;
  CopyFieldsStored(Fields(), source.Fields());
}

std::ostream& C_XKD_EMERGENCY_RECORD::Dump(std::ostream& out) { return DumpFields(out, Fields()); }

// ---------------------------------------------------------------------------
// Status record

STATUS_ENTRY::STATUS_ENTRY(C_CODEPLUG_IMAGE* holder, int entry)
    : Digit1(Field(holder, At(610, 3u * static_cast<unsigned>(entry)), 0, 15, kHigh)),
      Digit2(Field(holder, At(610, 3u * static_cast<unsigned>(entry)), 0, 15, kLow)),
      Digit3(Field(holder, At(611, 3u * static_cast<unsigned>(entry)), 0, 15, kHigh)),
      EntryEnable(Flag(holder, At(611, 3u * static_cast<unsigned>(entry)), 3)),
      EntryFlag2(Flag(holder, At(611, 3u * static_cast<unsigned>(entry)), 2)),
      EntryFlag1(Field(holder, At(611, 3u * static_cast<unsigned>(entry)), 0, 1, 0x02)),
      EntryFlag0(Flag(holder, At(611, 3u * static_cast<unsigned>(entry)), 0)),
      EntryValue(Field(holder, At(612, 3u * static_cast<unsigned>(entry)), 1, 255, 0xFF)) {}

std::array<RecordField, 8> STATUS_ENTRY::Fields() {
  return {{{&Digit1},
           {&Digit2},
           {&Digit3},
           {&EntryEnable},
           {&EntryFlag2},
           {&EntryFlag1},
           Carried(&EntryFlag0),
           {&EntryValue}}};
}

C_STATUS_RECORD::C_STATUS_RECORD(C_CODEPLUG_IMAGE* holder)
    : Spare608(Byte(holder, 608)),
      Spare609(Field(holder, 609, 0, 15, kHigh)),
      StatusFlag(Field(holder, 609, 0, 1, 0x08)),
      DesignatedStatus(Field(holder, 609, 0, 7, 0x07)),
      holder_(holder) {
  Entries.reserve(kStatusEntries);
  for (int j = 0; j < kStatusEntries; ++j) Entries.emplace_back(holder, j);
}

C_STATUS_RECORD::~C_STATUS_RECORD() = default;

std::array<RecordField, 4> C_STATUS_RECORD::Fields() {
  return {{Carried(&Spare608), Carried(&Spare609), {&StatusFlag}, {&DesignatedStatus}}};
}

std::int16_t C_STATUS_RECORD::Validate(bool notify) {
  std::int16_t valid = ValidateFields(Fields(), notify);
  for (STATUS_ENTRY& entry : Entries) {
    if (ValidateFields(entry.Fields(), notify) != 1) valid = 0;
  }
  return valid;
}

std::int16_t C_STATUS_RECORD::IsButtonFunction(std::int32_t value) {
  return ImageHasButtonFunction(holder_, value, true);
}

std::int16_t C_STATUS_RECORD::CrossCheck(C_VALIDATION_LOG& log, bool) {
  std::int16_t valid = 1;
  // DesignatedStatus is a 3-bit field: always one of the eight entries.
  const auto designated = static_cast<std::size_t>(DesignatedStatus.Value() & 0x07);
  if (Entries[designated].EntryEnable.IsEqual(0)) {
    Report(MSG_STATUS_DESIGNATED_NOT_ENABLED, log);
    valid = 0;
  }
  int enabled = 0;
  for (STATUS_ENTRY& entry : Entries) {
    if (entry.EntryEnable.IsEqual(1)) ++enabled;
  }
  if (ImageStateOf(holder_) == 1 && enabled == 0 && IsButtonFunction(kButtonStatus) == 1) {
    Report(MSG_STATUS_BUTTON_WITHOUT_ENTRY, log);
    valid = 0;
  }
  return valid;
}

void C_STATUS_RECORD::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

void C_STATUS_RECORD::CopyFrom(C_STATUS_RECORD& source) {
  if (&source == this) return;
  CopyFieldsStored(Fields(), source.Fields());
  for (std::size_t j = 0; j < Entries.size() && j < source.Entries.size(); ++j) {
    CopyFieldsStored(Entries[j].Fields(), source.Entries[j].Fields());
  }
}

}  // namespace kvt
