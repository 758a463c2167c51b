#pragma once
// UI_WINDOW_OBJECT: the base of every kit object (fields, menus, windows),
// with its child list, flags, status and peer; UI_ITEM and the object and
// user tables; the layout audit hook.
//
// Ownership: a container owns its children, attached or detached. Subtract
// never deletes: a subtracted object stays owned by the container it was
// taken from until it is added elsewhere (ownership moves with it) or is
// deleted (it unlinks itself). Destroying a container destroys its children,
// last to first, then its own peer. Deleting an attached object detaches it
// quietly (no -20): by then the derived part is gone. Qt never deletes a
// kit peer; the kit deletes peers itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/codes.h"
#include "kit/event.h"

class QWidget;
class QAction;

namespace kvt {

class C_DATA_FILE;
class UI_DISPLAY;
class UI_EVENT_MANAGER;
class UI_WINDOW_MANAGER;
class UI_WINDOW_OBJECT;
class UIW_WINDOW;
struct UI_ITEM;
struct UI_RECORD;

using UI_FACTORY = UI_WINDOW_OBJECT* (*)(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                         const UI_ITEM* objectTable, const UI_ITEM* userTable);
using UI_USER_FUNCTION = EVENT_TYPE (*)(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code);

struct UI_ITEM {
  std::int32_t value;         // class or function identifier; -1 ends the table
  UI_FACTORY factory;         // object table rows
  UI_USER_FUNCTION function;  // user table rows
  const char* text;           // class name, function name
  std::uint16_t flags;
};
inline constexpr std::int32_t kTableEnd = -1;

// What the layout audit hears: a lookup by name that found nothing although
// no object of that name was ever in the window, a window whose layout could
// not be loaded, an unknown class id or user-function name.
enum class UI_AUDIT_KIND { MissingName, LoadFailed, UnknownClass, UnknownFunction, NullObject };
using UI_AUDIT_HOOK =
    std::function<void(UI_AUDIT_KIND kind, const std::string& windowName, const std::string& name)>;
// Returns the hook it replaces; an empty hook reports nothing.
UI_AUDIT_HOOK SetLayoutAuditHook(UI_AUDIT_HOOK hook);
void ReportToAudit(UI_AUDIT_KIND kind, const std::string& windowName, const std::string& name);
// Names the window being built while it lives (the outermost one counts).
class UI_LOADING_WINDOW {
public:
  explicit UI_LOADING_WINDOW(const std::string& name);
  ~UI_LOADING_WINDOW();
  UI_LOADING_WINDOW(const UI_LOADING_WINDOW&) = delete;
  UI_LOADING_WINDOW& operator=(const UI_LOADING_WINDOW&) = delete;

private:
  std::string previous_;
};

class UI_WINDOW_OBJECT {
public:
  // The running application's objects (null without one).
  static UI_DISPLAY* display;
  static UI_EVENT_MANAGER* eventManager;
  static UI_WINDOW_MANAGER* windowManager;

  // The program's object and user tables; constructors given null use them.
  static void SetDefaultTables(const UI_ITEM* objectTable, const UI_ITEM* userTable);
  static const UI_ITEM* DefaultObjectTable();
  static const UI_ITEM* DefaultUserTable();

  UI_WINDOW_OBJECT();
  // Takes the common fields (identifiers, flags, status, region in cells,
  // font, user function, help context, text) from a stored record; a null
  // userTable means the program's.
  UI_WINDOW_OBJECT(const UI_RECORD& record, const UI_ITEM* userTable);
  virtual ~UI_WINDOW_OBJECT();
  UI_WINDOW_OBJECT(const UI_WINDOW_OBJECT&) = delete;
  UI_WINDOW_OBJECT& operator=(const UI_WINDOW_OBJECT&) = delete;

  virtual EVENT_TYPE Event(const UI_EVENT& event);
  virtual void* Information(std::int32_t request, void* data, std::int32_t objectId = 0);
  // The kit base class's identifier and name; program classes report their base's.
  virtual std::uint16_t ClassId() const { return 0; }
  virtual const char* ClassName() const { return "UI_WINDOW_OBJECT"; }

