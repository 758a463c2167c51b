#pragma once
// The radio-wide block of a QM230-family codeplug (image 308..337): the
// radio's channel-independent options, the button functions and the
// general-purpose lines, and the channel count of the channel table (byte
// 312). Its cross-check ties the channel fields, buttons and lines to each
// other and to the channel count.
//
//   308  spare(7) OPTION_BOARD(6-4) POWER_UP_MODE spare(2) FORCED_MONITOR_MODE
//        HANDSET_AUDIO
//   309..310 spare word, 311 POWER_UP_CHANNEL, 312 channel count, 313 TX_TOT
//   314  CHAN_SPACING_20KHZ DECODE_LED CHAN_BUSY_LED TX_LED TX_TOT_REKEY(3-0)
//   315  HOLD_TIME, 316 HOOK(7-6) AUTORESET_TIME(5-0)
//   317..319 BUTTON1..BUTTON6 (high nibble first)
//   320..323 FIXED_VOL VARI_VOL SIDE_VOL MIN_VOL, 324..325 RF_POWER_1, _2
//   326  MIC_VOL(7-6) EXT_ALARM_MODE(5-4) EXT_ALARM_DURATION(3-0)
//   327..332 GPn_LEVEL(7) GPn_MODE(6-0)
//   333..334 MEMORY_CHANNELn_PROGRAM(7) MEMORY_CHANNELn(6-0)
//   335  spare(7) RX_AUDIO(6-5) spare(4) PWR_UP_DELAY(3-0), 336..337 spare

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"
#include "dm/e_chan.h"
#include "dm/e_power.h"
#include "dm/e_scaled.h"
#include "dm/e_sgn8.h"
#include "dm/e_tone.h"

namespace kvt {

inline constexpr std::uint16_t kQm230RadioWideFirst = 308;
inline constexpr std::uint16_t kQm230RadioWideLast = 337;
inline constexpr std::uint16_t kQm230ChannelCountAddress = 312;

// The messages of the radio-wide cross-check.
enum : std::int16_t {
  MSG_QM230_POWER_UP_CHANNEL = 122,
  MSG_QM230_MEMORY_CHANNEL1 = 200,
  MSG_QM230_MEMORY_CHANNEL2 = 201,
  MSG_QM230_MEMORY_PROGRAM_BUTTON = 202,
  MSG_QM230_BUTTON5_WITHOUT_LINE6 = 197,
  MSG_QM230_LINE6_WITHOUT_BUTTON5 = 196,
  MSG_QM230_BUTTON6_WITHOUT_LINE7 = 195,
  MSG_QM230_LINE7_WITHOUT_BUTTON6 = 194,
  MSG_QM230_OPTION_BOARD_BUTTONS = 125,
};

class C_RADIO_WIDE_BLOCK_QM230 : public C_CODEPLUG_RECORD {
public:
  // Sets the channel count to 1.
  explicit C_RADIO_WIDE_BLOCK_QM230(C_CODEPLUG_IMAGE* holder);
  C_RADIO_WIDE_BLOCK_QM230(const C_RADIO_WIDE_BLOCK_QM230&) = delete;
  C_RADIO_WIDE_BLOCK_QM230& operator=(const C_RADIO_WIDE_BLOCK_QM230&) = delete;
  ~C_RADIO_WIDE_BLOCK_QM230() override;

  // IsValid of every field, every one called; the AND.
  std::int16_t Validate(bool notify) override;
  // The ten rules, every one applied; 1 when none failed.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // The block's 30 bytes from source, which may lie on another holder: every
  // field gets the source's value, and every stored bit stays as it was.
  void Assign(C_RADIO_WIDE_BLOCK_QM230& source);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  // Every field in address order.
  const std::vector<C_CODEPLUG_ELEMENT*>& Fields() const { return fields_; }

