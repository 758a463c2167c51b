// UIW_WINDOW: the window's peers (a plain client, the MDI frame, the MDI
// sub-window around a child), its close box, activation and moves, and the
// loader that builds a window from its stored record.

#include "kit/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "kit/button.h"
#include "kit/display.h"
#include "kit/qt/peer.h"
#include "kit/record.h"
#include "kit/wndmgr.h"
#include "resfile/datafile.h"

namespace kvt {

// Gives kit windows their Qt widgets and keeps the two in step. A window is built from a stored
// record or from cell coordinates, gets its peer widget before its children, and starts on a
// parking widget until it becomes top level or enters a frame's MDI area. User actions reach
// FilterEvent, which mostly queues kit events; Event acts on them later, so a window is not torn
// down inside a Qt callback. Code that changes widgets itself holds a UI_PEER_WRITE, which the
// filter checks to tell the kit's changes from the user's. BuildChildren, at the end, turns child
// records into objects through a class table.
struct UIW_WINDOW::Peers {
  // Watches the window's top widget (or its MDI sub-window): the close box,
  // activation, the user's moves and minimising. It only queues events.
  struct Filter : QObject {
    explicit Filter(UIW_WINDOW* w) : window(w) {}
    bool eventFilter(QObject* watched, QEvent* e) override { return window->FilterEvent(watched, e); }
    UIW_WINDOW* window;
  };

