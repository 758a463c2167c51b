// C_XKD_DEVIATION_WINDOW: the deviation of XKD data signalling, tuned at the last tuning point.
#pragma once
// Only the QM470 family sends XKD data. The window's softpot has one value,
// tuned keyed at tuning point 7 of the codeplug in the single-value service
// mode; its load makes that single softpot itself.
//
// Ownership: as C_TUNE_WINDOW.

#include <cstdint>

#include "mmi/tuning/tune_windows.h"
#include "platform/variant.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
class C_XKD_DEVIATION_WINDOW : public C_LAST_POINT_TUNE_WINDOW {
public:
  C_XKD_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};
#endif

}  // namespace kvt
