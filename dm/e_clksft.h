// Range notes: what range operations tell the field window about a field's limits.
#pragma once
// The range-note list that range operations may fill for the field window,
// and the clock-shift rule of the second model's channels.

#include <cstdint>

namespace kvt {

class C_CODEPLUG_ELEMENT;
class C_ADDRESSED_ELEMENT;

inline constexpr int kRangeNoteCount = 10;

// With flag set: all ten notes and both positions to 0.
void ClearRangeNotes(bool flag);
// With flag set and fewer than ten notes held: stores code at the write position.
void AddRangeNote(std::uint16_t code, bool flag);
// The note at the read position, advancing it; 0 once ten have been read.
std::uint16_t NextRangeNote();
void SetRangeNotesEnabled(bool flag);
bool RangeNotesEnabled();
// Back to the start state (no notes, positions 0, disabled): for tests.
void ResetRangeNotes();

// Sets flag to 1 when the frequency lies close to a harmonic of 1,987,200 Hz,
// else to 0. The model row (half its channel spacing widens the channel
// window) comes from the frequency element's holder.
void ClockShiftUpdate(C_CODEPLUG_ELEMENT& flag, C_ADDRESSED_ELEMENT& frequency);
// The rule itself, for a frequency in Hz and half the channel spacing.
bool NearClockHarmonic(std::int32_t frequency, std::int32_t halfSpacing);

}  // namespace kvt
