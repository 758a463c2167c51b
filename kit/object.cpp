// UI_WINDOW_OBJECT: the child lists, attach and detach, lookups, flags,
// status and the peer's common state.

#include "kit/object.h"

#include <QWidget>
#include <algorithm>
#include <cassert>

#include "kit/display.h"
#include "kit/qt/peer.h"
#include "kit/record.h"
#include "kit/window.h"
#include "kit/wndmgr.h"

namespace kvt {

// Keeps the tree of window objects and mirrors it onto Qt widgets. An owner holds its active
// children in one list and subtracted ones in another, and deletes both; a subtracted object loses
// its parent link but keeps its owner until it is added elsewhere or deleted. Adding to an
// attached tree sends the load event, subtracting sends the removed event, and the base Event
// passes each on to the children. State is stored in the object first and pushed to the widget if
// there is one, so objects can be filled before their peer exists.
UI_DISPLAY* UI_WINDOW_OBJECT::display = nullptr;
UI_EVENT_MANAGER* UI_WINDOW_OBJECT::eventManager = nullptr;
UI_WINDOW_MANAGER* UI_WINDOW_OBJECT::windowManager = nullptr;

namespace {

// Used when a caller passes no table of its own. Just the pointers are stored, so the tables must
// outlive their use.
const UI_ITEM* defaultObjectTable = nullptr;
const UI_ITEM* defaultUserTable = nullptr;
UI_AUDIT_HOOK auditHook;
// The window whose layout is being built, for reports made before its
// objects know their window.
std::string loadingWindow;

// Delivers -9 once per attach and -20 once per detach, with the receiver on
// the dispatch stack so that what it puts carries it as origin.
void DeliverSynchronous(UI_WINDOW_OBJECT* obj, EVENT_TYPE type) {
  UI_DISPATCH_SCOPE scope(obj);
  obj->Event(UI_EVENT(type));
}

}  // namespace

UI_AUDIT_HOOK SetLayoutAuditHook(UI_AUDIT_HOOK hook) {
  // The former hook is handed back so that a caller can put it back afterwards.
  UI_AUDIT_HOOK old = std::move(auditHook);
  auditHook = std::move(hook);
  return old;
}

void ReportToAudit(UI_AUDIT_KIND kind, const std::string& windowName, const std::string& name) {
  if (auditHook) auditHook(kind, windowName, name);
}

UI_LOADING_WINDOW::UI_LOADING_WINDOW(const std::string& name) : previous_(loadingWindow) {
  // With nested scopes the outermost name stays in force: a window loaded within another reports
  // under the outer one. Each scope restores what it found, so scopes must end in reverse order.
  if (loadingWindow.empty()) loadingWindow = name;
}
UI_LOADING_WINDOW::~UI_LOADING_WINDOW() { loadingWindow = previous_; }

void UI_WINDOW_OBJECT::SetDefaultTables(const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  defaultObjectTable = objectTable;
  defaultUserTable = userTable;
}
const UI_ITEM* UI_WINDOW_OBJECT::DefaultObjectTable() { return defaultObjectTable; }
const UI_ITEM* UI_WINDOW_OBJECT::DefaultUserTable() { return defaultUserTable; }

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT() = default;

UI_WINDOW_OBJECT::UI_WINDOW_OBJECT(const UI_RECORD& record, const UI_ITEM* userTable)
    : text_(record.text),
      stringId_(record.stringId),
      numberId_(record.numberId),
      woFlags_(record.woFlags),
      status_(record.status),
      kitFlags_(record.kitFlags),
      helpContext_(record.helpContext),
      font_(record.font) {
  // No peer exists yet; the region is merely stored, and SetPeer applies it later.
  SetRegionCells(record.left, record.top, record.right, record.bottom);
  if (!record.userFunction.empty()) {
    const UI_ITEM* table = userTable != nullptr ? userTable : defaultUserTable;
    // The record names its function as text, and the first row with the same text wins. The table
    // must end with a kTableEnd row, since that stops the search.
    for (const UI_ITEM* row = table; row != nullptr && row->value != kTableEnd; ++row) {
      if (row->text != nullptr && record.userFunction == row->text) {
        userFunction_ = row->function;
        break;
      }
    }
    // An unresolved name does not stop construction: the object works without a user function and
    // the audit is told.
    if (userFunction_ == nullptr) {
      ReportToAudit(UI_AUDIT_KIND::UnknownFunction, loadingWindow,
                    record.stringId + " (" + record.userFunction + ")");
    }
  }
}

UI_WINDOW_OBJECT::~UI_WINDOW_OBJECT() {
  // A handler's own window is closed through the kit (deleted later), never
  // deleted while its Event runs.
  assert(eventManager == nullptr || !eventManager->IsDispatching(this));
  // Children go before the peer because Qt deletes a widget's child widgets with it; the other
  // order could free widgets that the child objects still have to delete.
  DeleteChildren();
  if (eventManager != nullptr) eventManager->Purge(this);
  delete peer_;
  // Cleared before Unlink, whose ChildRemoved call would otherwise move a deleted widget to the
  // parking widget.
  peer_ = nullptr;
  if (owner_ != nullptr) owner_->Unlink(this);
}

void UI_WINDOW_OBJECT::DeleteChildren() {
  // Tells Unlink to skip ChildRemoved and the choice of a new current child, which would be wasted
  // on a list being emptied.
  destroying_ = true;
  // Each child unlinks itself from these lists as it goes.
  while (!children_.empty()) delete children_.back();
  while (!detached_.empty()) delete detached_.back();
}

void UI_WINDOW_OBJECT::SetStringId(const char* id) { stringId_ = id == nullptr ? "" : id; }

void UI_WINDOW_OBJECT::SetText(const char* text) {
  text_ = text == nullptr ? "" : text;
  ApplyText();
}

// Searches the parent's list on each call. A subtracted object has no parent and therefore no
// neighbours, even though it still has an owner.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Next() const {
  if (parent_ == nullptr) return nullptr;
  const auto& list = parent_->children_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || ++it == list.end()) return nullptr;
  return *it;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Previous() const {
  if (parent_ == nullptr) return nullptr;
  const auto& list = parent_->children_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it == list.begin()) return nullptr;
  return *(it - 1);
}

