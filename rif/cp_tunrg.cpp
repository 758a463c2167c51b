/*
 * Hands over the function itself; no tuning point is read here.
 */
#include "rif/cp_tune.h"
#include "rif/softpot.h"

namespace kvt {

void UseWorkingCodeplugTuningPoints() { SetWorkingTuningPoints(WorkingTuningPointWord); }

}  // namespace kvt
