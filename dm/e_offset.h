// C_OFFSET_FREQ_ELEMENT, C_STEPPED_ELEMENT: values stored as signed counts of steps.
#pragma once
// Values stored as a signed 16-bit count of steps: above the codeplug's base
// frequency (C_OFFSET_FREQ_ELEMENT, the tuning points) or above 0
// (C_STEPPED_ELEMENT, the base frequency itself).

#include <cstdint>

#include "dm/cp_int.h"

namespace kvt {

class C_OFFSET_FREQ_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  C_OFFSET_FREQ_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                        std::int32_t max, std::int32_t step);

  // base + raw x step; without a valid base frequency the output is left as
  // it is (result 0).
  std::int16_t Get(std::int32_t& value) override;
  // raw := (value + step / 2 - base) / step; nothing without a valid base.
  std::int16_t Set(std::int32_t value) override;
  // min <= value <= max and on the step.
  std::int16_t IsValid(bool notify) override;
  // Both bytes to 0.
  std::int16_t Reset() override;

  // The stored count: the word taken as a signed 16-bit number.
  std::int16_t StoredCount() const;

protected:
  // The base the count is taken from: the holder's base frequency here, 0 for
  // the stepped kind. False when there is none that is valid.
  virtual bool Base(std::int32_t& base);
};

class C_STEPPED_ELEMENT : public C_OFFSET_FREQ_ELEMENT {
public:
  using C_OFFSET_FREQ_ELEMENT::C_OFFSET_FREQ_ELEMENT;

  // min <= value <= max.
  std::int16_t IsValid(bool notify) override;

protected:
  bool Base(std::int32_t& base) override;
};

}  // namespace kvt
