/*
 * Keeps the personality of a codeplug that comes in two modes. Some blocks exist in both; the
 * channel table, the two scan configurations and the second checksum are created by SetMode, and
 * only the large mode has the last three. The other methods test those pointers before use, so
 * they also work before SetMode, just on fewer parts. As the channel table takes its size from an
 * element of the radio-wide block, the two belong together.
 */
#include "dm/pers_q23.h"

#include "dm/cp_image.h"
#include "dm/e_offset.h"
#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {

constexpr const char* kModule = "dm/personal";
constexpr std::uint16_t kAssertBadMode = 394;
constexpr std::int32_t kFirstByte = 59;

constexpr std::uint16_t kLargePartFirst = 512;

// None is not a reference and passes. With 10 channels, 10 passes and 11 fails; with a size of 0
// any channel number fails.
bool Beyond(std::int32_t channel, std::uint16_t size) { return channel != kNoChannel && channel > size; }

// The base frequency every channel frequency counts from: the tuning block's
// element when the holder belongs to a codeplug.
C_CODEPLUG_ELEMENT* BaseFrequencyOf(C_CODEPLUG_IMAGE* holder) {
  if (!holder) return nullptr;
  return holder->BaseFrequencyElement();
}

}  // namespace

C_PERSONALITY_QM230::C_PERSONALITY_QM230(C_CODEPLUG_IMAGE* holder)
    : radioWide(holder),
      singleTone(holder),
      alerts(holder),
      optionBoard(holder),
      checksum(holder, kQm230PersonalityChecksum, kElementId, 0, kQm230PersonalityChecksum),
      firstByte(holder, 0, kElementId, 0, 255, 1, 0xFF),
      holder_(holder) {}

C_PERSONALITY_QM230::~C_PERSONALITY_QM230() = default;

void C_PERSONALITY_QM230::RefreshChannels() {
  if (channelTable) channelTable->RefreshAll();
}

void C_PERSONALITY_QM230::UpdateChecksums() {
  // Channels are refreshed before the sums are taken, as refreshing may change bytes the sums
  // cover.
  RefreshChannels();
  checksum.Update();
  if (mode_ == CODEPLUG_MODE_LARGE && largePartChecksum) largePartChecksum->Update();
}

std::int16_t C_PERSONALITY_QM230::CrossCheckScan(C_SCAN_CONFIGURATION& scan, C_VALIDATION_LOG& log) {
  // Before SetMode there is no table and the size is 0, so any reference other than none is
  // reported.
  const std::uint16_t size = channelTable ? channelTable->CurrentSize() : 0;
  std::int16_t passed = 1;
  auto rule = [&](bool fails, std::int16_t message) {
    if (!fails) return;
    scan.Report(message, log);
    passed = 0;
  };
  // A one-bit field against the channel count: it never fails, and is kept
  // so that the messages come in their order.
  rule(Beyond(scan.NuisanceReset.Value(), size), MSG_QM230_SCAN_FLAG_BEYOND_TABLE);
  rule(Beyond(scan.DesignatedTxChannel.Value(), size), MSG_QM230_SCAN_DESIGNATED_BEYOND_TABLE);
  rule(Beyond(scan.PriorityChannel.Value(), size), MSG_QM230_SCAN_PRIORITY_BEYOND_TABLE);
  bool listBeyond = false;
  // The entries are gathered into one flag, so a list with several bad entries yields a single
  // message.
  for (C_CHANNEL_NUMBER_ELEMENT& entry : scan.ChannelList) listBeyond = listBeyond || Beyond(entry.Value(), size);
  rule(listBeyond, MSG_QM230_SCAN_LIST_BEYOND_TABLE);
  return passed;
}

