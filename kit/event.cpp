// The event queue, its drain from Qt's loop, the dispatch stack and deferred
// deletion.

#include "kit/event.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <cassert>

#include "kit/object.h"
#include "kit/timer.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

namespace {

// Queues events, hands them to the window manager from Qt's loop, and puts off deleting objects
// whose code is still running. Put appends an event and posts a drain request to the Impl object;
// when Qt delivers it, Drain pops events in order and passes them on. The dispatch stack ties this
// together: while it has entries Drain does nothing, and each pop runs the deletions that have
// become possible. Once the stack is empty, PopDispatch calls the quit hook if an exit code is set
// and posts a new drain for events left over.
UI_EVENT_MANAGER* instance = nullptr;
const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::User + 0x4B56);
// After this many events in one pass the drain yields to Qt, so that a flood
// of posts does not freeze painting and input.
constexpr int kDrainBatch = 256;

}  // namespace

bool IsKitEvent(EVENT_TYPE code) {
  switch (code) {
    case kEvNative:
    case kEvTimer:
    case kEvExit:
    case kEvQuit:
    case kEvAskExit:
    case kEvContinue:
    case kEvLoad:
    case kEvRewriteText:
    case kEvClose:
    case kEvLeave:
    case kEvDeactivated:
    case kEvRedisplay:
    case kEvRemoved:
    case kEvRestore:
    case kEvMove:
    case kEvMovedByUser:
    case kEvRegionNotice:
    case kEvChildRegionNotice:
    case kEvEnter:
    case kEvScrollVertical:
    case kEvScrollHorizontal:
    case kEvScrollInfo:
    case kEvScrollToCurrent:
    case kEvRebindRows:
    case kEvAddObject:
    case kEvRemoveObject:
    case kEvCloseCurrentChild:
    case kEvRecordShow:
    case kEvHelpRequest:
    case kEvSelect:
    case kEvChanged:
    case kEvDoubleSelect:
    case kEvStepUp:
    case kEvStepDown:
    case kEvActivate:
    case kEvPageUp:
    case kEvPageDown: return true;
    default:
      // -600 - k turns a notebook to page k.
      return code <= kEvPageBase && code > kEvPageBase - 100;
  }
}

bool IsInputEvent(EVENT_TYPE code) {
  switch (code) {
    case kEvSelect:
    case kEvChanged:
    case kEvDoubleSelect:
    case kEvActivate:
    case kEvStepUp:
    case kEvStepDown:
    case kEvPageUp:
    case kEvPageDown:
    case kEvLeave:
    case kEvEnter: return true;
    default: return false;
  }
}

struct UI_EVENT_MANAGER::Impl : QObject {
  explicit Impl(UI_EVENT_MANAGER* m) : manager(m) {}
  bool event(QEvent* e) override {
    if (e->type() != kDrainEvent) return QObject::event(e);
    // Cleared before draining, because ScheduleDrain does nothing while it is set: events put by a
    // handler, or left over after a full batch, would otherwise get no new drain.
    manager->drainPending_ = false;
    manager->Drain();
    return true;
  }
  UI_EVENT_MANAGER* manager;
  bool waitCursor = false;
  CursorHook oldCursorHook;
};

UI_EVENT_MANAGER::UI_EVENT_MANAGER() : impl_(std::make_unique<Impl>(this)) {
  instance = this;
  UI_WINDOW_OBJECT::eventManager = this;
  impl_->oldCursorHook =
      SetCursorHook([this](bool wait) { DeviceState(kDeviceCursor, wait ? kCursorWait : kCursorNormal); });
}

UI_EVENT_MANAGER::~UI_EVENT_MANAGER() {
  // The installed hook captures this manager, so the earlier one must be back before the manager
  // goes.
  SetCursorHook(impl_->oldCursorHook);
  DeviceState(kDeviceCursor, kCursorNormal);
  for (UI_TIMER* t : timers_) t->Stop();
  for (UI_WINDOW_OBJECT* obj : deferred_) delete obj;
  deferred_.clear();
  if (instance == this) instance = nullptr;
  if (UI_WINDOW_OBJECT::eventManager == this) UI_WINDOW_OBJECT::eventManager = nullptr;
}

