#pragma once
// Where the program's data files are: next to the executable in the build
// tree, or in the installed share folder that the build names relative to the
// executable's folder.

#include <string>

namespace kvt {

// The folder that holds probeFile: exeFolder itself, else exeFolder joined
// with installedRelative (when that holds it); else exeFolder, so that a
// missing file is reported where a developer expects it.
std::string FindDataFolder(const std::string& exeFolder, const std::string& installedRelative,
                           const std::string& probeFile);

}  // namespace kvt
