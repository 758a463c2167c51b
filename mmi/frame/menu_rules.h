#pragma once
// Menu rules and field-help topics: which main-window items a codeplug offers,
// and which help topic a focused field's name leads to.
//
// Nothing here touches a window. The rules give a plan of steps (enable,
// disable, put back into a menu, take out of a menu) that the main window
// applies to its own menu objects, so the rules can be read and tested as the
// tables they are.

#include <cstdint>
#include <string>
#include <vector>

#include "rif/models.h"

namespace kvt {

enum class MenuOp : std::uint8_t {
  kEnable,          // clear the non-selectable flag of the item
  kDisable,         // set it
  kAdd,             // put the item back at the end of the container
  kRemove,          // take the item out of the container (it is kept for later)
  kRemoveCommandOf  // take out of the container, and delete, the item whose
                    // value is the command of the window named by `item`
};

struct MenuStep {
  MenuOp op;
  std::string item;       // string identifier (for kRemoveCommandOf: a window name)
  std::string container;  // menu or tool bar for kAdd, kRemove, kRemoveCommandOf
  bool operator==(const MenuStep&) const = default;
};

// The menus and bars the rules name.
inline constexpr const char* kEditMenu = "WFM_EDIT";
inline constexpr const char* kServiceMenu = "WFM_SERVICE";
inline constexpr const char* kTxAlignMenu = "WFM_TX_ALIGN";
inline constexpr const char* kRxAlignMenu = "WFM_RX_ALIGN";
inline constexpr const char* kWindowMenu = "WFM_WINDOW";
inline constexpr const char* kToolBar = "TOOL_BAR";

// The QM470 family's rules for a model row, whether a personality was taken
// over, and the radio type (1 to 4; anything else: no codeplug).
//
// Items that a radio type brings along are enabled only when a personality was
// taken over: a codeplug that was refused offers no per-type window either.
std::vector<MenuStep> MenuPlan(const MODEL_ROW& row, bool present, int radioType);

// The QM230 family's rules: personality taken over, scan lists in the codeplug
// (large mode), a 20 kHz model, a 300 MHz model.
std::vector<MenuStep> MenuPlanQm230(bool present, bool scanAllowed, bool wideModel, bool model300);

// QM230 family: the model flags of a model row, which the field binding
// holds against the high word of each field-table row's flags. 0x8000
// always; 0x1000 when the row's word at byte 6 (matchFirst12) is set, else
// 0x0800; 0x0200 for its option word (byte 30), 0x0400 for its variant word
// (byte 32, the models with all six buttons); 0x0080 for 12.5 kHz spacing.
std::uint16_t ModelFlagsQm230(const MODEL_ROW& row);

// The items that come and go; the main window keeps a handle to each, also
// while it is out of its menu.
const std::vector<std::string>& MovableItemNames();

// ---- Field help ----------------------------------------------------------

// The help topic for a name derived from a focused field (QM470 family): the
// fixed substitution rules, applied once each in order.
std::string MapHelpTopic(const std::string& name);

// The derived name of a field: its identifier with the first three characters
// replaced by "HLP" (WFI_TX_FREQ gives HLP_TX_FREQ). A field whose parent is
// the scan window's "LISTS" group stands for the scan topic. An identifier of
// fewer than three characters names no topic: the result is empty.
std::string FieldHelpName(const std::string& fieldId, const std::string& parentId);

// The window topic: "HLP" followed by the window's identifier without its first
// character (W_PER_RADIO gives HLP_PER_RADIO); empty for an empty identifier.
std::string WindowHelpName(const std::string& windowId);

// QM230 family: the topic for the focused field's identifier and the identifier
// of the object the walk up from it stopped at (the field itself, its option
// group or its table), before and after its substitution table.
std::string Qm230FieldTopic(const std::string& fieldId, const std::string& objectId);
std::string MapHelpTopicQm230(const std::string& topic);

// Every topic the substitution rules of this program can give, once each: the
// help files must hold all of them.
std::vector<std::string> RuleHelpTopics();

}  // namespace kvt