namespace {

bool IsFrameObject(const UI_WINDOW_OBJECT* obj) {
  const auto* w = dynamic_cast<const UIW_WINDOW*>(obj);
  return w != nullptr && w->IsFrame();
}

bool IsPageObject(const UI_WINDOW_OBJECT* obj) { return (obj->KitFlags() & kKitFlagPage) != 0; }

}  // namespace

// Climbs the parent links, starting with the object itself, so a window can be its own answer.
// Page windows are passed over, and a window counts only if it is top-level or sits directly in a
// frame. A tree not yet shown may give null.
UIW_WINDOW* UI_WINDOW_OBJECT::OwningWindow() const {
  for (const UI_WINDOW_OBJECT* o = this; o != nullptr; o = o->parent_) {
    if (o->ClassId() != kClassWindow || IsPageObject(o)) continue;
    if (o->topLevel_ || (o->parent_ != nullptr && IsFrameObject(o->parent_))) {
      return const_cast<UIW_WINDOW*>(dynamic_cast<const UIW_WINDOW*>(o));
    }
  }
  return nullptr;
}

// Climbs owner links instead of parent links, so a subtracted object still finds its window. A
// window with no owner also counts here, and the object's own name is the last resort.
std::string UI_WINDOW_OBJECT::WindowName() const {
  for (const UI_WINDOW_OBJECT* o = this; o != nullptr; o = o->owner_) {
    if (o->ClassId() != kClassWindow || IsPageObject(o)) continue;
    const UI_WINDOW_OBJECT* up = o->owner_;
    if (up == nullptr || up == windowManager || IsFrameObject(up)) return o->stringId_;
  }
  return stringId_;
}

