/*
 * Holds the blocks, tables and pools of one codeplug image together and runs the work that spans
 * them: checksums, validation, copying, dumping and the renumbering of channel references. The
 * constructor builds the embedded blocks on the image holder, but the pools exist only after
 * SetMode has placed them from the radio type and the pool directory. From then on the global
 * radio type decides at each call which parts take part. After edits UpdateChecksums has to run
 * before Validate, which compares the stored sums; after channels are inserted or deleted,
 * AdjustChannelReferences has to follow at once.
 */
#include "dm/pers_kvt.h"

#include "dm/chanrule.h"
#include "dm/cp_image.h"
#include "dm/e_offset.h"
#include "dm/layout.h"
#include "dm/rawdata.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/personal";
constexpr std::uint16_t kAssertBadMode = 417;

constexpr std::int16_t kId = kElementId;

// These three read the global radio type at each call, so they follow the type in force and not
// the type the pools were last built for. They nest: type 2 has the XKD records alone, type 3 adds
// the status record and type 4 the voting record as well.
bool IsXkdType() { return radioType >= 2 && radioType <= 4; }
bool HasStatusRecord() { return radioType == 3 || radioType == 4; }
bool HasVoteRecord() { return radioType == 4; }

// The AND of the calls made one after the other: every call is made.
class RESULT {
public:
  void operator&=(std::int16_t result) {
    // Only exactly 1 counts as passed, and once passed_ is false no later result sets it back.
    if (result != 1) passed_ = false;
  }
  void operator&=(bool result) {
    if (!result) passed_ = false;
  }
  std::int16_t Value() const { return passed_ ? 1 : 0; }

private:
  bool passed_ = true;
};

// A pool's base from its directory pointer. A pointer no pool can have (the
// loaders refuse such codeplugs) gives the base beyond the image, so that
// the pool can never read or write another block's bytes.
std::uint16_t PoolPlace(C_BF16_ELEMENT& pointer, std::uint16_t offset) {
  const std::int32_t p = pointer.Value();
  // Both limits are tested on the raw pointer, before the offset is added and the sum narrowed to
  // 16 bits.
  if (p < kLowestPoolPointer || p > kHighestPoolPointer) return kNoPoolBase;
  return static_cast<std::uint16_t>(p + offset);
}

// What a reference to a deleted channel becomes depends on what its field
// can hold. A field with a "none" takes none; a field without one takes the
// number beyond every channel a deletion leaves (128, or 129 where the byte
// holds it), which its block's checks report as "not one of the channels"
// when the reference is in use, and which passes the field's own range.
constexpr std::int32_t kBeyondEveryChannel = 129;
constexpr std::int32_t kHighestChannel = 128;

// A reference stored as the channel number minus 1 in a whole byte with the
// range 0..128 (the emergency and auto-acknowledge revert channels).
void RenumberStoredMinusOne(C_CODEPLUG_ELEMENT& element, std::uint16_t position, std::uint16_t count,
                            std::uint16_t operation, std::uint16_t oldCount) {
  // The arithmetic is done on the real channel number. A stored 7 means channel 8; when channels 5
  // and 6 are deleted it becomes 6 and 5 is stored. A stored 4 means channel 5, which is gone: the
  // result 0 is replaced by 129 and 128 is stored. Without that replacement -1 would be stored,
  // outside the field's range.
  const std::int32_t v = element.Value() + 1;
  const std::int32_t adjusted = RenumberChannel(v, position, count, operation, oldCount);
  if (adjusted == v) return;
  element.Set((adjusted == 0 ? kBeyondEveryChannel : adjusted) - 1);
}

// A 1-based reference, 0 for none.
void RenumberOneBased(C_CODEPLUG_ELEMENT& element, std::uint16_t position, std::uint16_t count,
                      std::uint16_t operation, std::uint16_t oldCount) {
  const std::int32_t v = element.Value();
  const std::int32_t adjusted = RenumberChannel(v, position, count, operation, oldCount);
  // The 0 that stands for a deleted channel can be stored as it is, since 0 already means none in
  // this field.
  if (adjusted != v) element.Set(adjusted);
}

