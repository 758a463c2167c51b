/*
 * Builds the check, comparison, copy and print logic of a numeric field on the Get and Set that
 * concrete kinds supply. IsValid reads the value and hands it to Check, which notifies the code
 * that RangeCode finds. RangeCode asks the virtual GetRange for the current limits, so a kind can
 * narrow them there and leave the check alone.
 */
#include "dm/cp_int.h"

#include <bit>

#include "dm/e_clksft.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/cp_int";
constexpr std::uint16_t kAssertZeroMask = 31;

}  // namespace

C_BITFIELD_ELEMENT::C_BITFIELD_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                       std::int32_t min, std::int32_t max, std::int32_t step, std::uint32_t mask)
    : C_ADDRESSED_ELEMENT(holder, address, id),
      min_(min),
      max_(max),
      step_(step),
      mask_(static_cast<BitMask>(mask)),
      shift_(0) {
  // A zero mask has no lowest set bit to count to; the shift then stays 0, and the field extracts
  // 0 and merges nothing.
  if (mask_ == 0) {
    AssertFailed(kModule, kAssertZeroMask);
  } else {
    shift_ = static_cast<std::uint16_t>(std::countr_zero(mask_));
  }
}

std::uint32_t C_BITFIELD_ELEMENT::Extract(std::uint32_t imageValue) const {
  return (imageValue & std::uint32_t{mask_}) >> shift_;
}

// Bits of value that do not fit the mask are lost silently. With mask 0x38 (shift 3), 5 merged
// into 0xFF gives 0xEF, while 9 would be stored as 1.
std::uint32_t C_BITFIELD_ELEMENT::Merge(std::uint32_t imageValue, std::int32_t value) const {
  const std::uint32_t mask = mask_;
  return (imageValue & ~mask) | ((static_cast<std::uint32_t>(value) << shift_) & mask);
}

std::int16_t C_BITFIELD_ELEMENT::IsValid(bool notify) {
  std::int32_t value = 0;
  Get(value);
  return Check(value, notify) == CHECK_VALID ? 1 : 0;
}

std::int16_t C_BITFIELD_ELEMENT::RangeCode(std::int32_t value, bool notes) {
  // The fixed range comes first, so a value outside both ranges gives CHECK_OUT_OF_RANGE and not
  // CHECK_OUT_OF_CURRENT.
  if (value < min_ || value > max_) return CHECK_OUT_OF_RANGE;
  // The result of GetRange is not looked at; these presets stand if an override leaves its outputs
  // alone. Steps count from low, not from 0: with low 10 and step 4, 18 passes and 20 does not.
  std::int32_t low = min_;
  std::int32_t high = max_;
  std::int32_t step = step_;
  GetRange(low, high, step, notes);
  if (value < low || value > high) return CHECK_OUT_OF_CURRENT;
  // A step of 0 cannot be divided by; it is taken like 1 (every value).
  if (step != 0 && (std::int64_t{value} - low) % step != 0) return CHECK_OUT_OF_CURRENT;
  return CHECK_VALID;
}

std::int16_t C_BITFIELD_ELEMENT::Check(std::int32_t value, bool notify) {
  return Notify(RangeCode(value, notify), notify);
}

std::int16_t C_BITFIELD_ELEMENT::GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) {
  ClearRangeNotes(notes);
  min = min_;
  max = max_;
  step = step_;
  return 1;
}

std::int16_t C_BITFIELD_ELEMENT::IsEqual(std::int32_t constant) { return Value() == constant ? 1 : 0; }
std::int16_t C_BITFIELD_ELEMENT::IsNotEqual(std::int32_t constant) { return Value() != constant ? 1 : 0; }
std::int16_t C_BITFIELD_ELEMENT::Equals(C_CODEPLUG_ELEMENT& other) { return Value() == other.Value() ? 1 : 0; }

void C_BITFIELD_ELEMENT::CopyValue(C_CODEPLUG_ELEMENT& source) {
  if (&source == this) return;
  Set(source.Value());
}

std::ostream& C_BITFIELD_ELEMENT::Print(std::ostream& out) { return out << std::dec << Value(); }

}  // namespace kvt
