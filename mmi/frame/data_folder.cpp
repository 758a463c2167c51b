/*
 * Looks for a probe file on disk in at most two folders and falls back to the first; file-system
 * errors go into an error code and count as not found.
 */
#include "mmi/frame/data_folder.h"

#include <filesystem>

namespace kvt {

std::string FindDataFolder(const std::string& exeFolder, const std::string& installedRelative,
                           const std::string& probeFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_regular_file(fs::path(exeFolder) / probeFile, ec)) return exeFolder;
  if (!installedRelative.empty()) {
    const fs::path installed = (fs::path(exeFolder) / installedRelative).lexically_normal();
    if (fs::is_regular_file(installed / probeFile, ec)) return installed.string();
  }
  return exeFolder;
}

}  // namespace kvt
