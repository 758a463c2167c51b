// The validation log window.

#include "mmi/road/c_log.h"

#include "dm/c_nbx_co.h"
#include "dm/validrec.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/text.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"
#include "resfile/langtab.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_log";
constexpr std::uint16_t kLineFlags = 0x0804;

std::string MessageText(std::int32_t number) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  if (table == nullptr) return "";
  const char* text = table->Message(static_cast<MessageId>(number), false);
  return text != nullptr ? text : "";
}

}  // namespace

std::string C_LOG_WINDOW::FormatLine(const C_VALIDATION_RECORD& record) {
  std::string line;
  const MessageId first = Pick<MessageId>(205, 204);
  if (record.Severity() >= 1 && record.Severity() <= 3) {
    line = MessageText(first + record.Severity() - 1) + ": ";
  }
  const std::string text = MessageText(record.Identifier());
  auto argument = record.Arguments().Items().begin();
  const auto end = record.Arguments().Items().end();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t percent = text.find('%', at);
    if (percent == std::string::npos) {
      line.append(text, at, std::string::npos);
      break;
    }
    line.append(text, at, percent - at);
    if (argument != end) {
      if (argument->Type() == C_VALIDATION_ARGUMENT::TYPE_INTEGER) {
        line += std::to_string(argument->Integer());
      } else if (argument->Type() == C_VALIDATION_ARGUMENT::TYPE_STRING && argument->Text() != nullptr) {
        line += argument->Text();
      }
      ++argument;
    }
    // Every placeholder is two characters, whatever its second one.
    at = percent + 2;
  }
  return line;
}

C_LOG_WINDOW::C_LOG_WINDOW(UIW_WINDOW* parent, std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName) {
  if (!LayoutLoaded()) return;
  MoveToOrigin(this);
  if (parent != nullptr) {
    parent->Add(this);
  } else if (windowManager != nullptr) {
    windowManager->Add(this);
  }
  FindWindowByCommand(command)->openWindow = this;
  SetNumberId(255);
  Fill();
}

C_LOG_WINDOW::~C_LOG_WINDOW() {
  WindowTableEntry* row = FindWindowByObject(this);
  if (row->kind != 0) row->openWindow = nullptr;
}

EVENT_TYPE C_LOG_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == EVT_OK) {
    UI_EVENT close(EVT_CLOSE_WINDOW);
    eventManager->Put(close);
  }
  return C_WINDOW::Event(event);
}

EVENT_TYPE C_LOG_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

void C_LOG_WINDOW::Fill() {
  UI_WINDOW_OBJECT* list = Get("WFI_LOG");
  if (list == nullptr) return;
  list->Information(kInfoEmptyList, nullptr);
  C_VALIDATION_LOG* log = workingCodeplug.GetLog();
  if (log == nullptr) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  } else {
    for (const C_VALIDATION_RECORD& record : log->Records()) {
      const std::string line = FormatLine(record);
      auto* item = new UIW_STRING(0, 0, 0, line.c_str(), static_cast<std::uint16_t>(line.size()), kLineFlags);
      list->Add(item);
    }
  }
  UI_EVENT redisplay(kEvRedisplay);
  Event(redisplay);
}

void RefillLogWindow() {
  WindowTableEntry* row = FindWindowByCommand(kCommandLog);
  if (auto* window = dynamic_cast<C_LOG_WINDOW*>(row->openWindow)) window->Fill();
}

UIW_WINDOW* BuildLogWindow(C_MAIN_WINDOW* main, std::int32_t command) { return new C_LOG_WINDOW(main, command); }

}  // namespace kvt
