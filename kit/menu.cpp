// Menus, tool bar and status bar on QMenuBar, QMenu, QAction, QToolBar and
// QStatusBar.

#include "kit/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "kit/qt/fields_support.h"
#include "kit/record.h"
#include "kit/window.h"

namespace kvt {

namespace {

// Shows kit menus, tool bars and status bars through Qt by keeping a widget's action list equal to
// the children of the kit object it belongs to. An item owns a QAction and a menu container owns a
// QMenu, whose own action stands for it in its parent. When a child comes or goes, the parent
// calls ShowActions, which takes all the actions out and adds them again in child order. Choosing
// an item goes the other way: the action's handler puts an event carrying the item's value, aimed
// at the owning window. The bars have no actions; they place their fields in a strip widget that
// grows to hold them. Constructors that read a record create the Qt object first and build the
// children last, because adding a child already writes to it.
bool Enabled(const UI_WINDOW_OBJECT* object) { return (object->Flags() & kFlagNonSelectable) == 0; }

// The action that shows a menu entry in its parent menu, or null.
QAction* EntryAction(const UI_WINDOW_OBJECT* entry) {
  // Items and menu containers are the two kinds with an action. A child of another kind gives
  // null, and ShowActions then leaves it out without an error.
  if (const auto* item = dynamic_cast<const UIW_POP_UP_ITEM*>(entry)) return item->Action();
  if (const auto* menu = dynamic_cast<const UI_MENU_CONTAINER*>(entry)) return menu->MenuAction();
  return nullptr;
}

// Makes the widget show exactly the entries' actions, in child order.
void ShowActions(QWidget* widget, const std::vector<UI_WINDOW_OBJECT*>& entries, const UI_WINDOW_OBJECT* leaving) {
  if (widget == nullptr) return;
  // The guard marks these changes as the program's own; the triggered handler in MakeAction puts
  // no event while UI_PEER_WRITE is active.
  UI_PEER_WRITE guard;
  // addAction appends, so the order can only be restored by emptying the widget first.
  // removeAction doesn't delete the action, and actions() returns a copy of the list, so removing
  // inside the loop is sound.
  for (QAction* action : widget->actions()) widget->removeAction(action);
  for (const UI_WINDOW_OBJECT* entry : entries) {
    // A child that is being removed may still be in the list. With children A, B, C and B leaving,
    // the widget shows A, C; if B is added at the end later, it shows A, C, B.
    if (entry == leaving) continue;
    if (QAction* action = EntryAction(entry)) widget->addAction(action);
  }
}

}  // namespace

// ---- UIW_POP_UP_ITEM ------------------------------------------------------------

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM(const char* text, std::int32_t value, std::uint8_t style, const char* shortcut)
    : value_(value), style_(style) {
  // text_ has to be set before MakeAction, which reads it for the action's first label.
  text_ = text != nullptr ? text : "";
  MakeAction(shortcut != nullptr ? shortcut : "");
}

UIW_POP_UP_ITEM::UIW_POP_UP_ITEM(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), value_(record->value), style_(record->style) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakeAction(record->shortcut);
}

UIW_POP_UP_ITEM::~UIW_POP_UP_ITEM() {
  // Deleting the action also takes it out of the widgets that show it and ends its connection, so
  // the handler can't run with a dead item.
  delete action_;
  action_ = nullptr;
}

// A null record gives a null object, so a caller has to check the result; the same holds for the
// other New functions here.
UI_WINDOW_OBJECT* UIW_POP_UP_ITEM::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                       const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_POP_UP_ITEM(name, file, record, objectTable, userTable) : nullptr;
}

// Called once from each constructor, after text_, style_ and the flags are in place. It copies
// them into the action; later changes arrive through ApplyText and ApplyFlags.
void UIW_POP_UP_ITEM::MakeAction(const std::string& shortcut) {
  action_ = new QAction(ToQt(text_));
  action_->setSeparator(style_ == kItemSeparator);
  if (!shortcut.empty()) {
    action_->setShortcut(QKeySequence::fromString(ToQt(shortcut)));
    // The frame is the window the shortcut works in, whichever child is in front.
    action_->setShortcutContext(Qt::WindowShortcut);
  }
  // The handler reads value_ when it runs, so a SetValue after construction changes what the next
  // choice sends.
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    if (UI_PEER_WRITE::Active() || eventManager == nullptr) return;
    UIW_WINDOW* window = OwningWindow();
    // An item that isn't inside a window has no target, so choosing it puts nothing.
    if (window == nullptr) return;
    // The value itself becomes the event's type: an item with value 1200 puts event 1200. object
    // tells the receiver which entry was chosen, and fromInput that the user did it.
    UI_EVENT event(value_);
    event.target = window;
    event.object = this;
    event.fromInput = true;
    eventManager->Put(event);
  });
  ApplyFlags();
}

