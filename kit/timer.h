#pragma once
// UI_TIMER: a tick every interval while started and added to the event
// manager, as event 70 targeted at the owner window.
//
// Ownership: the creator owns the timer; deleting it stops it, takes it out
// of the event manager and removes its queued ticks.

#include <cstdint>
#include <memory>

namespace kvt {

class UI_WINDOW_OBJECT;

class UI_TIMER {
public:
  // Made stopped. intervalMs in milliseconds; ticks go to owner.
  UI_TIMER(UI_WINDOW_OBJECT* owner, std::int32_t intervalMs);
  ~UI_TIMER();
  UI_TIMER(const UI_TIMER&) = delete;
  UI_TIMER& operator=(const UI_TIMER&) = delete;

  void Start();
  void Stop();
  bool Running() const;
  std::int32_t Interval() const { return interval_; }
  UI_WINDOW_OBJECT* Owner() const { return owner_; }
  // What one tick does (the Qt timer calls it; tests may too).
  void Tick();

  struct Impl;

private:
  UI_WINDOW_OBJECT* owner_;
  std::int32_t interval_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvt
