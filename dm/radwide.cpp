/*
 * Works on the radio-wide options as bit fields laid over 40 bytes of the holder's image, so
 * setting a field changes the image itself. Validate looks at one field at a time; CrossCheck then
 * compares fields with each other and, through the holder's check context, with channels, scan
 * lists, emergency block and option-board data. Neither calls the other, so a full check needs
 * both. CopyFrom and Dump walk the same fields by hand-written lists, and a new field has to be
 * entered in the constructor and in each list that should cover it.
 */
#include "dm/radwide.h"

#include <array>
#include <initializer_list>
#include <string>

#include "dm/channel.h"
#include "dm/emergncy.h"
#include "dm/rw_check.h"
#include "dm/scan_con.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;
// Goes in the step argument of the one-bit fields, except RxAudioOut and OptionBoardButton, which
// pass 1 there.
constexpr std::int32_t kFlag = -1;

// Turns an offset within the block into an image address: At(6) is 148 + 6 = 154. The cast is
// needed because the sum of two 16-bit values is an int. Offsets run from 0 to 39.
constexpr std::uint16_t At(std::uint16_t offset) {
  return static_cast<std::uint16_t>(kRadioWideBlockAddress + offset);
}

// Interface types of the option board: which option-board area a serial
// download needs.
constexpr std::int32_t kInterfaceInternal = 1;
// The interface field has two bits, so it can also hold 0 and 3; rule 13 of CrossCheck rejects
// both when serial download is on.
constexpr std::int32_t kInterfaceData = 2;

// The button and GP line functions the rules are about.
constexpr std::int32_t kButtonNeedsGpLine = 5;
// Rule 4 wants this function on at least one GP line as soon as a button has function 5; it does
// not matter which line or which button.
constexpr std::int32_t kGpLineForButton = 4;
// Rule 5 treats the two scan functions alike, but rule 8 applies only when B is assigned and A is
// not, so they can't be swapped.
constexpr std::int32_t kButtonScanA = 9;
constexpr std::int32_t kButtonScanB = 10;
constexpr std::int32_t kButtonMemoryChannel1 = 11;
constexpr std::int32_t kButtonMemoryChannel2 = 12;
// Equal to kButtonNeedsGpLine but from another numbering: this one is compared with GP line
// functions, that one with button functions.
constexpr std::int32_t kGpLineOptionBoard = 5;

// Label, value and line end; the label is the name padded to 32 characters.
void Line(std::ostream& out, const char* name, C_CODEPLUG_ELEMENT& element) {
  // A name of 32 characters or more is neither padded nor cut. "Password" has 8 characters and
  // gets 24 spaces, so that after "= " its value starts at the same column as the others.
  std::string label(name);
  if (label.size() < 32) label.resize(32, ' ');
  label += "= ";
  DumpLine(out, label.c_str(), element);
}

// True when every byte from first to last (inclusive) of buffer is 0.
bool AllZero(const std::uint8_t* buffer, std::size_t first, std::size_t last) {
  // The caller must keep last below the buffer's size, as the length is not known here. With first
  // above last no byte is looked at and the answer is true.
  for (std::size_t i = first; i <= last; ++i) {
    if (buffer[i] != 0) return false;
  }
  return true;
}

}  // namespace

