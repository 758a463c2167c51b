// C_PERSONALITY: the personality of the program being built.
#pragma once
// The personality: the half of a codeplug that the user programs. Each
// program has its own set of blocks (the QM470 family's in
// C_PERSONALITY_KVTW, the QM230 family's in C_PERSONALITY_QM230); the
// personality is the one of the program being built, and the windows reach
// its blocks and pools as public members.
//
// radioType, set by the loaders from the codeplug version, selects which of
// the blocks take part in validation, copy and dump, and where the pools
// lie (dm/layout.h).

#include <cstdint>
#include <ostream>
#include <type_traits>

#include "dm/cp_part.h"
#include "dm/pers_kvt.h"
#include "dm/pers_q23.h"
#include "platform/variant.h"

namespace kvt {

using PERSONALITY_BLOCKS = std::conditional_t<kIsQm230, C_PERSONALITY_QM230, C_PERSONALITY_KVTW>;

class C_PERSONALITY : public C_CODEPLUG_PART, public PERSONALITY_BLOCKS {
public:
  // Builds every block on the holder; the pools follow with SetMode, which
  // the container calls right after.
  explicit C_PERSONALITY(C_CODEPLUG_IMAGE* holder) : PERSONALITY_BLOCKS(holder) {}
  C_PERSONALITY(const C_PERSONALITY&) = delete;
  C_PERSONALITY& operator=(const C_PERSONALITY&) = delete;
  ~C_PERSONALITY() override = default;

  void UpdateChecksums() override { PERSONALITY_BLOCKS::UpdateChecksums(); }
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify) override {
    return PERSONALITY_BLOCKS::Validate(log, notify);
  }
  void CopyFrom(C_PERSONALITY& source) { PERSONALITY_BLOCKS::CopyFrom(source); }
};

// The radio type of a QM470-family codeplug version byte (major number in
// bits 7-5, minor in bits 4-0): major 1 gives 1 whatever the minor; 2.0, 2.1
// and 2.2 give 2, 3 and 4. Any other version gives 0, a codeplug the loaders
// refuse.
std::int16_t RadioTypeOfVersion(std::uint8_t versionByte);

}  // namespace kvt
