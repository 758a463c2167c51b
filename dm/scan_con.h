// C_SCAN_CONFIGURATION: a scan configuration.
#pragma once
// A scan configuration: how the radio behaves while it scans and which
// channels it scans (a designated transmit channel, a priority channel and a
// list of 16 channels). The radio keeps two, A and B.
//
// The cross-check needs the channel pool and the decoder table of the
// codeplug the block belongs to. It reaches them through its image holder:
// the lookup installed with SetScanCheckContextLookup turns a holder into
// the context of its codeplug. A holder without one (a window's private copy)
// gets no context, and then only the rules that need no channel are applied.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"
#include "dm/e_chan.h"
#include "dm/e_scaled.h"
#include "dm/holdlook.h"

namespace kvt {

class C_CHANNEL_RECORD;

inline constexpr std::uint16_t kScanConfigurationA = Pick<std::uint16_t>(662, 244);
inline constexpr std::uint16_t kScanConfigurationB = Pick<std::uint16_t>(683, 265);
inline constexpr std::uint16_t kScanConfigurationBytes = 21;
inline constexpr int kScanListEntries = 16;

// Messages of the scan cross-check.
enum : std::int16_t {
  MSG_SCAN_DESIGNATED_NOT_IN_POOL = 217,
  MSG_SCAN_PRIORITY_NOT_IN_POOL = 145,
  MSG_SCAN_LIST_NOT_IN_POOL = 147,
  MSG_SCAN_LIST_EMPTY = 399,
  MSG_SCAN_DESIGNATED_RX_ONLY = 244,
  MSG_SCAN_DESIGNATED_NO_AUTO_ACK = 396,
  MSG_SCAN_LIST_FULL_WITH_CURRENT = 153,
  MSG_SCAN_LIST_RX_ONLY_TX_MODE = 245,
  MSG_SCAN_LIST_RX_ONLY_TALKBACK = 246,
};

// What the scan cross-check consults of the codeplug a block belongs to.
class C_SCAN_CHECK_CONTEXT {
public:
  C_SCAN_CHECK_CONTEXT() = default;
  C_SCAN_CHECK_CONTEXT(const C_SCAN_CHECK_CONTEXT&) = default;
  C_SCAN_CHECK_CONTEXT& operator=(const C_SCAN_CHECK_CONTEXT&) = default;
  virtual ~C_SCAN_CHECK_CONTEXT() = default;

  // The number of channels of the channel pool.
  virtual std::uint16_t ChannelCount() = 0;
  // Channel 1..ChannelCount, nullptr for any other number.
  virtual C_CHANNEL_RECORD* Channel(std::uint16_t number) = 0;
  // "Auto ack. enable" of decoder 1..8 (decoder table entry decoder - 1).
  virtual std::int32_t DecoderAutoAck(std::uint16_t decoder) = 0;
};

// Turns an image holder into the context of its codeplug, or nullptr.
using ScanCheckContextLookup = HolderLookup<C_SCAN_CHECK_CONTEXT>::Function;
// Installs the lookup (an empty one: no holder has a context, the start
// state).
void SetScanCheckContextLookup(ScanCheckContextLookup lookup);
C_SCAN_CHECK_CONTEXT* ScanCheckContextOf(C_CODEPLUG_IMAGE* holder);

class C_SCAN_CONFIGURATION : public C_CODEPLUG_RECORD {
public:
  C_SCAN_CONFIGURATION(C_CODEPLUG_IMAGE* holder, std::uint16_t base);
  C_SCAN_CONFIGURATION(const C_SCAN_CONFIGURATION&) = delete;
  C_SCAN_CONFIGURATION& operator=(const C_SCAN_CONFIGURATION&) = delete;
  ~C_SCAN_CONFIGURATION() override;

  // IsValid of every field but the spare ones, all of them called.
  std::int16_t Validate(bool notify) override;
  // The scan rules; each failed rule adds its message (severity 1). 1 when
  // none failed. The second model has no rules of its own here: its
  // personality checks the channel fields.
  std::int16_t CrossCheck(C_VALIDATION_LOG& log, bool notify) override;
  // A record with this message number, severity 1, no arguments.
  void Report(std::int16_t identifier, C_VALIDATION_LOG& log) override;

  // Every field of source, the spare ones included; source may lie on
  // another holder.
  void CopyFrom(C_SCAN_CONFIGURATION& source);
  // 1 when every field but the spare ones is equal.
  std::int16_t Equals(C_SCAN_CONFIGURATION& other);
  std::ostream& Dump(std::ostream& out);

  // List entry 1..16; an entry outside that range gives entry 1.
  C_CHANNEL_NUMBER_ELEMENT& ListEntry(int entry);
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  std::uint16_t Base() const { return base_; }

  // byte b. Bit 7 is a spare bit in the second model ("Spare1" there).
  C_BF8_ELEMENT AcknowledgeEnable;
  C_BF8_ELEMENT ScanTxMode;
  C_BF8_ELEMENT IncludeCurrentChannel;
  C_BF8_ELEMENT Talkback;
  C_BF8_ELEMENT MuteOveride;
  C_BF8_ELEMENT ScanLED;
  C_BF8_ELEMENT NuisanceReset;
  // byte b+1
  C_SCALED8_ELEMENT ResetTimer;
  C_SCALED8_ELEMENT SweepTimer;
  // byte b+2
  C_SCALED8_ELEMENT PriorityTimer;
  // Bits 3-0 of b+2; in the second model the whole byte ("Spare2" there).
  C_BF8_ELEMENT Spare1;
  // bytes b+3 and b+4
  C_CHANNEL_NUMBER_ELEMENT DesignatedTxChannel;
  C_CHANNEL_NUMBER_ELEMENT PriorityChannel;
  // bytes b+5 .. b+20, entry 1 first; always kScanListEntries of them
  std::vector<C_CHANNEL_NUMBER_ELEMENT> ChannelList;

private:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t base_;
};

}  // namespace kvt
