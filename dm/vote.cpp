/*
 * Binds the voting thresholds and fast-vote flag to their four image bytes, and separately brings
 * displayed thresholds into a consistent order. The normalising works on plain values read from
 * and written back to the owning window, and does not touch the stored record.
 */
#include "dm/vote.h"

#include <algorithm>

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

constexpr std::uint16_t At(std::uint16_t offset) {
  return static_cast<std::uint16_t>(kVoteRecordAddress + offset);
}

}  // namespace

C_VOTE_RECORD::C_VOTE_RECORD(C_CODEPLUG_IMAGE* holder)
    : FastVoteThreshold(holder, At(0), kId, 0, 255, 1, 0xFF),
      VoteThreshold(holder, At(1), kId, 0, 255, 1, 0xFF),
      DropoutThreshold(holder, At(2), kId, 0, 255, 1, 0xFF),
      FastVote(holder, At(3), kId, 0, 1, -1, 0x01),
      holder_(holder) {}

C_VOTE_RECORD::~C_VOTE_RECORD() = default;

std::int16_t C_VOTE_RECORD::Validate(bool notify) {
  std::int16_t valid = 1;
  for (C_CODEPLUG_ELEMENT* field : {&FastVoteThreshold, &VoteThreshold, &DropoutThreshold, &FastVote}) {
    if (field->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

void C_VOTE_RECORD::CopyFrom(C_VOTE_RECORD& source) {
  // Only field contents are copied; holder_ keeps this record on its own image.
  if (&source == this) return;
  FastVoteThreshold.CopyStored(source.FastVoteThreshold);
  VoteThreshold.CopyStored(source.VoteThreshold);
  DropoutThreshold.CopyStored(source.DropoutThreshold);
  FastVote.CopyStored(source.FastVote);
}

std::ostream& C_VOTE_RECORD::Dump(std::ostream& out) {
  DumpLine(out, "FastVoteThreshold\t\t= ", FastVoteThreshold);
  DumpLine(out, "VoteThreshold         = ", VoteThreshold);
  DumpLine(out, "DropoutThreshold      = ", DropoutThreshold);
  DumpLine(out, "FastVote            \t= ", FastVote);
  return out;
}

VOTE_THRESHOLDS NormaliseVoteThresholds(VOTE_THRESHOLDS t) {
  // Limiting comes first, so the comparisons below can only pick values already in range. The vote
  // threshold is the fixed point: -90, -80, -70 for fast vote, vote and dropout become -80
  // throughout. A second pass changes nothing.
  auto limit = [](std::int32_t v) { return std::clamp(v, kVoteThresholdLowest, kVoteThresholdHighest); };
  t.fastVote = limit(t.fastVote);
  t.vote = limit(t.vote);
  t.dropout = limit(t.dropout);
  if (t.fastVote <= t.vote) t.fastVote = t.vote;
  if (t.dropout >= t.vote) t.dropout = t.vote;
  return t;
}

void NormaliseThresholdFields(C_VOTE_THRESHOLD_FIELDS& owner) {
  owner.WriteThresholds(NormaliseVoteThresholds(owner.ReadThresholds()));
}

std::int32_t VoteThresholdFieldFunction(C_VOTE_THRESHOLD_FIELDS* owner) {
  if (owner) NormaliseThresholdFields(*owner);
  return 0;
}

}  // namespace kvt
