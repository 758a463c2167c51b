/*
 * Gives the channel fields of a scan window their lower bound, chosen by field name for preset
 * fields and fixed at 0 for slots, and leaves the building of the spin to MakeChannelSpin.
 */
#include "mmi/radiowide/scan_fields.h"

#include <cstring>

#include "mmi/fields/c_spin.h"
#include "mmi/fields/c_window.h"

namespace kvt {

std::int32_t PresetChannelMinimum(const char* placeholderName) {
  if (placeholderName == nullptr) return 0;
  return std::strcmp(placeholderName, "WFI_SCAN_PRESET_CHN_A") == 0 ||
                 std::strcmp(placeholderName, "WFI_SCAN_PRESET_CHN_B") == 0
             ? 1
             : 0;
}

DERI_CHANNEL* SetupPresetChannels(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element,
                                  std::int32_t maximum, UI_USER_FUNCTION userFunction) {
  if (placeholder == nullptr) return nullptr;
  // The name has to be read before the spin is made, since the placeholder is deleted when the
  // spin takes its place.
  const std::int32_t minimum = PresetChannelMinimum(placeholder->StringId());
  return MakeChannelSpin(placeholder, element, minimum, maximum, userFunction);
}

DERI_CHANNEL* MakeChannelSlot(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element, std::int32_t maximum,
                              UI_USER_FUNCTION userFunction) {
  return MakeChannelSpin(placeholder, element, 0, maximum, userFunction);
}

}  // namespace kvt
