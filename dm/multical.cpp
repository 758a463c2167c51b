/*
 * Maps an eight-byte multicall configuration onto bit-field elements and checks it in two stages.
 * Validate tests fields one by one, while CrossCheck compares them with each other and with the
 * encoder sequence that the block varies. The sequence is reached through the holder, so the same
 * class also serves a window's work copy, where that part is skipped. CopyFrom moves values
 * between two blocks that may lie at different addresses.
 */
#include "dm/multical.h"

#include "dm/fivetone.h"
#include "dm/sigcheck.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/multical";
// A block that is neither of its personality's two configurations.
constexpr std::uint16_t kAssertNotAConfiguration = 120;

// The sum is computed in a wider type, so the cast brings it back to an image address.
constexpr std::uint16_t At(std::uint16_t base, unsigned offset) {
  return static_cast<std::uint16_t>(base + offset);
}

// The range 0..15 is that of a four-bit field; the mask picks which half of the byte is used.
C_BF8_ELEMENT Nibble(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::uint16_t mask) {
  return C_BF8_ELEMENT(holder, address, kElementId, 0, 15, 1, mask);
}

constexpr std::uint16_t kHigh = 0xF0;
constexpr std::uint16_t kLow = 0x0F;

}  // namespace

// Byte 0 holds the flag in its top bit and the variable places in the other seven. Bytes 1 to 3
// each hold one digit range, first value in the high half and last value in the low half. Bytes 4
// to 6 hold the lockout digits in their low halves, and byte 7 is Spare. Together the masks cover
// every bit of the eight bytes: for base 952, that is 952..959.
C_MULTICALL_BLOCK::C_MULTICALL_BLOCK(C_CODEPLUG_IMAGE* holder, std::uint16_t base)
    : HoldOverChannelChange(holder, base, kElementId, 0, 1, -1, 0x80),
      VariableDigitPlaces(holder, base, kElementId, 0, 127, 1, 0x7F),
      FirstVarDigitFirst(Nibble(holder, At(base, 1), kHigh)),
      FirstVarDigitLast(Nibble(holder, At(base, 1), kLow)),
      SndVarDigitFirst(Nibble(holder, At(base, 2), kHigh)),
      SndVarDigitLast(Nibble(holder, At(base, 2), kLow)),
      ThirdVarDigitFirst(Nibble(holder, At(base, 3), kHigh)),
      ThirdVarDigitLast(Nibble(holder, At(base, 3), kLow)),
      reserved4(Nibble(holder, At(base, 4), kHigh)),
      FirstVarDigitLockout(Nibble(holder, At(base, 4), kLow)),
      reserved5(Nibble(holder, At(base, 5), kHigh)),
      SndVarDigitLockout(Nibble(holder, At(base, 5), kLow)),
      reserved6(Nibble(holder, At(base, 6), kHigh)),
      ThirdVarDigitLockout(Nibble(holder, At(base, 6), kLow)),
      Spare(holder, At(base, 7), kElementId, 0, 15, 1, 0xFF),
      holder_(holder),
      base_(base) {}

C_MULTICALL_BLOCK::~C_MULTICALL_BLOCK() = default;