  QMainWindow* main = nullptr;   // frame only
  QMdiArea* mdi = nullptr;       // frame only
  QMdiSubWindow* sub = nullptr;  // while an MDI child
  // Has no QObject parent, so the window's destructor deletes it. It is also the context of the
  // subWindowActivated connection, which Qt drops when the filter dies.
  Filter* filter = nullptr;
};

bool IsWindowObject(const UI_WINDOW_OBJECT* obj) { return obj != nullptr && obj->ClassId() == kClassWindow; }

namespace {

// Page events count down from the base: kEvPageBase through kEvPageBase - 99 pass, kEvPageBase -
// 100 does not.
bool IsPageEvent(EVENT_TYPE type) { return type <= kEvPageBase && type > kEvPageBase - 100; }

// Searches depth first, so a notebook nested in an early child is found before one that is a later
// direct child. Null when there is none.
UI_WINDOW_OBJECT* FirstNotebookUnder(const UI_WINDOW_OBJECT* container) {
  for (UI_WINDOW_OBJECT* child : container->Children()) {
    if (child->ClassId() == kClassNotebook) return child;
    if (UI_WINDOW_OBJECT* found = FirstNotebookUnder(child)) return found;
  }
  return nullptr;
}

// The notebook a page event is for: the one that holds the pressed button,
// else the window's first one.
UI_WINDOW_OBJECT* NotebookFor(const UIW_WINDOW* window, const UI_EVENT& event) {
  const UI_WINDOW_OBJECT* pressed = event.object != nullptr ? event.object : event.origin;
  // The walk stops below the window itself, so a notebook that contains this window is not picked.
  // With no pressed object the loop is skipped and the search from the window decides.
  for (const UI_WINDOW_OBJECT* at = pressed; at != nullptr && at != window; at = at->Parent()) {
    if (at->ClassId() == kClassNotebook) return const_cast<UI_WINDOW_OBJECT*>(at);
  }
  return FirstNotebookUnder(window);
}

}  // namespace

// ---- Construction -------------------------------------------------------------

UIW_WINDOW::UIW_WINDOW(const char* name, C_DATA_FILE* file, const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  layoutName_ = name == nullptr ? "" : name;
  SetStringId(layoutName_.c_str());
  if (file == nullptr && windowManager != nullptr) file = windowManager->DefaultDataFile();
  UI_RECORD root;
  // Starts as a failure, so a missing file or an empty name takes the same error path as a record
  // that cannot be decoded.
  std::int16_t error = kRecordReadFailed;
  if (file != nullptr && !layoutName_.empty()) {
    const std::string path = std::string(kWindowDirectory) + "~" + layoutName_;
    C_DATA_FILE_OBJECT object(file, path.c_str(), kWindowObjectId);
    error = DecodeWindow(object, root);
  }
  // A record of another class counts as a failed load too. The window still gets its peers, so the
  // caller holds an object with a widget and finds the failure in its status.
  if (error != 0 || RecordBaseClass(root.classId) != kClassWindow) {
    SetStatus(kStatusReadError);
    ReportToAudit(UI_AUDIT_KIND::LoadFailed, layoutName_, layoutName_);
    MakePeers();
    return;
  }
  LoadFromRecord(root, file, objectTable, userTable);
}

// layoutName_ is still empty here, so LoadFromRecord takes the record's string id as the layout
// name.
UIW_WINDOW::UIW_WINDOW(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable,
                       const UI_ITEM* userTable) {
  LoadFromRecord(record, file, objectTable, userTable);
}

UIW_WINDOW::UIW_WINDOW(int left, int top, int width, int height, std::uint16_t woFlags,
                       std::uint16_t helpContext) {
  // Regions are inclusive at both ends, hence the - 1: left 2 with width 10 gives right 11.
  SetRegionCells(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                 static_cast<std::int16_t>(left + width - 1), static_cast<std::int16_t>(top + height - 1));
  woFlags_ = woFlags;
  SetHelpContext(helpContext);
  MakePeers();
}

// The order matters. Kit flags come before MakePeers, because IsFrame decides which widgets are
// made; the peer comes before the font and the children, which are placed in it; the box flags and
// the title come last, because they depend on which children were built.
void UIW_WINDOW::LoadFromRecord(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable,
                                const UI_ITEM* userTable) {
  UI_LOADING_WINDOW loading(layoutName_.empty() ? record.stringId : layoutName_);
  SetStringId(record.stringId.c_str());
  // A window loaded by name keeps the name it was asked for, even when the record carries a
  // different string id.
  if (layoutName_.empty()) layoutName_ = record.stringId;
  SetNumberId(record.numberId);
  woFlags_ = record.woFlags;
  SetStatus(record.status);
  SetKitFlags(record.kitFlags);
  SetHelpContext(record.helpContext);
  text_ = record.text;
  const std::uint8_t font = record.font;
  SetRegionCells(record.left, record.top, record.right, record.bottom);
  MakePeers();
  SetFont(font);
  BuildChildren(record, file, objectTable, userTable);
  // The boxes are stored as child objects but drawn by Qt. These two flags carry them over to
  // BecomeTopLevel and EnterMdi, which turn them into window hints.
  minimizeBox_ = false;
  maximizeBox_ = false;
  for (const UI_WINDOW_OBJECT* c : children_) {
    if (c->ClassId() == kClassMinimizeButton) minimizeBox_ = true;
    if (c->ClassId() == kClassMaximizeButton) maximizeBox_ = true;
  }
  ShowTitle();
}

UI_WINDOW_OBJECT* UIW_WINDOW::New(const char*, C_DATA_FILE* file, const UI_RECORD* record,
                                  const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  if (record == nullptr) return nullptr;
  return new UIW_WINDOW(*record, file, objectTable, userTable);
}

// Must run after the kit flags are set, since a frame gets a main window with an MDI area and
// other windows a bare widget. Both begin as children of the parking widget, so nothing shows on
// screen yet.
void UIW_WINDOW::MakePeers() {
  peers_ = new Peers;
  peers_->filter = new Peers::Filter(this);
  QWidget* top = nullptr;
  if (IsFrame()) {
    peers_->main = new QMainWindow(ParkingWidget());
    peers_->mdi = new QMdiArea;
    peers_->main->setCentralWidget(peers_->mdi);
    QObject::connect(peers_->mdi, &QMdiArea::subWindowActivated, peers_->filter,
                     [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
    top = peers_->main;
  } else {
    top = new QWidget(ParkingWidget());
  }
  // Closing must not let Qt delete the widget, because the kit object still points to it.
  top->setAttribute(Qt::WA_DeleteOnClose, false);
  top->installEventFilter(peers_->filter);
  SetPeer(top);
}

UIW_WINDOW::~UIW_WINDOW() {
  // Children first: their peers live inside ours.
  DeleteChildren();
  if (peers_ != nullptr) {
    if (peers_->sub != nullptr) {
      QMdiSubWindow* sub = peers_->sub;
      // Cleared before the teardown, so that TopWidget no longer hands out a sub-window that is
      // about to go.
      peers_->sub = nullptr;
      // The filter goes first: deleting the sub-window can still send it events, and those would
      // call back into a window being destroyed.
      sub->removeEventFilter(peers_->filter);
      // A deleted sub-window deletes its widget: take ours back first.
      sub->setWidget(nullptr);
      delete sub;
    }
    if (Peer() != nullptr) Peer()->removeEventFilter(peers_->filter);
    delete peers_->filter;
    delete peers_;
    peers_ = nullptr;
  }
}

// ---- Properties -------------------------------------------------------------

bool UIW_WINDOW::IsFrame() const { return (KitFlags() & kKitFlagFrame) != 0; }
bool UIW_WINDOW::IsPage() const { return (KitFlags() & kKitFlagPage) != 0; }
bool UIW_WINDOW::IsModal() const { return (KitFlags() & kKitFlagModal) != 0; }
bool UIW_WINDOW::NoDestroyOnClose() const { return (KitFlags() & kKitFlagNoDestroy) != 0; }

void UIW_WINDOW::SetNoDestroyOnClose(bool on) {
  SetKitFlags(
      static_cast<std::uint16_t>(on ? (KitFlags() | kKitFlagNoDestroy) : (KitFlags() & ~kKitFlagNoDestroy)));
}

QWidget* UIW_WINDOW::ChildHost() const { return Peer(); }

// The widget that carries the frame, position and window state: the sub-window while an MDI child,
// otherwise the peer.
QWidget* UIW_WINDOW::TopWidget() const {
  if (peers_ != nullptr && peers_->sub != nullptr) return peers_->sub;
  return Peer();
}

UI_WINDOW_OBJECT* UIW_WINDOW::TitleObject() const {
  for (UI_WINDOW_OBJECT* c : children_) {
    if (c->ClassId() == kClassTitle) return c;
  }
  return nullptr;
}

// A title child wins over text_, which serves only windows without one.
std::string UIW_WINDOW::Title() const {
  const UI_WINDOW_OBJECT* title = TitleObject();
  return title != nullptr ? title->Text() : text_;
}

void UIW_WINDOW::SetTitle(const char* text) {
  if (UI_WINDOW_OBJECT* title = TitleObject()) {
    title->SetText(text);  // shows itself through ShowTitle
    return;
  }
  text_ = text == nullptr ? "" : text;
  ShowTitle();
}

// An MDI child has two widgets that carry a title, its client and the sub-window around it, so
// both are set.
void UIW_WINDOW::ShowTitle() {
  const QString title = ToQt(Title());
  if (Peer() != nullptr) Peer()->setWindowTitle(title);
  if (peers_ != nullptr && peers_->sub != nullptr) peers_->sub->setWindowTitle(title);
}

// Measures the space for contents: the MDI viewport in a frame, which leaves out the bars,
// otherwise the peer. Without a widget the stored region gives the size.
UI_REGION UIW_WINDOW::ClientRegion() const {
  QWidget* area = nullptr;
  if (peers_ != nullptr && peers_->mdi != nullptr) {
    area = peers_->mdi->viewport();
  } else {
    area = Peer();
  }
  UI_REGION r;
  const int w = area != nullptr ? area->width() : region_.Width();
  const int h = area != nullptr ? area->height() : region_.Height();
  // The right edge is inclusive: a width of 640 gives right 639.
  r.right = static_cast<std::int16_t>(w - 1);
  r.bottom = static_cast<std::int16_t>(h - 1);
  return r;
}

// Null for a window that is not a frame, and for a frame whose current child is missing or not a
// window.
UIW_WINDOW* UIW_WINDOW::CurrentChildWindow() const {
  if (!IsFrame()) return nullptr;
  UI_WINDOW_OBJECT* c = Current();
  return IsWindowObject(c) ? static_cast<UIW_WINDOW*>(c) : nullptr;
}

// ---- Place ------------------------------------------------------------------

namespace {

// The frame of an MDI sub-window around its client: left, top, right, bottom.
QMargins SubWindowFrame(QMdiSubWindow* sub) {
  QWidget* client = sub->widget();
  if (client == nullptr) return {};
  // Brings a pending layout up to date first; otherwise the client's geometry could be stale and
  // the margins wrong.
  if (sub->layout() != nullptr) sub->layout()->activate();
  const QRect inner = client->geometry();
  // QRect::right() is the last pixel inside, hence the - 1. With a client at x 4 and 200 wide,
  // right() is 203, so a sub-window 208 wide has a right margin of 208 - 203 - 1 = 4.
  return QMargins(inner.left(), inner.top(), sub->width() - inner.right() - 1, sub->height() - inner.bottom() - 1);
}

}  // namespace

void UIW_WINDOW::SetRegion(const UI_REGION& region) {
  region_ = region;
  ApplyRegion();
}

// region_ holds the outer position but the client's size. ReadRegionBack uses the same convention,
// so a region written here and read back does not grow by the frame.
void UIW_WINDOW::ApplyRegion() {
  QWidget* top = Peer();
  if (top == nullptr) return;
  // Marks the moves and resizes below as the kit's own, so that FilterEvent does not report them
  // as the user's.
  UI_PEER_WRITE guard;
  // An empty or inverted region still gives a widget of at least one pixel each way.
  const int w = std::max(1, region_.Width());
  const int h = std::max(1, region_.Height());
  if (peers_ != nullptr && peers_->sub != nullptr) {
    QMdiSubWindow* sub = peers_->sub;
    const QMargins m = SubWindowFrame(sub);
    // The frame is added around the client size: width 200 with margins of 4 on both sides makes
    // the sub-window 208 wide.
    sub->setGeometry(region_.left, region_.top, w + m.left() + m.right(), h + m.top() + m.bottom());
    return;
  }
  if (top->isWindow()) {
    // For a top-level widget, move() places the outer frame while resize() sizes the inside.
    // setGeometry() would place the inside and shift the window by its frame.
    top->move(region_.left, region_.top);
    top->resize(w, h);
  } else {
    top->setGeometry(region_.left, region_.top, w, h);
  }
}

void UIW_WINDOW::ApplyFlags() {
  if (Peer() == nullptr) return;
  UI_PEER_WRITE guard;
  // A window stays usable as a whole; the flag greys its contents.
  Peer()->setEnabled((Flags() & kFlagNonSelectable) == 0);
}

// The inverse of ApplyRegion: position from the outer widget, size from the client. A client 200
// wide at left 10 gives right 209. Peer() must exist, as it is not checked here.
void UIW_WINDOW::ReadRegionBack() {
  if (peers_ != nullptr && peers_->sub != nullptr) {
    QMdiSubWindow* sub = peers_->sub;
    QWidget* client = Peer();
    region_.left = static_cast<std::int16_t>(sub->x());
    region_.top = static_cast<std::int16_t>(sub->y());
    region_.right = static_cast<std::int16_t>(region_.left + client->width() - 1);
    region_.bottom = static_cast<std::int16_t>(region_.top + client->height() - 1);
    return;
  }
  QWidget* top = Peer();
  region_.left = static_cast<std::int16_t>(top->x());
  region_.top = static_cast<std::int16_t>(top->y());
  region_.right = static_cast<std::int16_t>(region_.left + top->width() - 1);
  region_.bottom = static_cast<std::int16_t>(region_.top + top->height() - 1);
}

// ---- Top level --------------------------------------------------------------

void UIW_WINDOW::BecomeTopLevel() {
  QWidget* top = Peer();
  UI_PEER_WRITE guard;
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (minimizeBox_) flags |= Qt::WindowMinimizeButtonHint;
  if (maximizeBox_) flags |= Qt::WindowMaximizeButtonHint;
  // Reparenting with new flags leaves the widget hidden, so modality, title and place are set
  // before ShowTopLevel shows it. Qt applies a modality change only to a window that is not
  // visible.
  top->setParent(nullptr, flags);
  top->setWindowModality(IsModal() ? Qt::ApplicationModal : Qt::NonModal);
  ShowTitle();
  ApplyRegion();
}

void UIW_WINDOW::ShowTopLevel() {
  QWidget* top = Peer();
  UI_PEER_WRITE guard;
  // A stored or remembered maximised status decides how the window first appears.
  if ((Status() & kStatusMaximized) != 0) {
    top->showMaximized();
  } else {
    top->show();
  }
  top->raise();
  top->activateWindow();
}

// Hides and parks the widget without deleting it, so the window can be made top level again.
void UIW_WINDOW::LeaveTopLevel() {
  QWidget* top = Peer();
  UI_PEER_WRITE guard;
  top->hide();
  top->setParent(ParkingWidget());
}

// ---- MDI --------------------------------------------------------------------

void UIW_WINDOW::EnterMdi(UIW_WINDOW* child) {
  // Does nothing unless this window has an MDI area and the child has peers and is not already in
  // a sub-window; a second sub-window would take the client out of the first.
  if (peers_ == nullptr || peers_->mdi == nullptr || child->peers_ == nullptr || child->peers_->sub != nullptr)
    return;
  UI_PEER_WRITE guard;
  auto* sub = new QMdiSubWindow;
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  Qt::WindowFlags flags =
      Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (child->minimizeBox_) flags |= Qt::WindowMinimizeButtonHint;
  if (child->maximizeBox_) flags |= Qt::WindowMaximizeButtonHint;
  sub->setWindowFlags(flags);
  // Without an icon of the program's, the sub-window would show Qt's logo.
  if (QApplication::windowIcon().isNull()) {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(blank));
  }
  // The sub-window becomes the parent of the child's own widget, which is why LeaveMdi and the
  // destructor take it back before deleting the sub-window.
  sub->setWidget(child->Peer());
  // Recorded before the title and region are applied, since ShowTitle and ApplyRegion look at sub
  // to decide which widget to change.
  child->peers_->sub = sub;
  SetWidgetObject(sub, child);
  sub->installEventFilter(child->peers_->filter);
  peers_->mdi->addSubWindow(sub);
  child->ShowTitle();
  child->Peer()->show();
  if ((child->Status() & kStatusMaximized) != 0) {
    sub->showMaximized();
  } else {
    sub->show();
    // Placed after showing, when the sub-window's frame can be measured for ApplyRegion. A
    // maximised child skips this, so its stored region does not undo the maximising.
    child->ApplyRegion();
  }
}

// Undoes EnterMdi and parks the child's widget again. A child without a sub-window is left alone,
// so calling it twice does no harm.
void UIW_WINDOW::LeaveMdi(UIW_WINDOW* child) {
  if (child->peers_ == nullptr || child->peers_->sub == nullptr) return;
  UI_PEER_WRITE guard;
  QMdiSubWindow* sub = child->peers_->sub;
  child->peers_->sub = nullptr;
  sub->removeEventFilter(child->peers_->filter);
  if (peers_ != nullptr && peers_->mdi != nullptr) peers_->mdi->removeSubWindow(sub);
  sub->setWidget(nullptr);
  delete sub;
  child->Peer()->setParent(ParkingWidget());
}

void UIW_WINDOW::SubWindowActivated(QMdiSubWindow* sub) {
  // Qt reports null when no sub-window is active; that does not change the kit's current child.
  // Activations the kit causes itself are ignored, because the calling code sets the current
  // child.
  if (sub == nullptr || UI_PEER_WRITE::Active()) return;
  for (UI_WINDOW_OBJECT* c : children_) {
    auto* w = dynamic_cast<UIW_WINDOW*>(c);
    if (w == nullptr || w->peers_ == nullptr || w->peers_->sub != sub) continue;
    // Already current and last: returning here keeps a repeated activation from queuing a second
    // pair of enter events.
    if (Current() == w && children_.back() == w) return;
    MoveToEnd(w);
    SetCurrent(w);
    // The frame's enter event is queued before the child's.
    QueueInput(this, kEvEnter);
    QueueInput(w, kEvEnter);
    return;
  }
}

// The last place in children_ marks the front MDI child, and CurrentChanged relies on it to find a
// successor. An object that is not a child is ignored.
void UIW_WINDOW::MoveToEnd(UI_WINDOW_OBJECT* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  children_.push_back(child);
}

UI_WINDOW_OBJECT* UIW_WINDOW::Add(UI_WINDOW_OBJECT* obj) {
  if (obj == nullptr) return obj;
  if (!IsFrame() || !IsWindowObject(obj)) return UI_WINDOW_OBJECT::Add(obj);
  auto* child = static_cast<UIW_WINDOW*>(obj);
  // Adding a window that is already a child skips the base class and only brings it to the front.
  if (obj->Parent() != this) UI_WINDOW_OBJECT::Add(obj);
  // The base class may leave the object without this parent; it is then returned without becoming
  // current.
  if (obj->Parent() != this) return obj;
  // A window added to a frame becomes its current, last child.
  MoveToEnd(child);
  SetCurrent(child);
  if (child->peers_ != nullptr && child->peers_->sub != nullptr && peers_->mdi != nullptr) {
    // Without the guard, SubWindowActivated would treat this as the user's activation and could
    // queue enter events.
    UI_PEER_WRITE guard;
    peers_->mdi->setActiveSubWindow(child->peers_->sub);
  }
  return obj;
}

UI_WINDOW_OBJECT* UIW_WINDOW::Subtract(UI_WINDOW_OBJECT* obj) { return UI_WINDOW_OBJECT::Subtract(obj); }

void UIW_WINDOW::CurrentChanged(UI_WINDOW_OBJECT* child) {
  // A frame's current child is its last MDI child, never a bar.
  if (!IsFrame() || IsWindowObject(child)) return;
  // Looks from the back, so the window most recently brought to the front becomes current when a
  // bar or nothing was named.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (IsWindowObject(*it)) {
      SetCurrent(*it);
      return;
    }
  }
  // Only a bar needs clearing; when the current child is already null, another SetCurrent would
  // have nothing to change.
  if (child != nullptr) SetCurrent(nullptr);
}

