/*
 * Edits four single tones directly in the working codeplug, without a private copy. WorkingTones
 * gives each tone's elements, the constructor binds a spin field to each, and ExchangeAll moves
 * values between the two. A store therefore changes the working block at once, and the saved block
 * is what Cancel relies on to undo it.
 */
#include "mmi/fivetone/w_tone.h"

#include <string>

#include "dm/c_nbx_co.h"
#include "mmi/fields/c_spin.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)
namespace {

// The order must match the rows of WorkingTones, since one index picks both the field name and the
// elements.
constexpr std::array<char, 4> kToneLetters = {'A', 'B', 'C', 'D'};

struct TONE_ELEMENTS {
  C_CODEPLUG_ELEMENT* duration;
  C_CODEPLUG_ELEMENT* minimum;
  C_CODEPLUG_ELEMENT* maximum;
  C_CODEPLUG_ELEMENT* frequency;
};

// Returns pointers into the working block, not values, so setting an element through them changes
// the codeplug itself.
std::array<TONE_ELEMENTS, 4> WorkingTones() {
  C_SINGLE_TONE_BLOCK& b = workingCodeplug.personality.singleTone;
  return {{{&b.ToneDurationA, &b.MinimumTimeA, &b.MaximumTimeA, &b.FrequencyA},
           {&b.ToneDurationB, &b.MinimumTimeB, &b.MaximumTimeB, &b.FrequencyB},
           {&b.ToneDurationC, &b.MinimumTimeC, &b.MaximumTimeC, &b.FrequencyC},
           {&b.ToneDurationD, &b.MinimumTimeD, &b.MaximumTimeD, &b.FrequencyD}}};
}

// Tone index 1 with suffix DUR gives WFI_TONE_B_DUR. The index must be below 4.
std::string ToneFieldName(std::size_t tone, const char* suffix) {
  return std::string("WFI_TONE_") + kToneLetters[tone] + "_" + suffix;
}

}  // namespace

C_SINGLE_TONE_WINDOW::C_SINGLE_TONE_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  const std::array<TONE_ELEMENTS, 4> tones = WorkingTones();
  auto integerSpin = [this](std::size_t t, const char* suffix, C_CODEPLUG_ELEMENT* element) -> UI_WINDOW_OBJECT* {
    UI_WINDOW_OBJECT* placeholder = Need(ToneFieldName(t, suffix).c_str(), __LINE__);
    return MakeIntegerSpin(placeholder, element);
  };
  for (std::size_t t = 0; t < 4; ++t) frequency_[t] = integerSpin(t, "FREQ", tones[t].frequency);
  for (std::size_t t = 0; t < 4; ++t) {
    UI_WINDOW_OBJECT* placeholder = Need(ToneFieldName(t, "DUR").c_str(), __LINE__);
    // Durations use the bignum kind of spin and the other three the integer kind; ExchangeAll has
    // to use the matching exchange for each.
    duration_[t] = MakeBignumSpin(placeholder, tones[t].duration);
  }
  for (std::size_t t = 0; t < 4; ++t) maximum_[t] = integerSpin(t, "MAX", tones[t].maximum);
  for (std::size_t t = 0; t < 4; ++t) minimum_[t] = integerSpin(t, "MIN", tones[t].minimum);
  okButton_ = Need("SINGLE_TONE_BTN_OK", __LINE__);
  cancelButton_ = Need("SINGLE_TONE_BTN_CANCEL", __LINE__);
  SetNumberId(255);
}

C_SINGLE_TONE_WINDOW::~C_SINGLE_TONE_WINDOW() = default;

// Goes through the tones once per kind of value, so all four minimum times are in place before the
// first frequency is set. Merging the loops is possible only if each tone keeps that order.
void C_SINGLE_TONE_WINDOW::ExchangeAll(std::int16_t direction) {
  // Minimum times before frequencies: a frequency's derived bytes follow the
  // minimum time of its tone as it stands when the frequency is set.
  const std::array<TONE_ELEMENTS, 4> tones = WorkingTones();
  for (std::size_t t = 0; t < 4; ++t) ExchangeBignum(duration_[t], tones[t].duration, direction);
  for (std::size_t t = 0; t < 4; ++t) ExchangeInteger(minimum_[t], tones[t].minimum, direction);
  for (std::size_t t = 0; t < 4; ++t) ExchangeInteger(maximum_[t], tones[t].maximum, direction);
  for (std::size_t t = 0; t < 4; ++t) ExchangeInteger(frequency_[t], tones[t].frequency, direction);
}

void C_SINGLE_TONE_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(0);
  Register();
  PostRedisplay();
}

void C_SINGLE_TONE_WINDOW::StoreData() { ExchangeAll(1); }

void C_SINGLE_TONE_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  ExchangeAll(1);
  // The fields must be stored first, as the copy is taken from the working block.
  savedCodeplug.personality.singleTone.CopyFrom(workingCodeplug.personality.singleTone);
  PostClose(true);
}

void C_SINGLE_TONE_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // Needed even if OK was not pressed, because StoreData may already have written typed values to
  // the working block.
  workingCodeplug.personality.singleTone.CopyFrom(savedCodeplug.personality.singleTone);
  PostClose(false);
}
#endif

}  // namespace kvt
