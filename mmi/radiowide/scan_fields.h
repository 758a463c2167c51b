#pragma once
// The channel fields of a scan window, the same in both programs: the
// designated transmit (preset) and priority channel spins and the 16 channel
// slots. The QM470 family's scan lists window builds its fields with them,
// and so does the QM230 family's scan window, whose window base has no
// exchange slots: it exchanges them with FieldExchangeChannel and the other
// field exchanges of mmi/fields/c_window.
//
// Ownership: each spin control takes the placeholder's place in its parent,
// which owns it; the placeholder is deleted. The element is borrowed.

#include <cstdint>

#include "kit/object.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
class DERI_CHANNEL;

// The lowest channel a preset field takes: 1 for "WFI_SCAN_PRESET_CHN_A" and
// "WFI_SCAN_PRESET_CHN_B" (a scan list always has a transmit channel), 0
// (none) for any other field.
std::int32_t PresetChannelMinimum(const char* placeholderName);

// Puts a channel spin (DERI_CHANNEL named with "_CHAN", range text
// "minimum..maximum") in the placeholder's place, minimum from
// PresetChannelMinimum, and shows the element's value. maximum is the
// number of channels the codeplug holds now (the QM230 family: its channel
// table's size). Gives the inner field; null and nothing changed without a
// placeholder in a container or without an element.
DERI_CHANNEL* SetupPresetChannels(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element,
                                  std::int32_t maximum, UI_USER_FUNCTION userFunction = nullptr);
// A scan list slot: the same from 0 (empty slot) to maximum, the most
// channels a codeplug can hold.
DERI_CHANNEL* MakeChannelSlot(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element, std::int32_t maximum,
                              UI_USER_FUNCTION userFunction = nullptr);

}  // namespace kvt
