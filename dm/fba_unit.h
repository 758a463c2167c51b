// C_FBA_UNIT: a record pool, and the pool kinds.
#pragma once
// Record pools: runs of fixed-size records packed one after another in the
// pool region of the image (968..4734), each with a record count in the
// image. Records are numbered from 1.
//
// In type 2-4 codeplugs the three pools (channels, signalling systems,
// call-list entries) are placed by the pool directory and are always packed
// back to back in that order after an insertion or deletion; in type 1 (and
// 0) there is only the channel table at channelTableBase, whose count is the
// radio-wide "Number of channels".
//
// An insertion or deletion either succeeds completely or changes nothing:
// a request outside the kind's limits, a layout that would not fit below
// the final checksum, or a pool that cannot find the codeplug's other pools
// is refused with result 0.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "dm/cp_image.h"
#include "dm/cp_rec.h"
#include "dm/e_bf8.h"
#include "dm/validrec.h"

namespace kvt {

class C_POOL_DIRECTORY;
class C_CHANNEL_POOL;
class C_SIGNALLING_POOL;
class C_CALL_LIST_POOL;

enum : std::uint16_t {
  POOL_KIND_NONE = 0,
  POOL_KIND_CHANNEL = 1,        // channel records of types 2-4
  POOL_KIND_SIGNALLING = 2,     // signalling systems
  POOL_KIND_CALL_LIST = 3,      // call-list entries
  POOL_KIND_CHANNEL_TABLE = 4,  // channel records of type 1
};

struct POOL_KIND_ROW {
  std::uint16_t kind;
  std::uint16_t maximum;  // records
  std::uint16_t stride;   // bytes per record
};

// The kind table; an unknown kind gives row 0 = {0, 0, 0}.
const POOL_KIND_ROW& PoolKindRow(std::uint16_t kind);

// First byte of the pool region, and its last byte (the final checksum at
// 4735 follows it).
inline constexpr std::uint16_t kPoolRegionFirst = 968;
inline constexpr std::uint16_t kPoolRegionLast = 4734;
// The radio-wide "Number of channels", which counts the channels of every
// channel pool (and is the only count of the type-1 table).
inline constexpr std::uint16_t kRadioWideChannelCountAddress = 152;

// What a pool needs of the codeplug it belongs to: the pool directory and
// the other pools. The personality provides it for its image holder; a
// private copy of an editing window has none.
class C_POOL_OWNER {
public:
  virtual ~C_POOL_OWNER() = default;
  // Each nullptr when the codeplug has none (types 1 and 0 have only the
  // channel pool).
  virtual C_POOL_DIRECTORY* PoolDirectory() = 0;
  virtual C_CHANNEL_POOL* ChannelPool() = 0;
  virtual C_SIGNALLING_POOL* SignallingPool() = 0;
  virtual C_CALL_LIST_POOL* CallListPool() = 0;
};

// The owner of the pools built on holder (nullptr removes the entry). The
// personality registers itself for its holder while it lives.
void SetPoolOwner(const C_CODEPLUG_IMAGE* holder, C_POOL_OWNER* owner);
// nullptr when no owner is registered for holder (or holder is nullptr).
C_POOL_OWNER* PoolOwner(const C_CODEPLUG_IMAGE* holder);

class C_FBA_UNIT {
public:
  // Allocates the empty record array; the derived constructors read the
  // count and create the records. An unknown kind gives kind 0.
  C_FBA_UNIT(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t kind,
             C_CODEPLUG_ELEMENT* frequencyReference);
  C_FBA_UNIT(const C_FBA_UNIT&) = delete;
  C_FBA_UNIT& operator=(const C_FBA_UNIT&) = delete;
  virtual ~C_FBA_UNIT();