// A channel-number element whose range has "none" (the scan channels): a
// deleted channel becomes none.
void RenumberChannelOrNone(C_CHANNEL_NUMBER_ELEMENT& element, std::uint16_t position, std::uint16_t count,
                           std::uint16_t operation, std::uint16_t oldCount) {
  const std::int32_t v = element.Value();
  const std::int32_t adjusted = RenumberChannel(v, position, count, operation, oldCount);
  // RenumberChannel reports a deleted channel as 0, while these fields have a none value of their
  // own, so the 0 is translated before it is stored.
  if (adjusted != v) element.Set(adjusted == 0 ? kNoChannel : adjusted);
}

// A channel number 1..128 without "none" (the power-up and memory channels):
// a deleted channel becomes 128, beyond any pool a deletion leaves.
void RenumberChannelNoNone(C_CODEPLUG_ELEMENT& element, std::uint16_t position, std::uint16_t count,
                           std::uint16_t operation, std::uint16_t oldCount) {
  const std::int32_t v = element.Value();
  const std::int32_t adjusted = RenumberChannel(v, position, count, operation, oldCount);
  // With the power-up channel at 5, deleting channel 5 stores 128, while deleting channel 2 stores
  // 4.
  if (adjusted != v) element.Set(adjusted == 0 ? kHighestChannel : adjusted);
}

}  // namespace

C_PERSONALITY_KVTW::C_PERSONALITY_KVTW(C_CODEPLUG_IMAGE* holder)
    : poolDirectory(holder),
      radioWide(holder),
      emergency(holder),
      groupRepeat(holder),
      singleTone(holder),
      toneDefinition1(holder, kToneDefinitionTable1Base),
      toneDefinition2(holder, kToneDefinitionTable2Base),
      alertControl(holder),
      checksum339(holder, kPersonalityChecksum1, kId, 0, kPersonalityChecksum1),
      xkdRadioWide(holder),
      xkdEmergency(holder),
      status(holder),
      vote(holder),
      internalOptionBoard(holder),
      checksum639(holder, kPersonalityChecksumXkd, kId, 512, kPersonalityChecksumXkd),
      scanA(holder, kScanConfigurationA),
      scanB(holder, kScanConfigurationB),
      encoderTelegrams(holder),
      encoderSequences(holder),
      decoders(holder),
      autoAcks(holder),
      multicall1(holder, kMulticallBlock1Base),
      multicall2(holder, kMulticallBlock2Base),
      optionBoardData(std::make_unique<C_TAVIK_OPTION_BOARD_BLOCK>(holder)),
      checksum4735(holder, kPersonalityChecksum2, kId, 640, kPersonalityChecksum2),
      firstByte(holder, 0, kId, 0, 255, 1, 0xFF),
      holder_(holder),
      checks_(*this) {
  radioWide.NumberOfChannels.Set(1);
  // Makes this personality the one the pools of this image ask for their neighbours. The
  // destructor takes the entry back.
  SetPoolOwner(holder_, this);
  // The lookups receive the holder as an argument, so one installation serves every codeplug and
  // repeating it for each new personality changes nothing between them.
  InstallPersonalityCheckContexts();
}

C_PERSONALITY_KVTW::~C_PERSONALITY_KVTW() {
  // The entry is cleared only while it still names this object; if another personality has since
  // registered on the same holder, its entry has to survive.
  if (PoolOwner(holder_) == this) SetPoolOwner(holder_, nullptr);
  channelPool.reset();
  callListPool.reset();
  signallingPool.reset();
}

// The directory object is embedded and exists in every type, so the type test is what tells a
// caller that a type 0 or 1 codeplug has none. The two getters below need the same test for
// another reason: SetMode leaves the call-list and signalling pools alone outside types 2 to 4, so
// a pointer from an earlier type can still be set.
C_POOL_DIRECTORY* C_PERSONALITY_KVTW::PoolDirectory() { return IsXkdType() ? &poolDirectory : nullptr; }

C_SIGNALLING_POOL* C_PERSONALITY_KVTW::SignallingPool() { return IsXkdType() ? signallingPool.get() : nullptr; }

C_CALL_LIST_POOL* C_PERSONALITY_KVTW::CallListPool() { return IsXkdType() ? callListPool.get() : nullptr; }

void C_PERSONALITY_KVTW::RefreshChannels() {
  if (channelPool) channelPool->RefreshAll();
}

