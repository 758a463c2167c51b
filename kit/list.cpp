// Combo boxes and vertical lists on QComboBox and QListWidget.

#include "kit/list.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QStandardItemModel>

#include <algorithm>

#include "kit/button.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"
#include "kit/text.h"

namespace kvt {

using fields::PutInput;

namespace {

// Tells a button or a string that it now serves as an entry of a list. A child of any other class
// is left as it is.
void MakeEntry(UI_WINDOW_OBJECT* child) {
  if (auto* button = dynamic_cast<UIW_BUTTON*>(child)) button->BecomeEntry();
  if (auto* string = dynamic_cast<UIW_STRING*>(child)) string->BecomeEntry();
}

bool Selectable(const UI_WINDOW_OBJECT* entry) { return (entry->Flags() & kFlagNonSelectable) == 0; }

}  // namespace

// ---- UIW_COMBO_BOX -----------------------------------------------------------

UIW_COMBO_BOX::UIW_COMBO_BOX(std::int16_t left, std::int16_t top, std::int16_t width, std::uint16_t rows,
                             std::uint16_t woFlags, UI_USER_FUNCTION userFunction) {
  SetUserFunction(userFunction);
  // The region is a single row high, with top as both edges; rows only limits how many entries the
  // opened list shows. Left 5 and width 20 give columns 5 to 24.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1), top);
  MakePeer(rows, false);
  if (woFlags != 0) SetFlags(woFlags);
}

UIW_COMBO_BOX::UIW_COMBO_BOX(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                             const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  // Only the record can ask for an editable box; the other constructor passes false. The peer
  // comes before the children because Sync shows nothing without it.
  MakePeer(record->rows, (record->kitFlags & kKitFlagEditable) != 0);
  BuildChildren(*record, file, objectTable, userTable);
}

UIW_COMBO_BOX::~UIW_COMBO_BOX() {
  // Entries go after this part of the object, before the widget that shows
  // them: the widget must not report anything meanwhile.
  if (QWidget* combo = Peer()) combo->blockSignals(true);
}

UI_WINDOW_OBJECT* UIW_COMBO_BOX::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                     const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_COMBO_BOX(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_COMBO_BOX::MakePeer(std::uint16_t rows, bool editable) {
  auto* combo = new QComboBox;
  combo->setEditable(editable);
  // By default Enter in an editable box would insert the typed text as an item. Such an item has
  // no child behind it and would break the match between rows and children_.
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (rows > 0) combo->setMaxVisibleItems(rows);
  // Qt emits activated for a user's choice only, also when the same entry is chosen again. The
  // current child is set before the events are put, so whoever handles them already finds the new
  // value. The entry gets its select event first, then the box its change event.
  QObject::connect(combo, &QComboBox::activated, combo, [this](int index) {
    if (syncing_ || index < 0 || static_cast<std::size_t>(index) >= children_.size()) return;
    UI_WINDOW_OBJECT* item = children_[static_cast<std::size_t>(index)];
    SetCurrent(item);
    PutInput(item, kEvSelect);
    PutInput(this, kEvChanged);
  });
  SetPeer(combo);
  ApplyFlags();
}

// Rebuilds the widget's items from children_, which is the one source for their order, text and
// state. An entry that is being removed may still stand in that list; it is passed as leaving and
// skipped. A call made while a rebuild is running does nothing.
void UIW_COMBO_BOX::Sync(const UI_WINDOW_OBJECT* leaving) {
  auto* combo = qobject_cast<QComboBox*>(Peer());
  if (combo == nullptr || syncing_) return;
  syncing_ = true;
  {
    QSignalBlocker block(combo);
    // clear() also empties the edit line, so text typed by the user is saved first.
    const QString typed = combo->isEditable() ? combo->currentText() : QString();
    combo->clear();
    int current = -1;
    for (UI_WINDOW_OBJECT* item : children_) {
      if (item == leaving) continue;
      combo->addItem(ToQt(item->Text()));
      if (auto* model = qobject_cast<QStandardItemModel*>(combo->model())) {
        // A non-selectable entry keeps its row, so that rows and children stay aligned, but the
        // row is disabled and cannot be picked.
        if (QStandardItem* row = model->item(combo->count() - 1)) row->setEnabled(Selectable(item));
      }
      // The index is counted in widget rows, not in children. With A, B, C, where A is leaving and
      // C is current, C ends up in row 1 instead of 2.
      if (item == Current()) current = combo->count() - 1;
    }
    // Needed even when it is -1: Qt makes the first item added to an empty combo box current by
    // itself, which would show a choice nobody made.
    combo->setCurrentIndex(current);
    // The typed text returns only when no entry is current; otherwise the edit line shows the
    // current entry's text.
    if (combo->isEditable() && current < 0) combo->setEditText(typed);
  }
  syncing_ = false;
}

void UIW_COMBO_BOX::ChildAdded(UI_WINDOW_OBJECT* child) {
  // Entries are shown by the combo box's widget, not placed in it; one that
  // comes selected becomes the current item.
  const bool selected = (child->UI_WINDOW_OBJECT::Status() & kStatusSelected) != 0;
  // The selected bit is read before the child turns into an entry, and through the base class's
  // Status, so that no override answers instead.
  MakeEntry(child);
  if (selected) SetCurrent(child);
  Sync();
}

void UIW_COMBO_BOX::ChildRemoved(UI_WINDOW_OBJECT* child) { Sync(child); }

void UIW_COMBO_BOX::CurrentChanged(UI_WINDOW_OBJECT* child) {
  (void)child;
  Sync();
}

// An editable box answers with its edit line, which may match no entry. Any other gives the
// current entry's text, or an empty string when there is none.
std::string UIW_COMBO_BOX::Text() const {
  auto* combo = qobject_cast<QComboBox*>(Peer());
  if (combo != nullptr && combo->isEditable()) return FromQt(combo->currentText());
  return Current() != nullptr ? Current()->Text() : std::string();
}

void UIW_COMBO_BOX::SetText(const char* text) {
  auto* combo = qobject_cast<QComboBox*>(Peer());
  const std::string wanted = text != nullptr ? text : "";
  // The first entry with exactly this text becomes current, so of duplicates the earliest wins. A
  // null text is compared as an empty one.
  for (UI_WINDOW_OBJECT* item : children_) {
    if (item->Text() == wanted) {
      SetCurrent(item);
      Sync();
      return;
    }
  }
  // Without a match an editable box takes the text as free input, with signals blocked; a box that
  // is not editable stays unchanged.
  if (combo != nullptr && combo->isEditable()) {
    QSignalBlocker block(combo);
    combo->setEditText(ToQt(wanted));
  }
}

bool UIW_COMBO_BOX::EntrySelected(const UI_WINDOW_OBJECT* entry) const { return entry == Current(); }

// A combo box has one selection, its current entry. Deselecting an entry therefore clears the
// current one only if it is that very entry.
void UIW_COMBO_BOX::SetEntrySelected(UI_WINDOW_OBJECT* entry, bool selected) {
  if (selected) {
    SetCurrent(entry);
  } else if (entry == Current()) {
    SetCurrent(nullptr);
  }
  Sync();
}

void UIW_COMBO_BOX::EntryChanged(UI_WINDOW_OBJECT* entry) {
  (void)entry;
  Sync();
}

EVENT_TYPE UIW_COMBO_BOX::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvAddObject:
      if (event.object != nullptr) Add(event.object);
      return event.type;
    case kEvRemoveObject:
      if (event.object != nullptr) Subtract(event.object);
      return event.type;
    case kEvRedisplay: Sync(); return event.type;
    default: return UI_WINDOW_OBJECT::Event(event);
  }
}

