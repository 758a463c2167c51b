/*
 * Keeps a table of channel records, numbered from 1, at offsets in a codeplug image, with their
 * count in a separate element. Inserting, deleting and assigning share one path: copy the record
 * bytes out, arrange them in a new list, and let Rebuild create fresh records at the offsets for
 * the new count. The two derived tables differ in RecordOffset: one grows upward from its base,
 * the other ends at its base, so there a record's place depends on the count as well as its
 * number.
 */
#include "qm230/dm/chan_tab.h"

#include <algorithm>

#include "dm/cp_image.h"
#include "dm/rawdata.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/chan_tab";
constexpr std::uint16_t kAssertInsertPastMaximum = 123;
constexpr std::uint16_t kAssertInsertPlace = 127;
constexpr std::uint16_t kAssertDeleteRange = 242;
constexpr std::uint16_t kAssertSizeZero = 340;
constexpr std::uint16_t kAssertGrow = 355;
constexpr std::uint16_t kAssertShrink = 364;
constexpr std::uint16_t kAssertAssignMaximum = 702;
constexpr std::uint16_t kAssertAssignHolder = 723;
constexpr std::uint16_t kAssertRecordIndex = 794;
// Our own: a copied run that is not all in the table, and an assignment
// between tables that cannot hold the same channels.
constexpr std::uint16_t kAssertInsertRun = 124;
constexpr std::uint16_t kAssertAssignKind = 703;

// Where the rules find the button functions and the line modes.
constexpr std::uint16_t kButtonBytes = 317;
constexpr std::uint16_t kLineModeBytes = 327;

}  // namespace

// records_ has one entry more than the maximum because entry 0 stays unused. capacity_ keeps the
// size of that storage, while maximum_ may be lowered later.
C_CHANNEL_TABLE::C_CHANNEL_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t maximum,
                                 C_BF8_ELEMENT* countElement, C_CODEPLUG_ELEMENT* reference)
    : holder_(holder),
      base_(base),
      countElement_(countElement),
      maximum_(maximum),
      capacity_(maximum),
      records_(std::size_t{maximum} + 1),
      reference_(reference) {}

C_CHANNEL_TABLE::~C_CHANNEL_TABLE() = default;

void C_CHANNEL_TABLE::BuildRecords() {
  const std::int32_t count = countElement_ ? countElement_->Value() : 0;
  // Clamped because the count comes from the element and may lie outside the table; an index above
  // capacity_ would run past records_.
  const auto n = static_cast<std::uint16_t>(std::clamp<std::int32_t>(count, 0, capacity_));
  for (std::uint16_t i = 1; i <= n; ++i) {
    records_[i] = std::make_unique<C_CHANNEL_RECORD_QM230>(holder_, RecordOffset(i, n), reference_);
  }
}

std::uint16_t C_CHANNEL_TABLE::Held() const {
  std::uint16_t n = 0;
  while (n < capacity_ && records_[n + 1u]) ++n;
  return n;
}

// The smaller of the element's count and the records held, so loops up to it never meet an empty
// entry. With 4 records held, a count of 10 gives 4 and a count of -1 gives 0.
std::uint16_t C_CHANNEL_TABLE::CurrentSize() const {
  const std::int32_t count = countElement_ ? countElement_->Value() : 0;
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(count, 0, Held()));
}

// Returns the limit really set, which is never above capacity_. Records already held stay, even
// when there are more of them than the new limit.
std::uint16_t C_CHANNEL_TABLE::SetMaximumSize(std::uint16_t m) {
  maximum_ = std::min(m, capacity_);
  return maximum_;
}

// Callers must pass no more than capacity_ entries, as nothing is checked here. The bytes must be
// copies, since the old records are destroyed before the new ones are made. Pointers obtained
// earlier from Record become invalid.
void C_CHANNEL_TABLE::Rebuild(const std::vector<RecordBytes>& bytes) {
  const auto n = static_cast<std::uint16_t>(bytes.size());
  for (std::unique_ptr<C_CHANNEL_RECORD_QM230>& record : records_) record.reset();
  for (std::uint16_t i = 1; i <= n; ++i) {
    records_[i] = std::make_unique<C_CHANNEL_RECORD_QM230>(holder_, RecordOffset(i, n), reference_);
    records_[i]->SetBytes(bytes[i - 1u]);
  }
  if (countElement_) countElement_->Set(n);
}

