/*
 * Passes each operation on to the model, softpot and tuning blocks in that order, and keeps no
 * state that links them.
 */
#include "dm/raddata.h"

namespace kvt {

C_RADIO_DATA::C_RADIO_DATA(C_CODEPLUG_IMAGE* holder) : model(holder), softpot(holder), tuning(holder) {}

C_RADIO_DATA::~C_RADIO_DATA() = default;

void C_RADIO_DATA::UpdateChecksums() {
  model.UpdateChecksums();
  softpot.UpdateChecksums();
  tuning.UpdateChecksums();
}

// Results go into variables first because && on the calls themselves would stop at the first
// invalid block and leave the later ones unchecked.
std::int16_t C_RADIO_DATA::Validate(C_VALIDATION_LOG&, bool notify) {
  const bool modelValid = model.Validate(notify) == 1;
  const bool softpotValid = softpot.Validate(notify) == 1;
  const bool tuningValid = tuning.Validate(notify) == 1;
  return modelValid && softpotValid && tuningValid ? 1 : 0;
}

void C_RADIO_DATA::CopyFrom(C_RADIO_DATA& source) {
  // Copying onto itself would change nothing, so it ends here.
  if (&source == this) return;
  model.CopyFrom(source.model);
  softpot.CopyFrom(source.softpot);
  tuning.CopyFrom(source.tuning);
}

std::ostream& C_RADIO_DATA::Dump(std::ostream& out) {
  out << "## Radio Data ##\n\n";
  model.Dump(out) << '\n';
  out << "INFORMATION: only a small amount of radio data printed"
      << " due to lack of << operators" << '\n';
  return out;
}

}  // namespace kvt
