// FileImage, ScratchDirectory: resource data files built byte by byte for tests.
#pragma once
// Builds resource data files byte by byte for the tests, and a scratch
// directory to put them in.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace kvt::test {

using ScratchDirectory = ScratchFolder;

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data file image: block 0 the header, blocks 1-4 the first inode block
// (inodes 0-15), further blocks as the test puts them.
class FileImage {
public:
  static constexpr std::uint32_t kInodeBlock = 1;

  explicit FileImage(std::uint32_t blocks) : bytes(static_cast<std::size_t>(blocks) * 256, 0) {
    Header(4, 0, 0x05AF);
    U16(0x58, kInodeBlock);  // inode map entry 0
  }

  void Header(std::uint8_t major, std::uint8_t minor, std::uint16_t magic) {
    const char* text = major == 3 ? "Zinc Data File Version 3.0" : "Zinc Data File Version 4.0";
    std::memcpy(bytes.data(), text, std::strlen(text));
    bytes[std::strlen(text)] = 0x1A;
    bytes[0x40] = major;
    bytes[0x41] = minor;
    U16(0x42, magic);
  }

  void U8(std::uint32_t at, std::uint8_t v) { Grow(at + 1)[at] = v; }
  void U16(std::uint32_t at, std::uint16_t v) {
    Grow(at + 2);
    bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void U32(std::uint32_t at, std::uint32_t v) {
    U16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    U16(at + 2, static_cast<std::uint16_t>(v >> 16));
  }
  void Bytes(std::uint32_t at, const std::vector<std::uint8_t>& data) {
    Grow(at + static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), bytes.begin() + at);
  }

  // Inode in slot `slot` of the inode block that starts at block `block`.
  void Inode(std::uint32_t block, std::uint32_t slot, std::uint32_t size, std::uint16_t links,
             const std::vector<std::uint16_t>& direct, std::uint16_t indirect = 0, std::uint16_t twice = 0) {
    const std::uint32_t at = block * 256 + slot * 64;
    U32(at, size);
    U32(at + 4, 1000);
    U32(at + 8, 2000);
    for (std::size_t i = 0; i < direct.size() && i < 21; ++i)
      U16(at + 12 + 2 * static_cast<std::uint32_t>(i), direct[i]);
    U16(at + 54, indirect);
    U16(at + 56, twice);
    U16(at + 60, links);
  }
  // Inode n of the first inode block.
  void Inode(std::uint32_t n, std::uint32_t size, std::uint16_t links, const std::vector<std::uint16_t>& direct,
             std::uint16_t indirect = 0, std::uint16_t twice = 0) {
    Inode(kInodeBlock, n, size, links, direct, indirect, twice);
  }

  // A data block of 128 u16 numbers (an indirect block).
  void Indirect(std::uint16_t block, std::uint32_t index, std::uint16_t value) {
    U16(block * 256u + 2 * index, value);
  }

  std::string Save(const std::string& path) const {
    WriteFileBytes(path, bytes);
    return path;
  }

  std::vector<std::uint8_t> bytes;

private:
  std::vector<std::uint8_t>& Grow(std::uint32_t size) {
    if (bytes.size() < size) bytes.resize(size, 0);
    return bytes;
  }
};

// One directory entry as bytes.
inline std::vector<std::uint8_t> EntryBytes(std::uint32_t inode, std::uint16_t objectId, const std::string& name,
                                            bool longForm = false, bool wide = false) {
  std::vector<std::uint8_t> b;
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  if (longForm) {
    u16(0xFFFF);
    u16(static_cast<std::uint16_t>(inode & 0xFFFF));
    u16(static_cast<std::uint16_t>(inode >> 16));
  } else {
    u16(static_cast<std::uint16_t>(inode));
  }
  u16(objectId);
  u16(0x1111);  // reserved words are kept as they are
  u16(0x2222);
  u16(static_cast<std::uint16_t>(name.size() | (wide ? 0x8000 : 0)));
  for (char c : name) {
    b.push_back(static_cast<std::uint8_t>(c));
    if (wide) b.push_back(0x04);  // a high byte that the reader drops
  }
  return b;
}

inline std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The byte at offset i of the test objects.
inline std::uint8_t Pattern(std::uint32_t i, std::uint32_t seed = 0) {
  return static_cast<std::uint8_t>((i * 7 + i / 256 + seed) & 0xFF);
}

}  // namespace kvt::test
