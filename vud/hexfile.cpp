#include "vud/hexfile.h"

#include "vud/containers.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace kvt {
namespace {

std::uint8_t HighNibble(std::uint8_t b) { return static_cast<std::uint8_t>(b >> 4); }

// The file's whole length as the store keeps it; a file too long for that
// stays too long instead of wrapping round to a length that fits a type.
std::int16_t StoredLength(std::int32_t n) {
  return n > INT16_MAX ? std::int16_t{INT16_MAX} : static_cast<std::int16_t>(n);
}

// Whether a file of n bytes can be a hex-digit file of the type at all.
[[maybe_unused]] bool LengthFits(std::int16_t type, std::int32_t n) {
  if (type == kHexFileInternal) return n == kHexInternalLength;
  if (type == kHexFileData) return n > 0 && n <= kHexDataMaxLength && n % 2 == 0;
  return false;
}

}  // namespace

std::int16_t HexFileType(std::span<const std::uint8_t> bytes) {
  const std::size_t n = bytes.size();
  if (n == 0 || n % 2 != 0 || n > static_cast<std::size_t>(kHexDataMaxLength)) return 0;
  const bool firstZero = HighNibble(bytes[0]) == 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((HighNibble(bytes[i]) == 0) != firstZero) return 0;
  }
  const std::uint8_t last = HighNibble(bytes[n - 1]);
  if (last == 0 && n == static_cast<std::size_t>(kHexInternalLength)) return kHexFileInternal;
  if (last == 1) return kHexFileData;
  return 0;
}

std::array<std::uint8_t, kHexAreaSize> HexFileArea(std::int16_t type, std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, kHexAreaSize> area{};
  std::size_t at = 0;
  if (type == kHexFileInternal) {
    area[at++] = 0x21;
  } else {
    area[at++] = 0x31;
    area[at++] = static_cast<std::uint8_t>((bytes.size() / 2) & 0x7F);
  }
  for (std::size_t i = 0; i + 1 < bytes.size() && at < area.size(); i += 2) {
    area[at++] = static_cast<std::uint8_t>(((bytes[i] & 0x0F) << 4) | (bytes[i + 1] & 0x0F));
  }
  return area;
}

C_HEX_FILE::C_HEX_FILE(C_FILE_STREAM* fileStream, std::int16_t type)
    : C_CODEPLUG_STORE(fileStream),
      fileType(type),
      length(fileStream != nullptr ? StoredLength(FileLength(*fileStream)) : std::int16_t{-1}) {}

std::int16_t C_HEX_FILE::Probe(C_FILE_STREAM& fileStream) {
  if constexpr (kIsQm230) {
    return 0;
  } else {
    const std::int32_t n = FileLength(fileStream);
    if (n <= 0 || n % 2 != 0 || n > kHexDataMaxLength) return 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    if (fileStream.Seek(0) != 0 || fileStream.Read(bytes.data(), n) != 0) return 0;
    return HexFileType(bytes);
  }
}

std::int16_t C_HEX_FILE::Load() {
  if constexpr (kIsQm230) {
    ShowStoreError(kMsgUnknownFile);
    return 1;
  } else {
    // The file was probed before the store was made, but it is read again
    // here: what is loaded must be a hex-digit file of the store's type, and
    // never more than the area holds.
    if (!LengthFits(fileType, length)) {
      ShowStoreError(kMsgUnknownFile);
      return 1;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (const std::int32_t r = stream->Seek(0); r != 0) return 1;
    if (stream->Read(bytes.data(), length) != 0 || HexFileType(bytes) != fileType) {
      ShowStoreError(kMsgUnknownFile);
      return 1;
    }
    const auto area = HexFileArea(fileType, bytes);
    if (fileType == kHexFileInternal) {
      store::SavedLoad(3, area);
      store::TakeOptionBoard(1);
    } else {
      store::SavedLoad(4, area);
      store::TakeOptionBoard(2);
    }
    return 0;
  }
}

}  // namespace kvt
