#include "vud/containers.h"

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "mmi/frame/c_msg.h"
#include "vud/cpfile.h"

namespace kvt::store {
namespace {

// QM230KVT's channel count: the radio-wide block's channel-count byte.
constexpr std::uint16_t kQm230ChannelCount = 312;

// The second model sizes its channel tables to the image's channel count
// before the image goes in for good; the first model has no such table.
template <typename Personality>
void SizeChannelTable(Personality& personality, std::uint16_t size) {
  if constexpr (kIsQm230) {
    if (personality.channelTable) personality.channelTable->SetCurrentSize(size);
  }
}

template <typename Personality>
void SwitchOptionBoardOn(Personality& personality, std::int32_t interfaceType) {
  if constexpr (!kIsQm230) {
    personality.radioWide.OptionBoardInterfaceType.Set(interfaceType);
    personality.radioWide.SerialDownload.Set(1);
  }
}

}  // namespace

void SavedLoad(std::uint16_t kind, std::span<const std::uint8_t> buffer) { savedCodeplug.Load(kind, buffer); }

void SavedStore(std::uint16_t kind, std::span<std::uint8_t> buffer) { savedCodeplug.Store(kind, buffer); }

void LoadWholeImage(std::span<const std::uint8_t> image, const char* module, std::uint16_t assertLine) {
  const std::uint16_t mode = ImageMode(image);
  if (mode == 0) {
    // The pools would be laid out from the image held before, and every
    // later insert or delete would move bytes from the wrong places.
    AssertFailed(module, assertLine);
    return;
  }
  SizeChannelTable(savedCodeplug.personality, 1);
  SizeChannelTable(workingCodeplug.personality, 1);
  savedCodeplug.SetMode(2);
  savedCodeplug.Load(TRANSFER_WHOLE_IMAGE, image);
  savedCodeplug.SetMode(mode);
  workingCodeplug.SetMode(mode);
  if constexpr (kIsQm230) SizeChannelTable(savedCodeplug.personality, image[kQm230ChannelCount]);
  savedCodeplug.Load(TRANSFER_WHOLE_IMAGE, image);
  workingCodeplug.CopyFrom(savedCodeplug);
}

void CommitWorking() {
  workingCodeplug.UpdateChecksums();
  savedCodeplug.CopyFrom(workingCodeplug);
}

void TakeOptionBoard(std::int32_t interfaceType) {
  SwitchOptionBoardOn(savedCodeplug.personality, interfaceType);
  workingCodeplug.CopyFrom(savedCodeplug);
}

std::uint16_t SavedMode() { return savedCodeplug.GetImageState(); }

std::span<const std::uint8_t> WorkingImage() { return workingCodeplug.GetRawData()->Bytes(); }

std::int16_t RadioType() { return radioType; }

void SetRadioType(std::int16_t type) {
  radioType = type;
  SetCodeplugLayout(type);
}

}  // namespace kvt::store
