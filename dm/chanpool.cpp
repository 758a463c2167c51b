/*
 * Ties C_FBA_UNIT to channels: CreateRecord supplies the record type and Get returns it.
 */
#include "dm/chanpool.h"

namespace kvt {

C_CHANNEL_POOL::C_CHANNEL_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t kind,
                               C_CODEPLUG_ELEMENT* frequencyReference)
    : C_FBA_UNIT(holder, base, kind, frequencyReference) {
  // Called here because inside the base constructor a virtual call would not yet reach this
  // class's CreateRecord.
  BuildRecords();
}

C_CHANNEL_POOL::~C_CHANNEL_POOL() = default;

C_CHANNEL_RECORD* C_CHANNEL_POOL::Get(std::uint16_t number) {
  // The cast relies on CreateRecord making only channel records.
  return static_cast<C_CHANNEL_RECORD*>(C_FBA_UNIT::Get(number));
}

std::unique_ptr<C_POOL_RECORD> C_CHANNEL_POOL::CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return std::make_unique<C_CHANNEL_RECORD>(holder, address, FrequencyReference());
}

}  // namespace kvt
