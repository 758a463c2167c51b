#pragma once
// UIW_INTEGER, UIW_BIGNUM, UIW_REAL and UIW_TIME: one-line number fields
// that check what the user typed.
//
// A number field keeps no value of its own: the value is parsed from the
// text every time (empty: 0). The kit validates on Enter (1002) and when
// the user leaves the field (-13) if the text changed since it was last
// accepted; a refused text goes back to the accepted one, the focus goes
// back to the field and the input queued after it (the click on OK) is
// dropped, so that the action the user started does not run on a bad value.

#include <cstdint>
#include <string>

#include "kit/number_value.h"
#include "kit/text.h"

namespace kvt {

// What the number fields share: range text, number flags, validation.
class UI_NUMBER_FIELD : public UIW_STRING {
public:
  UI_NUMBER_FIELD(std::int16_t left, std::int16_t top, std::int16_t width, const char* text, const char* range,
                  std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction);
  UI_NUMBER_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                  const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;

  // The kit's check of the text against the range text: 0 valid; else,
  // with report, the class's message is shown (status 0x4000 held while it
  // is up) and -1 returned; without report the outcome (1 not a number,
  // 2 out of range) is returned and nothing shown.
  virtual std::int16_t Validate(bool report);

  const std::string& RangeText() const { return range_; }
  void SetRangeText(const char* range);
  std::uint16_t NumberFlags() const { return numberFlags_; }
  int Decimals() const { return numberFlags_ & kNumberFlagDecimals; }
  // The text last accepted (by validation or written by the program).
  const std::string& AcceptedText() const { return accepted_; }

protected:
  // Parsing and forms of the concrete class.
  virtual bool Parses(const std::string& text) const = 0;
  // -1 below, 0 inside, 1 above the range text's ends (no range: 0).
  virtual int CompareRange(const std::string& text) const = 0;
  virtual std::string NormalText(const std::string& text) const = 0;
  // The kit language table of the class ("UIW_INTEGER" ...).
  virtual const char* MessageClass() const = 0;

  // Programmatic writes: shown and accepted.
  void ApplyText() override;
  void WriteValueText(const std::string& text);
  // A refused text: back to the accepted one, focus back, later input dropped.
  void Refuse();

private:
  std::string range_;
  std::uint16_t numberFlags_ = 0;
  std::string accepted_;
};

// Message number of a number class's kit language table ("UIW_INTEGER" ...),
// the built-in English when no language file has it; empty when neither has
// it. For program fields that check their own text.
std::string FieldMessage(const char* className, std::uint16_t number);

class UIW_INTEGER : public UI_NUMBER_FIELD {
public:
  UIW_INTEGER(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value,
              const char* range = nullptr, std::uint16_t numberFlags = 0, std::uint16_t woFlags = 0,
              UI_USER_FUNCTION userFunction = nullptr);
  UIW_INTEGER(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
              const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassInteger; }
  const char* ClassName() const override { return "UIW_INTEGER"; }

  std::int32_t Value() const;
  void SetValue(std::int32_t value);

protected:
  bool Parses(const std::string& text) const override;
  int CompareRange(const std::string& text) const override;
  std::string NormalText(const std::string& text) const override;
  const char* MessageClass() const override { return "UIW_INTEGER"; }
};

class UIW_BIGNUM : public UI_NUMBER_FIELD {
public:
  UIW_BIGNUM(std::int16_t left, std::int16_t top, std::int16_t width, const UI_BIGNUM& value,
             const char* range = nullptr, std::uint16_t numberFlags = 0, std::uint16_t woFlags = 0,
             UI_USER_FUNCTION userFunction = nullptr);
  UIW_BIGNUM(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
             const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassBignum; }
  const char* ClassName() const override { return "UIW_BIGNUM"; }

  UI_BIGNUM Value() const;
  void SetValue(const UI_BIGNUM& value);

protected:
  bool Parses(const std::string& text) const override;
  int CompareRange(const std::string& text) const override;
  std::string NormalText(const std::string& text) const override;
  const char* MessageClass() const override { return "UIW_BIGNUM"; }
};

class UIW_REAL : public UI_NUMBER_FIELD {
public:
  UIW_REAL(std::int16_t left, std::int16_t top, std::int16_t width, double value, const char* range = nullptr,
           std::uint16_t numberFlags = 0, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_REAL(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
           const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassReal; }
  const char* ClassName() const override { return "UIW_REAL"; }

  double Value() const;
  void SetValue(double value);

protected:
  bool Parses(const std::string& text) const override;
  int CompareRange(const std::string& text) const override;
  std::string NormalText(const std::string& text) const override;
  const char* MessageClass() const override { return "UIW_REAL"; }
};

// Made in code only (no object-table row).
class UIW_TIME : public UI_NUMBER_FIELD {
public:
  UIW_TIME(std::int16_t left, std::int16_t top, std::int16_t width, const UI_TIME& value,
           const char* range = nullptr, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return 0; }
  const char* ClassName() const override { return "UIW_TIME"; }

  UI_TIME Value() const;
  void SetValue(const UI_TIME& value);

protected:
  bool Parses(const std::string& text) const override;
  int CompareRange(const std::string& text) const override;
  std::string NormalText(const std::string& text) const override;
  const char* MessageClass() const override { return "UIW_TIME"; }
};

}  // namespace kvt