void C_PERSONALITY_KVTW::UpdateChecksums() {
  // This has to come first, because refreshing may change channel bytes that a sum covers. The
  // order of the sums themselves is free: the ranges 0..338, 512..638 and 640..4734 contain none
  // of the checksum bytes 339, 639 and 4735.
  RefreshChannels();
  checksum339.Update();
  checksum4735.Update();
  if (IsXkdType()) checksum639.Update();
}

// Runs in two passes. The first checks each block by itself and names a failing block in the log;
// the second compares blocks with each other. The second runs even when the first has failed, so
// one call collects the messages of both.
std::int16_t C_PERSONALITY_KVTW::Validate(C_VALIDATION_LOG& log, bool notify) {
  RESULT result;
  // Each block's own fields. These checks write nothing of their own, so a
  // block that fails here is named in the log: a failed validation always
  // says where.
  auto own = [&](std::int16_t passed, const char* block) {
    if (passed != 1) ReportBlockValues(log, block);
    result &= passed;
  };
  own(radioWide.Validate(notify), "Radio Wide Data");
  own(singleTone.Validate(notify), "Single Tone Block");
  own(toneDefinition1.ValidateAll(notify), "Tone Definition Block 1");
  own(toneDefinition2.ValidateAll(notify), "Tone Definition Block 2");
  own(emergency.Validate(notify), "Emergency Configuration");
  own(groupRepeat.Validate(notify), "Group/Repeat Redefinition");
  own(alertControl.Validate(notify), "Alert Control Block");
  own(checksum339.IsValid(notify), "Personality checksum");
  own(internalOptionBoard.Validate(notify), "Internal Option Board");
  own(scanA.Validate(notify), "Scan Configuration A");
  own(scanB.Validate(notify), "Scan Configuration B");
  own(encoderTelegrams.ValidateAll(notify), "Encoder Telegram Table");
  own(encoderSequences.ValidateAll(notify), "Encoder Sequence Table");
  own(decoders.ValidateAll(notify), "Decoder Block Data");
  own(autoAcks.ValidateAll(notify), "Auto Acknowledge Data");
  own(multicall1.Validate(notify), "Multicall Configuration 1");
  own(multicall2.Validate(notify), "Multicall Configuration 2");
  // Used without a null test: the constructor builds this block and SetMode only ever replaces it
  // by another.
  own(optionBoardData->Validate(notify), "Internal Tavik 2 Option Board");
  own(checksum4735.IsValid(notify), "Personality checksum");
  if (IsXkdType()) {
    own(poolDirectory.Validate(notify), "Pool directory");
    own(xkdRadioWide.Validate(notify), "XKD Radio Wide Block");
    own(xkdEmergency.Validate(notify), "XKD Emergency Block");
    own(checksum639.IsValid(notify), "XKD checksum");
    // A pool this type must have and that is missing cannot pass.
    own(callListPool ? callListPool->ValidateAll(notify) : std::int16_t{0}, "Call List Block");
    own(signallingPool ? signallingPool->ValidateAll(notify) : std::int16_t{0}, "Signalling Block");
  }
  // Outside the types that have them, the bytes of these records belong to no record of theirs, so
  // they must not influence the result.
  if (HasStatusRecord()) own(status.Validate(notify), "Status Block");
  if (HasVoteRecord()) own(vote.Validate(notify), "Voting Block");

  // The consistency checks, which write the log.
  result &= radioWide.CrossCheck(log, notify);
  result &= emergency.CrossCheck(log, notify);
  result &= groupRepeat.CrossCheck(log, notify);
  result &= alertControl.CrossCheck(log, notify);
  result &= scanA.CrossCheck(log, notify);
  result &= scanB.CrossCheck(log, notify);
  result &= encoderTelegrams.CrossCheckAll(log, notify);
  result &= encoderSequences.CrossCheckAll(log, notify);
  result &= decoders.CrossCheckAll(log, notify);
  result &= autoAcks.CrossCheckAll(log, notify);
  result &= multicall1.CrossCheck(log, notify);
  result &= multicall2.CrossCheck(log, notify);
  // The channels are missing from the first pass because this call checks their own fields
  // together with their rules.
  result &= ValidateChannels(log, notify);
  if (IsXkdType()) {
    result &= xkdRadioWide.CrossCheck(log, notify);
    result &= xkdEmergency.CrossCheck(log, notify);
    // The zero is typed so that the whole expression stays a std::int16_t. A plain 0 would make it
    // an int, which converts equally well to both operators of RESULT and would not compile.
    result &= callListPool ? callListPool->Validate(log, notify) : std::int16_t{0};
  }
  if (HasStatusRecord()) result &= status.CrossCheck(log, notify);
  return result.Value();
}

