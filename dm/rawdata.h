// C_RAW_DATA: the codeplug image, its areas and block checksums.
#pragma once
// The codeplug image: the radio's configuration memory as a plain byte array.
// Everything else of the data model reads and writes these bytes through
// elements and owns none of its own.
//
// KVTW: 4736 bytes, image byte i is radio address 0x0D80 + i; the state word
// is the codeplug mode (0 until the container sets 1 or 2).
// QM230KVT: the buffer is always 2560 bytes and the size word is the mode
// (2560 for mode 1, 512 for mode 2); there is no separate state word.

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>

#include "platform/variant.h"

namespace kvt {

// Bytes the image buffer always holds.
inline constexpr std::uint16_t kImageBufferSize = Pick<std::uint16_t>(4736, 2560);
// Radio memory address of image byte 0.
inline constexpr std::uint32_t kImageRadioAddress = Pick<std::uint32_t>(0x0D80, 0xB600);

// One area of the image as it is moved to and from an outside buffer.
struct IMAGE_AREA {
  std::uint16_t first;         // first image byte
  std::uint16_t length;        // bytes
  std::uint16_t bufferOffset;  // where the area lies in the outside buffer
};

class C_RAW_DATA {
public:
  C_RAW_DATA();
  ~C_RAW_DATA();
  C_RAW_DATA(const C_RAW_DATA&) = delete;
  C_RAW_DATA& operator=(const C_RAW_DATA&) = delete;

  // An index at or above the size asserts: GetByte gives 0, SetByte writes
  // nothing.
  std::uint8_t GetByte(std::uint32_t index) const;
  void SetByte(std::uint32_t index, std::uint32_t value);

  // Area copies between the image and an outside buffer. The buffer must hold
  // the bytes the area reads or writes (BufferBytesNeeded); a shorter one is
  // refused and nothing is copied. Return 1 when the area was copied.
  std::int16_t LoadArea(std::uint16_t area, std::span<const std::uint8_t> buffer);
  std::int16_t StoreArea(std::uint16_t area, std::span<std::uint8_t> buffer) const;
  // The outside-buffer bytes an area covers (offset + length), 0 for an area
  // that copies nothing.
  static std::uint32_t BufferBytesNeeded(std::uint16_t area);
  // The area's place in the image; length 0 for an unknown area.
  static IMAGE_AREA Area(std::uint16_t area);

  void Clear();
  // Zeroes the pool region 968..4734 and keeps its checksum byte (KVTW; the
  // second model has no pools and this does nothing there).
  void ClearPoolArea();

  void CopyFrom(const C_RAW_DATA& source);
  std::int16_t Equals(const C_RAW_DATA& other) const;

  void SetState(std::uint16_t state);
  std::uint16_t GetState() const;
  std::uint16_t GetSize() const { return size_; }

  std::ostream& Dump(std::ostream& out) const;

  // Finds the last non-zero byte above index 0 and the first run of set bits
  // in the 32-bit value ending there. 1 when it found one.
  std::int16_t FindUsedEnd(std::uint16_t& index, std::uint16_t& firstBit, std::uint16_t& bitCount) const;

  // The whole buffer, for tests and for the stores' bulk copies.
  std::span<const std::uint8_t> Bytes() const { return {data_.get(), kImageBufferSize}; }

private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::uint16_t size_;
  std::uint16_t state_ = 0;  // KVTW only; the second model derives it from size_
};

// The block checksum that ends a checked range: (0xAB + the sum of the covered
// bytes) modulo 256, stored in the byte after the covered range.
struct BLOCK_CHECKSUM {
  static constexpr std::uint8_t kSeed = 0xAB;
  // Over image bytes first .. checksumAddress - 1.
  static std::uint8_t Compute(const C_RAW_DATA& image, std::uint16_t first, std::uint16_t checksumAddress);
};

}  // namespace kvt
