#pragma once
// C_CONFIG_FILE: the program's few persistent settings (serial port, mode word,
// language) in one 226-byte record, kept byte for byte as the program has
// always stored it.
//
// The file lives where a Linux user's settings live, one per program:
// $KVT_CONFIG when set, else $XDG_CONFIG_HOME/<program>/kvt.cfg (XDG_CONFIG_HOME
// defaults to ~/.config). An installed program cannot write its own folder.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kvt {

inline constexpr std::size_t kConfigRecordSize = 226;
inline constexpr const char* kConfigFileName = "kvt.cfg";
inline constexpr const char* kConfigHeaderText = "KVT CONFIG FILE 2.0 - KVT.CFG";
// The mode word that switches the extended mode on (second help file, extra
// fields and pages); any other value leaves it off.
inline constexpr std::uint16_t kExtendedMode = 0x5C17;
// The mode word of a new file, and configModeWord until start-up reads the file.
inline constexpr std::uint16_t kOrdinaryMode = 0;

// Set at start-up from the record's mode word: kExtendedMode or kOrdinaryMode.
extern std::uint16_t configModeWord;

// The record as the file holds it: little-endian words at fixed offsets.
struct ConfigRecord {
  char header[30];             // offset 0: NUL-terminated header text
  std::uint16_t port;          // offset 30: serial port index 0..3
  std::uint16_t mode;          // offset 32: mode word
  char language[3];            // offset 34: at most two characters and a NUL
  std::uint8_t reserved[189];  // offset 37: carried through unchanged

  static ConfigRecord Defaults();
  std::array<std::uint8_t, kConfigRecordSize> Encode() const;
  // Fills the fields from the first n bytes (n may be short of a whole
  // record); the rest keep what they held.
  void Decode(const std::uint8_t* bytes, std::size_t n);
};

// Where the configuration file of this program is: $KVT_CONFIG, else the XDG
// configuration folder. Empty when neither that nor HOME is known.
std::string ConfigFilePath();
// The ports file beside it (platform/ports_file); empty when that is.
std::string PortsFilePath();

class C_CONFIG_FILE {
public:
  C_CONFIG_FILE() = default;
  ~C_CONFIG_FILE();
  C_CONFIG_FILE(const C_CONFIG_FILE&) = delete;
  C_CONFIG_FILE& operator=(const C_CONFIG_FILE&) = delete;

  // Opens "kvt.cfg" in directory (with or without a trailing separator).
  void Open(const std::string& directory);
  // Opens the file at ConfigFilePath(), making its folder when missing.
  void Open();
  // Opens the file at path itself.
  void OpenPath(const std::string& path);

  // Writes the record back when writable and closes. 0 when all went well or
  // no file was open; non-zero when writing or closing failed, so that a
  // caller that changed a setting can say it was not kept.
  int Close();

  int GetPort(std::uint16_t& port) const;
  int SetPort(std::uint16_t port);
  int GetMode(std::uint16_t& mode) const;
  int SetMode(std::uint16_t mode);
  // Copies at most two characters and a NUL into out (at least 3 bytes).
  int GetLanguage(char* out) const;
  // Refused (0) when not writable or when the code is longer than two
  // characters, which the language field cannot hold.
  int SetLanguage(const char* language);

  bool Writable() const { return writable_ != 0; }
  bool IsOpen() const { return stream_ != nullptr; }
  const ConfigRecord& Record() const { return record_; }

private:
  ConfigRecord record_ = ConfigRecord::Defaults();
  std::FILE* stream_ = nullptr;
  std::uint16_t writable_ = 1;
};

}  // namespace kvt
