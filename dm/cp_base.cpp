/*
 * Supplies the default behaviour of a codeplug field, and the byte access of a field that sits at
 * an image address. Reads, writes and resets that a kind does not override end in an assert, while
 * checks and validity queries quietly return 0. Value, Reset and CopyStored rest on the virtual
 * Get and Set, so a kind that overrides those two has them working as well. An addressed field
 * reaches its bytes through its holder at each access, and its check codes go to the callback of
 * that same holder.
 */
#include "dm/cp_base.h"

#include "dm/cp_image.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/cp_base";
// Each asserting operation has a number of its own, so a failed assert tells which operation the
// kind at hand does not override.
constexpr std::uint16_t kAssertGet = 22;
constexpr std::uint16_t kAssertGetAt = 27;
constexpr std::uint16_t kAssertGetText = 32;
constexpr std::uint16_t kAssertGetTextAt = 37;
constexpr std::uint16_t kAssertSet = 42;
constexpr std::uint16_t kAssertSetAt = 47;
constexpr std::uint16_t kAssertSetText = 52;
constexpr std::uint16_t kAssertSetTextAt = 57;
constexpr std::uint16_t kAssertUpdate = 62;
constexpr std::uint16_t kAssertGetRangeAt = 108;
constexpr std::uint16_t kAssertSpare1 = 114;
constexpr std::uint16_t kAssertSpare2 = 119;
constexpr std::uint16_t kAssertResetColumn = 129;
constexpr std::uint16_t kAssertResetAt = 135;
constexpr std::uint16_t kAssertGetColumnId = 146;

// Returns 0 so that a default can assert and fail in one statement; the two text operations drop
// that 0 and return nullptr.
std::int16_t Unsupported(std::uint16_t line) {
  AssertFailed(kModule, line);
  return 0;
}

}  // namespace

C_CODEPLUG_ELEMENT* C_CODEPLUG_ELEMENT::Self() { return this; }

const char* C_CODEPLUG_ELEMENT::GetTextAt(const char*&, std::int32_t, std::int32_t) {
  Unsupported(kAssertGetTextAt);
  return nullptr;
}

const char* C_CODEPLUG_ELEMENT::GetText(const char*&) {
  Unsupported(kAssertGetText);
  return nullptr;
}

std::int16_t C_CODEPLUG_ELEMENT::GetAt(std::int32_t&, std::int32_t, std::int32_t) {
  return Unsupported(kAssertGetAt);
}

std::int16_t C_CODEPLUG_ELEMENT::Get(std::int32_t&) { return Unsupported(kAssertGet); }
std::int16_t C_CODEPLUG_ELEMENT::Update() { return Unsupported(kAssertUpdate); }

std::int16_t C_CODEPLUG_ELEMENT::SetTextAt(const char*, std::int32_t, std::int32_t) {
  return Unsupported(kAssertSetTextAt);
}

std::int16_t C_CODEPLUG_ELEMENT::SetText(const char*) { return Unsupported(kAssertSetText); }

std::int16_t C_CODEPLUG_ELEMENT::SetAt(std::int32_t, std::int32_t, std::int32_t) {
  return Unsupported(kAssertSetAt);
}

