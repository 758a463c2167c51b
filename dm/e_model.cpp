/*
 * Judges the code the element holds now, not the argument, by whether the lookup returns a real
 * row.
 */
#include "dm/e_model.h"

#include "dm/e_clksft.h"
#include "rif/models.h"

namespace kvt {

std::int16_t C_MODEL_NUMBER_ELEMENT::Check(std::int32_t, bool notify) {
  ClearRangeNotes(notify);
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(Value()));
  return Notify(&row != &emptyModelRow ? CHECK_VALID : CHECK_OUT_OF_RANGE, notify);
}

}  // namespace kvt