  const char* StringId() const { return stringId_.c_str(); }
  void SetStringId(const char* id);
  std::int16_t NumberId() const { return numberId_; }
  void SetNumberId(std::int16_t id) { numberId_ = id; }

  // ---- Text (requests 11 and 12) ----------------------------------------
  virtual std::string Text() const { return text_; }
  virtual void SetText(const char* text);

  // ---- Tree ----------------------------------------------------------------
  // The container this object is attached to (null when detached or top level).
  UI_WINDOW_OBJECT* Parent() const { return parent_; }
  UI_WINDOW_OBJECT* Next() const;
  UI_WINDOW_OBJECT* Previous() const;
  // The nearest window above (or this) that is attached directly to the
  // window manager or to a frame; notebook pages do not count. Null for an
  // object outside any attached window.
  UIW_WINDOW* OwningWindow() const;
  // True when this object is under a window attached to the window manager.
  bool IsAttached() const { return attached_; }
  // The owning container, also while detached (kit-internal).
  UI_WINDOW_OBJECT* OwnerForKit() const { return owner_; }
  // True for a window attached directly to the window manager.
  bool IsTopLevel() const { return topLevel_; }

  // ---- Container operations (every object can hold children) -------------
  // Appends obj (already a child: makes it current, nothing else). Taken
  // from another container first. Under an attached container the subtree
  // gets -9 synchronously. Returns obj.
  virtual UI_WINDOW_OBJECT* Add(UI_WINDOW_OBJECT* obj);
  // Detaches obj (attached: -20 to its subtree first). obj stays owned by
  // this container. Absent: nothing. Returns obj.
  virtual UI_WINDOW_OBJECT* Subtract(UI_WINDOW_OBJECT* obj);
  UI_WINDOW_OBJECT* First() const { return children_.empty() ? nullptr : children_.front(); }
  UI_WINDOW_OBJECT* Last() const { return children_.empty() ? nullptr : children_.back(); }
  UI_WINDOW_OBJECT* Current() const { return current_; }
  const std::vector<UI_WINDOW_OBJECT*>& Children() const { return children_; }
  // Pre-order over all descendants, first match. A miss on a name that was
  // never in this window is reported to the audit hook.
  UI_WINDOW_OBJECT* Get(const char* stringId);
  UI_WINDOW_OBJECT* GetOptional(const char* stringId) const;
  UI_WINDOW_OBJECT* Get(std::int16_t numberId) const;
  // Makes the object current along its parents and gives its widget the
  // keyboard focus (when shown), as a window does that sends the user back
  // to a field it refused.
  void TakeFocus();

  // ---- Place (pixels, relative to the parent's client area) --------------
  UI_REGION Region() const;
  virtual void SetRegion(const UI_REGION& region);

  // ---- User function -------------------------------------------------------
  UI_USER_FUNCTION UserFunction() const { return userFunction_; }
  void SetUserFunction(UI_USER_FUNCTION fn) { userFunction_ = fn; }
  // Calls the user function (none: returns code).
  EVENT_TYPE UserFunctionDispatch(UI_EVENT& event, EVENT_TYPE code);

  // ---- Flags and status ------------------------------------------------
  std::uint16_t Flags() const { return woFlags_; }
  void SetFlags(std::uint16_t bits);
  void ClearFlags(std::uint16_t bits);
  virtual std::uint16_t Status() const { return status_; }
  virtual void SetStatus(std::uint16_t bits);
  virtual void ClearStatus(std::uint16_t bits);
  std::uint16_t KitFlags() const { return kitFlags_; }
  void SetKitFlags(std::uint16_t bits) { kitFlags_ = bits; }
  bool Utf8Text() const { return (kitFlags_ & kKitFlagUtf8Text) != 0; }
  // Set before the object is given its text: what the peer shows is not
  // converted again.
  void SetUtf8Text(bool on) {
    kitFlags_ = static_cast<std::uint16_t>(on ? (kitFlags_ | kKitFlagUtf8Text) : (kitFlags_ & ~kKitFlagUtf8Text));
  }

  std::uint16_t HelpContext() const { return helpContext_; }
  void SetHelpContext(std::uint16_t context) { helpContext_ = context; }
  std::uint8_t Font() const { return font_; }
  void SetFont(std::uint8_t font);

