/*
 * Turns constant descriptor rows into alignment windows. Each constructor hands its row to
 * C_DESCRIBED_TUNE_WINDOW, which copies it into fields of the base window, and loading works from
 * those fields later. Windows derived from C_LAST_POINT_TUNE_WINDOW replace the load with one that
 * sets the radio's mode, makes the softpot and selects the point, in that order. The builder list
 * at the end ties command numbers to these constructors.
 */
#include "mmi/tuning/tune_windows.h"

#include <new>

#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "platform/variant.h"
#include "rif/errrec.h"
#include "rif/service.h"
#include "rif/softpot.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/tuning/tune_windows";
constexpr std::int16_t kLastPoint = 6;
// The radio's service mode for a softpot with one value, at level 1.
constexpr std::uint8_t kSingleValueMode = 129;

// Values follow the field order of TuneDescriptor: kSquelch is softpot 7, level 2, value size 1,
// scale 1. The four middle fields share one type, so a swapped pair still compiles.
constexpr TuneDescriptor kReferenceDeviation{kCommandReferenceDeviation, 4, kTuneKindSingle, 1, 1, 1};
constexpr TuneDescriptor kFrontEndFilter{kCommandFrontEndFilter, 13, kTuneKindPoints, 2, 1, 1};
constexpr TuneDescriptor kSquelch{kCommandSquelch, 7, kTuneKindPoints, 2, 1, 1};
constexpr TuneDescriptor kRatedVolume{kCommandRatedVolume, 8, kTuneKindSingle, 2, 1, 1};
constexpr TuneDescriptor kReferenceOscillator{kCommandReferenceOscillator, 11, kTuneKindSingle, 1, 1, 1};
// Only the KVTW variant has a window using this row; the attribute keeps other builds free of an
// unused warning.
[[maybe_unused]] constexpr TuneDescriptor kToneDeviation{kCommandToneDeviation, 15, kTuneKindSingle, 1, 1, 1};

}  // namespace

C_DESCRIBED_TUNE_WINDOW::C_DESCRIBED_TUNE_WINDOW(std::uint16_t command, const TuneDescriptor& descriptor,
                                                 bool variant)
    : C_TUNE_WINDOW(command, nullptr) {
  // The row's command, not the one that opened the window: squelch opened by kCommandSquelch2
  // still gets kCommandSquelch here.
  windowId = descriptor.windowId;
  softpotId = descriptor.softpotId;
  tuningKind = descriptor.tuningKind;
  tuneLevel = descriptor.level;
  valueSize = descriptor.valueSize;
  scale = descriptor.scale;
  spare = 0;
  if (variant) startFlag = 1;
}

void C_LAST_POINT_TUNE_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  handled = 0;
  if (windowId == 0) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  if (softpotId == -1) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  StartTuning(0);
  RecordMark();
  bool ok = true;
  // The mode comes before the softpot, because selecting the point below already talks to the
  // radio.
  if (radioService.SetTuneMode(kSingleValueMode, 1, kNoExtra) == 0) {
    ShowServiceError();
    ok = false;
  }
  currentRow = nullptr;
  scaleInUse = scale;
  windowSoftpot = new (std::nothrow) C_SOFTPOT_SINGLE(softpotId, valueSize);
  // Selecting the point on the softpot sends its frequency to the radio.
  if (ok && windowSoftpot != nullptr && !windowSoftpot->SelectPoint(kLastPoint)) {
    // Reached only if the mode was set, since ok is tested first; one failed load therefore shows
    // one service error, not two.
    ShowServiceError();
    ok = false;
  }
  // After a failed start nothing more is asked of the radio; the window
  // closes and its removal resets the radio.
  handled = ok && FinishLoad() ? 1 : 0;
}

C_REFERENCE_DEVIATION_WINDOW::C_REFERENCE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kReferenceDeviation, false) {}

C_FRONT_END_FILTER_WINDOW::C_FRONT_END_FILTER_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kFrontEndFilter, false) {}

// Both squelch commands share one row; only kCommandSquelch2 counts as the variant and sets
// startFlag.
C_SQUELCH_WINDOW::C_SQUELCH_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kSquelch, command == kCommandSquelch2) {}

C_RATED_VOLUME_WINDOW::C_RATED_VOLUME_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_DESCRIBED_TUNE_WINDOW(command, kRatedVolume, false) {}

C_REFERENCE_OSCILLATOR_WINDOW::C_REFERENCE_OSCILLATOR_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_LAST_POINT_TUNE_WINDOW(command, kReferenceOscillator, false) {}

#if defined(KVT_VARIANT_KVTW)
C_TONE_DEVIATION_WINDOW::C_TONE_DEVIATION_WINDOW(std::uint16_t command, UIW_WINDOW*)
    : C_LAST_POINT_TUNE_WINDOW(command, kToneDeviation, false) {}
#endif

const std::vector<std::pair<std::int32_t, WindowBuilder>>& TuningWindowBuilders() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Two commands may share a builder.
  static const std::vector<std::pair<std::int32_t, WindowBuilder>> builders = {
    {kCommandReferenceDeviation, &BuildTuneWindow<C_REFERENCE_DEVIATION_WINDOW>},
    {kCommandReferenceDeviation2, &BuildTuneWindow<C_REFERENCE_DEVIATION_WINDOW>},
    {kCommandFrontEndFilter, &BuildTuneWindow<C_FRONT_END_FILTER_WINDOW>},
    {kCommandSquelch, &BuildTuneWindow<C_SQUELCH_WINDOW>},
    {kCommandSquelch2, &BuildTuneWindow<C_SQUELCH_WINDOW>},
    {kCommandRatedVolume, &BuildTuneWindow<C_RATED_VOLUME_WINDOW>},
    {kCommandReferenceOscillator, &BuildTuneWindow<C_REFERENCE_OSCILLATOR_WINDOW>},
#if defined(KVT_VARIANT_KVTW)
    {kCommandToneDeviation, &BuildTuneWindow<C_TONE_DEVIATION_WINDOW>},
#endif
  };
  return builders;
}

}  // namespace kvt
