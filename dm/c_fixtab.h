// C_FIXED_TABLE: a table of a fixed number of entry records at fixed image addresses.
#pragma once
// A table of a fixed number of entry records at fixed image addresses. The
// derived table creates each entry (SetEntry) at the address it computes from
// the base; the table owns them.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"

namespace kvt {

class C_FIXED_TABLE {
public:
  C_FIXED_TABLE(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t count);
  C_FIXED_TABLE(const C_FIXED_TABLE&) = delete;
  C_FIXED_TABLE& operator=(const C_FIXED_TABLE&) = delete;
  virtual ~C_FIXED_TABLE();

  virtual void AssignFrom(C_FIXED_TABLE& source);
  // 1 when the counts are equal and every entry equals the other's entry.
  virtual std::int16_t Equals(C_FIXED_TABLE& other);
  virtual void RefreshAll();
  // AND of every entry's Validate.
  virtual std::int16_t ValidateAll(bool notify);
  // "No of records = " count, then every entry's dump.
  virtual std::ostream& Dump(std::ostream& out);
  // Every entry's CrossCheck; a failing entry adds message 241 with its
  // 1-based number. 1 when every entry passed.
  virtual std::int16_t CrossCheckAll(C_VALIDATION_LOG& log, bool notify);
  // From the same table of another codeplug (same base and count).
  virtual void Assign(C_FIXED_TABLE& source);
  // Entry index (0-based), nullptr (with an assertion) at or above count. A
  // derived table may override it with its own entry class as return type.
  virtual C_ENTRY_RECORD* Get(std::uint16_t index);
  // Severity 1.
  virtual void Report(std::int16_t identifier, C_VALIDATION_LOG& log);
  // Severity 3 with number as the one integer argument.
  virtual void ReportIndexed(std::int16_t identifier, C_VALIDATION_LOG& log, std::int16_t number);

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Base() const { return base_; }
  std::uint16_t Count() const { return count_; }

protected:
  // Takes the entry of that index; an index at or above count is refused.
  void SetEntry(std::uint16_t index, std::unique_ptr<C_ENTRY_RECORD> entry);
  // The entry without assertion, nullptr when there is none.
  C_ENTRY_RECORD* Entry(std::uint16_t index) const;

private:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t base_;
  std::uint16_t count_;
  std::vector<std::unique_ptr<C_ENTRY_RECORD>> entries_;
};

}  // namespace kvt
