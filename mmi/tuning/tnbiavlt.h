// C_BIAS_VOLTAGE_WINDOW: the transmitter's bias set against a supply-current target, and the spin control the measurement windows put in place of a layout field.
#pragma once
// The technician switches the bias on (the button sending 10015), moves the
// supply-current target until the meter shows the current wanted, switches
// it off and programs the target. The window tunes at one tuning point,
// chosen by the radio's band; a band without such a point refuses the
// window. While the bias is on only the target can change; Program and
// Cancel wait until it is off. Closing the window with the bias on leaves it
// to the radio's reset.
//
// Ownership: as C_TUNE_WINDOW; the target spin control is one of the
// window's children.

#include <cstdint>
#include <functional>

#include "kit/spin.h"
#include "mmi/tuning/tune_windows.h"

namespace kvt {

inline constexpr EVENT_TYPE kEvToggleBias = 10015;

class C_BIAS_VOLTAGE_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_BIAS_VOLTAGE_WINDOW(std::uint16_t command, UIW_WINDOW* owner);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void EnableControls(bool enable) override;

  bool BiasOn() const { return biasOn != 0; }
  // The tuning point the window works at for a band code, -1 for a band
  // without one.
  static std::int16_t BiasPoint(std::uint16_t band);

  std::int16_t secondSoftpot = 0;
  std::int16_t biasOn = 0;
  std::int32_t biasFrequency = 0;
  UIW_SPIN_CONTROL* targetField = nullptr;

private:
  std::int16_t BiasSoftpot() const { return secondSoftpot == 1 ? 20 : 18; }
  // The target as shown, brought into 0..63 (and shown so).
  std::uint16_t TargetValue();
  void ToggleBias();
  std::int16_t point_ = -1;
  // What the radio has for the target now.
  std::uint16_t lastSent_ = 0;
};

// Puts a spin control stepping by delta around the field that makeInner
// makes (given the placeholder's width in cells) in the place of the
// layout's placeholder, under the placeholder's name, at its place in the
// tab order; the placeholder is deleted and set to null. Null (and nothing
// changed) when the placeholder has no container or no field was made. Call
// it before the window is shown.
UIW_SPIN_CONTROL* SpinInPlaceOfField(UI_WINDOW_OBJECT*& placeholder,
                                     const std::function<UI_WINDOW_OBJECT*(std::int16_t width)>& makeInner,
                                     std::int32_t delta);

}  // namespace kvt
