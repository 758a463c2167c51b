/*
 * Holds the codeplug image in one heap buffer of fixed length and moves parts of it to and from
 * outside buffers. An area number picks a row of the table for the built model; LoadArea and
 * StoreArea share that lookup and differ in the copy direction and in the row's line field. The
 * size word, not the buffer length, bounds GetByte, SetByte, Equals, Dump and FindUsedEnd, while
 * Clear and CopyFrom work on the whole buffer. On the second model SetState changes that size, so
 * it also decides which bytes those methods can reach.
 */
#include "dm/rawdata.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iomanip>

#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/rawdata";
constexpr std::uint16_t kAssertGetIndex = 42;
constexpr std::uint16_t kAssertSetIndex = 53;
constexpr std::uint16_t kAssertDumpSize = 298;
constexpr std::uint16_t kAssertSetState = Pick<std::uint16_t>(369, 383);
constexpr std::uint16_t kAssertGetState = 401;
constexpr std::uint16_t kAssertLoadUnknown = Pick<std::uint16_t>(155, 142);
constexpr std::uint16_t kAssertStoreUnknown = Pick<std::uint16_t>(248, 225);

// The radio's own data and the option-board copies sit between the areas, so
// every area is listed with where it comes from in the outside buffer and
// which image size it needs (KVTW: exactly the image size, QM230KVT: at least).
struct AREA_ROW {
  IMAGE_AREA area;
  std::uint16_t neededSize;
  std::uint16_t loadLine;   // 0: the area cannot be loaded
  std::uint16_t storeLine;  // 0: the area cannot be stored
};

constexpr std::uint16_t kKvtwSize = 4736;

// The area number is the index, so rows must keep their places. Row 4 maps image 640..4735 to the
// same offsets outside and so needs a 4736-byte buffer, while row 5 maps image 640..661 to the
// start of a 22-byte one.
constexpr std::array<AREA_ROW, 8> kKvtwAreas = {{
    {{0, 0, 0}, 0, 0, 0},  // area 0 is accepted and moves nothing
    {{0, 340, 0}, kKvtwSize, 78, 183},
    {{340, 172, 340}, kKvtwSize, 103, 196},
    {{0, 640, 0}, kKvtwSize, 116, 209},
    {{640, 4096, 640}, kKvtwSize, 128, 221},
    {{640, 22, 0}, kKvtwSize, 139, 232},
    {{3528, 65, 0}, kKvtwSize, 147, 240},
    {{0, 148, 0}, kKvtwSize, 90, 0},
}};

// Row 4 is the one that needs the 2560-byte size of mode 1; the others that move data fit both
// modes.
constexpr std::array<AREA_ROW, 6> kQm230Areas = {{
    {{0, 0, 0}, 0, 0, 0},  // area 0 is accepted and moves nothing
    {{0, 379, 0}, 512, 81, 176},
    {{379, 133, 379}, 512, 106, 189},
    {{0, 512, 0}, 512, 119, 202},
    {{512, 2048, 512}, 2560, 131, 214},
    {{0, 47, 0}, 512, 93, 0},
}};

const AREA_ROW* FindArea(std::uint16_t area) {
  if constexpr (kIsQm230) {
    if (area >= kQm230Areas.size()) return nullptr;
    return &kQm230Areas[area];
  } else {
    if (area >= kKvtwAreas.size()) return nullptr;
    return &kKvtwAreas[area];
  }
}

// Whether the image size meets what the area needs.
bool SizeFits(std::uint16_t size, std::uint16_t needed) {
  // In mode 1 the size 2560 also meets a need of 512, so an equality test would reject the smaller
  // areas there.
  if constexpr (kIsQm230) return size >= needed;
  return size == needed;
}

// Both ends belong to the region, hence the + 1 in ClearPoolArea; byte 4735 after it is left
// alone.
constexpr std::uint16_t kPoolFirst = 968;
constexpr std::uint16_t kPoolLast = 4734;

}  // namespace

