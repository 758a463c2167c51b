// C_PERSONALITY_QM230: the personality of a QM230-family codeplug.
#pragma once
// The user-programmable half of a QM230-family codeplug: the radio-wide,
// single-tone, alert and option-board blocks, in the large codeplug the two
// scan configurations, the channel table of the codeplug mode, the
// personality checksums and the first byte.
//
//   mode  image  channels                      scan lists  checksums
//   1     2560   ascending table from 512, 80  A 244, B 265  378, 2559
//   2     512    descending below 286, 16      none          378
//
// Every mode change builds the channel table anew from the channel count
// that the image holds at that moment, so the table always matches the
// image kind.

#include <cstdint>
#include <memory>
#include <ostream>

#include "dm/alertblk.h"
#include "dm/e_bf8.h"
#include "dm/e_chksum.h"
#include "dm/optboard.h"
#include "dm/scan_con.h"
#include "dm/validrec.h"
#include "qm230/dm/chan_tab.h"
#include "qm230/dm/radio_wide.h"

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_PERSONALITY_CHECKS;

// The codeplug modes of the second model: a 2560-byte image with scan lists,
// or a 512-byte image without.
enum : std::uint16_t {
  CODEPLUG_MODE_LARGE = 1,
  CODEPLUG_MODE_SMALL = 2,
};

// Messages of the scan configurations' channel fields in the second model:
// bit 0 of the first byte, the designated transmit channel, the priority
// channel and the scan list, each against the channel table's size.
enum : std::int16_t {
  MSG_QM230_SCAN_FLAG_BEYOND_TABLE = 258,
  MSG_QM230_SCAN_DESIGNATED_BEYOND_TABLE = 259,
  MSG_QM230_SCAN_PRIORITY_BEYOND_TABLE = 144,
  MSG_QM230_SCAN_LIST_BEYOND_TABLE = 146,
};

// The personality checksums: 0..377 into 378, and in the large mode
// 512..2558 into 2559.
inline constexpr std::uint16_t kQm230PersonalityChecksum = 378;
inline constexpr std::uint16_t kQm230LargePartChecksum = 2559;

class C_PERSONALITY_QM230 {
public:
  // Every block on the holder; the radio-wide block sets the channel count
  // to 1. No mode and no channel table until SetMode.
  explicit C_PERSONALITY_QM230(C_CODEPLUG_IMAGE* holder);
  C_PERSONALITY_QM230(const C_PERSONALITY_QM230&) = delete;
  C_PERSONALITY_QM230& operator=(const C_PERSONALITY_QM230&) = delete;
  ~C_PERSONALITY_QM230();

  // The channels' clock-shift flags, then the checksum at 378 and, in the
  // large mode, the one at 2559.
  void UpdateChecksums();
  // The blocks' own fields (silently), in the large mode the scan
  // configurations' and the 2559 checksum, the 378 checksum; then the
  // radio-wide cross-check, in the large mode the scan cross-checks of A and
  // B, last the channel table. 1 when every check passed.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify);
  // Every block, table and checksum value of source, which must be in the
  // same mode.
  void CopyFrom(C_PERSONALITY_QM230& source);
  void Assign(C_PERSONALITY_QM230& source) { CopyFrom(source); }
  void RefreshChannels();
  void AfterLoad() {}
  // Mode 1 (large) or 2 (small): builds the scan configurations, the 2559
  // checksum and the channel table of the mode; another mode asserts and
  // rebuilds nothing. Always writes the first byte.
  void SetMode(std::uint16_t mode);
  std::uint16_t GetMode() const { return mode_; }
  std::ostream& Dump(std::ostream& out);

  // The second model's blocks do not consult a check context.
  C_PERSONALITY_CHECKS* Checks() { return nullptr; }
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  // The channel table's size, 0 without a table.
  std::uint16_t ChannelCount() const { return channelTable ? channelTable->CurrentSize() : 0; }

  C_RADIO_WIDE_BLOCK_QM230 radioWide;
  C_SINGLE_TONE_BLOCK_QM230 singleTone;
  C_ALERT_CONTROL_BLOCK alerts;
  C_OPTION_BOARD_BLOCK optionBoard;
  // Only in the large mode; null in the small one.
  std::unique_ptr<C_SCAN_CONFIGURATION> scanA;
  std::unique_ptr<C_SCAN_CONFIGURATION> scanB;
  // null until SetMode.
  std::unique_ptr<C_CHANNEL_TABLE> channelTable;
  C_CHECKSUM_ELEMENT checksum;
  // Only in the large mode.
  std::unique_ptr<C_CHECKSUM_ELEMENT> largePartChecksum;
  C_BF8_ELEMENT firstByte;

private:
  std::int16_t CrossCheckScan(C_SCAN_CONFIGURATION& scan, C_VALIDATION_LOG& log);

  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t mode_ = 0;
};

}  // namespace kvt
