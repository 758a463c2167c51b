// C_RADIO_WIDE_BLOCK: the radio-wide options of a QM470-family codeplug.
#pragma once
// The radio-wide block: the radio's own, channel-independent options at
// image 148..187 (start-up behaviour, timers, buttons and general-purpose
// lines, volumes, power levels, memory channels, microphone, external alarm
// and option-board interface). Its cross-check ties them to the channels,
// the scan lists, the emergency block and the option-board data, which it
// reaches through the check context of its holder (dm/rw_check.h).
//
// The second model has no such block; its radio-wide options are its own.
//
// A memberwise copy (the copy constructor) keeps the addresses and the
// holder: it reads and writes the same image bytes as the block it was copied
// from. The GP-lines window relies on that when it exchanges its fields.

#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_chan.h"
#include "dm/e_power.h"
#include "dm/e_scaled.h"
#include "dm/e_sgn8.h"

namespace kvt {

inline constexpr std::uint16_t kRadioWideBlockAddress = 148;
inline constexpr std::uint16_t kRadioWideBlockBytes = 40;
inline constexpr int kRadioWideButtons = 6;  // the buttons the rules look at (button 7 is apart)
inline constexpr int kGpLines = 6;

// Messages of the radio-wide cross-check.
enum : std::int16_t {
  MSG_RW_POWER_UP_CHANNEL_NOT_IN_POOL = 123,
  MSG_RW_MEMORY_CHANNEL_1_NOT_IN_POOL = 201,
  MSG_RW_MEMORY_CHANNEL_2_NOT_IN_POOL = 202,
  MSG_RW_BUTTON_NEEDS_GP_LINE = 139,
  MSG_RW_SCAN_BUTTON_NO_SCAN_LIST = 142,
  MSG_RW_MEMORY_CHANNEL_NO_BUTTON = 203,
  MSG_RW_SCAN_BUTTON_NO_AUTO_SCAN = 141,
  MSG_RW_ID_REPEAT_TIMES = 281,
  MSG_RW_EMERGENCY_BUTTON_RX_ONLY = 243,
  MSG_RW_GP_LINE_NO_OPTION_BOARD_CHANNEL = 263,
  MSG_RW_SERIAL_DOWNLOAD_NO_DATA = 397,
  MSG_RW_SERIAL_DOWNLOAD_NO_INTERFACE = 398,
};

class C_RADIO_WIDE_BLOCK : public C_CODEPLUG_RECORD {
public:
  // Builds the fields on the holder and sets "Number of channels" to 1.
  explicit C_RADIO_WIDE_BLOCK(C_CODEPLUG_IMAGE* holder);
  // Same addresses, same holder: the copy works on the same image bytes.
  C_RADIO_WIDE_BLOCK(const C_RADIO_WIDE_BLOCK&) = default;
  C_RADIO_WIDE_BLOCK& operator=(const C_RADIO_WIDE_BLOCK&) = delete;
  ~C_RADIO_WIDE_BLOCK() override;

  // IsValid of every field but the five reserved ones, all of them called.
  std::int16_t Validate(bool notify) override;
  // The radio-wide rules; each failed rule adds its message (severity 1).
  // 1 when none failed. The notify flag is not used.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // A record with this message number, severity 1, no arguments.
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  // Every one of the 69 fields from source (Get, Set), in declared order; the
  // source may lie on another holder.
  void CopyFrom(C_RADIO_WIDE_BLOCK& source);
  // 1 when one of button functions 1 to 6 is value (button 7 is not looked at).
  std::int16_t IsButtonFunction(std::int32_t value);
  // 1 when one of the six GP line functions is value.
  std::int16_t IsGpLineFunction(std::int32_t value);
  // One line per field but the reserved ones, value in decimal (scaled and
  // power fields in shown units).
  std::ostream& Dump(std::ostream& out);

