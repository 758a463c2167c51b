/*
 * Keeps a fixed-size array of owned entry records and applies each whole-table operation entry by
 * entry. The slots start empty and are filled through SetEntry, so the loops here skip or compare
 * empty slots instead of assuming a record. Results are 1 for success and 0 for failure, and the
 * checks run on after a failure so that later entries are checked too.
 */
#include "dm/c_fixtab.h"

#include <algorithm>
#include <utility>

#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/c_fixtab";
constexpr std::uint16_t kAssertAssignBase = 78;
constexpr std::uint16_t kAssertAssignCount = 81;
constexpr std::uint16_t kAssertGetIndex = 102;

// The message that names a failing table entry by its 1-based number.
constexpr std::int16_t kMessageEntryFailed = 241;

}  // namespace

C_FIXED_TABLE::C_FIXED_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t count)
    : holder_(holder), base_(base), count_(count), entries_(count) {}

C_FIXED_TABLE::~C_FIXED_TABLE() = default;

// Replacing an entry destroys the old one, so pointers got earlier from Entry or Get dangle. A
// refused entry is destroyed on return, as the parameter owns it.
void C_FIXED_TABLE::SetEntry(std::uint16_t index, std::unique_ptr<C_ENTRY_RECORD> entry) {
  if (index >= count_) return;
  entries_[index] = std::move(entry);
}

C_ENTRY_RECORD* C_FIXED_TABLE::Entry(std::uint16_t index) const {
  return index < count_ ? entries_[index].get() : nullptr;
}

// Forwards to the virtual Assign, so a derived table that overrides Assign changes both.
void C_FIXED_TABLE::AssignFrom(C_FIXED_TABLE& source) { Assign(source); }

std::int16_t C_FIXED_TABLE::Equals(C_FIXED_TABLE& other) {
  if (count_ != other.count_) return 0;
  for (std::uint16_t i = 0; i < count_; ++i) {
    C_ENTRY_RECORD* mine = Entry(i);
    C_ENTRY_RECORD* theirs = other.Entry(i);
    // At least one pointer is null here, so they are equal only when both slots are empty; that
    // counts as a match.
    if (!mine || !theirs) {
      if (mine != theirs) return 0;
      continue;
    }
    if (mine->Equals(*theirs) != 1) return 0;
  }
  return 1;
}

void C_FIXED_TABLE::RefreshAll() {
  for (auto& entry : entries_) {
    if (entry) entry->Refresh();
  }
}

std::int16_t C_FIXED_TABLE::ValidateAll(bool notify) {
  std::int16_t valid = 1;
  for (auto& entry : entries_) {
    if (entry && entry->Validate(notify) != 1) valid = 0;
  }
  return valid;
}

std::ostream& C_FIXED_TABLE::Dump(std::ostream& out) {
  out << "No of records = " << std::dec << count_ << "\n\n";
  for (std::uint16_t i = 0; i < count_; ++i) {
    // An empty slot still writes its newline but no entry text.
    if (C_ENTRY_RECORD* entry = Entry(i)) entry->Dump(out, i);
    out << '\n';
  }
  return out;
}

std::int16_t C_FIXED_TABLE::CrossCheckAll(C_VALIDATION_LOG& log, bool notify) {
  std::int16_t valid = 1;
  for (std::uint16_t i = 0; i < count_; ++i) {
    C_ENTRY_RECORD* entry = Entry(i);
    if (!entry) continue;
    if (entry->CrossCheck(log, notify) != 1) {
      // The entry has had the log first, so anything it adds stands before this numbered message.
      // Index 0 is reported as entry 1.
      ReportIndexed(kMessageEntryFailed, log, static_cast<std::int16_t>(i + 1));
      valid = 0;
    }
  }
  return valid;
}

void C_FIXED_TABLE::Assign(C_FIXED_TABLE& source) {
  if (source.base_ != base_) AssertFailed(kModule, kAssertAssignBase);
  if (source.count_ != count_) AssertFailed(kModule, kAssertAssignCount);
  if (&source == this) return;
  // Never past the end of the shorter table.
  const std::uint16_t count = std::min(count_, source.count_);
  for (std::uint16_t i = 0; i < count; ++i) {
    C_ENTRY_RECORD* mine = Entry(i);
    C_ENTRY_RECORD* theirs = source.Entry(i);
    // A slot empty on either side is skipped: no entry is created or removed, and the target keeps
    // what it had.
    if (mine && theirs) mine->Assign(*theirs);
  }
}

C_ENTRY_RECORD* C_FIXED_TABLE::Get(std::uint16_t index) {
  if (index >= count_) {
    AssertFailed(kModule, kAssertGetIndex);
    return nullptr;
  }
  // May also be nullptr for a valid index whose slot was never filled, and then without an
  // assertion.
  return entries_[index].get();
}

void C_FIXED_TABLE::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  const C_VALIDATION_RECORD record(identifier, SEVERITY_ERROR);
  log.Add(record);
}

void C_FIXED_TABLE::ReportIndexed(std::int16_t identifier, C_VALIDATION_LOG& log, std::int16_t number) {
  C_VALIDATION_RECORD record(identifier, SEVERITY_INFORMATION);
  record.AddInteger(number);
  log.Add(record);
}

}  // namespace kvt
