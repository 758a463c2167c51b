// The voting window's three thresholds, normalised.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dm/emergncy.h"
#include "dm/vote.h"
#include "tests/dm/radiowide_fixture.h"

namespace kvt {
namespace {

// Each threshold is first limited to -120..-50, then fastVote is raised and dropout lowered to
// vote where they lie on the wrong side. For -130, -40, -200 the limits give -120, -50, -120, and
// fastVote then rises to -50. The extreme 32-bit values show that the limiting does not overflow.
TEST(VoteThresholds, Normalise) {
  struct Case {
    VOTE_THRESHOLDS in;
    VOTE_THRESHOLDS out;
  };
  constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  const std::vector<Case> cases = {
      {{-80, -90, -100}, {-80, -90, -100}},  // already in order
      {{-95, -90, -85}, {-90, -90, -90}},    // both on the wrong side of the vote threshold
      {{-90, -90, -90}, {-90, -90, -90}},    {{-130, -40, -200}, {-50, -50, -120}},  // limited first, then ordered
      {{-50, -120, -50}, {-50, -120, -120}}, {{hi, lo, lo}, {-50, -120, -120}},
      {{lo, hi, hi}, {-50, -50, -50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseVoteThresholds(c.in), c.out) << c.in.fastVote << " " << c.in.vote << " " << c.in.dropout;
  }
}

// Stands in for the dialog and counts its calls. The starting values are wrong on both sides of
// vote, so one pass has to move both to -60.
class FakeVotingWindow : public C_VOTE_THRESHOLD_FIELDS {
public:
  VOTE_THRESHOLDS ReadThresholds() override {
    ++reads;
    return shown;
  }
  void WriteThresholds(const VOTE_THRESHOLDS& thresholds) override {
    ++writes;
    shown = thresholds;
  }
  VOTE_THRESHOLDS shown{-100, -60, -40};
  int reads = 0;
  int writes = 0;
};

TEST(VoteThresholds, FieldFunctionNormalisesTheOwningWindow) {
  FakeVotingWindow window;
  EXPECT_EQ(VoteThresholdFieldFunction(&window), 0);
  EXPECT_EQ(window.shown, (VOTE_THRESHOLDS{-60, -60, -60}));
  EXPECT_EQ(window.reads, 1);
  EXPECT_EQ(window.writes, 1);
  // Without a window there is nothing to normalise, and the result is still 0.
  EXPECT_EQ(VoteThresholdFieldFunction(nullptr), 0);
}

}  // namespace
}  // namespace kvt