// ---- Container operations ---------------------------------------------------

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Add(UI_WINDOW_OBJECT* obj) {
  // Null and self-insertion change nothing, and adding an existing child just makes it current.
  if (obj == nullptr || obj == this) return obj;
  if (obj->parent_ == this) {
    SetCurrent(obj);
    return obj;
  }
  // Taken from wherever it was; ownership moves with it.
  if (obj->parent_ != nullptr) obj->parent_->Subtract(obj);
  if (obj->topLevel_ && windowManager != nullptr) windowManager->Subtract(obj);
  // Subtract leaves the object in its old owner's detached list. Without this step two owners
  // would hold it and both would delete it.
  if (obj->owner_ != nullptr) obj->owner_->Unlink(obj);
  children_.push_back(obj);
  obj->parent_ = this;
  obj->owner_ = this;
  ChildAdded(obj);
  if (current_ == nullptr) SetCurrent(obj);
  // The whole subtree is marked before the load event, so that anything a handler adds to it is
  // loaded at once. In an unattached tree the event waits until the tree itself is attached.
  if (attached_) {
    obj->MarkAttached(true);
    SendToSubtree(obj, kEvLoad);
  }
  return obj;
}

// Takes the object out of the active children but not out of ownership: it moves to the detached
// list and is deleted with this object unless it is added elsewhere. An object that is not a child
// is returned unchanged.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Subtract(UI_WINDOW_OBJECT* obj) {
  if (obj == nullptr || obj->parent_ != this) return obj;
  if (obj->attached_) {
    // Sent while the object is still in the list, so its handlers can still reach the parent and
    // siblings.
    SendToSubtree(obj, kEvRemoved);
    obj->MarkAttached(false);
  }
  // The -20 handler may have moved or deleted it.
  auto it = std::find(children_.begin(), children_.end(), obj);
  if (it == children_.end()) return obj;
  ChildRemoved(obj);
  const std::size_t index = static_cast<std::size_t>(it - children_.begin());
  children_.erase(it);
  detached_.push_back(obj);
  obj->parent_ = nullptr;
  if (current_ == obj) {
    UI_WINDOW_OBJECT* next = nullptr;
    // After the erase, the old index points at the following sibling. With A, B, C and B removed,
    // index 1 is now C; with C removed, index 2 is past the end and B at 1 takes over.
    if (index < children_.size()) {
      next = children_[index];
    } else if (index > 0) {
      next = children_[index - 1];
    }
    obj->status_ = static_cast<std::uint16_t>(obj->status_ & ~kStatusCurrent);
    current_ = nullptr;
    SetCurrent(next);
  }
  return obj;
}

// Ends ownership for good, for a destructor or for a move to another owner. It looks in both
// lists, sends no removed event and deletes nothing.
void UI_WINDOW_OBJECT::Unlink(UI_WINDOW_OBJECT* child) {
  // Names of objects that leave for good stay known to the audit, while one
  // listens (tests): the program keeps none, so a list refilled again and
  // again costs nothing. Each name once, and only up to the top-level
  // window, which goes with its names; the window manager lives for the run.
  if (!child->stringId_.empty() && auditHook) {
    for (UI_WINDOW_OBJECT* o = this; o != nullptr; o = o->topLevel_ ? nullptr : o->owner_) {
      if (std::find(o->everNames_.begin(), o->everNames_.end(), child->stringId_) == o->everNames_.end()) {
        o->everNames_.push_back(child->stringId_);
      }
    }
  }
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    if (!destroying_) ChildRemoved(child);
    // Looked up again because ChildRemoved is virtual, and a change to the list made there would
    // invalidate the first iterator.
    it = std::find(children_.begin(), children_.end(), child);
    const std::size_t index = static_cast<std::size_t>(it - children_.begin());
    children_.erase(it);
    if (current_ == child) {
      // Cleared first so that SetCurrent does not write to the child that is leaving.
      current_ = nullptr;
      UI_WINDOW_OBJECT* next = nullptr;
      if (index < children_.size()) {
        next = children_[index];
      } else if (index > 0) {
        next = children_[index - 1];
      }
      if (!destroying_) SetCurrent(next);
    }
  } else {
    detached_.erase(std::remove(detached_.begin(), detached_.end(), child), detached_.end());
  }
  child->parent_ = nullptr;
  child->owner_ = nullptr;
  child->attached_ = false;
}

