/*
 * Builds the device list in three passes over the dev folder: by-id links, USB names, then
 * built-in ports. Folders are read through error codes, so a missing one adds nothing and throws
 * nothing. An adapter with a by-id link appears again under its ttyUSB or ttyACM name.
 */
#include "platform/serial_devices.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kvt {

namespace {

namespace fs = std::filesystem;

// The number at the end of a name ("ttyUSB10" -> 10), so ttyUSB2 sorts
// before ttyUSB10.
long TrailingNumber(const std::string& name) {
  std::size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // A name without a final number gives -1 and sorts before the numbered ones.
  if (i == name.size()) return -1;
  // At most nine digits are converted, so the value fits even a 32-bit long and stol cannot throw
  // for range.
  return std::stol(name.substr(i, 9));
}

std::vector<std::string> NamesIn(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code failed;
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size()) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    const long na = TrailingNumber(a);
    const long nb = TrailingNumber(b);
    // Equal numbers fall back to the text, which keeps the order fixed for names such as ttyS1 and
    // ttyS01.
    return na != nb ? na < nb : a < b;
  });
  return names;
}

// A built-in port above ttyS3 is listed only when the system found a UART
// behind it: the serial8250 driver makes placeholders for ports that are
// not there, and a list of 32 of them hides the real ones.
bool BuiltInPortPresent(const fs::path& sys, const std::string& name) {
  std::error_code failed;
  const fs::path device = sys / "class/tty" / name / "device";
  if (!fs::exists(device, failed)) return false;
  const fs::path subsystem = fs::read_symlink(device / "subsystem", failed);
  // The name at the end of the subsystem link is the bus the device sits on. If the link cannot be
  // read, the port counts as present.
  return failed || subsystem.filename() != "platform";
}

}  // namespace

std::vector<SerialDevice> ListSerialDevices(const std::string& root) {
  const fs::path dev = fs::path(root.empty() ? "/" : root) / "dev";
  const fs::path sys = fs::path(root.empty() ? "/" : root) / "sys";
  std::vector<SerialDevice> devices;
  const std::string shown = root.empty() ? "/dev" : dev.string();

  std::error_code failed;
  std::vector<std::string> byId;
  for (fs::directory_iterator it(dev / "serial/by-id", failed), end; !failed && it != end; it.increment(failed)) {
    byId.push_back(it->path().filename().string());
  }
  std::sort(byId.begin(), byId.end());
  for (const std::string& name : byId) {
    std::error_code error;
    const fs::path link = dev / "serial/by-id" / name;
    // Reads the link's own text without following it: "../../ttyUSB0" gives "ttyUSB0". A link that
    // leads nowhere is therefore still listed.
    const fs::path target = fs::read_symlink(link, error);
    devices.push_back({shown + "/serial/by-id/" + name, error ? std::string() : target.filename().string()});
  }
  for (const char* prefix : {"ttyUSB", "ttyACM"}) {
    for (const std::string& name : NamesIn(dev, prefix)) devices.push_back({shown + "/" + name, ""});
  }
  for (const std::string& name : NamesIn(dev, "ttyS")) {
    const long n = TrailingNumber(name);
    if (n < 0) continue;
    // Ports 0 to 3 pass without a look at the sys folder.
    if (n > 3 && !BuiltInPortPresent(sys, name)) continue;
    devices.push_back({shown + "/" + name, ""});
  }
  return devices;
}

bool SerialDevicePresent(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

}  // namespace kvt
