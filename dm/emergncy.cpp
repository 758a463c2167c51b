/*
 * Lays the emergency settings over five image bytes and checks them in two ways. Validate tests
 * the fields one by one against their own limits, while CrossCheck tests the revert channel and
 * the squelch setting against the channel pool, which it reaches through the holder, and logs the
 * rules that fail. Validate, CopyFrom and Dump list the fields by hand, so a new field has to be
 * added to all three as well as to the constructor.
 */
#include "dm/emergncy.h"

#include "dm/channel.h"
#include "dm/radwide.h"
#include "dm/rw_check.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;
constexpr std::int32_t kFlag = -1;

constexpr std::uint16_t At(std::uint16_t offset) {
  return static_cast<std::uint16_t>(kEmergencyBlockAddress + offset);
}

// The squelch setting under which the DKQ rules apply, and the receive DKQ
// mode they are about.
constexpr std::int32_t kDkqSquelch = 1;
constexpr std::int32_t kDkqMode = 1;

}  // namespace

// The masks of the fields in one byte must not overlap. The times are scaled: raw 14 in TxTime is
// 73.5, shown as 75 on the step of 5, while raw 15 is 78.75, shows as 80 and lies above the
// maximum.
C_EMERGENCY_BLOCK::C_EMERGENCY_BLOCK(C_CODEPLUG_IMAGE* holder)
    : MicGain(holder, At(0), kId, 0, 7, 1, 0xE0),
      EncodeEnable(holder, At(0), kId, 0, 1, kFlag, 0x10),
      Telegram(holder, At(0), kId, 0, 15, 1, 0x0F),
      Squelch(holder, At(1), kId, 0, 3, 1, 0xC0),
      ToneEnable(holder, At(1), kId, 0, 1, kFlag, 0x20),
      OnOffEnable(holder, At(1), kId, 0, 1, kFlag, 0x10),
      DebounceTime(holder, At(1), 263.68, kId, 0, 3960, 264, 0x0F),
      TxTime(holder, At(2), 5.25, kId, 0, 75, 5, 0xF0),
      RxTime(holder, At(2), 5.25, kId, 0, 75, 5, 0x0F),
      MicSource(holder, At(3), kId, 0, 1, kFlag, 0x80),
      SecretEmergency(holder, At(3), kId, 0, 1, kFlag, 0x40),
      ChannelRevertEnable(holder, At(3), kId, 0, 1, kFlag, 0x20),
      MicGainEnable(holder, At(3), kId, 0, 1, kFlag, 0x10),
      Cycles(holder, At(3), kId, 0, 7, 1, 0x0E),
      Mode(holder, At(3), kId, 0, 1, kFlag, 0x01),
      RevertChannel(holder, At(4), kId, 0, 128, 1, 0xFF),
      holder_(holder) {}

C_EMERGENCY_BLOCK::~C_EMERGENCY_BLOCK() = default;

