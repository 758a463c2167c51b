// What the loader fuzz targets share.
#pragma once
// What the loader fuzz targets share: the input as a file, the codeplugs in a
// known state before each input, a record of what they held, and the message
// boxes the input caused.
//
// A target stops the run (trap) when a loader breaks its promises: a refused
// input must have been said with a message and must leave both codeplugs, the
// radio type and the layout as they were.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "mmi/frame/c_msg.h"
#include "tests/support/recorders.h"
#include "tests/vud/codeplug_state.h"
#include "vud/containers.h"
#include "vud/cpfile.h"

namespace kvt::fuzz {

using Bytes = std::vector<std::uint8_t>;

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    __builtin_trap();
  }
}

// The input as a file in memory; its path opens it anew from the start.
class InputFile {
public:
  InputFile() : fd_(memfd_create("kvt-fuzz-input", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    Require(fd_ >= 0, "a memory file for the input");
  }
  void Set(const std::uint8_t* data, std::size_t n) {
    Require(ftruncate(fd_, 0) == 0, "emptying the input file");
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = pwrite(fd_, data + done, n - done, static_cast<off_t>(done));
      Require(w > 0, "writing the input file");
      done += static_cast<std::size_t>(w);
    }
  }
  const std::string& Path() const { return path_; }

private:
  int fd_;
  std::string path_;
};

// Counts the message boxes while it lives; every text is its own number.
class Boxes {
public:
  Boxes()
      : previous_(SetMessageBoxHook([this](const char* caption, const char* text, bool) {
          shown_.push_back({caption ? caption : "", text});
          return true;
        })) {}
  ~Boxes() { SetMessageBoxHook(std::move(previous_)); }
  Boxes(const Boxes&) = delete;
  Boxes& operator=(const Boxes&) = delete;

  bool Any() const { return !shown_.empty(); }
  void Clear() { shown_.clear(); }

private:
  std::vector<std::pair<std::string, std::string>> shown_;
  MessageBoxHook previous_;
};

inline std::map<MessageId, std::string> NumberTexts() {
  std::map<MessageId, std::string> texts;
  for (MessageId i = 0; i <= 500; ++i) texts[i] = std::to_string(i);
  return texts;
}

using State = test::CodeplugState;

// A plain, valid codeplug of the first model kind (QM230KVT: a small one).
inline Bytes BaselineImage() {
  Bytes image(kImageBufferSize, 0);
  if constexpr (kIsQm230) {
    test::PutWord(image, kQm230ImageModelCode, 0x0801);
    image[kQm230ImageVersion] = 0x10;
    image[312] = 1;
  } else {
    test::PutWord(image, kImageModelCode, 0x0701);
    image[kImageVersion] = 0x20;
    image[kImageModeByte] = 0x40;
    image[152] = 1;
  }
  return image;
}

// Both codeplugs hold the baseline, radio type 1 and its layout.
inline void Reset() {
  static const Bytes baseline = BaselineImage();
  if constexpr (!kIsQm230) store::SetRadioType(1);
  store::LoadWholeImage(baseline, "fuzz", 0);
}

using test::FileAround;

inline void WriteSeed(const std::string& dir, const std::string& name, const Bytes& bytes) {
  const std::string path = dir + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace kvt::fuzz
