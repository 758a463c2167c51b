// PoolPager, PagedRecord: one pool record on show at a time, and the paging moves.
#pragma once
// PoolPager: one record of a pool of the working codeplug on show at a time,
// as the signalling-system and call-list windows page through them: the
// current number and the count, the moves of the paging buttons, and the
// copies between the edit record and the working and saved pools.
//
// Ownership: the pager borrows the edit record (its window owns it on the
// window's private image) and reaches the pools through the two codeplugs
// on each use, since an add or a delete rebuilds them.

#include <cstdint>

#include "dm/c_nbx_co.h"
#include "dm/fba_unit.h"
#include "kit/event.h"

namespace kvt {

class C_POOL_RECORD;

// The paging buttons' events.
inline constexpr EVENT_TYPE EVT_RECORD_FORWARD = 10011;
inline constexpr EVENT_TYPE EVT_RECORD_FORWARD_10 = 10012;
inline constexpr EVENT_TYPE EVT_RECORD_BACK = 10013;
inline constexpr EVENT_TYPE EVT_RECORD_BACK_10 = 10014;

inline bool IsPagingEvent(EVENT_TYPE type) { return type >= EVT_RECORD_FORWARD && type <= EVT_RECORD_BACK_10; }

// The record number a paging event leads to from current (1-based) in a
// pool of count records; any other event leaves it.
std::uint16_t PagedRecord(EVENT_TYPE type, std::uint16_t current, std::uint16_t count);

class PoolPager {
public:
  using PoolOf = C_FBA_UNIT* (*)(C_CODEPLUG_CONTAINER&);
  PoolPager(PoolOf poolOf, C_POOL_RECORD& edit) : poolOf_(poolOf), edit_(edit) {}

  // The count of the working pool (0 without a pool).
  std::uint16_t ReadCount();
  // Edit record := record `current` of the working pool, and back.
  void LoadRecord();
  void StoreRecord();
  // Every record of the working pool := the saved one.
  void Restore();
  // Every record of the saved pool := the working one.
  void Commit();
  // Moves current for a paging event.
  void Move(EVENT_TYPE type) { current = PagedRecord(type, current, count); }

  std::uint16_t current = 1;
  std::uint16_t count = 0;

private:
  C_POOL_RECORD* Record(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t number);

  PoolOf poolOf_;
  C_POOL_RECORD& edit_;
};

}  // namespace kvt