std::int16_t C_EMERGENCY_BLOCK::Validate(bool notify) {
  C_CODEPLUG_ELEMENT* const fields[] = {
      &MicGain,       &EncodeEnable, &Telegram, &Squelch,       &ToneEnable,      &OnOffEnable,
      &DebounceTime,  &TxTime,       &RxTime,   &MicSource,     &SecretEmergency, &ChannelRevertEnable,
      &MicGainEnable, &Cycles,       &Mode,     &RevertChannel,
  };
  std::int16_t valid = 1;
  // The loop goes on after a bad field, so that with notify the later fields are tested and
  // notified too.
  for (C_CODEPLUG_ELEMENT* field : fields) {
    if (field->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

void C_EMERGENCY_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

std::int16_t C_EMERGENCY_BLOCK::CrossCheck(C_VALIDATION_LOG& log, bool) {
  // Every rule is about the channel pool: without a context (a private copy)
  // there is nothing to check against.
  C_RADIO_WIDE_CHECK_CONTEXT* context = RadioWideCheckContextOf(holder_);
  if (!context) return 1;

  std::int16_t result = 1;
  // A failed rule is logged and the check goes on, so one run can report several messages.
  auto fail = [&](std::int16_t message) {
    Report(message, log);
    result = 0;
  };
  const std::int32_t channels = context->ChannelCount();
  const bool revertEnabled = ChannelRevertEnable.IsEqual(1) != 0;
  // The field counts channels from 0 and the pool from 1, so a stored 0 means channel 1.
  const std::int32_t revert = RevertChannel.Value() + 1;
  // The revert channel's record, only when it is one of the pool's channels.
  C_CHANNEL_RECORD* revertChannel = nullptr;
  // With 16 channels and a stored 16, revert is 17: the pool is not asked for it, the first rule
  // fails, and the rules that need the channel's record are skipped.
  if (revertEnabled && revert >= 1 && revert <= channels) {
    revertChannel = context->Channel(static_cast<std::uint16_t>(revert));
  }

  // 1
  if (revertEnabled && revert > channels) fail(MSG_EMERGENCY_REVERT_NOT_IN_POOL);
  // 2
  if (revertChannel && revertChannel->TxSignallingIndex.IsNotEqual(0)) fail(MSG_EMERGENCY_REVERT_HAS_SIGNALLING);
  // 3
  if (Squelch.IsEqual(kDkqSquelch)) {
    if (revertChannel && revertChannel->RxDKQMode.IsEqual(kDkqMode)) fail(MSG_EMERGENCY_REVERT_DKQ);
    bool anyDkq = false;
    // The whole pool is searched, because the two rules below depend on a DKQ channel anywhere in
    // it, not only on the revert channel.
    for (std::int32_t c = 1; c <= channels; ++c) {
      C_CHANNEL_RECORD* channel = context->Channel(static_cast<std::uint16_t>(c));
      if (channel && channel->RxDKQMode.IsEqual(kDkqMode)) anyDkq = true;
    }
    C_RADIO_WIDE_BLOCK* radioWide = context->RadioWideBlock();
    // This rule applies with or without a revert channel, so it can fail together with the one
    // before or after it.
    if (anyDkq && radioWide && radioWide->IsButtonFunction(kEmergencyButtonFunction)) {
      fail(MSG_EMERGENCY_BUTTON_DKQ);
    }
    // With revert enabled, only the revert channel's own mode matters, which was tested above.
    if (!revertEnabled && anyDkq) fail(MSG_EMERGENCY_NO_REVERT_DKQ);
  }
  return result;
}

void C_EMERGENCY_BLOCK::CopyFrom(C_EMERGENCY_BLOCK& source) {
  if (&source == this) return;
  // The two lists are paired by index, so they must keep the same order; a field out of place
  // would be copied into another one.
  C_CODEPLUG_ELEMENT* const to[] = {
      &MicGain,       &EncodeEnable, &Telegram, &Squelch,       &ToneEnable,      &OnOffEnable,
      &DebounceTime,  &TxTime,       &RxTime,   &MicSource,     &SecretEmergency, &ChannelRevertEnable,
      &MicGainEnable, &Cycles,       &Mode,     &RevertChannel,
  };
  C_CODEPLUG_ELEMENT* const from[] = {
      &source.MicGain,       &source.EncodeEnable,    &source.Telegram,
      &source.Squelch,       &source.ToneEnable,      &source.OnOffEnable,
      &source.DebounceTime,  &source.TxTime,          &source.RxTime,
      &source.MicSource,     &source.SecretEmergency, &source.ChannelRevertEnable,
      &source.MicGainEnable, &source.Cycles,          &source.Mode,
      &source.RevertChannel,
  };
  // Values are copied in shown units through Value and Set, not as image bytes, so each field
  // writes through its own mask.
  for (std::size_t i = 0; i < std::size(to); ++i) to[i]->Set(from[i]->Value());
}

// The labels are padded by hand to one width so that the values line up.
std::ostream& C_EMERGENCY_BLOCK::Dump(std::ostream& out) {
  DumpLine(out, "MicGain               = ", MicGain);
  DumpLine(out, "EncodeEnable          = ", EncodeEnable);
  DumpLine(out, "Telegram              = ", Telegram);
  DumpLine(out, "Squelch               = ", Squelch);
  DumpLine(out, "ToneEnable            = ", ToneEnable);
  DumpLine(out, "OnOffEnable           = ", OnOffEnable);
  DumpLine(out, "DebounceTime          = ", DebounceTime);
  DumpLine(out, "TxTime                = ", TxTime);
  DumpLine(out, "RxTime                = ", RxTime);
  DumpLine(out, "MicSource             = ", MicSource);
  DumpLine(out, "SecretEmergency       = ", SecretEmergency);
  DumpLine(out, "ChannelRevertEnable   = ", ChannelRevertEnable);
  DumpLine(out, "MicGainEnable         = ", MicGainEnable);
  DumpLine(out, "Cycles                = ", Cycles);
  DumpLine(out, "Mode                  = ", Mode);
  DumpLine(out, "RevertChannel         = ", RevertChannel);
  return out;
}

}  // namespace kvt
