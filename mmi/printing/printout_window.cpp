#include "mmi/printing/printout_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dm/layout.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/printer.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/printing/print_dialog.h"
#include "mmi/printing/printout_plan.h"
#include "platform/variant.h"
#include "resfile/datafile.h"

namespace kvt {

namespace {

// The window to itself, once it is on the screen: print now.
constexpr EVENT_TYPE kEvPrintNow = 30020;

constexpr MessageId kTextFileOpen = Pick<MessageId>(37, 36);
constexpr MessageId kTextNoPrinter = Pick<MessageId>(38, 37);
constexpr MessageId kTextJobRefused = Pick<MessageId>(208, 238);
constexpr MessageId kTextHelpFile = Pick<MessageId>(39, 38);
constexpr const char* kHelpFileName = kIsQm230 ? "nbxum" : "help";
constexpr const char* kHelpDirectory = "~UI_HELP";

constexpr int kHelpWidth = 70;
constexpr int kEventsPerPass = 256;

// The text of the message with its conversions ("%d", "%ld", "%c", "%s"
// ...) replaced by the values in order and "%%" by "%"; a conversion beyond
// the values stays as it is. The texts come from a data file, so they are
// never handed to printf as a format.
std::string FillInOrder(const std::string& text, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(text.size() + 16);
  auto value = values.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && std::strchr("-+ #0123456789.lh", text[j]) != nullptr) ++j;
    if (j < text.size() && std::strchr("diucsx", text[j]) != nullptr && value != values.end()) {
      out += *value++;
      i = j;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

C_PRINTOUT_WINDOW::C_PRINTOUT_WINDOW(UI_WINDOW_OBJECT* parent, const char* name, std::uint16_t mode,
                                     std::uint16_t file, const char* outName, const char* text)
    : C_WINDOW(name),
      sectionMode(mode),
      toFile(file),
      fileName(outName != nullptr ? outName : ""),
      comment(text != nullptr ? text : "") {
  failed = 0;
  if (!LayoutLoaded()) {
    failed = 1;
    return;
  }
  // The views stand for the editing windows of this codeplug's radio type.
  auto* owner = dynamic_cast<C_MAIN_WINDOW*>(parent);
  views.resize(PrintViewSlots());
  for (const PRINT_VIEW_ROW& row : PrintViewTable()) {
    if (row.make == nullptr || radioType < row.firstType || radioType > row.lastType) continue;
    views[row.index] = row.make(owner, row.command);
  }
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
}

C_PRINTOUT_WINDOW::~C_PRINTOUT_WINDOW() = default;

PRINT_VIEW* C_PRINTOUT_WINDOW::View(std::size_t index) const {
  return index < views.size() ? views[index].get() : nullptr;
}

bool C_PRINTOUT_WINDOW::IsPdfName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".pdf";
}

std::string C_PRINTOUT_WINDOW::Message(MessageId id) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(id, false) : nullptr;
  return text != nullptr ? text : "";
}

std::string C_PRINTOUT_WINDOW::MessageWith(MessageId id, long number) {
  return FillInOrder(Message(id), {std::to_string(number)});
}

std::string C_PRINTOUT_WINDOW::MessageFilled(MessageId id, std::initializer_list<std::string> values) {
  return FillInOrder(Message(id), values);
}

std::string C_PRINTOUT_WINDOW::MessageWithText(MessageId id, const std::string& value) {
  return FillInOrder(Message(id), {value});
}

EVENT_TYPE C_PRINTOUT_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case kEvLoad: {
      // Printing waits until the window stands on the screen.
      UI_EVENT start(kEvPrintNow);
      start.target = this;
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
  // Fixed pitch, so that the columns line up as in the text file. The QM230
  // family prints in the printer's own font.
  if constexpr (!kIsQm230) printer_->SetFont(1, UI_PRINTER_FONT{"", 10, true});
  if (printer_->BeginJob(0, nullptr) != 1) {
    failed = 1;
    ShowMessageText("", Message(kTextJobRefused), false);
    printer_.reset();
    return false;
  }
  printer_->BeginPage();
  printer = printer_.get();
  return true;
}

void C_PRINTOUT_WINDOW::CloseDestination() {
  if (outFile != nullptr) {
    // A full disk shows only here; a report cut short must not pass for one.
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

bool C_PRINTOUT_WINDOW::PrintSections() {
  const auto plan = PrintSectionPlan(sectionMode);
  if (plan.empty()) return false;
  for (const PRINT_SECTION_ROW& row : plan) {
    if (row.print == nullptr || radioType < row.firstType || radioType > row.lastType) continue;
    (this->*row.print)();
  }
  return true;
}

void C_PRINTOUT_WINDOW::Print() {
  if (!OpenDestination()) return;
  std::unique_ptr<C_DATA_FILE> help;
  bool done = false;
  if (sectionMode == kPrintHelpFile) {
    const std::string name = std::string(kHelpFileName) + "." + languageCode;
    help = std::make_unique<C_DATA_FILE>(name.c_str());
    if (help->Error() != 0 || help->ChangeDirectory(kHelpDirectory) != 0) {
      failed = 1;
      ShowMessageText("", Message(kTextHelpFile), false);
      done = true;
    }
  }
  std::int16_t first = 1;
  while (!done) {
    // Before each pass every waiting event is taken, not just the first:
    // the window's own arrival on the screen queues events ahead of a
    // Cancel the user pressed, which would otherwise wait a whole pass. A
    // Cancel ends the printout before the next pass; the bound keeps a
    // window that keeps posting from holding the printout up.
    UI_EVENT waiting;
    for (int taken = 0;
         !done && taken < kEventsPerPass && eventManager != nullptr && eventManager->Get(waiting, kGetNoWait) == 0;
         ++taken) {
      if (waiting.type == EVT_CANCEL) {
        done = true;
      } else if (windowManager != nullptr) {
        windowManager->Event(waiting);
      }
    }
    if (done) break;
    if (sectionMode == kPrintHelpFile) {
      done = PrintDataFile(first, help.get()) != 0;
    } else {
      PrintSections();
      done = true;
    }
  }
  CloseDestination();
}

std::int16_t C_PRINTOUT_WINDOW::PrintDataFile(std::int16_t& first, C_DATA_FILE* file) {
  if (file == nullptr) return 1;
  const char* found = first != 0 ? file->FindFirst("*") : file->FindNext();
  first = 0;
  if (found == nullptr) return 1;
  const std::string name = found;
  if (name == "." || name == "..") return 0;
  C_DATA_FILE_OBJECT topic(file, name.c_str(), 0);
  if (topic.Error() != 0) return 0;
  // The title is the help window's; the report prints the text only.
  std::unique_ptr<char[]> title;
  std::unique_ptr<char[]> text;
  topic.LoadNewString(title);
  topic.LoadNewString(text);
  NewLine();
  for (const std::string& line : PrintWrapped(text != nullptr ? text.get() : "", kHelpWidth)) PrintLine(line);
  return 0;
}

void C_PRINTOUT_WINDOW::PrintTitle(const std::string& title) {
  NewLine();
  PrintLine(title);
  PrintRule(static_cast<int>(title.size()));
}

void C_PRINTOUT_WINDOW::PrintFields(PRINT_VIEW* view, const std::vector<LABELLED_FIELD>& rows) {
  UIW_WINDOW* window = view != nullptr ? view->Window() : nullptr;
  for (const LABELLED_FIELD& row : rows) {
    if (row.prompt != nullptr) {
      const std::optional<std::string> label =
          window != nullptr ? FieldValueText(window, row.prompt) : std::optional<std::string>();
      FieldText(window, row.field, label.has_value() ? label->c_str() : "???");
    } else if (row.message != 0) {
      FieldText(window, row.field, MessageWith(row.message, row.number).c_str());
    } else {
      FieldText(window, row.field, nullptr);
    }
  }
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
