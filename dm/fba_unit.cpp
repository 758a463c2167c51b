#include "dm/fba_unit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dm/chanpool.h"
#include "dm/layout.h"
#include "dm/pooldir.h"
#include "dm/rawdata.h"
#include "dm/sigpool.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/fba_unit";
constexpr std::uint16_t kAssertAssignBase = 146;
constexpr std::uint16_t kAssertAssignCount = 149;
constexpr std::uint16_t kAssertAssignNoHolder = 166;
constexpr std::uint16_t kAssertGetNumber = 250;
constexpr std::uint16_t kAssertInsertTooMany = 482;
constexpr std::uint16_t kAssertInsertPosition = 486;
constexpr std::uint16_t kAssertDeleteRange = 679;

constexpr std::array<POOL_KIND_ROW, 5> kKindTable = {{
    {0, 0, 0},
    {POOL_KIND_CHANNEL, 128, 24},
    {POOL_KIND_SIGNALLING, 32, 23},
    {POOL_KIND_CALL_LIST, 128, 13},
    {POOL_KIND_CHANNEL_TABLE, 128, 20},
}};

// The largest value a pool's count byte is checked against.
std::int32_t CountLimit(std::uint16_t kind) {
  switch (kind) {
    case POOL_KIND_SIGNALLING: return 32;
    case POOL_KIND_CALL_LIST: return 126;
    case POOL_KIND_NONE: return 0;
    default: return 128;
  }
}

// Records of the same class: the two channel kinds are one family.
std::uint16_t Family(std::uint16_t kind) {
  return kind == POOL_KIND_CHANNEL_TABLE ? std::uint16_t{POOL_KIND_CHANNEL} : kind;
}

// The end (one past the last byte) that the records of a pool may reach:
// the type-1 table stops at the option-board data of type-1 radios, the
// pools at the final checksum.
std::uint32_t RecordsEnd(std::uint16_t kind) {
  return kind == POOL_KIND_CHANNEL_TABLE ? std::uint32_t{C_RAW_DATA::Area(6).first}
                                         : std::uint32_t{kPoolRegionLast} + 1u;
}

struct Registry {
  std::vector<std::pair<const C_CODEPLUG_IMAGE*, C_POOL_OWNER*>> owners;
};

Registry& Owners() {
  static Registry registry;
  return registry;
}

void CopyBytes(const C_RAW_DATA& from, std::uint32_t fromAddress, C_RAW_DATA& to, std::uint32_t toAddress,
               std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) to.SetByte(toAddress + i, from.GetByte(fromAddress + i));
}

}  // namespace

const POOL_KIND_ROW& PoolKindRow(std::uint16_t kind) {
  return kind < kKindTable.size() ? kKindTable[kind] : kKindTable[0];
}

void SetPoolOwner(const C_CODEPLUG_IMAGE* holder, C_POOL_OWNER* owner) {
  if (!holder) return;
  auto& owners = Owners().owners;
  std::erase_if(owners, [holder](const auto& entry) { return entry.first == holder; });
  if (owner) owners.emplace_back(holder, owner);
}

C_POOL_OWNER* PoolOwner(const C_CODEPLUG_IMAGE* holder) {
  if (!holder) return nullptr;
  for (const auto& [image, owner] : Owners().owners) {
    if (image == holder) return owner;
  }
  return nullptr;
}

// Where the pools go in a new layout, worked out before anything changes.
struct C_FBA_UNIT::Layout {
  std::uint16_t base = 0;                 // this pool's new base
  C_POOL_DIRECTORY* directory = nullptr;  // nullptr for the type-1 table
  std::array<C_FBA_UNIT*, 2> others{};    // the other two pools
  std::array<std::uint16_t, 2> otherPointers{};
};

C_FBA_UNIT::C_FBA_UNIT(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t kind,
                       C_CODEPLUG_ELEMENT* frequencyReference)
    : holder_(holder),
      base_(base),
      kind_(PoolKindRow(kind).kind),
      records_(PoolKindRow(kind).maximum + 1u),
      frequencyReference_(frequencyReference),
      countElement_(holder, static_cast<std::uint16_t>(base - 1), kElementId, 0, CountLimit(kind_), 1, 0xFF),
      radioWideCount_(holder, kRadioWideChannelCountAddress, kElementId, 0, 128, 1, 0xFF) {}

