/*
 * Ties the radio-wide settings and the four single tones to fixed image addresses, and checks and
 * copies them. The block's constructor gathers its elements in fields_, which Validate walks for
 * the range of each field, while CrossCheck compares fields with each other and with the channel
 * count. Both Assign methods copy whole byte ranges from image to image and do not go through the
 * elements.
 */
#include "qm230/dm/radio_wide.h"

#include "dm/cp_image.h"
#include "dm/rawdata.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

std::uint16_t At(std::uint16_t base, int offset) { return static_cast<std::uint16_t>(base + offset); }

// kNoChannel passes whatever the count is. With 16 channels, 16 passes and 17 does not.
bool Beyond(std::int32_t channel, std::int32_t size) { return channel != kNoChannel && channel > size; }

}  // namespace

// Both ends are included. The counter is wider than the addresses, so the loop ends even when last
// is 65535. A missing image or missing raw data, or the same image on both sides, copies nothing.
void CopyImageBytes(C_CODEPLUG_IMAGE* holder, C_CODEPLUG_IMAGE* source, std::uint16_t first, std::uint16_t last) {
  if (!holder || !source || holder == source) return;
  C_RAW_DATA* to = holder->GetRawData();
  const C_RAW_DATA* from = source->GetRawData();
  if (!to || !from) return;
  for (std::uint32_t i = first; i <= last; ++i) to->SetByte(i, from->GetByte(i));
}

