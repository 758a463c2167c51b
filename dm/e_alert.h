// C_ALERT_PAIR_ELEMENT: an alert's enable and volume bits as one value.
#pragma once
// An alert's enable bit and volume bit as one value: 0 off, 1 on with the
// volume bit clear, 2 on with the volume bit set.

#include <cstdint>

#include "dm/cp_int.h"

namespace kvt {

class C_ALERT_PAIR_ELEMENT : public C_BITFIELD_ELEMENT {
public:
  // The two bit elements belong to the same block and outlive the pair.
  C_ALERT_PAIR_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, C_CODEPLUG_ELEMENT* enable,
                       C_CODEPLUG_ELEMENT* volume, std::int16_t id);

  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
  // The two bits as they stand.
  void CopyStored(C_CODEPLUG_ELEMENT& source) override;

  C_CODEPLUG_ELEMENT* EnableElement() const { return enable_; }
  C_CODEPLUG_ELEMENT* VolumeElement() const { return volume_; }

private:
  C_CODEPLUG_ELEMENT* enable_;
  C_CODEPLUG_ELEMENT* volume_;
};

}  // namespace kvt