C_FBA_UNIT::~C_FBA_UNIT() = default;

std::uint16_t C_FBA_UNIT::MaxCount() const { return PoolKindRow(kind_).maximum; }
std::uint16_t C_FBA_UNIT::RecordSize() const { return PoolKindRow(kind_).stride; }

std::uint32_t C_FBA_UNIT::RecordAddress(std::uint16_t number) const {
  return base_ + (static_cast<std::uint32_t>(number) - 1u) * RecordSize();
}

std::uint32_t C_FBA_UNIT::AreaSize() const { return static_cast<std::uint32_t>(count_) * RecordSize() + 2u; }

void C_FBA_UNIT::SetCount(std::uint16_t count) { count_ = std::min(count, MaxCount()); }

void C_FBA_UNIT::SetRecordDefaults(C_POOL_RECORD&) {}

std::uint16_t C_FBA_UNIT::StoredCount() {
  return static_cast<std::uint16_t>(kind_ == POOL_KIND_CHANNEL_TABLE ? radioWideCount_.Value()
                                                                     : countElement_.Value());
}

// A count byte comes from outside (a file or the radio): the pool builds no
// more records than its kind holds and than lie below the end of its area.
void C_FBA_UNIT::BuildRecords() {
  DeleteRecords();
  if (kind_ == POOL_KIND_NONE) return;
  const std::uint16_t stored = StoredCount();
  const std::uint32_t end = RecordsEnd(kind_);
  const std::uint32_t fit = base_ < end ? (end - base_) / RecordSize() : 0;
  count_ = static_cast<std::uint16_t>(std::min<std::uint32_t>({stored, MaxCount(), fit}));
  countCut_ = count_ != stored;
  CreateLiveRecords();
}

void C_FBA_UNIT::CreateLiveRecords() {
  for (std::uint16_t i = 1; i <= count_; ++i) {
    records_[i] = CreateRecord(holder_, static_cast<std::uint16_t>(RecordAddress(i)));
  }
}

void C_FBA_UNIT::DeleteRecords() {
  for (auto& record : records_) record.reset();
  count_ = 0;
}

C_POOL_RECORD* C_FBA_UNIT::Record(std::uint16_t number) const {
  return number >= 1 && number <= count_ && number < records_.size() ? records_[number].get() : nullptr;
}

C_POOL_RECORD* C_FBA_UNIT::Get(std::uint16_t number) {
  if (number < 1 || number > count_) {
    AssertFailed(kModule, kAssertGetNumber);
    return nullptr;
  }
  return Record(number);
}

void C_FBA_UNIT::AssignFrom(C_FBA_UNIT& source) { Assign(source); }

std::int16_t C_FBA_UNIT::Equals(C_FBA_UNIT& other) {
  if (count_ != other.count_) return 0;
  for (std::uint16_t i = 1; i <= count_; ++i) {
    C_POOL_RECORD* mine = Record(i);
    C_POOL_RECORD* theirs = other.Record(i);
    if (!mine || !theirs) {
      if (mine != theirs) return 0;
      continue;
    }
    if (mine->Equals(*theirs) != 1) return 0;
  }
  return 1;
}

void C_FBA_UNIT::RefreshAll() {
  for (std::uint16_t i = 1; i <= count_; ++i) {
    if (C_POOL_RECORD* record = Record(i)) record->Refresh();
  }
}

std::int16_t C_FBA_UNIT::ValidateAll(bool notify) {
  std::int16_t valid = countCut_ ? 0 : 1;
  for (std::uint16_t i = 1; i <= count_; ++i) {
    C_POOL_RECORD* record = Record(i);
    if (record && record->Validate(notify) != 1) valid = 0;
  }
  return valid;
}

std::ostream& C_FBA_UNIT::Dump(std::ostream& out) {
  out << "No of records = " << std::dec << count_ << "\n\n";
  for (std::uint16_t i = 1; i <= count_; ++i) {
    if (C_POOL_RECORD* record = Record(i)) record->Dump(out, i);
    out << '\n';
  }
  return out;
}

