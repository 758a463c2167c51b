// The configuration dialog: serial port and language.

#include "mmi/road/c_config_window.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_config";
constexpr MessageId kCaptionError = Pick<MessageId>(51, 50);
constexpr MessageId kTextConfigNotRead = Pick<MessageId>(16, 15);

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string ItemId(const UI_WINDOW_OBJECT* item) { return item != nullptr ? item->StringId() : ""; }

}  // namespace

C_CONFIG_WINDOW::C_CONFIG_WINDOW(std::int32_t command) : C_WINDOW(FindWindowByCommand(command)->windowName) {
  if (!LayoutLoaded()) return;
  portCombo = Get("WFI_PORT_COMBO");
  if (portCombo == nullptr) AssertFailed(kModule, 59);
  languageCombo = Get("WFI_LANGUAGE_COMBO");
  if (languageCombo == nullptr) AssertFailed(kModule, 62);
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
  SetNumberId(255);
}

EVENT_TYPE C_CONFIG_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == kEvLoad) {
    UIW_WINDOW::Event(event);
    EVENT_TYPE type = event.type;
    std::int16_t handled = 0;
    LoadData(type, handled);
    return 0;
  }
  return C_WINDOW::Event(event);
}

void C_CONFIG_WINDOW::LoadData(EVENT_TYPE&, std::int16_t& handled) {
  C_CONFIG_FILE config;
  config.Open();
  std::uint16_t port = 0;
  if (config.GetPort(port) == 0) ShowMessage(kCaptionError, kTextConfigNotRead, false);
  SelectPort(port);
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
  eventManager->Put(close);
  C_CONFIG_FILE config;
  config.Open();
  const std::int32_t chosen = SelectedPort();
  if (chosen < 0 || chosen > 3) AssertFailed(kModule, 149);
  std::uint16_t stored = 0;
  config.GetPort(stored);
  // A port that is not one of the four is never passed on.
  if (chosen >= 0 && chosen <= 3 && stored != chosen) {
    UI_EVENT changed(EVT_PORT_CHANGED);
    changed.rawCode = chosen;
    eventManager->Put(changed);
  }
  const std::string language = SelectedLanguage();
  char current[3] = {};
  config.GetLanguage(current);
  if (!language.empty() && language != current) {
    UI_EVENT changed(EVT_LANGUAGE_CHANGED);
    changed.payload = std::make_shared<std::string>(language.substr(0, 2));
    eventManager->Put(changed);
  }
  config.Close();
}

void C_CONFIG_WINDOW::SelectPort(std::uint16_t portIndex) {
  if (portCombo == nullptr) return;
  const std::string name = "WFB_COM" + std::to_string(portIndex + 1);
  if (UI_WINDOW_OBJECT* item = portCombo->GetOptional(name.c_str())) portCombo->Add(item);
}

std::int32_t C_CONFIG_WINDOW::SelectedPort() const {
  const std::string id = portCombo != nullptr ? ItemId(portCombo->Current()) : "";
  if (id.size() <= 7) return -1;
  return std::atoi(id.c_str() + 7) - 1;
}

void C_CONFIG_WINDOW::PruneLanguages() {
  if (languageCombo == nullptr) return;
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
  const std::string name = "WFB_" + Upper(code);
  if (UI_WINDOW_OBJECT* item = languageCombo->GetOptional(name.c_str())) languageCombo->Add(item);
}

std::string C_CONFIG_WINDOW::SelectedLanguage() const {
  const std::string id = languageCombo != nullptr ? ItemId(languageCombo->Current()) : "";
  return id.size() > 4 ? Lower(id.substr(4)) : "";
}

UIW_WINDOW* BuildConfigWindow(C_MAIN_WINDOW*, std::int32_t command) { return new C_CONFIG_WINDOW(command); }

}  // namespace kvt
