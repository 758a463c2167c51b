// C_STRING_ELEMENT, C_SERIAL_NUMBER_ELEMENT: texts of a fixed length in the image.
#pragma once
// Texts of a fixed number of characters in the image.

#include <array>
#include <cstdint>
#include <ostream>

#include "dm/cp_base.h"

namespace kvt {

class C_STRING_ELEMENT : public C_ADDRESSED_ELEMENT {
public:
  // A text without characters of its own (length 0, no buffer).
  C_STRING_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id);

  // Copies the length image bytes into the buffer with a terminating NUL and
  // returns the buffer ("" for an element without one).
  const char* GetText(const char*& text) override;
  // Writes text up to its NUL or length characters; the bytes after a
  // shorter text keep their values. length when all were written, else 0.
  std::int16_t SetText(const char* text) override;
  // Every character is acceptable: 1, handed to the callback with notify.
  std::int16_t IsValid(bool notify) override;
  std::int16_t CheckText(const char* text, bool notify) override;

  // The length characters as they stand in the image.
  std::ostream& Print(std::ostream& out);

  std::uint16_t Length() const { return length_; }

protected:
  C_STRING_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id, std::uint16_t length,
                   char* buffer);

  std::uint16_t length_;
  char* buffer_;
};

// The radio's 10-character serial number.
class C_SERIAL_NUMBER_ELEMENT : public C_STRING_ELEMENT {
public:
  static constexpr std::uint16_t kLength = 10;

  C_SERIAL_NUMBER_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id);
  // A copy reads the same image bytes into a buffer of its own.
  C_SERIAL_NUMBER_ELEMENT(const C_SERIAL_NUMBER_ELEMENT& other);
  C_SERIAL_NUMBER_ELEMENT& operator=(const C_SERIAL_NUMBER_ELEMENT& other);

private:
  std::array<char, kLength + 1> text_{};
};

}  // namespace kvt
