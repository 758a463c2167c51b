/*
 * Maps one call list entry onto image bytes and provides the record operations its pool needs:
 * check, copy, compare, dump and defaults. Copying covers every field, while the other operations
 * leave out CallFlag and the spare fields. The three Check methods judge rules that a single
 * field's range cannot express; two of them reach the codeplug's pools through the image holder,
 * so their answer depends on the current pool sizes.
 */
#include "dm/calllist.h"

#include "dm/chanpool.h"
#include "dm/fba_unit.h"
#include "dm/sigpool.h"

namespace kvt {
namespace {

// The sum of two 16-bit values is an int, so it is cast back to the address type.
constexpr std::uint16_t At(std::uint16_t base, std::uint16_t offset) {
  return static_cast<std::uint16_t>(base + offset);
}

}  // namespace

// The fields share bytes through their masks, so a new field must not overlap one of them. In byte
// 4, 0x80, 0x40 and 0x3F together fill all eight bits; in byte 1 the left digit has the high half
// and the middle digit the low half. The three 16-bit fields start at offsets 7, 9 and 11, two
// bytes apart.
C_CALL_LIST_ENTRY::C_CALL_LIST_ENTRY(C_CODEPLUG_IMAGE* holder, std::uint16_t b)
    : C_POOL_RECORD(holder, b),
      SignallingType(holder, b, kElementId, 33, 46, 1, 0xFF),
      LeftDigit(holder, At(b, 1), kElementId, 0, 15, 1, 0xF0),
      MiddleDigit(holder, At(b, 1), kElementId, 0, 15, 1, 0x0F),
      RightDigit(holder, At(b, 2), kElementId, 0, 15, 1, 0xF0),
      EntrySpare2(holder, At(b, 2), kElementId, 0, 15, 1, 0x0F),
      RevertChannel(holder, At(b, 3), kElementId, 0, 128, 1, 0xFF),
      CallFlag(holder, At(b, 4), kElementId, 0, 1, 1, 0x80),
      ACKExpected(holder, At(b, 4), kElementId, 0, 1, -1, 0x40),
      SignallingIndex(holder, At(b, 4), kElementId, 1, 32, 1, 0x3F),
      EntrySpare5(holder, At(b, 5), kElementId, 0, 255, 1, 0xFF),
      EntrySpare6(holder, At(b, 6), kElementId, 0, 255, 1, 0xFF),
      CallAlertGRB(holder, At(b, 7), kElementId, 0, 65535, 1, 0xFFFF),
      SelCallGRB(holder, At(b, 9), kElementId, 0, 65535, 1, 0xFFFF),
      CallID(holder, At(b, 11), kElementId, 0, 65535, 1, 0xFFFF),
      image_(holder) {}

C_CALL_LIST_ENTRY::~C_CALL_LIST_ENTRY() = default;

std::int16_t C_CALL_LIST_ENTRY::Validate(bool notify) {
  // CallFlag and the three spares are not listed, so their values cannot make an entry invalid.
  C_CODEPLUG_ELEMENT* const labelled[] = {&SignallingType, &LeftDigit,   &MiddleDigit,     &RightDigit,
                                          &RevertChannel,  &ACKExpected, &SignallingIndex, &CallAlertGRB,
                                          &SelCallGRB,     &CallID};
  std::int16_t valid = 1;
  for (C_CODEPLUG_ELEMENT* field : labelled) {
    if (field->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

// Adds nothing to the log and does not run the Check methods below; a caller that wants those
// rules must call them itself.
std::int16_t C_CALL_LIST_ENTRY::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_CALL_LIST_ENTRY::Assign(C_POOL_RECORD& source) {
  // The pointer form of dynamic_cast gives null for another kind of pool record, which is then
  // ignored without a message. A field added to the record needs a line below, or copies lose it.
  auto* from = dynamic_cast<C_CALL_LIST_ENTRY*>(&source);
  if (!from || from == this) return;
  SignallingType.CopyValue(from->SignallingType);
  LeftDigit.CopyValue(from->LeftDigit);
  MiddleDigit.CopyValue(from->MiddleDigit);
  RightDigit.CopyValue(from->RightDigit);
  EntrySpare2.CopyValue(from->EntrySpare2);
  RevertChannel.CopyValue(from->RevertChannel);
  CallFlag.CopyValue(from->CallFlag);
  ACKExpected.CopyValue(from->ACKExpected);
  SignallingIndex.CopyValue(from->SignallingIndex);
  EntrySpare5.CopyValue(from->EntrySpare5);
  EntrySpare6.CopyValue(from->EntrySpare6);
  CallAlertGRB.CopyValue(from->CallAlertGRB);
  SelCallGRB.CopyValue(from->SelCallGRB);
  CallID.CopyValue(from->CallID);
}

std::int16_t C_CALL_LIST_ENTRY::Equals(C_POOL_RECORD& other) {
  auto* to = dynamic_cast<C_CALL_LIST_ENTRY*>(&other);
  if (!to) return 0;
  // Two entries that differ just in CallFlag or a spare field count as equal, although Assign
  // would copy that difference.
  const bool equal = SignallingType.Equals(to->SignallingType) && LeftDigit.Equals(to->LeftDigit) &&
                     MiddleDigit.Equals(to->MiddleDigit) && RightDigit.Equals(to->RightDigit) &&
                     RevertChannel.Equals(to->RevertChannel) && ACKExpected.Equals(to->ACKExpected) &&
                     SignallingIndex.Equals(to->SignallingIndex) && CallAlertGRB.Equals(to->CallAlertGRB) &&
                     SelCallGRB.Equals(to->SelCallGRB) && CallID.Equals(to->CallID);
  return equal ? 1 : 0;
}

std::ostream& C_CALL_LIST_ENTRY::Dump(std::ostream& out, std::uint16_t) {
  DumpLine(out, "SignallingType     = ", SignallingType);
  DumpLine(out, "LeftDigit          = ", LeftDigit);
  DumpLine(out, "MiddleDigit       \t= ", MiddleDigit);
  DumpLine(out, "RightDigit         = ", RightDigit);
  DumpLine(out, "RevertChannel      = ", RevertChannel);
  DumpLine(out, "ACKExpected        = ", ACKExpected);
  DumpLine(out, "SignallingIndex    = ", SignallingIndex);
  DumpLine(out, "CallAlertGRB       = ", CallAlertGRB);
  DumpLine(out, "SelCallGRB         = ", SelCallGRB);
  return DumpLine(out, "CallID             = ", CallID);
}

// CallFlag and the spares keep their old values, so this does not fully reset a reused entry. The
// defaults pass CheckAckExpected, as 0x1111 is not one of its special identities, but
// SignallingIndex 1 passes its check only if a known signalling pool has at least one record.
void C_CALL_LIST_ENTRY::SetDefaults() {
  SignallingType.Set(46);
  LeftDigit.Set(1);
  MiddleDigit.Set(1);
  RightDigit.Set(1);
  RevertChannel.Set(0);
  ACKExpected.Set(1);
  SignallingIndex.Set(1);
  CallAlertGRB.Set(0x830D);
  SelCallGRB.Set(0x8015);
  CallID.Set(0x1111);
}

std::int16_t C_CALL_LIST_ENTRY::CheckAckExpected() {
  const std::int32_t id = CallID.Value();
  // The shift leaves the top hex digit: 0xE123 gives 0xE and matches, as does all of 0xE000 to
  // 0xEFFF. 0xF000 does not match; in the 0xF range 0xFFFF alone does. Such an identity fails only
  // when an acknowledgement is expected.
  const bool noAckIdentity = id == 0xFFFF || (id >> 12) == 0xE;
  return (noAckIdentity && ACKExpected.IsEqual(1)) ? 0 : 1;
}

// Without a personality (a private copy of an editing window) the codeplug's
// pools are not known: the rule cannot be judged and does not fail.
std::int16_t C_CALL_LIST_ENTRY::CheckSignallingIndex() {
  C_POOL_OWNER* owner = PoolOwner(image_);
  C_SIGNALLING_POOL* pool = owner ? owner->SignallingPool() : nullptr;
  if (!pool) return 1;
  const std::int32_t index = SignallingIndex.Value();
  // The index is 1-based: with 4 records in the pool, 1 to 4 pass, and 0 and 5 fail. An empty pool
  // fails every index.
  return (index >= 1 && index <= pool->Count()) ? 1 : 0;
}

std::int16_t C_CALL_LIST_ENTRY::CheckRevertChannel() {
  C_POOL_OWNER* owner = PoolOwner(image_);
  C_CHANNEL_POOL* pool = owner ? owner->ChannelPool() : nullptr;
  if (!pool) return 1;
  const std::int32_t channel = RevertChannel.Value();
  // Unlike the signalling index, 0 passes here, even with an empty pool. With 16 channels 0 to 16
  // pass and 17 fails, so removing channels can make a stored value fail.
  return (channel >= 0 && channel <= pool->Count()) ? 1 : 0;
}

}  // namespace kvt