// Before MakeAction has run there is no action to update, and MakeAction takes the text from text_
// itself.
void UIW_POP_UP_ITEM::ApplyText() {
  if (action_ != nullptr) action_->setText(ToQt(text_));
}

void UIW_POP_UP_ITEM::ApplyFlags() {
  if (action_ != nullptr) action_->setEnabled(Enabled(this));
}

// ---- UI_MENU_CONTAINER -------------------------------------------------------------

UI_MENU_CONTAINER::UI_MENU_CONTAINER() : menu_(new QMenu) {}

// The base constructor can't reach this class's overrides, so the text and flags it took from the
// record are passed on to the menu here.
UI_MENU_CONTAINER::UI_MENU_CONTAINER(const UI_RECORD& record, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(record, userTable), menu_(new QMenu) {
  ApplyText();
  ApplyFlags();
}

// The menu's own action goes with it, which also withdraws the entry from the parent menu or menu
// bar.
UI_MENU_CONTAINER::~UI_MENU_CONTAINER() {
  // The entries' actions leave the menu by themselves when they go; the menu
  // goes first so that no entry is shown by a menu that outlives it.
  delete menu_;
  menu_ = nullptr;
}

QAction* UI_MENU_CONTAINER::MenuAction() const { return menu_ != nullptr ? menu_->menuAction() : nullptr; }

// Searches depth first, in child order, so an item in a sub-menu wins over an equal one further
// down in this menu. With a sub-menu holding value 7 followed by a direct item 7, the sub-menu's
// item is returned. Menus themselves have no value to match; null means that nothing did.
UIW_POP_UP_ITEM* UI_MENU_CONTAINER::FindByValue(std::int32_t value) const {
  for (UI_WINDOW_OBJECT* child : children_) {
    if (auto* item = dynamic_cast<UIW_POP_UP_ITEM*>(child); item != nullptr && item->Value() == value) return item;
    if (auto* menu = dynamic_cast<UI_MENU_CONTAINER*>(child)) {
      if (UIW_POP_UP_ITEM* found = menu->FindByValue(value)) return found;
    }
  }
  return nullptr;
}

void UI_MENU_CONTAINER::ChildAdded(UI_WINDOW_OBJECT* child) {
  (void)child;
  Sync();
}

// The child is passed as the leaving one, so it disappears from the menu even if children_ still
// lists it.
void UI_MENU_CONTAINER::ChildRemoved(UI_WINDOW_OBJECT* child) { ShowActions(menu_, children_, child); }

void UI_MENU_CONTAINER::Sync() { ShowActions(menu_, children_, nullptr); }

void UI_MENU_CONTAINER::ApplyText() {
  if (menu_ != nullptr) menu_->setTitle(ToQt(text_));
}

// Disabling the menu's action greys the entry in the parent, so the drop-down can't be opened from
// there; the entries inside keep their own state.
void UI_MENU_CONTAINER::ApplyFlags() {
  if (menu_ != nullptr) menu_->menuAction()->setEnabled(Enabled(this));
}

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char* text) {
  text_ = text != nullptr ? text : "";
  ApplyText();
}

UIW_PULL_DOWN_ITEM::UIW_PULL_DOWN_ITEM(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                       const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_MENU_CONTAINER(*record, userTable) {
  (void)name;
  // The base part has already made menu_, so each child added here can be shown at once.
  BuildChildren(*record, file, objectTable, userTable);
}

UI_WINDOW_OBJECT* UIW_PULL_DOWN_ITEM::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                          const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_PULL_DOWN_ITEM(name, file, record, objectTable, userTable) : nullptr;
}

UIW_POP_UP_MENU::UIW_POP_UP_MENU(const char* text) {
  text_ = text != nullptr ? text : "";
  ApplyText();
}

UIW_POP_UP_MENU::UIW_POP_UP_MENU(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_MENU_CONTAINER(*record, userTable) {
  (void)name;
  BuildChildren(*record, file, objectTable, userTable);
}

UI_WINDOW_OBJECT* UIW_POP_UP_MENU::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                       const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_POP_UP_MENU(name, file, record, objectTable, userTable) : nullptr;
}

// ---- UIW_PULL_DOWN_MENU --------------------------------------------------------------

UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU() { SetPeer(new QMenuBar); }

