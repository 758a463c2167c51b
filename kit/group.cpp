// Groups, notebooks, scroll bars and icons.

#include "kit/group.h"

#include <QGroupBox>
#include <QIcon>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "kit/display.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"
#include "kit/window.h"

namespace kvt {

// ---- UIW_GROUP ------------------------------------------------------------------

UIW_GROUP::UIW_GROUP(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
                     const char* text, std::uint16_t woFlags) {
  // A null text counts as an empty title. text_ has to be set before MakePeer, which copies it
  // into the new box.
  text_ = text != nullptr ? text : "";
  // Edges are inclusive, hence the minus one: left 2 and width 10 give right 11.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1),
                 static_cast<std::int16_t>(top + height - 1));
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
}

// The record is dereferenced in the initializer list, so it must not be null; New makes that check
// for its callers.
UIW_GROUP::UIW_GROUP(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                     const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  MakePeer();
  BuildChildren(*record, file, objectTable, userTable);
}

// Answers a null record with null instead of constructing. Otherwise the caller receives a newly
// allocated object.
UI_WINDOW_OBJECT* UIW_GROUP::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_GROUP(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_GROUP::MakePeer() {
  // The fields sit at their cells inside the box; its first row holds the title.
  SetPeer(new QGroupBox(ToQt(text_)));
}

// Pushes text_ into the box's title. Without a peer the cast gives null and nothing happens;
// MakePeer reads text_ when it builds the box.
void UIW_GROUP::ApplyText() {
  if (auto* box = qobject_cast<QGroupBox*>(Peer())) box->setTitle(ToQt(text_));
}

// ---- UIW_NOTEBOOK --------------------------------------------------------------------

UIW_NOTEBOOK::UIW_NOTEBOOK(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                           const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  auto* tabs = new QTabWidget;
  tabs->setDocumentMode(false);
  // The tab bar is no kit object: focus resting on it would leave a field
  // without its -13, and the next field would be entered without -204. The
  // pages turn by a click on a tab, Ctrl+Tab, or the pages' own buttons.
  tabs->setFocusPolicy(Qt::NoFocus);
  // The tab bar is a widget with a focus policy of its own, so it has to be told separately.
  tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
  // Carries a page turn made in the widget over to the kit's current child. The tab index is used
  // directly as an index into children_, so tabs and children must stand in the same order;
  // ChildAdded inserts with that in mind. syncing_ filters out the signals that the notebook's own
  // tab changes cause, and Qt reports -1 once no tab is left, which is why the sign is tested
  // before the cast.
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) {
    if (syncing_ || index < 0 || static_cast<std::size_t>(index) >= children_.size()) return;
    SetCurrent(children_[static_cast<std::size_t>(index)]);
  });
  // The tab widget has to be the peer before the pages are built: ChildAdded looks it up through
  // Peer() and gives a page no tab when it finds none.
  SetPeer(tabs);
  BuildChildren(*record, file, objectTable, userTable);
}

// The currentChanged handler reads syncing_, a member of this class that no longer exists once the
// base class part is being destroyed. Blocking the widget's signals here keeps the handler from
// running then.
UIW_NOTEBOOK::~UIW_NOTEBOOK() {
  // The pages go after this part of the object: the tab widget must not
  // report their removal to it.
  if (QWidget* tabs = Peer()) tabs->blockSignals(true);
}

UI_WINDOW_OBJECT* UIW_NOTEBOOK::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                    const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_NOTEBOOK(name, file, record, objectTable, userTable) : nullptr;
}

// Gives a new child its tab at the position it holds in children_, so the child must already be in
// that list. A child without a widget gets no tab.
void UIW_NOTEBOOK::ChildAdded(UI_WINDOW_OBJECT* child) {
  auto* tabs = qobject_cast<QTabWidget*>(Peer());
  QWidget* page = child->Peer();
  if (tabs == nullptr || page == nullptr) return;
  // The first tab inserted becomes current at once and emits currentChanged. With syncing_ set,
  // the handler does not take that for a user's page turn.
  syncing_ = true;
  {
    UI_PEER_WRITE guard;
    auto it = std::find(children_.begin(), children_.end(), child);
    // A page put between two others, as second of three children, gets index 1 and pushes the
    // later tab to 2, just as in children_.
    const int index = static_cast<int>(it - children_.begin());
    auto* window = dynamic_cast<UIW_WINDOW*>(child);
    tabs->insertTab(index, page, ToQt(window != nullptr ? window->Title() : child->Text()));
    // The tab widget shows its current page only; a page shown by hand
    // would lie over it.
    if (tabs->currentWidget() == page) page->show();
  }
  syncing_ = false;
}

