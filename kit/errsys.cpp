// UI_ERROR_SYSTEM: the message box behind the message service, with its
// icon and button texts from the kit's language table.

#include "kit/errsys.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "kit/display.h"
#include "kit/event.h"
#include "kit/object.h"
#include "kit/qt/peer.h"
#include "kit/wndmgr.h"
#include "platform/variant.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"

namespace kvt {

namespace {

UI_BOX_PRESENTER presenter;

// The box texts when no language table has them.
const char* const kBuiltInOk = "OK";
const char* const kBuiltInCancel = "Cancel";
const char* const kBuiltInIcon = "ASTERISK";

// A text of the error system's table in the selected language (built-in
// English where that language has none), or the fallback.
std::string TableText(MessageId id, const char* fallback) {
  static std::once_flag once;
  std::call_once(once, [] { languageDirectory.RegisterBuiltIn(kErrorSystemClass, errorSystemTexts); });
  C_INTERNATIONAL_OBJECT* object = languageDirectory.FindOrLoad(kErrorSystemClass, nullptr);
  std::string text;
  if (auto* table = dynamic_cast<C_LANGUAGE_TABLE*>(object)) {
    if (const char* message = table->Message(id, false)) text = message;
  }
  if (object != nullptr) languageDirectory.Release(object);
  return text.empty() ? std::string(fallback) : text;
}

bool ShowRealBox(const UI_BOX& box) {
  QMessageBox mb;
  mb.setWindowTitle(ToQt(box.caption));
  mb.setText(ToQt(box.text));
  switch (box.icon) {
    case UI_BOX_ICON::Information: mb.setIcon(QMessageBox::Information); break;
    case UI_BOX_ICON::Exclamation: mb.setIcon(QMessageBox::Warning); break;
    case UI_BOX_ICON::Stop: mb.setIcon(QMessageBox::Critical); break;
    case UI_BOX_ICON::Question: mb.setIcon(QMessageBox::Question); break;
    case UI_BOX_ICON::None: mb.setIcon(QMessageBox::NoIcon); break;
  }
  mb.setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = mb.addButton(ToQt(box.okText), QMessageBox::AcceptRole);
  QPushButton* cancel = nullptr;
  if (box.okCancel) {
    cancel = mb.addButton(ToQt(box.cancelText), QMessageBox::RejectRole);
    mb.setEscapeButton(cancel);
  } else {
    mb.setEscapeButton(ok);
  }
  mb.setDefaultButton(ok);
  mb.exec();
  // Closing the box without a button is Cancel.
  return mb.clickedButton() == ok;
}

}  // namespace

std::string FormatPlaceholders(const char* text, const char* arg1, const char* arg2) {
  std::string out;
  if (text == nullptr) return out;
  const char* args[2] = {arg1, arg2};
  int next = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      if (next < 2 && args[next] != nullptr) out += args[next];
      ++next;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

UI_ERROR_SYSTEM::UI_ERROR_SYSTEM() {
  // The message service beeps before it asks for the box.
  oldBox_ = SetMessageBoxHook(
      [this](const char* caption, const char* text, bool okCancel) { return ShowBox(caption, text, okCancel); });
  oldBeep_ = SetBeepHook([] {
    if (UI_WINDOW_OBJECT::display != nullptr) UI_WINDOW_OBJECT::display->Beep();
  });
}

UI_ERROR_SYSTEM::~UI_ERROR_SYSTEM() {
  SetMessageBoxHook(oldBox_);
  SetBeepHook(oldBeep_);
  if (UI_WINDOW_OBJECT::windowManager != nullptr && UI_WINDOW_OBJECT::windowManager->errorSystem == this) {
    UI_WINDOW_OBJECT::windowManager->errorSystem = nullptr;
  }
}

UI_BOX_PRESENTER UI_ERROR_SYSTEM::SetBoxPresenter(UI_BOX_PRESENTER p) {
  UI_BOX_PRESENTER old = std::move(presenter);
  presenter = std::move(p);
  return old;
}

UI_BOX_ICON UI_ERROR_SYSTEM::IconByName(const std::string& name) {
  if (name == "ASTERISK" || name == "INFORMATION") return UI_BOX_ICON::Information;
  if (name == "EXCLAMATION") return UI_BOX_ICON::Exclamation;
  if (name == "HAND" || name == "STOP") return UI_BOX_ICON::Stop;
  if (name == "QUESTION") return UI_BOX_ICON::Question;
  return UI_BOX_ICON::None;
}

bool UI_ERROR_SYSTEM::ReportError(const char* caption, const char* text, bool okCancel) {
  if (UI_WINDOW_OBJECT::display != nullptr) UI_WINDOW_OBJECT::display->Beep();
  return ShowBox(caption, text, okCancel);
}

bool UI_ERROR_SYSTEM::ReportFormatted(const char* text, const char* arg1, const char* arg2) {
  const std::string filled = FormatPlaceholders(text, arg1, arg2);
  return ReportError(nullptr, filled.c_str(), false);
}

bool UI_ERROR_SYSTEM::ShowBox(const char* caption, const char* text, bool okCancel) {
  UI_BOX box;
  box.caption = caption != nullptr ? caption : (kIsQm230 ? "QM230KVT" : "KVTW");
  box.text = text != nullptr ? text : "";
  box.okCancel = okCancel;
  box.okText = TableText(1, kBuiltInOk);
  box.cancelText = TableText(2, kBuiltInCancel);
  box.icon = IconByName(TableText(3, kBuiltInIcon));
  // Program code runs from the kit's dispatch only: the box is shown with
  // the dispatch marked busy, so that input meanwhile is queued, not run.
  UI_DISPATCH_SCOPE scope(nullptr);
  if (presenter) return presenter(box);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  return ShowRealBox(box);
}

}  // namespace kvt
