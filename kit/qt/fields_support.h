#pragma once
// Helpers shared by the field, list and menu peers. Kit-internal; includes Qt.

#include <QSignalBlocker>

#include "kit/event.h"
#include "kit/object.h"
#include "kit/qt/peer.h"

namespace kvt::fields {

// Queues an input event for target, as the kit does for every user action:
// targeted, marked as input, handled from the kit's drain, never from
// inside the Qt signal.
inline void PutInput(UI_WINDOW_OBJECT* target, EVENT_TYPE type) { QueueInput(target, static_cast<int>(type)); }

}  // namespace kvt::fields