// Where a field has a unit, its upper limit follows from mask and unit. TX_TOT has codes up to
// 255, and 255 x 1.05 = 267.75, hence 267; AUTORESET_TIME has six bits, and 63 x 1.05 = 66.15,
// hence 66. The bytes 317..319 and 327..332 are left to the vectors filled in the body.
C_RADIO_WIDE_BLOCK_QM230::C_RADIO_WIDE_BLOCK_QM230(C_CODEPLUG_IMAGE* holder)
    : Spare308High(holder, 308, kId, 0, 1, -1, 0x80),
      OPTION_BOARD(holder, 308, kId, 0, 7, 1, 0x70),
      POWER_UP_MODE(holder, 308, kId, 0, 1, -1, 0x08),
      Spare308Bit2(holder, 308, kId, 0, 1, -1, 0x04),
      FORCED_MONITOR_MODE(holder, 308, kId, 0, 1, -1, 0x02),
      HANDSET_AUDIO(holder, 308, kId, 0, 1, -1, 0x01),
      Spare309(holder, 309, kId, 0, 65535, 1, 0xFFFF),
      POWER_UP_CHANNEL(holder, 311, kId, 1, kNoChannel, 1, 0xFF),
      ChannelCount(holder, kQm230ChannelCountAddress, kId, 0, 128, 1, 0xFF),
      TX_TOT(holder, 313, 1.05, kId, 0, 267, 1, 0xFF),
      CHAN_SPACING_20KHZ(holder, 314, kId, 0, 1, -1, 0x80),
      DECODE_LED(holder, 314, kId, 0, 1, -1, 0x40),
      CHAN_BUSY_LED(holder, 314, kId, 0, 1, -1, 0x20),
      TX_LED(holder, 314, kId, 0, 1, -1, 0x10),
      TX_TOT_REKEY(holder, 314, 1.05, kId, 0, 15, 1, 0x0F),
      HOLD_TIME(holder, 315, 8.24, kId, 0, 2096, 8, 0xFF),
      HOOK(holder, 316, kId, 0, 3, 1, 0xC0),
      AUTORESET_TIME(holder, 316, 1.05, kId, 0, 66, 1, 0x3F),
      FIXED_VOL(holder, 320, kId, 0, 255, 1, 0xFF),
      VARI_VOL(holder, 321, kId, -128, 127, 1, 0xFF),
      SIDE_VOL(holder, 322, kId, -128, 127, 1, 0xFF),
      MIN_VOL(holder, 323, kId, 0, 255, 1, 0xFF),
      RF_POWER_1(holder, 324, kId, 5, 30, 1, 0xFF),
      RF_POWER_2(holder, 325, kId, 5, 30, 1, 0xFF),
      MIC_VOL(holder, 326, kId, 0, 3, 1, 0xC0),
      EXT_ALARM_MODE(holder, 326, kId, 0, 3, 1, 0x30),
      EXT_ALARM_DURATION(holder, 326, 2.1, kId, 0, 30, 2, 0x0F),
      MEMORY_CHANNEL1_PROGRAM(holder, 333, kId, 0, 1, -1, 0x80),
      MEMORY_CHANNEL1(holder, 333, kId, 0, 127, 1, 0x7F),
      MEMORY_CHANNEL2_PROGRAM(holder, 334, kId, 0, 1, -1, 0x80),
      MEMORY_CHANNEL2(holder, 334, kId, 0, 127, 1, 0x7F),
      Spare335High(holder, 335, kId, 0, 1, 1, 0x80),
      RX_AUDIO(holder, 335, kId, 0, 3, 1, 0x60),
      Spare335Bit4(holder, 335, kId, 0, 1, 1, 0x10),
      PWR_UP_DELAY(holder, 335, 263.68, kId, 0, 3960, 264, 0x0F),
      Spare336(holder, 336, kId, 0, 255, 1, 0xFF),
      Spare337(holder, 337, kId, 0, 255, 1, 0xFF),
      holder_(holder) {
  Buttons.reserve(6);
  // Two buttons share a byte, the high nibble first: index 3 is the low nibble of byte 318.
  for (int k = 0; k < 3; ++k) {
    Buttons.emplace_back(holder, At(317, k), kId, 0, 15, 1, 0xF0);
    Buttons.emplace_back(holder, At(317, k), kId, 0, 15, 1, 0x0F);
  }
  GpLevels.reserve(6);
  GpModes.reserve(6);
  for (int n = 0; n < 6; ++n) {
    GpLevels.emplace_back(holder, At(327, n), kId, 0, 1, -1, 0x80);
    GpModes.emplace_back(holder, At(327, n), kId, 0, 127, 1, 0x7F);
  }
  // Built in address order, and only after the vectors are full, because it takes the addresses of
  // their elements. Growing Buttons, GpLevels or GpModes later could move the elements and leave
  // these pointers dangling. The spare fields are listed too, so Validate checks them, unlike
  // those of a channel record.
  fields_ = {&Spare308High,       &OPTION_BOARD, &POWER_UP_MODE,    &Spare308Bit2, &FORCED_MONITOR_MODE,
             &HANDSET_AUDIO,      &Spare309,     &POWER_UP_CHANNEL, &ChannelCount, &TX_TOT,
             &CHAN_SPACING_20KHZ, &DECODE_LED,   &CHAN_BUSY_LED,    &TX_LED,       &TX_TOT_REKEY,
             &HOLD_TIME,          &HOOK,         &AUTORESET_TIME};
  for (C_BF8_ELEMENT& b : Buttons) fields_.push_back(&b);
  for (C_CODEPLUG_ELEMENT* e :
       std::initializer_list<C_CODEPLUG_ELEMENT*>{&FIXED_VOL, &VARI_VOL, &SIDE_VOL, &MIN_VOL, &RF_POWER_1,
                                                  &RF_POWER_2, &MIC_VOL, &EXT_ALARM_MODE, &EXT_ALARM_DURATION}) {
    fields_.push_back(e);
  }
  for (int n = 0; n < 6; ++n) {
    fields_.push_back(&GpLevels[static_cast<std::size_t>(n)]);
    fields_.push_back(&GpModes[static_cast<std::size_t>(n)]);
  }
  for (C_CODEPLUG_ELEMENT* e : std::initializer_list<C_CODEPLUG_ELEMENT*>{
           &MEMORY_CHANNEL1_PROGRAM, &MEMORY_CHANNEL1, &MEMORY_CHANNEL2_PROGRAM, &MEMORY_CHANNEL2, &Spare335High,
           &RX_AUDIO, &Spare335Bit4, &PWR_UP_DELAY, &Spare336, &Spare337}) {
    fields_.push_back(e);
  }
  // Building the block sets the count to 1, so a channel table built next starts with one record.
  // A count already in the image is replaced, so the block has to exist before an image is loaded.
  ChannelCount.Set(1);
}

C_RADIO_WIDE_BLOCK_QM230::~C_RADIO_WIDE_BLOCK_QM230() = default;

