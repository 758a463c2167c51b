// C_LIST_ITEM, C_LINK_LIST: a singly linked, owning list.
#pragma once
// A singly linked, owning list: the base of the validation log and of the
// argument lists of its records.

#include <ostream>

namespace kvt {

class C_LIST_ITEM {
public:
  C_LIST_ITEM() = default;
  C_LIST_ITEM(const C_LIST_ITEM&) = delete;
  C_LIST_ITEM& operator=(const C_LIST_ITEM&) = delete;
  virtual ~C_LIST_ITEM() = default;

  // Copies the item's contents, never its link.
  virtual void Assign(const C_LIST_ITEM& source);
  virtual std::ostream& Print(std::ostream& out) const;

  C_LIST_ITEM* GetNext() const { return next_; }
  void SetNext(C_LIST_ITEM* item) { next_ = item; }

private:
  C_LIST_ITEM* next_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const C_LIST_ITEM& item);

// Walks a list whose items are all of class T.
template <typename T>
class ListRange {
public:
  class iterator {
  public:
    explicit iterator(const C_LIST_ITEM* item) : item_(item) {}
    const T& operator*() const { return static_cast<const T&>(*item_); }
    const T* operator->() const { return static_cast<const T*>(item_); }
    iterator& operator++() {
      item_ = item_->GetNext();
      return *this;
    }
    bool operator==(const iterator&) const = default;

  private:
    const C_LIST_ITEM* item_;
  };
  explicit ListRange(const C_LIST_ITEM* first) : first_(first) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(nullptr); }

private:
  const C_LIST_ITEM* first_;
};

class C_LINK_LIST {
public:
  C_LINK_LIST() = default;
  C_LINK_LIST(const C_LINK_LIST&) = delete;
  C_LINK_LIST& operator=(const C_LINK_LIST&) = delete;
  virtual ~C_LINK_LIST();

  // Appends a new plain item assigned from item.
  virtual void AddCopy(const C_LIST_ITEM& item);
  // Replaces the contents by copies of source's items, in order.
  virtual void Assign(const C_LINK_LIST& source);

  void Clear();
  // Links an item, which the list then owns, at the tail.
  void Append(C_LIST_ITEM* item);
  C_LIST_ITEM* First() const { return head_; }
  C_LIST_ITEM* Last() const { return tail_; }
  int Count() const;
  std::ostream& Print(std::ostream& out) const;

private:
  C_LIST_ITEM* head_ = nullptr;
  C_LIST_ITEM* tail_ = nullptr;
};

}  // namespace kvt
