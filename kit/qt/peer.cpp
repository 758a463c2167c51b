// The parking widget, widget-to-object lookup, input events and the focus
// tracker.

#include "kit/qt/peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "kit/event.h"
#include "kit/object.h"
#include "kit/window.h"

namespace kvt {

namespace {

QWidget* parking = nullptr;
QObject* helpFilter = nullptr;
QMetaObject::Connection focusConnection;
const char* const kObjectProperty = "kvtObject";

// Every container on the way from obj up to its owning window makes the
// step below it current, so that Current() follows the keyboard focus.
void MakePathCurrent(UI_WINDOW_OBJECT* obj);

}  // namespace

QWidget* ParkingWidget() {
  if (parking == nullptr) {
    parking = new QWidget;
    parking->setObjectName("kvtParking");
    parking->setAttribute(Qt::WA_DontShowOnScreen);
  }
  return parking;
}

void DestroyParkingWidget() {
  // Widgets still parked here belong to kit objects that outlive the
  // application (a test's leftovers); take them out rather than delete them.
  if (parking == nullptr) return;
  const auto children = parking->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : children) w->setParent(nullptr);
  delete parking;
  parking = nullptr;
}

void SetWidgetObject(QWidget* widget, UI_WINDOW_OBJECT* object) {
  if (widget == nullptr) return;
  widget->setProperty(kObjectProperty, QVariant::fromValue(static_cast<void*>(object)));
}

UI_WINDOW_OBJECT* ObjectOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant v = w->property(kObjectProperty);
    if (v.isValid()) return static_cast<UI_WINDOW_OBJECT*>(v.value<void*>());
  }
  return nullptr;
}

void QueueInput(UI_WINDOW_OBJECT* target, int type) {
  if (UI_PEER_WRITE::Active() || target == nullptr) return;
  UI_EVENT_MANAGER* em = UI_EVENT_MANAGER::Instance();
  if (em == nullptr) return;
  UI_EVENT e(type);
  e.target = target;
  e.fromInput = true;
  em->Put(e);
}

namespace {

// Up to the window the field belongs to: a notebook page is no such window,
// so the notebook becomes its window's current child too.
void MakePathCurrent(UI_WINDOW_OBJECT* obj) {
  for (UI_WINDOW_OBJECT* o = obj; o != nullptr && o->Parent() != nullptr; o = o->Parent()) {
    if (o->ClassId() == kClassWindow && (o->KitFlags() & kKitFlagPage) == 0) break;
    if (o->Parent()->Current() != o) o->Parent()->SetCurrent(o);
  }
}

// The kit object whose focus a widget stands for: a field's own widget, but
// not a window's client (focus on a bare client is no field's).
UI_WINDOW_OBJECT* FocusObject(QWidget* w) {
  UI_WINDOW_OBJECT* obj = ObjectOfWidget(w);
  if (obj == nullptr || obj->ClassId() == kClassWindow) return nullptr;
  return obj;
}

// A kit window's own widget: its client, or the MDI sub-window around it.
bool OnKitWindow(QWidget* w) {
  if (w == nullptr) return false;
  if (auto* child = qobject_cast<QMdiSubWindow*>(w)) return ObjectOfWidget(child->widget()) != nullptr;
  return ObjectOfWidget(w) != nullptr;
}

}  // namespace

// F1 asks for help on the focused object: the nearest non-zero help context
// up its parents, 0 (the index) when none has one. It is queued, so that the
// help system runs from the kit's dispatch.
struct HelpKeyFilter : QObject {
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1) return false;
    QWidget* focus = QApplication::focusWidget();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (focus != nullptr ? widget != focus : !widget->isWindow())) return false;
    UI_WINDOW_OBJECT* obj = ObjectOfWidget(widget);
    if (obj == nullptr || !obj->IsAttached()) return false;
    std::int32_t context = 0;
    for (UI_WINDOW_OBJECT* o = obj; o != nullptr && context == 0; o = o->OwnerForKit()) context = o->HelpContext();
    if (UI_EVENT_MANAGER* em = UI_EVENT_MANAGER::Instance()) {
      UI_EVENT help(kEvHelpRequest);
      help.rawCode = context;
      help.fromInput = true;
      em->Put(help);
    }
    return true;
  }
};

void InstallFocusTracker() {
  if (helpFilter != nullptr || qApp == nullptr) return;
  helpFilter = new HelpKeyFilter;
  qApp->installEventFilter(helpFilter);
  focusConnection = QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
    UI_WINDOW_OBJECT* to = FocusObject(now);
    if (to != nullptr && !to->IsAttached()) {
      // Qt focuses a window's first field while the window is being added:
      // once it is attached, that field is entered as a first focus is.
      QPointer<QWidget> focused(now);
      QTimer::singleShot(0, qApp, [focused] {
        if (focused.isNull() || QApplication::focusWidget() != focused) return;
        UI_WINDOW_OBJECT* late = FocusObject(focused);
        if (late == nullptr || !late->IsAttached() || late->Parent() == nullptr) return;
        if (late->Parent()->Current() == late) return;
        MakePathCurrent(late);
        QueueInput(late, kEvEnter);
      });
      return;
    }
    UI_WINDOW_OBJECT* from = FocusObject(old);
    if (to == nullptr) {
      // The focus rests on a kit window itself: Tab past an MDI child's last
      // field goes to the child's frame before it wraps round. The field is
      // left as much as when another field takes the focus.
      if (from != nullptr && from->IsAttached() && OnKitWindow(now)) QueueInput(from, kEvLeave);
      return;
    }
    if (from == to) return;
    // From a box or a popup and back is no move between fields; from nowhere
    // (a window's first focus, or a window's own widget) the field is entered
    // without a leave.
    const bool fromNowhere = old == nullptr || (from == nullptr && OnKitWindow(old));
    if (from == nullptr && !fromNowhere) return;
    MakePathCurrent(to);
    if (from != nullptr) QueueInput(from, kEvLeave);
    QueueInput(to, kEvEnter);
  });
}

void RemoveFocusTracker() {
  if (helpFilter == nullptr) return;
  if (qApp != nullptr) qApp->removeEventFilter(helpFilter);
  QObject::disconnect(focusConnection);
  delete helpFilter;
  helpFilter = nullptr;
}

}  // namespace kvt