void* UIW_COMBO_BOX::Information(std::int32_t request, void* data, std::int32_t objectId) {
  // Answered without any work: the closed box shows its current entry anyway.
  if (request == kInfoShowCurrentItem) return data;
  return UI_WINDOW_OBJECT::Information(request, data, objectId);
}

// ---- UIW_VT_LIST ----------------------------------------------------------------

// Enter on an entry is the list's own key: a double click must not also
// count as one (QListWidget's itemActivated fires for both).
struct UIW_VT_LIST::Widget : QListWidget {
  explicit Widget(UIW_VT_LIST* owner) : owner_(owner) {}
  void keyPressEvent(QKeyEvent* event) override {
    // Covers both the main and the keypad Enter. Without a current row the key goes to QListWidget
    // like any other.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
      const auto row = static_cast<std::size_t>(currentRow());
      if (row < owner_->children_.size()) PutInput(owner_->children_[row], kEvActivate);
      // The base class is not called, so it emits no itemActivated for this key, and the accepted
      // event does not travel on to the parent widget.
      event->accept();
      return;
    }
    QListWidget::keyPressEvent(event);
  }
  UIW_VT_LIST* owner_;
};

UIW_VT_LIST::UIW_VT_LIST(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
                         std::uint16_t woFlags, UI_USER_FUNCTION userFunction) {
  SetUserFunction(userFunction);
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1),
                 static_cast<std::int16_t>(top + height - 1));
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
}

