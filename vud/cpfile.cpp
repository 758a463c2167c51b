/*
 * Converts the file header between its struct and its 220 file bytes, computes the check bytes,
 * and tests headers and images before a loader accepts them. Encode and Decode only move fields;
 * ComputeCheck builds on Encode, and both BuildFileHeader and CheckFileHeader rely on it. The
 * image functions read single bytes or big-endian words at fixed offsets and treat an image too
 * short to hold them as unusable. The Check functions show their own error message, except where
 * CheckFileHeader finds a wrong version or reserved word.
 */
#include "vud/cpfile.h"

#include <algorithm>
#include <ctime>

#include "vud/cp_store.h"

namespace kvt {
namespace {

// Low byte first whatever the host's byte order: 288 (0x0120) is stored as 20 01. Image words run
// the other way, see ImageWord.
void PutWord(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetWord(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// The fields follow one another without gaps, so words can start at odd offsets; this is why they
// are moved byte by byte.
constexpr std::size_t kMagicAt = 0;
constexpr std::size_t kVersionAt = 9;
constexpr std::size_t kDescriptionAt = 11;
constexpr std::size_t kReservedAt = 211;
constexpr std::size_t kFormatAt = 213;
constexpr std::size_t kTimeAt = 215;

}  // namespace

std::uint8_t FileCheckByte(std::span<const std::uint8_t> bytes) {
  // The sum runs in a wider type and is cut to its low byte at the end: 60 and 10 (hex) give 0xAB
  // + 0x60 + 0x10 = 0x11B, so 0x1B. An empty span gives 0xAB.
  unsigned sum = 0xAB;
  for (auto b : bytes) sum += b;
  return static_cast<std::uint8_t>(sum);
}

// Fills all 220 bytes, and writes headerCheck as it stands without recomputing it.
void CODEPLUG_FILE_HEADER::Encode(std::span<std::uint8_t, kHeaderSize> out) const {
  std::uint8_t* p = out.data();
  std::copy(magic.begin(), magic.end(), p + kMagicAt);
  PutWord(p + kVersionAt, version);
  std::copy(description.begin(), description.end(), p + kDescriptionAt);
  PutWord(p + kReservedAt, reserved);
  PutWord(p + kFormatAt, formatWord);
  for (int i = 0; i < 4; ++i)
    p[kTimeAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(saveTime >> (8 * i));
  p[kHeaderCheckOffset] = headerCheck;
}

CODEPLUG_FILE_HEADER CODEPLUG_FILE_HEADER::Decode(std::span<const std::uint8_t, kHeaderSize> in) {
  const std::uint8_t* p = in.data();
  CODEPLUG_FILE_HEADER h;
  std::copy(p + kMagicAt, p + kMagicAt + h.magic.size(), h.magic.begin());
  h.version = GetWord(p + kVersionAt);
  std::copy(p + kDescriptionAt, p + kDescriptionAt + kDescriptionSize, h.description.begin());
  h.reserved = GetWord(p + kReservedAt);
  h.formatWord = GetWord(p + kFormatAt);
  h.saveTime = 0;
  // Goes from the highest byte down, so each shift makes room for the next lower one.
  for (int i = 3; i >= 0; --i) h.saveTime = (h.saveTime << 8) | p[kTimeAt + static_cast<std::size_t>(i)];
  h.headerCheck = p[kHeaderCheckOffset];
  return h;
}

// Only the first 219 bytes are summed, so an old or wrong headerCheck does not affect the result.
// That lets the same method fill in the check and verify it.
std::uint8_t CODEPLUG_FILE_HEADER::ComputeCheck() const {
  std::array<std::uint8_t, kHeaderSize> bytes{};
  Encode(bytes);
  return FileCheckByte(std::span(bytes).first(kHeaderCheckOffset));
}

// The covered bytes include the header and its check, so the header must be final before the file
// check is updated.
std::uint8_t CODEPLUG_FILE::ComputeFileCheck() const {
  return FileCheckByte(std::span(bytes).first(kFileCheckOffset));
}

void BuildFileHeader(CODEPLUG_FILE_HEADER& header, std::uint16_t version, const std::string& description,
                     std::uint32_t saveTime) {
  header.magic = kCodeplugFileMagic;
  header.version = version;
  header.description.fill('\0');
  // One byte is kept back for the NUL: a 250-character description is cut to 199. The fill before
  // it clears any longer text from an earlier use.
  const std::size_t n = std::min(description.size(), kDescriptionSize - 1);
  std::copy_n(description.begin(), n, header.description.begin());
  header.reserved = kReservedWord;
  header.formatWord = kFormatWord;
  header.saveTime = saveTime;
  // Must come last, since the check covers all the fields set above.
  header.headerCheck = header.ComputeCheck();
}

void BuildFileHeader(CODEPLUG_FILE_HEADER& header, std::uint16_t version, const std::string& description) {
  BuildFileHeader(header, version, description, static_cast<std::uint32_t>(std::time(nullptr)));
}

bool CheckFileHeader(const CODEPLUG_FILE_HEADER& header, std::uint16_t expectedVersion) {
  if (header.headerCheck != header.ComputeCheck()) {
    ShowStoreError(kMsgNotCodeplugFile);
    return false;
  }
  // Gives no message, so the caller has to report a version it does not expect.
  if (header.version != expectedVersion) return false;
  if (header.magic != kCodeplugFileMagic) {
    ShowStoreError(kMsgNotCodeplugFile);
    return false;
  }
  return header.reserved == kReservedWord;
}

std::string DescriptionText(const CODEPLUG_FILE_HEADER& header) {
  // Without a NUL the search stops at the end of the field and all 200 characters are taken.
  const auto end = std::find(header.description.begin(), header.description.end(), '\0');
  return std::string(header.description.begin(), end);
}

std::uint16_t ImageWord(std::span<const std::uint8_t> image, std::uint16_t at) {
  // A word that does not fit in the image reads as 0, which CheckPoolPointers then refuses as
  // below 328.
  if (static_cast<std::size_t>(at) + 1 >= image.size()) return 0;
  return static_cast<std::uint16_t>((image[at] << 8) | image[at + 1u]);
}

bool CheckPoolPointers(std::span<const std::uint8_t> image, std::int16_t type) {
  if (type < 2 || type > 4) return true;
  for (const std::uint16_t at : {kImageCallListPool, kImageSignallingPool, kImageChannelPool}) {
    const std::uint16_t p = ImageWord(image, at);
    // 328 + 640 = 968 is the first usable pool header position; 327 would put it one byte before
    // the region.
    if (p < kPoolPointerMin || p > kPoolPointerMax) {
      ShowStoreError(kMsgPoolPointer);
      return false;
    }
  }
  return true;
}

bool CheckChannelCount(std::span<const std::uint8_t> image) {
  if constexpr (kIsQm230) {
    const std::uint16_t most = ImageMode(image) == 1 ? 80 : 16;
    // A missing count byte reads as 0 and is refused like a real 0. A count of 17 passes in mode 1
    // but not in mode 2.
    const std::uint8_t count = image.size() > kQm230ImageChannelCount ? image[kQm230ImageChannelCount] : 0;
    if (count == 0 || count > most) {
      ShowStoreError(kMsgPoolPointer);
      return false;
    }
  }
  return true;
}

bool CheckImageMode(std::span<const std::uint8_t> image) {
  if (ImageMode(image) != 0) return true;
  ShowStoreError(kMsgPoolPointer);
  return false;
}

// 0x42 splits into 2.2, so kind and type are both 4. 0x43 is 2.3: its kind is still 2 but its type
// is 0, so callers must test type to learn whether the version can be read.
CODEPLUG_VERSION DecodeVersion(std::uint8_t versionByte) {
  CODEPLUG_VERSION v{};
  v.major = static_cast<std::int16_t>(versionByte >> 5);
  v.minor = static_cast<std::int16_t>(versionByte & 0x1F);
  v.kind = (v.major == 2 && v.minor == 2) ? std::int16_t{4} : v.major;
  if (v.major == 1) {
    v.type = 1;
  } else if (v.major == 2 && v.minor <= 2) {
    v.type = static_cast<std::int16_t>(2 + v.minor);
  } else {
    v.type = 0;
  }
  return v;
}

// 0 means no mode, and also stands for an image too short to hold the byte. In KVTW 0x80 >> 6 = 2
// gives 0, while 0x40 gives mode 1.
std::uint16_t ImageMode(std::span<const std::uint8_t> image) {
  if constexpr (kIsQm230) {
    if (image.size() <= kQm230ImageLargeFlag) return 0;
    return (image[kQm230ImageLargeFlag] & 0x80) != 0 ? 1 : 2;
  } else {
    if (image.size() <= kImageModeByte) return 0;
    switch (image[kImageModeByte] >> 6) {
      case 0: return 2;
      case 1: return 1;
      default: return 0;
    }
  }
}

}  // namespace kvt
