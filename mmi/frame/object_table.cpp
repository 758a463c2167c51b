/*
 * Ties the class numbers of the screen file to the functions that make the objects, and the name
 * "callback" to its function. ProgramMain hands both tables to the kit before it loads a window,
 * since loading makes its objects from them. The build variant decides which rows exist, and from
 * 3501 on the same number can mean another class: 3501 is C_FREQUENCY_FIELD in one program and
 * C_COMBO_BOX in the other.
 */
#include "mmi/frame/object_table.h"

#include "kit/button.h"
#include "kit/group.h"
#include "kit/list.h"
#include "kit/menu.h"
#include "kit/number.h"
#include "kit/record.h"
#include "kit/spin.h"
#include "kit/table.h"
#include "kit/text.h"
#include "kit/window.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_classes.h"
#include "platform/variant.h"

namespace kvt {

namespace {

// Fills a row that makes objects: the third member, the user function, stays null. The rows of
// kUserTable are the reverse, with a function and no factory.
constexpr UI_ITEM Row(std::uint16_t classId, UI_FACTORY factory, const char* name) {
  return UI_ITEM{classId, factory, nullptr, name, 0};
}

// A number here must agree with the one in the same program's screen file, so a new class needs a
// number of its own in each variant block that uses it. The name does not identify a row: C_COMBO
// and C_DKQ_COMBO both carry "UIW_COMBO_BOX" and differ by number alone. The three UI_INERT_OBJECT
// rows give those identifiers an object too, so that they are not unknown to the loader.
const UI_ITEM kObjectTable[] = {
    Row(kClassBorder, &UIW_BORDER::New, "UIW_BORDER"),
    Row(kClassButton, &UIW_BUTTON::New, "UIW_BUTTON"),
#if defined(KVT_VARIANT_KVTW)  // the QM230 family has neither formatted strings nor notebooks
    Row(kClassFormattedString, &UIW_FORMATTED_STRING::New, "UIW_FORMATTED_STRING"),
#endif
    Row(kClassIcon, &UIW_ICON::New, "UIW_ICON"),
    Row(kClassInteger, &UIW_INTEGER::New, "UIW_INTEGER"),
    Row(kClassMaximizeButton, &UIW_MAXIMIZE_BUTTON::New, "UIW_MAXIMIZE_BUTTON"),
    Row(kClassMinimizeButton, &UIW_MINIMIZE_BUTTON::New, "UIW_MINIMIZE_BUTTON"),
    Row(kClassPrompt, &UIW_PROMPT::New, "UIW_PROMPT"),
    Row(kClassReal, &UIW_REAL::New, "UIW_REAL"),
    Row(kClassString, &UIW_STRING::New, "UIW_STRING"),
    Row(kClassText, &UIW_TEXT::New, "UIW_TEXT"),
    Row(kClassTitle, &UIW_TITLE::New, "UIW_TITLE"),
    Row(kClassPopUpItem, &UIW_POP_UP_ITEM::New, "UIW_POP_UP_ITEM"),
    Row(kClassGroup, &UIW_GROUP::New, "UIW_GROUP"),
    Row(kClassBignum, &UIW_BIGNUM::New, "UIW_BIGNUM"),
    Row(kClassPopUpMenu, &UIW_POP_UP_MENU::New, "UIW_POP_UP_MENU"),
    Row(kClassPullDownItem, &UIW_PULL_DOWN_ITEM::New, "UIW_PULL_DOWN_ITEM"),
    Row(kClassPullDownMenu, &UIW_PULL_DOWN_MENU::New, "UIW_PULL_DOWN_MENU"),
    Row(kClassScrollBar, &UIW_SCROLL_BAR::New, "UIW_SCROLL_BAR"),
    Row(kClassSystemButton, &UIW_SYSTEM_BUTTON::New, "UIW_SYSTEM_BUTTON"),
    Row(kClassTable, &UIW_TABLE::New, "UIW_TABLE"),
    Row(kClassTableHeader, &UIW_TABLE_HEADER::New, "UIW_TABLE_HEADER"),
    Row(kClassTableRecord, &UIW_TABLE_RECORD::New, "UIW_TABLE_RECORD"),
    Row(kClassWindow, &UIW_WINDOW::New, "UIW_WINDOW"),
    Row(kClassComboBox, &UIW_COMBO_BOX::New, "UIW_COMBO_BOX"),
    Row(kClassToolBar, &UIW_TOOL_BAR::New, "UIW_TOOL_BAR"),
    Row(kClassVtList, &UIW_VT_LIST::New, "UIW_VT_LIST"),
    Row(kClassStatusBar, &UIW_STATUS_BAR::New, "UIW_STATUS_BAR"),
    Row(kClassSpinControl, &UIW_SPIN_CONTROL::New, "UIW_SPIN_CONTROL"),
#if defined(KVT_VARIANT_KVTW)
    Row(kClassNotebook, &UIW_NOTEBOOK::New, "UIW_NOTEBOOK"),
#endif
    Row(kClassAttachment, &UI_INERT_OBJECT::New, "UI_ATTACHMENT"),
    Row(kClassRelativeConstraint, &UI_INERT_OBJECT::New, "UI_RELATIVE_CONSTRAINT"),
    Row(kClassGeometryManager, &UI_INERT_OBJECT::New, "UI_GEOMETRY_MANAGER"),
// The program's classes carry the class names of the kit classes they
// extend; each program numbers them after its own window files.
#if defined(KVT_VARIANT_KVTW)
    Row(3500, &C_COMBO::New, "UIW_COMBO_BOX"),
    Row(3501, &C_FREQUENCY_FIELD::New, "UIW_BIGNUM"),
    Row(3502, &C_BUTTON::New, "UIW_BUTTON"),
    Row(3503, &C_DKQ_COMBO::New, "UIW_COMBO_BOX"),
    Row(3504, &C_DECIMAL_FIELD::New, "UIW_REAL"),
    Row(3505, &C_WRAP_SPIN_CONTROL::New, "UIW_SPIN_CONTROL"),
#else
    Row(3500, &C_COMBO::New, "UIW_COMBO_BOX"),
    Row(3501, &C_COMBO_BOX::New, "UIW_COMBO_BOX"),
    Row(3502, &C_FREQUENCY_FIELD::New, "UIW_BIGNUM"),
    Row(3503, &C_BUTTON::New, "UIW_BUTTON"),
    Row(3504, &C_DKQ_COMBO::New, "UIW_COMBO_BOX"),
    Row(3505, &C_DECIMAL_FIELD::New, "UIW_REAL"),
    Row(3506, &DERI_CHANNEL::New, "UIW_INTEGER"),
    Row(3507, &C_WRAP_SPIN_CONTROL::New, "UIW_SPIN_CONTROL"),
#endif
    UI_ITEM{kTableEnd, nullptr, nullptr, nullptr, 0},
};

// Found by name, so the class number is 0 and the factory null.
const UI_ITEM kUserTable[] = {
    UI_ITEM{0, nullptr, &callback, "callback", 0},
    UI_ITEM{kTableEnd, nullptr, nullptr, nullptr, 0},
};

}  // namespace

// The caller gets a pointer to the first row and no length, so it must stop at the kTableEnd row;
// that row has to remain the last.
const UI_ITEM* ProgramObjectTable() { return kObjectTable; }
const UI_ITEM* ProgramUserTable() { return kUserTable; }

}  // namespace kvt
