#include "mmi/road/c_new.h"

#include <sys/stat.h>

#include <string>

#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/program.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"
#include "qm230/vud/model_files.h"
#include "vud/filestrm.h"
#include "vud/vazodiz.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_new";

bool IsFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

C_NEW_CODEPLUG_WINDOW::C_NEW_CODEPLUG_WINDOW(std::int32_t command) : C_DIALOG_WINDOW(command) {
  if (!LayoutLoaded()) return;
  list = dynamic_cast<UIW_VT_LIST*>(GetOptional("WFI_MODEL_LIST"));
  if (list == nullptr) {
    AssertFailed(kModule, 45);
    loadFailed = 1;
    return;
  }
  Show();
}

void C_NEW_CODEPLUG_WINDOW::FillList() {
  list->DeleteAll();
  ResetModelRows();
  for (const MODEL_ROW* row = &NextModelRow(); row->modelNumber != nullptr && *row->modelNumber != 0;
       row = &NextModelRow()) {
    const std::string text = std::string(row->modelNumber).substr(0, 33);
    auto* entry = new UIW_BUTTON(0, 0, 34, text.c_str(), kButtonFlagDoubleClick, row->modelCode, &callback);
    entry->SetStringId("WFB_MODEL_ENTRY");
    list->Add(entry);
  }
  if (list->First() == nullptr) {
    AssertFailed(kModule, 78);
    return;
  }
  list->Add(list->First());
}

bool C_NEW_CODEPLUG_WINDOW::LoadDefault() {
  auto* current = dynamic_cast<UIW_BUTTON*>(list->Current());
  if (current == nullptr) return false;
  const std::string path =
      ModelPersonalityFileName(programDirectory, static_cast<std::uint16_t>(current->Value()));
  if (!IsFile(path)) {
    ShowMessage(kCaptionQuestion, kTextFileMissing, false);
    return false;
  }
  C_FILE_STREAM probe(path, false);
  if (!probe.IsOpen()) return false;
  if (!ProbeCodeplugFile(probe)) {
    ShowMessage(kCaptionError, kTextUnknownFile, false);
    return false;
  }
  if (mainWindow != nullptr && mainWindow->modified != 0 &&
      !ShowMessage(kCaptionQuestion, kTextDiscardChanges, true)) {
    return false;
  }
  C_FILE_STREAM stream(path, false);
  if (!stream.IsOpen()) return false;
  // The store says what went wrong; the codeplug in memory is then kept.
  C_PERSONALITY_FILE file(&stream);
  if (file.Load() != 0) return false;
  Close();
  if (mainWindow != nullptr) {
    mainWindow->modified = 0;
    mainWindow->AcceptCodeplug(Pick<std::int16_t>(2, 3), "default");
  }
  return true;
}

EVENT_TYPE C_NEW_CODEPLUG_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: FillList(); return C_DIALOG_WINDOW::Event(event);
    case EVT_OK: LoadDefault(); return event.type;
    default: return C_DIALOG_WINDOW::Event(event);
  }
}

EVENT_TYPE C_NEW_CODEPLUG_WINDOW::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE) {
  if (field != nullptr && field->Parent() == list &&
      (event.type == kEvActivate || event.type == kEvDoubleSelect)) {
    LoadDefault();
  }
  return 0;
}

UIW_WINDOW* BuildNewCodeplugWindow(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_NEW_CODEPLUG_WINDOW(command);
}

}  // namespace kvt