// Fields that share a byte are kept apart by their masks: byte 154 is split into 0x80, 0x40, 0x20,
// 0x10 and 0x0F. Together the masks cover every bit of the 40 bytes without overlap. The upper
// limit of a scaled field is its factor times the largest raw value of its mask, to the nearest
// step: 255 x 1.05 = 267.75 gives 268, 63 x 1.05 = 66.15 gives 66, and 255 x 8.24 = 2101.2 gives
// 2104 in steps of 8. If a mask or factor changes, the limit must follow.
C_RADIO_WIDE_BLOCK::C_RADIO_WIDE_BLOCK(C_CODEPLUG_IMAGE* holder)
    : SerialDownload(holder, At(0), kId, 0, 1, kFlag, 0x80),
      InternalOptionBoardId(holder, At(0), kId, 0, 7, 1, 0x70),
      PowerOnLastChannel(holder, At(0), kId, 0, 1, kFlag, 0x08),
      ToneSigPreDeemphasis(holder, At(0), kId, 0, 1, kFlag, 0x04),
      ForcedMonitorMode(holder, At(0), kId, 0, 1, kFlag, 0x02),
      HandsetAudio(holder, At(0), kId, 0, 1, kFlag, 0x01),
      Password(holder, At(1), kId, 0, 65535, 1, 0xFFFF),
      DesignatedPowerUpChannel(holder, At(3), kId, 1, 128, 1, 0xFF),
      NumberOfChannels(holder, At(4), kId, 0, 128, 1, 0xFF),
      TxTotDuration(holder, At(5), 1.05, kId, 0, 268, 1, 0xFF),
      ChannelSpacing20Khz(holder, At(6), kId, 0, 1, kFlag, 0x80),
      reservedFlag154(holder, At(6), kId, 0, 1, kFlag, 0x40),
      BusyLed(holder, At(6), kId, 0, 1, kFlag, 0x20),
      TxLed(holder, At(6), kId, 0, 1, kFlag, 0x10),
      RekeyInhibitDuration(holder, At(6), 1.05, kId, 0, 16, 1, 0x0F),
      HoldTime(holder, At(7), 8.24, kId, 0, 2104, 8, 0xFF),
      PeriodicIdRepeatTime(holder, At(8), 1.05, kId, 0, 268, 1, 0xFF),
      MinKeyupForIdRepeat(holder, At(9), 1.05, kId, 0, 268, 1, 0xFF),
      HookType(holder, At(10), kId, 0, 3, 1, 0xC0),
      AutoResetTime(holder, At(10), 1.05, kId, 0, 66, 1, 0x3F),
      Button1Function(holder, At(11), kId, 0, 255, 1, 0xFF),
      Button2Function(holder, At(12), kId, 0, 255, 1, 0xFF),
      Button3Function(holder, At(13), kId, 0, 255, 1, 0xFF),
      Button4Function(holder, At(14), kId, 0, 255, 1, 0xFF),
      Button5Function(holder, At(15), kId, 0, 255, 1, 0xFF),
      Button6Function(holder, At(16), kId, 0, 255, 1, 0xFF),
      FixedAlertVolume(holder, At(17), kId, 0, 255, 1, 0xFF),
      AlertVariableVolumeOffset(holder, At(18), kId, -128, 127, 1, 0xFF),
      SidetoneVariableVolumeOffset(holder, At(19), kId, -128, 127, 1, 0xFF),
      RadioMinimumVolume(holder, At(20), kId, 0, 255, 1, 0xFF),
      PowerLevel1(holder, At(21), kId, 5, 30, 1, 0xFF),
      PowerLevel2(holder, At(22), kId, 5, 30, 1, 0xFF),
      reservedFlag171(holder, At(23), kId, 0, 1, kFlag, 0x80),
      RxAudioOut(holder, At(23), kId, 0, 1, 1, 0x40),
      ExternalAlarmOption(holder, At(23), kId, 0, 3, 1, 0x30),
      ExternalAlarmDuration(holder, At(23), 2.1, kId, 2, 32, 2, 0x0F),
      GP1Polarity(holder, At(24), kId, 0, 1, kFlag, 0x80),
      GP2Polarity(holder, At(25), kId, 0, 1, kFlag, 0x80),
      GP3Polarity(holder, At(26), kId, 0, 1, kFlag, 0x80),
      GP4Polarity(holder, At(27), kId, 0, 1, kFlag, 0x80),
      GP5Polarity(holder, At(28), kId, 0, 1, kFlag, 0x80),
      GP6Polarity(holder, At(29), kId, 0, 1, kFlag, 0x80),
      GP1Function(holder, At(24), kId, 0, 127, 1, 0x7F),
      GP2Function(holder, At(25), kId, 0, 127, 1, 0x7F),
      GP3Function(holder, At(26), kId, 0, 127, 1, 0x7F),
      GP4Function(holder, At(27), kId, 0, 127, 1, 0x7F),
      GP5Function(holder, At(28), kId, 0, 127, 1, 0x7F),
      GP6Function(holder, At(29), kId, 0, 127, 1, 0x7F),
      UserProgMemoryChannel1(holder, At(30), kId, 0, 1, kFlag, 0x80),
      MemoryChannel1(holder, At(30), kId, 1, 128, 1, 0x7F),
      UserProgMemoryChannel2(holder, At(31), kId, 0, 1, kFlag, 0x80),
      MemoryChannel2(holder, At(31), kId, 1, 128, 1, 0x7F),
      MicrophoneGainEnable(holder, At(32), kId, 0, 1, kFlag, 0x80),
      MicrophoneGain(holder, At(32), kId, 0, 7, 1, 0x70),
      IgnitionOveride(holder, At(34), kId, 0, 1, kFlag, 0x10),
      GpReadDelay(holder, At(32), 263.68, kId, 0, 3960, 264, 0x0F),
      OptionBoardSerialBusId(holder, At(33), kId, 0, 255, 1, 0xFF),
      ExternalAlarmDelay(holder, At(34), kId, 0, 3, 1, 0xC0),
      AccessoryMicEnable(holder, At(34), kId, 0, 1, kFlag, 0x20),
      PowerUpMode(holder, At(34), kId, 0, 7, 1, 0x0E),
      StunState(holder, At(34), kId, 0, 1, kFlag, 0x01),
      FeatureTimeOutTime(holder, At(35), 2.1, kId, 0, 32, 2, 0xF0),
      AuthRequestMonitorTime(holder, At(35), kId, 0, 15, 1, 0x0F),
      Button7Function(holder, At(36), kId, 0, 255, 1, 0xFF),
      OptionBoardInterfaceType(holder, At(37), kId, 0, 3, 1, 0xC0),
      OptionBoardButton(holder, At(37), kId, 0, 1, 1, 0x20),
      reservedField185(holder, At(37), kId, 0, 31, 1, 0x1F),
      reservedByte186(holder, At(38), kId, 0, 255, 1, 0xFF),
      reservedByte187(holder, At(39), kId, 0, 255, 1, 0xFF),
      holder_(holder) {
  // Replaces whatever count the image holds at byte 152 each time a block is built from a holder.
  // The copy constructor does not run this body, so a memberwise copy leaves the count alone.
  NumberOfChannels.Set(1);
}

