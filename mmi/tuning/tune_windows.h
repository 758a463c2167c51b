// The alignment windows that only bind softpots to their fields: reference deviation, front-end filter, squelch, rated volume, reference oscillator and tone deviation.
#pragma once
// Each window here fills the tuning descriptor of C_TUNE_WINDOW and keeps
// the base's actions (select resends the value at the selected point; key
// keys the transmitter and resends the current value). The windows whose
// softpot has one value of its own tune it at tuning point 7 of the codeplug
// (index 6) in the radio's single-value service mode.
//
// Ownership: as C_TUNE_WINDOW; the dispatcher builds them through
// TuningWindowBuilders().

#include <cstdint>
#include <utility>
#include <vector>

#include "mmi/frame/c_main.h"
#include "mmi/tuning/c_tune.h"

namespace kvt {

// A descriptor row: what a window of these tunes.
struct TuneDescriptor {
  std::uint16_t windowId;  // the first command of the window, whichever variant opened it
  std::int16_t softpotId;
  std::int16_t tuningKind;
  std::int16_t level;
  std::int16_t valueSize;
  std::int32_t scale;
};

// A window of base behaviour with its descriptor, and for a variant command
// the start flag 1.
class C_DESCRIBED_TUNE_WINDOW : public C_TUNE_WINDOW {
public:
  C_DESCRIBED_TUNE_WINDOW(std::uint16_t command, const TuneDescriptor& descriptor, bool variant);
};

// A window of one softpot value tuned at the last tuning point.
class C_LAST_POINT_TUNE_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  using C_DESCRIBED_TUNE_WINDOW::C_DESCRIBED_TUNE_WINDOW;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
};

class C_REFERENCE_DEVIATION_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_REFERENCE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};

class C_FRONT_END_FILTER_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_FRONT_END_FILTER_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};

class C_SQUELCH_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_SQUELCH_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};

class C_RATED_VOLUME_WINDOW : public C_DESCRIBED_TUNE_WINDOW {
public:
  C_RATED_VOLUME_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};

class C_REFERENCE_OSCILLATOR_WINDOW : public C_LAST_POINT_TUNE_WINDOW {
public:
  C_REFERENCE_OSCILLATOR_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};

#if defined(KVT_VARIANT_KVTW)
class C_TONE_DEVIATION_WINDOW : public C_LAST_POINT_TUNE_WINDOW {
public:
  C_TONE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW* owner);
};
#endif

// The commands of the alignment windows with their builders, for the
// dispatcher's map.
const std::vector<std::pair<std::int32_t, WindowBuilder>>& TuningWindowBuilders();

}  // namespace kvt
