// CodeplugState: the two global codeplugs as the store tests see them.
#pragma once
// The two global codeplugs as the store tests and fuzz targets see them: a
// record of everything a refused load must leave alone, sample images of each
// codeplug kind, and codeplug files around an image.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "vud/containers.h"
#include "vud/cpfile.h"

namespace kvt::test {

using Bytes = std::vector<std::uint8_t>;

struct CodeplugState {
  Bytes saved, working;
  std::uint16_t savedState = 0, workingState = 0, savedMode = 0, workingMode = 0;
  std::int16_t type = 0;
  std::vector<std::uint16_t> layout;

  static CodeplugState Take() {
    CodeplugState s;
    const auto saved = savedCodeplug.GetRawData()->Bytes();
    const auto working = workingCodeplug.GetRawData()->Bytes();
    s.saved.assign(saved.begin(), saved.end());
    s.working.assign(working.begin(), working.end());
    s.savedState = savedCodeplug.GetImageState();
    s.workingState = workingCodeplug.GetImageState();
    s.savedMode = savedCodeplug.personality.GetMode();
    s.workingMode = workingCodeplug.personality.GetMode();
    s.type = radioType;
    s.layout = {channelTableBase, channelRecordSize, optionBoardBase, optionBoardEnd, optionBoardLength};
    return s;
  }
  bool operator==(const CodeplugState&) const = default;
};

inline void PutWord(Bytes& image, std::uint16_t at, std::uint16_t value) {
  image[at] = static_cast<std::uint8_t>(value >> 8);
  image[at + 1u] = static_cast<std::uint8_t>(value);
}

// The kinds of sample codeplug. KVTW: radio types 1 to 4. QM230KVT: 1 small,
// 2 large.
struct SampleKind {
  std::int16_t type;
  std::uint8_t version;
  std::uint16_t model;
};

// Patterned bytes with the structure a loader and the codeplugs read set to
// fit: model, version, mode and, in types 2-4, three packed pools (pointer
// 328: 3 channels, 2 signalling systems, 1 call-list entry). The checksums
// are not made to fit here; Normalised does that.
inline Bytes SampleImage(const SampleKind& kind, unsigned seed = 1) {
  Bytes image(kImageBufferSize);
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>((i * 29 + seed * 13) ^ (i >> 7));
  if constexpr (kIsQm230) {
    PutWord(image, kQm230ImageModelCode, kind.model);
    image[kQm230ImageVersion] = kind.version;
    image[312] = 3;
    image[kQm230ImageLargeFlag] =
        static_cast<std::uint8_t>((image[kQm230ImageLargeFlag] & 0x7F) | (kind.type == 2 ? 0x80 : 0));
  } else {
    PutWord(image, kImageModelCode, kind.model);
    image[kImageVersion] = kind.version;
    image[kImageModeByte] = static_cast<std::uint8_t>((image[kImageModeByte] & 0x3F) | 0x40);
    image[152] = 5;  // channels of a type-1 codeplug
    if (kind.type >= 2) {
      std::fill(image.begin() + 968, image.begin() + 4735, 0);
      PutWord(image, kImageChannelPool, 328);
      PutWord(image, kImageSignallingPool, 402);
      PutWord(image, kImageCallListPool, 450);
      for (std::size_t i = 970; i < 1105; ++i) image[i] = static_cast<std::uint8_t>(i * 3 + seed);
      image[968] = 0;
      image[969] = 3;
      image[1042] = 0;
      image[1043] = 2;
      image[1090] = 0;
      image[1091] = 1;
    }
  }
  return image;
}

inline std::vector<SampleKind> SampleKinds() {
  if constexpr (kIsQm230) {
    return {{1, 0x12, 0x0801}, {2, 0x12, 0x0801}};
  } else {
    return {{1, 0x20, 0x0701}, {2, 0x40, 0x072B}, {3, 0x41, 0x072B}, {4, 0x42, 0x075A}};
  }
}

// Both codeplugs hold the image as a load leaves it, of the kind's radio type.
inline void PutInCodeplugs(const SampleKind& kind, const Bytes& image) {
  if constexpr (!kIsQm230) store::SetRadioType(kind.type);
  store::LoadWholeImage(image, "test", 0);
}

// The image as the program writes it: loaded, its checksums and derived
// channel values brought up to date, stored again.
inline Bytes Normalised(const SampleKind& kind, const Bytes& image) {
  PutInCodeplugs(kind, image);
  workingCodeplug.UpdateChecksums();
  Bytes out(kImageBufferSize, 0);
  workingCodeplug.Store(TRANSFER_WHOLE_IMAGE, out);
  return out;
}

// A codeplug file around an image, both check bytes right.
inline Bytes FileAround(const Bytes& image, const std::string& description, std::uint32_t saveTime = 0) {
  CODEPLUG_FILE file;
  CODEPLUG_FILE_HEADER header;
  BuildFileHeader(header, kCodeplugFileVersion, description, saveTime);
  header.Encode(file.Header());
  std::copy(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(kFileImageSize), file.Image().begin());
  file.UpdateFileCheck();
  return Bytes(file.bytes.begin(), file.bytes.end());
}

// Mends the header check and the file check after bytes of a file changed.
inline void MendChecks(Bytes& file) {
  file[kHeaderCheckOffset] = FileCheckByte(std::span(file).first(kHeaderCheckOffset));
  file[kFileCheckOffset] = FileCheckByte(std::span(file).first(kFileCheckOffset));
}

inline Bytes ImageOf(const Bytes& file) {
  return Bytes(file.begin() + kHeaderSize,
               file.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + kFileImageSize));
}

inline Bytes SavedBytes() {
  const auto b = savedCodeplug.GetRawData()->Bytes();
  return Bytes(b.begin(), b.end());
}
inline Bytes WorkingBytes() {
  const auto b = workingCodeplug.GetRawData()->Bytes();
  return Bytes(b.begin(), b.end());
}

}  // namespace kvt::test