C_RAW_DATA::C_RAW_DATA() : data_(std::make_unique<std::uint8_t[]>(kImageBufferSize)), size_(kImageBufferSize) {
  Clear();
}

C_RAW_DATA::~C_RAW_DATA() = default;

std::uint8_t C_RAW_DATA::GetByte(std::uint32_t index) const {
  // The test uses the current size: in the 512-byte mode, bytes 512..2559 exist in the buffer but
  // cannot be read here.
  if (index >= size_) {
    AssertFailed(kModule, kAssertGetIndex);
    return 0;
  }
  return data_[index];
}

void C_RAW_DATA::SetByte(std::uint32_t index, std::uint32_t value) {
  if (index >= size_) {
    AssertFailed(kModule, kAssertSetIndex);
    return;
  }
  // Only the low eight bits are kept, so 0x1FF is stored as 0xFF.
  data_[index] = static_cast<std::uint8_t>(value & 0xFFu);
}

IMAGE_AREA C_RAW_DATA::Area(std::uint16_t area) {
  const AREA_ROW* row = FindArea(area);
  return row ? row->area : IMAGE_AREA{0, 0, 0};
}

std::uint32_t C_RAW_DATA::BufferBytesNeeded(std::uint16_t area) {
  const IMAGE_AREA a = Area(area);
  // For area 2 of the first model this is 340 + 172 = 512, because the caller's buffer must also
  // span the bytes ahead of the area.
  return a.length == 0 ? 0u : std::uint32_t{a.bufferOffset} + a.length;
}

std::int16_t C_RAW_DATA::LoadArea(std::uint16_t area, std::span<const std::uint8_t> buffer) {
  const AREA_ROW* row = FindArea(area);
  if (!row || (row->loadLine == 0 && row->area.length != 0)) {
    AssertFailed(kModule, kAssertLoadUnknown);
    return 0;
  }
  if (row->area.length == 0) return 1;
  // A size mismatch is reported but does not end the call: once AssertFailed returns, the copy
  // goes on and its result is still 1.
  if (!SizeFits(size_, row->neededSize)) AssertFailed(kModule, row->loadLine);
  // The image buffer always holds every area; only the caller's buffer can be
  // too short, and then nothing is taken from it.
  if (buffer.size() < BufferBytesNeeded(area)) return 0;
  std::memcpy(data_.get() + row->area.first, buffer.data() + row->area.bufferOffset, row->area.length);
  return 1;
}

std::int16_t C_RAW_DATA::StoreArea(std::uint16_t area, std::span<std::uint8_t> buffer) const {
  const AREA_ROW* row = FindArea(area);
  if (!row || (row->storeLine == 0 && row->area.length != 0)) {
    AssertFailed(kModule, kAssertStoreUnknown);
    return 0;
  }
  if (row->area.length == 0) return 1;
  if (!SizeFits(size_, row->neededSize)) AssertFailed(kModule, row->storeLine);
  if (buffer.size() < BufferBytesNeeded(area)) return 0;
  std::memcpy(buffer.data() + row->area.bufferOffset, data_.get() + row->area.first, row->area.length);
  return 1;
}

void C_RAW_DATA::Clear() { std::fill_n(data_.get(), kImageBufferSize, std::uint8_t{0}); }

void C_RAW_DATA::ClearPoolArea() {
  // The second model keeps no pools; its image ends below the pool region.
  if constexpr (kIsKvtw) std::fill(data_.get() + kPoolFirst, data_.get() + kPoolLast + 1, std::uint8_t{0});
}

// Bytes travel, but the size and state words of this object stay as they are. The self test is
// needed because memcpy must not get overlapping ranges.
void C_RAW_DATA::CopyFrom(const C_RAW_DATA& source) {
  if (&source == this) return;
  std::memcpy(data_.get(), source.data_.get(), kImageBufferSize);
}

std::int16_t C_RAW_DATA::Equals(const C_RAW_DATA& other) const {
  if (size_ != other.size_) return 0;
  // Bytes beyond the size do not count, so in the 512-byte mode two images may differ above byte
  // 511 and still be equal. The state word is not compared either.
  return std::memcmp(data_.get(), other.data_.get(), size_) == 0 ? 1 : 0;
}

