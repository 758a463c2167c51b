// ScratchDir, MessagesTest: what the store tests share.
#pragma once
// What the store tests share: a scratch directory for files, message boxes by
// number, and byte patterns.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/rif/link_support.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Pattern(std::size_t n, unsigned seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 37 + seed * 11) ^ (i >> 6));
  return b;
}

using ScratchDir = ScratchFolder;

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Message boxes by number, for tests without a radio.
class MessagesTest : public ::testing::Test {
protected:
  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const auto& b : recorder.Boxes()) out.push_back({b.caption.value_or("?"), b.text});
    return out;
  }
  std::vector<Box> None() const { return {}; }

  MessageRecorder recorder;
  FakeMessageTable table{NumberTexts()};
};

}  // namespace kvt::test