std::int16_t C_RADIO_WIDE_BLOCK_QM230::Validate(bool notify) {
  std::int16_t valid = 1;
  for (C_CODEPLUG_ELEMENT* e : fields_) {
    if (e->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

// The channel numbers are measured against the count element, not against a table, so the count
// must be current when this runs. A failed rule does not stop the later ones.
std::int16_t C_RADIO_WIDE_BLOCK_QM230::CrossCheck(C_VALIDATION_LOG& log, bool /*notify*/) {
  const std::int32_t size = ChannelCount.Value();
  auto anyButton = [&](std::int32_t function) {
    for (C_BF8_ELEMENT& b : Buttons) {
      if (b.Value() == function) return true;
    }
    return false;
  };
  auto anyLine = [&](std::int32_t mode) {
    for (C_BF8_ELEMENT& m : GpModes) {
      if (m.Value() == mode) return true;
    }
    return false;
  };
  std::int16_t passed = 1;
  auto rule = [&](bool fails, std::int16_t message) {
    if (!fails) return;
    Report(message, log);
    passed = 0;
  };
  rule(Beyond(POWER_UP_CHANNEL.Value(), size), MSG_QM230_POWER_UP_CHANNEL);
  rule(Beyond(MEMORY_CHANNEL1.Value(), size), MSG_QM230_MEMORY_CHANNEL1);
  rule(Beyond(MEMORY_CHANNEL2.Value(), size), MSG_QM230_MEMORY_CHANNEL2);
  // Both program flags share one message, so the log can hold it twice.
  rule(MEMORY_CHANNEL1_PROGRAM.Value() == 1 && !anyButton(11), MSG_QM230_MEMORY_PROGRAM_BUTTON);
  rule(MEMORY_CHANNEL2_PROGRAM.Value() == 1 && !anyButton(12), MSG_QM230_MEMORY_PROGRAM_BUTTON);
  // Button function 5 and line mode 6 must be both present or both absent, and so must 6 and 7
  // below. Of each pair of rules at most one can fail, and its message tells which half is
  // lacking.
  rule(anyButton(5) && !anyLine(6), MSG_QM230_BUTTON5_WITHOUT_LINE6);
  rule(!anyButton(5) && anyLine(6), MSG_QM230_LINE6_WITHOUT_BUTTON5);
  rule(anyButton(6) && !anyLine(7), MSG_QM230_BUTTON6_WITHOUT_LINE7);
  rule(!anyButton(6) && anyLine(7), MSG_QM230_LINE7_WITHOUT_BUTTON6);
  rule(OPTION_BOARD.Value() == 2 && (anyButton(8) || anyButton(9)), MSG_QM230_OPTION_BOARD_BUTTONS);
  return passed;
}

// The channel count lies in this block and is copied with it, but no channel table is told; its
// records have to be brought in step separately.
void C_RADIO_WIDE_BLOCK_QM230::Assign(C_RADIO_WIDE_BLOCK_QM230& source) {
  CopyImageBytes(holder_, source.holder_, kQm230RadioWideFirst, kQm230RadioWideLast);
}

// Frequency is given the address of MinTime, so a tone must stay where it was built. The limits
// follow the units: 255 x 4.12 = 1050.6, and 1048 is the highest multiple of 4 below it; 255 x
// 8.24 = 2101.2 gives 2096 in steps of 8.
QM230_SINGLE_TONE::QM230_SINGLE_TONE(C_CODEPLUG_IMAGE* holder, std::uint16_t e, std::int32_t durationMax)
    : Duration(holder, e, 4.12, kId, 0, durationMax, 4, 0xFFFF),
      MinTime(holder, At(e, 2), 4.12, kId, 0, 1048, 4, 0xFF),
      SpareTime(holder, At(e, 3), 4.12, kId, 0, 1048, 4, 0xFF),
      Frequency(holder, At(e, 4), kId, &MinTime),
      PreTime(holder, At(e, 8), 8.24, kId, 0, 2096, 8, 0xFF) {}

C_SINGLE_TONE_BLOCK_QM230::C_SINGLE_TONE_BLOCK_QM230(C_CODEPLUG_IMAGE* holder) : holder_(holder) {
  for (int t = 0; t < 4; ++t) {
    // Each tone has its own allocation, so growth of the vector does not move it. Only the first
    // gets the long duration limit, close to the 65535 x 4.12 = 270004.2 that two bytes can
    // express.
    Tones.push_back(std::make_unique<QM230_SINGLE_TONE>(
        holder, At(kQm230SingleToneFirst, kQm230SingleToneStride * t), t == 0 ? 270000 : 32764));
  }
}

C_SINGLE_TONE_BLOCK_QM230::~C_SINGLE_TONE_BLOCK_QM230() = default;

std::int16_t C_SINGLE_TONE_BLOCK_QM230::Validate(bool notify) {
  std::int16_t valid = 1;
  for (const std::unique_ptr<QM230_SINGLE_TONE>& tone : Tones) {
    for (C_CODEPLUG_ELEMENT* e : std::initializer_list<C_CODEPLUG_ELEMENT*>{
             &tone->Duration, &tone->MinTime, &tone->SpareTime, &tone->Frequency, &tone->PreTime}) {
      if (e->IsValid(notify) != 1) valid = 0;
    }
  }
  return valid;
}

// Copying bytes brings MinTime and Frequency over together, so no order of setting them has to be
// kept.
void C_SINGLE_TONE_BLOCK_QM230::Assign(C_SINGLE_TONE_BLOCK_QM230& source) {
  CopyImageBytes(holder_, source.holder_, kQm230SingleToneFirst, kQm230SingleToneLast);
}

}  // namespace kvt