void UI_WINDOW_OBJECT::TakeFocus() {
  // Every ancestor is told, from the inside out, so that the chain of current children leads from
  // the root down to this object. The widget gets the keyboard focus only if it is visible.
  for (UI_WINDOW_OBJECT* at = this; at->parent_ != nullptr; at = at->parent_) at->parent_->SetCurrent(at);
  if (peer_ != nullptr && peer_->isVisible()) peer_->setFocus(Qt::OtherFocusReason);
}

void UI_WINDOW_OBJECT::SetCurrent(UI_WINDOW_OBJECT* child) {
  // An object that is not a direct child is ignored; null is allowed and clears the current child.
  if (child != nullptr && std::find(children_.begin(), children_.end(), child) == children_.end()) return;
  // Setting the same child again renews its status bit, but CurrentChanged is not called.
  if (current_ == child) {
    if (child != nullptr) child->status_ = static_cast<std::uint16_t>(child->status_ | kStatusCurrent);
    return;
  }
  if (current_ != nullptr) current_->status_ = static_cast<std::uint16_t>(current_->status_ & ~kStatusCurrent);
  current_ = child;
  if (child != nullptr) child->status_ = static_cast<std::uint16_t>(child->status_ | kStatusCurrent);
  CurrentChanged(child);
}

// Delivers to obj alone; its base Event carries the event further down. An override that handles
// load or removed without calling the base therefore cuts off its children. The loadSent_ flag
// pairs the two events: no second load without a removal between, and no removal without a load.
// It changes before delivery, so a nested call from a handler does not repeat the event.
void UI_WINDOW_OBJECT::SendToSubtree(UI_WINDOW_OBJECT* obj, EVENT_TYPE type) {
  if (type == kEvLoad) {
    if (obj->loadSent_) return;
    obj->loadSent_ = true;
  } else {
    if (!obj->loadSent_) return;
    obj->loadSent_ = false;
  }
  DeliverSynchronous(obj, type);
}

