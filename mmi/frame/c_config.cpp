/*
 * Holds a handful of settings in memory as one fixed-size record and moves that record between
 * memory and a file. Opening starts from the defaults and lays the file's bytes over them, the
 * setters change only the record in memory, and Close writes the whole record back. Whether
 * changes are accepted is settled once, while opening, and the setters and Close then go by that
 * flag. The getters and setters answer 1 for success, whereas Close answers 0.
 */
#include "mmi/frame/c_config.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/ports_file.h"
#include "platform/variant.h"

namespace kvt {

std::uint16_t configModeWord = kOrdinaryMode;

ConfigRecord ConfigRecord::Defaults() {
  ConfigRecord r{};
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.header, kConfigHeaderText, std::strlen(kConfigHeaderText));  // 29 characters, NUL from the memset
  r.port = 1;
  r.mode = kOrdinaryMode;
  std::memcpy(r.language, "en", 3);
  return r;
}

// Places each field by hand instead of copying the struct, so the file layout does not depend on
// padding or on the byte order of the machine. The parts add up to the whole record: 30 + 2 + 2 +
// 3 + 189 = 226. Words go low byte first, so mode 0x5C17 becomes 0x17 at offset 32 and 0x5C at 33.
std::array<std::uint8_t, kConfigRecordSize> ConfigRecord::Encode() const {
  std::array<std::uint8_t, kConfigRecordSize> b{};
  std::memcpy(&b[0], header, 30);
  b[30] = static_cast<std::uint8_t>(port & 0xFF);
  b[31] = static_cast<std::uint8_t>(port >> 8);
  b[32] = static_cast<std::uint8_t>(mode & 0xFF);
  b[33] = static_cast<std::uint8_t>(mode >> 8);
  std::memcpy(&b[34], language, 3);
  std::memcpy(&b[37], reserved, sizeof reserved);
  return b;
}

void ConfigRecord::Decode(const std::uint8_t* bytes, std::size_t n) {
  // Start from what the record holds, so that a short file leaves the bytes
  // past its end at their defaults.
  std::array<std::uint8_t, kConfigRecordSize> b = Encode();
  // Bytes past the record size are ignored. With n = 31 the header and the low byte of the port
  // come from the file, while the high byte of the port and all later fields stay as they were.
  std::memcpy(b.data(), bytes, n < kConfigRecordSize ? n : kConfigRecordSize);
  std::memcpy(header, &b[0], 30);
  port = static_cast<std::uint16_t>(b[30] | (b[31] << 8));
  mode = static_cast<std::uint16_t>(b[32] | (b[33] << 8));
  std::memcpy(language, &b[34], 3);
  std::memcpy(reserved, &b[37], sizeof reserved);
}

// KVT_CONFIG names the file itself, while the other two variables only name a folder to build on.
// A variable set to an empty string counts as unset.
std::string ConfigFilePath() {
  if (const char* path = std::getenv("KVT_CONFIG"); path != nullptr && *path != '\0') return path;
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is passed over and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return std::string();
  }
  return (base / Pick("kvtw", "qm230kvt") / kConfigFileName).string();
}

// Follows KVT_CONFIG too: with /data/a/my.cfg the ports file is looked for in /data/a.
std::string PortsFilePath() {
  const std::string config = ConfigFilePath();
  if (config.empty()) return config;
  return (std::filesystem::path(config).parent_path() / kPortsFileName).string();
}

// Closes without writing, so settings changed since opening are kept only if Close was called
// first.
C_CONFIG_FILE::~C_CONFIG_FILE() {
  if (stream_ != nullptr) std::fclose(stream_);
}

// An empty directory gives the bare file name, which is relative to the current folder. The folder
// is not created here, unlike in the overload without arguments.
void C_CONFIG_FILE::Open(const std::string& directory) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  OpenPath(path + kConfigFileName);
}

void C_CONFIG_FILE::Open() {
  std::string path = ConfigFilePath();
  if (!path.empty()) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code is dropped on purpose: if the folder cannot be made, creating the file in
    // OpenPath fails as well and the settings become read-only.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  OpenPath(path);
}

