#pragma once
// C_CONFIG_WINDOW: the dialog in which the user picks the serial port, the
// device it reaches, and the language. It only tells the main window what
// changed; the main window opens the port, switches the language and stores
// the choice.
//
// Ownership: the window manager owns the dialog once it is on the screen.
// The combo boxes and their entries are children of the dialog.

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

  // The serial devices present, as the entries of the device list.
  void FillDevices();
  // Shows the device COM<portIndex + 1> reaches now, and what is known of it.
  void ShowDevice(std::int32_t portIndex);
  // The device shown or typed, as a path ("ttyUSB0" is /dev/ttyUSB0).
  std::string ChosenDevice() const;

  UI_WINDOW_OBJECT* portCombo = nullptr;
  UI_WINDOW_OBJECT* languageCombo = nullptr;
  UI_WINDOW_OBJECT* deviceCombo = nullptr;
  UI_WINDOW_OBJECT* deviceNote = nullptr;

private:
  void ShowNote();
};

}  // namespace kvt
