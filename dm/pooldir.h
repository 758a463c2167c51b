// C_POOL_DIRECTORY: where the three pools of a type 2-4 codeplug lie.
#pragma once
// The pool directory: where the three pools of a type 2-4 codeplug lie.
// A pool pointer p places the pool's two-byte header at image p + 640 (the
// record count is its second byte) and its records from p + 642 on.

#include <cstdint>

#include "dm/cp_rec.h"
#include "dm/e_bf16.h"
#include "dm/e_bf8.h"

namespace kvt {

inline constexpr std::uint16_t kPoolDirectoryAddress = 136;
inline constexpr std::uint16_t kChannelPoolPointerAddress = 142;
inline constexpr std::uint16_t kSignallingPoolPointerAddress = 144;
inline constexpr std::uint16_t kCallListPoolPointerAddress = 146;
// Image address of a pool's header is its pointer plus this; the records
// follow two bytes later.
inline constexpr std::uint16_t kPoolHeaderOffset = 640;
inline constexpr std::uint16_t kPoolRecordsOffset = 642;
// The pointers a loaded codeplug may hold: the pools lie in 968..4734.
inline constexpr std::uint16_t kLowestPoolPointer = 328;
inline constexpr std::uint16_t kHighestPoolPointer = 4094;

class C_POOL_DIRECTORY : public C_CODEPLUG_RECORD {
public:
  explicit C_POOL_DIRECTORY(C_CODEPLUG_IMAGE* holder);

  // AND of the three pointers' IsValid (notify).
  std::int16_t Validate(bool notify) override;
  // The three pointer values only.
  void CopyFrom(C_POOL_DIRECTORY& source);

  // The pointer element of a pool kind (1 and 4 channels, 2 signalling,
  // 3 call list); nullptr for any other kind.
  C_BF16_ELEMENT* PointerOf(std::uint16_t kind);

  C_BF8_ELEMENT Count1;  // 136, 0..3
  C_BF8_ELEMENT Count2;  // 137, 0..31
  C_BF8_ELEMENT Byte138;
  C_BF8_ELEMENT Byte139;
  C_BF8_ELEMENT Byte140;
  C_BF8_ELEMENT Byte141;
  C_BF16_ELEMENT ChannelPoolPointer;     // 142..143, 0..4095
  C_BF16_ELEMENT SignallingPoolPointer;  // 144..145
  C_BF16_ELEMENT CallListPoolPointer;    // 146..147
};

}  // namespace kvt