void C_FBA_UNIT::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  const C_VALIDATION_RECORD record(identifier, SEVERITY_ERROR);
  log.Add(record);
}

void C_FBA_UNIT::ReportIndexed(std::int16_t identifier, C_VALIDATION_LOG& log, std::int16_t number) {
  C_VALIDATION_RECORD record(identifier, SEVERITY_INFORMATION);
  record.AddInteger(number);
  log.Add(record);
}

void C_FBA_UNIT::Assign(C_FBA_UNIT& source) {
  if (source.base_ != base_) AssertFailed(kModule, kAssertAssignBase);
  if (source.count_ != count_) AssertFailed(kModule, kAssertAssignCount);
  if (&source == this) return;
  if (!holder_) {
    AssertFailed(kModule, kAssertAssignNoHolder);
    return;
  }
  // Records are assigned only from records of their own class.
  if (Family(source.kind_) != Family(kind_)) return;

  DeleteRecords();
  base_ = source.base_;
  kind_ = source.kind_;
  count_ = std::min(source.count_, MaxCount());
  countCut_ = source.countCut_;
  records_.clear();
  records_.resize(MaxCount() + 1u);
  if (kind_ == POOL_KIND_CHANNEL_TABLE) {
    radioWideCount_.CopyValue(source.radioWideCount_);
  } else {
    countElement_.SetAddress(source.countElement_.Address());
    countElement_.CopyValue(source.countElement_);
  }
  for (std::uint16_t i = 1; i <= count_; ++i) {
    C_POOL_RECORD* theirs = source.Record(i);
    if (!theirs) continue;
    records_[i] = CreateRecord(holder_, theirs->Address());
    records_[i]->Assign(*theirs);
  }
}

void C_FBA_UNIT::TakeSnapshot() {
  snapshotRecords_.clear();
  snapshotHolder_ = std::make_unique<C_CODEPLUG_IMAGE>();
  const C_RAW_DATA* live = holder_ ? holder_->GetRawData() : nullptr;
  C_RAW_DATA& copy = *snapshotHolder_->GetRawData();
  if (live && base_ >= 2) CopyBytes(*live, base_ - 2u, copy, base_ - 2u, 1);  // the header's first byte
  snapshotRecords_.resize(count_ + 1u);
  for (std::uint16_t i = 1; i <= count_; ++i) {
    const auto address = static_cast<std::uint16_t>(RecordAddress(i));
    if (live) CopyBytes(*live, address, copy, address, RecordSize());
    snapshotRecords_[i] = CreateRecord(snapshotHolder_.get(), address);
  }
}

void C_FBA_UNIT::MoveTo(std::uint16_t base) {
  base_ = base;
  countElement_.SetAddress(static_cast<std::uint16_t>(base - 1));
}

// Writes the count where the kind keeps it: the count byte in front of the
// records and, when the channels themselves changed, the radio-wide "Number
// of channels". The type-1 table has no count byte of its own; the byte in
// front of it belongs to the multicall block.
void C_FBA_UNIT::WriteCounts(bool channelsChanged) {
  if (kind_ != POOL_KIND_CHANNEL_TABLE) countElement_.Set(count_);
  if (channelsChanged && Family(kind_) == POOL_KIND_CHANNEL) radioWideCount_.Set(count_);
}

void C_FBA_UNIT::RebuildFromSnapshot(std::uint16_t pointer) {
  if (!snapshotHolder_ || !holder_ || !holder_->GetRawData()) return;
  const std::uint32_t newBase = std::uint32_t{pointer} + kPoolRecordsOffset;
  if (newBase + static_cast<std::uint32_t>(count_) * RecordSize() > RecordsEnd(kind_)) return;

  C_RAW_DATA& live = *holder_->GetRawData();
  const C_RAW_DATA& copy = *snapshotHolder_->GetRawData();
  const std::uint16_t oldBase = base_;
  const std::uint16_t count = count_;
  if (C_POOL_OWNER* owner = PoolOwner(holder_)) {
    if (C_POOL_DIRECTORY* directory = owner->PoolDirectory()) {
      if (C_BF16_ELEMENT* element = directory->PointerOf(kind_)) element->Set(pointer);
    }
  }
  DeleteRecords();
  MoveTo(static_cast<std::uint16_t>(newBase));
  count_ = count;
  countCut_ = false;
  if (oldBase >= 2) CopyBytes(copy, oldBase - 2u, live, newBase - 2u, 1);
  for (std::uint16_t i = 1; i <= count_; ++i) {
    const std::uint32_t from = oldBase + (i - 1u) * std::uint32_t{RecordSize()};
    CopyBytes(copy, from, live, RecordAddress(i), RecordSize());
  }
  WriteCounts(false);
  CreateLiveRecords();
  snapshotRecords_.clear();
  snapshotHolder_.reset();
}