// The caller's notify is ignored and false is passed to each check. Only the cross-checks and the
// channel table receive the log; a failing field of a block shows up in the result alone. A
// failure does not stop the checks that follow.
std::int16_t C_PERSONALITY_QM230::Validate(C_VALIDATION_LOG& log, bool /*notify*/) {
  bool valid = true;
  auto pass = [&](std::int16_t result) {
    if (result != 1) valid = false;
  };
  const bool large = mode_ == CODEPLUG_MODE_LARGE;
  pass(radioWide.Validate(false));
  pass(singleTone.Validate(false));
  pass(alerts.Validate(false));
  pass(optionBoard.Validate(false));
  if (large) {
    // A part that is absent is skipped and does not count as a failure.
    if (scanA) pass(scanA->Validate(false));
    if (scanB) pass(scanB->Validate(false));
    if (largePartChecksum) pass(largePartChecksum->IsValid(false));
  }
  pass(checksum.IsValid(false));
  pass(radioWide.CrossCheck(log, false));
  if (large) {
    if (scanA) pass(CrossCheckScan(*scanA, log));
    if (scanB) pass(CrossCheckScan(*scanB, log));
  }
  if (channelTable) pass(channelTable->Validate(false, log));
  return valid ? 1 : 0;
}

void C_PERSONALITY_QM230::CopyFrom(C_PERSONALITY_QM230& source) {
  if (&source == this) return;
  // The radio-wide block, and with it the channel count, is copied before the channel table that
  // is built on that count.
  radioWide.Assign(source.radioWide);
  singleTone.Assign(source.singleTone);
  alerts.CopyFrom(source.alerts);
  optionBoard.CopyFrom(source.optionBoard);
  // Parts the two sides do not share are left as they are: copying from a small codeplug into a
  // large one keeps the scan configurations of the target.
  if (scanA && source.scanA) scanA->CopyFrom(*source.scanA);
  if (scanB && source.scanB) scanB->CopyFrom(*source.scanB);
  if (largePartChecksum && source.largePartChecksum) largePartChecksum->Set(source.largePartChecksum->Value());
  if (channelTable && source.channelTable) channelTable->Assign(*source.channelTable);
  checksum.Set(source.checksum.Value());
}

void C_PERSONALITY_QM230::SetMode(std::uint16_t mode) {
  if (mode != CODEPLUG_MODE_LARGE && mode != CODEPLUG_MODE_SMALL) {
    AssertFailed(kModule, kAssertBadMode);
  } else {
    // Everything that depends on the mode is dropped first, so a change from large to small leaves
    // no scan configuration or second checksum behind. A rejected mode does not get here and keeps
    // its parts.
    channelTable.reset();
    scanA.reset();
    scanB.reset();
    largePartChecksum.reset();
    C_CODEPLUG_ELEMENT* base = BaseFrequencyOf(holder_);
    if (mode == CODEPLUG_MODE_LARGE) {
      // The modes differ in the table class, ascending here and descending below, but both get the
      // same count element and base frequency.
      channelTable = std::make_unique<C_CHANNEL_TABLE_ASCENDING>(holder_, &radioWide.ChannelCount, base);
      scanA = std::make_unique<C_SCAN_CONFIGURATION>(holder_, kScanConfigurationA);
      scanB = std::make_unique<C_SCAN_CONFIGURATION>(holder_, kScanConfigurationB);
      largePartChecksum = std::make_unique<C_CHECKSUM_ELEMENT>(holder_, kQm230LargePartChecksum, kElementId,
                                                               kLargePartFirst, kQm230LargePartChecksum);
    } else {
      channelTable = std::make_unique<C_CHANNEL_TABLE_DESCENDING>(holder_, &radioWide.ChannelCount, base);
    }
    mode_ = mode;
  }
  // Runs for a rejected mode as well, if AssertFailed returns. Byte 0 is covered by the
  // personality checksum, which has to be updated when this changes it.
  firstByte.Set(kFirstByte);
}

std::ostream& C_PERSONALITY_QM230::Dump(std::ostream& out) {
  out << "## Personality Data ##\n\n";
  if (mode_ == CODEPLUG_MODE_LARGE) {
    if (scanA) {
      out << "Scan Configuration A\n";
      scanA->Dump(out);
    }
    if (scanB) {
      out << "Scan Configuration B\n";
      scanB->Dump(out);
    }
  }
  if (channelTable) channelTable->Dump(out);
  out << "INFORMATION: only a small amount of personality data printed\n";
  return out;
}

}  // namespace kvt
