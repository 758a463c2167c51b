// PortsFile: which device each COM port reaches, kept in a small text file beside kvt.cfg.
#pragma once
// On Windows the system maps a USB adapter to a COM number; here this file
// does, one line a port:
//
//   COM2=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
//
// The program reads it at start and writes it when the user gives a port a
// device. Every other line (comments, ports it does not know, lines it
// cannot read) is written back as it was, so a hand-edited file loses
// nothing. The file is replaced whole (written beside it, then moved into
// place), so a failed write leaves the old one.

#include <string>
#include <vector>

namespace kvt {

inline constexpr const char* kPortsFileName = "kvt.ports";

class PortsFile {
public:
  enum class LoadResult { kRead, kMissing, kUnreadable };

  // Replaces what is held by the file's lines. An unreadable file (not
  // missing) keeps nothing and refuses every later Save, so it is never
  // overwritten with less than it holds.
  LoadResult Load(const std::string& path);
  // Writes the lines to the path of the last Load: true when they are
  // there. On false, ErrorText says why.
  bool Save();

  // The device line "COM<n>=" names, or empty.
  std::string Device(int n) const;
  // Names the device of COM<n> (1..9), or takes the line out for an empty
  // path. Only in memory until Save.
  void SetDevice(int n, const std::string& path);

  const std::string& Path() const { return path_; }
  // The system's words for the last failed Load or Save.
  const std::string& ErrorText() const { return error_; }

  // COM<n> when line names a port's device ("COM2=..."), else 0; path then
  // holds the device.
  static int ParseLine(const std::string& line, std::string& path);

private:
  std::string path_;
  std::vector<std::string> lines_;
  std::string error_;
  bool refused_ = false;
};

}  // namespace kvt
