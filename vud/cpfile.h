// CODEPLUG_FILE, CODEPLUG_FILE_HEADER: the codeplug file and its header.
#pragma once
// The codeplug file: a header, the codeplug image and a check byte, and the
// checks that the file and radio loaders make on an image before they let it
// into the codeplug containers.
//
//   offset  size  field
//   0       9     magic 9B 37 F2 B1 C9 5E 9A 40 1D
//   9       2     version, 1
//   11      200   description, NUL-terminated, the rest 0
//   211     2     reserved: 0 in KVTW's files, 256 in QM230KVT's
//   213     2     format word, 288
//   215     4     save time, seconds since 1970
//   219     1     header check over bytes 0..218
//   220     image the codeplug image (4736 bytes; QM230KVT 2560)
//   last    1     file check over every byte before it
// Words are little-endian. Both check bytes are 0xAB plus the sum of the
// covered bytes, modulo 256.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "dm/rawdata.h"
#include "platform/variant.h"

namespace kvt {

inline constexpr std::array<std::uint8_t, 9> kCodeplugFileMagic = {0x9B, 0x37, 0xF2, 0xB1, 0xC9,
                                                                   0x5E, 0x9A, 0x40, 0x1D};
inline constexpr std::uint16_t kCodeplugFileVersion = 1;
inline constexpr std::uint16_t kReservedWord = Pick<std::uint16_t>(0, 256);
inline constexpr std::uint16_t kFormatWord = 288;
inline constexpr std::size_t kDescriptionSize = 200;

inline constexpr std::size_t kHeaderSize = 220;
inline constexpr std::size_t kHeaderCheckOffset = 219;
inline constexpr std::size_t kFileImageSize = kImageBufferSize;
inline constexpr std::size_t kCodeplugFileSize = kHeaderSize + kFileImageSize + 1;  // 4957; 2781
inline constexpr std::size_t kFileCheckOffset = kCodeplugFileSize - 1;

struct CODEPLUG_FILE_HEADER {
  std::array<std::uint8_t, 9> magic{};
  std::uint16_t version = 0;
  std::array<char, kDescriptionSize> description{};
  std::uint16_t reserved = 0;
  std::uint16_t formatWord = 0;
  std::uint32_t saveTime = 0;
  std::uint8_t headerCheck = 0;

  // The 220 bytes as they lie in the file, and back.
  void Encode(std::span<std::uint8_t, kHeaderSize> out) const;
  static CODEPLUG_FILE_HEADER Decode(std::span<const std::uint8_t, kHeaderSize> in);
  // What headerCheck should be for the other fields.
  std::uint8_t ComputeCheck() const;
};

// The whole file as one buffer.
struct CODEPLUG_FILE {
  std::array<std::uint8_t, kCodeplugFileSize> bytes{};

  std::span<std::uint8_t, kHeaderSize> Header() { return std::span(bytes).first<kHeaderSize>(); }
  std::span<const std::uint8_t, kHeaderSize> Header() const { return std::span(bytes).first<kHeaderSize>(); }
  std::span<std::uint8_t, kFileImageSize> Image() {
    return std::span(bytes).subspan<kHeaderSize, kFileImageSize>();
  }
  std::span<const std::uint8_t, kFileImageSize> Image() const {
    return std::span(bytes).subspan<kHeaderSize, kFileImageSize>();
  }
  std::uint8_t ComputeFileCheck() const;
  bool FileCheckMatches() const { return bytes[kFileCheckOffset] == ComputeFileCheck(); }
  void UpdateFileCheck() { bytes[kFileCheckOffset] = ComputeFileCheck(); }
};

// 0xAB plus the sum of the bytes, modulo 256.
std::uint8_t FileCheckByte(std::span<const std::uint8_t> bytes);

// A header for the given version and description (cut to 199 characters),
// saved now.
void BuildFileHeader(CODEPLUG_FILE_HEADER& header, std::uint16_t version, const std::string& description,
                     std::uint32_t saveTime);
void BuildFileHeader(CODEPLUG_FILE_HEADER& header, std::uint16_t version, const std::string& description);

// True for a header of this program's files of the expected version. A wrong
// header check or magic shows the not-a-codeplug-file message; a wrong version
// or reserved word only gives false.
bool CheckFileHeader(const CODEPLUG_FILE_HEADER& header, std::uint16_t expectedVersion);

// The description field as text: up to its first NUL, at most 200 characters.
std::string DescriptionText(const CODEPLUG_FILE_HEADER& header);

// ---- What the loaders read in an image (KVTW) ------------------------------

inline constexpr std::uint16_t kImageModelCode = 340;    // big-endian word
inline constexpr std::uint16_t kImageVersion = 352;      // major bits 7-5, minor bits 4-0
inline constexpr std::uint16_t kImageChannelPool = 142;  // big-endian pool pointers
inline constexpr std::uint16_t kImageSignallingPool = 144;
inline constexpr std::uint16_t kImageCallListPool = 146;
inline constexpr std::uint16_t kImageModeByte = 467;  // bits 7-6
// QM230KVT: the model code and version byte lie in its own model block, and
// its mode is the large-codeplug flag, bit 7 of the tuning block's byte 497.
inline constexpr std::uint16_t kQm230ImageModelCode = 379;
inline constexpr std::uint16_t kQm230ImageVersion = 391;
inline constexpr std::uint16_t kQm230ImageLargeFlag = 497;

std::uint16_t ImageWord(std::span<const std::uint8_t> image, std::uint16_t at);

// A pool pointer p is usable when its pool header, at p + 640, lies in the pool
// region 968..4734: 328 to 4094.
inline constexpr std::uint16_t kPoolPointerMin = 328;
inline constexpr std::uint16_t kPoolPointerMax = 4094;

// For radio types 2 to 4: the call-list, signalling-system and channel pool
// pointers, in that order; the first that is out of range shows the pool
// pointer message and gives false. Other types have no pools: true.
bool CheckPoolPointers(std::span<const std::uint8_t> image, std::int16_t type);

// The codeplug kind a version byte stands for (major, but 4 for 2.2) and the
// radio type it loads as (major 1: 1; 2.0: 2; 2.1: 3; 2.2: 4). type is 0 when
// the version is not one this program reads (major not 1 or 2, or 2.3 and
// above).
struct CODEPLUG_VERSION {
  std::int16_t major;
  std::int16_t minor;
  std::int16_t kind;
  std::int16_t type;
};
CODEPLUG_VERSION DecodeVersion(std::uint8_t versionByte);

// QM230KVT: the channel count (image byte 312) must fit the channel table of
// the mode the image asks for, 1..80 in mode 1 and 1..16 in mode 2; a count
// from outside that would put channels beyond the table or the image. Shows
// the codeplug-mismatch message and gives false when it does not fit.
// KVTW: true.
inline constexpr std::uint16_t kQm230ImageChannelCount = 312;
bool CheckChannelCount(std::span<const std::uint8_t> image);

// The codeplug mode an image asks for: bits 7-6 of byte 467 (KVTW; 0 gives
// mode 2, 1 mode 1, anything else 0 = none) or the large-codeplug flag
// (QM230KVT: 1 gives mode 1, 0 mode 2).
std::uint16_t ImageMode(std::span<const std::uint8_t> image);
// False, with the layout message (the one of a pool pointer out of range),
// when the image asks for no mode: its pools could not be laid out.
bool CheckImageMode(std::span<const std::uint8_t> image);

}  // namespace kvt