std::int16_t C_CODEPLUG_ELEMENT::Set(std::int32_t) { return Unsupported(kAssertSet); }
// From here to Check the defaults fail without an assert. The 0 reads as "not valid" from the
// IsValid group and equals CHECK_OUT_OF_RANGE from the Check group, so a kind without checks
// counts as invalid.
std::int16_t C_CODEPLUG_ELEMENT::IsValidAt(std::int32_t, std::int32_t, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::IsColumnValid(std::int32_t, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::IsValid(bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::CheckTextAt(const char*, std::int32_t, std::int32_t, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::CheckText(const char*, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::CheckAt(std::int32_t, std::int32_t, std::int32_t, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::Check(std::int32_t, bool) { return 0; }

std::int16_t C_CODEPLUG_ELEMENT::GetRangeAt(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t,
                                            std::int32_t, bool) {
  return Unsupported(kAssertGetRangeAt);
}

// Unlike GetRangeAt this does not assert. It leaves min, max and step untouched, so a caller must
// preset them or look at the result.
std::int16_t C_CODEPLUG_ELEMENT::GetRange(std::int32_t&, std::int32_t&, std::int32_t&, bool) { return 0; }
std::int16_t C_CODEPLUG_ELEMENT::Spare1() { return Unsupported(kAssertSpare1); }
std::int16_t C_CODEPLUG_ELEMENT::Spare2() { return Unsupported(kAssertSpare2); }
std::int16_t C_CODEPLUG_ELEMENT::ResetAt(std::int32_t, std::int32_t) { return Unsupported(kAssertResetAt); }
std::int16_t C_CODEPLUG_ELEMENT::ResetColumn(std::int32_t) { return Unsupported(kAssertResetColumn); }
// Calls the virtual Set, so a kind without a Set of its own asserts here with the number of Set.
std::int16_t C_CODEPLUG_ELEMENT::Reset() { return Set(0); }
std::int16_t C_CODEPLUG_ELEMENT::GetColumnId(std::int32_t) { return Unsupported(kAssertGetColumnId); }
std::int16_t C_CODEPLUG_ELEMENT::GetId() { return 0; }

void C_CODEPLUG_ELEMENT::CopyStored(C_CODEPLUG_ELEMENT& source) {
  // If source cannot read, its Value is 0 and that 0 is stored here.
  if (&source != this) Set(source.Value());
}

std::int32_t C_CODEPLUG_ELEMENT::Value() {
  std::int32_t value = 0;
  // The result of Get is dropped, so a stored 0 and a failed read look alike; a caller that must
  // tell them apart calls Get itself.
  Get(value);
  return value;
}

// ---- C_ADDRESSED_ELEMENT ---------------------------------------------------

C_ADDRESSED_ELEMENT::C_ADDRESSED_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id)
    : id_(id), holder_(holder), address_(address) {}

// Without a holder Raw gives nullptr: ReadWord then yields 0, WriteWord does nothing and Notify
// just returns its code.
C_ADDRESSED_ELEMENT::C_ADDRESSED_ELEMENT(std::int16_t id) : id_(id), holder_(nullptr), address_(0) {}

std::int16_t C_ADDRESSED_ELEMENT::GetId() { return id_; }
C_ADDRESSED_ELEMENT* C_ADDRESSED_ELEMENT::SelfAddressed() { return this; }

C_RAW_DATA* C_ADDRESSED_ELEMENT::Raw() const { return holder_ ? holder_->GetRawData() : nullptr; }

std::uint16_t C_ADDRESSED_ELEMENT::ReadWord() const {
  const C_RAW_DATA* raw = Raw();
  if (!raw) return 0;
  const std::uint32_t high = raw->GetByte(address_);
  // The sum is formed in 32 bits, so address 65535 asks for byte 65536 instead of wrapping to 0.
  const std::uint32_t low = raw->GetByte(std::uint32_t{address_} + 1u);
  return static_cast<std::uint16_t>((high << 8) | low);
}

void C_ADDRESSED_ELEMENT::WriteWord(std::uint32_t word) {
  C_RAW_DATA* raw = Raw();
  if (!raw) return;
  // Only the low 16 bits are kept, high byte first as ReadWord expects: 0x12345 is written as
  // 0x23, 0x45.
  raw->SetByte(address_, (word >> 8) & 0xFFu);
  raw->SetByte(std::uint32_t{address_} + 1u, word & 0xFFu);
}

std::int16_t C_ADDRESSED_ELEMENT::Notify(std::int16_t code, bool notify) {
  // The callback's own result is ignored, so it can observe a check but not change its outcome.
  if (notify && holder_) holder_->NotifyCheck(code);
  return code;
}

}  // namespace kvt
