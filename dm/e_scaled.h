// C_SCALED16_ELEMENT, C_SCALED8_ELEMENT: values shown in other units than stored.
#pragma once
// Values shown in other units than they are stored: shown = stored x scale,
// rounded to the nearest step (halves upwards); stored = whole part of
// shown / scale + 0.5. Minimum, maximum and step are in shown units.

#include <cstdint>

#include "dm/e_bf16.h"
#include "dm/e_bf8.h"

namespace kvt {

class C_SCALED16_ELEMENT : public C_BF16_ELEMENT {
public:
  C_SCALED16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, double scale, std::int16_t id,
                     std::int32_t min, std::int32_t max, std::int32_t step, std::uint16_t mask);

  // Rounded to the step counted from min.
  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
  // As bit fields, and 2 for a value that would read back as another one
  // (it does not fit the field, or it lies between two stored values).
  std::int16_t Check(std::int32_t value, bool notify) override;

  double Scale() const { return scale_; }
  // What a stored value shows as, and what a shown value is stored as.
  std::int32_t Shown(std::uint32_t raw) const;
  std::int32_t Stored(std::int32_t value) const;

private:
  bool ReadsBack(std::int32_t value) const;

  double scale_;
};

class C_SCALED8_ELEMENT : public C_BF8_ELEMENT {
public:
  C_SCALED8_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, double scale, std::int16_t id,
                    std::int32_t min, std::int32_t max, std::int32_t step, std::uint16_t mask);

  // Rounded to the step counted from 0.
  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
  // As C_SCALED16_ELEMENT::Check.
  std::int16_t Check(std::int32_t value, bool notify) override;

  double Scale() const { return scale_; }
  void SetScale(double scale) { scale_ = scale; }
  std::int32_t Shown(std::uint32_t raw) const;
  std::int32_t Stored(std::int32_t value) const;

private:
  bool ReadsBack(std::int32_t value) const;

  double scale_;
};

}  // namespace kvt
