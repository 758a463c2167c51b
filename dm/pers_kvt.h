// C_PERSONALITY_KVTW: the personality of a QM470-family codeplug.
#pragma once
// The user-programmable half of a QM470-family codeplug: radio-wide options,
// emergency, 5-tone signalling, scan lists, option boards, the XKD records
// and the channels, each block at its place of the image map. The blocks
// are embedded and built on the codeplug's image holder; the pools (and the
// option-board data block, which follows the layout of the radio type) are
// rebuilt by SetMode for the radio type in force.
//
// The channel pool sits at channelTableBase with 20-byte channels in a
// type-1 codeplug (and before any load, type 0); in types 2 to 4 the pool
// directory places three pools (channels, signalling systems, call-list
// entries) in the pool region.
//
// The personality is the owner the pools ask for the codeplug's other
// pools, and the check context its blocks' cross-checks consult.

#include <cstdint>
#include <memory>
#include <ostream>

#include "dm/alertblk.h"
#include "dm/chanpool.h"
#include "dm/e_bf8.h"
#include "dm/e_chksum.h"
#include "dm/emergncy.h"
#include "dm/fba_unit.h"
#include "dm/fivetone.h"
#include "dm/multical.h"
#include "dm/optboard.h"
#include "dm/pers_chk.h"
#include "dm/pooldir.h"
#include "dm/radwide.h"
#include "dm/scan_con.h"
#include "dm/sigpool.h"
#include "dm/validrec.h"
#include "dm/vote.h"
#include "dm/xkd.h"

namespace kvt {

class C_CODEPLUG_IMAGE;

// The byte SetMode writes into image byte 0.
inline constexpr std::int32_t kFirstByteValue = 59;
inline constexpr std::uint16_t kPersonalityChecksum1 = 339;    // over 0..338
inline constexpr std::uint16_t kPersonalityChecksumXkd = 639;  // over 512..638, types 2-4
inline constexpr std::uint16_t kPersonalityChecksum2 = 4735;   // over 640..4734
// Where the pools lie when the pool directory's pointer is not one a pool
// can have: beyond every byte, so that such a pool holds no record.
inline constexpr std::uint16_t kNoPoolBase = 4736;

class C_PERSONALITY_KVTW : public C_POOL_OWNER {
public:
  explicit C_PERSONALITY_KVTW(C_CODEPLUG_IMAGE* holder);
  C_PERSONALITY_KVTW(const C_PERSONALITY_KVTW&) = delete;
  C_PERSONALITY_KVTW& operator=(const C_PERSONALITY_KVTW&) = delete;
  ~C_PERSONALITY_KVTW() override;

  // The channels' derived values into the image, then the checksums at 339
  // and 4735, and in types 2-4 the one at 639.
  void UpdateChecksums();
  // Both validation passes; every check is made. 1 when every one passed.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify);
  // Block by block from the same personality of another codeplug, for the
  // radio type in force. The first byte and the mode are not copied.
  void CopyFrom(C_PERSONALITY_KVTW& source);
  void RefreshChannels();
  // Nothing to do after a load.
  void AfterLoad() {}
  // Rebuilds the pools for radioType and stores the mode (1 or 2; another
  // mode asserts and keeps pools and mode). Always writes the first byte and
  // clears the stun state.
  void SetMode(std::uint16_t mode);
  std::uint16_t GetMode() const { return mode_; }
  std::ostream& Dump(std::ostream& out);

  // The channel rules over every channel of the pool: each channel's own
  // Validate and its rules; a failing channel closes with message 194 and
  // its number. 1 when every channel passed.
  std::int16_t ValidateChannels(C_VALIDATION_LOG& log, bool notify);
  // Renumbers every stored channel reference after count channels were
  // inserted at position (operation 0) or deleted from position on
  // (operation 1); call it right after a successful InsertCopies or
  // DeleteRange of the channel pool, in every radio type.
  void AdjustChannelReferences(std::uint16_t position, std::uint16_t count, std::uint16_t operation);
  // "Channel Table: ..." and every channel's dump.
  std::ostream& DumpChannelTable(std::ostream& out);

  // The pool owner the pools consult: the directory and the XKD pools only
  // in radio types 2 to 4.
  C_POOL_DIRECTORY* PoolDirectory() override;
  C_CHANNEL_POOL* ChannelPool() override { return channelPool.get(); }
  C_SIGNALLING_POOL* SignallingPool() override;
  C_CALL_LIST_POOL* CallListPool() override;

  // The context the blocks' cross-checks consult.
  C_PERSONALITY_CHECKS* Checks() { return &checks_; }
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }
  // The channel count of the pool, 0 without a pool.
  std::uint16_t ChannelCount() const { return channelPool ? channelPool->Count() : 0; }

  C_POOL_DIRECTORY poolDirectory;
  C_RADIO_WIDE_BLOCK radioWide;
  C_EMERGENCY_BLOCK emergency;
  C_GROUP_REPEAT_BLOCK groupRepeat;
  C_SINGLE_TONE_BLOCK singleTone;
  C_TONE_DEFINITION_TABLE toneDefinition1;
  C_TONE_DEFINITION_TABLE toneDefinition2;
  C_ALERT_CONTROL_BLOCK alertControl;
  C_CHECKSUM_ELEMENT checksum339;
  C_XKD_RADIO_WIDE_BLOCK xkdRadioWide;
  C_XKD_EMERGENCY_RECORD xkdEmergency;
  C_STATUS_RECORD status;
  C_VOTE_RECORD vote;
  C_OPTION_BOARD_BLOCK internalOptionBoard;
  C_CHECKSUM_ELEMENT checksum639;
  C_SCAN_CONFIGURATION scanA;
  C_SCAN_CONFIGURATION scanB;
  C_ENCODER_TELEGRAM_TABLE encoderTelegrams;
  C_ENCODER_SEQUENCE_TABLE encoderSequences;
  C_DECODER_TABLE decoders;
  C_AUTO_ACK_TABLE autoAcks;
  C_MULTICALL_BLOCK multicall1;
  C_MULTICALL_BLOCK multicall2;
  // null until SetMode
  std::unique_ptr<C_CHANNEL_POOL> channelPool;
  // At the optionBoardBase of the radio type in force: 3528 in type 1, 512
  // in types 2-4 (and before any load). Never null.
  std::unique_ptr<C_TAVIK_OPTION_BOARD_BLOCK> optionBoardData;
  // null until SetMode in a type 2-4 codeplug
  std::unique_ptr<C_CALL_LIST_POOL> callListPool;
  std::unique_ptr<C_SIGNALLING_POOL> signallingPool;
  C_CHECKSUM_ELEMENT checksum4735;
  C_BF8_ELEMENT firstByte;

private:
  C_CODEPLUG_IMAGE* holder_;
  std::uint16_t mode_ = 0;
  C_PERSONALITY_CHECKS checks_;
};

}  // namespace kvt
