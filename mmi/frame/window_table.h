#pragma once
// windowTable: where a command code, a window layout name and the open window
// of that command meet. One row per command; the row points at its window
// while it is open (the window sets that itself and clears it when it goes).
//
// Rows do not own their windows: the kit's window manager or the main window
// does. A missed lookup never gives nothing: it gives the end row (kind 0,
// command 0, no window).

#include <cstdint>

#include "platform/variant.h"

namespace kvt {

class UIW_WINDOW;

struct WindowTableEntry {
  std::uint16_t kind;         // 1..45; 0 only in the end row
  std::uint16_t commandCode;  // 0 only in the end row
  const char* windowName;     // layout name in the screen file
  UIW_WINDOW* openWindow;     // the window of this row while it is open
};

// The rows in table order, then the end row.
extern WindowTableEntry windowTable[];
// Rows including the end row: 67 in KVTW, 44 in QM230KVT.
extern const std::uint16_t windowTableRows;

WindowTableEntry* FindWindowByCommand(std::int32_t commandCode);
// Case-sensitive; a null name finds the end row.
WindowTableEntry* FindWindowByName(const char* windowName);
// A null window finds the end row, never a row without a window.
WindowTableEntry* FindWindowByObject(const UIW_WINDOW* window);
// One walk for the whole program: FirstWindowEntry gives row 0, each
// NextWindowEntry the next row, and once past the last row the end row for
// ever after.
WindowTableEntry* FirstWindowEntry();
WindowTableEntry* NextWindowEntry();
WindowTableEntry* EndWindowEntry();

// Window kinds whose meaning callers test.
// Dialogs whose class the command code chooses.
inline constexpr std::uint16_t kKindDialog = Pick<std::uint16_t>(19, 10);
inline constexpr std::uint16_t kKindRadioInfo = Pick<std::uint16_t>(26, 9);
// Windows that are children of the main window.
constexpr bool IsChildKind(std::uint16_t kind) {
  return kIsQm230 ? (kind >= 3 && kind <= 9) : ((kind >= 1 && kind <= 18) || (kind >= 21 && kind <= 27));
}
// Tuning windows, which stand on the screen by themselves.
constexpr bool IsTuningKind(std::uint16_t kind) {
  return kIsQm230 ? (kind >= 12 && kind <= 27) : (kind >= 28 && kind <= 45);
}

}  // namespace kvt
