/*
 * Lays typed elements over the 21 image bytes of a scan block and does all reading, checking and
 * copying through them. Validate judges each field alone, while CrossCheck judges fields against
 * each other and against the channels, for which it asks the holder's context on every call. Both
 * collect failures instead of stopping at the first. CopyFrom carries the spare fields along, but
 * Validate and Equals leave them out. A new field has to be added to each of these methods by
 * hand, and to Dump.
 */
#include "dm/scan_con.h"

#include <utility>

#include "dm/channel.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

// Bit 7 of the first byte: a flag here, a plain 0..1 spare field in the
// second model.
constexpr std::int32_t kFirstBitStep = Pick<std::int32_t>(-1, 1);
// The priority timer's lowest value: stored 0 is not allowed here.
constexpr std::int32_t kPriorityTimerMin = Pick<std::int32_t>(264, 0);
// The spare field of the third byte: its low nibble here, the whole byte in
// the second model.
constexpr std::uint16_t kSpareMask = Pick<std::uint16_t>(0x0F, 0xFF);
constexpr std::int32_t kSpareStep = Pick<std::int32_t>(1, 15);

// The two operands are added as int, so the cast brings the address back to 16 bits.
std::uint16_t At(std::uint16_t base, std::uint16_t offset) { return static_cast<std::uint16_t>(base + offset); }

}  // namespace

// The lookup that Set replaces is dropped here, unlike in the radio-wide counterpart.
void SetScanCheckContextLookup(ScanCheckContextLookup lookup) {
  HolderLookup<C_SCAN_CHECK_CONTEXT>::Set(std::move(lookup));
}

C_SCAN_CHECK_CONTEXT* ScanCheckContextOf(C_CODEPLUG_IMAGE* holder) {
  return HolderLookup<C_SCAN_CHECK_CONTEXT>::Of(holder);
}

// The seven masks on the first byte do not overlap and together fill it. Each timer has four bits,
// and its maximum is 15 steps: 15 * 2 = 30 and 15 * 264 = 3960. In the second model Spare1
// overlaps the bits of PriorityTimer, so a change to either field can show in the other.
C_SCAN_CONFIGURATION::C_SCAN_CONFIGURATION(C_CODEPLUG_IMAGE* holder, std::uint16_t base)
    : AcknowledgeEnable(holder, base, kId, 0, 1, kFirstBitStep, 0x80),
      ScanTxMode(holder, base, kId, 0, 3, 1, 0x60),
      IncludeCurrentChannel(holder, base, kId, 0, 1, -1, 0x10),
      Talkback(holder, base, kId, 0, 1, -1, 0x08),
      MuteOveride(holder, base, kId, 0, 1, -1, 0x04),
      ScanLED(holder, base, kId, 0, 1, -1, 0x02),
      NuisanceReset(holder, base, kId, 0, 1, -1, 0x01),
      ResetTimer(holder, At(base, 1), 2.1, kId, 0, 30, 2, 0xF0),
      SweepTimer(holder, At(base, 1), 2.1, kId, 0, 30, 2, 0x0F),
      PriorityTimer(holder, At(base, 2), 263.68, kId, kPriorityTimerMin, 3960, 264, 0xF0),
      Spare1(holder, At(base, 2), kId, 0, 15, kSpareStep, kSpareMask),
      // Every value a channel-number element can read is allowed: 1..128 and
      // 255 for none. Whether a channel exists is the cross-check's concern.
      DesignatedTxChannel(holder, At(base, 3), kId, 1, kNoChannel, 1, 0xFF),
      PriorityChannel(holder, At(base, 4), kId, 1, kNoChannel, 1, 0xFF),
      holder_(holder),
      base_(base) {
  // Room for all entries is taken first, so that adding one does not move the elements already
  // built.
  ChannelList.reserve(kScanListEntries);
  for (std::uint16_t i = 0; i < kScanListEntries; ++i) {
    // Entry 1 lies at base + 5 and entry 16 at base + 20, the last byte of the block.
    ChannelList.emplace_back(holder, At(base, static_cast<std::uint16_t>(5 + i)), kId, 1, kNoChannel, 1, 0xFF);
  }
}

// Entries are destroyed last to first, an order the vector's own destructor does not promise.
C_SCAN_CONFIGURATION::~C_SCAN_CONFIGURATION() {
  while (!ChannelList.empty()) ChannelList.pop_back();
}

C_CHANNEL_NUMBER_ELEMENT& C_SCAN_CONFIGURATION::ListEntry(int entry) {
  // The caller gets no sign of a wrong number: 0 and 17 both give entry 1, and a write through the
  // result changes that entry.
  if (entry < 1 || entry > kScanListEntries) entry = 1;
  return ChannelList[static_cast<std::size_t>(entry - 1)];
}