void UI_WINDOW_OBJECT::MarkAttached(bool attached) {
  attached_ = attached;
  // Subtracted objects are not visited; they stay unattached.
  for (UI_WINDOW_OBJECT* c : children_) c->MarkAttached(attached);
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::GetOptional(const char* stringId) const {
  if (stringId == nullptr) return nullptr;
  // Depth first: a child's whole subtree is searched before its next sibling, so among duplicate
  // names the first in that order wins. Neither this object nor the detached ones are tested.
  for (UI_WINDOW_OBJECT* c : children_) {
    if (c->stringId_ == stringId) return c;
    if (UI_WINDOW_OBJECT* found = c->GetOptional(stringId)) return found;
  }
  return nullptr;
}

UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Get(const char* stringId) {
  UI_WINDOW_OBJECT* found = GetOptional(stringId);
  // A name that was here once and is now gone is an ordinary miss. Only a name never held is
  // reported, since that points to a mismatch between program and layout.
  if (found == nullptr && stringId != nullptr && !EverHeld(stringId)) {
    ReportToAudit(UI_AUDIT_KIND::MissingName, WindowName(), stringId);
  }
  return found;
}

// Same search order as for names, but a miss is not reported.
UI_WINDOW_OBJECT* UI_WINDOW_OBJECT::Get(std::int16_t numberId) const {
  for (UI_WINDOW_OBJECT* c : children_) {
    if (c->numberId_ == numberId) return c;
    if (UI_WINDOW_OBJECT* found = c->Get(numberId)) return found;
  }
  return nullptr;
}

bool UI_WINDOW_OBJECT::EverHeld(const std::string& name) const {
  if (std::find(everNames_.begin(), everNames_.end(), name) != everNames_.end()) return true;
  // Subtracted objects count as held, although GetOptional does not find them.
  for (const auto* list : {&children_, &detached_}) {
    for (const UI_WINDOW_OBJECT* c : *list) {
      if (c->stringId_ == name || c->EverHeld(name)) return true;
    }
  }
  return false;
}

void UI_WINDOW_OBJECT::RememberName(const std::string& name) {
  if (auditHook && std::find(everNames_.begin(), everNames_.end(), name) == everNames_.end()) {
    everNames_.push_back(name);
  }
}

// ---- Events and requests ------------------------------------------------------

EVENT_TYPE UI_WINDOW_OBJECT::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad:
    case kEvRemoved: {
      // Children may add or remove others while they load: walk a copy and
      // skip the ones that left meanwhile.
      const std::vector<UI_WINDOW_OBJECT*> list = children_;
      for (UI_WINDOW_OBJECT* c : list) {
        // A child that left is compared by address only, so one deleted meanwhile is never
        // touched. A child added to an attached object already got its load event from Add.
        if (std::find(children_.begin(), children_.end(), c) != children_.end()) SendToSubtree(c, event.type);
      }
      return event.type;
    }
    case kEvAddObject: Add(event.object); return event.type;
    case kEvRemoveObject: Subtract(event.object); return event.type;
    case kEvRedisplay:
    case kEvRegionNotice:
    case kEvChildRegionNotice:
      if (peer_ != nullptr) peer_->update();
      return event.type;
    default: break;
  }
  if (IsInputEvent(event.type) && userFunction_ != nullptr) {
    // The user function takes a modifiable event; what it changes stays in this copy and does not
    // reach the caller.
    UI_EVENT copy = event;
    return UserFunctionDispatch(copy, event.type);
  }
  return event.type;
}

void* UI_WINDOW_OBJECT::Information(std::int32_t request, void* data, std::int32_t) {
  // The request decides what data points to: 16-bit flags for the set and clear requests, a
  // std::string to fill for kInfoGetText, and a C string for kInfoSetText, where null empties the
  // text. Handled requests return data, so a null result does not prove that a request was
  // unknown.
  switch (request) {
    case kInfoSetFlags:
      if (data != nullptr) SetFlags(*static_cast<std::uint16_t*>(data));
      return data;
    case kInfoClearFlags:
      if (data != nullptr) ClearFlags(*static_cast<std::uint16_t*>(data));
      return data;
    case kInfoSetStatus:
      if (data != nullptr) SetStatus(*static_cast<std::uint16_t*>(data));
      return data;
    case kInfoClearStatus:
      if (data != nullptr) ClearStatus(*static_cast<std::uint16_t*>(data));
      return data;
    case kInfoFlagsChanged:
    case kInfoStatusChanged:
      // Pushes the stored flags to the peer again without changing them.
      ApplyFlags();
      if (peer_ != nullptr) peer_->update();
      return data;
    case kInfoGetText:
      if (data != nullptr) *static_cast<std::string*>(data) = Text();
      return data;
    case kInfoSetText: SetText(static_cast<const char*>(data)); return data;
    default: return nullptr;
  }
}

EVENT_TYPE UI_WINDOW_OBJECT::UserFunctionDispatch(UI_EVENT& event, EVENT_TYPE code) {
  if (userFunction_ == nullptr) return code;
  return userFunction_(this, event, code);
}

void UI_WINDOW_OBJECT::SetFlags(std::uint16_t bits) {
  woFlags_ = static_cast<std::uint16_t>(woFlags_ | bits);
  ApplyFlags();
}

void UI_WINDOW_OBJECT::ClearFlags(std::uint16_t bits) {
  woFlags_ = static_cast<std::uint16_t>(woFlags_ & ~bits);
  ApplyFlags();
}

