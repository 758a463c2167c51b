// C_XKD_EMERGENCY_WINDOW: the XKD emergency window.
#pragma once
// C_XKD_EMERGENCY_WINDOW: the XKD emergency settings (how an emergency starts
// and ends, alarm and alerts, transmit tries, times and cycles, acknowledge
// delay, revert channel, microphone, queue reject time) on a private copy of
// the XKD emergency record, in a notebook of three pages.
//
// Ownership: as every XKD window (mmi/xkd/xkd_window.h).

#include <cstdint>

#include "dm/xkd.h"
#include "mmi/xkd/xkd_window.h"

namespace kvt {

class C_XKD_EMERGENCY_WINDOW : public XkdBlockWindow<C_XKD_EMERGENCY_RECORD> {
public:
  C_XKD_EMERGENCY_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

protected:
  void PrepareFields() override;
};

// The items of the cycles list: 0 no cycles (mode 0), 1 to 8 that many
// cycles less one (mode 1), 9 continuous (mode 2).
std::int32_t EmergencyCyclesItem(C_XKD_EMERGENCY_RECORD& record);
void StoreEmergencyCyclesItem(C_XKD_EMERGENCY_RECORD& record, std::int32_t item);
// The items of the microphone gain list: 0 off, n = 1 to 8 gain n - 1.
std::int32_t EmergencyMicGainItem(C_XKD_EMERGENCY_RECORD& record);
void StoreEmergencyMicGainItem(C_XKD_EMERGENCY_RECORD& record, std::int32_t item);

}  // namespace kvt
