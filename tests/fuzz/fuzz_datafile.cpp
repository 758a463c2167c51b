// Fuzz target: a resource data file as outside input. The input is written
// to a file and opened by the reader, which walks its directories and reads
// every object it finds; the message-table and international loaders run on
// it; and the writer opens it (never writing it back), adds, deletes and
// grows objects on it.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "resfile/datafile.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "resfile/writable.h"

namespace {

using namespace kvt;

constexpr int kMaxDepth = 3;
// Counts over the whole walk, not per directory, because the counter is passed down by reference.
constexpr int kMaxObjects = 48;

// The process number keeps fuzzers running side by side from overwriting each other's input.
std::string InputPath() {
  static const std::string path = "/tmp/kvt-fuzz-datafile-" + std::to_string(::getpid()) + ".dat";
  return path;
}

void ReadObject(C_DATA_FILE& file, const std::string& name) {
  C_DATA_FILE_OBJECT object(&file, name.c_str(), 0);
  if (object.Error() != 0) return;
  std::uint8_t buffer[700];
  std::uint16_t u16 = 0;
  object.Load(&u16);
  char text[kMaxEntryName + 1];
  object.LoadString(text, kMaxEntryName);
  std::unique_ptr<char[]> fresh;
  object.LoadNewString(fresh);
  // At most 400 reads of 700 bytes, so an object that claims a huge size cannot hold up the run.
  for (int i = 0; i < 400 && object.Load(buffer, 1, sizeof buffer) > 0; ++i) {}
}

void Walk(C_DATA_FILE& file, int depth, int& objects) {
  // The names are collected before anything is opened, because the walk below starts new searches
  // on the same file object.
  std::vector<std::string> names;
  for (const char* n = file.FindFirst("*"); n != nullptr && names.size() < 64; n = file.FindNext())
    names.push_back(n);
  file.FindFirstById(kMessageTableObjectId);
  file.FindNextById();
  for (const std::string& name : names) {
    if (name == "." || name == ".." || objects >= kMaxObjects) continue;
    ++objects;
    // An entry counts as a directory if changing into it succeeds. At depth 3 this is no longer
    // tried and everything is read as an object, which ends directories that lead back to
    // themselves.
    if (depth < kMaxDepth && file.ChangeDirectory(name.c_str()) == 0) {
      Walk(file, depth + 1, objects);
      file.ChangeDirectory("..");
    } else {
      ReadObject(file, name);
    }
  }
}

void Read(const std::string& path) {
  C_DATA_FILE file(path.c_str());
  if (file.Error() != 0) return;
  int objects = 0;
  Walk(file, 0, objects);
  file.ChangeDirectory("~");
  C_LANGUAGE_TABLE messages("NBX_MSG_TABLE", &file, nullptr);
  messages.Message(51, false);
  messages.Message(3, true);
  C_LANGUAGE_TABLE kit(kErrorSystemClass, "en");
  kit.LoadFromFile(&file, nullptr);
  {
    auto object = std::make_unique<C_DATA_FILE_OBJECT>(&file, "~UI_MESSAGE~NBX_MSG_TABLE", 0);
    // Takes over the object it reads from, so no other owner is left in this block.
    C_MEMORY_DATA_FILE_OBJECT copy(std::move(object));
    std::uint32_t value = 0;
    copy.Load(&value);
  }
  for (std::uint16_t b = 1; b < 40; ++b) {
    if (std::uint8_t* block = file.GetBlock(b)) file.ReleaseBlock(block, false);
  }
}

void Write(const std::string& path) {
  C_WRITABLE_DATA_FILE file(path.c_str(), kDataFileWritable | kDataFileNoWriteBack);
  if (file.Error() != 0) return;
  const char* first = file.FindFirst("*");
  while (first != nullptr && first[0] == '.') first = file.FindNext();
  // Copied into a string, since the name is still needed after the file has been changed.
  const std::string victim = first != nullptr ? first : "";
  {
    C_WRITABLE_DATA_FILE_OBJECT grown(&file, "FUZZ", 4100, kObjectWrite | kObjectCreate);
    std::vector<std::uint8_t> data(6000, 0xA5);
    // 6000 bytes go into an object created with 4100, which makes it grow.
    grown.Store(data.data(), 1, static_cast<std::uint32_t>(data.size()));
  }
  if (!victim.empty()) {
    file.DeleteObject(victim.c_str());
    // An error from one step is cleared so that it does not carry over into the next.
    file.ClearError();
    C_WRITABLE_DATA_FILE_OBJECT again(&file, victim.c_str(), 1, kObjectWrite | kObjectTruncate);
    again.StoreString("again");
  }
  file.ClearError();
  file.MakeDirectory("~FUZZ_DIR");
  file.ClearError();
  C_LANGUAGE_TABLE table("", "");
  table.StoreByName("FUZZ_TABLE", &file, nullptr);
  file.Save(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  std::size_t done = 0;
  // write may take only part of the data, so it is repeated. After a failure the run goes on with
  // the bytes written so far.
  while (done < size) {
    ssize_t w = ::write(fd, data + done, size - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  ::close(fd);
  // Reading comes first, so the reader sees the input before the writer has opened it.
  Read(path);
  Write(path);
  ::unlink(path.c_str());
  return 0;
}