// Takes the page's tab away under syncing_, because removing the current tab makes Qt choose
// another and report it. removeTab does not delete the page's widget; that stays with the child.
void UIW_NOTEBOOK::ChildRemoved(UI_WINDOW_OBJECT* child) {
  auto* tabs = qobject_cast<QTabWidget*>(Peer());
  if (tabs == nullptr || child->Peer() == nullptr) return;
  syncing_ = true;
  const int index = tabs->indexOf(child->Peer());
  if (index >= 0) tabs->removeTab(index);
  syncing_ = false;
  UI_WINDOW_OBJECT::ChildRemoved(child);
}

// The opposite direction to the currentChanged handler: shows the tab of the child that became
// current. The tab is looked up by widget, and a null child leaves the shown tab as it is.
void UIW_NOTEBOOK::CurrentChanged(UI_WINDOW_OBJECT* child) {
  auto* tabs = qobject_cast<QTabWidget*>(Peer());
  if (tabs == nullptr || child == nullptr || child->Peer() == nullptr) return;
  syncing_ = true;
  {
    UI_PEER_WRITE guard;
    const int index = tabs->indexOf(child->Peer());
    if (index >= 0) tabs->setCurrentIndex(index);
  }
  syncing_ = false;
}

void UIW_NOTEBOOK::TurnTo(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return;
  SetCurrent(children_[static_cast<std::size_t>(index)]);
}

EVENT_TYPE UIW_NOTEBOOK::Event(const UI_EVENT& event) {
  // -600 - k turns to page k.
  if (event.type <= kEvPageBase && event.type > kEvPageBase - 100) {
    // With the base at -600, type -603 gives -600 + 603 = 3, the fourth page. The accepted types
    // run from -600 to -699, so -700 goes to the base class. TurnTo ignores a page that does not
    // exist, yet the event still counts as handled.
    TurnTo(kEvPageBase - event.type);
    return event.type;
  }
  return UI_WINDOW_OBJECT::Event(event);
}

namespace {

// Applies an object's own region again and shows its widget, then does the same for its whole
// subtree, parents before children.
void Reapply(UI_WINDOW_OBJECT* object) {
  object->SetRegion(object->Region());
  UI_WINDOW_OBJECT* parent = object->Parent();
  // A page of a nested notebook that is not the current one must stay hidden, or it would lie over
  // the page that is. Its children are still visited; showing a child inside a hidden widget only
  // makes it appear once that widget does.
  const bool hiddenPage = parent != nullptr && parent->ClassId() == kClassNotebook && parent->Current() != object;
  if (QWidget* peer = object->Peer(); peer != nullptr && parent != nullptr && !hiddenPage) peer->show();
  for (UI_WINDOW_OBJECT* child : object->Children()) Reapply(child);
}

}  // namespace

void* UIW_NOTEBOOK::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (request == kInfoRebuild) {
    // Places, order and visibility of every page's fields again, after the
    // program took some out or put some back.
    for (UI_WINDOW_OBJECT* page : children_) {
      // The walk starts at the fields and leaves the pages themselves out, since the tab widget
      // decides which page is visible.
      for (UI_WINDOW_OBJECT* field : page->Children()) Reapply(field);
    }
    if (QWidget* peer = Peer()) peer->update();
    return data;
  }
  return UI_WINDOW_OBJECT::Information(request, data, objectId);
}

// ---- UIW_SCROLL_BAR ---------------------------------------------------------------------

