#pragma once
// C_EMERGENCY_WINDOW: the emergency configuration (QM470 family):
// microphone, encode telegram, transmit and receive times, cycles and the
// revert channel. It edits a private copy of the emergency block; OK
// commits it to both codeplugs.
//
// Ownership: the window owns its image holder and the block on it.

#include <cstdint>

#include "dm/cp_image.h"
#include "dm/emergncy.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
class C_EMERGENCY_WINDOW : public C_EDITOR_WINDOW {
public:
  C_EMERGENCY_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_EMERGENCY_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  void ExchangeAll(std::int16_t direction);
  // Item 0: enable clear and value 0; item n: enable set, value n - 1.
  std::int32_t ExchangeEnabledOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value, C_CODEPLUG_ELEMENT* enable,
                                     std::int16_t direction);
  // Item special sets the flag (and the value's bits keep what they can);
  // a set flag loads as item special.
  std::int32_t ExchangeSpecialOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value, C_CODEPLUG_ELEMENT* flag,
                                     std::int32_t special, std::int16_t direction);
  // 0: enable clear, value 0; v: enable set, value v - 1. A clear enable
  // loads as an empty field.
  std::int32_t ExchangeEnabledNumber(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* value,
                                     C_CODEPLUG_ELEMENT* enable, std::int16_t direction);

private:
  C_CODEPLUG_IMAGE image_;
  C_EMERGENCY_BLOCK block_{&image_};
  UI_WINDOW_OBJECT* squelch_ = nullptr;
  DERI_INTEGER* txTime_ = nullptr;
  DERI_INTEGER* rxTime_ = nullptr;
  UI_WINDOW_OBJECT* secret_ = nullptr;
  UI_WINDOW_OBJECT* pulseTone_ = nullptr;
  UI_WINDOW_OBJECT* cycles_ = nullptr;
  UI_WINDOW_OBJECT* encodeSequence_ = nullptr;
  DERI_INTEGER* revertChannel_ = nullptr;
  UI_WINDOW_OBJECT* onOff_ = nullptr;
  UI_WINDOW_OBJECT* micSource_ = nullptr;
  DERI_INTEGER* debounce_ = nullptr;
  UI_WINDOW_OBJECT* micGain_ = nullptr;
};
#endif

}  // namespace kvt
