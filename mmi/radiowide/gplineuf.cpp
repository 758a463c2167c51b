/*
 * Keeps the line modes, line levels, receive audio and option board of a window in agreement. On
 * load, the functions fit each list to the radio model by removing items or swapping texts. When
 * the user picks a board, ApplyOptionBoard writes the values it fixes into the other fields; when
 * the user changes a field away from what the board fixes, the board goes back to item 0. The link
 * between fields is by name alone, so renaming a field or list item breaks it.
 */
#include "mmi/radiowide/gplineuf.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/list.h"
#include "kit/window.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "rif/models.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/gplineuf";

// The position in this array is also the column in gpFunctionAvailability, so both must keep the
// same order. The codes jump from 8 to 64.
constexpr std::array<std::uint16_t, kGpFunctionCount> kCodes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  64, 65,
                                                                66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};

// A flag per code: 1 except for the codes first..last of any removed run.
struct Removed {
  std::uint16_t first;
  std::uint16_t last;
};

// Runs are given as codes, not as positions, and both ends are included. Offered({{1, 8}, {74,
// 74}}) clears nine flags and leaves thirteen of the 22 set.
constexpr std::array<std::uint16_t, kGpFunctionCount> Offered(std::initializer_list<Removed> removed) {
  std::array<std::uint16_t, kGpFunctionCount> flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    flags[i] = 1;
    for (const Removed& r : removed) {
      if (kCodes[i] >= r.first && kCodes[i] <= r.last) flags[i] = 0;
    }
  }
  return flags;
}

}  // namespace

const std::array<std::uint16_t, kGpFunctionCount> gpFunctionCodes = kCodes;

const std::array<std::array<std::uint16_t, kGpFunctionCount>, 2 * kGpFieldLines> gpFunctionAvailability = {{
    // variant flag 1, lines 1-6
    Offered({{1, 8}, {74, 74}}),
    Offered({{64, 76}}),
    Offered({{74, 74}}),
    Offered({{1, 8}}),
    Offered({{74, 74}}),
    Offered({{74, 74}}),
    // variant flag 0, lines 1-6
    Offered({{1, 8}, {74, 74}}),
    Offered({{1, 8}, {64, 76}}),
    Offered({{64, 76}}),
    Offered({{1, 8}}),
    Offered({{1, 8}, {71, 71}, {74, 74}}),
    Offered({{64, 76}}),
}};

