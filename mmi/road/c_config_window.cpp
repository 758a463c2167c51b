// The configuration dialog: serial port, its device, and language.

#include "mmi/road/c_config_window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/letter_case.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/serial_setup.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/comm.h"
#include "platform/serial_devices.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_config";
// Pick takes one number of each pair. The pairs overlap, so a number in the wrong place would show
// a neighbouring text: 769 is the first number of one message and the second of the next.
constexpr MessageId kTextConfigNotRead = Pick<MessageId>(16, 15);
constexpr MessageId kTextFromVariable = Pick<MessageId>(769, 768);
constexpr MessageId kTextNotPresent = Pick<MessageId>(770, 769);
constexpr MessageId kTextAdapter = Pick<MessageId>(771, 770);

// Removes spaces and tabs at both ends. In " ttyS0 " the first kept position is 1 and the last is
// 5, so 5 characters remain. Text of blanks alone returns early, because there is no first
// position to count from.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string ItemId(const UI_WINDOW_OBJECT* item) { return item != nullptr ? item->StringId() : ""; }

}  // namespace

// The dialog puts itself into the window manager, so its creator need not add it. One whose layout
// did not load returns before that and is never shown by this constructor.
C_CONFIG_WINDOW::C_CONFIG_WINDOW(std::int32_t command) : C_WINDOW(FindWindowByCommand(command)->windowName) {
  if (!LayoutLoaded()) return;
  portCombo = Get("WFI_PORT_COMBO");
  if (portCombo == nullptr) AssertFailed(kModule, 59);
  languageCombo = Get("WFI_LANGUAGE_COMBO");
  if (languageCombo == nullptr) AssertFailed(kModule, 62);
  // Optional: a screen file without them offers the port alone.
  deviceCombo = GetOptional("WFI_DEVICE_COMBO");
  deviceNote = GetOptional("WFD_DEVICE_NOTE");
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
  SetNumberId(255);
}

EVENT_TYPE C_CONFIG_WINDOW::Event(const UI_EVENT& event) {
  // The load event goes straight to UIW_WINDOW, past C_WINDOW's own handling, and LoadData is then
  // called from here.
  if (event.type == kEvLoad) {
    UIW_WINDOW::Event(event);
    EVENT_TYPE type = event.type;
    std::int16_t handled = 0;
    LoadData(type, handled);
    return 0;
  }
  if (event.type == kEventComboChosen && event.origin != nullptr) {
    // A port chosen shows its device; a device chosen, what is known of it.
    if (event.origin->Parent() == portCombo) {
      ShowDevice(SelectedPort());
      return 0;
    }
    if (deviceCombo != nullptr && event.origin->Parent() == deviceCombo) {
      ShowNote();
      return 0;
    }
  }
  return C_WINDOW::Event(event);
}

// The order matters: the port is selected before ShowDevice asks for it, and languages without
// files are removed before one is selected, so a removed language cannot be the choice. After a
// failed read a message is shown and loading goes on.
void C_CONFIG_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  C_CONFIG_FILE config;
  config.Open();
  std::uint16_t port = 0;
  if (config.GetPort(port) == 0) ShowMessage(kCaptionError, kTextConfigNotRead, false);
  SelectPort(port);
  FillDevices();
  ShowDevice(SelectedPort());
  PruneLanguages();
  char language[3] = {};
  if (config.GetLanguage(language) == 0) ShowMessage(kCaptionError, kTextConfigNotRead, false);
  SelectLanguage(language);
  handled = 1;
  config.Close();
}

void C_CONFIG_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) {
  UI_EVENT close(kEvClose);
  eventManager->Put(close);
}

void C_CONFIG_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) {
  UI_EVENT close(kEvClose);
  // The close is put in ahead of any change event, and the rest of the method still reads this
  // window's combos.
  eventManager->Put(close);
  C_CONFIG_FILE config;
  config.Open();
  const std::int32_t chosen = SelectedPort();
  // Port indexes here run from 0 to 3, while the item names and CommDevicePath count from 1.
  if (chosen < 0 || chosen > 3) AssertFailed(kModule, 149);
  std::uint16_t stored = 0;
  config.GetPort(stored);
  // A port that is not one of the four is never passed on. A device other
  // than the one the port reaches now goes with it, also for the same port.
  const std::string device = chosen >= 0 && chosen <= 3 ? ChosenDevice() : std::string();
  // If port index 0 is stored and now reaches /dev/ttyS0, choosing /dev/ttyUSB0 for it sets this,
  // and the port change is sent although the index is the same. An empty device text never counts
  // as new.
  const bool newDevice = !device.empty() && device != CommDevicePath(chosen + 1);
  if (chosen >= 0 && chosen <= 3 && (stored != chosen || newDevice)) {
    UI_EVENT changed(EVT_PORT_CHANGED);
    // The index goes out counted from 0. Without a payload the event changes the port alone.
    changed.rawCode = chosen;
    if (newDevice) changed.payload = std::make_shared<std::string>(device);
    eventManager->Put(changed);
  }
  const std::string language = SelectedLanguage();
  char current[3] = {};
  config.GetLanguage(current);
  if (!language.empty() && language != current) {
    UI_EVENT changed(EVT_LANGUAGE_CHANGED);
    // The shared pointer keeps the text alive after this method has returned, until the last
    // holder of the event lets it go.
    changed.payload = std::make_shared<std::string>(language.substr(0, 2));
    eventManager->Put(changed);
  }
  config.Close();
}

