/*
 * Converts between a value and the signed step count stored for it above a base. Get and Set share
 * this arithmetic and ask the virtual Base for the starting point, so the stepped kind only swaps
 * in a base of 0. Both need the image and a valid base, and otherwise return 0 without touching
 * the output or the word.
 */
#include "dm/e_offset.h"

#include "dm/cp_image.h"

namespace kvt {

C_OFFSET_FREQ_ELEMENT::C_OFFSET_FREQ_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                             std::int32_t min, std::int32_t max, std::int32_t step)
    : C_BITFIELD_ELEMENT(holder, address, id, min, max, step, 255) {}

std::int16_t C_OFFSET_FREQ_ELEMENT::StoredCount() const { return static_cast<std::int16_t>(ReadWord()); }

bool C_OFFSET_FREQ_ELEMENT::Base(std::int32_t& base) {
  C_CODEPLUG_ELEMENT* reference = holder_ ? holder_->BaseFrequencyElement() : nullptr;
  // An element must not serve as its own base, since its value would then depend on itself.
  if (!reference || reference == this || reference->IsValid(false) != 1) return false;
  base = reference->Value();
  return true;
}

std::int16_t C_OFFSET_FREQ_ELEMENT::Get(std::int32_t& value) {
  std::int32_t base = 0;
  if (!Raw() || !Base(base)) return 0;
  value = static_cast<std::int32_t>(std::int64_t{base} + std::int64_t{StoredCount()} * step_);
  return 1;
}

std::int16_t C_OFFSET_FREQ_ELEMENT::Set(std::int32_t value) {
  std::int32_t base = 0;
  if (!Raw() || !Base(base)) return 0;
  // A step of 0 cannot be divided by; the value is then stored as it is.
  const std::int64_t step = step_ == 0 ? 1 : step_;
  // Half a step is added before the division: with base 100000 and step 5000, 112600 gives 15100 /
  // 5000 = 3 and reads back as 115000. The sum is 64-bit so that it cannot overflow.
  const std::int64_t count = (std::int64_t{value} + step / 2 - base) / step;
  WriteWord(static_cast<std::uint32_t>(count) & 0xFFFFu);
  return 1;
}

std::int16_t C_OFFSET_FREQ_ELEMENT::IsValid(bool notify) {
  const std::int32_t value = Value();
  // The step is tested on the value itself, counted from 0, not from the base or the minimum.
  const bool onStep = step_ == 0 || std::int64_t{value} % step_ == 0;
  const bool valid = value >= min_ && value <= max_ && onStep;
  Notify(valid ? CHECK_VALID : CHECK_OUT_OF_RANGE, notify);
  return valid ? 1 : 0;
}

std::int16_t C_OFFSET_FREQ_ELEMENT::Reset() {
  if (!Raw()) return 0;
  WriteWord(0);
  return 1;
}

bool C_STEPPED_ELEMENT::Base(std::int32_t& base) {
  base = 0;
  return true;
}

std::int16_t C_STEPPED_ELEMENT::IsValid(bool notify) {
  const std::int32_t value = Value();
  const bool valid = value >= min_ && value <= max_;
  Notify(valid ? CHECK_VALID : CHECK_OUT_OF_RANGE, notify);
  return valid ? 1 : 0;
}

}  // namespace kvt
