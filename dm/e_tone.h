// C_TONE_ELEMENT: a tone frequency stored as its half period.
#pragma once
// A tone frequency in Hz stored as the tone's half period in timer units,
// with a gap count and an amplitude (from the block's level element) in the
// two bytes after it.

#include <cstdint>
#include <ostream>

#include "dm/e_bf16.h"
#include "dm/e_bf8.h"

namespace kvt {

// The timer unit of the half period, in seconds.
extern double toneTimerUnit;
inline constexpr double kToneTimerUnit = 5.03e-07;

class C_TONE_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  C_TONE_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, C_CODEPLUG_ELEMENT* level);
  C_TONE_ELEMENT(const C_TONE_ELEMENT&) = default;
  C_TONE_ELEMENT& operator=(const C_TONE_ELEMENT&) = default;

  // A half period of 0 counts as 400; above 3000 Hz reads as 3000.
  std::int16_t Get(std::int32_t& value) override;
  // Nothing for 0.
  std::int16_t Set(std::int32_t value) override;
  // The half period and gap as they stand, the amplitude too when both
  // tones have the same level.
  void CopyStored(C_CODEPLUG_ELEMENT& source) override;
  // The amplitude byte a level and a frequency give.
  static std::uint8_t AmplitudeOf(std::int32_t level, std::int32_t value);
  // 0 below 300 or above 3003 (that code goes to the callback with notify),
  // else 2 when the tone would not read back unchanged, else 1.
  std::int16_t Check(std::int32_t value, bool notify) override;

  // frequency " Hz  (" word gap amplitude ")"
  std::ostream& Print(std::ostream& out);

  C_BF16_ELEMENT& HalfPeriod() { return halfPeriod_; }
  C_BF8_ELEMENT& Gap() { return gap_; }
  C_BF8_ELEMENT& Amplitude() { return amplitude_; }
  C_CODEPLUG_ELEMENT* LevelElement() const { return level_; }

  // The conversions themselves.
  static std::int32_t FromHalfPeriod(std::uint16_t word);
  static std::uint16_t ToHalfPeriod(std::int32_t value);

private:
  C_CODEPLUG_ELEMENT* level_;
  C_BF16_ELEMENT halfPeriod_;
  C_BF8_ELEMENT gap_;
  C_BF8_ELEMENT amplitude_;
};

}  // namespace kvt
