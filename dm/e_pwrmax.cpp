/*
 * Takes both limits from the model row. The inherited GetRange would use the programmed maximum as
 * the upper limit, and so measure this element against itself; the conversion between byte and
 * power stays the inherited one.
 */
#include "dm/e_pwrmax.h"

#include "dm/cp_image.h"
#include "dm/e_clksft.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_pwrmax";
constexpr std::uint16_t kAssertModel = 27;
constexpr std::uint16_t kAssertModelRow = 33;

}  // namespace

std::int16_t C_MAX_POWER_ELEMENT::GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) {
  ClearRangeNotes(notes);
  if (!holder_ || !holder_->IsModelValid()) AssertFailed(kModule, kAssertModel);
  const MODEL_ROW& row = holder_ ? holder_->ModelRow() : emptyModelRow;
  if (&row == &emptyModelRow) AssertFailed(kModule, kAssertModelRow);
  min = row.minPower;
  max = row.maxPower;
  step = step_;
  return 1;
}

}  // namespace kvt