  // Button function 1..6 (7 is Button7Function); a number outside 1..7
  // gives button 1.
  C_BF8_ELEMENT& ButtonFunction(int button);
  // GP line 1..6; a line outside 1..6 gives line 1.
  C_BF8_ELEMENT& GpPolarity(int line);
  C_BF8_ELEMENT& GpFunction(int line);
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  // 148
  C_BF8_ELEMENT SerialDownload;
  C_BF8_ELEMENT InternalOptionBoardId;
  C_BF8_ELEMENT PowerOnLastChannel;
  C_BF8_ELEMENT ToneSigPreDeemphasis;
  C_BF8_ELEMENT ForcedMonitorMode;
  C_BF8_ELEMENT HandsetAudio;
  // 149..150
  C_BF16_ELEMENT Password;
  // 151, 152, 153
  C_CHANNEL_NUMBER_ELEMENT DesignatedPowerUpChannel;
  C_BF8_ELEMENT NumberOfChannels;
  C_SCALED8_ELEMENT TxTotDuration;
  // 154
  C_BF8_ELEMENT ChannelSpacing20Khz;
  C_BF8_ELEMENT reservedFlag154;
  C_BF8_ELEMENT BusyLed;
  C_BF8_ELEMENT TxLed;
  C_SCALED8_ELEMENT RekeyInhibitDuration;
  // 155, 156, 157
  C_SCALED8_ELEMENT HoldTime;
  C_SCALED8_ELEMENT PeriodicIdRepeatTime;
  C_SCALED8_ELEMENT MinKeyupForIdRepeat;
  // 158
  C_BF8_ELEMENT HookType;
  C_SCALED8_ELEMENT AutoResetTime;
  // 159..164
  C_BF8_ELEMENT Button1Function;
  C_BF8_ELEMENT Button2Function;
  C_BF8_ELEMENT Button3Function;
  C_BF8_ELEMENT Button4Function;
  C_BF8_ELEMENT Button5Function;
  C_BF8_ELEMENT Button6Function;
  // 165..168
  C_BF8_ELEMENT FixedAlertVolume;
  C_SIGNED8_ELEMENT AlertVariableVolumeOffset;
  C_SIGNED8_ELEMENT SidetoneVariableVolumeOffset;
  C_BF8_ELEMENT RadioMinimumVolume;
  // 169, 170
  C_POWER_ELEMENT PowerLevel1;
  C_POWER_ELEMENT PowerLevel2;
  // 171
  C_BF8_ELEMENT reservedFlag171;
  C_BF8_ELEMENT RxAudioOut;
  C_BF8_ELEMENT ExternalAlarmOption;
  C_SCALED8_ELEMENT ExternalAlarmDuration;
  // 172..177: bit 7 the polarity, bits 6-0 the function of GP line 1..6
  C_BF8_ELEMENT GP1Polarity;
  C_BF8_ELEMENT GP2Polarity;
  C_BF8_ELEMENT GP3Polarity;
  C_BF8_ELEMENT GP4Polarity;
  C_BF8_ELEMENT GP5Polarity;
  C_BF8_ELEMENT GP6Polarity;
  C_BF8_ELEMENT GP1Function;
  C_BF8_ELEMENT GP2Function;
  C_BF8_ELEMENT GP3Function;
  C_BF8_ELEMENT GP4Function;
  C_BF8_ELEMENT GP5Function;
  C_BF8_ELEMENT GP6Function;
  // 178, 179: 7-bit channel numbers, so always a channel 1..128
  C_BF8_ELEMENT UserProgMemoryChannel1;
  C_CHANNEL_NUMBER_ELEMENT MemoryChannel1;
  C_BF8_ELEMENT UserProgMemoryChannel2;
  C_CHANNEL_NUMBER_ELEMENT MemoryChannel2;
  // 180 (and 182 bit 4, declared here)
  C_BF8_ELEMENT MicrophoneGainEnable;
  C_BF8_ELEMENT MicrophoneGain;
  C_BF8_ELEMENT IgnitionOveride;
  C_SCALED8_ELEMENT GpReadDelay;
  // 181
  C_BF8_ELEMENT OptionBoardSerialBusId;
  // 182
  C_BF8_ELEMENT ExternalAlarmDelay;
  C_BF8_ELEMENT AccessoryMicEnable;
  C_BF8_ELEMENT PowerUpMode;
  C_BF8_ELEMENT StunState;
  // 183
  C_SCALED8_ELEMENT FeatureTimeOutTime;
  C_BF8_ELEMENT AuthRequestMonitorTime;
  // 184
  C_BF8_ELEMENT Button7Function;
  // 185
  C_BF8_ELEMENT OptionBoardInterfaceType;
  C_BF8_ELEMENT OptionBoardButton;
  C_BF8_ELEMENT reservedField185;
  // 186, 187
  C_BF8_ELEMENT reservedByte186;
  C_BF8_ELEMENT reservedByte187;

private:
  C_CODEPLUG_IMAGE* holder_;
};

}  // namespace kvt
