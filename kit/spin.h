#pragma once
// UIW_SPIN_CONTROL: a number field with two arrow buttons.
//
// The spin control owns exactly one child, its inner field, whose widget it
// shows beside the arrows. An arrow, Up/Down or Page Up/Page Down in the
// field queue 1050/1051/1058/1059 to the spin control; its default handling
// sends the inner field step request 26 or 27 with the line step (the page
// step for 1058/1059), so that a program class can consume the event first
// and keep the kit from stepping.

#include <cstdint>

#include "kit/object.h"

namespace kvt {

class UIW_SPIN_CONTROL : public UI_WINDOW_OBJECT {
public:
  // Plain constructor: place in cells; the spin control takes field.
  UIW_SPIN_CONTROL(std::int16_t left, std::int16_t top, std::int16_t width, UI_WINDOW_OBJECT* field,
                   std::int32_t delta = 1, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_SPIN_CONTROL(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                   const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  ~UIW_SPIN_CONTROL() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassSpinControl; }
  const char* ClassName() const override { return "UIW_SPIN_CONTROL"; }

  UI_WINDOW_OBJECT* Field() const { return First(); }
  std::int32_t Delta() const { return delta_; }
  void SetDelta(std::int32_t delta) { delta_ = delta; }
  std::int32_t PageStep() const { return page_; }

  std::string Text() const override;
  void SetText(const char* text) override;

  struct Widgets;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void ApplyRegion() override;
  void ApplyFlags() override;

private:
  void MakePeer();
  void LayOut();

  std::int32_t delta_ = 1;
  std::int32_t page_ = 10;
  Widgets* widgets_ = nullptr;
};

}  // namespace kvt
