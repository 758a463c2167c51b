/*
 * Gives the softpot layer a callback that looks a tuning point up in the working codeplug at each
 * call.
 */
#include "rif/cp_tune.h"

#include "dm/c_nbx_co.h"
#include "rif/softpot.h"

namespace kvt {

std::uint16_t WorkingTuningPointWord(std::int16_t point) {
  if (point < 0 || point >= kTuningPoints) return 0;
  std::int32_t word = 0;
  workingCodeplug.radioData.tuning.TuningPoints().GetWord(word, point);
  // Keeps the low 16 bits, unsigned.
  return static_cast<std::uint16_t>(word);
}

void UseWorkingCodeplugTuningPoints() { SetWorkingTuningPoints(WorkingTuningPointWord); }

}  // namespace kvt