void C_CONFIG_FILE::OpenPath(const std::string& path) {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  // Reset before reading, so that a short file is completed with defaults and not with values of a
  // file opened earlier.
  record_ = ConfigRecord::Defaults();
  writable_ = 1;
  std::uint8_t bytes[kConfigRecordSize];

  if (!path.empty()) stream_ = std::fopen(path.c_str(), "r+b");
  if (stream_ != nullptr) {
    record_.Decode(bytes, std::fread(bytes, 1, sizeof bytes, stream_));
    return;
  }
  // errno is taken right after the failed fopen, before the file system calls below can change it.
  const int openError = path.empty() ? ENOENT : errno;
  bool exists = false;
  if (!path.empty()) {
    std::error_code ec;
    // Any error but ENOENT counts as present. A file refused with EACCES is thus never opened with
    // "w+b", which would empty it.
    exists = std::filesystem::exists(path, ec) || openError != ENOENT;
  }
  if (!exists) {
    std::FILE* created = path.empty() ? nullptr : std::fopen(path.c_str(), "w+b");
    bool written = false;
    if (created != nullptr) {
      const auto record = record_.Encode();
      written = std::fwrite(record.data(), 1, record.size(), created) == record.size();
      // fclose stands first so that it runs even after a failed write. It also flushes, so a full
      // disk may show up only here.
      written = (std::fclose(created) == 0) && written;
    }
    if (written) stream_ = std::fopen(path.c_str(), "r+b");
    // A file that could not be made, or not be reopened, takes no changes:
    // every Set says so instead of reporting a setting that is never kept.
    if (stream_ == nullptr) writable_ = 0;
    return;
  }
  // Present but not writable: settings are read, changes are refused.
  writable_ = 0;
  stream_ = std::fopen(path.c_str(), "rb");
  if (stream_ != nullptr) record_.Decode(bytes, std::fread(bytes, 1, sizeof bytes, stream_));
}

int C_CONFIG_FILE::Close() {
  if (stream_ == nullptr) return 0;
  int result = 0;
  if (writable_ != 0) {
    const auto record = record_.Encode();
    // The seek goes back to the start of the record and is also the positioning call that C
    // requires between reading and writing on an update stream.
    if (std::fseek(stream_, 0, SEEK_SET) != 0 ||
        std::fwrite(record.data(), 1, record.size(), stream_) != record.size() || std::fflush(stream_) != 0) {
      result = -1;
    }
  }
  if (std::fclose(stream_) != 0) result = -1;
  stream_ = nullptr;
  return result;
}

int C_CONFIG_FILE::GetPort(std::uint16_t& port) const {
  port = record_.port;
  return 1;
}

int C_CONFIG_FILE::SetPort(std::uint16_t port) {
  if (writable_ == 0) return 0;
  record_.port = port;
  return 1;
}

int C_CONFIG_FILE::GetMode(std::uint16_t& mode) const {
  mode = record_.mode;
  return 1;
}

int C_CONFIG_FILE::SetMode(std::uint16_t mode) {
  if (writable_ == 0) return 0;
  record_.mode = mode;
  return 1;
}

int C_CONFIG_FILE::GetLanguage(char* out) const {
  // The field comes from the file and need not hold its NUL.
  std::size_t n = 0;
  while (n < 2 && record_.language[n] != '\0') ++n;
  std::memcpy(out, record_.language, n);
  out[n] = '\0';
  return 1;
}

int C_CONFIG_FILE::SetLanguage(const char* language) {
  if (writable_ == 0 || language == nullptr) return 0;
  const std::size_t n = std::strlen(language);
  if (n > 2) return 0;
  // Clearing all three bytes first leaves no rest of a longer code: "d" after "en" is stored as
  // 'd', NUL, NUL.
  std::memset(record_.language, 0, sizeof record_.language);
  std::memcpy(record_.language, language, n);
  return 1;
}

}  // namespace kvt
