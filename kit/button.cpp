// UIW_BUTTON and its Qt buttons.

#include "kit/button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "kit/list.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"
#include "kit/window.h"

namespace kvt {

using fields::PutInput;

namespace {

// The whole place of a check or option button is the button, as the
// layouts draw it: a click beside a short label still toggles it.
class CheckBox : public QCheckBox {
protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
class OptionButton : public QRadioButton {
protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

UI_ENTRY_HOST* HostOf(const UI_WINDOW_OBJECT* object) { return dynamic_cast<UI_ENTRY_HOST*>(object->Parent()); }

}  // namespace

UIW_BUTTON::UIW_BUTTON(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
                       std::uint16_t buttonFlags, std::int32_t value, UI_USER_FUNCTION userFunction,
                       std::uint8_t style)
    : value_(value), buttonFlags_(buttonFlags), style_(style) {
  text_ = text != nullptr ? text : "";
  SetUserFunction(userFunction);
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1), top);
  MakePeer();
}

UIW_BUTTON::UIW_BUTTON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                       const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable),
      value_(record->value),
      buttonFlags_(record->buttonFlags),
      style_(record->style) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakePeer();
  if ((record->status & kStatusSelected) != 0) SetStatus(kStatusSelected);
}

UIW_BUTTON::~UIW_BUTTON() = default;

UI_WINDOW_OBJECT* UIW_BUTTON::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                  const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_BUTTON(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_BUTTON::MakePeer() {
  QAbstractButton* button = nullptr;
  switch (style_) {
    case kButtonCheck: button = new CheckBox; break;
    case kButtonOption: {
      auto* radio = new OptionButton;
      // The group decides exclusivity, so that the program may also move the
      // selection itself.
      radio->setAutoExclusive(false);
      button = radio;
      break;
    }
    case kButtonTool: {
      auto* tool = new QToolButton;
      tool->setFocusPolicy(Qt::NoFocus);
      tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
      button = tool;
      break;
    }
    default: {
      auto* push = new QPushButton;
      push->setAutoDefault(false);
      // The window's OK is drawn as its default button: Enter presses it.
      push->setDefault(value_ == kButtonValueOk && (buttonFlags_ & kButtonFlagSendMessage) != 0);
      button = push;
      break;
    }
  }
  button->setText(ToQt(text_, Utf8Text()));
  QObject::connect(button, &QAbstractButton::clicked, button, [this, button] {
    if (style_ == kButtonOption) {
      // A click on the selected option keeps it selected; the others of its
      // group are cleared at once, so the group never shows two.
      QSignalBlocker block(button);
      button->setChecked(true);
      if (UI_WINDOW_OBJECT* group = Parent()) {
        for (UI_WINDOW_OBJECT* other : group->Children()) {
          auto* option = dynamic_cast<UIW_BUTTON*>(other);
          if (option != nullptr && option != this && option->style_ == kButtonOption) {
            option->ClearStatus(kStatusSelected);
          }
        }
      }
    }
    PutInput(this, kEvSelect);
  });
  SetPeer(button);
  ApplyFlags();
}

void UIW_BUTTON::BecomeEntry() {
  if (entry_) return;
  entry_ = true;
  QWidget* widget = Peer();
  SetPeer(nullptr);
  delete widget;
}

EVENT_TYPE UIW_BUTTON::Event(const UI_EVENT& event) {
  const EVENT_TYPE result = UI_WINDOW_OBJECT::Event(event);
  if (event.type == kEvSelect && (buttonFlags_ & kButtonFlagSendMessage) != 0 && eventManager != nullptr) {
    UI_EVENT message(value_);
    message.target = OwningWindow();
    message.object = this;
    if (message.target != nullptr) eventManager->Put(message);
  }
  return result;
}

std::uint16_t UIW_BUTTON::Status() const {
  std::uint16_t status = UI_WINDOW_OBJECT::Status();
  bool selected = (status & kStatusSelected) != 0;
  if (UI_ENTRY_HOST* host = HostOf(this); host != nullptr && entry_) {
    selected = host->EntrySelected(this);
  } else if (style_ == kButtonCheck || style_ == kButtonOption) {
    if (auto* button = qobject_cast<QAbstractButton*>(Peer())) selected = button->isChecked();
  }
  return static_cast<std::uint16_t>(selected ? (status | kStatusSelected) : (status & ~kStatusSelected));
}

void UIW_BUTTON::SetStatus(std::uint16_t bits) {
  UI_WINDOW_OBJECT::SetStatus(bits);
  if ((bits & kStatusSelected) == 0) return;
  if (UI_ENTRY_HOST* host = HostOf(this); host != nullptr && entry_) {
    host->SetEntrySelected(this, true);
  } else if (auto* button = qobject_cast<QAbstractButton*>(Peer()); button != nullptr && button->isCheckable()) {
    QSignalBlocker block(button);
    button->setChecked(true);
  }
}

void UIW_BUTTON::ClearStatus(std::uint16_t bits) {
  UI_WINDOW_OBJECT::ClearStatus(bits);
  if ((bits & kStatusSelected) == 0) return;
  if (UI_ENTRY_HOST* host = HostOf(this); host != nullptr && entry_) {
    host->SetEntrySelected(this, false);
  } else if (auto* button = qobject_cast<QAbstractButton*>(Peer()); button != nullptr && button->isCheckable()) {
    QSignalBlocker block(button);
    button->setChecked(false);
  }
}

void UIW_BUTTON::ApplyText() {
  if (UI_ENTRY_HOST* host = HostOf(this); host != nullptr && entry_) {
    host->EntryChanged(this);
    return;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(Peer())) button->setText(ToQt(text_, Utf8Text()));
}

void UIW_BUTTON::ApplyFlags() {
  UI_WINDOW_OBJECT::ApplyFlags();
  if (UI_ENTRY_HOST* host = HostOf(this); host != nullptr && entry_) host->EntryChanged(this);
}

}  // namespace kvt
