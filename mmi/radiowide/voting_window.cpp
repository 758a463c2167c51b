/*
 * Lets the user edit three voting thresholds as signal levels while the vote record holds them as
 * raw calibration readings. Two straight lines through the three calibration points convert
 * between the scales. Loading resets the working vote record from the saved one and fills the
 * fields; storing writes the fields to the working record alone. OK puts the thresholds in order,
 * stores them and copies the result to the saved record, while Cancel copies the saved record back
 * over the working one.
 */
#include "mmi/radiowide/voting_window.h"

#include <algorithm>

#include "dm/c_nbx_co.h"
#include "dm/raddata.h"
#include "mmi/fields/c_spin.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/radiowide_windows.h"

namespace kvt {

namespace {

// The calibration readings belong to these levels.
constexpr std::int32_t kLevelLow = -110;
constexpr std::int32_t kLevelMiddle = -90;
constexpr std::int32_t kLevelHigh = -70;
constexpr float kLevelSpan = 20.0F;  // between two calibration levels

// An address without an element reads as 0, so a missing calibration byte gives a reading of 0
// rather than a failure.
std::int32_t SoftpotByte(std::uint16_t address) {
  std::int32_t value = 0;
  if (C_CODEPLUG_ELEMENT* element = workingCodeplug.radioData.softpot.FindField(address)) element->Get(value);
  return value;
}

}  // namespace

VOTE_CALIBRATION WorkingVoteCalibration() { return {SoftpotByte(431), SoftpotByte(432), SoftpotByte(433)}; }

// The slopes are raw steps per level, and readings outside the calibrated range are extended along
// the nearer line. With readings 50, 90 and 150 the slopes are 2 and 3: raw 70 gives 20 / 2 - 110
// = -100, and raw 120 gives 30 / 3 - 90 = -80.
std::int32_t RawToLevel(std::int32_t raw, const VOTE_CALIBRATION& c) {
  const float low = static_cast<float>(c.r2 - c.r1) / kLevelSpan;
  const float high = static_cast<float>(c.r3 - c.r2) / kLevelSpan;
  // Two equal readings give a flat slope: the level of the reading itself.
  float level;
  if (raw < c.r2) {
    level = low != 0.0F ? static_cast<float>(raw - c.r1) / low + static_cast<float>(kLevelLow)
                        : static_cast<float>(kLevelLow);
  } else {
    level = high != 0.0F ? static_cast<float>(raw - c.r2) / high + static_cast<float>(kLevelMiddle)
                         : static_cast<float>(kLevelHigh);
  }
  // The cast drops the fraction towards zero, which moves a negative level up: with readings 50,
  // 90 and 150, raw 71 gives -99.5 and becomes -99.
  return static_cast<std::int32_t>(level);
}

// The inverse of RawToLevel, with the same slopes and the same split at the middle point. With
// readings 50, 90 and 150, level -80 gives 10 * 3 + 90 = 120, and level -120, below the lowest
// calibration level, gives -10 * 2 + 50 = 30.
std::int32_t LevelToRaw(std::int32_t level, const VOTE_CALIBRATION& c) {
  const float low = static_cast<float>(c.r2 - c.r1) / kLevelSpan;
  const float high = static_cast<float>(c.r3 - c.r2) / kLevelSpan;
  float raw;
  if (level >= kLevelMiddle) {
    raw = high != 0.0F ? static_cast<float>(level - kLevelMiddle) * high + static_cast<float>(c.r2)
                       : static_cast<float>(c.r3);
  } else {
    raw = low != 0.0F ? static_cast<float>(level - kLevelLow) * low + static_cast<float>(c.r1)
                      : static_cast<float>(c.r1);
  }
  // The threshold is one byte: a reading beyond it would keep only its low
  // bits and turn a high threshold into a low one.
  return std::clamp(static_cast<std::int32_t>(raw), 0, 255);
}

#if defined(KVT_VARIANT_KVTW)
namespace {

// The threshold spins' user function: every change keeps the three in order.
EVENT_TYPE ThresholdChanged(UI_WINDOW_OBJECT* object, UI_EVENT&, EVENT_TYPE) {
  // The function is attached to the parent of the integer field, so the object here is that spin
  // and its parent is the voting window. The dynamic cast reaches the threshold interface, which
  // is a separate base class of the window, and gives null for a parent of another type.
  UI_WINDOW_OBJECT* window = object != nullptr ? object->Parent() : nullptr;
  return VoteThresholdFieldFunction(dynamic_cast<C_VOTE_THRESHOLD_FIELDS*>(window));
}

}  // namespace

C_VOTING_WINDOW::C_VOTING_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command) : C_EDITOR_WINDOW(owner, command) {
  if (!Ready()) return;
  C_VOTE_RECORD& working = workingCodeplug.personality.vote;
  struct Spin {
    const char* name;
    C_CODEPLUG_ELEMENT* element;
    DERI_INTEGER** field;
    std::uint16_t line;
  };
  // Every entry carries its own source line, because __LINE__ inside the loop body would be the
  // same number for all three fields.
  for (const Spin& s : {Spin{"WFI_FAST_VOTE_THRESHOLD", &working.FastVoteThreshold, &fast_, __LINE__},
                        Spin{"WFI_VOTE_THD", &working.VoteThreshold, &vote_, __LINE__},
                        Spin{"WFI_DROPOUT_THD", &working.DropoutThreshold, &dropout_, __LINE__}}) {
    UI_WINDOW_OBJECT* placeholder = Need(s.name, s.line);
    *s.field =
        SpinField(MakeIntegerSpinRange(placeholder, s.element, kVoteThresholdLowest, kVoteThresholdHighest));
  }
  fastEnable_ = Need("WFI_FAST_VOTE_ENA", __LINE__);
  ReinsertChild(fastEnable_);
}

