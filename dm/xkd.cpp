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

template <std::size_t N>
std::int16_t AllValid(C_BF8_ELEMENT* const (&elements)[N], bool notify) {
  std::int16_t valid = 1;
  for (C_BF8_ELEMENT* element : elements) {
    if (element->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

template <std::size_t N>
void CopyAll(C_BF8_ELEMENT* const (&to)[N], C_BF8_ELEMENT* const (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) to[i]->CopyStored(*from[i]);
}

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

std::int16_t C_XKD_RADIO_WIDE_BLOCK::Validate(bool notify) {
  C_BF8_ELEMENT* const before[] = {&MatchSyncThreshold, &PLLBandwidth,     &PLLHighGain,       &PLLLowGain,
                                   &DOSWindow,          &DOSIncrement,     &Lock1800Threshold, &Lock1200Threshold,
                                   &DOS1800Threshold,   &DOS1200Threshold, &SelCall,           &CallAlert,
                                   &RadioCheck};
  C_BF8_ELEMENT* const voice[] = {&CallAlertVoice, &QuickPTT};
  C_BF8_ELEMENT* const after[] = {&RetryNumber, &AckDisplayTime, &IndReminderTime, &IDDisplayTime};
  std::int16_t valid = AllValid(before, notify);
  if (HasVoiceCalls() && AllValid(voice, notify) != 1) valid = 0;
  if (AllValid(after, notify) != 1) valid = 0;
  return valid;
}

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
  C_BF8_ELEMENT* const before[] = {&Spare577,          &MatchSyncThreshold, &PLLBandwidth,     &PLLHighGain,
                                   &PLLLowGain,        &DOSWindow,          &DOSIncrement,     &Lock1800Threshold,
                                   &Lock1200Threshold, &DOS1800Threshold,   &DOS1200Threshold, &SelCall,
                                   &CallAlert,         &RadioCheck};
  C_BF8_ELEMENT* const beforeFrom[] = {
      &source.Spare577,          &source.MatchSyncThreshold, &source.PLLBandwidth,     &source.PLLHighGain,
      &source.PLLLowGain,        &source.DOSWindow,          &source.DOSIncrement,     &source.Lock1800Threshold,
      &source.Lock1200Threshold, &source.DOS1800Threshold,   &source.DOS1200Threshold, &source.SelCall,
      &source.CallAlert,         &source.RadioCheck};
  C_BF8_ELEMENT* const voice[] = {&CallAlertVoice, &QuickPTT};
  C_BF8_ELEMENT* const voiceFrom[] = {&source.CallAlertVoice, &source.QuickPTT};
  C_BF8_ELEMENT* const after[] = {&Spare587,      &RetryNumber, &AckDisplayTime, &IndReminderTime,
                                  &IDDisplayTime, &Spare590,    &Spare591,       &Spare592,
                                  &Spare593,      &Spare594,    &Spare595,       &Spare596};
  C_BF8_ELEMENT* const afterFrom[] = {&source.Spare587,        &source.RetryNumber,   &source.AckDisplayTime,
                                      &source.IndReminderTime, &source.IDDisplayTime, &source.Spare590,
                                      &source.Spare591,        &source.Spare592,      &source.Spare593,
                                      &source.Spare594,        &source.Spare595,      &source.Spare596};
  CopyAll(before, beforeFrom);
  if (HasVoiceCalls()) CopyAll(voice, voiceFrom);
  CopyAll(after, afterFrom);
}

std::ostream& C_XKD_RADIO_WIDE_BLOCK::Dump(std::ostream& out) {
  DumpLine(out, "MatchSyncThreshold\t= ", MatchSyncThreshold);
  DumpLine(out, "PLLBandwidth          = ", PLLBandwidth);
  DumpLine(out, "PLLHighGain           = ", PLLHighGain);
  DumpLine(out, "PLLLowGain            = ", PLLLowGain);
  DumpLine(out, "DOSWindow             = ", DOSWindow);
  DumpLine(out, "DOSIncrement          = ", DOSIncrement);
  DumpLine(out, "Lock1800Threshold     = ", Lock1800Threshold);
  DumpLine(out, "Lock1200Threshold     = ", Lock1200Threshold);
  DumpLine(out, "DOS1800Threshold      = ", DOS1800Threshold);
  DumpLine(out, "DOS1200Threshold      = ", DOS1200Threshold);
  DumpLine(out, "SelCall       \t\t= ", SelCall);
  DumpLine(out, "CallAlert   \t\t\t= ", CallAlert);
  DumpLine(out, "RadioCheck         \t= ", RadioCheck);
  if (HasVoiceCalls()) {
    DumpLine(out, "CallAlertVoice         = ", CallAlertVoice);
    DumpLine(out, "QuickPTT         \t\t= ", QuickPTT);
  }
  DumpLine(out, "RetryNumber         \t= ", RetryNumber);
  DumpLine(out, "AckDisplayTime        = ", AckDisplayTime);
  DumpLine(out, "IndReminderTime       = ", IndReminderTime);
  return DumpLine(out, "IDDisplayTime         = ", IDDisplayTime);
}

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

std::int16_t C_XKD_EMERGENCY_RECORD::Validate(bool notify) {
  C_BF8_ELEMENT* const checked[] = {&EmerAlarm,        &EmerActivateAlert,
                                    &PoliteFirst,      &OnOffEnable,
                                    &EmerMicGain,      &LongKeyPressDuration,
                                    &AckDelayDuration, &PoliteTry,
                                    &ImpoliteTry,      &EmerExitAlert,
                                    &EmerAckAlert,     &SilentEmergency,
                                    &Squelch,          &Cycles,
                                    &TxTime,           &RxTime,
                                    &RevertChannel,    &MicSource,
                                    &MicGainEnable,    &Mode,
                                    &RevertReturn,     &QueueRejectTime};
  return AllValid(checked, notify);
}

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
  C_BF8_ELEMENT* const to[] = {&EmerAlarm,        &EmerActivateAlert,
                               &Spare597,         &PoliteFirst,
                               &OnOffEnable,      &EmerMicGain,
                               &Spare598,         &LongKeyPressDuration,
                               &AckDelayDuration, &PoliteTry,
                               &ImpoliteTry,      &EmerExitAlert,
                               &EmerAckAlert,     &SilentEmergency,
                               &Squelch,          &Cycles,
                               &TxTime,           &RxTime,
                               &RevertChannel,    &MicSource,
                               &MicGainEnable,    &Mode,
                               &RevertReturn,     &Spare605,
                               &QueueRejectTime,  &Spare607};
  C_BF8_ELEMENT* const from[] = {&source.EmerAlarm,        &source.EmerActivateAlert,
                                 &source.Spare597,         &source.PoliteFirst,
                                 &source.OnOffEnable,      &source.EmerMicGain,
                                 &source.Spare598,         &source.LongKeyPressDuration,
                                 &source.AckDelayDuration, &source.PoliteTry,
                                 &source.ImpoliteTry,      &source.EmerExitAlert,
                                 &source.EmerAckAlert,     &source.SilentEmergency,
                                 &source.Squelch,          &source.Cycles,
                                 &source.TxTime,           &source.RxTime,
                                 &source.RevertChannel,    &source.MicSource,
                                 &source.MicGainEnable,    &source.Mode,
                                 &source.RevertReturn,     &source.Spare605,
                                 &source.QueueRejectTime,  &source.Spare607};
  CopyAll(to, from);
}

std::ostream& C_XKD_EMERGENCY_RECORD::Dump(std::ostream& out) {
  DumpLine(out, "EmerAlarm             = ", EmerAlarm);
  DumpLine(out, "EmerActivateAlert     = ", EmerActivateAlert);
  DumpLine(out, "PoliteFirst           = ", PoliteFirst);
  DumpLine(out, "OnOffEnable           = ", OnOffEnable);
  DumpLine(out, "EmerMicGain           = ", EmerMicGain);
  DumpLine(out, "LongKeyPressDuration  = ", LongKeyPressDuration);
  DumpLine(out, "AckDelayDuration      = ", AckDelayDuration);
  DumpLine(out, "PoliteTry             = ", PoliteTry);
  DumpLine(out, "ImpoliteTry           = ", ImpoliteTry);
  DumpLine(out, "EmerExitAlert         = ", EmerExitAlert);
  DumpLine(out, "EmerAckAlert          = ", EmerAckAlert);
  DumpLine(out, "SilentEmergency       = ", SilentEmergency);
  DumpLine(out, "Squelch               = ", Squelch);
  DumpLine(out, "Cycles                = ", Cycles);
  DumpLine(out, "TxTime                = ", TxTime);
  DumpLine(out, "RxTime                = ", RxTime);
  DumpLine(out, "RevertChannel         = ", RevertChannel);
  DumpLine(out, "MicSource             = ", MicSource);
  DumpLine(out, "MicGainEnable         = ", MicGainEnable);
  DumpLine(out, "Mode                  = ", Mode);
  DumpLine(out, "RevertReturn          = ", RevertReturn);
  return DumpLine(out, "QueueRejectTime       = ", QueueRejectTime);
}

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

std::int16_t C_STATUS_RECORD::Validate(bool notify) {
  std::int16_t valid = 1;
  if (StatusFlag.IsValid(notify) != 1) valid = 0;
  if (DesignatedStatus.IsValid(notify) != 1) valid = 0;
  for (STATUS_ENTRY& entry : Entries) {
    C_BF8_ELEMENT* const checked[] = {&entry.Digit1,     &entry.Digit2,     &entry.Digit3,    &entry.EntryEnable,
                                      &entry.EntryFlag2, &entry.EntryFlag1, &entry.EntryValue};
    if (AllValid(checked, notify) != 1) valid = 0;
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
  C_BF8_ELEMENT* const to[] = {&Spare608, &Spare609, &StatusFlag, &DesignatedStatus};
  C_BF8_ELEMENT* const from[] = {&source.Spare608, &source.Spare609, &source.StatusFlag, &source.DesignatedStatus};
  CopyAll(to, from);
  for (std::size_t j = 0; j < Entries.size() && j < source.Entries.size(); ++j) {
    STATUS_ENTRY& mine = Entries[j];
    STATUS_ENTRY& theirs = source.Entries[j];
    C_BF8_ELEMENT* const entryTo[] = {&mine.Digit1,     &mine.Digit2,     &mine.Digit3,     &mine.EntryEnable,
                                      &mine.EntryFlag2, &mine.EntryFlag1, &mine.EntryFlag0, &mine.EntryValue};
    C_BF8_ELEMENT* const entryFrom[] = {&theirs.Digit1,      &theirs.Digit2,     &theirs.Digit3,
                                        &theirs.EntryEnable, &theirs.EntryFlag2, &theirs.EntryFlag1,
                                        &theirs.EntryFlag0,  &theirs.EntryValue};
    CopyAll(entryTo, entryFrom);
  }
}

}  // namespace kvt
