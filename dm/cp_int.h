// C_BITFIELD_ELEMENT: the numeric bit-field base of the elements.
#pragma once
// The numeric bit-field base: a value with a fixed range, a step and the mask
// of the image bits it occupies. Concrete kinds supply Get and Set.

#include <cstdint>
#include <ostream>
#include <type_traits>

#include "dm/cp_base.h"

namespace kvt {

// The bits of the image value a field occupies: 32 bits in KVTW, 16 in
// QM230KVT.
using BitMask = std::conditional_t<kIsQm230, std::uint16_t, std::uint32_t>;

class C_BITFIELD_ELEMENT : public C_ADDRESSED_ELEMENT {
public:
  // step -1 marks a one-bit flag (every value of the range is on the step).
  // A mask of 0 asserts.
  C_BITFIELD_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                     std::int32_t max, std::int32_t step, std::uint32_t mask);

  std::int16_t Get(std::int32_t& value) override = 0;
  std::int16_t Set(std::int32_t value) override = 0;
  std::int16_t IsValid(bool notify) override;
  std::int16_t Check(std::int32_t value, bool notify) override;
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override;

  // The comparisons and the copy that the consistency rules are built from.
  std::int16_t IsEqual(std::int32_t constant);
  std::int16_t IsNotEqual(std::int32_t constant);
  std::int16_t Equals(C_CODEPLUG_ELEMENT& other);
  void CopyValue(C_CODEPLUG_ELEMENT& source);
  // The current value in decimal.
  std::ostream& Print(std::ostream& out);

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  std::int32_t Step() const { return step_; }
  BitMask Mask() const { return mask_; }
  std::uint16_t Shift() const { return shift_; }

protected:
  // The range and step part of Check, without notification: the fixed range,
  // then the current range that GetRange (notes) gives, then the step.
  std::int16_t RangeCode(std::int32_t value, bool notes);
  // (image value AND mask) shifted down.
  std::uint32_t Extract(std::uint32_t imageValue) const;
  // imageValue with the field's bits replaced by value.
  std::uint32_t Merge(std::uint32_t imageValue, std::int32_t value) const;

  std::int32_t min_;
  std::int32_t max_;
  std::int32_t step_;
  BitMask mask_;
  std::uint16_t shift_;
};

}  // namespace kvt
