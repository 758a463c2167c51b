// ShowMessage, AssertFailed, C_MESSAGE_TABLE: messages, assertions and the wait cursor.
#pragma once
// Messages by number, the assertion hook and the nested wait cursor.
//
// These are the only way the data model and the radio link talk to the user.
// They need nothing of the GUI: the GUI layer plugs its message box and cursor
// in through the hooks below, and until it does, a headless fallback is used.

#include <cstdint>
#include <functional>
#include <string>

namespace kvt {

using MessageId = std::int16_t;

// The text the program holds itself, for when no message table is loaded.
inline constexpr const char* kBuiltInMessage = "KVT language file not found or incorrect version";

// What ShowMessage looks numbers up in. The main window owns the message table
// of the current language and installs it here while it exists.
class C_MESSAGE_TABLE {
public:
  virtual ~C_MESSAGE_TABLE() = default;
  // The text for a number, or nullptr when the table does not have it (and
  // useDefault is false).
  virtual const char* Message(MessageId id, bool useDefault) const = 0;
};

// Installs the table that ShowMessage reads (nullptr: no table, which is also
// the state before the main window exists).
void InstallMessageTable(const C_MESSAGE_TABLE* table);
const C_MESSAGE_TABLE* InstalledMessageTable();

// Shows one modal box; true only when the user pressed OK. Without askOkCancel
// the box has just OK. A text number missing from the table shows nothing and
// gives false, so a missing confirmation counts as Cancel.
bool ShowMessage(MessageId captionId, MessageId textId, bool askOkCancel);
// The same box for two ready texts.
bool ShowMessageText(const std::string& caption, const std::string& text, bool askOkCancel);

// The assertion hook: the asserting module's path and a line number. Does
// nothing in the program; the caller always goes on.
void AssertFailed(const char* sourceFile, std::uint16_t line);

// The nested wait cursor: only the outermost pair changes the cursor.
void BeginBusy();
void EndBusy();
bool IsBusy();
void ResetBusy();
std::int16_t BusyDepth();

// ---- Hooks for the GUI layer and for tests -------------------------------

// Shows a box. caption nullptr means the system's default caption; text is
// never nullptr. Returns true for OK.
using MessageBoxHook = std::function<bool(const char* caption, const char* text, bool askOkCancel)>;
// Sounds the beep that precedes every box (also when no box follows).
using BeepHook = std::function<void()>;
// Switches the mouse cursor: true for the wait cursor, false for the normal one.
using CursorHook = std::function<void(bool wait)>;
using AssertHook = std::function<void(const char* sourceFile, std::uint16_t line)>;

// Each setter returns the hook it replaces; an empty hook restores the default.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
BeepHook SetBeepHook(BeepHook hook);
CursorHook SetCursorHook(CursorHook hook);
AssertHook SetAssertHook(AssertHook hook);

}  // namespace kvt
