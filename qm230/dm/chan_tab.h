#pragma once
// The channel table of a QM230-family codeplug: one 15-byte record per
// channel, numbered from 1, placed by the table's kind.
//
//   kind        mode  built for  record i of n
//   ascending   1     80         512 + 15 (i - 1)            (upward from 512)
//   descending  2     16         286 - 15 (n - i + 1)        (record n at 271..285)
//
// The number of channels lives in the image (the radio-wide block's byte
// 312), so that the image alone describes the list; the table keeps its
// records in step with it. In the descending kind every address depends on
// the number of channels, so every change of it rebuilds all records.
//
// The table owns its records. It never holds more records than the array it
// allocated when it was built (80 or 16 entries), whatever the image's count
// or a later maximum says, so no count from a file or the radio can make it
// read or write outside the image or the array.

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "dm/cp_base.h"
#include "dm/e_bf8.h"
#include "dm/validrec.h"
#include "qm230/dm/channel.h"

namespace kvt {

class C_CODEPLUG_IMAGE;

inline constexpr std::uint16_t kAscendingTableBase = 512;
inline constexpr std::uint16_t kAscendingTableMaximum = 80;
inline constexpr std::uint16_t kDescendingTableBase = 286;
inline constexpr std::uint16_t kDescendingTableMaximum = 16;

// The message that closes the records of a channel that failed.
inline constexpr std::int16_t kChannelFailedMessage = 193;

class C_CHANNEL_TABLE {
public:
  C_CHANNEL_TABLE(const C_CHANNEL_TABLE&) = delete;
  C_CHANNEL_TABLE& operator=(const C_CHANNEL_TABLE&) = delete;
  virtual ~C_CHANNEL_TABLE();

  // The image address of record i when the table holds n records.
  virtual std::uint16_t RecordOffset(std::uint16_t i, std::uint16_t n) const = 0;
  // The codeplug mode the kind belongs to.
  virtual std::uint16_t Mode() const = 0;
  static constexpr std::uint16_t RecordSize() { return kQm230ChannelRecordSize; }

  // The channel count of the image, as far as the table holds records for
  // it (the two differ only while an image is being loaded).
  std::uint16_t CurrentSize() const;
  // Grows by copies of the last record, or shrinks by removing the records
  // in front of the last one; 0 asserts and changes nothing. The new size.
  std::uint16_t SetCurrentSize(std::uint16_t n);
  std::uint16_t MaximumSize() const { return maximum_; }
  // Records are not touched. A maximum above what the table was built for
  // is cut to that. The maximum now in force.
  std::uint16_t SetMaximumSize(std::uint16_t m);
  // The records the array can hold: the maximum the table was built with.
  std::uint16_t Capacity() const { return capacity_; }
  std::uint16_t BaseAddress() const { return base_; }

  // copies x count records, copies of start..start+count-1, in front of
  // record placeAt. Refused with an assertion, and nothing changed, when the
  // table would grow past its maximum, placeAt is outside 1..size+1 or the
  // copied run is not all in the table. 1 when done.
  std::int16_t InsertCopies(std::uint16_t count, std::uint16_t start, std::uint16_t placeAt, std::uint16_t copies);
  // Removes records start..start+count-1; later records move up. A range
  // outside the table is refused likewise. 1 when done.
  std::int16_t DeleteRange(std::uint16_t count, std::uint16_t start);
  // Record 1..CurrentSize; any other number asserts and gives nullptr.
  C_CHANNEL_RECORD_QM230* Record(std::uint16_t i);
  // Refresh of every record; the size.
  std::uint16_t RefreshAll();
  // This table a copy of source, in this table's own image. Tables of
  // different kinds, or a source with more channels than this table can
  // hold, are refused with an assertion and nothing changes.
  C_CHANNEL_TABLE& Assign(C_CHANNEL_TABLE& source);
  // 1 when both hold the same number of channels and every pair is equal.
  std::int16_t IsEqual(C_CHANNEL_TABLE& other);
  // Each channel: its own fields, then the 32 rules; a channel that failed
  // either is closed by message 193 (severity 3) with its number. 1 when
  // every channel passed.
  std::int16_t Validate(bool notify, C_VALIDATION_LOG& log);
  std::ostream& Dump(std::ostream& out);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

protected:
  // Builds the records for the count that the image holds now (as many as
  // the array has room for).
  C_CHANNEL_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t maximum, C_BF8_ELEMENT* countElement,
                  C_CODEPLUG_ELEMENT* reference);
  // The records built for the constructor's count; the kinds call it once
  // they can place records.
  void BuildRecords();

private:
  using RecordBytes = std::array<std::uint8_t, kQm230ChannelRecordSize>;
  // Every record deleted and records 1..bytes.size() built at their places
  // for that many channels, each written with its bytes; then the count.
  void Rebuild(const std::vector<RecordBytes>& bytes);
  std::uint16_t Held() const;
  QM230_CHANNEL_RULE_CONTEXT RuleContext();

  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t base_;
  C_BF8_ELEMENT* countElement_;
  std::uint16_t maximum_;
  std::uint16_t capacity_;
  // Entry 0 is always empty; entries 1..Held() hold the records.
  std::vector<std::unique_ptr<C_CHANNEL_RECORD_QM230>> records_;
  C_CODEPLUG_ELEMENT* reference_;
};

class C_CHANNEL_TABLE_ASCENDING : public C_CHANNEL_TABLE {
public:
  C_CHANNEL_TABLE_ASCENDING(C_CODEPLUG_IMAGE* holder, C_BF8_ELEMENT* countElement, C_CODEPLUG_ELEMENT* reference);
  std::uint16_t RecordOffset(std::uint16_t i, std::uint16_t n) const override;
  std::uint16_t Mode() const override { return 1; }
};

class C_CHANNEL_TABLE_DESCENDING : public C_CHANNEL_TABLE {
public:
  C_CHANNEL_TABLE_DESCENDING(C_CODEPLUG_IMAGE* holder, C_BF8_ELEMENT* countElement, C_CODEPLUG_ELEMENT* reference);
  std::uint16_t RecordOffset(std::uint16_t i, std::uint16_t n) const override;
  std::uint16_t Mode() const override { return 2; }
};

// The channel maximum a model allows, set after a load on a table: 12 for
// the models 2057 and 2059, then 64 for a large codeplug of any model but
// 2082 and 2083; otherwise the table keeps the maximum it was built with.
void SetMaximumSizeByModel(C_CHANNEL_TABLE& table, std::uint16_t modelCode, std::int32_t largeCodeplugFlag);

}  // namespace kvt