// Unlike SetFlags, this leaves the peer alone; kInfoStatusChanged is the request that repaints it.
void UI_WINDOW_OBJECT::SetStatus(std::uint16_t bits) { status_ = static_cast<std::uint16_t>(status_ | bits); }
void UI_WINDOW_OBJECT::ClearStatus(std::uint16_t bits) { status_ = static_cast<std::uint16_t>(status_ & ~bits); }

void UI_WINDOW_OBJECT::SetFont(std::uint8_t font) {
  font_ = font;
  ApplyFont();
}

UI_REGION UI_WINDOW_OBJECT::Region() const { return region_; }

void UI_WINDOW_OBJECT::SetRegion(const UI_REGION& region) {
  region_ = region;
  ApplyRegion();
}

// Stores pixels without moving the peer. Right and bottom cells are included: columns 2 to 5 at 7
// pixels give left 14 and right (5 + 1) * 7 - 1 = 41, four full cells.
void UI_WINDOW_OBJECT::SetRegionCells(std::int16_t left, std::int16_t top, std::int16_t right,
                                      std::int16_t bottom) {
  if (display != nullptr) {
    region_ = display->CellsToPixels(left, top, right, bottom);
  } else {
    // No display yet: the measured default cell (7 x 24).
    region_.left = static_cast<std::int16_t>(left * 7);
    region_.top = static_cast<std::int16_t>(top * 24);
    region_.right = static_cast<std::int16_t>((right + 1) * 7 - 1);
    region_.bottom = static_cast<std::int16_t>((bottom + 1) * 24 - 1);
  }
}

// ---- Peer -------------------------------------------------------------------

void UI_WINDOW_OBJECT::SetPeer(QWidget* widget) {
  peer_ = widget;
  // Null only forgets the widget; it is not deleted here.
  if (widget == nullptr) return;
  SetWidgetObject(widget, this);
  // A QWidget without a parent would show as a window of its own, so it waits in the parking
  // widget until ChildAdded gives it a host.
  if (widget->parentWidget() == nullptr) widget->setParent(ParkingWidget());
  ApplyFlags();
  ApplyFont();
  ApplyRegion();
}

void UI_WINDOW_OBJECT::ChildAdded(UI_WINDOW_OBJECT* child) {
  QWidget* host = ChildHost();
  if (child->peer_ == nullptr || host == nullptr) return;
  UI_PEER_WRITE guard;
  child->peer_->setParent(host);
  // Qt hides a widget and moves it to the origin when its parent changes, so position and
  // visibility must be set after setParent.
  child->ApplyRegion();
  child->peer_->show();
}

void UI_WINDOW_OBJECT::ChildRemoved(UI_WINDOW_OBJECT* child) {
  if (child->peer_ == nullptr) return;
  UI_PEER_WRITE guard;
  // Parked rather than left in place, because Qt would delete it along with its old host while the
  // object can still be added elsewhere.
  child->peer_->setParent(ParkingWidget());
}

void UI_WINDOW_OBJECT::CurrentChanged(UI_WINDOW_OBJECT*) {}

void UI_WINDOW_OBJECT::ApplyFlags() {
  if (peer_ == nullptr) return;
  UI_PEER_WRITE guard;
  peer_->setEnabled((woFlags_ & kFlagNonSelectable) == 0);
}

void UI_WINDOW_OBJECT::ApplyRegion() {
  if (peer_ == nullptr) return;
  UI_PEER_WRITE guard;
  // Empty or inverted regions still give a widget of at least one pixel each way.
  peer_->setGeometry(region_.left, region_.top, std::max(1, region_.Width()), std::max(1, region_.Height()));
}

void UI_WINDOW_OBJECT::ApplyFont() {
  // Without a display the font number is just kept, and a later ApplyFont call has to set it.
  if (peer_ == nullptr || display == nullptr) return;
  peer_->setFont(display->Font(font_));
}

std::string WithoutMnemonic(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and copies the next character as it is: "&File" gives "File" and "A && B"
    // gives "A & B". An ampersand at the very end stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace kvt