C_VOTING_WINDOW::~C_VOTING_WINDOW() = default;

// A field that was not made reads as level 0, which lies outside the -120..-50 scale.
VOTE_THRESHOLDS C_VOTING_WINDOW::ReadThresholds() {
  auto value = [](DERI_INTEGER* field) {
    return field != nullptr ? static_cast<std::int32_t>(field->Value()) : 0;
  };
  return {value(fast_), value(vote_), value(dropout_)};
}

void C_VOTING_WINDOW::WriteThresholds(const VOTE_THRESHOLDS& t) {
  for (auto [field, value] :
       {std::pair{fast_, t.fastVote}, std::pair{vote_, t.vote}, std::pair{dropout_, t.dropout}}) {
    if (field != nullptr) field->Information(kInfoSetValue, &value);
  }
}

// A direction other than 0 stores the spin's level as a raw reading; 0 shows the stored reading as
// a level. Both ways return the level, not the raw value, and 0 when the spin or element is
// missing.
std::int32_t C_VOTING_WINDOW::ExchangeThreshold(UI_WINDOW_OBJECT* spin, C_CODEPLUG_ELEMENT* element,
                                                std::int16_t direction) {
  if (spin == nullptr || element == nullptr) return 0;
  const VOTE_CALIBRATION calibration = WorkingVoteCalibration();
  std::int32_t value = 0;
  if (direction != 0) {
    spin->Information(kInfoGetValue, &value);
    element->Set(LevelToRaw(value, calibration));
    return value;
  }
  element->Get(value);
  value = RawToLevel(value, calibration);
  spin->Information(kInfoSetValue, &value);
  return value;
}

void C_VOTING_WINDOW::ExchangeAll(std::int16_t direction) {
  C_VOTE_RECORD& working = workingCodeplug.personality.vote;
  // Starting from the working record keeps the values this window has no field for: the copy back
  // at the end overwrites the whole working record, not just the four edited elements.
  record_.CopyFrom(working);
  ExchangeThreshold(fast_, &record_.FastVoteThreshold, direction);
  ExchangeThreshold(vote_, &record_.VoteThreshold, direction);
  ExchangeThreshold(dropout_, &record_.DropoutThreshold, direction);
  ExchangeCheck(fastEnable_, &record_.FastVote, direction);
  working.CopyFrom(record_);
}

void C_VOTING_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  // Opening drops what was not committed.
  workingCodeplug.personality.vote.CopyFrom(savedCodeplug.personality.vote);
  record_.CopyFrom(workingCodeplug.personality.vote);
  Register();
  ExchangeAll(0);
  PostRedisplay();
  // Attached after the fields are filled, so that on the first load the ordering function cannot
  // run on a half-filled set of thresholds.
  for (DERI_INTEGER* field : {fast_, vote_, dropout_}) {
    if (field != nullptr && field->Parent() != nullptr) field->Parent()->SetUserFunction(&ThresholdChanged);
  }
}

// The saved record is left alone here, so Cancel can still undo what this stored.
void C_VOTING_WINDOW::StoreData() { ExchangeAll(1); }

void C_VOTING_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  // The ordering works on the fields, so it has to come before the exchange that reads them.
  ClampThresholds();
  ExchangeAll(1);
  workingCodeplug.personality.vote.CopyFrom(record_);
  savedCodeplug.personality.vote.CopyFrom(workingCodeplug.personality.vote);
  PostClose(true);
}

void C_VOTING_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  // StoreData may already have written edits into the working record; this takes them out again.
  workingCodeplug.personality.vote.CopyFrom(savedCodeplug.personality.vote);
  PostClose(false);
}

UIW_WINDOW* BuildVotingWindow(C_MAIN_WINDOW* owner, std::int32_t command) {
  return new C_VOTING_WINDOW(owner, command);
}
#endif

}  // namespace kvt
