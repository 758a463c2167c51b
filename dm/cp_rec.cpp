/*
 * Gives records their neutral defaults and the walks over field lists that validate, compare, copy
 * and dump them. Where two lists are involved, fields are paired by position alone, so both must
 * name the same fields in the same order.
 */
#include "dm/cp_rec.h"

#include "dm/cp_base.h"

namespace kvt {

std::int16_t C_CODEPLUG_RECORD::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_CODEPLUG_RECORD::Report(std::int16_t identifier, C_VALIDATION_LOG& log) {
  const C_VALIDATION_RECORD record(identifier, SEVERITY_ERROR);
  log.Add(record);
}

void C_CODEPLUG_RECORD::UpdateChecksums() {}

std::int16_t C_CODEPLUG_RECORD::Spare() { return 1; }

std::ostream& DumpLine(std::ostream& out, const char* label, C_CODEPLUG_ELEMENT& element) {
  return out << label << std::dec << element.Value() << '\n';
}

// An empty list, or one with no checked field, is valid.
std::int16_t ValidateFields(std::span<const RecordField> fields, bool notify) {
  std::int16_t valid = 1;
  for (const RecordField& field : fields) {
    if (field.checked && field.element->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

std::int16_t FieldsEqual(std::span<const RecordField> mine, std::span<const RecordField> theirs) {
  // Lists of different length are unequal. Decoded values are compared, so fields whose stored
  // bits differ can still be equal.
  if (mine.size() != theirs.size()) return 0;
  std::int16_t equal = 1;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].element->Value() != theirs[i].element->Value()) equal = 0;
  }
  return equal;
}

void CopyFieldValues(std::span<const RecordField> to, std::span<const RecordField> from) {
  // Stops at the end of the shorter list; fields left over in to keep their values, and a Set that
  // fails is not reported.
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) to[i].element->Set(from[i].element->Value());
}

void CopyFieldsStored(std::span<const RecordField> to, std::span<const RecordField> from) {
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i) to[i].element->CopyStored(*from[i].element);
}

std::ostream& DumpFields(std::ostream& out, std::span<const RecordField> fields) {
  for (const RecordField& field : fields) {
    if (field.label != nullptr) DumpLine(out, field.label, *field.element);
  }
  return out;
}

}  // namespace kvt
