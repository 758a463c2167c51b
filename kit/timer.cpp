// UI_TIMER on a QTimer: each tick is queued as event 70 for the owner.

#include "kit/timer.h"

#include <QTimer>

#include "kit/event.h"

namespace kvt {

struct UI_TIMER::Impl {
  QTimer timer;
};

UI_TIMER::UI_TIMER(UI_WINDOW_OBJECT* owner, std::int32_t intervalMs)
    : owner_(owner), interval_(intervalMs), impl_(std::make_unique<Impl>()) {
  impl_->timer.setInterval(intervalMs < 0 ? 0 : intervalMs);
  QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Tick(); });
}

UI_TIMER::~UI_TIMER() {
  impl_->timer.stop();
  if (UI_EVENT_MANAGER* em = UI_EVENT_MANAGER::Instance()) em->PurgeTimer(this);
}

void UI_TIMER::Start() { impl_->timer.start(); }
void UI_TIMER::Stop() { impl_->timer.stop(); }
bool UI_TIMER::Running() const { return impl_->timer.isActive(); }

void UI_TIMER::Tick() {
  UI_EVENT_MANAGER* em = UI_EVENT_MANAGER::Instance();
  // Only a timer the event manager holds delivers ticks.
  if (em == nullptr || !em->Holds(this) || owner_ == nullptr) return;
  UI_EVENT e(kEvTimer);
  e.target = owner_;
  e.timer = this;
  em->Put(e);
}

}  // namespace kvt
