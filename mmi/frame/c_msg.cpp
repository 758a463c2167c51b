/*
 * Carries every message box, beep, cursor change and assertion through a replaceable hook, so the
 * callers need nothing of the GUI. ShowMessage turns numbers into texts with the installed table
 * and then, like ShowMessageText, ends in ShowBox, which beeps first and then calls the box hook
 * or the headless fallback. The table is only pointed at, so its owner must install another or
 * nullptr before deleting it.
 */
#include "mmi/frame/c_msg.h"

#include <cstdio>
#include <utility>

namespace kvt {
namespace {

const C_MESSAGE_TABLE* messageTable = nullptr;
std::int16_t busyDepth = 0;

// Without a GUI there is nobody to press a button: the box goes to the
// standard error stream and a question counts as Cancel, the safe answer.
bool HeadlessMessageBox(const char* caption, const char* text, bool askOkCancel) {
  std::fprintf(stderr, "%s%s%s\n", caption ? caption : "", caption && *caption ? ": " : "", text);
  return !askOkCancel;
}

// The hook is built on first use, so it can be set even while other files' static objects are
// still being constructed.
MessageBoxHook& BoxHook() {
  static MessageBoxHook hook;
  return hook;
}
BeepHook& TheBeepHook() {
  static BeepHook hook;
  return hook;
}
CursorHook& TheCursorHook() {
  static CursorHook hook;
  return hook;
}
AssertHook& TheAssertHook() {
  static AssertHook hook;
  return hook;
}

bool ShowBox(const char* caption, const char* text, bool askOkCancel) {
  if (auto& beep = TheBeepHook()) beep();
  if (text == nullptr) return false;
  if (auto& box = BoxHook()) return box(caption, text, askOkCancel);
  return HeadlessMessageBox(caption, text, askOkCancel);
}

void SetCursor(bool wait) {
  if (auto& hook = TheCursorHook()) hook(wait);
}

}  // namespace

void InstallMessageTable(const C_MESSAGE_TABLE* table) { messageTable = table; }
const C_MESSAGE_TABLE* InstalledMessageTable() { return messageTable; }

bool ShowMessage(MessageId captionId, MessageId textId, bool askOkCancel) {
  // Without a table no number can be looked up, so the fixed text appears with OK alone, whatever
  // askOkCancel says.
  if (messageTable == nullptr) return ShowBox("", kBuiltInMessage, false);
  const char* caption = messageTable->Message(captionId, false);
  const char* text = messageTable->Message(textId, false);
  return ShowBox(caption, text, askOkCancel);
}

bool ShowMessageText(const std::string& caption, const std::string& text, bool askOkCancel) {
  return ShowBox(caption.c_str(), text.c_str(), askOkCancel);
}

void AssertFailed(const char* sourceFile, std::uint16_t line) {
  if (auto& hook = TheAssertHook()) hook(sourceFile, line);
}

void BeginBusy() {
  // The old depth is tested: 0 to 1 sets the wait cursor, 1 to 2 leaves it alone.
  if (busyDepth++ == 0) SetCursor(true);
}

void EndBusy() {
  // A surplus call stays at 0 instead of going negative, which would make the next BeginBusy miss
  // its test for 0.
  if (busyDepth > 0) --busyDepth;
  if (busyDepth == 0) SetCursor(false);
}

bool IsBusy() { return busyDepth != 0; }

void ResetBusy() {
  busyDepth = 0;
  SetCursor(false);
}

std::int16_t BusyDepth() { return busyDepth; }

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return std::exchange(BoxHook(), std::move(hook)); }
BeepHook SetBeepHook(BeepHook hook) { return std::exchange(TheBeepHook(), std::move(hook)); }
CursorHook SetCursorHook(CursorHook hook) { return std::exchange(TheCursorHook(), std::move(hook)); }
AssertHook SetAssertHook(AssertHook hook) { return std::exchange(TheAssertHook(), std::move(hook)); }

}  // namespace kvt
