#include "dm/e_freq.h"

#include "dm/cp_image.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_freq";
constexpr std::uint16_t kAssertSetReference = 66;
constexpr std::uint16_t kAssertGetReference = 114;
constexpr std::uint16_t kAssertCheckReference = 163;

constexpr std::uint32_t kRasterBit = 0x8000;
constexpr std::int64_t kCodeMax = 0x7FFF;

// The code a frequency offset is stored as (before it is cut to 16 bits), and
// whether that code reads back as the same offset.
struct FREQ_CODE {
  std::int64_t steps;
  bool fine;  // on the 6.25 kHz raster
};

// The 5 kHz form is preferred; an offset on both rasters that is too far
// above the base for 15 bits of 5 kHz steps keeps the 6.25 kHz form, so that
// it still reads back as itself.
FREQ_CODE Encode(std::int64_t offset) {
  const bool coarse = offset % kRaster5k == 0;
  const bool fine = offset % kRaster6k25 == 0;
  if (coarse && (!fine || offset / kRaster5k <= kCodeMax)) return {offset / kRaster5k, false};
  return {offset / kRaster6k25, true};
}

}  // namespace

C_FREQ_ELEMENT::C_FREQ_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                               std::uint16_t txFlag, C_CODEPLUG_ELEMENT* reference)
    : C_BITFIELD_ELEMENT(holder, address, id, 0, 255, 1, 255), txFlag_(txFlag), reference_(reference) {}

std::int32_t C_FREQ_ELEMENT::Base(std::uint16_t assertLine) {
  if (!reference_) {
    AssertFailed(kModule, assertLine);
    return 0;
  }
  if (reference_->IsValid(false) != 1) AssertFailed(kModule, assertLine);
  return reference_->Value();
}

std::int16_t C_FREQ_ELEMENT::Get(std::int32_t& value) {
  const std::int64_t base = Base(kAssertGetReference);
  if (!Raw()) {
    value = 0;
    return 0;
  }
  const std::uint32_t code = ReadWord();
  const std::int64_t raster = (code & kRasterBit) != 0 ? kRaster6k25 : kRaster5k;
  value = static_cast<std::int32_t>(static_cast<std::int64_t>(code & kCodeMax) * raster + base);
  return 1;
}

std::int16_t C_FREQ_ELEMENT::Set(std::int32_t value) {
  const std::int64_t base = Base(kAssertSetReference);
  if (!Raw()) return 0;
  const FREQ_CODE code = Encode(std::int64_t{value} - base);
  std::uint32_t word = static_cast<std::uint32_t>(code.steps) & 0xFFFFu;
  if (code.fine) word |= kRasterBit;
  WriteWord(word);
  return 1;
}

std::int16_t C_FREQ_ELEMENT::Check(std::int32_t value, bool notify) {
  if (value < kFrequencyLowest || value > kFrequencyHighest) return CHECK_OUT_OF_RANGE;
  std::int32_t low = kFrequencyLowest;
  std::int32_t high = kFrequencyHighest;
  std::int32_t step = -1;
  GetRange(low, high, step, notify);
  if (value < low || value > high) return CHECK_OUT_OF_RANGE;
  const std::int64_t offset = std::int64_t{value} - Base(kAssertCheckReference);
  if (offset % kRaster5k != 0 && offset % kRaster6k25 != 0) return CHECK_NOT_REPRESENTABLE;
  // The code counts up to 32767 raster steps above the base frequency: a
  // frequency below the base or too far above it would be stored as another.
  const FREQ_CODE code = Encode(offset);
  if (code.steps < 0 || code.steps > kCodeMax) return CHECK_NOT_REPRESENTABLE;
  return CHECK_VALID;
}

std::int16_t C_FREQ_ELEMENT::GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool) {
  step = -1;
  if (holder_ && holder_->IsModelValid()) {
    const MODEL_ROW& row = holder_->ModelRow();
    min = static_cast<std::int32_t>(txFlag_ == 1 ? row.txLow : row.rxLow);
    max = static_cast<std::int32_t>(txFlag_ == 1 ? row.txHigh : row.rxHigh);
  } else {
    min = kFrequencyLowest;
    max = kFrequencyHighest;
  }
  return 1;
}

}  // namespace kvt