// Index 0 looks for WFB_COM1. The choice is made by adding the combo's own item again; an index
// with no item leaves the combo as it was.
void C_CONFIG_WINDOW::SelectPort(std::uint16_t portIndex) {
  if (portCombo == nullptr) return;
  const std::string name = "WFB_COM" + std::to_string(portIndex + 1);
  if (UI_WINDOW_OBJECT* item = portCombo->GetOptional(name.c_str())) portCombo->Add(item);
}

std::int32_t C_CONFIG_WINDOW::SelectedPort() const {
  const std::string id = portCombo != nullptr ? ItemId(portCombo->Current()) : "";
  // WFB_COM is 7 characters long, so WFB_COM3 leaves "3" and gives index 2. An id with nothing
  // after the prefix gives -1, and so does one whose rest is not a number, as atoi then returns 0.
  if (id.size() <= 7) return -1;
  return std::atoi(id.c_str() + 7) - 1;
}

void C_CONFIG_WINDOW::PruneLanguages() {
  if (languageCombo == nullptr) return;
  // The loop walks a copy of the children, because Subtract changes the combo's own list. Each
  // item is taken out before it is deleted, so the combo holds no pointer to it.
  const std::vector<UI_WINDOW_OBJECT*> items = languageCombo->Children();
  for (UI_WINDOW_OBJECT* item : items) {
    const std::string id = ItemId(item);
    const std::string code = id.size() > 4 ? Lower(id.substr(4)) : "";
    if (!LanguageFilesPresent(code.c_str())) {
      languageCombo->Subtract(item);
      delete item;
    }
  }
}

void C_CONFIG_WINDOW::SelectLanguage(std::string code) {
  if (languageCombo == nullptr) return;
  // The code "de" looks for WFB_DE; SelectedLanguage turns such an id back into "de" by dropping
  // the first 4 characters.
  const std::string name = "WFB_" + Upper(code);
  if (UI_WINDOW_OBJECT* item = languageCombo->GetOptional(name.c_str())) languageCombo->Add(item);
}

std::string C_CONFIG_WINDOW::SelectedLanguage() const {
  const std::string id = languageCombo != nullptr ? ItemId(languageCombo->Current()) : "";
  return id.size() > 4 ? Lower(id.substr(4)) : "";
}

void C_CONFIG_WINDOW::FillDevices() {
  if (deviceCombo == nullptr) return;
  for (const SerialDevice& device : ListSerialDevices()) {
    // The buttons send the same event as the other combo items, which is how Event learns that a
    // device was chosen and updates the note.
    deviceCombo->Add(new UIW_BUTTON(0, 0, 0, device.path.c_str(), kButtonFlagSendMessage, kEventComboChosen));
  }
}

void C_CONFIG_WINDOW::ShowDevice(std::int32_t portIndex) {
  // An index of -1, meaning no port selected, leaves the device text and its note unchanged.
  if (deviceCombo == nullptr || portIndex < 0 || portIndex > 3) return;
  deviceCombo->SetText(CommDevicePath(portIndex + 1).c_str());
  ShowNote();
}

std::string C_CONFIG_WINDOW::ChosenDevice() const {
  if (deviceCombo == nullptr) return {};
  std::string path = Trimmed(deviceCombo->Text());
  // A bare name is taken as a device under /dev, so ttyUSB0 becomes /dev/ttyUSB0, while a text
  // starting with a slash is kept. Empty text stays empty, which Ok reads as no device given.
  if (!path.empty() && path.front() != '/') path = "/dev/" + path;
  return path;
}

// The note has up to two parts. The first says that the device is absent or names the target
// behind its path; the second is added when the port's device comes from a variable. With neither
// part the text is set to empty, which clears the note of the previous choice.
void C_CONFIG_WINDOW::ShowNote() {
  if (deviceNote == nullptr) return;
  const std::string path = ChosenDevice();
  std::string note;
  if (!path.empty() && !SerialDevicePresent(path)) {
    note = FilledMessage(kTextNotPresent);
  } else {
    for (const SerialDevice& device : ListSerialDevices()) {
      if (device.path == path && !device.target.empty()) {
        note = FilledMessage(kTextAdapter, {"/dev/" + device.target});
      }
    }
  }
  const std::int32_t port = SelectedPort();
  if (port >= 0 && CommDeviceOf(port + 1).source == CommDeviceSource::kVariable) {
    const std::string variable = FilledMessage(kTextFromVariable, {std::to_string(port + 1)});
    note = note.empty() ? variable : note + " " + variable;
  }
  deviceNote->SetText(note.c_str());
}

// The main window is not used: the dialog adds itself to the window manager.
UIW_WINDOW* BuildConfigWindow(C_MAIN_WINDOW*, std::int32_t command) { return new C_CONFIG_WINDOW(command); }

}  // namespace kvt
