// UI_WINDOW_MANAGER: top-level windows in front-to-back order (First() is
// the front window), routing of queued events and the exit function.

#include "kit/wndmgr.h"

#include <QWidget>
#include <algorithm>

#include "kit/display.h"
#include "kit/helpsys.h"
#include "kit/qt/peer.h"
#include "kit/window.h"

namespace kvt {

UI_WINDOW_MANAGER::UI_WINDOW_MANAGER() { windowManager = this; }

UI_WINDOW_MANAGER::~UI_WINDOW_MANAGER() {
  // Close what is left, front first, as the kit's own close does. Windows
  // that close without being destroyed belong to a keeper that deletes them
  // (the main window its help windows): they go last, if still there.
  while (!children_.empty()) {
    UI_WINDOW_OBJECT* next = children_.front();
    for (UI_WINDOW_OBJECT* c : children_) {
      auto* w = dynamic_cast<UIW_WINDOW*>(c);
      if (w == nullptr || !w->NoDestroyOnClose()) {
        next = c;
        break;
      }
    }
    if (auto* w = dynamic_cast<UIW_WINDOW*>(next)) Subtract(w);
    delete next;
  }
  DeleteChildren();
  if (windowManager == this) windowManager = nullptr;
}

UIW_WINDOW* UI_WINDOW_MANAGER::FrontWindow() const { return dynamic_cast<UIW_WINDOW*>(Current()); }

void UI_WINDOW_MANAGER::MakeFront(UIW_WINDOW* window, bool raise) {
  UIW_WINDOW* old = FrontWindow();
  auto it = std::find(children_.begin(), children_.end(), window);
  if (it == children_.end()) return;
  children_.erase(it);
  children_.insert(children_.begin(), window);
  SetCurrent(window);
  if (raise && window->Peer() != nullptr) {
    UI_PEER_WRITE guard;
    window->Peer()->raise();
    window->Peer()->activateWindow();
  }
  if (old == window) return;
  if (old != nullptr) QueueInput(old, kEvDeactivated);
  QueueInput(window, kEvEnter);
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::Add(UI_WINDOW_OBJECT* obj) {
  auto* window = dynamic_cast<UIW_WINDOW*>(obj);
  if (window == nullptr) return obj;
  if (window->topLevel_ && window->parent_ == nullptr && window->OwnerForKit() == this &&
      std::find(children_.begin(), children_.end(), window) != children_.end()) {
    MakeFront(window, true);
    return obj;
  }
  if (window->Parent() != nullptr) window->Parent()->Subtract(window);
  if (window->OwnerForKit() != nullptr) window->OwnerForKit()->Unlink(window);
  UIW_WINDOW* old = FrontWindow();
  children_.insert(children_.begin(), window);
  window->owner_ = this;
  window->parent_ = nullptr;
  window->topLevel_ = true;
  window->BecomeTopLevel();
  window->MarkAttached(true);
  SetCurrent(window);
  SendToSubtree(window, kEvLoad);
  // The -9 handler may have closed it again.
  if (std::find(children_.begin(), children_.end(), window) == children_.end() || !window->IsAttached())
    return obj;
  window->ShowTopLevel();
  if (old != nullptr && old != window) QueueInput(old, kEvDeactivated);
  QueueInput(window, kEvEnter);
  return obj;
}

UI_WINDOW_OBJECT* UI_WINDOW_MANAGER::Subtract(UI_WINDOW_OBJECT* obj) {
  auto* window = dynamic_cast<UIW_WINDOW*>(obj);
  if (window == nullptr || !window->topLevel_) return obj;
  auto it = std::find(children_.begin(), children_.end(), window);
  if (it == children_.end()) return obj;
  if (window->IsAttached()) {
    SendToSubtree(window, kEvRemoved);
    window->MarkAttached(false);
  }
  it = std::find(children_.begin(), children_.end(), window);
  if (it == children_.end()) return obj;
  const bool wasFront = Current() == window;
  children_.erase(it);
  detached_.push_back(window);
  window->topLevel_ = false;
  window->LeaveTopLevel();
  if (wasFront) {
    UIW_WINDOW* next = children_.empty() ? nullptr : dynamic_cast<UIW_WINDOW*>(children_.front());
    window->ClearStatus(kStatusCurrent);
    current_ = nullptr;
    SetCurrent(next);
    if (next != nullptr) {
      if (next->Peer() != nullptr) {
        UI_PEER_WRITE guard;
        next->Peer()->activateWindow();
      }
      QueueInput(next, kEvEnter);
    }
  }
  return obj;
}

void UI_WINDOW_MANAGER::CurrentChanged(UI_WINDOW_OBJECT* child) {
  // The front window is always the first one.
  if (!children_.empty() && child != children_.front()) SetCurrent(children_.front());
}

void UI_WINDOW_MANAGER::Activated(UIW_WINDOW* window) {
  if (window == nullptr || Current() == window) return;
  MakeFront(window, false);
}

void UI_WINDOW_MANAGER::Close(UIW_WINDOW* window) {
  if (window != nullptr) window->Close();
}

void UI_WINDOW_MANAGER::Center(UIW_WINDOW* window) {
  if (window == nullptr || display == nullptr) return;
  const UI_REGION screen = display->ScreenRegion();
  UI_REGION r = window->Region();
  const int w = r.Width();
  const int h = r.Height();
  const int left = screen.left + std::max(0, (screen.Width() - w) / 2);
  const int top = screen.top + std::max(0, (screen.Height() - h) / 2);
  r.left = static_cast<std::int16_t>(left);
  r.top = static_cast<std::int16_t>(top);
  r.right = static_cast<std::int16_t>(left + w - 1);
  r.bottom = static_cast<std::int16_t>(top + h - 1);
  window->SetRegion(r);
}

void UI_WINDOW_MANAGER::RedisplayRegion(const UI_REGION&) {
  for (UI_WINDOW_OBJECT* c : children_) {
    if (c->Peer() != nullptr) c->Peer()->update();
  }
}

EVENT_TYPE UI_WINDOW_MANAGER::Event(const UI_EVENT& event) {
  const bool nested = eventManager != nullptr && eventManager->Dispatching();
  EVENT_TYPE result = event.type;
  if (observer_) observer_(event);
  if (event.target != nullptr) {
    // Input for an object that was taken off the screen meanwhile is stale.
    if (event.fromInput && !event.target->IsAttached()) return 0;
    UI_DISPATCH_SCOPE scope(event.target);
    result = event.target->Event(event);
  } else if (event.type == kEvHelpRequest) {
    const bool shown = event.rawCode == 0 && fieldHelp_ != nullptr && fieldHelp_(*this);
    if (!shown && helpSystem != nullptr) helpSystem->DisplayHelp(this, event.rawCode);
  } else if (event.type == kEvAskExit) {
    result = exitFunction_ != nullptr ? exitFunction_(*this) : kEvExit;
  } else if (event.type == kEvClose) {
    // A close whose sender has gone (deleted, or taken off the screen by an
    // earlier close) is a second close of a window that is closed already:
    // aimed at the front window it would close one that did not ask.
    UIW_WINDOW* window = nullptr;
    if (event.origin != nullptr) {
      window = event.origin->OwningWindow();
    } else if (!event.originGone) {
      window = FrontWindow();
    }
    if (window != nullptr) window->Close();
  } else if (event.type == kEvRemoveObject && event.object != nullptr && event.object->IsTopLevel()) {
    Subtract(event.object);
  } else if (UIW_WINDOW* front = FrontWindow()) {
    UI_DISPATCH_SCOPE scope(front);
    result = front->Event(event);
  } else {
    return 0;
  }
  // An exit asked for inside a box or a poll ends the loop afterwards.
  if (nested && eventManager != nullptr && (result == kEvExit || result == kEvQuit))
    eventManager->RequestExit(result);
  return result;
}

}  // namespace kvt