void UIW_WINDOW::ChildAdded(UI_WINDOW_OBJECT* child) {
  // A title is not placed as a widget here; it only changes the text in the window's caption.
  if (child->ClassId() == kClassTitle) {
    ShowTitle();
    return;
  }
  if (IsFrame() && peers_ != nullptr && peers_->main != nullptr) {
    QWidget* w = child->Peer();
    UI_PEER_WRITE guard;
    if (IsWindowObject(child)) {
      EnterMdi(static_cast<UIW_WINDOW*>(child));
      // Current before it hears -9, so that what it does while it loads
      // already finds it in front.
      SetCurrent(child);
      return;
    }
    // Bars go into the main window's own slots, which keep them outside the MDI area. A child that
    // is none of these kinds, or has no peer, falls through to the base class.
    if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      peers_->main->setMenuBar(bar);
      bar->show();
      return;
    }
    if (auto* tools = qobject_cast<QToolBar*>(w)) {
      peers_->main->addToolBar(tools);
      tools->show();
      return;
    }
    if (auto* status = qobject_cast<QStatusBar*>(w)) {
      peers_->main->setStatusBar(status);
      status->show();
      return;
    }
  }
  UI_WINDOW_OBJECT::ChildAdded(child);
}

void UIW_WINDOW::ChildRemoved(UI_WINDOW_OBJECT* child) {
  if (child->ClassId() == kClassTitle) return;
  if (IsFrame() && peers_ != nullptr && peers_->main != nullptr) {
    if (auto* w = dynamic_cast<UIW_WINDOW*>(child)) {
      LeaveMdi(w);
      return;
    }
    // Takes the tool bar out of the main window's layout first; the base class then finishes the
    // removal.
    if (auto* tools = qobject_cast<QToolBar*>(child->Peer())) {
      UI_PEER_WRITE guard;
      peers_->main->removeToolBar(tools);
    }
  }
  UI_WINDOW_OBJECT::ChildRemoved(child);
}

