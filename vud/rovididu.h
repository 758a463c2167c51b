// C_RADIO_STORE: the codeplug store in the radio.
#pragma once
// The radio store: a whole codeplug to and from the radio's memory through a
// radio memory stream.
//
// KVTW: the image is radio memory 0x0D80..0x1FFF. Load reads all of it, and
// checks it, before either codeplug changes, so a read that fails part way
// leaves them as they were. Save writes by transfer kind:
//   1  the whole image from 0x0D80;
//   2  the image less the radio's own data (image 340..511): image 0..339 at
//      0x0D80, in radio types 2-4 image 512..639 at 0x0F80, then image
//      640..4735 at 0x1000.
// QM230KVT: image 0..511 is radio memory from 0xB600 and, in the large mode,
// image 512..2559 from 0xB800; the address goes out widened with its sign
// (FF B6 00, FF B8 00). Save kind 1 writes 512 bytes (small) or 2560 bytes
// (large) from 0xB600, kind 3 the first 379; then, in the large mode, every
// kind writes image 512..2559 at 0xB800.
// Any other kind is refused without writing or changing anything.

#include <cstdint>

#include "vud/cp_store.h"

namespace kvt {

inline constexpr std::uint16_t kTransferWhole = 1;
inline constexpr std::uint16_t kTransferPersonality = Pick<std::uint16_t>(2, 3);
// QM230KVT's "network" kind: the large codeplug's second part only.
inline constexpr std::uint16_t kTransferNetwork = 2;

// The stream address of image byte 0 (QM230KVT's sign-widened).
inline constexpr std::int32_t kRadioImageSeek =
    kIsQm230 ? static_cast<std::int32_t>(static_cast<std::int16_t>(0xB600)) : std::int32_t{0x0D80};
inline constexpr std::int32_t kRadioLargePartSeek = static_cast<std::int32_t>(static_cast<std::int16_t>(0xB800));

class C_RADIO_STORE : public C_CODEPLUG_STORE {
public:
  explicit C_RADIO_STORE(C_STORAGE_STREAM* memoryStream) : C_CODEPLUG_STORE(memoryStream) {}

  using C_CODEPLUG_STORE::Load;
  using C_CODEPLUG_STORE::Save;
  // Reads the whole codeplug (the kind is not used). 0 on success, 1 when a
  // seek or read failed (the stream has said why) or a pool pointer is out of
  // range.
  std::int16_t Load(std::uint16_t kind);
  // Commits the working codeplug to the saved one and writes it by kind. 0 on
  // success, 1 on a failed seek, a short write or an unknown kind.
  std::int16_t Save(std::uint16_t kind);
};

}  // namespace kvt
