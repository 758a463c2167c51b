#pragma once
// C_SINGLE_TONE_WINDOW: the four single tones A to D of a QM470 codeplug,
// one row of duration, minimum time, maximum time and frequency each. Its
// fields are bound to workingCodeplug's single-tone block itself (no private
// copy): a store writes the working codeplug at once; OK copies the block to
// savedCodeplug, Cancel copies it back.
//
// Ownership: the fields are the window's children; the window belongs to the
// main window it is added to.

#include <array>
#include <cstdint>

#include "mmi/radiowide/editor_window.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
class C_SINGLE_TONE_WINDOW : public C_EDITOR_WINDOW {
public:
  C_SINGLE_TONE_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_SINGLE_TONE_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // direction 1: the fields into the working block; 0: the other way.
  void ExchangeAll(std::int16_t direction);

private:
  // The inner fields of tone t's spin controls.
  std::array<UI_WINDOW_OBJECT*, 4> duration_{};
  std::array<UI_WINDOW_OBJECT*, 4> minimum_{};
  std::array<UI_WINDOW_OBJECT*, 4> maximum_{};
  std::array<UI_WINDOW_OBJECT*, 4> frequency_{};
  UI_WINDOW_OBJECT* okButton_ = nullptr;
  UI_WINDOW_OBJECT* cancelButton_ = nullptr;
};
#endif

}  // namespace kvt
