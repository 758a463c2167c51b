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

}  // namespace kvt