namespace {

constexpr std::uint16_t X = kNotFixed;
constexpr std::uint16_t L = kLevelNotFixed;

// Types 1 to 8.
constexpr std::array<OPTION_BOARD_ASSIGNMENT, 8> kAssignments = {{
    {{68, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0}, 0, 0},
    {{68, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1}, 3, 0},
    {{68, 0, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 3, 0},
    {{68, 0, 2, 0, 1, 0, 64, 0, 64, 0, 64, 0}, 1, 0},
    {{X, L, X, L, 6, 0, 71, 0, 76, 0, 7, 0}, 0, 0},
    {{X, L, X, L, X, L, 74, L, X, L, X, L}, 1, 0},
    {{68, 0, 4, 1, 2, 0, 0, 0, 0, 0, 1, 0}, 3, 0},
    {{X, L, X, L, 6, 1, 71, 1, 76, 1, 7, 1}, 0, 0},
}};

// Variant flag of workingCodeplug's model (0 or 1).
bool VariantOne() {
  const auto code = static_cast<std::int16_t>(workingCodeplug.radioData.model.ModelNumber.Value());
  return FindModelByCode(code).variant != 0;
}

// The row a board type stands for on this model: on variant-0 models type 5
// is the row of type 8, wherever the board's row is read.
const OPTION_BOARD_ASSIGNMENT* RowForModel(std::int16_t type) {
  if (type == 5 && !VariantOne()) return &kAssignments[7];
  return OptionBoardAssignment(type);
}

// Partner fields are looked up from here. Without an owning window, the topmost parent takes its
// place.
UI_WINDOW_OBJECT* EnclosingWindow(UI_WINDOW_OBJECT* field) {
  if (UIW_WINDOW* window = field->OwningWindow(); window != nullptr) return window;
  UI_WINDOW_OBJECT* top = field;
  while (top->Parent() != nullptr) top = top->Parent();
  return top;
}

// The row name of a field ("WFI_" + name): what its items are named by.
std::string RowName(const UI_WINDOW_OBJECT* field) {
  const std::string id = field->StringId() != nullptr ? field->StringId() : "";
  return id.size() > 4 ? id.substr(4) : id;
}

// The number at the end of an item's name after skip characters; -1 without one.
std::int32_t NumberOf(const UI_WINDOW_OBJECT* item, std::size_t skip) {
  // The rest of the name must be a number to its very end. "WFB_GP3_MODE_67" with skip 13 gives
  // 67; a name that ends at the skip, or has other characters after the digits, gives -1.
  if (item == nullptr || item->StringId() == nullptr) return -1;
  const std::string id = item->StringId();
  if (id.size() <= skip) return -1;
  char* end = nullptr;
  const long n = std::strtol(id.c_str() + skip, &end, 10);
  return end != nullptr && *end == 0 ? static_cast<std::int32_t>(n) : -1;
}

std::int32_t ChosenNumber(const UI_WINDOW_OBJECT* list) {
  // Skips "WFB_", the row name and one underscore: for "WFI_GP3_MODE" that is 4 + 8 + 1 = 13
  // characters. With nothing chosen the result is -1, which matches no fixed value.
  return NumberOf(list->Current(), 4 + RowName(list).size() + 1);
}

// The line of a GP field: the seventh character of "WFI_GPn_...".
int LineOf(const UI_WINDOW_OBJECT* field, std::uint16_t assertLine) {
  const std::string id = field->StringId() != nullptr ? field->StringId() : "";
  const int line = id.size() > 6 ? id[6] - '0' : 0;
  if (line < 1 || line > kGpFieldLines) {
    AssertFailed(kModule, assertLine);
    return 0;
  }
  return line;
}

void Redisplay(UI_WINDOW_OBJECT* field) { field->Information(kInfoStatusChanged, nullptr); }

// Tells a field that its value changed: its binder stores the choice and
// then calls the field's own function with the same event.
void Notify(UI_WINDOW_OBJECT* field) {
  FieldTableEntry* row = FindField(field->StringId());
  UI_EVENT event(EVT_FIELD_COMMAND);
  event.rawCode = row->id & 0xFFFF;
  // The binder is used only if it is bound to this very field. It calls the field's function
  // itself, so calling notify as well would run that function twice.
  if (row->binder != nullptr && row->control == field) {
    row->binder->Handle(field, event, EVT_FIELD_COMMAND, row);
  } else if (row->notify != nullptr) {
    row->notify(field, event, row);
  }
}

// Hands the load on through the field's table entry: the binder shows the
// element's value among the items that are left.
void Reload(FieldTableEntry* row) {
  if (row != nullptr && row->binder != nullptr) row->binder->Load(row);
}

// The type chosen in the window's option-board list; -1 (asserted) without
// the list or a chosen item.
std::int16_t ChosenBoard(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT*& board, std::uint16_t assertLine) {
  board = window->GetOptional("WFI_OPTION_BOARD");
  if (board == nullptr || board->Current() == nullptr) {
    AssertFailed(kModule, assertLine);
    return -1;
  }
  // 17 is the length of "WFB_OPTION_BOARD_". A chosen item without a number also gives -1, but
  // with no assertion.
  return static_cast<std::int16_t>(NumberOf(board->Current(), 17));
}

void ResetBoard(UI_WINDOW_OBJECT* board) {
  // The selection comes before Notify, which stores whatever is chosen at that moment. Item 0 has
  // no assignment row, so returning to it leaves the lines as the user set them.
  SelectListItem(board, 0);
  Redisplay(board);
  Notify(board);
}

bool IsCombo(const UI_WINDOW_OBJECT* field) { return dynamic_cast<const UIW_COMBO_BOX*>(field) != nullptr; }

}  // namespace

const OPTION_BOARD_ASSIGNMENT* OptionBoardAssignment(std::int16_t type) {
  if (type == 0) return nullptr;
  // Type 8 is refused here although the table has its row; only RowForModel reaches that row, in
  // place of type 5.
  if (type < 0 || type >= 8) {
    AssertFailed(kModule, 100);
    return nullptr;
  }
  return &kAssignments[static_cast<std::size_t>(type - 1)];
}

void SelectListItem(UI_WINDOW_OBJECT* list, std::int32_t n) {
  if (list == nullptr || !IsCombo(list)) return;
  SelectOptionItem(list, n);
}

void ApplyOptionBoard(UI_WINDOW_OBJECT* window, std::int16_t type) {
  if (window == nullptr) return;
  const OPTION_BOARD_ASSIGNMENT* row = RowForModel(type);
  if (row == nullptr) return;
  for (int line = 1; line <= kGpFieldLines; ++line) {
    const std::string mode = "WFI_GP" + std::to_string(line) + "_MODE";
    const std::string level = "WFI_GP" + std::to_string(line) + "_LEVEL";
    if (row->Mode(line) != kNotFixed) {
      if (UI_WINDOW_OBJECT* field = window->GetOptional(mode.c_str()); field != nullptr) {
        SelectListItem(field, row->Mode(line));
        // Selecting an item changes only the list, so the field is told afterwards to have the new
        // choice stored.
        Notify(field);
      }
    }
    if (row->Level(line) != kLevelNotFixed) {
      if (UI_WINDOW_OBJECT* field = window->GetOptional(level.c_str()); field != nullptr) {
        SelectListItem(field, row->Level(line));
        Notify(field);
      }
    }
  }
  if (row->rxAudio != kNotFixed) {
    if (UI_WINDOW_OBJECT* field = window->GetOptional("WFI_RX_AUDIO"); field != nullptr) {
      SelectListItem(field, row->rxAudio);
      Notify(field);
    }
  }
}

std::int32_t GpModeFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row) {
  if (field == nullptr) return event.type;
  const int line = LineOf(field, 200);
  if (line == 0) return event.type;
  if (event.type == kEvLoad) {
    const std::size_t availability = static_cast<std::size_t>(VariantOne() ? line - 1 : kGpFieldLines + line - 1);
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
      if (gpFunctionAvailability[availability][i] == 0) RemoveOptionItem(field, kCodes[i]);
    }
    // The stored value is shown again once the list has its final items, since removing some may
    // have disturbed the selection.
    Reload(row);
  } else if (event.type == kEventComboChosen) {
    UI_WINDOW_OBJECT* board = nullptr;
    const std::int16_t type = ChosenBoard(EnclosingWindow(field), board, 201);
    if (type < 0) return event.type;
    const OPTION_BOARD_ASSIGNMENT* assignment = RowForModel(type);
    const std::uint16_t fixed = assignment != nullptr ? assignment->Mode(line) : kNotFixed;
    if (fixed != kNotFixed && static_cast<std::int32_t>(fixed) != ChosenNumber(field)) ResetBoard(board);
  }
  return event.type;
}

