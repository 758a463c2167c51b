// C_CHANNEL_POOL: the channels of a QM470-family codeplug.
#pragma once
// The channel pool: the channels of a codeplug, numbered 1..count. In types
// 2-4 it is the first pool of the pool region (kind 1, 24-byte records, its
// count byte in front of the records); in type 1 (and 0) it is the plain
// table at channelTableBase (kind 4, 20-byte records) whose count is the
// radio-wide "Number of channels".

#include <cstdint>
#include <memory>

#include "dm/channel.h"
#include "dm/fba_unit.h"

namespace kvt {

class C_CHANNEL_POOL : public C_FBA_UNIT {
public:
  // kind 1 or 4, as the personality gives it for the radio type.
  C_CHANNEL_POOL(C_CODEPLUG_IMAGE* holder, std::uint16_t base, std::uint16_t kind,
                 C_CODEPLUG_ELEMENT* frequencyReference);
  ~C_CHANNEL_POOL() override;

  C_CHANNEL_RECORD* Get(std::uint16_t number) override;

protected:
  std::unique_ptr<C_POOL_RECORD> CreateRecord(C_CODEPLUG_IMAGE* holder, std::uint16_t address) override;
};

}  // namespace kvt