  virtual void AssignFrom(C_FBA_UNIT& source);
  // 1 when the counts are equal and every record equals the other's.
  virtual std::int16_t Equals(C_FBA_UNIT& other);
  virtual void RefreshAll();
  // AND of every record's Validate; 0 as well when the count read from the
  // image had to be cut to what the pool can hold.
  virtual std::int16_t ValidateAll(bool notify);
  // "No of records = " count, two line ends, then each record's dump and a
  // line end.
  virtual std::ostream& Dump(std::ostream& out);
  // The same pool of another codeplug: base, count and kind, the stored
  // counts, and every record's values.
  virtual void Assign(C_FBA_UNIT& source);
  // Record number (1..count); any other number asserts and gives nullptr.
  virtual C_POOL_RECORD* Get(std::uint16_t number);
  // Severity 1.
  virtual void Report(std::int16_t identifier, C_VALIDATION_LOG& log);
  // Severity 3 with number as the one integer argument.
  virtual void ReportIndexed(std::int16_t identifier, C_VALIDATION_LOG& log, std::int16_t number);

  std::uint16_t Count() const { return count_; }
  void SetCount(std::uint16_t count);
  std::uint16_t MaxCount() const;
  std::uint16_t RecordSize() const;
  std::uint16_t Kind() const { return kind_; }
  std::uint16_t Base() const { return base_; }
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  C_CODEPLUG_ELEMENT* FrequencyReference() const { return frequencyReference_; }
  // base + (number - 1) x stride.
  std::uint32_t RecordAddress(std::uint16_t number) const;
  // count x stride + 2 (the header included).
  std::uint32_t AreaSize() const;
  // Deletes every record; the pool is then empty.
  void DeleteRecords();

  // A private copy of every record (on a holder of its own) while the pools
  // are laid out again.
  void TakeSnapshot();
  // Moves the pool to pointer p: base p + 642, the directory pointer and the
  // count byte follow, and the records are written back from the snapshot,
  // which is then dropped. Without a snapshot nothing happens.
  void RebuildFromSnapshot(std::uint16_t pointer);
  bool HasSnapshot() const { return snapshotHolder_ != nullptr; }

  // Inserts copies copies of the run of runLength records from runStart in
  // front of record position (1..count + 1); with copyFlag 1 the records are
  // copied, otherwise the pool must be empty and only record 1 is set to its
  // class's defaults. 1 on success, 0 when refused (nothing changed); no
  // records to insert is a success at any position.
  std::int16_t InsertCopies(std::uint16_t runLength, std::uint16_t runStart, std::uint16_t position,
                            std::uint16_t copies, std::uint16_t copyFlag);
  // Removes records first .. first + number - 1. 1 on success, 0 when
  // refused (nothing changed).
  std::int16_t DeleteRange(std::uint16_t number, std::uint16_t first);

  // The element of the count byte at base - 1 (not used by the type-1
  // table) and the radio-wide channel count.
  C_BF8_ELEMENT& CountElement() { return countElement_; }
  C_BF8_ELEMENT& RadioWideChannelCount() { return radioWideCount_; }

protected:
  // A record of the pool's class at address on holder.
  virtual std::unique_ptr<C_POOL_RECORD> CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) = 0;
  // Sets a record to its class's defaults (the base: nothing).
  virtual void SetRecordDefaults(C_POOL_RECORD& record);

  // Reads the count from the image (count byte, or the radio-wide count for
  // the type-1 table) and creates records 1..count. Called by the derived
  // constructors.
  void BuildRecords();
  // The record without assertion, nullptr when there is none.
  C_POOL_RECORD* Record(std::uint16_t number) const;

private:
  struct Layout;
  bool PlanLayout(std::uint16_t newCount, Layout& layout);
  std::int16_t Rebuild(std::uint16_t newCount, const std::vector<std::uint16_t>& sources,
                       std::uint16_t defaultsFrom);
  std::uint16_t StoredCount();
  void WriteCounts(bool channelsChanged);
  void CreateLiveRecords();
  void MoveTo(std::uint16_t base);

  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t base_;
  std::uint16_t count_ = 0;
  std::uint16_t kind_;
  std::vector<std::unique_ptr<C_POOL_RECORD>> records_;  // slot 0 stays empty
  C_CODEPLUG_ELEMENT* frequencyReference_;
  C_BF8_ELEMENT countElement_;
  C_BF8_ELEMENT radioWideCount_;
  bool countCut_ = false;
  std::unique_ptr<C_CODEPLUG_IMAGE> snapshotHolder_;
  std::vector<std::unique_ptr<C_POOL_RECORD>> snapshotRecords_;
};

}  // namespace kvt