  // byte 308
  C_BF8_ELEMENT Spare308High;
  C_BF8_ELEMENT OPTION_BOARD;
  C_BF8_ELEMENT POWER_UP_MODE;
  C_BF8_ELEMENT Spare308Bit2;
  C_BF8_ELEMENT FORCED_MONITOR_MODE;
  C_BF8_ELEMENT HANDSET_AUDIO;
  C_BF16_ELEMENT Spare309;
  C_CHANNEL_NUMBER_ELEMENT POWER_UP_CHANNEL;
  C_BF8_ELEMENT ChannelCount;
  C_SCALED8_ELEMENT TX_TOT;
  // byte 314
  C_BF8_ELEMENT CHAN_SPACING_20KHZ;
  C_BF8_ELEMENT DECODE_LED;
  C_BF8_ELEMENT CHAN_BUSY_LED;
  C_BF8_ELEMENT TX_LED;
  C_SCALED8_ELEMENT TX_TOT_REKEY;
  C_SCALED8_ELEMENT HOLD_TIME;
  C_BF8_ELEMENT HOOK;
  C_SCALED8_ELEMENT AUTORESET_TIME;
  // BUTTON1..BUTTON6 at Buttons[0..5]
  std::vector<C_BF8_ELEMENT> Buttons;
  C_BF8_ELEMENT FIXED_VOL;
  C_SIGNED8_ELEMENT VARI_VOL;
  C_SIGNED8_ELEMENT SIDE_VOL;
  C_BF8_ELEMENT MIN_VOL;
  C_POWER_ELEMENT RF_POWER_1;
  C_POWER_ELEMENT RF_POWER_2;
  C_BF8_ELEMENT MIC_VOL;
  C_BF8_ELEMENT EXT_ALARM_MODE;
  C_SCALED8_ELEMENT EXT_ALARM_DURATION;
  // line n at [n - 1]
  std::vector<C_BF8_ELEMENT> GpLevels;
  std::vector<C_BF8_ELEMENT> GpModes;
  C_BF8_ELEMENT MEMORY_CHANNEL1_PROGRAM;
  C_CHANNEL_NUMBER_ELEMENT MEMORY_CHANNEL1;
  C_BF8_ELEMENT MEMORY_CHANNEL2_PROGRAM;
  C_CHANNEL_NUMBER_ELEMENT MEMORY_CHANNEL2;
  C_BF8_ELEMENT Spare335High;
  C_BF8_ELEMENT RX_AUDIO;
  C_BF8_ELEMENT Spare335Bit4;
  C_SCALED8_ELEMENT PWR_UP_DELAY;
  C_BF8_ELEMENT Spare336;
  C_BF8_ELEMENT Spare337;

private:
  C_CODEPLUG_IMAGE* holder_;
  std::vector<C_CODEPLUG_ELEMENT*> fields_;
};

// The single-tone block (image 338..373): tones J, K, L and M, nine bytes
// each: duration (16 bits), minimum time, a spare time, the tone (half
// period, gap and amplitude, the amplitude following the minimum time) and
// the pre-time.
inline constexpr std::uint16_t kQm230SingleToneFirst = 338;
inline constexpr std::uint16_t kQm230SingleToneLast = 373;
inline constexpr std::uint16_t kQm230SingleToneStride = 9;

struct QM230_SINGLE_TONE {
  QM230_SINGLE_TONE(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::int32_t durationMax);
  C_SCALED16_ELEMENT Duration;
  C_SCALED8_ELEMENT MinTime;
  C_SCALED8_ELEMENT SpareTime;
  C_TONE_ELEMENT Frequency;
  C_SCALED8_ELEMENT PreTime;
};

class C_SINGLE_TONE_BLOCK_QM230 : public C_CODEPLUG_RECORD {
public:
  explicit C_SINGLE_TONE_BLOCK_QM230(C_CODEPLUG_IMAGE* holder);
  C_SINGLE_TONE_BLOCK_QM230(const C_SINGLE_TONE_BLOCK_QM230&) = delete;
  C_SINGLE_TONE_BLOCK_QM230& operator=(const C_SINGLE_TONE_BLOCK_QM230&) = delete;
  ~C_SINGLE_TONE_BLOCK_QM230() override;

  std::int16_t Validate(bool notify) override;
  // The block's 36 bytes from source, as the radio-wide block does.
  void Assign(C_SINGLE_TONE_BLOCK_QM230& source);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  // J, K, L, M at [0..3]
  std::vector<std::unique_ptr<QM230_SINGLE_TONE>> Tones;

private:
  C_CODEPLUG_IMAGE* holder_;
};

// The image bytes first..last of source's holder into holder's, at the same
// addresses; nothing without a raw image on either side.
void CopyImageBytes(C_CODEPLUG_IMAGE* holder, C_CODEPLUG_IMAGE* source, std::uint16_t first, std::uint16_t last);

}  // namespace kvt
