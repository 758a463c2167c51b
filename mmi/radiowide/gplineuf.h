#pragma once
// The field functions of the general-purpose lines, the receive audio and the
// option board (QM230 family): they keep a window's line modes and levels,
// its receive-audio choice and its option-board choice consistent with each
// other and with the radio model of workingCodeplug. They are the per-field
// functions of the field table's GPn_MODE, GPn_LEVEL, RX_AUDIO and
// OPTION_BOARD rows, and find their partner fields by name in the window
// that holds them.

#include <array>
#include <cstdint>

#include "kit/event.h"

namespace kvt {

class UI_WINDOW_OBJECT;
class UIW_WINDOW;
struct FieldTableEntry;

inline constexpr int kGpFunctionCount = 22;
inline constexpr int kGpFieldLines = 6;
// A mode, level or receive audio of 4096 (a level of 2) is not fixed by a board.
inline constexpr std::uint16_t kNotFixed = 4096;
inline constexpr std::uint16_t kLevelNotFixed = 2;

extern const std::array<std::uint16_t, kGpFunctionCount> gpFunctionCodes;
// Rows 0-5: lines 1-6 of models with variant flag 1; rows 6-11: lines 1-6
// of models with variant flag 0. 1 = the code is offered.
extern const std::array<std::array<std::uint16_t, kGpFunctionCount>, 2 * kGpFieldLines> gpFunctionAvailability;

// Per line a (mode, level) pair, then the receive audio and a spare word.
struct OPTION_BOARD_ASSIGNMENT {
  std::array<std::uint16_t, 2 * kGpFieldLines> lines;
  std::uint16_t rxAudio;
  std::uint16_t spare;
  std::uint16_t Mode(int line) const { return lines[static_cast<std::size_t>(2 * (line - 1))]; }
  std::uint16_t Level(int line) const { return lines[static_cast<std::size_t>(2 * (line - 1) + 1)]; }
};

// The row of board type 1..7; none for type 0 (no board). Type 8 stands in
// for type 5 on variant-0 models only: asking for it, or for a type beyond
// 8, is an assertion and gives none.
const OPTION_BOARD_ASSIGNMENT* OptionBoardAssignment(std::int16_t type);
// Sets every line mode, line level and the receive audio that board type
// fixes in window's fields, each field told with EVT_FIELD_COMMAND.
void ApplyOptionBoard(UI_WINDOW_OBJECT* window, std::int16_t type);
// Makes the item "WFB_<name>_<n>" of a combo box list its chosen item.
void SelectListItem(UI_WINDOW_OBJECT* list, std::int32_t n);

// The field functions (the field table's notify functions): the kit's load
// event -9 and the combo box's item-chosen event 30030 matter; the result
// is the event's type.
std::int32_t GpModeFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row);
std::int32_t GpLevelFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row);
std::int32_t RxAudioFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row);
std::int32_t OptionBoardFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row);

// Gives the field table's line, receive-audio and option-board rows these
// functions.
void InstallLineFieldFunctions();

}  // namespace kvt
