#pragma once
// The per-model default codeplug files of the second model, in the program's
// directory and named by the model code in four upper-case hexadecimal
// digits ("0801.per"), and the walk over the model table with which the
// new-codeplug command lists the models.

#include <cstdint>
#include <string>

#include "rif/models.h"

namespace kvt {

// programDirectory/XXXX.per (.rad, .net) for a model code that the model
// table has a row for; an empty text for any other code.
std::string ModelPersonalityFileName(const std::string& programDirectory, std::uint16_t modelCode);
std::string ModelRadioFileName(const std::string& programDirectory, std::uint16_t modelCode);
std::string ModelNetworkFileName(const std::string& programDirectory, std::uint16_t modelCode);

// The model-table row at the walk index, advancing it; the empty row once
// the index has passed the last row.
const MODEL_ROW& NextModelRow();
// The walk starts again at the first row.
void ResetModelRows();

}  // namespace kvt
