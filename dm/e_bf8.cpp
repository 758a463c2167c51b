/*
 * Reads and writes a bit field within a single image byte, using the base class to mask, shift and
 * merge. A missing image raises an assert and gives result 0. CopyStored takes the raw bits from
 * an element of the same kind and mask, and otherwise falls back to the base class copy.
 */
#include "dm/e_bf8.h"

#include <typeinfo>

#include "dm/cp_image.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_bf8";
constexpr std::uint16_t kAssertGetNoImage = 41;
constexpr std::uint16_t kAssertSetNoImage = 65;

}  // namespace

C_BF8_ELEMENT::C_BF8_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                             std::int32_t max, std::int32_t step, std::uint16_t mask)
    : C_BITFIELD_ELEMENT(holder, address, id, min, max, step, mask) {}

std::int16_t C_BF8_ELEMENT::Get(std::int32_t& value) {
  const C_RAW_DATA* raw = Raw();
  if (!raw) {
    AssertFailed(kModule, kAssertGetNoImage);
    value = 0;
    return 0;
  }
  value = static_cast<std::int32_t>(Extract(raw->GetByte(address_)));
  return 1;
}

std::int16_t C_BF8_ELEMENT::Set(std::int32_t value) {
  C_RAW_DATA* raw = Raw();
  if (!raw) {
    AssertFailed(kModule, kAssertSetNoImage);
    return 0;
  }
  raw->SetByte(address_, Merge(raw->GetByte(address_), value));
  return 1;
}

void C_BF8_ELEMENT::CopyStored(C_CODEPLUG_ELEMENT& source) {
  if (&source == this) return;
  auto* from = dynamic_cast<C_BF8_ELEMENT*>(&source);
  C_RAW_DATA* raw = Raw();
  const C_RAW_DATA* fromRaw = from ? from->Raw() : nullptr;
  // Exact types are compared because a derived kind may give the same bits another meaning: a
  // stored 0 is value 0 here but channel 1 in C_CHANNEL_NUMBER_ELEMENT.
  if (!from || typeid(*from) != typeid(*this) || from->mask_ != mask_ || !raw || !fromRaw) {
    C_BITFIELD_ELEMENT::CopyStored(source);
    return;
  }
  const std::uint32_t bits = mask_ & 0xFFu;
  raw->SetByte(address_, (raw->GetByte(address_) & ~bits) | (fromRaw->GetByte(from->address_) & bits));
}

// Only the element's address changes; no image byte is moved.
void C_BF8_ELEMENT::SetAddress(std::uint16_t address) { address_ = address; }

std::uint16_t C_BF8_ELEMENT::GetAddress(std::uint16_t& address) {
  address = address_;
  return address_;
}

void C_BF8_ELEMENT::SetRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = max;
}

}  // namespace kvt
