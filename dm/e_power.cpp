/*
 * Stores a power as a byte that grows with its square root, which gives low powers finer steps
 * than high ones. Get and Set wrap the byte field's own access in FromRaw and ToRaw. GetRange
 * joins two sources: the model row for the minimum and the maximum power element for the maximum.
 */
#include "dm/e_power.h"

#include <cmath>

#include "dm/cp_image.h"
#include "dm/e_clksft.h"
#include "dm/e_pwrmax.h"
#include "dm/numconv.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_power";
constexpr std::uint16_t kAssertModel = 79;
constexpr std::uint16_t kAssertModelRow = 85;
constexpr std::uint16_t kAssertMaxPower = 87;

// x rounded half up, as the whole part plus the whole part of twice the rest.
std::int32_t RoundHalfUp(double x) {
  const double whole = std::trunc(x);
  return TruncToInt32(whole) + TruncToInt32(2 * (x - whole));
}

}  // namespace

std::int32_t C_POWER_ELEMENT::FromRaw(std::uint32_t raw) {
  // Raw 50 is 2.5 squared, 6.25, and shows as 6; writing 6 gives 48.99, stored as 49, which shows
  // as 6 again. Reading and rewriting can therefore change the byte.
  const double root = raw / 20.0;
  return RoundHalfUp(root * root);
}

std::int32_t C_POWER_ELEMENT::ToRaw(std::int32_t value) {
  if (value <= 0) return 0;
  return RoundHalfUp(std::sqrt(static_cast<double>(value)) * 20);
}

std::int16_t C_POWER_ELEMENT::Get(std::int32_t& value) {
  std::int32_t raw = 0;
  const std::int16_t result = C_BF8_ELEMENT::Get(raw);
  value = FromRaw(static_cast<std::uint32_t>(raw));
  return result;
}

std::int16_t C_POWER_ELEMENT::Set(std::int32_t value) { return C_BF8_ELEMENT::Set(ToRaw(value)); }

std::int16_t C_POWER_ELEMENT::GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) {
  ClearRangeNotes(notes);
  if (!holder_ || !holder_->IsModelValid()) AssertFailed(kModule, kAssertModel);
  // The null cases are handled again after the asserts, so the code below has a row even if
  // AssertFailed returns.
  const MODEL_ROW& row = holder_ ? holder_->ModelRow() : emptyModelRow;
  if (&row == &emptyModelRow) AssertFailed(kModule, kAssertModelRow);
  C_MAX_POWER_ELEMENT* maxPower = holder_ ? holder_->MaxPowerElement() : nullptr;
  if (!maxPower || maxPower->IsValid(false) != 1) AssertFailed(kModule, kAssertMaxPower);
  min = row.minPower;
  max = maxPower ? maxPower->Value() : 0;
  step = step_;
  return 1;
}

}  // namespace kvt