UIW_SCROLL_BAR::UIW_SCROLL_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), horizontal_(record->orientation == 1), last_(record->value) {
  (void)name;
  (void)file;
  (void)objectTable;
  auto* bar = new QScrollBar(horizontal_ ? Qt::Horizontal : Qt::Vertical);
  // The record may give its limits in either order: minimum 100 and maximum 0 become the range 0
  // to 100. Qt would reduce a reversed range to a single value.
  bar->setRange(std::min(record->minimum, record->maximum), std::max(record->minimum, record->maximum));
  bar->setValue(record->value);
  // The bar clamps its value to the range, so the baseline is read back from it. With range 0 to
  // 50 and a record value of 80 it is 50; a first step to 49 is then reported as -1, not -31.
  last_ = bar->value();
  // Connected after range and value are set, so the setup itself sends no event.
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int value) {
    // The baseline moves before any test can return, so a change that is not reported still counts
    // as the starting point for the next one.
    const std::int32_t change = value - last_;
    last_ = value;
    // Changes written by the program run under UI_PEER_WRITE and send nothing; only the remaining
    // ones become scroll events.
    if (UI_PEER_WRITE::Active() || change == 0 || eventManager == nullptr) return;
    UIW_WINDOW* window = OwningWindow();
    if (window == nullptr) return;
    UI_EVENT event(horizontal_ ? kEvScrollHorizontal : kEvScrollVertical);
    event.target = window;
    event.object = this;
    // The event carries the distance moved, not the new position: from 10 to 25 it is 15. The
    // window is the target, and object tells it which bar moved.
    event.scroll = change;
    // Marks the event as user input, so that DropQueuedInput can discard it while it waits in the
    // queue.
    event.fromInput = true;
    eventManager->Put(event);
  });
  SetPeer(bar);
}

UI_WINDOW_OBJECT* UIW_SCROLL_BAR::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                      const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_SCROLL_BAR(name, file, record, objectTable, userTable) : nullptr;
}

std::int32_t UIW_SCROLL_BAR::Value() const {
  auto* bar = qobject_cast<QScrollBar*>(Peer());
  return bar != nullptr ? bar->value() : last_;
}

// Sets the position without sending a scroll event: valueChanged fires inside setValue, while the
// guard is active. A value outside the range is clamped, and without a bar the call does nothing.
void UIW_SCROLL_BAR::SetValue(std::int32_t value) {
  if (auto* bar = qobject_cast<QScrollBar*>(Peer())) {
    UI_PEER_WRITE guard;
    bar->setValue(value);
    last_ = bar->value();
  }
}

void* UIW_SCROLL_BAR::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return ExchangeValue<std::int32_t>(*this, request, data);
    default: return UI_WINDOW_OBJECT::Information(request, data, objectId);
  }
}

// ---- UIW_ICON ----------------------------------------------------------------------------

UIW_ICON::UIW_ICON(std::int16_t left, std::int16_t top, const char* imageName, const char* title)
    : image_(imageName != nullptr ? imageName : "") {
  text_ = title != nullptr ? title : "";
  // An icon has a fixed size of five by two cells: left 3 covers columns 3 to 7.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + 4), static_cast<std::int16_t>(top + 1));
  MakePeer();
}

UIW_ICON::UIW_ICON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                   const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), image_(record->imageName) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakePeer();
}

UI_WINDOW_OBJECT* UIW_ICON::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_ICON(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_ICON::MakePeer() {
  // An image with its caption under it; it takes no focus and does nothing
  // when clicked.
  auto* icon = new QToolButton;
  icon->setFocusPolicy(Qt::NoFocus);
  icon->setAutoRaise(true);
  icon->setToolButtonStyle(text_.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
  // Without a display the button is still built, with its caption but no image.
  if (display != nullptr) icon->setIcon(display->Image(image_));
  icon->setIconSize(QSize(32, 32));
  icon->setText(ToQt(text_));
  SetPeer(icon);
}

// The style is chosen again along with the text, because a caption may appear or vanish: an empty
// one leaves the image alone, any other goes under it.
void UIW_ICON::ApplyText() {
  if (auto* icon = qobject_cast<QToolButton*>(Peer())) {
    icon->setText(ToQt(text_));
    icon->setToolButtonStyle(text_.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
  }
}

}  // namespace kvt
