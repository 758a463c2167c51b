#include "rif/cp_tune.h"

#include "dm/c_nbx_co.h"

// Kept apart from the registration (cp_tunrg.cpp): the data model's and the
// softpot layer's headers both name their count of tuning points.

namespace kvt {

std::uint16_t WorkingTuningPointWord(std::int16_t point) {
  if (point < 0 || point >= kTuningPoints) return 0;
  std::int32_t word = 0;
  workingCodeplug.radioData.tuning.TuningPoints().GetWord(word, point);
  return static_cast<std::uint16_t>(word);
}

}  // namespace kvt
