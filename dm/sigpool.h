// C_SIGNALLING_POOL, C_CALL_LIST_POOL: the two XKD pools.
#pragma once
// The two XKD pools of a type 2-4 codeplug: signalling systems (kind 2, at
// most 32) and call-list entries (kind 3). Each is built on its pool header
// (pointer + 640); the count is the header's second byte and the records
// follow it.

#include <cstdint>
#include <memory>

#include "dm/calllist.h"
#include "dm/fba_unit.h"
#include "dm/sigsys.h"

namespace kvt {

class C_SIGNALLING_POOL : public C_FBA_UNIT {
public:
  C_SIGNALLING_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t header, C_CODEPLUG_ELEMENT* frequencyReference);
  ~C_SIGNALLING_POOL() override;

  C_SIGNALLING_SYSTEM* Get(std::uint16_t number) override;

  // Renumbers the signalling-system numbers of the call-list entries and of
  // the channels after number systems were inserted at position (mode 0) or
  // deleted from position on (mode 1). A call-list entry of a deleted system
  // gets system 1, a channel none (0).
  void AdjustReferences(std::uint16_t position, std::uint16_t number, std::uint16_t mode);

protected:
  std::unique_ptr<C_POOL_RECORD> CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) override;
  void SetRecordDefaults(C_POOL_RECORD& record) override;
};

class C_CALL_LIST_POOL : public C_FBA_UNIT {
public:
  C_CALL_LIST_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t header, C_CODEPLUG_ELEMENT* frequencyReference);
  ~C_CALL_LIST_POOL() override;

  C_CALL_LIST_ENTRY* Get(std::uint16_t number) override;

  // Each entry's Validate and its three rules (messages 408, 413, 412); a
  // failing entry then adds 406 with its number. 1 when every entry passed.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify);

protected:
  std::unique_ptr<C_POOL_RECORD> CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) override;
  void SetRecordDefaults(C_POOL_RECORD& record) override;
};

}  // namespace kvt
