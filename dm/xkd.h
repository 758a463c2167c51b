// C_XKD_RADIO_WIDE_BLOCK, C_XKD_EMERGENCY_RECORD, C_STATUS_RECORD: the XKD records.
#pragma once
// The radio-wide records of the XKD data signalling: the modem and call
// settings, the XKD emergency, and the eight status entries. They exist in
// codeplugs of radio types 2 to 4 (the status record in 3 and 4); the
// personality builds them in every type and uses them only in those.
//
// QM470 family only; the second model has none of these records.

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"
#include "dm/e_scaled.h"

namespace kvt {

inline constexpr bool kHasXkdRecords = kIsKvtw;

inline constexpr std::uint16_t kXkdRadioWideBase = 577;
inline constexpr std::uint16_t kXkdEmergencyBase = 597;
inline constexpr std::uint16_t kStatusRecordBase = 608;
inline constexpr int kStatusEntries = 8;

// Button functions the records' rules look for.
inline constexpr std::int32_t kButtonEmergency = 18;
inline constexpr std::int32_t kButtonXkdCall = 19;
inline constexpr std::int32_t kButtonStatus = 20;

// Messages of the cross-checks.
enum : std::int16_t {
  MSG_XKD_EMER_REVERT_NO_RX_DKQ = 247,
  MSG_XKD_EMER_BUTTON_WITH_NO_RX_DKQ = 248,
  MSG_XKD_EMER_NO_REVERT_WITH_NO_RX_DKQ = 249,
  MSG_XKD_EMER_REVERT_NOT_IN_POOL = 250,
  MSG_XKD_EMER_REVERT_NO_SIGNALLING = 403,
  MSG_XKD_CALLS_WITHOUT_BUTTON = 410,
  MSG_STATUS_BUTTON_WITHOUT_ENTRY = 418,
  MSG_STATUS_DESIGNATED_NOT_ENABLED = 419,
};

class C_XKD_RADIO_WIDE_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_XKD_RADIO_WIDE_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_XKD_RADIO_WIDE_BLOCK(const C_XKD_RADIO_WIDE_BLOCK&) = delete;
  C_XKD_RADIO_WIDE_BLOCK& operator=(const C_XKD_RADIO_WIDE_BLOCK&) = delete;
  ~C_XKD_RADIO_WIDE_BLOCK() override;

  // Every field but the spare ones; CallAlertVoice and QuickPTT only in
  // radio types 3 and 4.
  std::int16_t Validate(bool notify) override;
  // In image state 1, an XKD call feature that is on needs a button with
  // the XKD call function (410).
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  // Every field in declared order; CallAlertVoice and QuickPTT only in radio
  // types 3 and 4.
  void CopyFrom(C_XKD_RADIO_WIDE_BLOCK& source);
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate, CopyFrom and Dump; the voice-call
  // fields only from radio type 3 on.
  std::vector<RecordField> Fields();

  // Button functions 1 to 6, or 7 in image state 1, equal to value.
  std::int16_t IsButtonFunction(std::int32_t value);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  C_BF8_ELEMENT Spare577;
  C_BF8_ELEMENT MatchSyncThreshold;
  C_BF8_ELEMENT PLLBandwidth;
  C_BF8_ELEMENT PLLHighGain;
  C_BF8_ELEMENT PLLLowGain;
  C_BF8_ELEMENT DOSWindow;
  C_BF8_ELEMENT DOSIncrement;
  C_BF8_ELEMENT Lock1800Threshold;
  C_BF8_ELEMENT Lock1200Threshold;
  C_BF8_ELEMENT DOS1800Threshold;
  C_BF8_ELEMENT DOS1200Threshold;
  C_BF8_ELEMENT SelCall;
  C_BF8_ELEMENT CallAlert;
  C_BF8_ELEMENT RadioCheck;
  C_BF8_ELEMENT CallAlertVoice;
  C_BF8_ELEMENT QuickPTT;
  C_BF8_ELEMENT Spare587;
  C_BF8_ELEMENT RetryNumber;
  C_SCALED8_ELEMENT AckDisplayTime;
  C_SCALED8_ELEMENT IndReminderTime;
  C_SCALED8_ELEMENT IDDisplayTime;
  C_BF8_ELEMENT Spare590;
  C_BF8_ELEMENT Spare591;
  C_BF8_ELEMENT Spare592;
  C_BF8_ELEMENT Spare593;
  C_BF8_ELEMENT Spare594;
  C_BF8_ELEMENT Spare595;
  C_BF8_ELEMENT Spare596;

private:
  C_CODEPLUG_IMAGE* holder_;
};

