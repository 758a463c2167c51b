#pragma once
// C_GROUP_REPEAT_WINDOW: the group and repeat tone digit of each of the six
// fixed 5-tone standards, twelve combo boxes whose items are named by the
// digit (WFB_ZV_GT_4). It edits a private copy of the group/repeat block;
// OK commits it to the working and the saved codeplug, Cancel drops it.
//
// Ownership: the window owns its image holder and the block on it (the
// block is declared after the holder, so it goes first).

#include <array>
#include <cstdint>

#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
// The combo boxes in exchange order: group, then repeat, standard by
// standard (ZVEI, modified ZVEI, French modified ZVEI, CCIR 70 ms, CCIR
// 100 ms, EEA 40 ms), the order of C_GROUP_REPEAT_BLOCK's fields.
inline constexpr std::array<const char*, 12> kGroupRepeatFields = {
    "WFI_ZV_GT", "WFI_ZV_RT", "WFI_MZV_GT", "WFI_MZV_RT", "WFI_FMZV_GT", "WFI_FMZV_RT",
    "WFI_CC_GT", "WFI_CC_RT", "WFI_LCC_GT", "WFI_LCC_RT", "WFI_EEA_GT",  "WFI_EEA_RT"};

class C_GROUP_REPEAT_WINDOW : public C_EDITOR_WINDOW {
public:
  C_GROUP_REPEAT_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_GROUP_REPEAT_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // direction 1: the combo boxes into the window block; 0: the other way.
  void ExchangeAll(std::int16_t direction);
  // Load: the item of the element's digit becomes current; a digit the box
  // has no item for leaves the current item as it is. Store: the current
  // item's digit; with no numbered item current the element keeps its value.
  std::int32_t ExchangeToneCombo(UI_WINDOW_OBJECT* comboBox, C_CODEPLUG_ELEMENT* element, std::int16_t direction);

  C_GROUP_REPEAT_BLOCK& WindowBlock() { return block_; }

private:
  C_CODEPLUG_IMAGE image_;
  C_GROUP_REPEAT_BLOCK block_{&image_};
  std::array<UI_WINDOW_OBJECT*, 12> combos_{};
};
#endif

}  // namespace kvt