bool C_FBA_UNIT::PlanLayout(std::uint16_t newCount, Layout& layout) {
  if (!holder_ || !holder_->GetRawData()) return false;
  const std::uint32_t span = static_cast<std::uint32_t>(newCount) * RecordSize();

  if (kind_ == POOL_KIND_CHANNEL_TABLE) {
    const std::uint32_t base = channelTableBase;
    if (base < kPoolRegionFirst || base + span > RecordsEnd(kind_)) return false;
    layout.base = static_cast<std::uint16_t>(base);
    return true;
  }
  if (kind_ == POOL_KIND_NONE) return false;

  // The pools are packed from the channel pool's pointer on, in the order
  // channels, signalling systems, call-list entries. All three must be
  // known, and this pool must be the codeplug's own.
  C_POOL_OWNER* owner = PoolOwner(holder_);
  if (!owner) return false;
  C_POOL_DIRECTORY* directory = owner->PoolDirectory();
  const std::array<C_FBA_UNIT*, 3> pools = {owner->ChannelPool(), owner->SignallingPool(), owner->CallListPool()};
  if (!directory || !pools[0] || !pools[1] || !pools[2]) return false;
  const std::size_t self = kind_ - 1u;
  if (pools[self] != this) return false;

  const std::int32_t first = directory->ChannelPoolPointer.Value();
  if (first < kLowestPoolPointer || first > kHighestPoolPointer) return false;
  std::array<std::uint32_t, 3> pointers{};
  std::uint32_t next = static_cast<std::uint32_t>(first);
  for (std::size_t i = 0; i < pools.size(); ++i) {
    pointers[i] = next;
    next += i == self ? span + 2u : pools[i]->AreaSize();
  }
  // next is now one past the call-list pool's last byte, counted from the
  // pointer; the pools must end before the final checksum.
  if (next + kPoolHeaderOffset > std::uint32_t{kPoolRegionLast} + 1u) return false;

  layout.base = static_cast<std::uint16_t>(pointers[self] + kPoolRecordsOffset);
  layout.directory = directory;
  std::size_t other = 0;
  for (std::size_t i = 0; i < pools.size(); ++i) {
    if (i == self) continue;
    layout.others[other] = pools[i];
    layout.otherPointers[other] = static_cast<std::uint16_t>(pointers[i]);
    ++other;
  }
  return true;
}