UIW_VT_LIST::UIW_VT_LIST(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                         const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  MakePeer();
  BuildChildren(*record, file, objectTable, userTable);
}

UIW_VT_LIST::~UIW_VT_LIST() {
  // The signal handlers use syncing_ and children_, so the widget has to be silent before the
  // entries are destroyed.
  if (QWidget* list = Peer()) list->blockSignals(true);
}

UI_WINDOW_OBJECT* UIW_VT_LIST::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_VT_LIST(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_VT_LIST::MakePeer() {
  auto* list = new Widget(this);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every entry can be read whole: a long one scrolls sideways, none is cut
  // with an ellipsis (a validation log's lines are long). Sizes are measured
  // per entry, so that the longest one sets the width.
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setUniformItemSizes(false);
  // Maps a widget item to its child by row, which works because Sync adds the rows in the order of
  // children_. It gives null for a row that has no child.
  auto entryAt = [this](QListWidgetItem* item) -> UI_WINDOW_OBJECT* {
    auto* widget = static_cast<Widget*>(Peer());
    const int row = widget != nullptr ? widget->row(item) : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= children_.size()) return nullptr;
    return children_[static_cast<std::size_t>(row)];
  };
  // A click makes the entry current and sends a select event. Moving with the arrow keys only
  // reaches the currentRowChanged handler below, which sets the current entry and sends nothing.
  QObject::connect(list, &QListWidget::itemClicked, list, [this, entryAt](QListWidgetItem* item) {
    if (UI_WINDOW_OBJECT* entry = entryAt(item)) {
      SetCurrent(entry);
      PutInput(entry, kEvSelect);
    }
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, entryAt](QListWidgetItem* item) {
    UI_WINDOW_OBJECT* entry = entryAt(item);
    if (entry == nullptr) return;
    SetCurrent(entry);
    auto* button = dynamic_cast<UIW_BUTTON*>(entry);
    // A button entry gets the double select event only if it carries the double-click flag;
    // entries of other classes get it regardless.
    if (button == nullptr || (button->ButtonFlags() & kButtonFlagDoubleClick) != 0)
      PutInput(entry, kEvDoubleSelect);
  });
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
    if (syncing_ || row < 0 || static_cast<std::size_t>(row) >= children_.size()) return;
    SetCurrent(children_[static_cast<std::size_t>(row)]);
  });
  SetPeer(list);
  ApplyFlags();
}

// Searches by address, so a null or foreign entry gives -1. Callers must test for that before
// using the row.
int UIW_VT_LIST::RowOf(const UI_WINDOW_OBJECT* entry) const {
  auto it = std::find(children_.begin(), children_.end(), entry);
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

// Rebuilds the rows from children_ without the leaving entry and puts selection and current row
// back. Signals are blocked meanwhile, because clearing and refilling would otherwise report row
// changes that no user made.
void UIW_VT_LIST::Sync(const UI_WINDOW_OBJECT* leaving) {
  auto* list = static_cast<Widget*>(Peer());
  if (list == nullptr || syncing_) return;
  syncing_ = true;
  {
    QSignalBlocker block(list);
    // The selection belongs to the entries, so it survives the rebuild.
    std::vector<const UI_WINDOW_OBJECT*> selected;
    // The selected entries are remembered by the address stored in each row, since row numbers may
    // differ after a sort or a removal. The addresses are only compared with those in children_,
    // never followed.
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected() && list->item(row)->data(Qt::UserRole).value<quintptr>() != 0) {
        selected.push_back(
            reinterpret_cast<const UI_WINDOW_OBJECT*>(list->item(row)->data(Qt::UserRole).value<quintptr>()));
      }
    }
    list->clear();
    for (UI_WINDOW_OBJECT* entry : children_) {
      if (entry == leaving) continue;
      auto* item = new QListWidgetItem(ToQt(entry->Text(), entry->Utf8Text()));
      item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
      Qt::ItemFlags itemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // Without any item flags the row is greyed out and takes neither clicks nor selection, but
      // it still holds its place.
      if (!Selectable(entry)) itemFlags = Qt::NoItemFlags;
      item->setFlags(itemFlags);
      list->addItem(item);
      // An item can be selected only once it belongs to a list, so this comes after addItem, which
      // also hands the item over to the widget.
      if (std::find(selected.begin(), selected.end(), entry) != selected.end()) item->setSelected(true);
    }
    // While an entry is leaving, children_ may still contain it and its indexes can differ from
    // the rows. With A, B, C and A leaving, RowOf(C) is 2 although the widget has only rows 0 and
    // 1, so the current row is not restored here.
    const int current = leaving == nullptr ? RowOf(Current()) : -1;
    // NoUpdate moves the current row without touching the selection, which was restored above.
    if (current >= 0) list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
  }
  syncing_ = false;
}

