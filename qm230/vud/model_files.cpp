/*
 * Builds the default file paths from a model code and steps a cursor through the model table. The
 * three public name functions share one helper and differ only in the extension they pass. The
 * walk keeps its position in walkIndex between calls, so a caller resets it before a fresh
 * listing.
 */
#include "qm230/vud/model_files.h"

#include <cstdio>

namespace kvt {
namespace {

std::size_t walkIndex = 0;

std::string ModelFileName(const std::string& directory, std::uint16_t modelCode, const char* extension) {
  // Compares addresses, not contents: the lookup marks an unknown code by returning the shared
  // empty row.
  if (&FindModelByCode(static_cast<std::int16_t>(modelCode)) == &emptyModelRow) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%4.4X.%s", static_cast<unsigned>(modelCode), extension);
  if (directory.empty()) return name;
  // Linux paths: the directory and the name are joined with '/'.
  return directory.back() == '/' ? directory + name : directory + '/' + name;
}

}  // namespace

std::string ModelPersonalityFileName(const std::string& programDirectory, std::uint16_t modelCode) {
  return ModelFileName(programDirectory, modelCode, "per");
}

std::string ModelRadioFileName(const std::string& programDirectory, std::uint16_t modelCode) {
  return ModelFileName(programDirectory, modelCode, "rad");
}

std::string ModelNetworkFileName(const std::string& programDirectory, std::uint16_t modelCode) {
  return ModelFileName(programDirectory, modelCode, "net");
}

const MODEL_ROW& NextModelRow() {
  const auto rows = ModelTable();
  if (walkIndex >= rows.size()) return emptyModelRow;
  return rows[walkIndex++];
}

void ResetModelRows() { walkIndex = 0; }

}  // namespace kvt
