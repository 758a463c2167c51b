/*
 * Builds the signalling-system and call-list pools of a codeplug image and keeps the numbers that
 * link them in step. Both pools leave record lookup to C_FBA_UNIT and supply their own record type
 * and its defaults. Call-list entries and channels name a signalling system by number, so
 * AdjustReferences has to follow an insertion or deletion of systems. The call-list pool can also
 * check its entries and write what fails to a validation log.
 */
#include "dm/sigpool.h"

#include "dm/chanpool.h"

namespace kvt {
namespace {

constexpr std::int16_t kMessageAckExpected = 408;
constexpr std::int16_t kMessageSignallingIndex = 413;
constexpr std::int16_t kMessageRevertChannel = 412;
constexpr std::int16_t kMessageEntryFailed = 406;

// Steps over the two header bytes: a header at 1000 has its first record at 1002.
constexpr std::uint16_t RecordsOf(std::uint16_t header) { return static_cast<std::uint16_t>(header + 2); }

}  // namespace

C_SIGNALLING_POOL::C_SIGNALLING_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t header,
                                     C_CODEPLUG_ELEMENT* frequencyReference)
    : C_FBA_UNIT(holder, RecordsOf(header), POOL_KIND_SIGNALLING, frequencyReference) {
  // Runs here and not in the base constructor, where a virtual call could not yet reach this
  // class's CreateRecord.
  BuildRecords();
}

C_SIGNALLING_POOL::~C_SIGNALLING_POOL() = default;

C_SIGNALLING_SYSTEM* C_SIGNALLING_POOL::Get(std::uint16_t number) {
  // The cast holds because CreateRecord makes no other record type for this pool; a null result
  // stays null.
  return static_cast<C_SIGNALLING_SYSTEM*>(C_FBA_UNIT::Get(number));
}

std::unique_ptr<C_POOL_RECORD> C_SIGNALLING_POOL::CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return std::make_unique<C_SIGNALLING_SYSTEM>(holder, address);
}

void C_SIGNALLING_POOL::SetRecordDefaults(C_POOL_RECORD& record) {
  static_cast<C_SIGNALLING_SYSTEM&>(record).SetDefaults();
}

void C_SIGNALLING_POOL::AdjustReferences(std::uint16_t position, std::uint16_t number, std::uint16_t mode) {
  C_POOL_OWNER* owner = PoolOwner(Holder());
  if (!owner) return;
  const bool deletion = mode == 1;
  const std::uint32_t first = position;
  // Deleting 2 systems from position 3 gives first 3 and limit 5: number 5 becomes 3, 3 and 4
  // count as deleted, and 2 stays. For an insertion limit equals first, so with 2 systems added at
  // 3, number 3 becomes 5.
  const std::uint32_t limit = deletion ? first + number : first;
  // The new number of a stored system number v; deleted gives what a deleted
  // system becomes.
  auto adjusted = [&](std::uint32_t v, std::uint32_t deleted) -> std::uint32_t {
    if (v >= limit) return deletion ? v - number : v + number;
    if (deletion && v >= first) return deleted;
    return v;
  };
  auto adjust = [&](C_BF8_ELEMENT& element, std::uint32_t deleted) {
    std::int32_t value = 0;
    // An element that yields no value is left as it is, and one whose number does not change is
    // not written.
    if (!element.Get(value)) return;
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    const std::uint32_t nv = adjusted(v, deleted);
    if (nv != v) element.Set(static_cast<std::int32_t>(nv));
  };
  if (C_CALL_LIST_POOL* callList = owner->CallListPool()) {
    for (std::uint16_t i = 1; i <= callList->Count(); ++i) {
      if (C_CALL_LIST_ENTRY* entry = callList->Get(i)) adjust(entry->SignallingIndex, 1);
    }
  }
  if (C_CHANNEL_POOL* channels = owner->ChannelPool()) {
    for (std::uint16_t i = 1; i <= channels->Count(); ++i) {
      C_CHANNEL_RECORD* channel = channels->Get(i);
      if (!channel) continue;
      adjust(channel->TxSignallingIndex, 0);
      adjust(channel->RxSignallingIndex, 0);
    }
  }
}

C_CALL_LIST_POOL::C_CALL_LIST_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t header,
                                   C_CODEPLUG_ELEMENT* frequencyReference)
    : C_FBA_UNIT(holder, RecordsOf(header), POOL_KIND_CALL_LIST, frequencyReference) {
  BuildRecords();
}

C_CALL_LIST_POOL::~C_CALL_LIST_POOL() = default;

C_CALL_LIST_ENTRY* C_CALL_LIST_POOL::Get(std::uint16_t number) {
  return static_cast<C_CALL_LIST_ENTRY*>(C_FBA_UNIT::Get(number));
}

std::unique_ptr<C_POOL_RECORD> C_CALL_LIST_POOL::CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return std::make_unique<C_CALL_LIST_ENTRY>(holder, address);
}

void C_CALL_LIST_POOL::SetRecordDefaults(C_POOL_RECORD& record) {
  static_cast<C_CALL_LIST_ENTRY&>(record).SetDefaults();
}

std::int16_t C_CALL_LIST_POOL::Validate(C_VALIDATION_LOG& log, bool notify) {
  std::int16_t valid = 1;
  for (std::uint16_t i = 1; i <= Count(); ++i) {
    C_CALL_LIST_ENTRY* entry = Get(i);
    if (!entry) continue;
    // The three rule checks run even after a failure, so one pass logs each broken rule of an
    // entry.
    bool passed = entry->Validate(notify) == 1;
    if (entry->CheckAckExpected() != 1) {
      Report(kMessageAckExpected, log);
      passed = false;
    }
    if (entry->CheckSignallingIndex() != 1) {
      Report(kMessageSignallingIndex, log);
      passed = false;
    }
    if (entry->CheckRevertChannel() != 1) {
      Report(kMessageRevertChannel, log);
      passed = false;
    }
    if (!passed) {
      // Logged after the entry's own messages, and the only message from here when just the field
      // check failed.
      ReportIndexed(kMessageEntryFailed, log, static_cast<std::int16_t>(i));
      valid = 0;
    }
  }
  return valid;
}

}  // namespace kvt
