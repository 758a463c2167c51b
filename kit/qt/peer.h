#pragma once
// The kit's Qt helpers, for kit sources only: the hidden parking widget, text
// conversion, the object a widget belongs to, the guard around programmatic
// writes, and the kit's fonts.
//
// Ownership: the parking widget belongs to the kit and lives while any kit
// object may need it (made on first use, deleted with the last application).
// Widgets parked in it stay owned by their kit objects, which delete them
// before the parking widget goes.

#include <QString>
#include <QWidget>
#include <string>

namespace kvt {

class UI_WINDOW_OBJECT;

// Where peers of detached and never-attached objects live: never shown.
QWidget* ParkingWidget();
void DestroyParkingWidget();

// Texts cross the kit boundary as ISO 8859-1 bytes.
inline QString ToQt(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString ToQt(const char* text) { return QString::fromLatin1(text == nullptr ? "" : text); }
inline std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }
// The same for an object that holds file-system names (kKitFlagUtf8Text).
inline QString ToQt(const std::string& text, bool utf8) {
  return utf8 ? QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) : ToQt(text);
}
inline std::string FromQt(const QString& text, bool utf8) {
  return utf8 ? text.toUtf8().toStdString() : FromQt(text);
}

// The kit object a widget (or its nearest ancestor with one) belongs to.
void SetWidgetObject(QWidget* widget, UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* ObjectOfWidget(const QWidget* widget);

// Set while the kit writes to a peer: Qt signals it causes make no events.
class UI_PEER_WRITE {
public:
  UI_PEER_WRITE() { ++depth_; }
  ~UI_PEER_WRITE() { --depth_; }
  UI_PEER_WRITE(const UI_PEER_WRITE&) = delete;
  UI_PEER_WRITE& operator=(const UI_PEER_WRITE&) = delete;
  static bool Active() { return depth_ > 0; }

private:
  static inline int depth_ = 0;
};

// Queues a targeted event made from user input (unless the kit is writing).
void QueueInput(UI_WINDOW_OBJECT* target, int type);

// Installs the focus tracker (-13 / -204 as focus moves between kit peers)
// and the F1 key's help request, for the life of the application object.
void InstallFocusTracker();
void RemoveFocusTracker();

}  // namespace kvt