// ---- Events -----------------------------------------------------------------

void UIW_WINDOW::Close() {
  if (Parent() != nullptr) {
    Parent()->Subtract(this);
  } else if (IsTopLevel() && windowManager != nullptr) {
    windowManager->Subtract(this);
  }
  // Such a window stays alive but detached, and whoever holds it may add it again.
  if (NoDestroyOnClose()) return;
  if (eventManager != nullptr) {
    // Close usually runs inside this window's own Event, so deletion is put off. Without an event
    // manager the object is gone at once, and no member may be touched after this call.
    eventManager->DeleteLater(this);
  } else {
    delete this;
  }
}

// Only records the state; showing the widget minimised or normal is left to the caller.
void UIW_WINDOW::Minimise(bool on) {
  if (on) {
    SetStatus(kStatusMinimized);
  } else {
    ClearStatus(kStatusMinimized);
  }
}

// The order of the tests matters: the window's own commands first, then page events for a
// notebook, then a frame hands program events to its current child. What remains goes to the base
// class.
EVENT_TYPE UIW_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvClose: Close(); return event.type;
    case kEvCloseCurrentChild:
      if (UIW_WINDOW* child = CurrentChildWindow()) child->Close();
      return event.type;
    case kEvMove: SetRegion(event.region); return event.type;
    case kEvRestore: {
      UI_PEER_WRITE guard;
      if (peers_ != nullptr && peers_->sub != nullptr) {
        peers_->sub->showNormal();
      } else if (Peer() != nullptr && Peer()->isWindow()) {
        Peer()->showNormal();
      }
      // Clears the status directly, so it is right even when there was no widget to restore.
      Minimise(false);
      return event.type;
    }
    default: break;
  }
  if (IsPageEvent(event.type)) {
    // A page event ends here even when the window has no notebook; it is not passed on to an MDI
    // child.
    if (UI_WINDOW_OBJECT* notebook = NotebookFor(this, event)) return notebook->Event(event);
    return event.type;
  }
  // Kit events stay with the frame. Other events go to the current child, and with no child window
  // they stop here.
  if (IsFrame() && !IsKitEvent(event.type)) {
    if (UIW_WINDOW* child = CurrentChildWindow()) {
      UI_DISPATCH_SCOPE scope(child);
      return child->Event(event);
    }
    return event.type;
  }
  return UI_WINDOW_OBJECT::Event(event);
}

