#pragma once
// C_VOTING_WINDOW: the vote-scan thresholds of a voting radio (QM470 family,
// radio type 4), shown as signal levels -120..-50 on the scale of the
// radio's own received-signal calibration, and the fast-vote switch. It
// edits a private copy of the vote record; OK commits it to both codeplugs.
//
// Ownership: the window owns its image holder and the record on it.

#include <cstdint>

#include "dm/cp_image.h"
#include "dm/vote.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

// The three calibration readings of the softpot block (levels -110, -90
// and -70) and the conversions between a raw reading and a level.
struct VOTE_CALIBRATION {
  std::int32_t r1;
  std::int32_t r2;
  std::int32_t r3;
};
// The calibration of workingCodeplug, read now.
VOTE_CALIBRATION WorkingVoteCalibration();
std::int32_t RawToLevel(std::int32_t raw, const VOTE_CALIBRATION& calibration);
// A reading a threshold byte can hold: 0..255.
std::int32_t LevelToRaw(std::int32_t level, const VOTE_CALIBRATION& calibration);

#if defined(KVT_VARIANT_KVTW)
class C_VOTING_WINDOW : public C_EDITOR_WINDOW, public C_VOTE_THRESHOLD_FIELDS {
public:
  C_VOTING_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_VOTING_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  void ExchangeAll(std::int16_t direction);
  std::int32_t ExchangeThreshold(UI_WINDOW_OBJECT* spin, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
  void ClampThresholds() { NormaliseThresholdFields(*this); }

  VOTE_THRESHOLDS ReadThresholds() override;
  void WriteThresholds(const VOTE_THRESHOLDS& thresholds) override;

private:
  C_CODEPLUG_IMAGE image_;
  C_VOTE_RECORD record_{&image_};
  DERI_INTEGER* fast_ = nullptr;
  DERI_INTEGER* vote_ = nullptr;
  DERI_INTEGER* dropout_ = nullptr;
  UI_WINDOW_OBJECT* fastEnable_ = nullptr;
};
#endif

}  // namespace kvt
