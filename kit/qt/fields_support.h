#pragma once
// Helpers shared by the field, list and menu peers. Kit-internal; includes Qt.

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "kit/event.h"
#include "kit/object.h"
#include "kit/qt/peer.h"

namespace kvt::fields {

// Queues an input event for target, as the kit does for every user action:
// targeted, marked as input, handled from the kit's drain, never from
// inside the Qt signal.
inline void PutInput(UI_WINDOW_OBJECT* target, EVENT_TYPE type) { QueueInput(target, static_cast<int>(type)); }

// A one-line field that shows a value the user cannot change reads as a
// label does: no frame, the window's background, and no keyboard focus (Tab
// passes it by). Its text can still be selected with the mouse.
inline void ShowViewOnly(QLineEdit* edit, bool on) {
  edit->setReadOnly(on);
  edit->setFrame(!on);
  edit->setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
  QPalette palette = edit->palette();
  palette.setBrush(QPalette::Base,
                   on ? edit->palette().brush(QPalette::Window) : QPalette().brush(QPalette::Base));
  edit->setPalette(palette);
}

// The program's text in a view-only field shows from its start: Qt leaves
// the cursor at the end, which scrolls a long text's first letters out of
// sight. (A field the user types in keeps Qt's cursor.)
inline void ShowFromStart(QLineEdit* edit) { edit->setCursorPosition(0); }

}  // namespace kvt::fields
