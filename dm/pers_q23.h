// C_PERSONALITY_QM230: the personality of a QM230-family codeplug.
#pragma once
// The user-programmable half of a QM230-family codeplug, as far as the
// shared data model knows it: its codeplug mode, the first byte, the two
// scan configurations of the large codeplug and the channel table.
//
// The second model's channel table and its other blocks (radio-wide options,
// single tones, option board, alerts, their checksums, copy and dump) are
// the second model's own code: it plugs its channel table in through
// SetSecondModelChannelTableFactory, and its blocks come with it. Until then
// the personality has no channel table and checks no channel.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "dm/e_bf8.h"
#include "dm/scan_con.h"
#include "dm/validrec.h"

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

// What the personality needs of the second model's channel table.
class C_SECOND_MODEL_CHANNEL_TABLE {
public:
  C_SECOND_MODEL_CHANNEL_TABLE() = default;
  C_SECOND_MODEL_CHANNEL_TABLE(const C_SECOND_MODEL_CHANNEL_TABLE&) = delete;
  C_SECOND_MODEL_CHANNEL_TABLE& operator=(const C_SECOND_MODEL_CHANNEL_TABLE&) = delete;
  virtual ~C_SECOND_MODEL_CHANNEL_TABLE() = default;

  // Grows or shrinks the table; 0 is refused. Returns the new size.
  virtual std::uint16_t SetCurrentSize(std::uint16_t size) = 0;
  virtual std::uint16_t CurrentSize() = 0;
  virtual std::uint16_t MaximumSize() = 0;
  virtual void RefreshAll() = 0;
  // The second model's channel rules; 1 when every channel passed.
  virtual std::int16_t Validate(C_VALIDATION_LOG& log, bool notify) = 0;
  // The same table of another codeplug.
  virtual void AssignFrom(C_SECOND_MODEL_CHANNEL_TABLE& source) = 0;
  virtual std::ostream& Dump(std::ostream& out) = 0;
};

// Builds the channel table of a codeplug mode on a holder.
using SecondModelChannelTableFactory =
    std::function<std::unique_ptr<C_SECOND_MODEL_CHANNEL_TABLE>(C_CODEPLUG_IMAGE* holder, std::uint16_t mode)>;
// Installs the factory that SetMode builds the table with; an empty one (the
// start state) builds none. Returns the one it replaces.
SecondModelChannelTableFactory SetSecondModelChannelTableFactory(SecondModelChannelTableFactory factory);

class C_PERSONALITY_QM230 {
public:
  explicit C_PERSONALITY_QM230(C_CODEPLUG_IMAGE* holder);
  C_PERSONALITY_QM230(const C_PERSONALITY_QM230&) = delete;
  C_PERSONALITY_QM230& operator=(const C_PERSONALITY_QM230&) = delete;
  ~C_PERSONALITY_QM230();

  // The channels' derived values into the image.
  void UpdateChecksums();
  // In the large mode, each scan configuration's own fields and its channel
  // fields against the channel table's size (255 always passes); then the
  // channel table's rules. 1 when every check passed.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify);
  void CopyFrom(C_PERSONALITY_QM230& source);
  void RefreshChannels();
  void AfterLoad() {}
  // Mode 1 (large) or 2 (small): builds the scan configurations of the mode
  // and the channel table; another mode asserts and changes nothing. Always
  // writes the first byte.
  void SetMode(std::uint16_t mode);
  std::uint16_t GetMode() const { return mode_; }
  std::ostream& Dump(std::ostream& out);

  // The second model's blocks do not consult a check context.
  C_PERSONALITY_CHECKS* Checks() { return nullptr; }
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  // The channel table's size, 0 without a table.
  std::uint16_t ChannelCount() const { return channelTable ? channelTable->CurrentSize() : 0; }

  // Only in the large mode; null in the small one.
  std::unique_ptr<C_SCAN_CONFIGURATION> scanA;
  std::unique_ptr<C_SCAN_CONFIGURATION> scanB;
  // null until SetMode, and without the second model's factory.
  std::unique_ptr<C_SECOND_MODEL_CHANNEL_TABLE> channelTable;
  C_BF8_ELEMENT firstByte;

private:
  std::int16_t ValidateScan(C_SCAN_CONFIGURATION& scan, C_VALIDATION_LOG& log, bool notify);

  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t mode_ = 0;
};

}  // namespace kvt
