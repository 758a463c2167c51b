/*
 * Owns the raw bytes of a codeplug, hands check codes to a single callback and keeps the pointers
 * through which elements find their limits.
 */
#include "dm/cp_image.h"

#include <utility>

#include "dm/e_model.h"

namespace kvt {

C_CODEPLUG_IMAGE::C_CODEPLUG_IMAGE() : raw_(std::make_unique<C_RAW_DATA>()) {}

C_CODEPLUG_IMAGE::~C_CODEPLUG_IMAGE() = default;

void C_CODEPLUG_IMAGE::SetCheckCallback(CheckCallback callback) { checkCallback_ = std::move(callback); }

std::int16_t C_CODEPLUG_IMAGE::NotifyCheck(std::int16_t code) {
  if (!checkCallback_) return 0;
  return checkCallback_(code);
}

void C_CODEPLUG_IMAGE::SetRadioData(C_RADIO_DATA* part, C_MODEL_NUMBER_ELEMENT* model,
                                    C_STEPPED_ELEMENT* baseFrequency, C_MAX_POWER_ELEMENT* maxPower) {
  // These pointers are borrowed and never deleted here, so what they point to must live as long as
  // elements may ask for it.
  radioData_ = part;
  model_ = model;
  baseFrequency_ = baseFrequency;
  maxPower_ = maxPower;
}

// Asks with notify false, so that this query does not itself set off the check callback.
bool C_CODEPLUG_IMAGE::IsModelValid() const { return model_ != nullptr && model_->IsValid(false) == 1; }

const MODEL_ROW& C_CODEPLUG_IMAGE::ModelRow() const {
  if (!model_) return emptyModelRow;
  return FindModelByCode(static_cast<std::int16_t>(model_->Value()));
}

}  // namespace kvt