std::int16_t C_PERSONALITY_KVTW::ValidateChannels(C_VALIDATION_LOG& log, bool notify) {
  // A personality whose SetMode has not yet run has no channels to check and counts as failed.
  if (!channelPool) return 0;
  CHANNEL_RULE_CONTEXT context;
  context.radioWide = &radioWide;
  context.decoders = &decoders;
  // In types 0 and 1 the signalling fields of the context keep their defaults, as there is no pool
  // to count. In types 2 to 4 a missing signalling pool counts as zero systems.
  if (IsXkdType()) {
    context.checkSignalling = true;
    context.signallingSystems = signallingPool ? signallingPool->Count() : 0;
  }
  C_CHANNEL_POOL& pool = *channelPool;
  auto report = [&](std::int16_t message) { pool.Report(message, log); };
  bool allPassed = true;
  const std::uint16_t n = pool.Count();
  for (std::uint16_t i = 1; i <= n; ++i) {
    C_CHANNEL_RECORD* channel = pool.Get(i);
    if (!channel) continue;
    const bool valid = channel->Validate(notify) == 1;
    // Both results are taken before either is tested. Joined in one condition, a channel with a
    // bad field would skip its rules and their messages would be lost.
    const bool rulesHeld = CheckChannelRules(*channel, context, report) == 1;
    if (!valid || !rulesHeld) {
      // Comes after the rules have reported, so the log reads as the broken rules followed by the
      // channel they belong to: for channel 7 its rule messages, then this one with the number 7.
      pool.ReportIndexed(MSG_CHANNEL_FAILED, log, static_cast<std::int16_t>(i));
      allPassed = false;
    }
  }
  return allPassed ? 1 : 0;
}

// Works out the old channel count, then passes every stored reference to the helper that fits how
// its field encodes a number and what it can hold for a deleted channel. Calling it twice for one
// change would shift the references twice.
void C_PERSONALITY_KVTW::AdjustChannelReferences(std::uint16_t position, std::uint16_t count,
                                                 std::uint16_t operation) {
  if (count == 0 || !channelPool) return;
  if (operation != CHANNELS_INSERTED && operation != CHANNELS_DELETED) return;
  // The pool has already changed: the references still count the channels
  // it had before.
  const std::uint32_t now = channelPool->Count();
  // Inserting 3 channels that leave 20 gives 17 before; deleting 3 that leave 17 gives 20 before.
  // The test against count keeps the unsigned subtraction from wrapping to a huge number.
  const std::uint32_t before = operation == CHANNELS_INSERTED ? (now >= count ? now - count : 0) : now + count;
  const auto oldCount = static_cast<std::uint16_t>(before);
  // The four wrappers differ only in the encoding they expect. Taking the wrong one for a field
  // either shifts its reference by one channel or stores a value with another meaning when the
  // channel is deleted.
  auto minusOne = [&](C_CODEPLUG_ELEMENT& e) { RenumberStoredMinusOne(e, position, count, operation, oldCount); };
  auto oneBased = [&](C_CODEPLUG_ELEMENT& e) { RenumberOneBased(e, position, count, operation, oldCount); };
  auto orNone = [&](C_CHANNEL_NUMBER_ELEMENT& e) {
    RenumberChannelOrNone(e, position, count, operation, oldCount);
  };
  auto noNone = [&](C_CODEPLUG_ELEMENT& e) { RenumberChannelNoNone(e, position, count, operation, oldCount); };

  if (IsXkdType() && callListPool) {
    for (std::uint16_t i = 1; i <= callListPool->Count(); ++i) {
      if (C_CALL_LIST_ENTRY* entry = callListPool->Get(i)) oneBased(entry->RevertChannel);
    }
  }
  // The two emergency revert channels are encoded differently: this one holds the number minus 1,
  // the XKD one below the number itself with 0 for none. Channel 5 is 4 here and 5 there.
  minusOne(emergency.RevertChannel);
  if (IsXkdType()) oneBased(xkdEmergency.RevertChannel);

  // The other places that name a channel, which would otherwise come to
  // name another channel, or none, once the channels have moved.
  noNone(radioWide.DesignatedPowerUpChannel);
  noNone(radioWide.MemoryChannel1);
  noNone(radioWide.MemoryChannel2);
  // Both configurations are adjusted whether or not they are in use. Entries of a deleted channel
  // become none in place; the list is not closed up.
  for (C_SCAN_CONFIGURATION* scan : {&scanA, &scanB}) {
    orNone(scan->DesignatedTxChannel);
    orNone(scan->PriorityChannel);
    for (C_CHANNEL_NUMBER_ELEMENT& entry : scan->ChannelList) orNone(entry);
  }
  for (std::uint16_t i = 0; i < kAutoAckEntries; ++i) {
    // Records of this table count from 0, unlike the call-list entries above, which count from 1.
    if (C_AUTO_ACK_RECORD* entry = autoAcks.GetRecord(i)) minusOne(entry->RevertChannel);
  }
}