std::int16_t C_SCAN_CONFIGURATION::Validate(bool notify) {
  std::int16_t valid = 1;
  auto check = [&](C_CODEPLUG_ELEMENT& element) {
    // Any result but 1 counts as invalid, and no later field can set the outcome back to valid.
    if (element.IsValid(notify) != 1) valid = 0;
  };
  // The spare fields carry whatever the radio holds and are not checked.
  if constexpr (kIsKvtw) check(AcknowledgeEnable);
  check(ScanTxMode);
  check(IncludeCurrentChannel);
  check(Talkback);
  check(MuteOveride);
  check(ScanLED);
  check(NuisanceReset);
  check(ResetTimer);
  check(SweepTimer);
  check(PriorityTimer);
  check(DesignatedTxChannel);
  check(PriorityChannel);
  for (auto& entry : ChannelList) check(entry);
  return valid;
}

std::int16_t C_SCAN_CONFIGURATION::CrossCheck(C_VALIDATION_LOG& log, bool notify) {
  if constexpr (kIsQm230) return C_CODEPLUG_RECORD::CrossCheck(log, notify);

  std::int16_t passed = 1;
  // Rules do not return on failure, so one call can add several messages, in the order of the
  // tests below.
  auto fail = [&](std::int16_t identifier) {
    Report(identifier, log);
    passed = 0;
  };

  const std::int32_t txMode = ScanTxMode.Value();
  const bool includeCurrent = IncludeCurrentChannel.Value() == 1;
  bool anyUsed = false;
  for (auto& entry : ChannelList) {
    // An entry counts as used even when its channel does not exist. With 10 channels and a single
    // entry of 40, the list fails as not in the pool but not as empty.
    if (entry.Value() != kNoChannel) anyUsed = true;
  }

  C_SCAN_CHECK_CONTEXT* context = ScanCheckContextOf(holder_);
  if (!context) {
    // No codeplug behind the holder (a private copy): the channel rules
    // cannot be judged, only the rules on the list itself.
    if (!includeCurrent && !anyUsed) fail(MSG_SCAN_LIST_EMPTY);
    // Only entry 16 is looked at: it must be free when the current channel is included, even if
    // entries 1 to 15 are all empty.
    if (includeCurrent && ChannelList.back().Value() != kNoChannel) fail(MSG_SCAN_LIST_FULL_WITH_CURRENT);
    return passed;
  }

  const std::int32_t count = context->ChannelCount();
  auto inPool = [count](std::int32_t channel) {
    // The test for no channel is separate because a count of 255 or more would otherwise let 255
    // pass as a channel. With 10 channels, 10 is in the pool; 0 and 11 are not.
    return channel != kNoChannel && channel >= 1 && channel <= count;
  };
  auto channelRecord = [context](std::int32_t channel) {
    return context->Channel(static_cast<std::uint16_t>(channel));
  };

  const std::int32_t designated = DesignatedTxChannel.Value();
  const bool designatedInPool = inPool(designated);
  // In this mode a channel is required, so no channel fails too, whereas the priority channel
  // below may be left unset.
  if (txMode == 1 && !designatedInPool) fail(MSG_SCAN_DESIGNATED_NOT_IN_POOL);

  const std::int32_t priority = PriorityChannel.Value();
  if (!inPool(priority) && priority != kNoChannel) fail(MSG_SCAN_PRIORITY_NOT_IN_POOL);

  // Both flags cover the whole list, so several bad entries lead to one message per rule. The
  // receive-only flag is kept for the last two rules.
  bool allKnown = true;
  bool anyRxOnly = false;
  for (auto& entry : ChannelList) {
    const std::int32_t channel = entry.Value();
    if (inPool(channel)) {
      C_CHANNEL_RECORD* record = channelRecord(channel);
      if (record && record->RxOnly.Value() == 1) anyRxOnly = true;
    } else if (channel != kNoChannel) {
      allKnown = false;
    }
  }
  if (!allKnown) fail(MSG_SCAN_LIST_NOT_IN_POOL);
  if (!includeCurrent && !anyUsed) fail(MSG_SCAN_LIST_EMPTY);

  // A channel outside the pool gives no record, which makes the next two rules pass: it has been
  // reported already.
  C_CHANNEL_RECORD* designatedRecord = designatedInPool ? channelRecord(designated) : nullptr;
  if (txMode == 1 && designatedRecord && designatedRecord->RxOnly.Value() == 1) fail(MSG_SCAN_DESIGNATED_RX_ONLY);

  if (txMode == 1 && AcknowledgeEnable.Value() == 1 && designatedRecord) {
    // The designated channel must decode with at least one decoder, and
    // every decoder it uses must acknowledge automatically.
    std::int32_t sum = 0;
    // An unused decoder adds 1 and a used one without automatic acknowledgement adds 8, so one
    // limit covers both rules. With eight decoders, all unused gives 8 and fails; seven unused and
    // one that acknowledges gives 7 and passes; a single one that does not acknowledge reaches 8
    // alone.
    for (int decoder = 1; decoder <= kChannelDecoders; ++decoder) {
      if (designatedRecord->DecodeEnable(decoder).Value() == 0) {
        sum += 1;
      } else if (context->DecoderAutoAck(static_cast<std::uint16_t>(decoder)) == 0) {
        sum += 8;
      }
    }
    if (sum >= 8) fail(MSG_SCAN_DESIGNATED_NO_AUTO_ACK);
  }

  if (includeCurrent && ChannelList.back().Value() != kNoChannel) fail(MSG_SCAN_LIST_FULL_WITH_CURRENT);
  // Modes 0 and 1 pass this rule. The talkback rule after it ignores the mode, so one receive-only
  // channel can cause both messages.
  if (anyRxOnly && (txMode == 2 || txMode == 3)) fail(MSG_SCAN_LIST_RX_ONLY_TX_MODE);
  if (anyRxOnly && Talkback.Value() == 1) fail(MSG_SCAN_LIST_RX_ONLY_TALKBACK);
  return passed;
}

