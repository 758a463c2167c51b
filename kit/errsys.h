#pragma once
// UI_ERROR_SYSTEM: the kit's message box and the beep before it, plugged
// into the message service's hooks while it exists.

#include <functional>
#include <string>

#include "mmi/frame/c_msg.h"

namespace kvt {

class UI_WINDOW_MANAGER;

enum class UI_BOX_ICON { None, Information, Exclamation, Stop, Question };

struct UI_BOX {
  std::string caption;
  std::string text;
  bool okCancel = false;
  UI_BOX_ICON icon = UI_BOX_ICON::None;
  std::string okText;
  std::string cancelText;
};

// Shows a box and returns true for OK (tests record and answer from a script).
using UI_BOX_PRESENTER = std::function<bool(const UI_BOX& box)>;

class UI_ERROR_SYSTEM {
public:
  // Plugs the message service's box and beep hooks; the destructor puts
  // back the ones it found.
  UI_ERROR_SYSTEM();
  virtual ~UI_ERROR_SYSTEM();
  UI_ERROR_SYSTEM(const UI_ERROR_SYSTEM&) = delete;
  UI_ERROR_SYSTEM& operator=(const UI_ERROR_SYSTEM&) = delete;

  // Beeps and shows an application-modal box (null caption: the program's
  // name). True only on OK; closing the box is Cancel.
  virtual bool ReportError(const char* caption, const char* text, bool okCancel);
  // Fills the %s placeholders of text in order, then reports it.
  bool ReportFormatted(const char* text, const char* arg1 = nullptr, const char* arg2 = nullptr);
  // The box without the beep (the message service has beeped already).
  bool ShowBox(const char* caption, const char* text, bool okCancel);

  // Replaces the real box; returns the presenter it replaces (empty: the
  // real QMessageBox).
  static UI_BOX_PRESENTER SetBoxPresenter(UI_BOX_PRESENTER presenter);

  // The icon and button texts from the kit language table (built-in English
  // when the table is missing).
  static UI_BOX_ICON IconByName(const std::string& name);

private:
  MessageBoxHook oldBox_;
  BeepHook oldBeep_;
};

// Fills %s placeholders in order; a missing argument leaves nothing.
std::string FormatPlaceholders(const char* text, const char* arg1, const char* arg2);

}  // namespace kvt
