/*
 * Steps through the numbered records of one pool and edits them through a copy, edit_. LoadRecord
 * fills the copy from the working codeplug and StoreRecord writes it back, so store before
 * changing current or the edits are lost. Restore and Commit copy records between the saved and
 * working codeplugs, up to the count last set by ReadCount.
 */
#include "mmi/xkd/pool_pager.h"

#include "dm/cp_rec.h"

namespace kvt {

std::uint16_t PagedRecord(EVENT_TYPE type, std::uint16_t current, std::uint16_t count) {
  // Signed arithmetic: ten back from record 5 is record 1, not a wrap past
  // 0 to the far end of the pool.
  const std::int32_t i = current;
  const std::int32_t c = count;
  std::int32_t next = i;
  switch (type) {
    case EVT_RECORD_FORWARD: next = i < c ? i + 1 : i; break;
    case EVT_RECORD_FORWARD_10: next = i + 10 > c ? c : i + 10; break;
    case EVT_RECORD_BACK: next = i > 1 ? i - 1 : i; break;
    case EVT_RECORD_BACK_10: next = i - 10 < 1 ? 1 : i - 10; break;
    default: break;
  }
  // An empty pool gives 0 on a forward step; it becomes 1, which Record then answers with null.
  if (next < 1) next = 1;
  return static_cast<std::uint16_t>(next);
}

std::uint16_t PoolPager::ReadCount() {
  C_FBA_UNIT* pool = poolOf_(workingCodeplug);
  count = pool != nullptr ? pool->Count() : 0;
  return count;
}

C_POOL_RECORD* PoolPager::Record(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t number) {
  C_FBA_UNIT* pool = poolOf_(codeplug);
  if (pool == nullptr || number < 1 || number > pool->Count()) return nullptr;
  return pool->Get(number);
}

void PoolPager::LoadRecord() {
  if (C_POOL_RECORD* record = Record(workingCodeplug, current)) edit_.Assign(*record);
}

void PoolPager::StoreRecord() {
  if (C_POOL_RECORD* record = Record(workingCodeplug, current)) record->Assign(edit_);
}

// edit_ keeps its old contents until LoadRecord runs again.
void PoolPager::Restore() {
  for (std::uint16_t i = 1; i <= count; ++i) {
    C_POOL_RECORD* saved = Record(savedCodeplug, i);
    C_POOL_RECORD* working = Record(workingCodeplug, i);
    if (saved != nullptr && working != nullptr) working->Assign(*saved);
  }
}

// Edits still in edit_ are not included; StoreRecord must come first.
void PoolPager::Commit() {
  for (std::uint16_t i = 1; i <= count; ++i) {
    C_POOL_RECORD* saved = Record(savedCodeplug, i);
    C_POOL_RECORD* working = Record(workingCodeplug, i);
    if (saved != nullptr && working != nullptr) saved->Assign(*working);
  }
}

}  // namespace kvt