// The holder is not owned: holder_ is a plain pointer and nothing here deletes it.
C_RADIO_WIDE_BLOCK::~C_RADIO_WIDE_BLOCK() = default;

// Lets loops reach the separately named fields by number. The numbers hide a gap in the image:
// buttons 1 to 6 lie at 159..164, button 7 at 184. The result is the member itself, so setting it
// changes this block.
C_BF8_ELEMENT& C_RADIO_WIDE_BLOCK::ButtonFunction(int button) {
  switch (button) {
    case 2: return Button2Function;
    case 3: return Button3Function;
    case 4: return Button4Function;
    case 5: return Button5Function;
    case 6: return Button6Function;
    case 7: return Button7Function;
    default: return Button1Function;
  }
}

C_BF8_ELEMENT& C_RADIO_WIDE_BLOCK::GpPolarity(int line) {
  switch (line) {
    case 2: return GP2Polarity;
    case 3: return GP3Polarity;
    case 4: return GP4Polarity;
    case 5: return GP5Polarity;
    case 6: return GP6Polarity;
    default: return GP1Polarity;
  }
}

C_BF8_ELEMENT& C_RADIO_WIDE_BLOCK::GpFunction(int line) {
  switch (line) {
    case 2: return GP2Function;
    case 3: return GP3Function;
    case 4: return GP4Function;
    case 5: return GP5Function;
    case 6: return GP6Function;
    default: return GP1Function;
  }
}

