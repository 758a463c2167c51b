#include "mmi/fivetone/w_group.h"

#include "dm/c_nbx_co.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
C_GROUP_REPEAT_WINDOW::C_GROUP_REPEAT_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  for (std::size_t i = 0; i < combos_.size(); ++i) combos_[i] = Need(kGroupRepeatFields[i], __LINE__);
}

C_GROUP_REPEAT_WINDOW::~C_GROUP_REPEAT_WINDOW() = default;

std::int32_t C_GROUP_REPEAT_WINDOW::ExchangeToneCombo(UI_WINDOW_OBJECT* comboBox, C_CODEPLUG_ELEMENT* element,
                                                      std::int16_t direction) {
  if (comboBox == nullptr || element == nullptr) return 0;
  std::int32_t value = 0;
  if (direction != 0) {
    if (ChosenOptionNumber(comboBox, value)) element->Set(value);
    return value;
  }
  element->Get(value);
  SelectOptionItem(comboBox, value);
  return value;
}

void C_GROUP_REPEAT_WINDOW::ExchangeAll(std::int16_t direction) {
  auto fields = block_.Fields();
  for (std::size_t i = 0; i < combos_.size(); ++i) ExchangeToneCombo(combos_[i], fields[i].element, direction);
}

void C_GROUP_REPEAT_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Opening drops what was not committed.
  C_GROUP_REPEAT_BLOCK& working = workingCodeplug.personality.groupRepeat;
  working.CopyFrom(savedCodeplug.personality.groupRepeat);
  block_.CopyFrom(working);
  Register();
  ExchangeAll(0);
  PostRedisplay();
}

// A revalidation meanwhile sees the committed block: the choices reach the
// working codeplug only at OK.
void C_GROUP_REPEAT_WINDOW::StoreData() { ExchangeAll(1); }

void C_GROUP_REPEAT_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  workingCodeplug.personality.groupRepeat.CopyFrom(block_);
  savedCodeplug.personality.groupRepeat.CopyFrom(workingCodeplug.personality.groupRepeat);
  PostClose(true);
}

void C_GROUP_REPEAT_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  workingCodeplug.personality.groupRepeat.CopyFrom(savedCodeplug.personality.groupRepeat);
  PostClose(false);
}
#endif

}  // namespace kvt
