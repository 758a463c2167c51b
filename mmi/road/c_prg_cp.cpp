// The serial-number window.

#include "mmi/road/c_prg_cp.h"

#include "dm/c_nbx_co.h"
#include "dm/e_string.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_prg_cp";
constexpr MessageId kTextSerialNumberEmpty = 881;

}  // namespace

std::string C_PROGRAM_CODEPLUG_WINDOW::ImageText(const std::string& typed) {
  std::string text = typed.substr(0, C_SERIAL_NUMBER_ELEMENT::kLength);
  text.resize(C_SERIAL_NUMBER_ELEMENT::kLength, ' ');
  return text;
}

C_PROGRAM_CODEPLUG_WINDOW::C_PROGRAM_CODEPLUG_WINDOW(std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName) {
  serialField = GetOptional("WFI_SERIAL_NUM");
  if (!LayoutLoaded()) return;
  if (serialField == nullptr) AssertFailed(kModule, 82);
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
  SetNumberId(255);
}

EVENT_TYPE C_PROGRAM_CODEPLUG_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad:
      // Both families show the number the codeplug holds, to be kept or
      // changed.
      if (serialField != nullptr) {
        const char* text = nullptr;
        workingCodeplug.radioData.model.SerialNumber.GetText(text);
        serialField->SetText(text != nullptr ? text : "");
      }
      return UIW_WINDOW::Event(event);
    case EVT_OK: return Store();
    case EVT_CANCEL: PostEvent(kEvClose); return event.type;
    default: return UIW_WINDOW::Event(event);
  }
}

EVENT_TYPE C_PROGRAM_CODEPLUG_WINDOW::Store() {
  if (serialField == nullptr) return 0;
  const std::string typed = serialField->Text();
  // Blanks are no number: they would blank the codeplug's own.
  if (typed.find_first_not_of(' ') == std::string::npos) {
    ShowMessage(Pick<MessageId>(51, 50), kTextSerialNumberEmpty, false);
    return EVT_OK;
  }
  C_SERIAL_NUMBER_ELEMENT& element = workingCodeplug.radioData.model.SerialNumber;
  if (element.CheckText(typed.c_str(), true) != 1) return 0;
  const char* before = nullptr;
  element.GetText(before);
  const std::string previous = before != nullptr ? before : "";
  const std::string text = ImageText(typed);
  element.SetText(text.c_str());
  // A changed serial number is a change of the codeplug like any other:
  // it is not discarded unasked if the write does not follow.
  if (previous != text && mainWindow != nullptr) mainWindow->modified = 1;
  PostEvent(kEvClose);
  if constexpr (kIsQm230) {
    workingCodeplug.UpdateChecksums();
    if (mainWindow != nullptr) {
      mainWindow->AcceptCodeplug(1, "default");
      if (mainWindow->radioDataValid != 0 && mainWindow->personalityValid != 0) PostEvent(kCommandRadioWrite2);
    }
  } else {
    PostEvent(kCommandRadioWrite2);
  }
  Revalidate();
  return EVT_OK;
}

UIW_WINDOW* BuildSerialNumberWindow(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_PROGRAM_CODEPLUG_WINDOW(command);
}

}  // namespace kvt
