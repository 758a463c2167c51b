#pragma once
// The menu classes, UIW_TOOL_BAR and UIW_STATUS_BAR of an MDI frame.
//
// UIW_PULL_DOWN_MENU is the frame's menu bar (a QMenuBar peer); its
// children are UIW_PULL_DOWN_ITEMs, each owning the QMenu it drops down.
// Menu entries are UIW_POP_UP_ITEMs (each owns its QAction; no widget) and
// UIW_POP_UP_MENUs (sub-menus, owning their QMenu). The Qt menus always show
// the kit children in child order: items that the program takes out
// (Subtract) leave the menu and come back where they are added (at the end).
// Choosing an item puts its value, targeted at the item's owning window.
//
// Tool and status bars hold a strip widget in which their fields sit at
// their layout places; the tool bar's buttons take no focus.

#include <cstdint>

#include "kit/object.h"

class QMenu;
class QAction;

namespace kvt {

class UIW_POP_UP_ITEM : public UI_WINDOW_OBJECT {
public:
  // Plain constructor (the Window menu's entries); style kItemPlain or kItemSeparator.
  UIW_POP_UP_ITEM(const char* text, std::int32_t value, std::uint8_t style = kItemPlain,
                  const char* shortcut = nullptr);
  UIW_POP_UP_ITEM(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                  const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  ~UIW_POP_UP_ITEM() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassPopUpItem; }
  const char* ClassName() const override { return "UIW_POP_UP_ITEM"; }

  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t value) { value_ = value; }
  bool IsSeparator() const { return style_ == kItemSeparator; }
  // Kit-internal: the action the menus show.
  QAction* Action() const { return action_; }

protected:
  void ApplyText() override;
  void ApplyFlags() override;

private:
  void MakeAction(const std::string& shortcut);
  std::int32_t value_ = 0;
  std::uint8_t style_ = kItemPlain;
  QAction* action_ = nullptr;
};

// What the pull-down items and pop-up menus share: a QMenu that shows their
// children in order.
class UI_MENU_CONTAINER : public UI_WINDOW_OBJECT {
public:
  UI_MENU_CONTAINER();
  UI_MENU_CONTAINER(const UI_RECORD& record, const UI_ITEM* userTable);
  ~UI_MENU_CONTAINER() override;
  // Kit-internal: the Qt menu and the action that shows it in its parent.
  QMenu* Menu() const { return menu_; }
  QAction* MenuAction() const;
  // The first entry (at any depth) whose value is value.
  UIW_POP_UP_ITEM* FindByValue(std::int32_t value) const;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void ApplyText() override;
  void ApplyFlags() override;
  void Sync();

private:
  QMenu* menu_ = nullptr;
};

class UIW_PULL_DOWN_ITEM : public UI_MENU_CONTAINER {
public:
  explicit UIW_PULL_DOWN_ITEM(const char* text);
  UIW_PULL_DOWN_ITEM(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                     const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassPullDownItem; }
  const char* ClassName() const override { return "UIW_PULL_DOWN_ITEM"; }
};

class UIW_POP_UP_MENU : public UI_MENU_CONTAINER {
public:
  explicit UIW_POP_UP_MENU(const char* text);
  UIW_POP_UP_MENU(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                  const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassPopUpMenu; }
  const char* ClassName() const override { return "UIW_POP_UP_MENU"; }
};

class UIW_PULL_DOWN_MENU : public UI_WINDOW_OBJECT {
public:
  UIW_PULL_DOWN_MENU();
  UIW_PULL_DOWN_MENU(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                     const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  ~UIW_PULL_DOWN_MENU() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassPullDownMenu; }
  const char* ClassName() const override { return "UIW_PULL_DOWN_MENU"; }

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void ApplyRegion() override {}

private:
  void Sync();
};

// A bar whose fields sit in a strip widget at their layout places.
class UI_STRIP_BAR : public UI_WINDOW_OBJECT {
public:
  UI_STRIP_BAR(const UI_RECORD* record, const UI_ITEM* userTable);
  QWidget* ChildHost() const override { return strip_; }

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ApplyRegion() override {}
  // Grows the strip to hold every field.
  void FitStrip();
  QWidget* strip_ = nullptr;
};

class UIW_TOOL_BAR : public UI_STRIP_BAR {
public:
  UIW_TOOL_BAR();
  UIW_TOOL_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
               const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassToolBar; }
  const char* ClassName() const override { return "UIW_TOOL_BAR"; }
  ~UIW_TOOL_BAR() override;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
};

class UIW_STATUS_BAR : public UI_STRIP_BAR {
public:
  UIW_STATUS_BAR();
  UIW_STATUS_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                 const UI_ITEM* objectTable = nullptr, const UI_ITEM* userTable = nullptr);
  ~UIW_STATUS_BAR() override;
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassStatusBar; }
  const char* ClassName() const override { return "UIW_STATUS_BAR"; }
};

}  // namespace kvt
