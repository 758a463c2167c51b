// C_CHECKSUM_ELEMENT: the element of a block checksum.
#pragma once
// The element that holds a block checksum: its address is the checksum byte,
// which covers the bytes first .. last - 1 (last is the checksum's own
// address).

#include <cstdint>

#include "dm/cp_base.h"

namespace kvt {

class C_CHECKSUM_ELEMENT : public C_ADDRESSED_ELEMENT {
public:
  C_CHECKSUM_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::uint16_t first,
                     std::uint16_t last);

  // (0xAB + the covered bytes) modulo 256.
  std::uint8_t Compute() const;
  // The stored checksum byte.
  std::int16_t Get(std::int32_t& value) override;
  std::int16_t Set(std::int32_t value) override;
  // Stores Compute.
  std::int16_t Update() override;
  // 1 when the stored byte is Compute; never notifies.
  std::int16_t IsValid(bool notify) override;
  // 1 when value is the stored byte.
  std::int16_t Check(std::int32_t value, bool notify) override;
  // A checksum has no range: the outputs are left as they are.
  std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes) override;

  std::uint16_t First() const { return first_; }
  std::uint16_t Last() const { return last_; }

private:
  std::uint16_t first_;
  std::uint16_t last_;
};

}  // namespace kvt