void* UIW_WINDOW::Information(std::int32_t request, void* data, std::int32_t objectId) {
  return UI_WINDOW_OBJECT::Information(request, data, objectId);
}

bool UIW_WINDOW::FilterEvent(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::Close:
      // The close box asks; the kit decides (and deletes) later.
      e->ignore();
      if (!UI_PEER_WRITE::Active()) AskToClose();
      return true;
    case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent*>(e));
    case QEvent::WindowActivate:
      if (IsTopLevel() && windowManager != nullptr && !UI_PEER_WRITE::Active()) windowManager->Activated(this);
      return false;
    case QEvent::Move:
    case QEvent::Resize:
      // A move counts even while hidden, but a resize only once the widget is visible, since
      // layout sizes a widget before it is first shown.
      if (!UI_PEER_WRITE::Active() && IsAttached() && (e->type() == QEvent::Move || TopWidget()->isVisible())) {
        ReadRegionBack();
        QueueInput(this, kEvMovedByUser);
      }
      return false;
    case QEvent::WindowStateChange: {
      QWidget* top = TopWidget();
      const bool minimised = top != nullptr && (top->windowState() & Qt::WindowMinimized) != 0;
      const bool wasMinimised = (Status() & kStatusMinimized) != 0;
      // The status follows the widget even for changes the kit made, so this is not guarded. Only
      // the event below is kept for the user's own minimising.
      Minimise(minimised);
      if (top != nullptr && (top->windowState() & Qt::WindowMaximized) != 0) {
        SetStatus(kStatusMaximized);
      } else {
        ClearStatus(kStatusMaximized);
      }
      // Queued only on the step from not minimised to minimised, so maximising or a repeated state
      // change sends nothing.
      if (minimised && !wasMinimised && IsTopLevel() && !UI_PEER_WRITE::Active()) QueueInput(this, kEvDeactivated);
      return false;
    }
    default: return false;
  }
}

