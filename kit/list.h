#pragma once
// UIW_COMBO_BOX and UIW_VT_LIST: containers whose entries (buttons, and in
// a list also strings) are shown by the container's own Qt widget.
//
// Ownership: the container owns its entries like any kit container; the
// entries keep their texts, values and flags, the Qt widget only shows
// them. The combo box's current item is the container's current child; a
// list's selection is the Qt list's, read through.

#include <cstdint>
#include <functional>

#include "kit/object.h"

namespace kvt {

// Kit-internal: what an entry asks of the container that shows it.
class UI_ENTRY_HOST {
public:
  virtual bool EntrySelected(const UI_WINDOW_OBJECT* entry) const = 0;
  virtual void SetEntrySelected(UI_WINDOW_OBJECT* entry, bool selected) = 0;
  // The entry's text or flags changed.
  virtual void EntryChanged(UI_WINDOW_OBJECT* entry) = 0;

protected:
  ~UI_ENTRY_HOST() = default;
};

class UIW_COMBO_BOX : public UI_WINDOW_OBJECT, public UI_ENTRY_HOST {
public:
  // Plain constructor: place in cells, lines of the drop-down list.
  UIW_COMBO_BOX(std::int16_t left, std::int16_t top, std::int16_t width, std::uint16_t rows = 6,
                std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_COMBO_BOX(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
                const UI_ITEM* userTable = nullptr);
  ~UIW_COMBO_BOX() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassComboBox; }
  const char* ClassName() const override { return "UIW_COMBO_BOX"; }

  // The current item's text (an editable combo box: the typed text).
  std::string Text() const override;
  void SetText(const char* text) override;

  bool EntrySelected(const UI_WINDOW_OBJECT* entry) const override;
  void SetEntrySelected(UI_WINDOW_OBJECT* entry, bool selected) override;
  void EntryChanged(UI_WINDOW_OBJECT* entry) override;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void CurrentChanged(UI_WINDOW_OBJECT* child) override;

private:
  void MakePeer(std::uint16_t rows, bool editable);
  // Shows the entries (all but leaving, which is on its way out) and the
  // current one in the Qt combo box.
  void Sync(const UI_WINDOW_OBJECT* leaving = nullptr);
  bool syncing_ = false;
};

class UIW_VT_LIST : public UI_WINDOW_OBJECT, public UI_ENTRY_HOST {
public:
  UIW_VT_LIST(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
              std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr);
  UIW_VT_LIST(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
              const UI_ITEM* userTable = nullptr);
  ~UIW_VT_LIST() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassVtList; }
  const char* ClassName() const override { return "UIW_VT_LIST"; }

  // Reorders the entries (a stable sort by compare, true when a comes first).
  void Sort(const std::function<bool(const UI_WINDOW_OBJECT* a, const UI_WINDOW_OBJECT* b)>& compare);
  // Deletes every entry (request 1004).
  void DeleteAll();

  bool EntrySelected(const UI_WINDOW_OBJECT* entry) const override;
  void SetEntrySelected(UI_WINDOW_OBJECT* entry, bool selected) override;
  void EntryChanged(UI_WINDOW_OBJECT* entry) override;

  struct Widget;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void CurrentChanged(UI_WINDOW_OBJECT* child) override;

private:
  void MakePeer();
  void Sync(const UI_WINDOW_OBJECT* leaving = nullptr);
  int RowOf(const UI_WINDOW_OBJECT* entry) const;
  bool syncing_ = false;
};

}  // namespace kvt
