// C_VOTE_RECORD: the voting thresholds, and their normalising for the voting window.
#pragma once
// The voting record at image 634..637: the three signal-strength thresholds
// of voting scan and the fast-vote flag (radio type 4 only; the second model
// has none). The thresholds are raw values; the voting window converts them
// to and from the values it shows, and keeps those consistent with
// NormaliseVoteThresholds.

#include <cstdint>
#include <ostream>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"

namespace kvt {

inline constexpr std::uint16_t kVoteRecordAddress = 634;

class C_VOTE_RECORD : public C_CODEPLUG_RECORD {
public:
  explicit C_VOTE_RECORD(C_CODEPLUG_IMAGE* holder);
  C_VOTE_RECORD(const C_VOTE_RECORD&) = delete;
  C_VOTE_RECORD& operator=(const C_VOTE_RECORD&) = delete;
  ~C_VOTE_RECORD() override;

  // IsValid of the four fields, all of them called (always valid).
  std::int16_t Validate(bool notify) override;
  void CopyFrom(C_VOTE_RECORD& source);
  std::ostream& Dump(std::ostream& out);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

  C_BF8_ELEMENT FastVoteThreshold;
  C_BF8_ELEMENT VoteThreshold;
  C_BF8_ELEMENT DropoutThreshold;
  C_BF8_ELEMENT FastVote;  // bit 0 of 637; bits 7-1 belong to no field

private:
  C_CODEPLUG_IMAGE* holder_;
};

// The three thresholds as the voting window shows them.
struct VOTE_THRESHOLDS {
  std::int32_t fastVote;
  std::int32_t vote;
  std::int32_t dropout;
  bool operator==(const VOTE_THRESHOLDS&) const = default;
};

inline constexpr std::int32_t kVoteThresholdLowest = -120;
inline constexpr std::int32_t kVoteThresholdHighest = -50;

// Each threshold held to -120..-50; then a fast-vote threshold that is not
// above the vote threshold becomes the vote threshold, and a dropout
// threshold that is not below it becomes the vote threshold too.
VOTE_THRESHOLDS NormaliseVoteThresholds(VOTE_THRESHOLDS thresholds);

// The voting window as the vote module's field function sees it: the owner of
// the three threshold fields.
class C_VOTE_THRESHOLD_FIELDS {
public:
  C_VOTE_THRESHOLD_FIELDS() = default;
  C_VOTE_THRESHOLD_FIELDS(const C_VOTE_THRESHOLD_FIELDS&) = default;
  C_VOTE_THRESHOLD_FIELDS& operator=(const C_VOTE_THRESHOLD_FIELDS&) = default;
  virtual ~C_VOTE_THRESHOLD_FIELDS() = default;

  // The values the three fields show now.
  virtual VOTE_THRESHOLDS ReadThresholds() = 0;
  // Shows these values in the three fields.
  virtual void WriteThresholds(const VOTE_THRESHOLDS& thresholds) = 0;
};

// Reads the owner's three fields, normalises them and writes them back.
void NormaliseThresholdFields(C_VOTE_THRESHOLD_FIELDS& owner);

// The field function the voting window installs on its three threshold
// fields: asks the window that owns the field to normalise its thresholds
// (nothing when the field has no owner) and returns 0.
std::int32_t VoteThresholdFieldFunction(C_VOTE_THRESHOLD_FIELDS* owner);

}  // namespace kvt