// Copies values through the elements of this object, so its own image receives them and the source
// stays a separate codeplug. Both sides are read by the radio type in force, so the source has to
// be laid out for that same type.
void C_PERSONALITY_KVTW::CopyFrom(C_PERSONALITY_KVTW& source) {
  if (&source == this) return;
  const bool xkd = IsXkdType();
  if (xkd) poolDirectory.CopyFrom(source.poolDirectory);
  radioWide.CopyFrom(source.radioWide);
  emergency.CopyFrom(source.emergency);
  groupRepeat.CopyFrom(source.groupRepeat);
  singleTone.CopyFrom(source.singleTone);
  toneDefinition1.Assign(source.toneDefinition1);
  toneDefinition2.Assign(source.toneDefinition2);
  alertControl.CopyFrom(source.alertControl);
  // The sums are copied as stored, not computed. A source with a wrong checksum thus hands it on,
  // and a later edit here needs UpdateChecksums as usual.
  checksum339.Set(source.checksum339.Value());
  internalOptionBoard.CopyFrom(source.internalOptionBoard);
  scanA.CopyFrom(source.scanA);
  scanB.CopyFrom(source.scanB);
  encoderTelegrams.Assign(source.encoderTelegrams);
  encoderSequences.Assign(source.encoderSequences);
  decoders.Assign(source.decoders);
  autoAcks.Assign(source.autoAcks);
  multicall1.CopyFrom(source.multicall1);
  multicall2.CopyFrom(source.multicall2);
  // A pool is copied only when both sides have one; otherwise it is passed over without a message,
  // here and for the two XKD pools below.
  if (channelPool && source.channelPool) channelPool->Assign(*source.channelPool);
  optionBoardData->CopyFrom(*source.optionBoardData);
  checksum4735.Set(source.checksum4735.Value());
  if (xkd) {
    xkdRadioWide.CopyFrom(source.xkdRadioWide);
    xkdEmergency.CopyFrom(source.xkdEmergency);
    checksum639.Set(source.checksum639.Value());
    if (callListPool && source.callListPool) callListPool->Assign(*source.callListPool);
    if (signallingPool && source.signallingPool) signallingPool->Assign(*source.signallingPool);
  }
  if (HasStatusRecord()) status.CopyFrom(source.status);
  if (HasVoteRecord()) vote.CopyFrom(source.vote);
}