void UIW_VT_LIST::ChildAdded(UI_WINDOW_OBJECT* child) {
  // The entry's status keeps what the layout or the program chose before it
  // came here; from now on the list's selection holds it.
  const bool selected = (child->UI_WINDOW_OBJECT::Status() & kStatusSelected) != 0;
  MakeEntry(child);
  // The row has to exist before SetEntrySelected can mark it, so the rebuild comes first.
  Sync();
  if (selected) SetEntrySelected(child, true);
}

void UIW_VT_LIST::ChildRemoved(UI_WINDOW_OBJECT* child) { Sync(child); }

// Moves the widget's current row to the kit's current entry. Being current and being selected are
// separate here: NoUpdate leaves the selection alone, and the blocked signal keeps the row change
// from coming back as SetCurrent. For null or an unknown entry the row stays where it is.
void UIW_VT_LIST::CurrentChanged(UI_WINDOW_OBJECT* child) {
  auto* list = static_cast<Widget*>(Peer());
  if (list == nullptr || syncing_) return;
  QSignalBlocker block(list);
  const int row = RowOf(child);
  if (row >= 0) list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

// The widget holds the selection, so it is asked directly. An entry without a row counts as not
// selected.
bool UIW_VT_LIST::EntrySelected(const UI_WINDOW_OBJECT* entry) const {
  auto* list = static_cast<Widget*>(Peer());
  const int row = RowOf(entry);
  if (list == nullptr || row < 0 || row >= list->count()) return false;
  return list->item(row)->isSelected();
}

void UIW_VT_LIST::SetEntrySelected(UI_WINDOW_OBJECT* entry, bool selected) {
  auto* list = static_cast<Widget*>(Peer());
  const int row = RowOf(entry);
  if (list == nullptr || row < 0 || row >= list->count()) return;
  QSignalBlocker block(list);
  list->item(row)->setSelected(selected);
}

// Changes the one row in place instead of rebuilding the list, so the other rows and the selection
// stay untouched.
void UIW_VT_LIST::EntryChanged(UI_WINDOW_OBJECT* entry) {
  auto* list = static_cast<Widget*>(Peer());
  const int row = RowOf(entry);
  if (list == nullptr || row < 0 || row >= list->count() || syncing_) return;
  QSignalBlocker block(list);
  list->item(row)->setText(ToQt(entry->Text(), entry->Utf8Text()));
  list->item(row)->setFlags(Selectable(entry) ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags);
}

void UIW_VT_LIST::Sort(const std::function<bool(const UI_WINDOW_OBJECT* a, const UI_WINDOW_OBJECT* b)>& compare) {
  // Sorts the children themselves, so that rows and children still match after the rebuild, and
  // entries that compare equal keep their order. compare must be a strict ordering: true only when
  // a belongs before b, false for equals.
  std::stable_sort(children_.begin(), children_.end(), compare);
  Sync();
}

// The loop ends only because a deleted entry leaves children_ on its own; nothing here removes it.
// The Sync afterwards brings the widget in line with the emptied list.
void UIW_VT_LIST::DeleteAll() {
  while (!children_.empty()) delete children_.back();
  Sync();
}

EVENT_TYPE UIW_VT_LIST::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvScrollToCurrent:
      // Scrolls only when there is a current entry in the list; otherwise the event is still
      // answered as handled.
      if (auto* list = static_cast<Widget*>(Peer()); list != nullptr && RowOf(Current()) >= 0) {
        list->scrollToItem(list->item(RowOf(Current())));
      }
      return event.type;
    case kEvRedisplay: Sync(); return event.type;
    case kEvAddObject:
      // An add or remove event without an object changes nothing but still returns its type.
      if (event.object != nullptr) Add(event.object);
      return event.type;
    case kEvRemoveObject:
      if (event.object != nullptr) Subtract(event.object);
      return event.type;
    default: return UI_WINDOW_OBJECT::Event(event);
  }
}

void* UIW_VT_LIST::Information(std::int32_t request, void* data, std::int32_t objectId) {
  if (request == kInfoEmptyList) {
    DeleteAll();
    return data;
  }
  return UI_WINDOW_OBJECT::Information(request, data, objectId);
}

}  // namespace kvt