UI_EVENT_MANAGER* UI_EVENT_MANAGER::Instance() { return instance; }

void UI_EVENT_MANAGER::Put(const UI_EVENT& event, std::uint16_t) {
  UI_EVENT e = event;
  // An event put by a running handler gets the object on top of the dispatch stack as its origin;
  // an origin set by the caller is kept.
  if (e.origin == nullptr) e.origin = InnermostDispatch();
  queue_.push_back(std::move(e));
  ScheduleDrain();
}

void UI_EVENT_MANAGER::ScheduleDrain() {
  // One posted request serves the whole queue. Without an application the events stay queued until
  // Get or a direct Drain takes them.
  if (drainPending_ || QCoreApplication::instance() == nullptr) return;
  drainPending_ = true;
  QCoreApplication::postEvent(impl_.get(), new QEvent(kDrainEvent));
}

std::int32_t UI_EVENT_MANAGER::Get(UI_EVENT& event, std::uint16_t flags) {
  // The caller takes the events itself: the posted drain must not.
  UI_DISPATCH_SCOPE polling(nullptr);
  if ((flags & kGetNoWait) != 0) {
    // Lets Qt deliver waiting input and timers first, so that events they put are seen by this
    // Pop.
    QCoreApplication::processEvents();
    return Pop(event) ? 0 : kGetEmpty;
  }
  while (!Pop(event)) {
    // With no application nothing could wake the wait, so even a waiting call returns kGetEmpty
    // instead of looping forever.
    if (QCoreApplication::instance() == nullptr) return kGetEmpty;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return 0;
}

bool UI_EVENT_MANAGER::Pop(UI_EVENT& event) {
  if (queue_.empty()) return false;
  event = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void UI_EVENT_MANAGER::DeviceState(std::int32_t device, std::int32_t state) {
  if (device != kDeviceCursor || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  const bool wait = state == kCursorWait;
  // Qt stacks override cursors. Acting only on a change keeps one push to one restore, so two wait
  // requests followed by one normal request bring the old cursor back.
  if (wait == impl_->waitCursor) return;
  impl_->waitCursor = wait;
  if (wait) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void UI_EVENT_MANAGER::Add(UI_TIMER* timer) {
  if (timer != nullptr && !Holds(timer)) timers_.push_back(timer);
}

void UI_EVENT_MANAGER::Subtract(UI_TIMER* timer) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

bool UI_EVENT_MANAGER::Holds(const UI_TIMER* timer) const {
  return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

// Clears obj from the queue and the deferred list. Events that target or carry it are dropped;
// events it only put are kept, with originGone telling them apart from events that had no origin.
void UI_EVENT_MANAGER::Purge(const UI_WINDOW_OBJECT* obj) {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [obj](const UI_EVENT& e) { return e.target == obj || e.object == obj; }),
               queue_.end());
  for (UI_EVENT& e : queue_) {
    if (e.origin == obj) {
      e.origin = nullptr;
      e.originGone = true;
    }
  }
  // Without this a later RunDeferredDeletes would delete obj a second time.
  deferred_.erase(std::remove(deferred_.begin(), deferred_.end(), obj), deferred_.end());
}

// Queued ticks hold a raw pointer to the timer, so they go together with its registration.
void UI_EVENT_MANAGER::PurgeTimer(const UI_TIMER* timer) {
  queue_.erase(
      std::remove_if(queue_.begin(), queue_.end(), [timer](const UI_EVENT& e) { return e.timer == timer; }),
      queue_.end());
  Subtract(const_cast<UI_TIMER*>(timer));
}

void UI_EVENT_MANAGER::DropQueuedInput() {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const UI_EVENT& e) { return e.fromInput; }),
               queue_.end());
}

void UI_EVENT_MANAGER::PushDispatch(UI_WINDOW_OBJECT* obj) { dispatchStack_.push_back(obj); }

