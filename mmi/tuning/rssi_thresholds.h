// C_RSSI_THRESHOLDS_WINDOW: the radio's three received-signal thresholds captured from its own readings (QM470 family).
#pragma once
// The technician applies the signal level of a threshold and presses its
// capture button: the radio reads its signal strength (softpot 9) and, when
// the reading lies in order with the other two thresholds (the first
// lowest, the third highest), stores it as that threshold, in the radio and
// in the working codeplug's softpot block (image bytes 431 to 433), which is
// then marked modified. A reading out of order, or a failed check, closes
// the window.
//
// Ownership: as C_TUNE_WINDOW.

#include <cstdint>

#include "mmi/tuning/tune_windows.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)

inline constexpr EVENT_TYPE kEvCaptureFirstThreshold = 10060;
inline constexpr EVENT_TYPE kEvCaptureSecondThreshold = 10061;
inline constexpr EVENT_TYPE kEvCaptureThirdThreshold = 10062;

class C_RSSI_THRESHOLDS_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_RSSI_THRESHOLDS_WINDOW(std::uint16_t command, UIW_WINDOW* owner);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;

  // Threshold n (0 first, 1 second, 2 third) from the radio's reading.
  void Capture(std::int16_t n);
  // Threshold n as the working codeplug holds it.
  static std::int32_t Threshold(std::int16_t n);
  // Whether a reading may become threshold n beside the other two.
  static bool InOrder(std::int16_t n, std::int32_t reading);

private:
  void ShowThresholds();
};

#endif

}  // namespace kvt
