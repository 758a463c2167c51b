// C_CODEPLUG_RECORD, C_ENTRY_RECORD, C_POOL_RECORD: records, groups of elements.
#pragma once
// Records: groups of elements that are validated, cross-checked, reported on
// and dumped as one unit. Every data block is a C_CODEPLUG_RECORD; entries of
// fixed tables are C_ENTRY_RECORDs and entries of pools C_POOL_RECORDs.
//
// Validation runs in two passes: Validate (notify) checks only the record's
// own elements and writes nothing into a log; CrossCheck (log, notify) applies
// the record's consistency rules and reports each failed rule through Report
// with the rule's message number (severity 1).

#include <cstdint>
#include <ostream>
#include <span>

#include "dm/validrec.h"

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_CODEPLUG_ELEMENT;

class C_CODEPLUG_RECORD {
public:
  C_CODEPLUG_RECORD() = default;
  C_CODEPLUG_RECORD(const C_CODEPLUG_RECORD&) = default;
  C_CODEPLUG_RECORD& operator=(const C_CODEPLUG_RECORD&) = default;
  virtual ~C_CODEPLUG_RECORD() = default;

  // 1 when every element of the record is valid.
  virtual std::int16_t Validate(bool notify) = 0;
  // 1 when every rule holds; the base has no rule.
  virtual std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify);
  // Adds a record with this message number and severity 1 to log.
  virtual void Report(std::int16_t identifier, C_VALIDATION_LOG& log);
  virtual void UpdateChecksums();
  virtual std::int16_t Spare();
};

// An entry of a C_FIXED_TABLE at an image address.
class C_ENTRY_RECORD : public C_CODEPLUG_RECORD {
public:
  C_ENTRY_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address) : holder_(holder), address_(address) {}

  // Every element value of source into this entry (source is of the same class).
  virtual void Assign(C_ENTRY_RECORD& source) = 0;
  // 1 when every element value is equal.
  virtual std::int16_t Equals(C_ENTRY_RECORD& other) = 0;
  virtual void Refresh() {}
  // The entry's fields, one line each; index is the 0-based entry index.
  virtual std::ostream& Dump(std::ostream& out, std::uint16_t index) = 0;

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Address() const { return address_; }

protected:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t address_;
};

// An entry of a pool at an image address.
class C_POOL_RECORD : public C_CODEPLUG_RECORD {
public:
  C_POOL_RECORD(C_CODEPLUG_IMAGE* holder, std::uint16_t address) : holder_(holder), address_(address) {}

  virtual void Assign(C_POOL_RECORD& source) = 0;
  virtual std::int16_t Equals(C_POOL_RECORD& other) = 0;
  virtual void Refresh() {}
  // number is the 1-based record number.
  virtual std::ostream& Dump(std::ostream& out, std::uint16_t number) = 0;

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Address() const { return address_; }

protected:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t address_;
};

// One dump line: the label (padded as the caller gives it), the element's
// value in decimal and a line end.
std::ostream& DumpLine(std::ostream& out, const char* label, C_CODEPLUG_ELEMENT& element);

// One element of a record's list of fields, which Validate, the copies,
// Equals and Dump walk in its order, so that a record names its elements
// once. A field without a label is not dumped; one that is not checked
// (a spare or reserved field) is carried by the copies and Equals only.
struct RecordField {
  C_CODEPLUG_ELEMENT* element;
  const char* label = nullptr;
  bool checked = true;
};
// A field that is carried along and neither checked nor dumped.
inline RecordField Carried(C_CODEPLUG_ELEMENT* element) { return {element, nullptr, false}; }

// 1 when every checked field is valid; each one is checked (and notifies)
// also after one has failed.
std::int16_t ValidateFields(std::span<const RecordField> fields, bool notify);
// 1 when every field has the same value as its place in theirs.
std::int16_t FieldsEqual(std::span<const RecordField> mine, std::span<const RecordField> theirs);
// Each field takes the value of its place in from (Set of the value).
void CopyFieldValues(std::span<const RecordField> to, std::span<const RecordField> from);
// Each field takes the stored bits of its place in from (CopyStored).
void CopyFieldsStored(std::span<const RecordField> to, std::span<const RecordField> from);
// One DumpLine per labelled field.
std::ostream& DumpFields(std::ostream& out, std::span<const RecordField> fields);

}  // namespace kvt
