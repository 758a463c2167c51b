#include "dm/pers_q23.h"

#include <utility>

#include "mmi/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/personal";
constexpr std::uint16_t kAssertBadMode = 417;
constexpr std::int32_t kFirstByte = 59;

SecondModelChannelTableFactory& Factory() {
  static SecondModelChannelTableFactory factory;
  return factory;
}

bool Beyond(std::int32_t channel, std::uint16_t size) { return channel != kNoChannel && channel > size; }

}  // namespace

SecondModelChannelTableFactory SetSecondModelChannelTableFactory(SecondModelChannelTableFactory factory) {
  return std::exchange(Factory(), std::move(factory));
}

C_PERSONALITY_QM230::C_PERSONALITY_QM230(C_CODEPLUG_IMAGE* holder)
    : firstByte(holder, 0, kElementId, 0, 255, 1, 0xFF), holder_(holder) {}

C_PERSONALITY_QM230::~C_PERSONALITY_QM230() = default;

void C_PERSONALITY_QM230::RefreshChannels() {
  if (channelTable) channelTable->RefreshAll();
}

void C_PERSONALITY_QM230::UpdateChecksums() { RefreshChannels(); }

std::int16_t C_PERSONALITY_QM230::ValidateScan(C_SCAN_CONFIGURATION& scan, C_VALIDATION_LOG& log, bool notify) {
  bool valid = scan.Validate(notify) == 1;
  if (channelTable) {
    const std::uint16_t size = channelTable->CurrentSize();
    auto rule = [&](bool fails, std::int16_t message) {
      if (!fails) return;
      scan.Report(message, log);
      valid = false;
    };
    rule(Beyond(scan.NuisanceReset.Value(), size), MSG_QM230_SCAN_FLAG_BEYOND_TABLE);
    rule(Beyond(scan.DesignatedTxChannel.Value(), size), MSG_QM230_SCAN_DESIGNATED_BEYOND_TABLE);
    rule(Beyond(scan.PriorityChannel.Value(), size), MSG_QM230_SCAN_PRIORITY_BEYOND_TABLE);
    bool listBeyond = false;
    for (C_CHANNEL_NUMBER_ELEMENT& entry : scan.ChannelList) listBeyond = listBeyond || Beyond(entry.Value(), size);
    rule(listBeyond, MSG_QM230_SCAN_LIST_BEYOND_TABLE);
  }
  return valid ? 1 : 0;
}

std::int16_t C_PERSONALITY_QM230::Validate(C_VALIDATION_LOG& log, bool notify) {
  bool valid = true;
  if (mode_ == CODEPLUG_MODE_LARGE) {
    if (scanA && ValidateScan(*scanA, log, notify) != 1) valid = false;
    if (scanB && ValidateScan(*scanB, log, notify) != 1) valid = false;
  }
  if (channelTable && channelTable->Validate(log, notify) != 1) valid = false;
  return valid ? 1 : 0;
}

void C_PERSONALITY_QM230::CopyFrom(C_PERSONALITY_QM230& source) {
  if (&source == this) return;
  if (scanA && source.scanA) scanA->CopyFrom(*source.scanA);
  if (scanB && source.scanB) scanB->CopyFrom(*source.scanB);
  if (channelTable && source.channelTable) channelTable->AssignFrom(*source.channelTable);
}

void C_PERSONALITY_QM230::SetMode(std::uint16_t mode) {
  if (mode != CODEPLUG_MODE_LARGE && mode != CODEPLUG_MODE_SMALL) {
    AssertFailed(kModule, kAssertBadMode);
  } else {
    if (mode == CODEPLUG_MODE_LARGE) {
      if (!scanA) scanA = std::make_unique<C_SCAN_CONFIGURATION>(holder_, kScanConfigurationA);
      if (!scanB) scanB = std::make_unique<C_SCAN_CONFIGURATION>(holder_, kScanConfigurationB);
    } else {
      scanA.reset();
      scanB.reset();
    }
    channelTable.reset();
    if (Factory()) channelTable = Factory()(holder_, mode);
    mode_ = mode;
  }
  firstByte.Set(kFirstByte);
}

std::ostream& C_PERSONALITY_QM230::Dump(std::ostream& out) {
  out << "## Personality Data ##\n\n";
  if (scanA) {
    out << "Scan Configuration A:\n";
    scanA->Dump(out) << '\n';
  }
  if (scanB) {
    out << "Scan Configuration B:\n";
    scanB->Dump(out) << '\n';
  }
  if (channelTable) channelTable->Dump(out) << '\n';
  return out;
}

}  // namespace kvt