// The entry is popped first, so the object that has just finished no longer blocks its own
// deletion.
void UI_EVENT_MANAGER::PopDispatch() {
  if (!dispatchStack_.empty()) dispatchStack_.pop_back();
  RunDeferredDeletes();
  if (dispatchStack_.empty() && exitCode_ != 0 && quitHook_) quitHook_();
  // The drain did nothing while a box or a poll was running: catch up.
  if (dispatchStack_.empty() && !queue_.empty()) ScheduleDrain();
}

// Follows the owners up from each stack entry: while a button handles an event, its window counts
// as dispatching too, since the handler is still running inside it. Null entries, pushed by polls
// and boxes, match no object.
bool UI_EVENT_MANAGER::IsDispatching(const UI_WINDOW_OBJECT* obj) const {
  for (const UI_WINDOW_OBJECT* d : dispatchStack_) {
    for (const UI_WINDOW_OBJECT* o = d; o != nullptr; o = o->OwnerForKit()) {
      if (o == obj) return true;
    }
  }
  return false;
}

// Null means either an empty stack or a scope opened without an object.
UI_WINDOW_OBJECT* UI_EVENT_MANAGER::InnermostDispatch() const {
  return dispatchStack_.empty() ? nullptr : dispatchStack_.back();
}

void UI_EVENT_MANAGER::DeleteLater(UI_WINDOW_OBJECT* obj) {
  if (obj == nullptr) return;
  if (!IsDispatching(obj)) {
    delete obj;
    return;
  }
  // A second request for the same object must not queue it twice.
  if (std::find(deferred_.begin(), deferred_.end(), obj) == deferred_.end()) deferred_.push_back(obj);
}

void UI_EVENT_MANAGER::RunDeferredDeletes() {
  for (std::size_t i = 0; i < deferred_.size();) {
    UI_WINDOW_OBJECT* obj = deferred_[i];
    if (IsDispatching(obj)) {
      ++i;
      continue;
    }
    // Taken off the list before the delete, so that a nested run started from the destructor
    // cannot find it again.
    deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(i));
    delete obj;  // may purge other deferred entries; restart the scan
    i = 0;
  }
}

EVENT_TYPE UI_EVENT_MANAGER::Deliver(UI_EVENT& event) {
  UI_WINDOW_MANAGER* wm = UI_WINDOW_OBJECT::windowManager;
  if (wm == nullptr) return 0;
  return wm->Event(event);
}

EVENT_TYPE UI_EVENT_MANAGER::Drain() {
  // A box or poll inside a handler runs Qt's loop, which can deliver the drain request. Handling
  // events then would re-enter program code, so they wait for PopDispatch.
  if (Dispatching()) return 0;
  int handled = 0;
  UI_EVENT event;
  while (exitCode_ == 0 && Pop(event)) {
    const EVENT_TYPE result = Deliver(event);
    event = UI_EVENT{};
    if (result == kEvExit || result == kEvQuit) RequestExit(result);
    // Also catches an exit that a handler requested directly, without returning an exit code.
    if (exitCode_ != 0) break;
    // With 300 events queued, 256 are handled now and 44 in the next pass.
    if (++handled >= kDrainBatch) {
      if (!queue_.empty()) ScheduleDrain();
      break;
    }
  }
  return exitCode_;
}

// The first code wins, and 0 means no exit. Inside a dispatch only the code is stored, and
// PopDispatch calls the hook when the stack empties.
void UI_EVENT_MANAGER::RequestExit(EVENT_TYPE code) {
  if (exitCode_ == 0) exitCode_ = code;
  if (!Dispatching() && quitHook_) quitHook_();
}

// Keeps the manager it pushed to, so that the destructor pops the same one; with no manager both
// do nothing.
UI_DISPATCH_SCOPE::UI_DISPATCH_SCOPE(UI_WINDOW_OBJECT* obj) : manager_(UI_EVENT_MANAGER::Instance()) {
  if (manager_ != nullptr) manager_->PushDispatch(obj);
}

UI_DISPATCH_SCOPE::~UI_DISPATCH_SCOPE() {
  if (manager_ != nullptr) manager_->PopDispatch();
}

}  // namespace kvt
