/*
 * Lets the user choose what to print, where to and with which comment, and hands the choices to
 * the main window. The dialog works on references to the main window's settings: it shows them
 * when built and writes them only when OK is pressed, so cancelling leaves them unchanged. A good
 * OK queues its own removal and then the start of printing, while a refused file name keeps the
 * dialog open.
 */
#include "mmi/printing/print_dialog.h"

#include <algorithm>
#include <cstring>

#include "kit/codes.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/printer.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/select.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/print";

// The "Printer..." button: another printer than the system's default.
constexpr EVENT_TYPE kEventChoosePrinter = 10060;

void Queue(UI_EVENT event) { UI_WINDOW_OBJECT::eventManager->Put(event); }

// The printout takes the name's last part as the file's own name; the
// folders before it must exist already.
bool UsableFileName(const std::string& name) {
  // For "out/list.txt" only "list.txt" is checked; a name without a slash is checked whole.
  const std::size_t slash = name.find_last_of('/');
  return C_FILE_DIALOG::IsValidFileName(slash == std::string::npos ? name : name.substr(slash + 1));
}

void SetSelectable(UI_WINDOW_OBJECT* field, bool selectable) {
  if (selectable) {
    field->ClearFlags(kFlagNonSelectable);
  } else {
    field->SetFlags(kFlagNonSelectable);
  }
}

}  // namespace

// The four references are kept for the dialog's whole life, so the settings they name must outlive
// it.
C_PRINT_DIALOG::C_PRINT_DIALOG(const char* name, std::uint16_t& sectionOut, std::array<char, 256>& fileNameOut,
                               std::uint16_t& portOut, std::array<char, 513>& commentOut)
    : C_WINDOW(name),
      sectionOut_(sectionOut),
      fileNameOut_(fileNameOut),
      portOut_(portOut),
      commentOut_(commentOut) {
  // A field the layout lacks gives null, which is why later code tests each pointer before use.
  sectionField = GetOptional("WFI_PRINT_SECTION");
  portField = GetOptional("WFI_PRINTER_PORT");
  toFileField = GetOptional("WFI_PRINT_TO_FILE");
  fileNameField = GetOptional("WFI_PRINT_FILENAME");
  // A file name: the file system's own bytes, as the file dialog takes them.
  if (fileNameField != nullptr) fileNameField->SetUtf8Text(true);
  commentField = GetOptional("WFI_COMMENT");
  toFile = 0;
  failed = 0;
  // Without its layout the dialog is not put on the screen, and the flag stops BuildPrintDialog
  // from recording it.
  if (!LayoutLoaded()) {
    failed = 1;
    return;
  }
  // The port field is not among these checks, because a layout may do without it and Event removes
  // it anyway.
  if (sectionField == nullptr) AssertFailed(kModule, 141);
  if (toFileField == nullptr) AssertFailed(kModule, 144);
  if (fileNameField == nullptr) AssertFailed(kModule, 146);
  if (commentField == nullptr) AssertFailed(kModule, 148);
  ShowChoices();
  // F1 on a field shows its own topic.
  if (mainWindow != nullptr) mainWindow->GiveFieldHelpContexts(this);
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
  SetNumberId(255);
}

C_PRINT_DIALOG::~C_PRINT_DIALOG() {
  // The comparison keeps an old dialog that goes late from clearing the pointer to a newer one.
  if (mainWindow != nullptr && mainWindow->printDialog == this) mainWindow->printDialog = nullptr;
}

// The dialog opens with the last choices, which the main window keeps.
void C_PRINT_DIALOG::ShowChoices() {
  if (sectionField != nullptr) {
    // If no item has the stored number, the list keeps the choice it came with.
    if (UI_WINDOW_OBJECT* item = FindOptionItem(sectionField, sectionOut_)) sectionField->Add(item);
  }
  // The length is bounded by the array, so a name that fills it without a closing zero is not read
  // past its end.
  const std::string name(fileNameOut_.data(), strnlen(fileNameOut_.data(), fileNameOut_.size()));
  if (fileNameField != nullptr) fileNameField->SetText(name.c_str());
  if (toFileField != nullptr) {
    // A kept name means the last printout went to a file, since StartPrint empties it when
    // printing goes to the printer.
    if (!name.empty()) {
      toFileField->SetStatus(kStatusSelected);
    } else {
      toFileField->ClearStatus(kStatusSelected);
    }
  }
  if (commentField != nullptr)
    commentField->SetText(
        std::string(commentOut_.data(), strnlen(commentOut_.data(), commentOut_.size())).c_str());
  // The values above were set from code, so the two dependent fields are brought into line here.
  FollowToFile();
  FollowSection();
}

