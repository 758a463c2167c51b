#pragma once
// C_GP_LINES_WINDOW: the six general-purpose lines of the QM470 family
// (function and level of each), the receive-audio output and the read
// delay at power up. It works on workingCodeplug directly and never on
// savedCodeplug, which gets the lines with the next copy of the whole
// codeplug (a file save, a write to the radio). The single-use functions
// 65 to 80 (A to P) belong to one line at a time: choosing one on a line
// takes it off the line that had it.

#include <array>
#include <cstdint>

#include "mmi/radiowide/editor_window.h"

namespace kvt {

// A GP mode list's item sends this when chosen.
inline constexpr EVENT_TYPE EVT_GP_MODE_CHOSEN = 30040;
inline constexpr std::int32_t kFirstSingleUseFunction = 65;
inline constexpr std::int32_t kLastSingleUseFunction = 80;

#if defined(KVT_VARIANT_KVTW)
class C_GP_LINES_WINDOW : public C_EDITOR_WINDOW {
public:
  C_GP_LINES_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  void ExchangeAll(std::int16_t direction);
  // The line (1..6) that has the single-use function code, 0 for none or
  // for a code that is not single-use.
  std::int32_t Owner(std::int32_t code) const;
  void SetOwner(std::int32_t code, std::int32_t line);
  void SelectModeItem(UI_WINDOW_OBJECT* modeList, std::int32_t code);
  void SetModeItemEvents(UI_WINDOW_OBJECT* modeList);

private:
  void ModeChosen(const UI_WINDOW_OBJECT* item);

  std::array<UI_WINDOW_OBJECT*, 6> modes_{};
  std::array<UI_WINDOW_OBJECT*, 6> levels_{};
  DERI_INTEGER* powerUpDelay_ = nullptr;
  UI_WINDOW_OBJECT* rxAudio_ = nullptr;
  std::array<std::int32_t, kLastSingleUseFunction - kFirstSingleUseFunction + 1> owners_{};
};
#endif

}  // namespace kvt
