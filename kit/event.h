#pragma once
// UI_EVENT and UI_EVENT_MANAGER: the kit's event record, its one queue, the
// dispatch stack and deferred deletion.
//
// Ownership: the queue holds copies of events; an event's payload is shared
// and freed with its last copy. A queued event never points at a deleted
// object: deleting a kit object purges the events that target it, carry it as
// object, and clears it as origin. Timers are owned by their creator; the
// event manager only lists the ones that are added.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "kit/codes.h"

namespace kvt {

class UI_WINDOW_OBJECT;
class UI_TIMER;

// Pixels, inclusive edges.
struct UI_REGION {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  friend bool operator==(const UI_REGION&, const UI_REGION&) = default;
};

struct UI_SCROLL_INFO {
  std::int32_t current = 0;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t page = 0;
  std::int32_t line = 0;
};

struct UI_EVENT {
  EVENT_TYPE type = 0;
  std::int32_t rawCode = 0;       // field-table id, record index, port index
  void* data = nullptr;           // e.g. the previous main window
  std::shared_ptr<void> payload;  // owned data, e.g. a language text (std::string)
  UI_REGION region{};
  std::int32_t scroll = 0;  // scroll amount
  UI_SCROLL_INFO scrollInfo{};
  std::uint16_t nativeMessage = 0;
  UI_WINDOW_OBJECT* object = nullptr;  // -400/-401 item, pressed button
  UI_TIMER* timer = nullptr;           // 70
  // Set by the kit:
  UI_WINDOW_OBJECT* target = nullptr;  // delivery goes straight to it
  UI_WINDOW_OBJECT* origin = nullptr;  // the object dispatching when it was put
  bool originGone = false;             // the origin was deleted while it was queued
  bool fromInput = false;              // made by the kit from user input

  UI_EVENT() = default;
  explicit UI_EVENT(EVENT_TYPE t) : type(t) {}
};

class UI_EVENT_MANAGER {
public:
  UI_EVENT_MANAGER();
  ~UI_EVENT_MANAGER();
  UI_EVENT_MANAGER(const UI_EVENT_MANAGER&) = delete;
  UI_EVENT_MANAGER& operator=(const UI_EVENT_MANAGER&) = delete;

  // Appends the event (every flags value appends) and records the innermost
  // dispatching object as its origin. The queue is drained from Qt's loop.
  void Put(const UI_EVENT& event, std::uint16_t flags = kPutTail);
  // With kGetNoWait: lets Qt run once (user input is only queued), then
  // takes the first queued event into event and returns 0, or returns
  // kGetEmpty. Without it: waits until an event is queued.
  std::int32_t Get(UI_EVENT& event, std::uint16_t flags = kGetNoWait);
  // Device 30 (the cursor): kCursorWait or kCursorNormal.
  void DeviceState(std::int32_t device, std::int32_t state);

  void Add(UI_TIMER* timer);
  void Subtract(UI_TIMER* timer);
  bool Holds(const UI_TIMER* timer) const;

  // ---- The kit's own ------------------------------------------------------
  std::size_t QueuedCount() const { return queue_.size(); }
  // Every queued event, oldest first (tests and the kit's own checks).
  const std::deque<UI_EVENT>& Queued() const { return queue_; }
  // Drops every queued event that targets obj or carries it as object, and
  // clears it as origin. Called by the object's destructor.
  void Purge(const UI_WINDOW_OBJECT* obj);
  void PurgeTimer(const UI_TIMER* timer);
  // Drops the queued events made from user input (a refused value).
  void DropQueuedInput();
  // Takes the first queued event; false when there is none.
  bool Pop(UI_EVENT& event);

  // The dispatch stack: the objects whose Event the kit is calling.
  void PushDispatch(UI_WINDOW_OBJECT* obj);
  void PopDispatch();
  bool Dispatching() const { return !dispatchStack_.empty(); }
  // True when obj, or one of its descendants, is being dispatched.
  bool IsDispatching(const UI_WINDOW_OBJECT* obj) const;
  UI_WINDOW_OBJECT* InnermostDispatch() const;
  // Deletes obj once no dispatch involves it any more (at once when none does).
  void DeleteLater(UI_WINDOW_OBJECT* obj);

  // Runs the queue until it is empty (what the posted drain does). Does
  // nothing while a dispatch is running. Returns 1000 or -3 when a dispatch
  // asked the loop to end, else 0.
  EVENT_TYPE Drain();
  // Set when a dispatch returned 1000 or -3; read by UI_APPLICATION::Control.
  EVENT_TYPE ExitRequested() const { return exitCode_; }
  void ClearExitRequest() { exitCode_ = 0; }
  // Remembers 1000 or -3 (also from a nested dispatch) and stops the loop
  // that Control runs once the outermost dispatch has returned.
  void RequestExit(EVENT_TYPE code);
  void SetQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }
  // Schedules a drain on Qt's loop unless one is pending.
  void ScheduleDrain();

  // The one event manager of the running application (null without one).
  static UI_EVENT_MANAGER* Instance();

  struct Impl;

private:
  void RunDeferredDeletes();
  EVENT_TYPE Deliver(UI_EVENT& event);

  std::deque<UI_EVENT> queue_;
  std::vector<UI_WINDOW_OBJECT*> dispatchStack_;
  std::vector<UI_WINDOW_OBJECT*> deferred_;
  std::vector<UI_TIMER*> timers_;
  EVENT_TYPE exitCode_ = 0;
  bool drainPending_ = false;
  std::function<void()> quitHook_;
  std::unique_ptr<Impl> impl_;
};

// Runs one delivery with obj on the dispatch stack (what the kit does around
// every Event call it makes on behalf of the queue).
class UI_DISPATCH_SCOPE {
public:
  explicit UI_DISPATCH_SCOPE(UI_WINDOW_OBJECT* obj);
  ~UI_DISPATCH_SCOPE();
  UI_DISPATCH_SCOPE(const UI_DISPATCH_SCOPE&) = delete;
  UI_DISPATCH_SCOPE& operator=(const UI_DISPATCH_SCOPE&) = delete;

private:
  UI_EVENT_MANAGER* manager_;
};

}  // namespace kvt
