// C_HEX_FILE: the hex-digit option-board file.
#pragma once
// The hex-digit file: option-board data, one 4-bit digit in the low nibble of
// each byte, two digits to a data byte (the first one high). The high nibbles
// say the type:
//   type 2: exactly 42 bytes, every high nibble 0 - the 21 data bytes of the
//           internal option-board block (image 641..661, 0x21 at 640);
//   type 3: at most 124 bytes, every high nibble non-zero and the last one 1 -
//           the option-board data (image 3528..3592: 0x31, the count of data
//           bytes, the data, zeros).
// A load replaces that area in both codeplugs and switches the radio-wide
// option-board settings on; the rest of the codeplug stays as it was.
// QM230KVT has no hex-digit files.

#include <array>
#include <cstdint>
#include <span>

#include "vud/cp_store.h"
#include "vud/filestrm.h"

namespace kvt {

inline constexpr std::int16_t kHexFileInternal = 2;
inline constexpr std::int16_t kHexFileData = 3;
inline constexpr std::int32_t kHexInternalLength = 42;
inline constexpr std::int32_t kHexDataMaxLength = 124;
inline constexpr std::size_t kHexAreaSize = 65;

// The type of a hex-digit file with these bytes: 2, 3, or 0 for anything else.
std::int16_t HexFileType(std::span<const std::uint8_t> bytes);

// The area image that a hex-digit file of its own type fills: 22 bytes for
// type 2, 65 for type 3 (the rest of the 65 is 0).
std::array<std::uint8_t, kHexAreaSize> HexFileArea(std::int16_t type, std::span<const std::uint8_t> bytes);

class C_HEX_FILE : public C_CODEPLUG_STORE {
public:
  // The file's length is taken now.
  C_HEX_FILE(C_FILE_STREAM* fileStream, std::int16_t type);

  // 2 or 3 for a hex-digit file of that type, 0 for any other file.
  static std::int16_t Probe(C_FILE_STREAM& fileStream);

  // 0 on success. A file that is not (or no longer) a hex-digit file of the
  // store's type is refused with the unknown-file message and changes nothing;
  // a failed seek has shown the stream's message.
  std::int16_t Load() override;

  std::int16_t FileType() const { return fileType; }
  std::int16_t Length() const { return length; }

private:
  std::int16_t fileType;
  std::int16_t length;
};

}  // namespace kvt
