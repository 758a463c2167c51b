/*
 * Translates a tone frequency into the four bytes stored for it: a 16-bit half period, a gap and
 * an amplitude. Set derives all three from the frequency, the amplitude from the level element as
 * well, while Get reads only the half period. A later change of the level does not rewrite the
 * amplitude here; that takes another Set. Check runs both conversions to find frequencies that
 * rounding would change.
 */
#include "dm/e_tone.h"

#include "dm/numconv.h"

namespace kvt {
namespace {

constexpr std::int32_t kToneLowest = 300;
constexpr std::int32_t kToneHighest = 3000;
// Values up to here are in range; above 3000 they read back as 3000.
constexpr std::int32_t kToneCheckHighest = 3003;
constexpr std::uint16_t kHalfPeriodOfZero = 400;
constexpr double kGapFactor = 0.9803921568627451;

// With the default unit, 1000 Hz gives 994.04 units, stored as 994, which reads back as 1000. The
// unit is a shared variable, so changing it changes what stored tones read as. The value must not
// be 0.
double HalfPeriodOf(std::int32_t value) { return 1 / (2 * static_cast<double>(value) * toneTimerUnit); }

}  // namespace

double toneTimerUnit = kToneTimerUnit;

C_TONE_ELEMENT::C_TONE_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                               C_CODEPLUG_ELEMENT* level)
    : C_BITFIELD_ELEMENT(holder, address, id, kToneLowest, kToneHighest, 1, 255),
      level_(level),
      halfPeriod_(holder, address, id, 0, 65535, 1, 0xFFFF),
      gap_(holder, static_cast<std::uint16_t>(address + 2u), id, 0, 255, 1, 255),
      amplitude_(holder, static_cast<std::uint16_t>(address + 3u), id, 0, 255, 1, 255) {}

std::int32_t C_TONE_ELEMENT::FromHalfPeriod(std::uint16_t word) {
  // The substitute avoids a division by zero; with the default unit, 400 reads as 2485 Hz.
  const std::uint16_t n = word == 0 ? kHalfPeriodOfZero : word;
  const std::int32_t value = TruncToInt32(1 / (2 * n * toneTimerUnit) + 0.5);
  return value > kToneHighest ? kToneHighest : value;
}

std::uint16_t C_TONE_ELEMENT::ToHalfPeriod(std::int32_t value) {
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(TruncToInt64(HalfPeriodOf(value) + 0.5)) & 0xFFFFu);
}

std::int16_t C_TONE_ELEMENT::Get(std::int32_t& value) {
  std::int32_t word = 0;
  const std::int16_t result = halfPeriod_.Get(word);
  value = FromHalfPeriod(static_cast<std::uint16_t>(word));
  return result;
}

void C_TONE_ELEMENT::CopyStored(C_CODEPLUG_ELEMENT& source) {
  if (&source == this) return;
  auto* from = dynamic_cast<C_TONE_ELEMENT*>(&source);
  if (!from) {
    C_BITFIELD_ELEMENT::CopyStored(source);
    return;
  }
  halfPeriod_.CopyStored(from->halfPeriod_);
  gap_.CopyStored(from->gap_);
  // The amplitude follows the level of the table the tone is in: the
  // source's byte where the two levels are the same, else the one this
  // level gives the tone.
  const std::int32_t level = level_ ? level_->Value() : 0;
  const std::int32_t fromLevel = from->level_ ? from->level_->Value() : 0;
  if (level == fromLevel) {
    amplitude_.CopyStored(from->amplitude_);
  } else {
    // The source's frequency is used with this tone's own level, so the amplitude fits the table
    // copied into.
    amplitude_.Set(AmplitudeOf(level, from->Value()));
  }
}

std::int16_t C_TONE_ELEMENT::Set(std::int32_t value) {
  // Zero has no half period; it counts as success and leaves the stored tone as it was.
  if (value == 0) return 1;
  const double h = HalfPeriodOf(value);
  const std::int32_t level = level_ ? level_->Value() : 0;
  halfPeriod_.Set(ToHalfPeriod(value));
  // The gap is about 2 percent of the unrounded half period: 19 for 1000 Hz with the default unit.
  gap_.Set(TruncToInt32(h - h * kGapFactor + 0.5));
  return amplitude_.Set(AmplitudeOf(level, value));
}

// Held to 0..255: long minimum times at high frequencies would otherwise wrap
// to a small, wrong amplitude byte.
std::uint8_t C_TONE_ELEMENT::AmplitudeOf(std::int32_t level, std::int32_t value) {
  // Level 10 at 1000 Hz gives 25.13 + 0.5, stored as 25.
  const double amplitude = level * 4.12 * value * 0.61 / 1000 + 0.5;
  if (!(amplitude > 0)) return 0;
  if (amplitude >= 255) return 255;
  return static_cast<std::uint8_t>(TruncToInt32(amplitude));
}

std::int16_t C_TONE_ELEMENT::Check(std::int32_t value, bool notify) {
  const std::int16_t code = value < min_ || value > kToneCheckHighest ? CHECK_OUT_OF_RANGE : CHECK_VALID;
  Notify(code, notify);
  // With the default unit, 2999 Hz is stored as 331 and reads back as 3000, so it is refused; 3000
  // itself passes.
  if (code == CHECK_VALID && FromHalfPeriod(ToHalfPeriod(value)) != value) return CHECK_NOT_REPRESENTABLE;
  return code;
}

std::ostream& C_TONE_ELEMENT::Print(std::ostream& out) {
  return out << std::dec << Value() << " Hz  (" << halfPeriod_.Value() << ' ' << gap_.Value() << ' '
             << amplitude_.Value() << ')';
}

}  // namespace kvt