UIW_PULL_DOWN_MENU::UIW_PULL_DOWN_MENU(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                       const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  // The menu bar must be the peer before children are built: ShowActions returns at once on a null
  // widget, and the entries would not appear.
  SetPeer(new QMenuBar);
  BuildChildren(*record, file, objectTable, userTable);
}

UIW_PULL_DOWN_MENU::~UIW_PULL_DOWN_MENU() = default;

UI_WINDOW_OBJECT* UIW_PULL_DOWN_MENU::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                          const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_PULL_DOWN_MENU(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_PULL_DOWN_MENU::ChildAdded(UI_WINDOW_OBJECT* child) {
  (void)child;
  Sync();
}

void UIW_PULL_DOWN_MENU::ChildRemoved(UI_WINDOW_OBJECT* child) { ShowActions(Peer(), children_, child); }

void UIW_PULL_DOWN_MENU::Sync() { ShowActions(Peer(), children_, nullptr); }

// ---- Tool bar and status bar ------------------------------------------------------------

UI_STRIP_BAR::UI_STRIP_BAR(const UI_RECORD* record, const UI_ITEM* userTable) {
  if (record != nullptr) {
    // The bar's own place belongs to the frame; the rest of the record is ours.
    UI_RECORD plain = *record;
    // Only the copy loses its children; the derived constructors build them from the original
    // record once the strip sits in its bar.
    plain.children.clear();
    SetStringId(plain.stringId.c_str());
    SetNumberId(plain.numberId);
    SetFlags(plain.woFlags);
    SetHelpContext(plain.helpContext);
    text_ = plain.text;
  }
  (void)userTable;
  strip_ = new QWidget;
}

void UI_STRIP_BAR::ChildAdded(UI_WINDOW_OBJECT* child) {
  // The base class handles the child first; then the strip is measured again with its region
  // included.
  UI_WINDOW_OBJECT::ChildAdded(child);
  FitStrip();
}

void UI_STRIP_BAR::FitStrip() {
  int width = 1;
  int height = 1;
  for (const UI_WINDOW_OBJECT* child : children_) {
    const UI_REGION r = child->Region();
    // right and bottom are the last cells inside a region, hence the added one. A field with right
    // 99 and bottom 23 needs 100 by 24, and a second one ending at 59 changes nothing. Starting
    // from 1 keeps an empty strip from having size zero.
    width = std::max(width, r.right + 1);
    height = std::max(height, r.bottom + 1);
  }
  strip_->setMinimumSize(width, height);
}

UIW_TOOL_BAR::UIW_TOOL_BAR() : UI_STRIP_BAR(nullptr, nullptr) {
  auto* bar = new QToolBar;
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->addWidget(strip_);
  SetPeer(bar);
}

UIW_TOOL_BAR::UIW_TOOL_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                           const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_STRIP_BAR(record, userTable) {
  (void)name;
  auto* bar = new QToolBar;
  bar->setMovable(false);
  bar->setFloatable(false);
  // addWidget hands the strip to the tool bar, which is then its Qt parent. This comes before
  // BuildChildren, so the fields are created in a strip that already has its place.
  bar->addWidget(strip_);
  SetPeer(bar);
  BuildChildren(*record, file, objectTable, userTable);
}

UIW_TOOL_BAR::~UIW_TOOL_BAR() = default;

UI_WINDOW_OBJECT* UIW_TOOL_BAR::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                    const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_TOOL_BAR(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_TOOL_BAR::ChildAdded(UI_WINDOW_OBJECT* child) {
  UI_STRIP_BAR::ChildAdded(child);
  // The tool bar never becomes anyone's current child: its buttons take no focus.
  if (QWidget* peer = child->Peer()) peer->setFocusPolicy(Qt::NoFocus);
}

UIW_STATUS_BAR::UIW_STATUS_BAR() : UI_STRIP_BAR(nullptr, nullptr) {
  auto* bar = new QStatusBar;
  bar->setSizeGripEnabled(false);
  // The stretch factor of 1 lets the strip take the width that is left in the status bar.
  bar->addWidget(strip_, 1);
  SetPeer(bar);
}

UIW_STATUS_BAR::UIW_STATUS_BAR(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_STRIP_BAR(record, userTable) {
  (void)name;
  auto* bar = new QStatusBar;
  bar->setSizeGripEnabled(false);
  bar->addWidget(strip_, 1);
  SetPeer(bar);
  BuildChildren(*record, file, objectTable, userTable);
}

UIW_STATUS_BAR::~UIW_STATUS_BAR() = default;

UI_WINDOW_OBJECT* UIW_STATUS_BAR::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                      const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_STATUS_BAR(name, file, record, objectTable, userTable) : nullptr;
}

}  // namespace kvt
