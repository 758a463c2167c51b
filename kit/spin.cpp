// The spin control: the inner field's widget and two arrow buttons.

#include "kit/spin.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

#include "kit/number.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"

namespace kvt {

using fields::PutInput;

namespace {

// Turns the arrow keys in the inner field into the spin control's steps.
class KeyFilter : public QObject {
public:
  // The filter gets no Qt parent here, so the spin control that creates it in MakePeer also has to
  // delete it.
  explicit KeyFilter(UIW_SPIN_CONTROL* spin) : spin_(spin) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      // Zero stands for a key that is not a step key. Such a key goes on to the field and works
      // there as usual.
      EVENT_TYPE step = 0;
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up: step = kEvStepUp; break;
        case Qt::Key_Down: step = kEvStepDown; break;
        case Qt::Key_PageUp: step = kEvPageUp; break;
        case Qt::Key_PageDown: step = kEvPageDown; break;
        default: break;
      }
      if (step != 0) {
        PutInput(spin_, step);
        // Returning true keeps the key from the field's widget. Otherwise the widget would act on
        // it too, besides the queued step.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  UIW_SPIN_CONTROL* spin_;
};

}  // namespace

// The Qt side of the control, declared only by name in the header so that users of the header need
// no Qt types. The arrows are children of box and go with it. The filter has no parent and is
// deleted by the destructor.
struct UIW_SPIN_CONTROL::Widgets {
  QWidget* box = nullptr;  // the peer
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  KeyFilter* filter = nullptr;
  QWidget* filtered = nullptr;  // the inner field's widget the filter sits on
};

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(std::int16_t left, std::int16_t top, std::int16_t width,
                                   UI_WINDOW_OBJECT* field, std::int32_t delta, std::uint16_t woFlags,
                                   UI_USER_FUNCTION userFunction)
    : delta_(delta) {
  SetUserFunction(userFunction);
  // Both edges are inclusive: left 5 with width 10 covers the cells 5 to 14. The region has to be
  // set before MakePeer, whose LayOut reads it.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1), top);
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
  // The field comes last because ChildAdded uses widgets_ without a check, and MakePeer is what
  // creates it.
  if (field != nullptr) Add(field);
}

UIW_SPIN_CONTROL::UIW_SPIN_CONTROL(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), delta_(record->delta) {
  (void)name;
  // With a step of 0 the arrows would leave the value where it is, so a record without a step gets
  // 1.
  if (delta_ == 0) delta_ = 1;
  MakePeer();
  BuildChildren(*record, file, objectTable, userTable);
}

// Takes the filter off the field's widget before deleting it. box was handed to SetPeer and is not
// deleted here.
UIW_SPIN_CONTROL::~UIW_SPIN_CONTROL() {
  if (widgets_->filtered != nullptr) widgets_->filtered->removeEventFilter(widgets_->filter);
  delete widgets_->filter;
  delete widgets_;
  widgets_ = nullptr;
}

UI_WINDOW_OBJECT* UIW_SPIN_CONTROL::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                        const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  // The constructor dereferences record, so a null record has to be caught here.
  return record != nullptr ? new UIW_SPIN_CONTROL(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_SPIN_CONTROL::MakePeer() {
  widgets_ = new Widgets;
  widgets_->box = new QWidget;
  widgets_->filter = new KeyFilter(this);
  // Builds one arrow as a child of box. A click does not step the field directly: it queues an
  // event that comes back through Event, the same way as the arrow keys.
  auto arrow = [this](Qt::ArrowType type, EVENT_TYPE step) {
    auto* button = new QToolButton(widgets_->box);
    button->setArrowType(type);
    // While the mouse holds an arrow down, Qt keeps emitting clicked, and each emission queues
    // another step.
    button->setAutoRepeat(true);
    // Keyboard focus stays in the field when an arrow is clicked, so the key filter goes on
    // receiving the keys.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QToolButton::clicked, button, [this, step] { PutInput(this, step); });
    return button;
  };
  widgets_->up = arrow(Qt::UpArrow, kEvStepUp);
  widgets_->down = arrow(Qt::DownArrow, kEvStepDown);
  SetPeer(widgets_->box);
  // There is no field yet, so this places only the arrows. ChildAdded lays out again once the
  // field is there.
  LayOut();
}

void UIW_SPIN_CONTROL::LayOut() {
  if (widgets_ == nullptr) return;
  const int width = std::max(1, region_.Width());
  // A height of at least 2 leaves each arrow one pixel or more.
  const int height = std::max(2, region_.Height());
  // Two half-height arrows at the right, square-ish, the field fills the rest.
  const int arrowWidth = std::min(width / 2, std::max(12, height * 2 / 3));
  // With width 100 and height 24 the arrows are 24 * 2 / 3 = 16 wide and start at x 84. With width
  // 20 the cap of half the width applies and they are 10 wide.
  widgets_->up->setGeometry(width - arrowWidth, 0, arrowWidth, height / 2);
  // The lower arrow takes the remainder, so an odd height leaves no gap: 25 splits into 12 and 13.
  widgets_->down->setGeometry(width - arrowWidth, height / 2, arrowWidth, height - height / 2);
  if (UI_WINDOW_OBJECT* field = Field()) {
    UI_REGION inner;
    inner.left = 0;
    inner.top = 0;
    // Right and bottom are inclusive. With width 100 and arrows 16 wide the field ends at 83, just
    // before the arrows at 84.
    inner.right = static_cast<std::int16_t>(width - arrowWidth - 1);
    inner.bottom = static_cast<std::int16_t>(height - 1);
    if (!(field->Region() == inner)) field->SetRegion(inner);
  }
}

void UIW_SPIN_CONTROL::ApplyRegion() {
  UI_WINDOW_OBJECT::ApplyRegion();
  LayOut();
}

// The field follows the spin control's non-selectable flag in both directions, so a flag set on
// the field alone is cleared the next time this runs.
void UIW_SPIN_CONTROL::ApplyFlags() {
  UI_WINDOW_OBJECT::ApplyFlags();
  if (UI_WINDOW_OBJECT* field = Field()) {
    const bool off = (Flags() & kFlagNonSelectable) != 0;
    if (off) {
      field->SetFlags(kFlagNonSelectable);
    } else {
      field->ClearFlags(kFlagNonSelectable);
    }
  }
}

void UIW_SPIN_CONTROL::ChildAdded(UI_WINDOW_OBJECT* child) {
  UI_WINDOW_OBJECT::ChildAdded(child);
  if (QWidget* peer = child->Peer()) {
    // The arrow keys go to the widget with the focus, which is the field's and not box, so the
    // filter has to sit there.
    peer->installEventFilter(widgets_->filter);
    widgets_->filtered = peer;
    // The field's widget leads the arrows in the tab order: they take no focus.
    peer->lower();
  }
  LayOut();
}

// Forgets the filtered widget when its field leaves. Otherwise the destructor would call
// removeEventFilter on a widget that may be gone by then.
void UIW_SPIN_CONTROL::ChildRemoved(UI_WINDOW_OBJECT* child) {
  if (QWidget* peer = child->Peer(); peer != nullptr && peer == widgets_->filtered) {
    peer->removeEventFilter(widgets_->filter);
    widgets_->filtered = nullptr;
  }
  UI_WINDOW_OBJECT::ChildRemoved(child);
}

std::string UIW_SPIN_CONTROL::Text() const { return Field() != nullptr ? Field()->Text() : std::string(); }

void UIW_SPIN_CONTROL::SetText(const char* text) {
  if (UI_WINDOW_OBJECT* field = Field()) field->SetText(text);
}

EVENT_TYPE UIW_SPIN_CONTROL::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvStepUp:
    case kEvStepDown:
    case kEvPageUp:
    case kEvPageDown: {
      if (UI_WINDOW_OBJECT* field = Field(); field != nullptr && (Flags() & kFlagNonSelectable) == 0) {
        // The step is passed as a positive amount and the request gives the direction. With delta_
        // 5 and page_ 10, kEvStepDown sends kInfoStepDown with 5 and kEvPageUp sends kInfoStepUp
        // with 10.
        std::int32_t step = (event.type == kEvPageUp || event.type == kEvPageDown) ? page_ : delta_;
        const bool up = event.type == kEvStepUp || event.type == kEvPageUp;
        field->Information(up ? kInfoStepUp : kInfoStepDown, &step);
      }
      // The base class gets the event in either case, even when there is no field or the control
      // is non-selectable and nothing was stepped.
      return UI_WINDOW_OBJECT::Event(event);
    }
    case kEvScrollInfo: {
      // Tuning ranges times their scale need 32 bits.
      const UI_SCROLL_INFO& info = event.scrollInfo;
      // A line or page of zero or less means no change, and the step in use stays.
      if (info.line > 0) delta_ = info.line;
      if (info.page > 0) page_ = info.page;
      // Only a number field takes a range, passed as text: minimum 0 and maximum 500 become
      // "0..500". Any other field, or none, skips this step.
      if (auto* number = dynamic_cast<UI_NUMBER_FIELD*>(Field())) {
        const std::string range = std::to_string(info.minimum) + ".." + std::to_string(info.maximum);
        number->SetRangeText(range.c_str());
      }
      if (UI_WINDOW_OBJECT* field = Field()) {
        // Information takes a pointer to non-const data and the event is const, so the value is
        // passed through a local copy.
        std::int32_t current = info.current;
        field->Information(kInfoSetValue, &current);
      }
      return event.type;
    }
    case kEvNative:
      if (event.nativeMessage == kNativeMouseReleased) {
        // Stops an arrow's auto-repeat and lets the mouse go.
        widgets_->up->setDown(false);
        widgets_->down->setDown(false);
        // The grabber is looked up for the whole application, so it need not be one of the two
        // arrows.
        if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
      }
      return event.type;
    default: return UI_WINDOW_OBJECT::Event(event);
  }
}

// The value belongs to the field, so both value requests go there and give null without one. All
// other requests, the step requests included, stay with the base class.
void* UIW_SPIN_CONTROL::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return Field() != nullptr ? Field()->Information(request, data, objectId) : nullptr;
    default: return UI_WINDOW_OBJECT::Information(request, data, objectId);
  }
}

}  // namespace kvt
