/*
 * Holds one program-wide list of range notes with separate write and read positions, and decides
 * whether a frequency lies near a multiple of a quarter of the clock. ClockShiftUpdate takes the
 * channel spacing from the model row and stores that decision in a flag element.
 */
#include "dm/e_clksft.h"

#include <array>

#include "dm/cp_base.h"
#include "dm/cp_image.h"
#include "dm/numconv.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_clksft";
constexpr std::uint16_t kAssertNoModelRow = 47;

struct RANGE_NOTES {
  std::array<std::uint16_t, kRangeNoteCount> codes{};
  int writePosition = 0;
  int readPosition = 0;
  bool enabled = false;
};

RANGE_NOTES& Notes() {
  static RANGE_NOTES notes;
  return notes;
}

// A quarter of the 7,948,800 Hz clock.
constexpr std::int32_t kHarmonic = 1'987'200;
constexpr double kClock = 7'948'800.0;

}  // namespace

void ClearRangeNotes(bool flag) {
  if (!flag) return;
  RANGE_NOTES& notes = Notes();
  notes.codes.fill(0);
  notes.writePosition = 0;
  notes.readPosition = 0;
}

void AddRangeNote(std::uint16_t code, bool flag) {
  RANGE_NOTES& notes = Notes();
  // An eleventh note is dropped. The enabled state is not consulted here; the caller passes its
  // decision as flag.
  if (!flag || notes.writePosition >= kRangeNoteCount) return;
  notes.codes[static_cast<std::size_t>(notes.writePosition++)] = code;
}

std::uint16_t NextRangeNote() {
  RANGE_NOTES& notes = Notes();
  if (notes.readPosition >= kRangeNoteCount) return 0;
  // A slot that was never filled reads as 0 and still moves the position on.
  return notes.codes[static_cast<std::size_t>(notes.readPosition++)];
}

void SetRangeNotesEnabled(bool flag) { Notes().enabled = flag; }
bool RangeNotesEnabled() { return Notes().enabled; }
void ResetRangeNotes() { Notes() = RANGE_NOTES{}; }

bool NearClockHarmonic(std::int32_t frequency, std::int32_t halfSpacing) {
  std::int64_t n = frequency / kHarmonic;
  // Round to the nearest multiple: 151,000,000 leaves 1,960,000 after 75, more than half, so n
  // becomes 76.
  if (frequency % kHarmonic > kHarmonic / 2) ++n;
  const double f = frequency;
  const double h = halfSpacing;
  const std::int64_t a = TruncToInt64(f * (1 + 6e-06) + 100 + h);
  const std::int64_t b = TruncToInt64(f * (1 - 6e-06) - (h + 100));
  const std::int64_t c = TruncToInt64((kClock * (1 + 0.0001) + 150) / 4 * static_cast<double>(n)) + 1000;
  const std::int64_t d = TruncToInt64((kClock * (1 - 0.0001) - 150) / 4 * static_cast<double>(n)) - 1000;
  // The two windows, b..a around the channel and d..c around the harmonic, overlap, touching ends
  // included.
  return c >= b && d <= a;
}

void ClockShiftUpdate(C_CODEPLUG_ELEMENT& flag, C_ADDRESSED_ELEMENT& frequency) {
  const std::int32_t f = frequency.Value();
  // Without a valid model the spacing counts as 0 and the rule still runs, with a narrower channel
  // window.
  std::int32_t halfSpacing = 0;
  const C_CODEPLUG_IMAGE* holder = frequency.Holder();
  if (holder && holder->IsModelValid()) {
    const MODEL_ROW& row = holder->ModelRow();
    if (&row == &emptyModelRow) AssertFailed(kModule, kAssertNoModelRow);
    halfSpacing = row.channelSpacing / 2;
  }
  flag.Set(NearClockHarmonic(f, halfSpacing) ? 1 : 0);
}

}  // namespace kvt
