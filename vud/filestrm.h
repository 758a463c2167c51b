// C_FILE_STREAM: a codeplug file as a storage stream.
#pragma once
// A codeplug file as a storage stream. Read, Write and Seek return 0 for
// success and 1 for failure.
//
// A stream opened for writing never touches the file it was opened on until
// the new contents are complete: it writes a new file beside the old one, and
// Commit flushes that to the disk and renames it over the old file in one
// step. A stream that is destroyed without a successful Commit removes the new
// file, so a failed or interrupted save leaves the old file as it was.

#include <cstdint>
#include <cstdio>
#include <string>

#include "rif/radmem.h"

namespace kvt {

class C_FILE_STREAM : public C_STORAGE_STREAM {
public:
  // Shows the open message when the file cannot be opened (for writing: when
  // no new file can be made in its directory); every operation then fails.
  C_FILE_STREAM(const std::string& filePath, bool forWriting);
  ~C_FILE_STREAM() override;
  C_FILE_STREAM(const C_FILE_STREAM&) = delete;
  C_FILE_STREAM& operator=(const C_FILE_STREAM&) = delete;

  // 0 when exactly n bytes were read; shows nothing.
  std::int32_t Read(std::uint8_t* buffer, std::int32_t n) override;
  // 0 when exactly n bytes were written; else shows the write message.
  std::int32_t Write(const std::uint8_t* buffer, std::int32_t n) override;
  // From the start of the file; else shows the seek message.
  std::int32_t Seek(std::int32_t offset) override;
  // The file's error flag; 1 when no file is open.
  std::int32_t Failed() override;

  // Puts what was written in place of the file the stream was opened on. 0 on
  // success; otherwise shows the write message, removes the new file and
  // returns 1 (the old file is as it was). Only for a stream opened for
  // writing; the stream has no file afterwards.
  std::int32_t Commit();

  bool IsOpen() const { return file != nullptr; }
  bool ForWriting() const { return writing; }
  const std::string& Path() const { return path; }

private:
  void Discard();

  std::FILE* file = nullptr;
  std::string path;
  bool writing;
  std::string target;    // the file a Commit replaces (symbolic links resolved)
  std::string tempPath;  // the new file while it is being written
};

// The length in bytes of the file the stream was opened on, from a fresh
// read-only open; -1 when it cannot be opened.
std::int32_t FileLength(const C_FILE_STREAM& stream);

}  // namespace kvt