EVENT_TYPE C_PRINT_DIALOG::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad:
      // The printout always goes to the default printer or a file: a port
      // choice a layout may still hold is never offered.
      if (portField != nullptr) {
        if (UI_WINDOW_OBJECT* prompt = GetOptional("WFP_PRINTER_PORT")) {
          Subtract(prompt);
          delete prompt;
        }
        // Taken out of the window before it is deleted, or the window would keep a pointer to a
        // freed field. The null afterwards makes a second load skip this block.
        Subtract(portField);
        delete portField;
        portField = nullptr;
      }
      return UIW_WINDOW::Event(event);
    case EVT_OK: StartPrint(); return event.type;
    case kEventChoosePrinter: UI_PRINTER::ChoosePrinter(); return event.type;
    case EVT_CANCEL: {
      UI_EVENT close(kEvClose);
      // Names this dialog as the source of the close event.
      close.origin = this;
      Queue(close);
      return event.type;
    }
    default: return UIW_WINDOW::Event(event);
  }
}

void C_PRINT_DIALOG::FollowToFile() {
  if (toFileField == nullptr || fileNameField == nullptr) return;
  toFile = (toFileField->Status() & kStatusSelected) != 0 ? 1 : 0;
  SetSelectable(fileNameField, toFile != 0);
}

// The help file has no header, so it takes no comment; what was typed goes.
void C_PRINT_DIALOG::FollowSection() {
  if (sectionField == nullptr || commentField == nullptr) return;
  const UI_WINDOW_OBJECT* item = ComboCurrentItem(sectionField);
  // No current item leaves -1, which counts as a section that takes a comment.
  std::int32_t n = -1;
  if (item != nullptr) OptionItemNumber(sectionField->StringId(), item->StringId(), n);
  const bool selectable = IsNonSelectable(commentField) == 0;
  // Each branch acts only when the state has to change, so repeated select events do not touch the
  // field again.
  if (n == kPrintHelpFile && selectable) {
    commentField->SetText("");
    SetSelectable(commentField, false);
  } else if (n != kPrintHelpFile && !selectable) {
    SetSelectable(commentField, true);
  }
}

EVENT_TYPE C_PRINT_DIALOG::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) {
  if (field == nullptr) return 0;
  // A code other than 0 takes precedence over the event's own type.
  const EVENT_TYPE type = code != 0 ? code : event.type;
  if (field == toFileField && (type == kEvSelect || type == kEvChanged)) {
    // The section test below also accepts a field whose parent is the section list, since the
    // event may come from one of its items.
    FollowToFile();
  } else if (sectionField != nullptr && (field == sectionField || field->Parent() == sectionField) &&
             (type == kEvSelect || type == kEvChanged)) {
    FollowSection();
  }
  return 0;
}

void C_PRINT_DIALOG::StartPrint() {
  std::int32_t section = 0;
  if (const UI_WINDOW_OBJECT* item = sectionField != nullptr ? ComboCurrentItem(sectionField) : nullptr)
    OptionItemNumber(sectionField->StringId(), item->StringId(), section);
  sectionOut_ = static_cast<std::uint16_t>(section);
  // Fixed, because the dialog offers no choice of port.
  portOut_ = 1;
  // Read afresh from the box, so the result does not depend on an earlier FollowToFile.
  toFile = toFileField != nullptr && (toFileField->Status() & kStatusSelected) != 0 ? 1 : 0;
  if (toFile != 0) {
    const std::string name = fileNameField != nullptr ? fileNameField->Text() : std::string();
    // A name too long for the settings is refused: keeping the last one
    // would overwrite a file the user did not name.
    if (name.size() > MaxPrintFileNameLength || !UsableFileName(name)) {
      ShowMessage(kCaptionQuestion, kTextFileName, false);
      Queue(UI_EVENT(kEvRedisplay));
      // Returning before the two events are queued leaves the dialog open for another name.
      return;
    }
    // The zeros end the name after the copy; without them a shorter name would keep the tail of
    // the longer one before it.
    std::fill(fileNameOut_.begin(), fileNameOut_.end(), '\0');
    std::memcpy(fileNameOut_.data(), name.data(), name.size());
  } else {
    // The empty name stands for the printer, and also leaves the file box off when the dialog next
    // opens.
    fileNameOut_.fill('\0');
  }
  const std::string comment = commentField != nullptr ? commentField->Text() : std::string();
  commentOut_.fill('\0');
  // A comment that is too long is cut at the limit, whereas a long file name is refused.
  std::memcpy(commentOut_.data(), comment.data(), std::min(comment.size(), MaxCommentLength));

  // The removal is queued ahead of the start, and neither is carried out here, as this method
  // still runs inside the dialog.
  UI_EVENT remove(kEvRemoveObject);
  remove.object = this;
  Queue(remove);
  Queue(UI_EVENT(EVT_PRINT_START));
}

UIW_WINDOW* BuildPrintDialog(C_MAIN_WINDOW* owner, std::int32_t command) {
  if (owner == nullptr) return nullptr;
  // The lookup gives a row even for an unknown command, so its result needs no null test.
  auto* dialog = new C_PRINT_DIALOG(FindWindowByCommand(command)->windowName, owner->printSections,
                                    owner->printFileName, owner->printerPort, owner->printComment);
  // A dialog that failed is still returned, but the main window does not record it.
  if (dialog->failed == 0) owner->printDialog = dialog;
  return dialog;
}

}  // namespace kvt