std::int16_t C_CHANNEL_TABLE::InsertCopies(std::uint16_t count, std::uint16_t start, std::uint16_t placeAt,
                                           std::uint16_t copies) {
  const std::uint16_t size = CurrentSize();
  // Worked out in 32 bits: 300 copies of 300 records are 90000, which 16 bits would wrap to 24464
  // and might let past the limit.
  const std::uint32_t n = std::uint32_t{copies} * count;
  if (size + n > maximum_) {
    AssertFailed(kModule, kAssertInsertPastMaximum);
    return 0;
  }
  if (placeAt < 1 || placeAt > size + 1u) {
    AssertFailed(kModule, kAssertInsertPlace);
    return 0;
  }
  // Nothing to copy is a success, whatever start is, but the place has already been checked.
  if (n == 0) return 1;
  if (start < 1 || start + std::uint32_t{count} - 1 > size) {
    AssertFailed(kModule, kAssertInsertRun);
    return 0;
  }
  // The records are read whole before any of them moves, so an overlap of
  // old and new places in the descending kind loses nothing.
  std::vector<RecordBytes> old;
  for (std::uint16_t i = 1; i <= size; ++i) old.push_back(records_[i]->Bytes());
  // With records A B C D, count 2, start 1, placeAt 3 and one copy, this gives A B, then A B, then
  // C D. A placeAt of size + 1 appends.
  std::vector<RecordBytes> bytes(old.begin(), old.begin() + (placeAt - 1));
  for (std::uint16_t k = 0; k < copies; ++k) {
    for (std::uint16_t j = 0; j < count; ++j) bytes.push_back(old[start - 1u + j]);
  }
  bytes.insert(bytes.end(), old.begin() + (placeAt - 1), old.end());
  Rebuild(bytes);
  return 1;
}

std::int16_t C_CHANNEL_TABLE::DeleteRange(std::uint16_t count, std::uint16_t start) {
  const std::uint16_t size = CurrentSize();
  // With 5 records, start 4 and count 2 reach exactly the end (6 is not above 6) and are accepted;
  // count 3 is refused. A count of 0 removes nothing and succeeds.
  if (start < 1 || std::uint32_t{start} + count > size + 1u) {
    AssertFailed(kModule, kAssertDeleteRange);
    return 0;
  }
  std::vector<RecordBytes> bytes;
  for (std::uint16_t i = 1; i <= size; ++i) {
    if (i < start || i >= start + count) bytes.push_back(records_[i]->Bytes());
  }
  Rebuild(bytes);
  return 1;
}

// Returns the size the table has afterwards, so a caller sees a refusal by comparing it with n.
std::uint16_t C_CHANNEL_TABLE::SetCurrentSize(std::uint16_t n) {
  const std::uint16_t size = CurrentSize();
  if (n == 0) {
    AssertFailed(kModule, kAssertSizeZero);
    return size;
  }
  if (n == size) return size;
  if (size == 0) {
    // No last record to copy: the new records take the image as it stands.
    if (n > maximum_) {
      AssertFailed(kModule, kAssertGrow);
      return size;
    }
    // Records may still be held although the count is 0. Any left beyond n would make Held report
    // too many.
    for (std::unique_ptr<C_CHANNEL_RECORD_QM230>& record : records_) record.reset();
    for (std::uint16_t i = 1; i <= n; ++i) {
      records_[i] = std::make_unique<C_CHANNEL_RECORD_QM230>(holder_, RecordOffset(i, n), reference_);
    }
    if (countElement_) countElement_->Set(n);
  } else if (n > size) {
    // Copies of the last record are put in front of it, which gives the same bytes as appending:
    // going from 3 to 5 makes 1, 2, 3, 3, 3.
    if (InsertCopies(1, size, size, static_cast<std::uint16_t>(n - size)) != 1) AssertFailed(kModule, kAssertGrow);
  } else {
    if (DeleteRange(static_cast<std::uint16_t>(size - n), n) != 1) AssertFailed(kModule, kAssertShrink);
  }
  return CurrentSize();
}

// The table keeps ownership. The pointer lasts only until the next insert, delete, assignment or
// change of size.
C_CHANNEL_RECORD_QM230* C_CHANNEL_TABLE::Record(std::uint16_t i) {
  if (i < 1 || i > CurrentSize()) {
    AssertFailed(kModule, kAssertRecordIndex);
    return nullptr;
  }
  return records_[i].get();
}

std::uint16_t C_CHANNEL_TABLE::RefreshAll() {
  const std::uint16_t size = CurrentSize();
  for (std::uint16_t i = 1; i <= size; ++i) records_[i]->Refresh();
  return size;
}

C_CHANNEL_TABLE& C_CHANNEL_TABLE::Assign(C_CHANNEL_TABLE& source) {
  if (source.maximum_ != maximum_) AssertFailed(kModule, kAssertAssignMaximum);
  if (&source == this) return *this;
  if (!holder_) {
    AssertFailed(kModule, kAssertAssignHolder);
    return *this;
  }
  const std::uint16_t n = source.CurrentSize();
  // The source must be of the same mode and fit the storage here, because Rebuild does not check
  // the number of records.
  if (source.Mode() != Mode() || n > capacity_) {
    AssertFailed(kModule, kAssertAssignKind);
    return *this;
  }
  std::vector<RecordBytes> bytes;
  for (std::uint16_t i = 1; i <= n; ++i) bytes.push_back(source.records_[i]->Bytes());
  base_ = source.base_;
  Rebuild(bytes);
  return *this;
}