// Lays this pool out anew with newCount records, record i taking the bytes
// of old record sources[i - 1] (0: none), and packs the other pools behind
// it. Every byte that moves is read before the region is cleared, so a
// record keeps its bytes exactly.
std::int16_t C_FBA_UNIT::Rebuild(std::uint16_t newCount, const std::vector<std::uint16_t>& sources,
                                 std::uint16_t defaultsRecord) {
  Layout layout;
  if (!PlanLayout(newCount, layout)) return 0;
  C_RAW_DATA& raw = *holder_->GetRawData();
  const std::uint16_t stride = RecordSize();

  // The private copy of the new records.
  C_CODEPLUG_IMAGE privateHolder;
  C_RAW_DATA& scratch = *privateHolder.GetRawData();
  for (std::uint16_t i = 1; i <= newCount; ++i) {
    const std::uint16_t from = sources[i - 1u];
    if (from == 0) continue;
    CopyBytes(raw, RecordAddress(from), scratch, layout.base + (i - 1u) * std::uint32_t{stride}, stride);
  }
  const bool hasHeader = kind_ != POOL_KIND_CHANNEL_TABLE;
  const std::uint8_t headerByte = hasHeader && base_ >= 2 ? raw.GetByte(base_ - 2u) : 0;
  for (C_FBA_UNIT* other : layout.others) {
    if (other) other->TakeSnapshot();
  }

  DeleteRecords();
  if (hasHeader) {
    raw.ClearPoolArea();
  } else {
    // In type 1 the pool region also holds the option-board data of the
    // radio, which is no channel's to clear.
    const IMAGE_AREA board = C_RAW_DATA::Area(6);
    for (std::uint32_t a = kPoolRegionFirst; a <= kPoolRegionLast; ++a) {
      if (a < board.first || a >= std::uint32_t{board.first} + board.length) raw.SetByte(a, 0);
    }
  }

  MoveTo(layout.base);
  count_ = newCount;
  countCut_ = false;
  CopyBytes(scratch, layout.base, raw, layout.base, static_cast<std::uint32_t>(newCount) * stride);
  if (hasHeader) {
    raw.SetByte(layout.base - 2u, headerByte);
    if (C_BF16_ELEMENT* pointer = layout.directory->PointerOf(kind_)) {
      pointer->Set(layout.base - kPoolRecordsOffset);
    }
  }
  WriteCounts(true);
  CreateLiveRecords();
  if (defaultsRecord != 0) {
    if (C_POOL_RECORD* record = Record(defaultsRecord)) SetRecordDefaults(*record);
  }
  for (std::size_t i = 0; i < layout.others.size(); ++i) {
    if (layout.others[i]) layout.others[i]->RebuildFromSnapshot(layout.otherPointers[i]);
  }
  return 1;
}

std::int16_t C_FBA_UNIT::InsertCopies(std::uint16_t runLength, std::uint16_t runStart, std::uint16_t position,
                                      std::uint16_t copies, std::uint16_t copyFlag) {
  const std::uint32_t inserted = static_cast<std::uint32_t>(copies) * runLength;
  const std::uint32_t newCount = count_ + inserted;
  if (newCount > MaxCount()) {
    AssertFailed(kModule, kAssertInsertTooMany);
    return 0;
  }
  if (position < 1 || position > count_ + 1u) {
    AssertFailed(kModule, kAssertInsertPosition);
    // Nothing to insert is done wherever it was asked for.
    return inserted == 0 ? 1 : 0;
  }
  if (inserted == 0) return 1;

  std::vector<std::uint16_t> sources;
  sources.reserve(newCount);
  if (copyFlag == 1) {
    // The run that is copied must be records of the pool.
    if (runStart < 1 || std::uint32_t{runStart} + runLength - 1u > count_) {
      AssertFailed(kModule, kAssertInsertPosition);
      return 0;
    }
    for (std::uint16_t i = 1; i < position; ++i) sources.push_back(i);
    for (std::uint16_t k = 0; k < copies; ++k) {
      for (std::uint16_t j = 0; j < runLength; ++j) sources.push_back(static_cast<std::uint16_t>(runStart + j));
    }
    for (std::uint16_t i = position; i <= count_; ++i) sources.push_back(i);
    return Rebuild(static_cast<std::uint16_t>(newCount), sources, 0);
  }
  // Without copying only a first record is made: the records of a pool that
  // has some would be lost.
  if (count_ != 0) return 0;
  sources.assign(newCount, 0);
  return Rebuild(static_cast<std::uint16_t>(newCount), sources, 1);
}

std::int16_t C_FBA_UNIT::DeleteRange(std::uint16_t number, std::uint16_t first) {
  if ((number > 0 && first < 1) || std::uint32_t{first} + number > count_ + 1u) {
    AssertFailed(kModule, kAssertDeleteRange);
    return 0;
  }
  if (number == 0 && Family(kind_) == POOL_KIND_CHANNEL) return 1;
  std::vector<std::uint16_t> sources;
  const std::uint32_t end = std::uint32_t{first} + number;
  for (std::uint16_t i = 1; i <= count_; ++i) {
    if (i < first || i >= end) sources.push_back(i);
  }
  return Rebuild(static_cast<std::uint16_t>(sources.size()), sources, 0);
}

}  // namespace kvt
