// The main window's menus and tool bar brought into line with the codeplug,
// and help on the focused field.

#include <string>
#include <vector>

#include "dm/layout.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"

#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"

namespace kvt {

// ---- Shared helpers -----------------------------------------------------------

EVENT_TYPE ItemValue(const UI_WINDOW_OBJECT* item) {
  // A null item, or one that is neither a pop-up item nor a button, gives 0. RemoveCommandItem
  // likewise treats a command code of 0 as no command. The class identifier is checked before each
  // static_cast, because the cast itself checks nothing.
  if (item == nullptr) return 0;
  if (item->ClassId() == kClassPopUpItem) return static_cast<const UIW_POP_UP_ITEM*>(item)->Value();
  if (item->ClassId() == kClassButton) return static_cast<const UIW_BUTTON*>(item)->Value();
  return 0;
}

std::string ItemText(const UI_WINDOW_OBJECT* item) {
  return item == nullptr ? std::string() : WithoutMnemonic(item->Text());
}

namespace {
// Walks the tree depth first and appends matches in that order, a parent before its children. Only
// pop-up items are collected: a button with the same value is passed over, although ItemValue can
// read it.
void CollectItems(UI_WINDOW_OBJECT* object, EVENT_TYPE value, std::vector<UI_WINDOW_OBJECT*>& out) {
  for (UI_WINDOW_OBJECT* child : object->Children()) {
    if (child->ClassId() == kClassPopUpItem && ItemValue(child) == value) out.push_back(child);
    // Child windows are not entered, so their menus stay out of the result. The test applies to
    // children only, so the root may itself be a window. A matching item is searched too, as it
    // may hold further items.
    if (child->ClassId() != kClassWindow) CollectItems(child, value, out);
  }
}
}  // namespace

// The root is never part of the result, only what lies below it; a null root gives an empty list.
std::vector<UI_WINDOW_OBJECT*> FindItemsByValue(UI_WINDOW_OBJECT* root, EVENT_TYPE value) {
  std::vector<UI_WINDOW_OBJECT*> out;
  if (root != nullptr) CollectItems(root, value, out);
  return out;
}

// dynamic_cast gives null both for a null menu and for an object that is not a menu container, so
// one check covers the two cases.
UI_WINDOW_OBJECT* FindMenuItem(UI_WINDOW_OBJECT* menu, EVENT_TYPE value) {
  auto* container = dynamic_cast<UI_MENU_CONTAINER*>(menu);
  return container != nullptr ? container->FindByValue(value) : nullptr;
}

std::string TitleText(UIW_WINDOW* window) { return window == nullptr ? std::string() : window->Title(); }

// A null text leaves the present title standing; an empty text is passed on and replaces it.
void SetTitleText(UIW_WINDOW* window, const char* text) {
  if (window != nullptr && text != nullptr) window->SetTitle(text);
}

void CloseWindow(UIW_WINDOW* window) {
  if (window != nullptr) window->Close();
}

// ---- Menus --------------------------------------------------------------------

UI_WINDOW_OBJECT* C_MAIN_WINDOW::MenuOrBar(const std::string& name) { return Get(name.c_str()); }

// The flag has the opposite sense of the argument: enabling clears non-selectable, disabling sets
// it.
void C_MAIN_WINDOW::SetItemEnabled(const char* name, bool enabled) {
  UI_WINDOW_OBJECT* item = Get(name);
  if (item == nullptr) return;
  std::uint16_t flag = kFlagNonSelectable;
  item->Information(enabled ? kInfoClearFlags : kInfoSetFlags, &flag);
  // Setting or clearing the flag and announcing the change are two separate requests, and the
  // announcement has to follow the change it reports.
  item->Information(kInfoFlagsChanged, nullptr);
}

// Works from the window's name to its command code in the window table, then to the menu item with
// that value. When the code is 0, or the menu or the item is absent, nothing changes, so a second
// call after a removal has no effect.
void C_MAIN_WINDOW::RemoveCommandItem(const char* menuName, const char* windowName) {
  const WindowTableEntry* row = FindWindowByName(windowName);
  UI_WINDOW_OBJECT* menu = GetOptional(menuName);
  if (row->commandCode == 0 || menu == nullptr) return;
  if (UI_WINDOW_OBJECT* item = FindMenuItem(menu, row->commandCode)) {
    // The menu must let go of the item before it is deleted, or it would keep a pointer to freed
    // memory. Unlike an item taken out by kRemove, this one cannot be put back.
    UI_EVENT remove(kEvRemoveObject);
    remove.object = item;
    menu->Event(remove);
    delete item;
  }
}

// Steps run strictly in the plan's order. As kAdd appends, the order of the add steps decides the
// order of the items in the menu.
void C_MAIN_WINDOW::ApplyMenuPlan(const std::vector<MenuStep>& plan) {
  for (const MenuStep& step : plan) {
    switch (step.op) {
      case MenuOp::kEnable:
      case MenuOp::kDisable: SetItemEnabled(step.item.c_str(), step.op == MenuOp::kEnable); break;
      case MenuOp::kAdd:
      case MenuOp::kRemove: {
        // The item is looked up in items_ and not in the menus, because an item that was taken out
        // is in no menu and could not be found there.
        auto handle = items_.find(step.item);
        UI_WINDOW_OBJECT* container = GetOptional(step.container.c_str());
        // An unknown item or an absent container skips this one step; the rest of the plan still
        // runs.
        if (handle == items_.end() || container == nullptr) break;
        if (step.op == MenuOp::kAdd) {
          container->Add(handle->second);
        } else if (handle->second->Parent() == container) {
          // Reached only when the item sits in this very container, so removing it twice, or from
          // a bar it is not in, does nothing. The pointer in items_ stays for a later kAdd.
          container->Subtract(handle->second);
        }
        break;
      }
      case MenuOp::kRemoveCommandOf: RemoveCommandItem(step.container.c_str(), step.item.c_str()); break;
    }
  }
}

// The radio type is not a parameter: radioType must already have its new value when this is
// called, or the plan is made for the previous codeplug.
void C_MAIN_WINDOW::UpdateMenus(const MODEL_ROW& row, bool present) {
  ApplyMenuPlan(MenuPlan(row, present, radioType));
}

void C_MAIN_WINDOW::UpdateMenusQm230(bool present, bool scanAllowed, bool wideModel, bool model300) {
  ApplyMenuPlan(MenuPlanQm230(present, scanAllowed, wideModel, model300));
}

// ---- Field help ------------------------------------------------------------------

C_MAIN_WINDOW::HelpTopics C_MAIN_WINDOW::FocusedHelpTopics(UI_WINDOW_OBJECT* window) {
  HelpTopics topics;
  if (window == nullptr) {
    window = Current();
    // When the tool bar is current, Last() supplies the window to explain in its place. It may
    // give null as well, which the next check catches.
    if (window != nullptr && window->ClassId() == kClassToolBar) window = Last();
  }
  if (window == nullptr) return topics;
  // Set before the search for a field, so that an early return below still hands back the window's
  // topic.
  topics.window = WindowHelpName(window->StringId());
  if constexpr (kIsQm230) {
    // From the focused object up to what names its topic.
    UI_WINDOW_OBJECT* field = window;
    // A list, combo box or spin control is the field: its current item or
    // its inner number field names no topic.
    auto holdsItems = [](const UI_WINDOW_OBJECT* object) {
      const std::uint16_t id = object->ClassId();
      return id == kClassComboBox || id == kClassVtList || id == kClassSpinControl;
    };
    while (field->Current() != nullptr && !holdsItems(field)) field = field->Current();
    // The walk did not move, so nothing in the window is current and only the window topic is
    // given.
    if (field == window) return topics;
    UI_WINDOW_OBJECT* object = field;
    const std::string fieldId = field->StringId();
    UI_WINDOW_OBJECT* parent = field->Parent();
    if (parent != nullptr && parent != window) {
      const std::string parentId = parent->StringId();
      const bool scanList = fieldId == "WFI_SCAN_LISTS" || fieldId == "WFI_SCAN_A" || fieldId == "WFI_SCAN_A2" ||
                            fieldId == "WFI_SCAN_B2" || fieldId == "WFI_SCAN_B";
      // A group names the topic for its members only if its own identifier starts with "WFI_"; the
      // listed scan fields take their parent's identifier whatever its class or name.
      if ((parent->ClassId() == kClassGroup && parentId.rfind("WFI_", 0) == 0) || scanList) {
        object = parent;
      } else if (parent->ClassId() == kClassTable && parent->Parent() != nullptr) {
        object = parent->Parent();
      }
    }
    topics.field = MapHelpTopicQm230(Qm230FieldTopic(fieldId, object->StringId()));
  } else {
    UI_WINDOW_OBJECT* field = window->Current();
    if (field != nullptr) {
      const std::string id = field->StringId();
      // A group without the "WFI_" prefix is only a frame, so its current member is the field. A
      // group with the prefix is itself the field and is not entered.
      if (field->ClassId() == kClassGroup && id.rfind("WFI_", 0) != 0) {
        field = field->Current();
      } else if (field->ClassId() == kClassTable || field->ClassId() == kClassNotebook) {
        // Two levels down: from the table to its current record, or from the notebook to its
        // current page, and then to the current object in that. Either level may be empty, which
        // leaves no field topic.
        field = field->Current();
        if (field != nullptr) field = field->Current();
        // A page's own group of fields (the scan lists' "LISTS") stands for
        // its fields as a group in the window does.
        if (field != nullptr && field->ClassId() == kClassGroup &&
            std::string(field->StringId()).rfind("WFI_", 0) != 0 && field->Current() != nullptr) {
          field = field->Current();
        }
      }
    }
    if (field != nullptr) {
      // The parent's identifier goes along because FieldHelpName gives members of the "LISTS"
      // group the scan topic instead of one of their own.
      const UI_WINDOW_OBJECT* parent = field->Parent();
      topics.field = MapHelpTopic(FieldHelpName(field->StringId(), parent != nullptr ? parent->StringId() : ""));
    }
  }
  return topics;
}

// Gives the objects below the window their help contexts in one pass, with a vector as the stack
// instead of recursion. The help window must exist beforehand, since it turns topic names into
// context numbers; without it nothing is set.
void C_MAIN_WINDOW::GiveFieldHelpContexts(UI_WINDOW_OBJECT* window) {
  auto* help = dynamic_cast<C_HELP_WINDOW*>(helpWindow);
  if (help == nullptr || window == nullptr) return;
  std::vector<UI_WINDOW_OBJECT*> walk(window->Children().begin(), window->Children().end());
  while (!walk.empty()) {
    UI_WINDOW_OBJECT* object = walk.back();
    walk.pop_back();
    const std::string id = object->StringId();
    const UI_WINDOW_OBJECT* parent = object->Parent();
    // A context other than 0 is kept, so one set earlier is not overwritten.
    if (id.rfind("WFI_", 0) == 0 && object->HelpContext() == 0) {
      const std::string topic = kIsQm230
                                    ? MapHelpTopicQm230(Qm230FieldTopic(id, id))
                                    : MapHelpTopic(FieldHelpName(id, parent != nullptr ? parent->StringId() : ""));
      object->SetHelpContext(help->TopicContext(topic.c_str()));
      // A spin control stands for the number inside it.
      if (object->ClassId() != kClassGroup) continue;
    }
    // Children are visited last first. This does no harm, as a topic depends only on an object's
    // own identifier and its parent's.
    for (UI_WINDOW_OBJECT* child : object->Children()) walk.push_back(child);
  }
}

// A null window is allowed and means the current one, which FocusedHelpTopics finds.
void C_MAIN_WINDOW::HelpTopicOfField(UI_WINDOW_OBJECT* window) {
  // The field topic, else the window topic, else the index.
  const HelpTopics topics = FocusedHelpTopics(window);
  if (auto* help = dynamic_cast<C_HELP_WINDOW*>(helpWindow)) {
    help->ShowTopicByName(topics.field.c_str(), topics.window.c_str(), windowManager);
  } else {
    SayNotAvailable(kCommandFieldHelp);
  }
}

}  // namespace kvt
