#pragma once
// UIW_GROUP, UIW_NOTEBOOK, UIW_SCROLL_BAR and UIW_ICON.
//
// A group is a framed container; its option buttons are exclusive (a click
// selects the clicked one and clears the others), while the program may
// move the selection itself. A notebook's pages are windows with the page
// style: the current page is its current child, and a page may be taken
// out and deleted. Pages, like every child, are owned by their container.

#include <cstdint>

#include "kit/object.h"

namespace kvt {

class UIW_GROUP : public UI_WINDOW_OBJECT {
public:
  UIW_GROUP(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height, const char* text,
            std::uint16_t woFlags = 0);
  UIW_GROUP(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
            const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassGroup; }
  const char* ClassName() const override { return "UIW_GROUP"; }

protected:
  void ApplyText() override;

private:
  void MakePeer();
};

class UIW_NOTEBOOK : public UI_WINDOW_OBJECT {
public:
  UIW_NOTEBOOK(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
               const UI_ITEM* userTable = nullptr);
  ~UIW_NOTEBOOK() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassNotebook; }
  const char* ClassName() const override { return "UIW_NOTEBOOK"; }

  // Turns to page index (0 first); out of range: nothing.
  void TurnTo(int index);

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void CurrentChanged(UI_WINDOW_OBJECT* child) override;

private:
  bool syncing_ = false;
};

class UIW_SCROLL_BAR : public UI_WINDOW_OBJECT {
public:
  UIW_SCROLL_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                 const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassScrollBar; }
  const char* ClassName() const override { return "UIW_SCROLL_BAR"; }

  std::int32_t Value() const;
  void SetValue(std::int32_t value);
  bool Horizontal() const { return horizontal_; }

private:
  bool horizontal_ = false;
  std::int32_t last_ = 0;
};

class UIW_ICON : public UI_WINDOW_OBJECT {
public:
  UIW_ICON(std::int16_t left, std::int16_t top, const char* imageName, const char* title = nullptr);
  UIW_ICON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
           const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassIcon; }
  const char* ClassName() const override { return "UIW_ICON"; }
  const std::string& ImageName() const { return image_; }

protected:
  void ApplyText() override;

private:
  void MakePeer();
  std::string image_;
};

}  // namespace kvt