// Queues the request in one of three forms: an MDI child asks through its frame, a frame asks to
// leave the program, and another window gets a close event of its own. Without an event manager
// nothing happens.
void UIW_WINDOW::AskToClose() {
  UI_EVENT_MANAGER* em = eventManager;
  if (em == nullptr) return;
  if (peers_ != nullptr && peers_->sub != nullptr) {
    auto* frame = dynamic_cast<UIW_WINDOW*>(Parent());
    if (frame != nullptr) {
      // kEvCloseCurrentChild does not name a window. The clicked one must be made current first,
      // or the frame would close another child.
      frame->MoveToEnd(this);
      frame->SetCurrent(this);
      QueueInput(frame, kEvCloseCurrentChild);
    }
  } else if (IsFrame()) {
    UI_EVENT ask(kEvAskExit);
    ask.fromInput = true;
    em->Put(ask);
  } else {
    QueueInput(this, kEvClose);
  }
}

namespace {

// Finds the first usable push button, depth first, that sends the given value. Notebook pages are
// searched as part of the window, but other nested windows are skipped. The check on the peer also
// rejects a button greyed through a disabled parent widget.
UIW_BUTTON* ButtonSendingUnder(const UI_WINDOW_OBJECT* container, std::int32_t value) {
  for (UI_WINDOW_OBJECT* child : container->Children()) {
    auto* window = dynamic_cast<const UIW_WINDOW*>(child);
    if (window != nullptr && !window->IsPage()) continue;  // an MDI child has its own
    auto* button = dynamic_cast<UIW_BUTTON*>(child);
    if (button != nullptr && button->Style() == kButtonPush && button->Value() == value &&
        (button->ButtonFlags() & kButtonFlagSendMessage) != 0 && (button->Flags() & kFlagNonSelectable) == 0 &&
        button->Peer() != nullptr && button->Peer()->isEnabled()) {
      return button;
    }
    if (UIW_BUTTON* found = ButtonSendingUnder(child, value)) return found;
  }
  return nullptr;
}

// Enter is the focused field's own in a list or a table (it activates the
// entry), and in a text or number field that has a user function, or whose
// spin control has one: the window acts on that field's Enter (the file
// dialog loads the typed name), and pressing OK as well would act twice.
bool EnterIsTheFocusedFields(QWidget* focus, const QWidget* top) {
  // Starts at the focused widget and climbs, because focus may sit in an editor inside a list or
  // table. With no focus the loop is skipped and the next test returns false.
  for (const QWidget* w = focus; w != nullptr && w != top; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractItemView*>(w) != nullptr) return true;
  }
  if (qobject_cast<QLineEdit*>(focus) == nullptr) return false;
  const UI_WINDOW_OBJECT* field = ObjectOfWidget(focus);
  if (field == nullptr) return false;
  if (field->UserFunction() != nullptr) return true;
  const UI_WINDOW_OBJECT* spin = field->Parent();
  return spin != nullptr && spin->ClassId() == kClassSpinControl && spin->UserFunction() != nullptr;
}

}  // namespace

