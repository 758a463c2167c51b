/*
 * Reads and writes a bit field inside a two-byte image word, leaving the masking and shifting to
 * the base class. Get and Set only add their own assert numbers to GetWith and SetWith, which a
 * derived kind reuses under its own module name. CopyStored moves raw bits between two elements of
 * the same kind and mask, and otherwise leaves the copy to the base class.
 */
#include "dm/e_bf16.h"

#include <typeinfo>

#include "dm/cp_image.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_bf16";
constexpr std::uint16_t kAssertGetNoImage = 47;
constexpr std::uint16_t kAssertSetNoImage = 74;

}  // namespace

C_BF16_ELEMENT::C_BF16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                               std::int32_t max, std::int32_t step, std::uint16_t mask)
    : C_BITFIELD_ELEMENT(holder, address, id, min, max, step, mask), module_(kModule) {}

// Only the module pointer is kept, so the string must outlive the element; a literal does.
C_BF16_ELEMENT::C_BF16_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::int32_t min,
                               std::int32_t max, std::int32_t step, std::uint32_t mask, const char* module)
    : C_BITFIELD_ELEMENT(holder, address, id, min, max, step, mask), module_(module) {}

std::int16_t C_BF16_ELEMENT::GetWith(std::int32_t& value, bool assertImage, std::uint16_t assertLine) {
  if (!Raw()) {
    if (assertImage) AssertFailed(module_, assertLine);
    value = 0;
    return 0;
  }
  const std::uint16_t word = ReadWord();
  // KVTW takes the word with its sign before the mask; only a mask over bits
  // 16-31 can show it.
  const std::uint32_t image =
      kIsQm230 ? std::uint32_t{word} : static_cast<std::uint32_t>(std::int32_t{static_cast<std::int16_t>(word)});
  // With the sign extended, word 0x8001 arrives here as 0xFFFF8001; a mask of 0xFFFF still gives
  // 0x8001.
  value = static_cast<std::int32_t>(Extract(image));
  return 1;
}

std::int16_t C_BF16_ELEMENT::SetWith(std::int32_t value, std::uint16_t assertLine) {
  if (!Raw()) {
    AssertFailed(module_, assertLine);
    return 0;
  }
  // The current word is read first so that the bits outside the mask survive.
  WriteWord(Merge(ReadWord(), value));
  return 1;
}

void C_BF16_ELEMENT::CopyStored(C_CODEPLUG_ELEMENT& source) {
  if (&source == this) return;
  auto* from = dynamic_cast<C_BF16_ELEMENT*>(&source);
  C_RAW_DATA* raw = Raw();
  const C_RAW_DATA* fromRaw = from ? from->Raw() : nullptr;
  // The null test on from must come first, as the later terms dereference it. The typeid test also
  // turns away derived kinds that the cast lets through.
  if (!from || typeid(*from) != typeid(*this) || from->mask_ != mask_ || !raw || !fromRaw) {
    C_BITFIELD_ELEMENT::CopyStored(source);
    return;
  }
  // The word's bits under the mask; a mask over bits 16-31 reads bit 15.
  const std::uint32_t wide = mask_;
  // Mask 0x0FF0 copies 0x0F of the high byte and 0xF0 of the low byte; mask 0x00030000 copies only
  // bit 15.
  const std::uint32_t bits = (wide & 0xFFFFu) | ((wide >> 16) != 0 ? 0x8000u : 0u);
  for (std::uint32_t k = 0; k < 2; ++k) {
    const std::uint32_t byteBits = (bits >> (8 * (1 - k))) & 0xFFu;
    const std::uint32_t at = address_ + k;
    raw->SetByte(at, (raw->GetByte(at) & ~byteBits) | (fromRaw->GetByte(from->address_ + k) & byteBits));
  }
}

std::int16_t C_BF16_ELEMENT::Get(std::int32_t& value) { return GetWith(value, true, kAssertGetNoImage); }
std::int16_t C_BF16_ELEMENT::Set(std::int32_t value) { return SetWith(value, kAssertSetNoImage); }

}  // namespace kvt