void C_RAW_DATA::SetState(std::uint16_t state) {
  if (state != 1 && state != 2) {
    AssertFailed(kModule, kAssertSetState);
    return;
  }
  if constexpr (kIsQm230) {
    // The size is the mode here. Going to 512 hides the upper bytes without clearing them, and
    // they are reachable again after a return to mode 1.
    size_ = state == 1 ? 2560 : 512;
  } else {
    size_ = kKvtwSize;
    state_ = state;
  }
}

std::uint16_t C_RAW_DATA::GetState() const {
  if constexpr (kIsQm230) {
    if (size_ == 2560) return 1;
    if (size_ == 512) return 2;
    AssertFailed(kModule, kAssertGetState);
    return 0;
  } else {
    return state_;
  }
}

std::ostream& C_RAW_DATA::Dump(std::ostream& out) const {
  out << "###### Dumping RAWDATA area ######" << '\n';
  // A remainder would be lost in the division below; the sizes in use divide evenly, for example
  // 4736 / 16 = 296 lines.
  if (size_ % 16 != 0) AssertFailed(kModule, kAssertDumpSize);
  const char fill = out.fill('0');
  for (std::uint32_t line = 0; line < size_ / 16u; ++line) {
    const std::uint32_t offset = line * 16u;
    // The width is a minimum, so offsets from 0x1000 on print with four digits.
    out << "0x" << std::hex << std::setw(3) << offset;
    for (std::uint32_t k = 0; k < 8; ++k) {
      // The width lasts for one output and is set again for each byte; the conversion to unsigned
      // prints a number instead of a character.
      out << ' ' << std::setw(2) << unsigned{data_[offset + 2 * k]} << std::setw(2)
          << unsigned{data_[offset + 2 * k + 1]};
    }
    out << std::dec << '\n';
  }
  out.fill(fill);
  return out;
}

std::int16_t C_RAW_DATA::FindUsedEnd(std::uint16_t& index, std::uint16_t& firstBit,
                                     std::uint16_t& bitCount) const {
  index = 0;
  firstBit = 0;
  bitCount = 0;
  // With size 0 the start value wraps to the largest 32-bit number, and the size test in the
  // condition keeps the loop from using it.
  for (std::uint32_t i = size_ - 1u; size_ > 0 && i >= 1; --i) {
    if (data_[i] == 0) continue;
    std::uint32_t word = 0;
    for (std::uint32_t k = 0; k < 4; ++k) {
      // Byte i becomes the lowest eight bits and earlier bytes the higher ones; places before
      // image byte 0 count as zero.
      const std::uint32_t byte = k <= i ? data_[i - k] : 0u;
      word |= byte << (8 * k);
    }
    index = static_cast<std::uint16_t>(i);
    std::uint16_t bit = 0;
    while (bit < 32 && (word & (1u << bit)) == 0) ++bit;
    // With 0x01 at i - 1 and 0x30 at i the word is 0x0130, so the first bit is 4 and the count 2.
    // The first bit is below 8, since byte i is not zero.
    firstBit = bit;
    // The limit of 32 also stops a run that reaches the top bit before the shift would exceed the
    // word.
    while (bit < 32 && (word & (1u << bit)) != 0) {
      ++bitCount;
      ++bit;
    }
    return 1;
  }
  return 0;
}

std::uint8_t BLOCK_CHECKSUM::Compute(const C_RAW_DATA& image, std::uint16_t first, std::uint16_t checksumAddress) {
  std::uint32_t sum = kSeed;
  // Bytes 0x50 and 0x10 give 0xAB + 0x60 = 0x10B, stored as 0x0B. An empty range gives the seed
  // itself.
  for (std::uint32_t i = first; i < checksumAddress; ++i) sum += image.GetByte(i);
  return static_cast<std::uint8_t>(sum & 0xFFu);
}

}  // namespace kvt