std::int16_t C_CHANNEL_TABLE::IsEqual(C_CHANNEL_TABLE& other) {
  const std::uint16_t size = CurrentSize();
  if (other.CurrentSize() != size) return 0;
  for (std::uint16_t i = 1; i <= size; ++i) {
    if (C_CHANNEL_RECORD_QM230::Equals(*records_[i], *other.records_[i]) != 1) return 0;
  }
  return 1;
}

QM230_CHANNEL_RULE_CONTEXT C_CHANNEL_TABLE::RuleContext() {
  QM230_CHANNEL_RULE_CONTEXT context;
  context.mode = Mode();
  const C_RAW_DATA* raw = holder_ ? holder_->GetRawData() : nullptr;
  if (!raw) return context;
  for (std::uint16_t k = 0; k < 3; ++k) {
    // Each byte holds two button functions, high half first: 0x3A in the first byte gives
    // buttons[0] = 3 and buttons[1] = 10.
    const std::uint8_t b = raw->GetByte(kButtonBytes + k);
    context.buttons[2u * k] = b >> 4;
    context.buttons[2u * k + 1] = b & 0x0F;
  }
  // The top bit is masked off, so 0x85 gives line mode 5.
  for (std::uint16_t k = 0; k < 6; ++k) context.lineModes[k] = raw->GetByte(kLineModeBytes + k) & 0x7F;
  return context;
}

std::int16_t C_CHANNEL_TABLE::Validate(bool /*notify*/, C_VALIDATION_LOG& log) {
  const QM230_CHANNEL_RULE_CONTEXT context = RuleContext();
  const std::uint16_t size = CurrentSize();
  std::int16_t valid = 1;
  for (std::uint16_t i = 1; i <= size; ++i) {
    C_CHANNEL_RECORD_QM230& record = *records_[i];
    const bool fields = record.Validate(false) == 1;
    // Both results are taken before they are tested, so a failed field check does not keep
    // CheckRules from adding its entries to the log. The closing record with the channel number
    // follows them.
    const bool rules = record.CheckRules(context, log) == 1;
    if (fields && rules) continue;
    C_VALIDATION_RECORD closing(kChannelFailedMessage, SEVERITY_INFORMATION);
    closing.AddInteger(static_cast<std::int16_t>(i));
    log.Add(closing);
    valid = 0;
  }
  return valid;
}

std::ostream& C_CHANNEL_TABLE::Dump(std::ostream& out) {
  // This is the element's own count, not the clamped size, so it can differ from the number of
  // records listed below.
  out << "Channel Table: Current size = " << std::dec << (countElement_ ? countElement_->Value() : 0)
      << " Maximum Table size = " << maximum_ << '\n';
  const std::uint16_t size = CurrentSize();
  for (std::uint16_t i = 1; i <= size; ++i) {
    out << "Channel Number " << i << '\n';
    records_[i]->Dump(out);
  }
  return out;
}

C_CHANNEL_TABLE_ASCENDING::C_CHANNEL_TABLE_ASCENDING(C_CODEPLUG_IMAGE* holder, C_BF8_ELEMENT* countElement,
                                                     C_CODEPLUG_ELEMENT* reference)
    : C_CHANNEL_TABLE(holder, kAscendingTableBase, kAscendingTableMaximum, countElement, reference) {
  // Called here and not in the base constructor, where this class's RecordOffset is not yet in
  // force.
  BuildRecords();
}

std::uint16_t C_CHANNEL_TABLE_ASCENDING::RecordOffset(std::uint16_t i, std::uint16_t /*n*/) const {
  return static_cast<std::uint16_t>(kAscendingTableBase + RecordSize() * (i - 1));
}

C_CHANNEL_TABLE_DESCENDING::C_CHANNEL_TABLE_DESCENDING(C_CODEPLUG_IMAGE* holder, C_BF8_ELEMENT* countElement,
                                                       C_CODEPLUG_ELEMENT* reference)
    : C_CHANNEL_TABLE(holder, kDescendingTableBase, kDescendingTableMaximum, countElement, reference) {
  BuildRecords();
}

std::uint16_t C_CHANNEL_TABLE_DESCENDING::RecordOffset(std::uint16_t i, std::uint16_t n) const {
  // The last record ends just below the base. With 3 records, record 1 starts three record sizes
  // below it and record 3 one; appending a fourth moves the first three down by one size.
  return static_cast<std::uint16_t>(kDescendingTableBase - RecordSize() * (n - i + 1));
}

void SetMaximumSizeByModel(C_CHANNEL_TABLE& table, std::uint16_t modelCode, std::int32_t largeCodeplugFlag) {
  // The tests run in order, so model 2057 with the flag at 1 ends with 64, not 12, or with the
  // table's capacity if that is lower.
  if (modelCode == 2057 || modelCode == 2059) table.SetMaximumSize(12);
  if (largeCodeplugFlag == 1 && modelCode != 2082 && modelCode != 2083) table.SetMaximumSize(64);
}

}  // namespace kvt