std::int32_t GpLevelFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry*) {
  if (field == nullptr) return event.type;
  const int line = LineOf(field, 300);
  if (line == 0) return event.type;
  if (event.type == kEvLoad) {
    if (!VariantOne() && line >= 3) {
      // These lines are inverted on the model: the list says what the level
      // means there.
      UI_WINDOW_OBJECT* low = FindOptionItem(field, 0);
      UI_WINDOW_OBJECT* high = FindOptionItem(field, 1);
      if (low != nullptr && high != nullptr) {
        // Only the texts change places. The items keep their names and so their numbers, and the
        // stored level keeps its meaning for the codeplug.
        const std::string text = low->Text();
        low->SetText(high->Text().c_str());
        high->SetText(text.c_str());
      }
      Redisplay(field);
    }
  } else if (event.type == kEventComboChosen) {
    UI_WINDOW_OBJECT* board = nullptr;
    const std::int16_t type = ChosenBoard(EnclosingWindow(field), board, 301);
    if (type < 0) return event.type;
    const OPTION_BOARD_ASSIGNMENT* assignment = RowForModel(type);
    const std::uint16_t fixed = assignment != nullptr ? assignment->Level(line) : kLevelNotFixed;
    if (fixed != kLevelNotFixed && static_cast<std::int32_t>(fixed) != ChosenNumber(field)) ResetBoard(board);
  }
  return event.type;
}

std::int32_t RxAudioFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry*) {
  if (field == nullptr || event.type != kEventComboChosen) return event.type;
  UI_WINDOW_OBJECT* board = nullptr;
  const std::int16_t type = ChosenBoard(EnclosingWindow(field), board, 400);
  if (type < 0) return event.type;
  const OPTION_BOARD_ASSIGNMENT* assignment = RowForModel(type);
  // The chosen item is not compared here, unlike for modes and levels: with a board that fixes the
  // receive audio, any choice in this list drops the board.
  if (assignment != nullptr && assignment->rxAudio != kNotFixed) ResetBoard(board);
  return event.type;
}

std::int32_t OptionBoardFieldFunction(UI_WINDOW_OBJECT* field, const UI_EVENT& event, FieldTableEntry* row) {
  if (field == nullptr) return event.type;
  if (!IsCombo(field)) {
    AssertFailed(kModule, 500);
    return event.type;
  }
  if (event.type == kEvLoad) {
    if (VariantOne()) return event.type;
    // Variant-0 models lose these board types, while 5 and 6 stay; type 5 then takes its values
    // from the row of type 8.
    for (const std::int32_t type : {1, 2, 3, 4, 7}) RemoveOptionItem(field, type);
    Redisplay(field);
    Reload(row);
  } else if (event.type == kEventComboChosen) {
    // An item name without a number gives type -1, which is asserted further down and changes no
    // field.
    ApplyOptionBoard(EnclosingWindow(field), static_cast<std::int16_t>(NumberOf(field->Current(), 17)));
  }
  return event.type;
}

// The fields follow each other only once this has run. Row names are given without the "WFI_" that
// the window's field names carry.
void InstallLineFieldFunctions() {
  for (int line = 1; line <= kGpFieldLines; ++line) {
    SetFieldNotify(("GP" + std::to_string(line) + "_MODE").c_str(), &GpModeFieldFunction);
    SetFieldNotify(("GP" + std::to_string(line) + "_LEVEL").c_str(), &GpLevelFieldFunction);
  }
  SetFieldNotify("OPTION_BOARD", &OptionBoardFieldFunction);
  SetFieldNotify("RX_AUDIO", &RxAudioFieldFunction);
}

}  // namespace kvt