  // ---- The peer (kit-internal; Qt types stay opaque here) ----------------
  // The widget the kit made for this object, owned by it (may be null: items
  // shown by their container's widget, frame controls, timers).
  QWidget* Peer() const { return peer_; }
  // The widget that children's peers are placed in (a window's client).
  virtual QWidget* ChildHost() const { return peer_; }
  // The name of the window that this object belongs to, for audit reports.
  std::string WindowName() const;
  // Bookkeeping only: makes child current (status 0x0002 follows), no
  // events, no reordering (the focus tracker, the kit's widgets).
  void SetCurrent(UI_WINDOW_OBJECT* child);
  // Destroys the children (last to first, detached ones too). A derived
  // class whose destructor deletes widgets of its own calls this first.
  void DeleteChildren();

protected:
  // Installs the peer; the object deletes it after its children.
  void SetPeer(QWidget* widget);
  // Hooks for derived classes, called after the kit's bookkeeping.
  virtual void ChildAdded(UI_WINDOW_OBJECT* child);    // default: reparents its peer into ChildHost()
  virtual void ChildRemoved(UI_WINDOW_OBJECT* child);  // default: parks its peer
  virtual void CurrentChanged(UI_WINDOW_OBJECT* child);
  // Flags, region or font changed: bring the peer up to date.
  virtual void ApplyFlags();
  virtual void ApplyRegion();
  virtual void ApplyFont();
  // The text changed (SetText): show it.
  virtual void ApplyText() {}
  // Builds children from a record (the loader; one function for every container).
  // Null tables mean the program's, so containers pass on what they were given.
  void BuildChildren(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable,
                     const UI_ITEM* userTable);
  // Sends event to obj and its subtree, parents first (-9 and -20).
  static void SendToSubtree(UI_WINDOW_OBJECT* obj, EVENT_TYPE type);
  void MarkAttached(bool attached);
  // Removes child from the lists without events (destructor, ownership moves).
  void Unlink(UI_WINDOW_OBJECT* child);
  // Names once part of this subtree (the audit's "ever there").
  void RememberName(const std::string& name);
  bool EverHeld(const std::string& name) const;
  UI_WINDOW_OBJECT* Owner() const { return owner_; }
  void SetRegionCells(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);

  std::string text_;
  UI_REGION region_{};
  std::vector<UI_WINDOW_OBJECT*> children_;  // attached, in order (the tab order)
  std::vector<UI_WINDOW_OBJECT*> detached_;  // subtracted, still owned

private:
  friend class UI_WINDOW_MANAGER;
  friend class UIW_WINDOW;

  std::string stringId_;
  std::int16_t numberId_ = 0;
  std::uint16_t woFlags_ = 0;
  std::uint16_t status_ = 0;
  std::uint16_t kitFlags_ = 0;
  std::uint16_t helpContext_ = 0;
  std::uint8_t font_ = 0;
  UI_USER_FUNCTION userFunction_ = nullptr;
  UI_WINDOW_OBJECT* parent_ = nullptr;  // attached container
  UI_WINDOW_OBJECT* owner_ = nullptr;   // owning container (attached or detached)
  UI_WINDOW_OBJECT* current_ = nullptr;
  bool attached_ = false;
  bool topLevel_ = false;  // attached to the window manager
  bool loadSent_ = false;  // -9 delivered since the last attach
  bool destroying_ = false;
  std::vector<std::string> everNames_;
  QWidget* peer_ = nullptr;
};

// Answers kInfoGetValue and kInfoSetValue for an object whose value is a T
// (its Value() and SetValue()); a get without a place to put it gives null.
template <class T, class Object>
void* ExchangeValue(Object& object, std::int32_t request, void* data) {
  if (request == kInfoGetValue) {
    if (data == nullptr) return nullptr;
    *static_cast<T*>(data) = object.Value();
    return data;
  }
  if (data != nullptr) object.SetValue(*static_cast<const T*>(data));
  return data;
}

// A button's or menu entry's text as it reads, without the '&' that marks
// its mnemonic ("&&" is one '&'): for messages and printouts that name it.
std::string WithoutMnemonic(const std::string& text);

// Latin-1 bytes to and from the peers' text (implemented in kit/qt).
}  // namespace kvt