UIW_BUTTON* UIW_WINDOW::ButtonSending(std::int32_t value) const { return ButtonSendingUnder(this, value); }

bool UIW_WINDOW::KeyPressed(QKeyEvent* key) {
  // Keys reach here when the focused widget left them: a window presses its
  // OK on Enter and its Cancel on Escape, the frame opens its menu bar on F10.
  // A page leaves them to the window that holds its notebook.
  if (IsPage() || !IsAttached() || UI_PEER_WRITE::Active()) return false;
  // The keypad's Enter carries KeypadModifier, so that one is allowed; any other modifier leaves
  // the key alone.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  QWidget* focus = QApplication::focusWidget();
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (EnterIsTheFocusedFields(focus, Peer())) return false;
      UIW_BUTTON* button = dynamic_cast<UIW_BUTTON*>(ObjectOfWidget(focus));
      // A focused push button is pressed itself, in place of OK. Comparing the peer with the focus
      // rules out a widget that merely lies inside a button object.
      if (button == nullptr || button->Peer() != focus || qobject_cast<QPushButton*>(focus) == nullptr) {
        button = ButtonSending(kButtonValueOk);
      }
      if (button == nullptr) return false;
      // As a click: the focus goes to the button first, so that the field
      // being left is checked (and a refused value stops the press).
      if (button->Peer() != focus) button->Peer()->setFocus(Qt::OtherFocusReason);
      QueueInput(button, kEvSelect);
      return true;
    }
    case Qt::Key_Escape: {
      if (IsFrame()) return false;  // Escape never asks to leave the program
      // With a Cancel button Escape acts as its press, so the program's own cancel handling runs;
      // without one it asks to close, as the close box does.
      if (UIW_BUTTON* cancel = ButtonSending(kButtonValueCancel)) {
        QueueInput(cancel, kEvSelect);
      } else {
        AskToClose();
      }
      return true;
    }
    case Qt::Key_F10: {
      if (!IsFrame() || peers_ == nullptr || peers_->main == nullptr) return false;
      // QMainWindow::menuBar() makes an empty bar when none was set. The loop then finds no action
      // and the key is left unhandled.
      QMenuBar* bar = peers_->main->menuBar();
      for (QAction* action : bar->actions()) {
        // Opens the first menu that can be used, passing over separators and hidden or disabled
        // entries.
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
          bar->setFocus(Qt::MenuBarFocusReason);
          bar->setActiveAction(action);
          return true;
        }
      }
      return false;
    }
    default: return false;
  }
}

