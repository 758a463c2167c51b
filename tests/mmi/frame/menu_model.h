// MenuModel: the main window's menus as lists of item names, for the menu-rule tests.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mmi/frame/menu_rules.h"

namespace kvt::test {

// The menus as lists of item names, and the disabled names: enough to run a
// plan the way the main window runs it against its real menus.
struct MenuModel {
  std::map<std::string, std::vector<std::string>> menus;
  std::set<std::string> disabled;
  std::map<std::string, std::string> commandItemOf;  // window name -> item name

  void Apply(const std::vector<MenuStep>& plan) {
    for (const MenuStep& step : plan) {
      auto& items = menus[step.container];
      auto found = std::find(items.begin(), items.end(), step.item);
      switch (step.op) {
        case MenuOp::kEnable: disabled.erase(step.item); break;
        case MenuOp::kDisable: disabled.insert(step.item); break;
        case MenuOp::kAdd:
          if (found == items.end()) items.push_back(step.item);
          break;
        case MenuOp::kRemove:
          if (found != items.end()) items.erase(found);
          break;
        case MenuOp::kRemoveCommandOf: {
          auto item = commandItemOf.find(step.item);
          if (item == commandItemOf.end()) break;
          auto at = std::find(items.begin(), items.end(), item->second);
          if (at != items.end()) items.erase(at);
          break;
        }
      }
    }
  }
  const std::vector<std::string>& Items(const std::string& menu) { return menus[menu]; }
  bool Has(const std::string& menu, const std::string& item) {
    auto& items = menus[menu];
    return std::find(items.begin(), items.end(), item) != items.end();
  }
  bool Before(const std::string& menu, const std::string& first, const std::string& second) {
    auto& items = menus[menu];
    auto a = std::find(items.begin(), items.end(), first);
    auto b = std::find(items.begin(), items.end(), second);
    return a != items.end() && b != items.end() && a < b;
  }
};

}  // namespace kvt::test