std::int16_t C_MULTICALL_BLOCK::Validate(bool notify) {
  C_BF8_ELEMENT* checked[] = {&HoldOverChannelChange, &VariableDigitPlaces, &FirstVarDigitFirst,
                              &FirstVarDigitLast,     &SndVarDigitFirst,    &SndVarDigitLast,
                              &ThirdVarDigitFirst,    &ThirdVarDigitLast,   &FirstVarDigitLockout,
                              &SndVarDigitLockout,    &ThirdVarDigitLockout};
  std::int16_t valid = 1;
  // The loop does not stop at a failure, so IsValid is called on every listed field. Any result
  // other than 1 makes the block invalid.
  for (C_BF8_ELEMENT* element : checked) {
    if (element->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

// The notify argument is not used: findings go to the log either way. Each of the three rules
// reports at most once per call, however many digit places break it, and a broken rule does not
// keep the later ones from running.
std::int16_t C_MULTICALL_BLOCK::CrossCheck(C_VALIDATION_LOG& log, bool) {
  std::int16_t valid = 1;

  // The encoder sequence this configuration varies: entry 0 for the first
  // configuration, entry 1 for the second.
  if (C_SIGNALLING_CHECK_CONTEXT* context = SignallingCheckContextOf(holder_)) {
    std::uint16_t entry = 0;
    // The block is recognised by its address, not by its contents, so a copy with equal values
    // does not count as a configuration of the codeplug.
    if (context->MulticallBlock(2) == this) {
      entry = 1;
    } else if (context->MulticallBlock(1) != this) {
      AssertFailed(kModule, kAssertNotAConfiguration);
    }
    C_ENCODER_SEQUENCE_TABLE* sequences = context->EncoderSequences();
    C_ENCODER_SEQUENCE_RECORD* sequence = sequences ? sequences->GetRecord(entry) : nullptr;
    // Both operands are sets of digit places held as bits. A common bit is a place marked variable
    // although the sequence is too short to have it. A missing table or record skips the rule
    // without making the block invalid.
    if (sequence && (VariableDigitPlaces.Value() & DigitPlacesBeyond(sequence->SequenceLength.Value())) != 0) {
      Report(MSG_MULTICALL_PLACE_BEYOND_SEQUENCE, log);
      valid = 0;
    }
  }

  // Only equal ends are reported; a range from 9 down to 2 passes. VariableDigitPlaces is not
  // consulted, so ranges of places that are not variable are tested too.
  if (FirstVarDigitFirst.Equals(FirstVarDigitLast) || SndVarDigitFirst.Equals(SndVarDigitLast) ||
      ThirdVarDigitFirst.Equals(ThirdVarDigitLast)) {
    Report(MSG_MULTICALL_EMPTY_RANGE, log);
    valid = 0;
  }

  // Only the two ends are compared: for the range 2 to 7, a lockout of 7 is reported, while 5
  // passes, and so does 9. A block whose digits are all 0 breaks this rule and the one before it.
  if (FirstVarDigitLockout.Equals(FirstVarDigitFirst) || FirstVarDigitLockout.Equals(FirstVarDigitLast) ||
      SndVarDigitLockout.Equals(SndVarDigitFirst) || SndVarDigitLockout.Equals(SndVarDigitLast) ||
      ThirdVarDigitLockout.Equals(ThirdVarDigitFirst) || ThirdVarDigitLockout.Equals(ThirdVarDigitLast)) {
    Report(MSG_MULTICALL_LOCKOUT_AT_RANGE_END, log);
    valid = 0;
  }
  return valid;
}

void C_MULTICALL_BLOCK::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  // The class name in the call is needed: without it this override would call itself without end.
  C_CODEPLUG_RECORD::Report(identifier, log);
}

void C_MULTICALL_BLOCK::CopyFrom(C_MULTICALL_BLOCK& source) {
  if (&source == this) return;
  // Both arrays must list the same fields in the same order, because the loop pairs them by index
  // and takes its length from this one. A field added here alone would make it read past the end
  // of the other array.
  C_BF8_ELEMENT* mine[] = {&HoldOverChannelChange,
                           &VariableDigitPlaces,
                           &FirstVarDigitFirst,
                           &FirstVarDigitLast,
                           &SndVarDigitFirst,
                           &SndVarDigitLast,
                           &ThirdVarDigitFirst,
                           &ThirdVarDigitLast,
                           &reserved4,
                           &FirstVarDigitLockout,
                           &reserved5,
                           &SndVarDigitLockout,
                           &reserved6,
                           &ThirdVarDigitLockout,
                           &Spare};
  C_BF8_ELEMENT* theirs[] = {&source.HoldOverChannelChange,
                             &source.VariableDigitPlaces,
                             &source.FirstVarDigitFirst,
                             &source.FirstVarDigitLast,
                             &source.SndVarDigitFirst,
                             &source.SndVarDigitLast,
                             &source.ThirdVarDigitFirst,
                             &source.ThirdVarDigitLast,
                             &source.reserved4,
                             &source.FirstVarDigitLockout,
                             &source.reserved5,
                             &source.SndVarDigitLockout,
                             &source.reserved6,
                             &source.ThirdVarDigitLockout,
                             &source.Spare};
  // Only values are copied; each block keeps its own holder and base.
  for (std::size_t i = 0; i < std::size(mine); ++i) mine[i]->Set(theirs[i]->Value());
}

// The reserved nibbles get no line, although CopyFrom carries them.
std::ostream& C_MULTICALL_BLOCK::Dump(std::ostream& out) {
  DumpLine(out, "HoldOverChannelChange = ", HoldOverChannelChange);
  DumpLine(out, "VariableDigitPlaces   = ", VariableDigitPlaces);
  DumpLine(out, "FirstVarDigitFirst    = ", FirstVarDigitFirst);
  DumpLine(out, "FirstVarDigitLast     = ", FirstVarDigitLast);
  DumpLine(out, "SndVarDigitFirst      = ", SndVarDigitFirst);
  DumpLine(out, "SndVarDigitLast       = ", SndVarDigitLast);
  DumpLine(out, "ThirdVarDigitFirst    = ", ThirdVarDigitFirst);
  DumpLine(out, "ThirdVarDigitLast     = ", ThirdVarDigitLast);
  DumpLine(out, "FirstVarDigitLockout  = ", FirstVarDigitLockout);
  DumpLine(out, "SndVarDigitLockout    = ", SndVarDigitLockout);
  DumpLine(out, "ThirdVarDigitLockout  = ", ThirdVarDigitLockout);
  return DumpLine(out, "Spare                 = ", Spare);
}

}  // namespace kvt