// Needs the radio type, the channel table base and, in types 2 to 4, the pool directory bytes in
// place beforehand, since the pools are positioned from them here. Pointers to earlier pools or
// their records are invalid afterwards.
void C_PERSONALITY_KVTW::SetMode(std::uint16_t mode) {
  if (mode != 1 && mode != 2) {
    AssertFailed(kModule, kAssertBadMode);
  } else {
    // The pools receive the codeplug's base frequency element as their reference; without a holder
    // they get null.
    C_CODEPLUG_ELEMENT* reference = holder_ ? holder_->BaseFrequencyElement() : nullptr;
    // The old pool is destroyed before its successor is made. Assigning alone would build the new
    // one first, leaving two pools on the same image for a moment.
    channelPool.reset();
    if (IsXkdType()) {
      // The channel pool is placed at its records, the other two at their headers, hence the
      // different offsets added to the directory pointers.
      channelPool = std::make_unique<C_CHANNEL_POOL>(
          holder_, PoolPlace(poolDirectory.ChannelPoolPointer, kPoolRecordsOffset), POOL_KIND_CHANNEL, reference);
      callListPool.reset();
      signallingPool.reset();
      callListPool = std::make_unique<C_CALL_LIST_POOL>(
          holder_, PoolPlace(poolDirectory.CallListPoolPointer, kPoolHeaderOffset), reference);
      signallingPool = std::make_unique<C_SIGNALLING_POOL>(
          holder_, PoolPlace(poolDirectory.SignallingPoolPointer, kPoolHeaderOffset), reference);
    } else {
      channelPool =
          std::make_unique<C_CHANNEL_POOL>(holder_, channelTableBase, POOL_KIND_CHANNEL_TABLE, reference);
    }
    // The option-board data lies where the radio type keeps it.
    if (optionBoardData->Base() != optionBoardBase) {
      optionBoardData = std::make_unique<C_TAVIK_OPTION_BOARD_BLOCK>(holder_);
    }
    mode_ = mode;
  }
  // Reached after a rejected mode too, if AssertFailed returns. Byte 0 lies in the range of the
  // checksum at 339, so changing it makes that sum stale until UpdateChecksums runs.
  firstByte.Set(kFirstByteValue);
  radioWide.StunState.Set(0);
}

std::ostream& C_PERSONALITY_KVTW::DumpChannelTable(std::ostream& out) {
  const std::uint16_t n = ChannelCount();
  out << "Channel Table: Current size = " << n
      << " , maximum size = " << (channelPool ? channelPool->MaxCount() : 0) << '\n';
  // Without a pool n is 0 and the loop body is not entered, which is why the pool is used there
  // without a test.
  for (std::uint16_t i = 1; i <= n; ++i) {
    out << '\n' << "Channel Number " << i << '\n';
    if (C_CHANNEL_RECORD* channel = channelPool->Get(i)) channel->DumpChannel(out);
  }
  return out;
}

// Prints a heading and then the block's own dump, with the XKD parts only in types 2 to 4. The
// pool directory, the status and voting records and the checksums are not printed.
std::ostream& C_PERSONALITY_KVTW::Dump(std::ostream& out) {
  out << "## Personality Data ##\n\n";
  out << "Radio Wide Data:\n";
  radioWide.Dump(out) << '\n';
  out << "Emergency Configuration:\n";
  emergency.Dump(out) << '\n';
  out << "Group/Repeat Redefinition:\n";
  groupRepeat.Dump(out) << '\n';
  out << "Single Tone Block:\n";
  singleTone.Dump(out) << '\n';
  out << "Tone Definition Block 1:\n";
  toneDefinition1.Dump(out);
  out << "Tone Definition Block 2:\n";
  toneDefinition2.Dump(out);
  out << "Alert Control Block:\n";
  alertControl.Dump(out) << '\n';
  if (IsXkdType()) {
    out << "XKD Radio Wide Block:\n";
    xkdRadioWide.Dump(out) << '\n';
    out << "XKD Emergency Block:\n";
    xkdEmergency.Dump(out) << '\n';
    out << "Call List Block:";
    if (callListPool) callListPool->Dump(out);
    out << "Signalling Block:";
    if (signallingPool) signallingPool->Dump(out);
  }
  out << "Internal Option Board:\n";
  internalOptionBoard.Dump(out) << '\n';
  out << "Scan Configuration A:\n";
  scanA.Dump(out) << '\n';
  out << "Scan Configuration B:\n";
  scanB.Dump(out) << '\n';
  out << "Encoder Telegram Table: ";
  encoderTelegrams.Dump(out);
  out << "Encoder Sequence Table: ";
  encoderSequences.Dump(out);
  out << "Decoder Block Data: ";
  decoders.Dump(out);
  out << "Auto Acknowledge Data: ";
  autoAcks.Dump(out);
  out << "Multicall Configuration 1:\n";
  multicall1.Dump(out) << '\n';
  out << "Multicall Configuration 2:\n";
  multicall2.Dump(out) << '\n';
  DumpChannelTable(out) << '\n';
  out << "Internal Tavik 2 Option Board:\n";
  optionBoardData->Dump(out) << '\n';
  return out;
}

}  // namespace kvt
