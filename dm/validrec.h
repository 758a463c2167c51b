// C_VALIDATION_LOG, C_VALIDATION_RECORD: the validation log and its records.
#pragma once
// The validation log: each failed check of a codeplug adds one record with a
// message number, a severity and the arguments that fill the message's
// placeholders.

#include <cstdint>
#include <ostream>
#include <string>

#include "dm/linklist.h"
#include "platform/variant.h"

namespace kvt {

enum : std::uint16_t {
  SEVERITY_NONE = 0,
  SEVERITY_ERROR = 1,
  SEVERITY_WARNING = 2,
  SEVERITY_INFORMATION = 3,
};

class C_VALIDATION_ARGUMENT : public C_LIST_ITEM {
public:
  enum : std::uint16_t { TYPE_NONE = 0, TYPE_INTEGER = 1, TYPE_STRING = 2 };

  C_VALIDATION_ARGUMENT() = default;
  explicit C_VALIDATION_ARGUMENT(std::int16_t value);
  explicit C_VALIDATION_ARGUMENT(const char* text);
  ~C_VALIDATION_ARGUMENT() override;

  void Assign(const C_LIST_ITEM& source) override;
  std::ostream& Print(std::ostream& out) const override;

  std::uint16_t Type() const { return type_; }
  std::int16_t Integer() const { return integer_; }
  // nullptr for an integer argument.
  const char* Text() const { return text_; }

private:
  void SetText(const char* text, std::uint16_t assertLine);

  std::uint16_t type_ = TYPE_NONE;
  char* text_ = nullptr;
  std::int16_t integer_ = 0;
};

class C_VALIDATION_ARGUMENTS : public C_LINK_LIST {
public:
  // Appends a copy of the argument.
  virtual void Add(const C_VALIDATION_ARGUMENT& argument);
  void AddCopy(const C_LIST_ITEM& item) override;
  void CopyFrom(const C_VALIDATION_ARGUMENTS& source);
  ListRange<C_VALIDATION_ARGUMENT> Items() const { return ListRange<C_VALIDATION_ARGUMENT>(First()); }
};

class C_VALIDATION_RECORD : public C_LIST_ITEM {
public:
  C_VALIDATION_RECORD() = default;
  C_VALIDATION_RECORD(std::int16_t identifier, std::uint16_t severity)
      : identifier_(identifier), severity_(severity) {}

  void Assign(const C_LIST_ITEM& source) override;
  std::ostream& Print(std::ostream& out) const override;

  void SetIdentifier(std::int16_t identifier) { identifier_ = identifier; }
  void SetSeverity(std::uint16_t severity) { severity_ = severity; }
  void AddInteger(std::int16_t value);
  void AddString(const char* text);

  std::int16_t Identifier() const { return identifier_; }
  std::uint16_t Severity() const { return severity_; }
  const C_VALIDATION_ARGUMENTS& Arguments() const { return arguments_; }

private:
  std::int16_t identifier_ = 0;
  C_VALIDATION_ARGUMENTS arguments_;
  std::uint16_t severity_ = SEVERITY_NONE;
};

class C_VALIDATION_LOG : public C_LINK_LIST {
public:
  // Appends a copy of the record; the caller keeps its own.
  virtual void Add(const C_VALIDATION_RECORD& record);
  void AddCopy(const C_LIST_ITEM& item) override;
  void CopyFrom(const C_VALIDATION_LOG& source);
  ListRange<C_VALIDATION_RECORD> Records() const { return ListRange<C_VALIDATION_RECORD>(First()); }
};

// A message text with its two-character '%' placeholders filled by the
// arguments in order; a placeholder without an argument is left out.
std::string FillPlaceholders(const std::string& text, const C_VALIDATION_ARGUMENTS& arguments);

// "%s holds a value outside its range.": the record of a block whose own
// field checks failed, which otherwise leave nothing in the log.
inline constexpr std::int16_t kBlockValuesMessage = Pick<std::int16_t>(430, 429);
// Adds that record (severity 1) with the block's name as its argument.
void ReportBlockValues(C_VALIDATION_LOG& log, const char* block);

}  // namespace kvt
