#pragma once
// UIW_BUTTON: push, check, option and tool-bar buttons, and the entries of
// combo boxes and vertical lists.
//
// A button in a combo box or list has no widget of its own: its container's
// widget shows it, and its selected state is the container's. Elsewhere the
// button owns its Qt button. After a user's select the button's handling
// runs its user function and then, with the send-message flag, puts its
// value as an event to its owning window.

#include <cstdint>

#include "kit/object.h"

namespace kvt {

class UIW_BUTTON : public UI_WINDOW_OBJECT {
public:
  // Plain constructor: place in cells, one row high.
  UIW_BUTTON(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
             std::uint16_t buttonFlags = 0, std::int32_t value = 0, UI_USER_FUNCTION userFunction = nullptr,
             std::uint8_t style = kButtonPush);
  // Load constructor.
  UIW_BUTTON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
             const UI_ITEM* userTable = nullptr);
  ~UIW_BUTTON() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  std::uint16_t ClassId() const override { return kClassButton; }
  const char* ClassName() const override { return "UIW_BUTTON"; }

  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t value) { value_ = value; }
  std::uint16_t ButtonFlags() const { return buttonFlags_; }
  void SetButtonFlags(std::uint16_t flags) { buttonFlags_ = flags; }
  std::uint8_t Style() const { return style_; }

  // Status 0x0008 is read from and written to the Qt state of check and
  // option buttons and of list entries.
  std::uint16_t Status() const override;
  void SetStatus(std::uint16_t bits) override;
  void ClearStatus(std::uint16_t bits) override;

  // Kit-internal: a combo box or list took this button as an entry; its own
  // widget goes.
  void BecomeEntry();

protected:
  void ApplyText() override;
  void ApplyFlags() override;

private:
  void MakePeer();

  std::int32_t value_ = 0;
  std::uint16_t buttonFlags_ = 0;
  std::uint8_t style_ = kButtonPush;
  bool entry_ = false;
};

}  // namespace kvt
