#include "dm/e_scaled.h"

#include <cmath>

#include "dm/numconv.h"

namespace kvt {
namespace {

// a rounded to the nearest step counted from origin, halves upwards.
std::int32_t RoundToStep(double a, double origin, std::int32_t step) {
  if (step == 0) return TruncToInt32(a);
  const double s = step;
  const double r = (a - origin) - std::trunc((a - origin) / s) * s;
  return r >= s / 2 ? TruncToInt32(a + s - r) : TruncToInt32(a - r);
}

std::int32_t StoredFrom(std::int32_t value, double scale) { return TruncToInt32(value / scale + 0.5); }

// A value that passes the range and step test can still be one that no stored
// value shows: too wide for the field, or between two stored values, so that
// it would be written as its neighbour. ReadsBack tells those apart, and Check
// refuses them as not representable instead of accepting a value that changes
// on the way into the image.

}  // namespace

C_SCALED16_ELEMENT::C_SCALED16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, double scale,
                                       std::int16_t id, std::int32_t min, std::int32_t max, std::int32_t step,
                                       std::uint16_t mask)
    : C_BF16_ELEMENT(holder, address, id, min, max, step, mask), scale_(scale) {}

std::int32_t C_SCALED16_ELEMENT::Shown(std::uint32_t raw) const { return RoundToStep(raw * scale_, min_, step_); }
std::int32_t C_SCALED16_ELEMENT::Stored(std::int32_t value) const { return StoredFrom(value, scale_); }

std::int16_t C_SCALED16_ELEMENT::Get(std::int32_t& value) {
  std::int32_t raw = 0;
  const std::int16_t result = C_BF16_ELEMENT::Get(raw);
  value = Shown(static_cast<std::uint32_t>(raw));
  return result;
}

std::int16_t C_SCALED16_ELEMENT::Set(std::int32_t value) { return C_BF16_ELEMENT::Set(Stored(value)); }

std::int16_t C_SCALED16_ELEMENT::Check(std::int32_t value, bool notify) {
  std::int16_t code = RangeCode(value, notify);
  if (code == CHECK_VALID && !ReadsBack(value)) code = CHECK_NOT_REPRESENTABLE;
  return Notify(code, notify);
}

bool C_SCALED16_ELEMENT::ReadsBack(std::int32_t value) const {
  const std::int32_t raw = Stored(value);
  const std::uint32_t kept = Extract(Merge(0, raw));
  return raw >= 0 && kept == static_cast<std::uint32_t>(raw) && Shown(kept) == value;
}

C_SCALED8_ELEMENT::C_SCALED8_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, double scale,
                                     std::int16_t id, std::int32_t min, std::int32_t max, std::int32_t step,
                                     std::uint16_t mask)
    : C_BF8_ELEMENT(holder, address, id, min, max, step, mask), scale_(scale) {}

std::int32_t C_SCALED8_ELEMENT::Shown(std::uint32_t raw) const { return RoundToStep(raw * scale_, 0, step_); }
std::int32_t C_SCALED8_ELEMENT::Stored(std::int32_t value) const { return StoredFrom(value, scale_); }

std::int16_t C_SCALED8_ELEMENT::Get(std::int32_t& value) {
  std::int32_t raw = 0;
  const std::int16_t result = C_BF8_ELEMENT::Get(raw);
  value = Shown(static_cast<std::uint32_t>(raw));
  return result;
}

std::int16_t C_SCALED8_ELEMENT::Set(std::int32_t value) { return C_BF8_ELEMENT::Set(Stored(value)); }

std::int16_t C_SCALED8_ELEMENT::Check(std::int32_t value, bool notify) {
  std::int16_t code = RangeCode(value, notify);
  if (code == CHECK_VALID && !ReadsBack(value)) code = CHECK_NOT_REPRESENTABLE;
  return Notify(code, notify);
}

bool C_SCALED8_ELEMENT::ReadsBack(std::int32_t value) const {
  const std::int32_t raw = Stored(value);
  const std::uint32_t kept = Extract(Merge(0, raw));
  return raw >= 0 && kept == static_cast<std::uint32_t>(raw) && Shown(kept) == value;
}

}  // namespace kvt
