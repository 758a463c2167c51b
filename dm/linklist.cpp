/*
 * Implements the owning list: Append hands an item to the list, and Clear, which the destructor
 * also runs, deletes it. Assign empties the list and then copies item by item through the virtual
 * AddCopy, so a derived list decides which class its copies have. Printing likewise goes through
 * each item's virtual Print.
 */
#include "dm/linklist.h"

#include <cstdint>

#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {
constexpr const char* kModule = "dm/linklist";
constexpr std::uint16_t kAssertSelfAssign = 89;
}  // namespace

void C_LIST_ITEM::Assign(const C_LIST_ITEM& /*source*/) {}

std::ostream& C_LIST_ITEM::Print(std::ostream& out) const { return out; }

std::ostream& operator<<(std::ostream& out, const C_LIST_ITEM& item) { return item.Print(out); }

C_LINK_LIST::~C_LINK_LIST() { Clear(); }

void C_LINK_LIST::AddCopy(const C_LIST_ITEM& item) {
  // The copy is a plain item, and the plain Assign copies nothing; a list of derived items keeps
  // their contents only if it overrides AddCopy.
  auto* copy = new C_LIST_ITEM;
  copy->Assign(item);
  Append(copy);
}

void C_LINK_LIST::Assign(const C_LINK_LIST& source) {
  if (&source == this) {
    AssertFailed(kModule, kAssertSelfAssign);
    // Copying a list into itself after clearing it would lose every item.
    return;
  }
  Clear();
  for (const C_LIST_ITEM* item = source.First(); item; item = item->GetNext()) AddCopy(*item);
}

void C_LINK_LIST::Clear() {
  C_LIST_ITEM* item = head_;
  while (item) {
    // The link is read first because the item is gone after the delete.
    C_LIST_ITEM* next = item->GetNext();
    delete item;
    item = next;
  }
  head_ = tail_ = nullptr;
}

void C_LINK_LIST::Append(C_LIST_ITEM* item) {
  if (!item) return;
  // Drops any old link so that the new tail ends the list. The item must not still belong to
  // another list, or both would delete it.
  item->SetNext(nullptr);
  if (tail_) tail_->SetNext(item);
  else head_ = item;
  tail_ = item;
}

int C_LINK_LIST::Count() const {
  int n = 0;
  for (const C_LIST_ITEM* item = head_; item; item = item->GetNext()) ++n;
  return n;
}

std::ostream& C_LINK_LIST::Print(std::ostream& out) const {
  for (const C_LIST_ITEM* item = head_; item; item = item->GetNext()) item->Print(out);
  return out;
}

}  // namespace kvt
