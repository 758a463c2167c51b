/*
 * Keeps a checksum byte over a range of image bytes, computing the sum afresh whenever it is asked
 * for. Nothing here follows changes to the covered bytes, so Update has to run after them for
 * IsValid to hold.
 */
#include "dm/e_chksum.h"

#include "dm/cp_image.h"

namespace kvt {

C_CHECKSUM_ELEMENT::C_CHECKSUM_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                       std::uint16_t first, std::uint16_t last)
    : C_ADDRESSED_ELEMENT(holder, address, id), first_(first), last_(last) {}

std::uint8_t C_CHECKSUM_ELEMENT::Compute() const {
  const C_RAW_DATA* raw = Raw();
  // Without an image the bare seed is returned; Update then still gives 0, because Set fails.
  if (!raw) return BLOCK_CHECKSUM::kSeed;
  return BLOCK_CHECKSUM::Compute(*raw, first_, last_);
}

std::int16_t C_CHECKSUM_ELEMENT::Get(std::int32_t& value) {
  const C_RAW_DATA* raw = Raw();
  if (!raw) return 0;
  value = raw->GetByte(address_);
  return 1;
}

std::int16_t C_CHECKSUM_ELEMENT::Set(std::int32_t value) {
  C_RAW_DATA* raw = Raw();
  if (!raw) return 0;
  raw->SetByte(address_, static_cast<std::uint32_t>(value) & 0xFFu);
  return 1;
}

std::int16_t C_CHECKSUM_ELEMENT::Update() { return Set(Compute()); }

std::int16_t C_CHECKSUM_ELEMENT::IsValid(bool) {
  const C_RAW_DATA* raw = Raw();
  if (!raw) return 0;
  return raw->GetByte(address_) == Compute() ? 1 : 0;
}

std::int16_t C_CHECKSUM_ELEMENT::Check(std::int32_t value, bool notify) {
  std::int32_t stored = -1;
  // The result of Get is tested too, or a value of -1 would match the initial stored when there is
  // no image.
  const std::int16_t code = Get(stored) == 1 && stored == value ? CHECK_VALID : CHECK_OUT_OF_RANGE;
  return Notify(code, notify);
}

std::int16_t C_CHECKSUM_ELEMENT::GetRange(std::int32_t&, std::int32_t&, std::int32_t&, bool) { return 0; }

}  // namespace kvt
