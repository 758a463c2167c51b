// C_FREQ_ELEMENT: a channel frequency stored as raster steps above the base frequency.
#pragma once
// A channel frequency: a 16-bit code of raster steps above the base frequency
// (the reference element), bit 15 set for the 6.25 kHz raster, clear for the
// 5 kHz raster.

#include <cstdint>

#include "dm/cp_int.h"

namespace kvt {

inline constexpr std::int32_t kRaster5k = 5000;
inline constexpr std::int32_t kRaster6k25 = 6250;
// The fixed band of every frequency element.
inline constexpr std::int32_t kFrequencyLowest = Pick<std::int32_t>(66'000'000, 59'000'000);
inline constexpr std::int32_t kFrequencyHighest = 527'000'000;

class C_FREQ_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  // txFlag 1: the model's transmit band applies, 0: the receive band.
  C_FREQ_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::uint16_t txFlag,
                 C_CODEPLUG_ELEMENT* reference);

  std::int16_t Get(std::int32_t& value) override;
  // A frequency on both rasters goes on the 5 kHz one; one on neither is
  // stored truncated on the 6.25 kHz raster (Check gives 2 for it).
  std::int16_t Set(std::int32_t value) override;
  // 0 outside the fixed band or the model's band, 2 when the frequency is on
  // neither raster or cannot be coded above the base frequency, else 1. Never
  // notifies.
  std::int16_t Check(std::int32_t value, bool notify) override;
  // The model's band (transmit or receive), or the fixed band without a
  // valid model; step -1; the range notes are not touched.
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override;

  std::uint16_t TxFlag() const { return txFlag_; }
  C_CODEPLUG_ELEMENT* Reference() const { return reference_; }
  void SetReference(C_CODEPLUG_ELEMENT* reference) { reference_ = reference; }

private:
  // The base frequency; asserts when the reference is missing or not valid.
  std::int32_t Base(std::uint16_t assertLine);

  std::uint16_t txFlag_;
  C_CODEPLUG_ELEMENT* reference_;
};

}  // namespace kvt
