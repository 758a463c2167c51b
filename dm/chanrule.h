// CheckChannelRules, RenumberChannel: the channel rules and the renumbering of channel references.
#pragma once
// The consistency rules every channel of the channel pool must satisfy, and
// the renumbering of the channel references stored elsewhere in the
// personality when channels are inserted or deleted.
//
// A rule ties a channel's fields to each other and to the radio-wide block,
// the decoder table and the number of signalling systems. A rule whose
// outside data is not at hand (a pool that belongs to no personality) is
// not applied.

#include <cstdint>
#include <functional>

namespace kvt {

class C_CHANNEL_RECORD;
class C_RADIO_WIDE_BLOCK;
class C_DECODER_TABLE;

// Message that closes the records of a channel that failed, with the
// channel's number.
inline constexpr std::int16_t MSG_CHANNEL_FAILED = 194;

// Messages of the channel rules, in the order the rules are applied.
enum : std::int16_t {
  MSG_CHANNEL_RX_ONLY_TX_DKQ = 265,
  MSG_CHANNEL_AUTO_RESET_TX_INHIBIT_BUSY_LOCKOUT = 176,
  MSG_CHANNEL_TALKAROUND_NO_BUTTON = 174,
  MSG_CHANNEL_TALKAROUND_SAME_FREQUENCY = 173,
  MSG_CHANNEL_FORCED_MONITOR_NO_AUTO_RESET = 188,
  MSG_CHANNEL_TX_INHIBIT_NO_RX_DKQ = 171,
  MSG_CHANNEL_RX_ONLY_PTT_KEYUP = 266,
  MSG_CHANNEL_RX_ONLY_PTT_DEKEY = 267,
  MSG_CHANNEL_RX_ONLY_CALL1 = 268,
  MSG_CHANNEL_CALL1_NO_BUTTON = 179,
  MSG_CHANNEL_RX_ONLY_CALL2 = 269,
  MSG_CHANNEL_CALL2_NO_BUTTON = 180,
  MSG_CHANNEL_RX_ONLY_CALL3 = 270,
  MSG_CHANNEL_CALL3_NO_BUTTON = 242,
  MSG_CHANNEL_RX_ONLY_TALKAROUND = 272,
  MSG_CHANNEL_RX_ONLY_AUTHORISATION = 273,
  MSG_CHANNEL_RX_ONLY_TX_TOT = 271,
  MSG_CHANNEL_DEAUTHORISE_NO_AUTO_RESET = 254,
  MSG_CHANNEL_DEAUTHORISE_NO_AUTHORISATION = 256,
  MSG_CHANNEL_SIGNALLING_SQUELCH_NO_DECODE = 255,
  MSG_CHANNEL_DKQ_SQUELCH_NO_RX_DKQ = 172,
  MSG_CHANNEL_BUSY_LOCKOUT_SQUELCH = 210,
  MSG_CHANNEL_SIDETONE_NO_SIGNALLING = 191,
  MSG_CHANNEL_OPTION_BOARD_NO_GP_LINE = 192,
  MSG_CHANNEL_TOC_TX_DKQ = 167,
  MSG_CHANNEL_BUSY_LOCKOUT_TX_INHIBIT = 211,
  MSG_CHANNEL_BUSY_LOCKOUT_NO_RX_DKQ = 219,
  MSG_CHANNEL_BUSY_LOCKOUT_RX_SQUELCH = 220,
  MSG_CHANNEL_KQ_OVERRIDE_RX_SQUELCH = 193,
  MSG_CHANNEL_SIGNALLING_INDEX_NOT_IN_POOL = 411,
  MSG_CHANNEL_SIGNALLING_INDEXES_UNPAIRED = 416,
  MSG_CHANNEL_KEYUP_ID_NO_REPEAT_TIME = 280,
  MSG_CHANNEL_NO_AUTO_RESET_DECODER_STARTS_IT = 283,
  MSG_CHANNEL_AUTO_RESET_NO_TIME = 282,
  MSG_CHANNEL_RX_DKQ_SQUELCH = 395,
};

// What the rules consult beyond the channel itself.
struct CHANNEL_RULE_CONTEXT {
  // The radio-wide block (periodic Id repeat time and auto reset time);
  // nullptr skips the rules that read it.
  C_RADIO_WIDE_BLOCK* radioWide = nullptr;
  // The decoder table (auto reset start of each decoder); nullptr skips
  // the rule that reads it.
  C_DECODER_TABLE* decoders = nullptr;
  // The signalling-system count; the signalling-index rules apply only when
  // it is given (radio types 2 to 4).
  bool checkSignalling = false;
  std::uint16_t signallingSystems = 0;
};

// Applies every rule to one channel, in order, every one evaluated; each
// failed rule is handed to report with its message number. 1 when every rule
// held.
std::int16_t CheckChannelRules(C_CHANNEL_RECORD& channel, const CHANNEL_RULE_CONTEXT& context,
                               const std::function<void(std::int16_t message)>& report);

// Channel insertion (operation 0) and deletion (operation 1), as the pool
// was changed just before the references are adjusted.
enum : std::uint16_t {
  CHANNELS_INSERTED = 0,
  CHANNELS_DELETED = 1,
};

// The new number of a 1-based channel reference v after count channels were
// inserted at position (before the channel that was position), or deleted
// from position on, in a pool that had oldCount channels before the change.
// Only a reference to one of those oldCount channels moves: 0 (none), 255 and
// any number no channel had stay as they are, so that a reference that named
// no channel never comes to name one. A reference to a deleted channel gives
// 0.
std::int32_t RenumberChannel(std::int32_t v, std::uint16_t position, std::uint16_t count, std::uint16_t operation,
                             std::uint16_t oldCount);

}  // namespace kvt
