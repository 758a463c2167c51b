// C_CODEPLUG_ELEMENT, C_ADDRESSED_ELEMENT: the element base, one typed field of the image.
#pragma once
// The element base: one typed field of the codeplug image. Windows, records
// and the printout read, write and check values only through these virtual
// operations. Values are signed 32-bit integers throughout.
//
// Conventions of the operations:
// - value operations (Get, Set, Update, Reset, ...) return 1 when they did
//   their work and 0 when they could not (the default operations assert and
//   return 0, leaving their outputs untouched);
// - Check, CheckAt and CheckText return a check code (CHECK_*);
// - IsValid, IsValidAt and IsColumnValid return 1 for valid, else 0;
// - notify hands a check's code to the image holder's check callback; notes
//   lets a range operation write the range-note list.

#include <cstdint>

#include "platform/variant.h"

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_RAW_DATA;

// The identifier every element of this program is built with.
inline constexpr std::int16_t kElementId = Pick<std::int16_t>(0, 81);

// Check result codes.
enum : std::int16_t {
  CHECK_OUT_OF_RANGE = 0,  // outside the fixed range (a frequency: outside the band)
  CHECK_VALID = 1,
  CHECK_NOT_REPRESENTABLE = 2,  // in range, but it would not read back the same
  CHECK_OUT_OF_CURRENT = 4,     // outside the current range, or off the step
};

class C_CODEPLUG_ELEMENT {
public:
  C_CODEPLUG_ELEMENT() = default;
  C_CODEPLUG_ELEMENT(const C_CODEPLUG_ELEMENT&) = default;
  C_CODEPLUG_ELEMENT& operator=(const C_CODEPLUG_ELEMENT&) = default;
  virtual ~C_CODEPLUG_ELEMENT() = default;

  virtual C_CODEPLUG_ELEMENT* Self();
  // Text operations set text to the element's own buffer and return it; the
  // defaults assert and return nullptr.
  virtual const char* GetTextAt(const char*& text, std::int32_t row, std::int32_t column);
  virtual const char* GetText(const char*& text);
  virtual std::int16_t GetAt(std::int32_t& value, std::int32_t row, std::int32_t column);
  virtual std::int16_t Get(std::int32_t& value);
  virtual std::int16_t Update();
  virtual std::int16_t SetTextAt(const char* text, std::int32_t row, std::int32_t column);
  virtual std::int16_t SetText(const char* text);
  virtual std::int16_t SetAt(std::int32_t value, std::int32_t row, std::int32_t column);
  virtual std::int16_t Set(std::int32_t value);
  virtual std::int16_t IsValidAt(std::int32_t row, std::int32_t column, bool notify);
  virtual std::int16_t IsColumnValid(std::int32_t column, bool notify);
  virtual std::int16_t IsValid(bool notify);
  virtual std::int16_t CheckTextAt(const char* text, std::int32_t row, std::int32_t column, bool notify);
  virtual std::int16_t CheckText(const char* text, bool notify);
  virtual std::int16_t CheckAt(std::int32_t value, std::int32_t row, std::int32_t column, bool notify);
  virtual std::int16_t Check(std::int32_t value, bool notify);
  virtual std::int16_t GetRangeAt(std::int32_t& min, std::int32_t& max, std::int32_t& step, std::int32_t row,
                                  std::int32_t column, bool notes);
  virtual std::int16_t GetRange(std::int32_t& min, std::int32_t& max, std::int32_t& step, bool notes);
  virtual std::int16_t Spare1();
  virtual std::int16_t Spare2();
  virtual std::int16_t ResetAt(std::int32_t row, std::int32_t column);
  virtual std::int16_t ResetColumn(std::int32_t column);
  virtual std::int16_t Reset();
  virtual std::int16_t GetColumnId(std::int32_t column);
  virtual std::int16_t GetId();
  // A value-wise copy that keeps the source's stored bits: a plain field of
  // the same kind and mask takes the source's bits as they stand (a value
  // read and stored again does not always give back the same bits: scaled
  // and power values, a "none" stored one way or another, a volume bit
  // without its enable bit), anything else takes the source's value.
  virtual void CopyStored(C_CODEPLUG_ELEMENT& source);

  // Get into a value that starts at 0: what the element reads, or 0 when it
  // cannot read.
  std::int32_t Value();
};

// An element bound to a byte address of the image of its holder.
class C_ADDRESSED_ELEMENT : public C_CODEPLUG_ELEMENT {
public:
  C_ADDRESSED_ELEMENT(C_CODEPLUG_IMAGE* holder, std::uint16_t address, std::int16_t id);
  explicit C_ADDRESSED_ELEMENT(std::int16_t id);

  std::int16_t GetId() override;
  virtual C_ADDRESSED_ELEMENT* SelfAddressed();

  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Address() const { return address_; }

protected:
  // The holder's raw image, or nullptr without holder or image.
  C_RAW_DATA* Raw() const;
  // The big-endian word at address, address + 1 (0 without an image).
  std::uint16_t ReadWord() const;
  void WriteWord(std::uint32_t word);
  // The holder's check callback, when notify is set; returns code.
  std::int16_t Notify(std::int16_t code, bool notify);

  std::int16_t id_;
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t address_;
};

}  // namespace kvt
