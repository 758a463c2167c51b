#include "vud/rovididu.h"

#include <vector>

#include "vud/containers.h"
#include "vud/cpfile.h"

namespace kvt {
namespace {

constexpr const char* kModule = "vud/rovididu";
// An image whose mode bits name no mode. No line is given for it.
constexpr std::uint16_t kAssertBadMode = 0;

// QM230KVT's image parts: the first 512 bytes always, the rest in the large
// mode; and the personality bytes that kind 3 writes.
constexpr std::int32_t kQm230SmallSize = 512;
constexpr std::int32_t kQm230LargePart = 2048;
constexpr std::int32_t kQm230PersonalitySize = 379;

// One run of image bytes written at the stream address of its first byte.
struct Run {
  std::int32_t seek;
  std::int32_t first;
  std::int32_t length;
};

bool WriteRuns(C_STORAGE_STREAM& stream, const std::vector<std::uint8_t>& image, std::initializer_list<Run> runs) {
  for (const Run& run : runs) {
    if (stream.Seek(run.seek) != 0) return false;
    if (stream.Write(image.data() + run.first, run.length) < run.length) return false;
  }
  return true;
}

}  // namespace

std::int16_t C_RADIO_STORE::Load(std::uint16_t /*kind*/) {
  if constexpr (kIsQm230) {
    std::vector<std::uint8_t> buffer(kImageBufferSize, 0xFF);
    if (stream->Seek(kRadioImageSeek) != 0) return 1;
    if (stream->Read(buffer.data(), kQm230SmallSize) < kQm230SmallSize) return 1;
    // The second part follows directly (0xB800) and is read before either
    // codeplug changes.
    if (ImageMode(buffer) == 1 &&
        stream->Read(buffer.data() + kQm230SmallSize, kQm230LargePart) < kQm230LargePart) {
      return 1;
    }
    if (!CheckChannelCount(buffer)) return 1;
    store::LoadWholeImage(buffer, kModule, kAssertBadMode);
    return 0;
  } else {
    std::vector<std::uint8_t> buffer(kImageBufferSize, 0);
    const auto n = static_cast<std::int32_t>(buffer.size());
    if (stream->Seek(kRadioImageSeek) != 0) return 1;
    if (stream->Read(buffer.data(), n) < n) return 1;
    if (!CheckPoolPointers(buffer, store::RadioType())) return 1;
    if (!CheckImageMode(buffer)) return 1;
    store::LoadWholeImage(buffer, kModule, kAssertBadMode);
    return 0;
  }
}

std::int16_t C_RADIO_STORE::Save(std::uint16_t kind) {
  std::vector<std::uint8_t> image(kImageBufferSize, 0);
  if constexpr (kIsQm230) {
    if (kind != kTransferWhole && kind != kTransferNetwork && kind != kTransferPersonality) return 1;
    const bool large = ImageMode(store::WorkingImage()) == 1;
    // Nothing of a small codeplug belongs to the network kind: writing
    // nothing is no success.
    if (kind == kTransferNetwork && !large) return 1;
    store::CommitWorking();
    store::SavedStore(kTransferWhole, image);
    if (kind == kTransferWhole) {
      const std::int32_t n = store::SavedMode() == 1 ? std::int32_t{kImageBufferSize} : kQm230SmallSize;
      if (!WriteRuns(*stream, image, {{kRadioImageSeek, 0, n}})) return 1;
    } else if (kind == kTransferPersonality) {
      if (!WriteRuns(*stream, image, {{kRadioImageSeek, 0, kQm230PersonalitySize}})) return 1;
    }
    if (large && !WriteRuns(*stream, image, {{kRadioLargePartSeek, kQm230SmallSize, kQm230LargePart}})) return 1;
    return 0;
  } else {
    if (kind != kTransferWhole && kind != kTransferPersonality) return 1;
    store::CommitWorking();
    store::SavedStore(kTransferWhole, image);
    const auto all = static_cast<std::int32_t>(image.size());
    if (kind == kTransferWhole) return WriteRuns(*stream, image, {{kRadioImageSeek, 0, all}}) ? 0 : 1;
    // The radio keeps its own model, softpot and tuning data (340..511).
    bool ok = WriteRuns(*stream, image, {{kRadioImageSeek, 0, 340}});
    const std::int16_t type = store::RadioType();
    if (ok && type >= 2 && type <= 4) ok = WriteRuns(*stream, image, {{kRadioImageSeek + 512, 512, 128}});
    if (ok) ok = WriteRuns(*stream, image, {{kRadioImageSeek + 640, 640, all - 640}});
    return ok ? 0 : 1;
  }
}

}  // namespace kvt
