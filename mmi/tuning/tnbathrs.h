// C_BATTERY_THRESHOLDS_WINDOW: the radio measures its supply and stores it as the high or low battery threshold.
#pragma once
// The technician sets the bench supply to the voltage shown beside a
// threshold and presses its button: the radio reads its supply (softpot 10)
// and, when the reading fits that threshold, stores it as the threshold at
// once. The window makes no softpot of its own and its layout holds no tuning
// fields, so OK programs nothing more. A reading that does not fit, or a
// failed command, closes the window.
//
// Ownership: as C_TUNE_WINDOW.

#include <cstdint>

#include "mmi/tuning/tune_windows.h"

namespace kvt {

inline constexpr EVENT_TYPE kEvSetHighThreshold = 10019;
inline constexpr EVENT_TYPE kEvSetLowThreshold = 10020;

class C_BATTERY_THRESHOLDS_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_BATTERY_THRESHOLDS_WINDOW(std::uint16_t command, UIW_WINDOW* owner);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;

  void SetHighThreshold();
  void SetLowThreshold();

private:
  // Reads the supply and stores it as the high or the low threshold when
  // the reading fits that threshold.
  void SetThreshold(bool high);
};

}  // namespace kvt
