#pragma once
// C_PER_RADIO_WINDOW: the QM470 family's radio-wide options on five pages:
// programmable buttons, transmit power and timers, alarm and hook, power-up
// behaviour and memory channels, alerts and volumes. It edits private
// copies of the radio-wide and the alert control block; OK commits them to
// both codeplugs. The general-purpose line settings inside the radio-wide
// block belong to the general-purpose lines window: no copy of this window
// ever carries them, in either direction.
//
// Ownership: the window owns its image holder and the two blocks on it. The
// 20 kHz box, taken off its page for a 12.5 kHz model, stays the page's.

#include <cstdint>
#include <vector>

#include "dm/alertblk.h"
#include "dm/cp_image.h"
#include "dm/radwide.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

// Copies the source blocks into the destination blocks but keeps the
// destination's general-purpose lines (polarity and function of all six).
void CopyBlocks(C_RADIO_WIDE_BLOCK& destinationWide, C_RADIO_WIDE_BLOCK& sourceWide,
                C_ALERT_CONTROL_BLOCK& destinationAlerts, C_ALERT_CONTROL_BLOCK& sourceAlerts);

// The button functions a list offers with this image state, radio type and
// mode: PruneButtonFunctions removes the others from a button list.
bool ButtonFunctionOffered(std::int32_t function, std::uint16_t imageState, std::int16_t type, bool extended);
void PruneButtonFunctions(UI_WINDOW_OBJECT* list);

#if defined(KVT_VARIANT_KVTW)
class C_PER_RADIO_WINDOW : public C_EDITOR_WINDOW {
public:
  C_PER_RADIO_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_PER_RADIO_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  void ExchangeAll(std::int16_t direction);
  std::int32_t ExchangeMicGain(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* enable, C_CODEPLUG_ELEMENT* gain,
                               std::int16_t direction);

  // The kinds of the window's bindings (its table is in the source).
  enum class Kind : std::uint8_t { Option, Check, Spin, Channel, Alert, MicGain };

private:
  C_CODEPLUG_IMAGE image_;
  C_RADIO_WIDE_BLOCK wide_{&image_};
  C_ALERT_CONTROL_BLOCK alerts_{&image_};
  // One per binding, in the table's order; the spin and channel fields are
  // the fields inside their spin controls.
  std::vector<UI_WINDOW_OBJECT*> fields_;
};
#endif

}  // namespace kvt
