#include "mmi/printing/printout_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/printer.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/print_dialog.h"
#include "platform/variant.h"
#include "rif/models.h"

namespace kvt {

namespace {

// The window to itself, once it is on the screen: print now.
constexpr EVENT_TYPE kEvPrintNow = 30020;

constexpr MessageId kCaptionError = Pick<MessageId>(51, 50);
constexpr MessageId kTextFileOpen = Pick<MessageId>(37, 36);
constexpr MessageId kTextNoPrinter = Pick<MessageId>(38, 37);
constexpr MessageId kTextJobRefused = Pick<MessageId>(208, 238);
constexpr MessageId kTextReportTitle = 284;
constexpr MessageId kTextReportProgram = 285;
constexpr MessageId kTextModelNumber = 286;
constexpr MessageId kTextSerialNumber = 287;
constexpr MessageId kTextCodeplugVersion = 288;

constexpr int kCommentWidth = 70;
constexpr const char* kHeaderRule = "---------------------------------------------------------------";

std::string Text(MessageId id) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(id, false) : nullptr;
  return text != nullptr ? text : "";
}

std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

}  // namespace

C_PRINTOUT_WINDOW::C_PRINTOUT_WINDOW(UI_WINDOW_OBJECT* parent, const char* name, std::uint16_t mode,
                                     std::uint16_t file, const char* outName, const char* text)
    : C_WINDOW(name), sectionMode(mode), toFile(file), fileName(outName != nullptr ? outName : ""),
      comment(text != nullptr ? text : "") {
  (void)parent;
  failed = 0;
  if (!LayoutLoaded()) {
    failed = 1;
    return;
  }
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
}

C_PRINTOUT_WINDOW::~C_PRINTOUT_WINDOW() = default;

bool C_PRINTOUT_WINDOW::IsPdfName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".pdf";
}

EVENT_TYPE C_PRINTOUT_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: {
      // Printing waits until the window stands on the screen.
      UI_EVENT start(kEvPrintNow);
      start.origin = this;
      eventManager->Put(start);
      return UIW_WINDOW::Event(event);
    }
    case kEvPrintNow: {
      Print();
      UI_EVENT close(kEvClose);
      close.origin = this;
      if (windowManager != nullptr) windowManager->Event(close);
      return event.type;
    }
    default: return UIW_WINDOW::Event(event);
  }
}

EVENT_TYPE C_PRINTOUT_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

bool C_PRINTOUT_WINDOW::OpenDestination() {
  lineY = 0;
  if (toFile != 0 && !IsPdfName(fileName)) {
    outFile = std::fopen(fileName.c_str(), "w");
    if (outFile == nullptr) {
      failed = 1;
      ShowMessage(kCaptionError, kTextFileOpen, false);
      return false;
    }
    return true;
  }
  printer_ = toFile != 0 ? UI_PRINTER::CreatePdf(fileName) : UI_PRINTER::Create();
  if (printer_ == nullptr || !printer_->Installed()) {
    failed = 1;
    ShowMessage(kCaptionError, kTextNoPrinter, false);
    printer_.reset();
    return false;
  }
  // Fixed pitch, so that the columns line up as in the text file.
  printer_->SetFont(1, UI_PRINTER_FONT{"", 10, true});
  if (printer_->BeginJob(0, nullptr) != 1) {
    failed = 1;
    ShowMessageText("", Text(kTextJobRefused), false);
    printer_.reset();
    return false;
  }
  printer_->BeginPage();
  printer = printer_.get();
  return true;
}

void C_PRINTOUT_WINDOW::CloseDestination() {
  if (outFile != nullptr) {
    if (std::fclose(outFile) != 0 && failed == 0) {
      failed = 1;
      ShowMessage(kCaptionError, kTextFileOpen, false);
    }
    outFile = nullptr;
  }
  wrappedComment.clear();
  if (printer_ != nullptr) {
    printer_->EndPage();
    printer_->EndJob();
    printer_.reset();
  }
  printer = nullptr;
}

void C_PRINTOUT_WINDOW::Print() {
  if (!OpenDestination()) return;
  bool done = false;
  while (!done) {
    // A Cancel waiting now ends the printout before the next pass.
    UI_EVENT waiting;
    if (eventManager != nullptr && eventManager->Get(waiting, kGetNoWait) == 0) {
      if (waiting.type == EVT_CANCEL) {
        done = true;
      } else if (windowManager != nullptr) {
        windowManager->Event(waiting);
      }
    }
    if (done) break;
    switch (sectionMode) {
      case kPrintHeaderAndChannels:
      case kPrintFullReport: PrintHeader(); break;
      default: break;
    }
    done = true;
  }
  CloseDestination();
}

void C_PRINTOUT_WINDOW::PrintHeader() {
  wrappedComment = PrintWrapped(comment, kCommentWidth);
  C_MODEL_BLOCK& model = workingCodeplug.radioData.model;
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(ValueOf(model.ModelNumber)));
  const char* serial = nullptr;
  model.SerialNumber.GetText(serial);
  PrintLine(kHeaderRule);
  PrintLine(Text(kTextReportTitle));
  PrintLine(Text(kTextReportProgram));
  NewLine();
  char line[512];
  std::snprintf(line, sizeof line, "                   %s: %s ", Text(kTextModelNumber).c_str(),
                row.modelNumber != nullptr ? row.modelNumber : "");
  PrintLine(line);
  std::snprintf(line, sizeof line, "                    %s: %s ", Text(kTextSerialNumber).c_str(),
                serial != nullptr ? serial : "");
  PrintLine(line);
  std::snprintf(line, sizeof line, "                         %s: %ld.%ld", Text(kTextCodeplugVersion).c_str(),
                static_cast<long>(ValueOf(model.VersionMajor)), static_cast<long>(ValueOf(model.VersionMinor)));
  PrintLine(line);
  NewLine();
  for (const std::string& text : wrappedComment) PrintLine(text);
  PrintLine(kHeaderRule);
}

C_PRINTOUT_WINDOW* StartPrintout(C_MAIN_WINDOW* owner) {
  if (owner == nullptr) return nullptr;
  const char* name = owner->printFileName.data();
  auto* window = new C_PRINTOUT_WINDOW(owner, "W_PRINT_PROGRESS", owner->printSections, name[0] != '\0' ? 1 : 0,
                                       name, owner->printComment.data());
  if (window->failed != 0) {
    delete window;
    return nullptr;
  }
  return window;
}

}  // namespace kvt