// ---- Title and frame controls ------------------------------------------------

UIW_TITLE::UIW_TITLE(const char* text) {
  text_ = text == nullptr ? "" : text;
  SetNumberId(kNumberIdTitle);
}

UIW_TITLE::UIW_TITLE(const UI_RECORD& record, const UI_ITEM* userTable) : UI_WINDOW_OBJECT(record, userTable) {
  // A record without a number id gets the standard title id, as a title made in code does; an id
  // in the record is kept.
  if (NumberId() == 0) SetNumberId(kNumberIdTitle);
}

// A title without an owning window yet shows nothing; ChildAdded puts the text up once it is
// added.
void UIW_TITLE::ApplyText() {
  if (auto* w = dynamic_cast<UIW_WINDOW*>(OwnerForKit())) w->ShowTitle();
}

// Shares its signature with the other factories so that it can sit in a class table. The unnamed
// arguments are not needed, and a null record gives null.
UI_WINDOW_OBJECT* UIW_TITLE::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                 const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UIW_TITLE(*record, userTable);
}
UI_WINDOW_OBJECT* UIW_BORDER::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                  const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UIW_BORDER(*record, userTable);
}
UI_WINDOW_OBJECT* UIW_MINIMIZE_BUTTON::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                           const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UIW_MINIMIZE_BUTTON(*record, userTable);
}
UI_WINDOW_OBJECT* UIW_MAXIMIZE_BUTTON::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                           const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UIW_MAXIMIZE_BUTTON(*record, userTable);
}
UI_WINDOW_OBJECT* UIW_SYSTEM_BUTTON::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                         const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UIW_SYSTEM_BUTTON(*record, userTable);
}
UI_WINDOW_OBJECT* UI_INERT_OBJECT::New(const char*, C_DATA_FILE*, const UI_RECORD* record, const UI_ITEM*,
                                       const UI_ITEM* userTable) {
  return record == nullptr ? nullptr : new UI_INERT_OBJECT(*record, userTable);
}

const char* UI_INERT_OBJECT::ClassName() const {
  switch (classId_) {
    case kClassGeometryManager: return "UI_GEOMETRY_MANAGER";
    case kClassAttachment: return "UI_ATTACHMENT";
    case kClassRelativeConstraint: return "UI_RELATIVE_CONSTRAINT";
    default: return "UI_WINDOW_OBJECT";
  }
}

// ---- The loader -------------------------------------------------------------

void UI_WINDOW_OBJECT::BuildChildren(const UI_RECORD& record, C_DATA_FILE* file, const UI_ITEM* objectTable,
                                     const UI_ITEM* userTable) {
  // Tables given by the caller replace the defaults as a whole; there is no second look in the
  // default table for a class they lack.
  const UI_ITEM* table = objectTable != nullptr ? objectTable : DefaultObjectTable();
  const UI_ITEM* users = userTable != nullptr ? userTable : DefaultUserTable();
  for (const UI_RECORD& child : record.children) {
    const UI_ITEM* row = table;
    while (row != nullptr && row->value != kTableEnd && row->value != child.classId) ++row;
    // An unknown class is reported and skipped along with everything stored beneath it, and
    // loading goes on with the next sibling.
    if (row == nullptr || row->value == kTableEnd || row->factory == nullptr) {
      ReportToAudit(UI_AUDIT_KIND::UnknownClass, WindowName(),
                    child.stringId + " (class " + std::to_string(child.classId) + ")");
      continue;
    }
    // The resolved tables are passed down, so nested children are looked up in the same ones. The
    // factory gets a pointer into the record tree, which the constructor by name keeps only as a
    // local, so it must not be kept after loading.
    UI_WINDOW_OBJECT* obj = row->factory(nullptr, file, &child, table, users);
    if (obj == nullptr) {
      ReportToAudit(UI_AUDIT_KIND::NullObject, WindowName(), child.stringId);
      continue;
    }
    // While a window's constructor runs, this virtual call reaches UIW_WINDOW::Add at most, not an
    // override in a class derived from it.
    Add(obj);
  }
}

}  // namespace kvt