class C_XKD_EMERGENCY_RECORD : public C_CODEPLUG_RECORD {
public:
  explicit C_XKD_EMERGENCY_RECORD(C_CODEPLUG_IMAGE* holder);
  C_XKD_EMERGENCY_RECORD(const C_XKD_EMERGENCY_RECORD&) = delete;
  C_XKD_EMERGENCY_RECORD& operator=(const C_XKD_EMERGENCY_RECORD&) = delete;
  ~C_XKD_EMERGENCY_RECORD() override;

  // Every field but the four spare ones.
  std::int16_t Validate(bool notify) override;
  // The revert channel against the channel pool, and the receive DKQ modes
  // of the channels when the emergency uses squelch mode 1. Without the
  // codeplug's context (a private copy) no rule can be applied: 1.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  void CopyFrom(C_XKD_EMERGENCY_RECORD& source);
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate, CopyFrom and Dump.
  std::array<RecordField, 26> Fields();

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  // byte 597
  C_BF8_ELEMENT EmerAlarm;
  C_BF8_ELEMENT EmerActivateAlert;
  C_BF8_ELEMENT Spare597;
  C_BF8_ELEMENT PoliteFirst;
  C_BF8_ELEMENT OnOffEnable;
  C_BF8_ELEMENT EmerMicGain;
  // byte 598
  C_BF8_ELEMENT Spare598;
  C_SCALED8_ELEMENT LongKeyPressDuration;
  // bytes 599 .. 601
  C_SCALED8_ELEMENT AckDelayDuration;
  C_BF8_ELEMENT PoliteTry;
  C_BF8_ELEMENT ImpoliteTry;
  // byte 602
  C_BF8_ELEMENT EmerExitAlert;
  C_BF8_ELEMENT EmerAckAlert;
  C_BF8_ELEMENT SilentEmergency;
  C_BF8_ELEMENT Squelch;
  C_BF8_ELEMENT Cycles;
  // byte 603
  C_SCALED8_ELEMENT TxTime;
  C_SCALED8_ELEMENT RxTime;
  // byte 604: a channel number of the channel pool, 0 for none
  C_BF8_ELEMENT RevertChannel;
  // byte 605
  C_BF8_ELEMENT MicSource;
  C_BF8_ELEMENT MicGainEnable;
  C_BF8_ELEMENT Mode;
  C_BF8_ELEMENT RevertReturn;
  C_BF8_ELEMENT Spare605;
  // bytes 606, 607
  C_SCALED8_ELEMENT QueueRejectTime;
  C_BF8_ELEMENT Spare607;

private:
  C_CODEPLUG_IMAGE* holder_;
};

// One status entry, three bytes at 610 + 3j.
struct STATUS_ENTRY {
  STATUS_ENTRY(C_CODEPLUG_IMAGE* holder, int entry);
  // The fields in order, for Validate and the copy.
  std::array<RecordField, 8> Fields();

  C_BF8_ELEMENT Digit1;
  C_BF8_ELEMENT Digit2;
  C_BF8_ELEMENT Digit3;
  C_BF8_ELEMENT EntryEnable;
  C_BF8_ELEMENT EntryFlag2;
  C_BF8_ELEMENT EntryFlag1;
  C_BF8_ELEMENT EntryFlag0;
  C_BF8_ELEMENT EntryValue;
};

class C_STATUS_RECORD : public C_CODEPLUG_RECORD {
public:
  explicit C_STATUS_RECORD(C_CODEPLUG_IMAGE* holder);
  C_STATUS_RECORD(const C_STATUS_RECORD&) = delete;
  C_STATUS_RECORD& operator=(const C_STATUS_RECORD&) = delete;
  ~C_STATUS_RECORD() override;

  // StatusFlag, DesignatedStatus and every entry field but EntryFlag0.
  std::int16_t Validate(bool notify) override;
  // The designated entry must be enabled (419); in image state 1 a button
  // with the status function needs an enabled entry (418).
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  void CopyFrom(C_STATUS_RECORD& source);
  // Its own fields in order (the entries have theirs).
  std::array<RecordField, 4> Fields();

  // Button functions 1 to 6, or 7 in image state 1, equal to value.
  std::int16_t IsButtonFunction(std::int32_t value);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  C_BF8_ELEMENT Spare608;
  C_BF8_ELEMENT Spare609;
  C_BF8_ELEMENT StatusFlag;
  C_BF8_ELEMENT DesignatedStatus;
  // Entries 0..7; always kStatusEntries of them.
  std::vector<STATUS_ENTRY> Entries;

private:
  C_CODEPLUG_IMAGE* holder_;
};

}  // namespace kvt
