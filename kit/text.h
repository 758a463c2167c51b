#pragma once
// UIW_PROMPT, UIW_STRING, UIW_FORMATTED_STRING and UIW_TEXT: labels and the
// one-line and many-line text fields.
//
// Typed text lives in the Qt widget and is read through; the kit object
// keeps only what Qt has no notion of. A string inside a vertical list is
// an entry of the list's widget and has no widget of its own.

#include <cstdint>
#include <string>

#include "kit/object.h"

namespace kvt {

class UIW_PROMPT : public UI_WINDOW_OBJECT {
public:
  UIW_PROMPT(std::int16_t left, std::int16_t top, const char* text, std::uint16_t woFlags = 0);
  UIW_PROMPT(std::int16_t left, std::int16_t top, std::int16_t width, const char* text, std::uint16_t woFlags = 0);
  UIW_PROMPT(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
             const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassPrompt; }
  const char* ClassName() const override { return "UIW_PROMPT"; }

protected:
  void ApplyText() override;

private:
  void MakePeer();
};

class UIW_STRING : public UI_WINDOW_OBJECT {
public:
  // Plain constructor: place in cells, one row; maxLength 0: no limit.
  UIW_STRING(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
             std::uint16_t maxLength = 0, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_STRING(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
             const UI_ITEM* userTable = nullptr);
  ~UIW_STRING() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  std::uint16_t ClassId() const override { return kClassString; }
  const char* ClassName() const override { return "UIW_STRING"; }

  std::string Text() const override;
  std::uint16_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::uint16_t length);
  bool ViewOnly() const { return (KitFlags() & kKitFlagViewOnly) != 0; }
  void SetViewOnly(bool on);

  // Kit-internal: a vertical list took this string as an entry.
  void BecomeEntry();
  bool IsEntry() const { return entry_; }

protected:
  void ApplyText() override;
  void ApplyFlags() override;
  // Writes text into the widget without making events.
  void ShowText(const std::string& text);
  void MakePeer();

private:
  std::uint16_t maxLength_ = 0;
  bool entry_ = false;
};

class UIW_FORMATTED_STRING : public UIW_STRING {
public:
  UIW_FORMATTED_STRING(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                       const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassFormattedString; }
  const char* ClassName() const override { return "UIW_FORMATTED_STRING"; }

  const std::string& Mask() const { return mask_; }
  // The text with the mask's literals, as shown ("123-45678").
  std::string Text() const override;
  // Only the characters typed into the input places ("12345678").
  std::string Data() const;

protected:
  void ApplyText() override;

private:
  std::string mask_;
};

class UIW_TEXT : public UI_WINDOW_OBJECT {
public:
  UIW_TEXT(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height, const char* text,
           std::uint16_t maxLength = 0, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_TEXT(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
           const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassText; }
  const char* ClassName() const override { return "UIW_TEXT"; }

  std::string Text() const override;
  std::uint16_t MaxLength() const { return maxLength_; }
  void SetViewOnly(bool on);

protected:
  void ApplyText() override;

private:
  void MakePeer();
  std::uint16_t maxLength_ = 0;
};

}  // namespace kvt
