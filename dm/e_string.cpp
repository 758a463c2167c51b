/*
 * Moves texts of fixed length between image bytes and a character buffer. The base class only
 * points at a buffer, while the serial number element owns one, a character longer than the text
 * for the NUL. Every GetText on an element with a buffer refills it, so a returned pointer shows
 * the latest read and is no lasting copy.
 */
#include "dm/e_string.h"

#include "dm/cp_image.h"
#include "dm/e_clksft.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/e_string";
constexpr std::uint16_t kAssertPrintNoBuffer = 162;

}  // namespace

C_STRING_ELEMENT::C_STRING_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id)
    : C_ADDRESSED_ELEMENT(holder, address, id), length_(0), buffer_(nullptr) {}

C_STRING_ELEMENT::C_STRING_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id,
                                   std::uint16_t length, char* buffer)
    : C_ADDRESSED_ELEMENT(holder, address, id), length_(length), buffer_(buffer) {}

const char* C_STRING_ELEMENT::GetText(const char*& text) {
  if (!buffer_) {
    text = "";
    return text;
  }
  const C_RAW_DATA* raw = Raw();
  for (std::uint32_t i = 0; i < length_; ++i) {
    // Without an image the buffer is filled with NULs, so the text is empty rather than left over
    // from an earlier read.
    buffer_[i] = raw ? static_cast<char>(raw->GetByte(std::uint32_t{address_} + i)) : '\0';
  }
  buffer_[length_] = '\0';
  text = buffer_;
  return buffer_;
}

std::int16_t C_STRING_ELEMENT::SetText(const char* text) {
  C_RAW_DATA* raw = Raw();
  if (!text || !raw) return 0;
  std::uint32_t written = 0;
  while (written < length_ && text[written] != '\0') {
    raw->SetByte(std::uint32_t{address_} + written, static_cast<unsigned char>(text[written]));
    ++written;
  }
  // A result of 0 does not mean the image is unchanged: "ABC" in a 10-character field writes three
  // bytes and still gives 0.
  return written == length_ ? static_cast<std::int16_t>(length_) : 0;
}

std::int16_t C_STRING_ELEMENT::IsValid(bool notify) {
  const char* text = nullptr;
  GetText(text);
  return Notify(CHECK_VALID, notify);
}

std::int16_t C_STRING_ELEMENT::CheckText(const char*, bool notify) {
  ClearRangeNotes(notify);
  return Notify(CHECK_VALID, notify);
}

std::ostream& C_STRING_ELEMENT::Print(std::ostream& out) {
  if (!buffer_) {
    AssertFailed(kModule, kAssertPrintNoBuffer);
    return out;
  }
  const char* text = nullptr;
  GetText(text);
  return out.write(buffer_, length_);
}

C_SERIAL_NUMBER_ELEMENT::C_SERIAL_NUMBER_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id)
    : C_STRING_ELEMENT(holder, address, id, kLength, nullptr) {
  // text_ is constructed after the base class, so its address is handed over only here.
  buffer_ = text_.data();
}

C_SERIAL_NUMBER_ELEMENT::C_SERIAL_NUMBER_ELEMENT(const C_SERIAL_NUMBER_ELEMENT& other)
    : C_STRING_ELEMENT(other.holder_, other.address_, other.id_, kLength, nullptr), text_(other.text_) {
  // A memberwise copy would leave this pointer in the other object's text_, dangling once that
  // object is gone.
  buffer_ = text_.data();
}

C_SERIAL_NUMBER_ELEMENT& C_SERIAL_NUMBER_ELEMENT::operator=(const C_SERIAL_NUMBER_ELEMENT& other) {
  holder_ = other.holder_;
  address_ = other.address_;
  id_ = other.id_;
  // buffer_ is not assigned: it must go on pointing at this object's own text_.
  text_ = other.text_;
  return *this;
}

}  // namespace kvt
