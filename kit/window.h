#pragma once
// UIW_WINDOW: top-level windows, the MDI frame, MDI children, notebook pages
// and never-attached windows; the title and frame controls.
//
// Ownership: a window owns its children (kit/object.h). The window manager
// owns the top-level windows added to it, a frame its MDI children. Closing a
// window is subtract plus delete unless it is marked no-destroy; then close
// only subtracts and its creator deletes it. A window being dispatched is
// deleted when the dispatch unwinds.

#include <cstdint>
#include <string>

#include "kit/object.h"

class QEvent;
class QKeyEvent;
class QMdiSubWindow;
class QObject;

namespace kvt {

class UIW_BUTTON;

// The object is a window (the kit's own, or a program window built on it).
bool IsWindowObject(const UI_WINDOW_OBJECT* obj);

class UIW_WINDOW : public UI_WINDOW_OBJECT {
public:
  // Loads the window called name ("~UIW_WINDOW~<name>") from file, or from
  // the window manager's default data file. A missing object, a decode error
  // or a root that is not a window sets status 0x0200 and leaves the window
  // empty. Null tables: the defaults (SetDefaultTables).
  explicit UIW_WINDOW(const char* name, C_DATA_FILE* file = nullptr, const UI_ITEM* objectTable = nullptr,
                      const UI_ITEM* userTable = nullptr);
  // A window from a stored record (a notebook page, or a window inside a
  // window's record).
  UIW_WINDOW(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable, const UI_ITEM* userTable);
  // A plain window in character cells (left, top, width, height).
  UIW_WINDOW(int left, int top, int width, int height, std::uint16_t woFlags = 0, std::uint16_t helpContext = 0);
  ~UIW_WINDOW() override;

  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  std::uint16_t ClassId() const override { return kClassWindow; }
  const char* ClassName() const override { return "UIW_WINDOW"; }

  UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* obj) override;
  UI_WINDOW_OBJECT* Subtract(UI_WINDOW_OBJECT* obj) override;

  // The title text (the UIW_TITLE child's, number id -5).
  std::string Title() const;
  void SetTitle(const char* text);
  // The window's text is its title.
  std::string Text() const override { return Title(); }
  void SetText(const char* text) override { SetTitle(text); }

  // The client rectangle in its own coordinates; for a frame, the MDI area.
  UI_REGION ClientRegion() const;
  void SetRegion(const UI_REGION& region) override;

  void SetNoDestroyOnClose(bool on);
  bool NoDestroyOnClose() const;
  bool IsFrame() const;
  bool IsPage() const;
  bool IsModal() const;
  // The name it was loaded by (the string identifier of its root record).
  const std::string& LayoutName() const { return layoutName_; }

  // Closes the window the way the kit does: -20 to its subtree, taken off
  // its container, deleted unless no-destroy (later, while it dispatches).
  void Close();

  // A frame's current MDI child window (null when none or not a frame).
  UIW_WINDOW* CurrentChildWindow() const;

  // The kit-internal widgets (opaque here).
  QWidget* ChildHost() const override;
  QWidget* TopWidget() const;

  struct Peers;

protected:
  void ChildAdded(UI_WINDOW_OBJECT* child) override;
  void ChildRemoved(UI_WINDOW_OBJECT* child) override;
  void ApplyRegion() override;
  void ApplyFlags() override;
  void CurrentChanged(UI_WINDOW_OBJECT* child) override;

private:
  friend class UI_WINDOW_MANAGER;
  friend class UIW_TITLE;
  void MakePeers();
  void BecomeTopLevel();
  void ShowTopLevel();
  void LeaveTopLevel();
  void ShowTitle();
  void ReadRegionBack();
  void MoveToEnd(UI_WINDOW_OBJECT* child);
  void SubWindowActivated(QMdiSubWindow* sub);
  bool FilterEvent(QObject* watched, QEvent* event);
  bool KeyPressed(QKeyEvent* key);
  // What the close box does: -11, -511 through the frame, or 1011 for a frame.
  void AskToClose();
  // The enabled push button of this window (pages included, other windows
  // not) that sends value; null when there is none.
  UIW_BUTTON* ButtonSending(std::int32_t value) const;
  void Minimise(bool on);
  UI_WINDOW_OBJECT* TitleObject() const;
  // Puts the window into / out of its frame's MDI area.
  void EnterMdi(UIW_WINDOW* child);
  void LeaveMdi(UIW_WINDOW* child);
  void LoadFromRecord(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable,
                      const UI_ITEM* userTable);

  std::string layoutName_;
  Peers* peers_ = nullptr;
  bool minimizeBox_ = true;
  bool maximizeBox_ = true;
};

// Title and frame controls: no widget of their own; they set the window's
// title and its Qt window flags.
class UIW_TITLE : public UI_WINDOW_OBJECT {
public:
  explicit UIW_TITLE(const char* text);
  UIW_TITLE(const UI_RECORD& record, const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassTitle; }
  const char* ClassName() const override { return "UIW_TITLE"; }

protected:
  void ApplyText() override;
};

class UIW_BORDER : public UI_WINDOW_OBJECT {
public:
  UIW_BORDER() = default;
  UIW_BORDER(const UI_RECORD& record, const UI_ITEM* userTable) : UI_WINDOW_OBJECT(record, userTable) {}
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassBorder; }
  const char* ClassName() const override { return "UIW_BORDER"; }
};

class UIW_MINIMIZE_BUTTON : public UI_WINDOW_OBJECT {
public:
  UIW_MINIMIZE_BUTTON() = default;
  UIW_MINIMIZE_BUTTON(const UI_RECORD& record, const UI_ITEM* userTable) : UI_WINDOW_OBJECT(record, userTable) {}
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassMinimizeButton; }
  const char* ClassName() const override { return "UIW_MINIMIZE_BUTTON"; }
};

class UIW_MAXIMIZE_BUTTON : public UI_WINDOW_OBJECT {
public:
  UIW_MAXIMIZE_BUTTON() = default;
  UIW_MAXIMIZE_BUTTON(const UI_RECORD& record, const UI_ITEM* userTable) : UI_WINDOW_OBJECT(record, userTable) {}
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassMaximizeButton; }
  const char* ClassName() const override { return "UIW_MAXIMIZE_BUTTON"; }
};

class UIW_SYSTEM_BUTTON : public UI_WINDOW_OBJECT {
public:
  UIW_SYSTEM_BUTTON() = default;
  UIW_SYSTEM_BUTTON(const UI_RECORD& record, const UI_ITEM* userTable) : UI_WINDOW_OBJECT(record, userTable) {}
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return kClassSystemButton; }
  const char* ClassName() const override { return "UIW_SYSTEM_BUTTON"; }
};

// The inert geometry classes: a file may hold them, nothing uses them.
class UI_INERT_OBJECT : public UI_WINDOW_OBJECT {
public:
  UI_INERT_OBJECT(const UI_RECORD& record, const UI_ITEM* userTable)
      : UI_WINDOW_OBJECT(record, userTable), classId_(record.classId) {}
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  std::uint16_t ClassId() const override { return classId_; }
  const char* ClassName() const override;

private:
  std::uint16_t classId_;
};

}  // namespace kvt