void C_SCAN_CONFIGURATION::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  C_CODEPLUG_RECORD::Report(identifier, log);
}

// The holder and base of this block stay, so configuration A can be copied onto B: on the first
// model list entry 1 goes from image byte 667 to 688.
void C_SCAN_CONFIGURATION::CopyFrom(C_SCAN_CONFIGURATION& source) {
  if (&source == this) return;
  AcknowledgeEnable.CopyStored(source.AcknowledgeEnable);
  ScanTxMode.CopyStored(source.ScanTxMode);
  IncludeCurrentChannel.CopyStored(source.IncludeCurrentChannel);
  Talkback.CopyStored(source.Talkback);
  MuteOveride.CopyStored(source.MuteOveride);
  ScanLED.CopyStored(source.ScanLED);
  NuisanceReset.CopyStored(source.NuisanceReset);
  ResetTimer.CopyStored(source.ResetTimer);
  SweepTimer.CopyStored(source.SweepTimer);
  PriorityTimer.CopyStored(source.PriorityTimer);
  Spare1.CopyStored(source.Spare1);
  DesignatedTxChannel.CopyStored(source.DesignatedTxChannel);
  PriorityChannel.CopyStored(source.PriorityChannel);
  // The source list is indexed by this list's length, which relies on both having the 16 entries
  // made in the constructor.
  for (std::size_t i = 0; i < ChannelList.size(); ++i) ChannelList[i].CopyStored(source.ChannelList[i]);
}

std::int16_t C_SCAN_CONFIGURATION::Equals(C_SCAN_CONFIGURATION& other) {
  std::int16_t equal = 1;
  auto compare = [&](C_BITFIELD_ELEMENT& mine, C_BITFIELD_ELEMENT& theirs) {
    if (mine.Equals(theirs) != 1) equal = 0;
  };
  // Bit 7 is spare in the second model, so blocks that differ there alone are equal.
  if constexpr (kIsKvtw) compare(AcknowledgeEnable, other.AcknowledgeEnable);
  compare(ScanTxMode, other.ScanTxMode);
  compare(IncludeCurrentChannel, other.IncludeCurrentChannel);
  compare(Talkback, other.Talkback);
  compare(MuteOveride, other.MuteOveride);
  compare(ScanLED, other.ScanLED);
  compare(NuisanceReset, other.NuisanceReset);
  compare(ResetTimer, other.ResetTimer);
  compare(SweepTimer, other.SweepTimer);
  compare(PriorityTimer, other.PriorityTimer);
  compare(DesignatedTxChannel, other.DesignatedTxChannel);
  compare(PriorityChannel, other.PriorityChannel);
  for (std::size_t i = 0; i < ChannelList.size(); ++i) compare(ChannelList[i], other.ChannelList[i]);
  return equal;
}

std::ostream& C_SCAN_CONFIGURATION::Dump(std::ostream& out) {
  // The label follows the model because the same element is a spare bit in the second one, which
  // shifts the number of the later spare field as well.
  DumpLine(out, Pick("AcknowledgeEnable     = ", "Spare1                = "), AcknowledgeEnable);
  DumpLine(out, "ScanTxMode            = ", ScanTxMode);
  DumpLine(out, "IncludeCurrentChannel = ", IncludeCurrentChannel);
  DumpLine(out, "Talkback              = ", Talkback);
  DumpLine(out, "MuteOveride           = ", MuteOveride);
  DumpLine(out, "ScanLED               = ", ScanLED);
  DumpLine(out, "NuisanceReset         = ", NuisanceReset);
  DumpLine(out, "ResetTimer            = ", ResetTimer);
  DumpLine(out, "SweepTimer            = ", SweepTimer);
  DumpLine(out, "PriorityTimer         = ", PriorityTimer);
  DumpLine(out, Pick("Spare1                = ", "Spare2                = "), Spare1);
  DumpLine(out, "DesignatedTxChannel   = ", DesignatedTxChannel);
  DumpLine(out, "PriorityChannel       = ", PriorityChannel);
  out << "Channel list          = ";
  for (std::size_t i = 0; i < ChannelList.size(); ++i) {
    if (i > 0) out << ' ';
    // Decimal is set for each entry, so a stream left in hexadecimal does not change the list;
    // unused entries print as 255.
    out << std::dec << ChannelList[i].Value();
  }
  out << '\n';
  return out;
}

}  // namespace kvt
