/*
 * Holds the ports file as raw lines in memory and parses them afresh on each lookup or change, so
 * text that is not a port line passes through untouched. Load must come first, because it sets the
 * path that Save writes to. A Load that fails to read also blocks Save until a later Load reads
 * the file or finds it missing.
 */
#include "platform/ports_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace kvt {

namespace {

constexpr const char* kHeading =
    "# The device each COM port reaches, one line a port (COM1=/dev/ttyUSB0).\n"
    "# Written by the program; KVT_COM<n> in the environment wins over a line here.";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

int PortsFile::ParseLine(const std::string& line, std::string& path) {
  const std::string text = Trimmed(line);
  const auto equals = text.find('=');
  if (equals == std::string::npos) return 0;
  const std::string key = Trimmed(text.substr(0, equals));
  // The key is exactly four characters in one case, so "COM10", "Com2" and "#COM2" all give 0.
  // Blanks around the key and the device are dropped: " COM2 = /dev/ttyUSB0" gives 2 and
  // "/dev/ttyUSB0".
  if (key.size() != 4 || (key.compare(0, 3, "COM") != 0 && key.compare(0, 3, "com") != 0)) return 0;
  if (key[3] < '1' || key[3] > '9') return 0;
  path = Trimmed(text.substr(equals + 1));
  return key[3] - '0';
}

PortsFile::LoadResult PortsFile::Load(const std::string& path) {
  path_ = path;
  lines_.clear();
  error_.clear();
  refused_ = false;
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    // A missing file leaves refused_ false, so a later Save may create it.
    if (errno == ENOENT) return LoadResult::kMissing;
    error_ = std::strerror(errno);
    refused_ = true;
    return LoadResult::kUnreadable;
  }
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  // Taken before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    error_ = std::strerror(error);
    refused_ = true;
    return LoadResult::kUnreadable;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    // A last line without a newline still counts, and a final newline adds no empty line.
    if (end == std::string::npos) end = text.size();
    lines_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return LoadResult::kRead;
}

bool PortsFile::Save() {
  if (refused_) {
    // error_ still says why the file could not be read.
    return false;
  }
  if (path_.empty()) {
    error_ = "no configuration folder";
    return false;
  }
  std::string text;
  if (lines_.empty()) text = std::string(kHeading) + "\n";
  for (const std::string& line : lines_) text += line + "\n";
  const std::string temporary = path_ + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr) {
    error_ = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  int error = errno;
  ok = std::fflush(file) == 0 && ok;
  // The data has to be on the disk before the rename; otherwise a crash could leave the new name
  // on an incomplete file.
  if (ok && ::fsync(fileno(file)) != 0) ok = false;
  if (!ok) error = errno;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), path_.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    std::remove(temporary.c_str());
    error_ = std::strerror(error);
    return false;
  }
  return true;
}

std::string PortsFile::Device(int n) const {
  std::string found;
  for (const std::string& line : lines_) {
    std::string path;
    if (ParseLine(line, path) == n) found = path;  // the last line for a port counts
  }
  return found;
}

void PortsFile::SetDevice(int n, const std::string& path) {
  if (n < 1 || n > 9) return;
  const std::string line = "COM" + std::to_string(n) + "=" + path;
  bool placed = false;
  for (auto it = lines_.begin(); it != lines_.end();) {
    std::string old;
    if (ParseLine(*it, old) != n) {
      ++it;
      continue;
    }
    // The first line for the port takes the new device in place and later duplicates go. Device
    // takes the last match, so a duplicate left behind would win over the new line.
    if (placed || path.empty()) {
      it = lines_.erase(it);
      continue;
    }
    *it = line;
    placed = true;
    ++it;
  }
  if (!placed && !path.empty()) {
    if (lines_.empty()) lines_.push_back(kHeading);
    lines_.push_back(line);
  }
}

}  // namespace kvt
