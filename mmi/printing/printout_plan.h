// PrintViewTable, PrintSectionPlan: which print views a printout builds, and which sections each mode prints.
#pragma once
// Both are tables per program, so that a new view or section is one row:
// a view row names the editing window class (through its maker) and the
// radio types it is built for; a section row names the printout's member
// that prints it and the radio types it is printed for. A row without a
// maker or a member is a place kept for a window or section that is not in
// the program yet: the view stays null, the section prints nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace kvt {

class C_MAIN_WINDOW;
class C_PRINTOUT_WINDOW;
class PRINT_VIEW;

// The views of the QM470 family, by index (the printout's views vector).
enum PrintViewIndex : std::size_t {
  kViewRadioWide = 0,
  kViewScan,
  kViewGpLines,
  kViewEmergency,
  kViewEncoder,
  kViewMulticall,
  kViewTelegram,
  kViewDecoder,
  kViewAutoAck,
  kViewSigStd,
  kViewSingleTone,
  kViewGroupRepeat,
  kViewChannel,
  kViewXkdRadioWide,
  kViewXkdEmergency,
  kViewXkdStatus,
  kViewSignalling,
  kViewCallList,
  kViewVoting,
  kPrintViewSlots
};

// The views of the QM230 family, by index.
enum Qm230PrintViewIndex : std::size_t {
  kViewQm230Channel = 0,
  kViewQm230Radio,
  kViewQm230Lines,
  kViewQm230Scan,
  kViewQm230Tone,
  kQm230PrintViewSlots
};

struct PRINT_VIEW_ROW {
  std::size_t index;
  std::int32_t command;
  // Built for radioType firstType..lastType.
  std::int16_t firstType;
  std::int16_t lastType;
  std::unique_ptr<PRINT_VIEW> (*make)(C_MAIN_WINDOW* owner, std::int32_t command);
};

// The rows in the order the views are built.
std::span<const PRINT_VIEW_ROW> PrintViewTable();
// The size of the printout's views vector.
std::size_t PrintViewSlots();

using PRINT_SECTION = void (C_PRINTOUT_WINDOW::*)();
struct PRINT_SECTION_ROW {
  PRINT_SECTION print;
  const char* what;
  std::int16_t firstType;
  std::int16_t lastType;
};

// The sections of a section mode, in print order; empty for a mode that
// prints sections of none (the help file, an unknown mode).
std::span<const PRINT_SECTION_ROW> PrintSectionPlan(std::uint16_t mode);

}  // namespace kvt
