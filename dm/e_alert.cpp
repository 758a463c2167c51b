/*
 * Presents an enable field and a volume field as one value, 0 for off, 1 for enabled and 2 for
 * enabled with volume, reading and writing only through those two.
 */
#include "dm/e_alert.h"

namespace kvt {

C_ALERT_PAIR_ELEMENT::C_ALERT_PAIR_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address,
                                           C_CODEPLUG_ELEMENT* enable, C_CODEPLUG_ELEMENT* volume, std::int16_t id)
    : C_BITFIELD_ELEMENT(holder, address, id, 0, 255, 1, 255), enable_(enable), volume_(volume) {}

std::int16_t C_ALERT_PAIR_ELEMENT::Get(std::int32_t& value) {
  const std::int32_t enable = enable_ ? enable_->Value() : 0;
  const std::int32_t volume = volume_ ? volume_->Value() : 0;
  // A volume set while enable is 0 is hidden: the pair reads 0, and setting that 0 again clears
  // the volume.
  value = enable == 0 ? 0 : (volume != 0 ? 2 : 1);
  return 1;
}

std::int16_t C_ALERT_PAIR_ELEMENT::Set(std::int32_t value) {
  const std::int32_t enable = value == 0 ? 0 : 1;
  // Any value but 0 and 1 turns both on, so 7 reads back as 2.
  const std::int32_t volume = value == 0 || value == 1 ? 0 : 1;
  if (enable_) enable_->Set(enable);
  if (volume_) volume_->Set(volume);
  return 1;
}

void C_ALERT_PAIR_ELEMENT::CopyStored(C_CODEPLUG_ELEMENT& source) {
  if (&source == this) return;
  auto* from = dynamic_cast<C_ALERT_PAIR_ELEMENT*>(&source);
  if (!from || !enable_ || !volume_ || !from->enable_ || !from->volume_) {
    C_BITFIELD_ELEMENT::CopyStored(source);
    return;
  }
  // Copying part by part lets a volume without its enable survive.
  enable_->CopyStored(*from->enable_);
  volume_->CopyStored(*from->volume_);
}

}  // namespace kvt