// Tests each field against its own range only; whether the values fit together is left to
// CrossCheck.
std::int16_t C_RADIO_WIDE_BLOCK::Validate(bool notify) {
  // The reserved fields carry whatever the radio holds and are not checked.
  C_CODEPLUG_ELEMENT* const fields[] = {
      &SerialDownload,
      &InternalOptionBoardId,
      &PowerOnLastChannel,
      &ToneSigPreDeemphasis,
      &ForcedMonitorMode,
      &HandsetAudio,
      &Password,
      &DesignatedPowerUpChannel,
      &NumberOfChannels,
      &TxTotDuration,
      &ChannelSpacing20Khz,
      &BusyLed,
      &TxLed,
      &RekeyInhibitDuration,
      &HoldTime,
      &PeriodicIdRepeatTime,
      &MinKeyupForIdRepeat,
      &HookType,
      &AutoResetTime,
      &Button1Function,
      &Button2Function,
      &Button3Function,
      &Button4Function,
      &Button5Function,
      &Button6Function,
      &FixedAlertVolume,
      &AlertVariableVolumeOffset,
      &SidetoneVariableVolumeOffset,
      &RadioMinimumVolume,
      &PowerLevel1,
      &PowerLevel2,
      &RxAudioOut,
      &ExternalAlarmOption,
      &ExternalAlarmDuration,
      &GP1Polarity,
      &GP2Polarity,
      &GP3Polarity,
      &GP4Polarity,
      &GP5Polarity,
      &GP6Polarity,
      &GP1Function,
      &GP2Function,
      &GP3Function,
      &GP4Function,
      &GP5Function,
      &GP6Function,
      &UserProgMemoryChannel1,
      &MemoryChannel1,
      &UserProgMemoryChannel2,
      &MemoryChannel2,
      &MicrophoneGainEnable,
      &MicrophoneGain,
      &IgnitionOveride,
      &GpReadDelay,
      &OptionBoardSerialBusId,
      &ExternalAlarmDelay,
      &AccessoryMicEnable,
      &PowerUpMode,
      &StunState,
      &FeatureTimeOutTime,
      &AuthRequestMonitorTime,
      &Button7Function,
      &OptionBoardInterfaceType,
      &OptionBoardButton,
  };
  // There is no early exit, so with notify set one call lets every field speak up, not just the
  // first bad one. A result other than 1 counts as invalid.
  std::int16_t valid = 1;
  for (C_CODEPLUG_ELEMENT* field : fields) {
    if (field->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

void C_RADIO_WIDE_BLOCK::CopyFrom(C_RADIO_WIDE_BLOCK& source) {
  // Compares the block objects, not their images: a memberwise copy of this block passes the test
  // and is then copied field by field onto the same bytes.
  if (&source == this) return;
  // Takes both sides as the base class, so one helper serves the flag, scaled, signed, power and
  // channel fields alike. The two arguments must be the same field of the two blocks; nothing here
  // checks that.
  auto copy = [](C_CODEPLUG_ELEMENT& to, C_CODEPLUG_ELEMENT& from) { to.CopyStored(from); };
  copy(SerialDownload, source.SerialDownload);
  copy(InternalOptionBoardId, source.InternalOptionBoardId);
  copy(PowerOnLastChannel, source.PowerOnLastChannel);
  copy(ToneSigPreDeemphasis, source.ToneSigPreDeemphasis);
  copy(ForcedMonitorMode, source.ForcedMonitorMode);
  copy(HandsetAudio, source.HandsetAudio);
  copy(Password, source.Password);
  copy(DesignatedPowerUpChannel, source.DesignatedPowerUpChannel);
  copy(NumberOfChannels, source.NumberOfChannels);
  copy(TxTotDuration, source.TxTotDuration);
  copy(ChannelSpacing20Khz, source.ChannelSpacing20Khz);
  // Reserved fields are copied although Validate skips them. Without this line bit 6 of byte 154
  // would keep the target's old value.
  copy(reservedFlag154, source.reservedFlag154);
  copy(BusyLed, source.BusyLed);
  copy(TxLed, source.TxLed);
  copy(RekeyInhibitDuration, source.RekeyInhibitDuration);
  copy(HoldTime, source.HoldTime);
  copy(PeriodicIdRepeatTime, source.PeriodicIdRepeatTime);
  copy(MinKeyupForIdRepeat, source.MinKeyupForIdRepeat);
  copy(HookType, source.HookType);
  copy(AutoResetTime, source.AutoResetTime);
  for (int b = 1; b <= kRadioWideButtons; ++b) copy(ButtonFunction(b), source.ButtonFunction(b));
  copy(FixedAlertVolume, source.FixedAlertVolume);
  copy(AlertVariableVolumeOffset, source.AlertVariableVolumeOffset);
  copy(SidetoneVariableVolumeOffset, source.SidetoneVariableVolumeOffset);
  copy(RadioMinimumVolume, source.RadioMinimumVolume);
  copy(PowerLevel1, source.PowerLevel1);
  copy(PowerLevel2, source.PowerLevel2);
  copy(reservedFlag171, source.reservedFlag171);
  copy(RxAudioOut, source.RxAudioOut);
  copy(ExternalAlarmOption, source.ExternalAlarmOption);
  copy(ExternalAlarmDuration, source.ExternalAlarmDuration);
  // Each line's byte is carried over in two parts, bit 7 in this pass and bits 6-0 in the next;
  // dropping one pass would mix the source's half with the target's.
  for (int g = 1; g <= kGpLines; ++g) copy(GpPolarity(g), source.GpPolarity(g));
  for (int g = 1; g <= kGpLines; ++g) copy(GpFunction(g), source.GpFunction(g));
  copy(UserProgMemoryChannel1, source.UserProgMemoryChannel1);
  copy(MemoryChannel1, source.MemoryChannel1);
  copy(UserProgMemoryChannel2, source.UserProgMemoryChannel2);
  copy(MemoryChannel2, source.MemoryChannel2);
  copy(MicrophoneGainEnable, source.MicrophoneGainEnable);
  copy(MicrophoneGain, source.MicrophoneGain);
  copy(IgnitionOveride, source.IgnitionOveride);
  copy(GpReadDelay, source.GpReadDelay);
  copy(OptionBoardSerialBusId, source.OptionBoardSerialBusId);
  copy(ExternalAlarmDelay, source.ExternalAlarmDelay);
  copy(AccessoryMicEnable, source.AccessoryMicEnable);
  copy(PowerUpMode, source.PowerUpMode);
  copy(StunState, source.StunState);
  copy(FeatureTimeOutTime, source.FeatureTimeOutTime);
  copy(AuthRequestMonitorTime, source.AuthRequestMonitorTime);
  // The button loop above ends at kRadioWideButtons, which is 6, so button 7 needs its own line.
  copy(Button7Function, source.Button7Function);
  copy(OptionBoardInterfaceType, source.OptionBoardInterfaceType);
  copy(OptionBoardButton, source.OptionBoardButton);
  copy(reservedField185, source.reservedField185);
  copy(reservedByte186, source.reservedByte186);
  copy(reservedByte187, source.reservedByte187);
}

// Since button 7 is left out, a function found only there neither triggers a rule nor satisfies
// one: memory channel 1 made user-programmable with function 11 on button 7 alone still fails rule
// 6. Several buttons with the same function count as one.
std::int16_t C_RADIO_WIDE_BLOCK::IsButtonFunction(std::int32_t value) {
  for (int b = 1; b <= kRadioWideButtons; ++b) {
    if (ButtonFunction(b).IsEqual(value)) return 1;
  }
  return 0;
}

// Polarity plays no part, as only bits 6-0 are compared: bytes 0x04 and 0x84 both count as
// function 4.
std::int16_t C_RADIO_WIDE_BLOCK::IsGpLineFunction(std::int32_t value) {
  for (int g = 1; g <= kGpLines; ++g) {
    if (GpFunction(g).IsEqual(value)) return 1;
  }
  return 0;
}

// Hands the number on unchanged to the base class. The rules of CrossCheck come here through their
// fail helper.
void C_RADIO_WIDE_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

// Runs all the rules in order, and a failed one does not stop the rest, so one call can log
// several messages. Field ranges are not tested here. Rule 9 also fails on equal times: a minimum
// key-up and a repeat time that are both 0 give a message.
std::int16_t C_RADIO_WIDE_BLOCK::CrossCheck(C_VALIDATION_LOG& log, bool) {
  std::int16_t result = 1;
  // Logs and lowers the result together, so no rule can do one without the other. Nothing sets the
  // result back to 1.
  auto fail = [&](std::int16_t message) {
    Report(message, log);
    result = 0;
  };
  // Without a context (a private copy) only the rules about the block's own
  // fields can be applied; the others pass.
  C_RADIO_WIDE_CHECK_CONTEXT* context = RadioWideCheckContextOf(holder_);
  // The 0 used without a context is no real channel count. Each rule that compares with it must
  // test context first, or every memory channel would seem to lie beyond the pool.
  const std::int32_t channels = context ? context->ChannelCount() : 0;

  // One pass over the channels for rules 8, 10 and 11.
  bool anyRxOnly = false;
  // These start as false and stay so for an empty pool, which makes rules 8 and 11 fail when their
  // button or line function is assigned, while rule 10 finds no receive-only channel.
  bool anyOptionBoard = false;
  bool anyAutoScan = false;
  if (context) {
    // Channels are numbered from 1, so the last one is channels itself.
    for (std::int32_t c = 1; c <= channels; ++c) {
      C_CHANNEL_RECORD* channel = context->Channel(static_cast<std::uint16_t>(c));
      // A channel the context can't give is passed over and counts for none of the three flags.
      if (!channel) continue;
      if (channel->RxOnly.IsEqual(1)) anyRxOnly = true;
      if (channel->OptionBoardEnable.IsEqual(1)) anyOptionBoard = true;
      if (channel->AutoScan.IsEqual(1)) anyAutoScan = true;
    }
  }

  // 1: power up on a designated channel that does not exist (none included)
  if (context && PowerOnLastChannel.IsEqual(1) && DesignatedPowerUpChannel.Value() > channels) {
    // With 10 channels a designated channel of 11 fails and 10 passes. The lowest valid number is
    // 1, so an empty pool fails whatever valid channel is chosen.
    fail(MSG_RW_POWER_UP_CHANNEL_NOT_IN_POOL);
  }
  // 2, 3: memory channels beyond the pool
  if (context && MemoryChannel1.Value() > channels) fail(MSG_RW_MEMORY_CHANNEL_1_NOT_IN_POOL);
  // Both memory channels are tested whether or not a button uses them or the user may program
  // them. As their values start at 1, an empty pool gives both messages.
  if (context && MemoryChannel2.Value() > channels) fail(MSG_RW_MEMORY_CHANNEL_2_NOT_IN_POOL);
  // 4
  if (IsButtonFunction(kButtonNeedsGpLine) && !IsGpLineFunction(kGpLineForButton)) {
    fail(MSG_RW_BUTTON_NEEDS_GP_LINE);
  }
  // 5: a scan button with nothing to scan in either list
  if (context && (IsButtonFunction(kButtonScanB) || IsButtonFunction(kButtonScanA))) {
    C_SCAN_CONFIGURATION* a = context->ScanConfiguration(0);
    C_SCAN_CONFIGURATION* b = context->ScanConfiguration(1);
    // Both configurations are needed for a verdict; if one is missing the rule passes.
    if (a && b) {
      bool allNone = true;
      for (C_SCAN_CONFIGURATION* scan : {a, b}) {
        for (int entry = 1; entry <= kScanListEntries; ++entry) {
          // One real channel in either list is enough to pass, since allNone can only go from true
          // to false.
          if (scan->ListEntry(entry).IsNotEqual(kNoChannel)) allNone = false;
        }
      }
      if (allNone) fail(MSG_RW_SCAN_BUTTON_NO_SCAN_LIST);
    }
  }
  // 6, 7: a user-programmable memory channel needs its button
  if (UserProgMemoryChannel1.IsEqual(1) && !IsButtonFunction(kButtonMemoryChannel1)) {
    fail(MSG_RW_MEMORY_CHANNEL_NO_BUTTON);
  }
  if (UserProgMemoryChannel2.IsEqual(1) && !IsButtonFunction(kButtonMemoryChannel2)) {
    // The same message number as for memory channel 1, so when both rules fail the log holds it
    // twice and does not tell them apart.
    fail(MSG_RW_MEMORY_CHANNEL_NO_BUTTON);
  }
  // 8
  if (context && IsButtonFunction(kButtonScanB) && !IsButtonFunction(kButtonScanA) && !anyAutoScan) {
    // Here only function 10 is assigned, so at least one channel must have AutoScan set. With
    // function 9 on another of the six buttons the rule does not apply.
    fail(MSG_RW_SCAN_BUTTON_NO_AUTO_SCAN);
  }
  // 9
  if (MinKeyupForIdRepeat.Value() >= PeriodicIdRepeatTime.Value()) fail(MSG_RW_ID_REPEAT_TIMES);
  // 10: an emergency button that would transmit on a receive-only channel
  if (context && IsButtonFunction(kEmergencyButtonFunction)) {
    C_EMERGENCY_BLOCK* emergency = context->EmergencyBlock();
    // Either value being nonzero is enough to go on. With both at 0, or with no emergency block,
    // the rule passes.
    if (emergency && (emergency->TxTime.IsNotEqual(0) || emergency->EncodeEnable.IsNotEqual(0))) {
      bool rxOnly = false;
      if (emergency->ChannelRevertEnable.IsEqual(1)) {
        // Only a channel of the pool; the emergency block reports one beyond it.
        const std::int32_t revert = emergency->RevertChannel.Value() + 1;
        // RevertChannel counts from 0 and the pool from 1: a stored 4 means channel 5. A number
        // outside the pool leaves rxOnly false, so it is not reported a second time here.
        if (revert >= 1 && revert <= channels) {
          C_CHANNEL_RECORD* channel = context->Channel(static_cast<std::uint16_t>(revert));
          rxOnly = channel && channel->RxOnly.IsEqual(1);
        }
      } else {
        // Without a revert channel no single channel can be singled out, so one receive-only
        // channel anywhere in the pool fails the rule.
        rxOnly = anyRxOnly;
      }
      if (rxOnly) fail(MSG_RW_EMERGENCY_BUTTON_RX_ONLY);
    }
  }
  // 11
  if (context && IsGpLineFunction(kGpLineOptionBoard) && !anyOptionBoard) {
    // A single channel with OptionBoardEnable set satisfies the rule, whichever line has the
    // function.
    fail(MSG_RW_GP_LINE_NO_OPTION_BOARD_CHANNEL);
  }
  // 12: a serial download with no option-board data to download
  const bool serialDownload = SerialDownload.IsEqual(1) != 0;
  // The value decides which of the last two rules can apply: 1 and 2 lead to rule 12, 0 and 3 to
  // rule 13. They can't both fail in one call.
  const std::int32_t interface = OptionBoardInterfaceType.Value();
  if (context && serialDownload && (interface == kInterfaceInternal || interface == kInterfaceData)) {
    std::array<std::uint8_t, 65> buffer{};  // the larger of the two areas
    // Stays false when StoreOptionBoard returns anything but 1, so an area that could not be
    // fetched is not reported as empty.
    bool empty = false;
    if (interface == kInterfaceInternal) {
      // identifier at 0, data bytes 1..21
      if (context->StoreOptionBoard(kInternalOptionBoardTransfer, std::span(buffer).first(22)) == 1) {
        // The identifier at 0 is left out because a nonzero one would make an area without data
        // look filled.
        empty = AllZero(buffer.data(), 1, 21);
      }
    } else {
      // identifier at 0, length at 1, data bytes 2..64
      if (context->StoreOptionBoard(kOptionBoardDataTransfer, std::span(buffer).first(65)) == 1) {
        // Identifier and length are both skipped: a nonzero length followed by 63 zero bytes still
        // counts as no data.
        empty = AllZero(buffer.data(), 2, 64);
      }
    }
    if (empty) fail(MSG_RW_SERIAL_DOWNLOAD_NO_DATA);
  }
  // 13
  if (serialDownload && interface != kInterfaceInternal && interface != kInterfaceData) {
    // Needs only the block's own fields, so it also applies to a private copy without a context.
    fail(MSG_RW_SERIAL_DOWNLOAD_NO_INTERFACE);
  }
  return result;
}

std::ostream& C_RADIO_WIDE_BLOCK::Dump(std::ostream& out) {
  Line(out, "Serial download", SerialDownload);
  Line(out, "Internal option board Id", InternalOptionBoardId);
  Line(out, "Power on last channel", PowerOnLastChannel);
  Line(out, "Tone sig. Pre-/Deemphasis", ToneSigPreDeemphasis);
  Line(out, "Forced monitor mode", ForcedMonitorMode);
  Line(out, "Handset audio", HandsetAudio);
  Line(out, "Password", Password);
  Line(out, "Designated power up channel", DesignatedPowerUpChannel);
  Line(out, "Number of channels", NumberOfChannels);
  Line(out, "Tx TOT duration", TxTotDuration);
  Line(out, "Channel spacing 20Khz", ChannelSpacing20Khz);
  Line(out, "Busy led", BusyLed);
  Line(out, "Tx led", TxLed);
  Line(out, "Rekey inhibit duration", RekeyInhibitDuration);
  Line(out, "Hold time", HoldTime);
  Line(out, "Periodic Id repeat time", PeriodicIdRepeatTime);
  Line(out, "Min. keyup for Id repeat", MinKeyupForIdRepeat);
  Line(out, "Hook type", HookType);
  Line(out, "Auto reset time", AutoResetTime);
  // Goes one past kRadioWideButtons to print button 7 next to the others, where CopyFrom handles
  // it apart. Raising that constant would make this loop ask for button 8 and print button 1
  // again.
  for (int b = 1; b <= kRadioWideButtons + 1; ++b) {
    const std::string name = "Button " + std::to_string(b) + " function";
    Line(out, name.c_str(), ButtonFunction(b));
  }
  Line(out, "Fixed alert volume", FixedAlertVolume);
  Line(out, "Alert variable volume offset", AlertVariableVolumeOffset);
  Line(out, "Sidetone variable volume offset", SidetoneVariableVolumeOffset);
  Line(out, "Radio minimum volume", RadioMinimumVolume);
  Line(out, "Power level 1", PowerLevel1);
  Line(out, "Power level 2", PowerLevel2);
  Line(out, "RX audio out", RxAudioOut);
  Line(out, "External alarm option", ExternalAlarmOption);
  Line(out, "External alarm duration", ExternalAlarmDuration);
  for (int g = 1; g <= kGpLines; ++g) {
    const std::string gp = "GP" + std::to_string(g);
    // The joined string is a temporary that lives until the end of the statement, long enough for
    // Line to copy the name.
    Line(out, (gp + " polarity").c_str(), GpPolarity(g));
    Line(out, (gp + " function").c_str(), GpFunction(g));
  }
  Line(out, "User prog. memory channel 1", UserProgMemoryChannel1);
  Line(out, "Memory channel 1", MemoryChannel1);
  Line(out, "User prog. memory channel 2", UserProgMemoryChannel2);
  Line(out, "Memory cannel 2", MemoryChannel2);
  Line(out, "Microphone gain enable", MicrophoneGainEnable);
  Line(out, "Microphone gain", MicrophoneGain);
  Line(out, "GP read delay", GpReadDelay);
  Line(out, "Option board serial bus Id", OptionBoardSerialBusId);
  Line(out, "External Alarm Delay", ExternalAlarmDelay);
  Line(out, "Accessory Mic. enable", AccessoryMicEnable);
  Line(out, "Ignition overide", IgnitionOveride);
  Line(out, "Power up mode", PowerUpMode);
  Line(out, "Stun state", StunState);
  Line(out, "Feature time out time", FeatureTimeOutTime);
  Line(out, "Auth. request monitor time", AuthRequestMonitorTime);
  // The last two labels bring their own tabs and equals sign, so they go straight to DumpLine;
  // Line would add padding and a second "= ".
  DumpLine(out, "Option Board Interface type\t  = ", OptionBoardInterfaceType);
  DumpLine(out, "Option Board Button \t  \t\t  = ", OptionBoardButton);
  return out;
}

}  // namespace kvt
