#pragma once
// C_CONFIG_WINDOW: the dialog in which the user picks the serial port and
// the language. It only tells the main window what changed; the main window
// opens the port, switches the language and stores the choice.
//
// Ownership: the window manager owns the dialog once it is on the screen.
// The two combo boxes are children of the dialog.

#include <cstdint>
#include <string>

#include "mmi/fields/c_window.h"

namespace kvt {

class C_CONFIG_WINDOW : public C_WINDOW {
public:
  explicit C_CONFIG_WINDOW(std::int32_t command);

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  void SelectPort(std::uint16_t portIndex);
  // The port index of the current item; -1 when there is none.
  std::int32_t SelectedPort() const;
  void PruneLanguages();
  void SelectLanguage(std::string code);
  std::string SelectedLanguage() const;

  UI_WINDOW_OBJECT* portCombo = nullptr;
  UI_WINDOW_OBJECT* languageCombo = nullptr;
};

}  // namespace kvt
