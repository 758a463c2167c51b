// C_PERSONALITY_CHECKS: what the cross-checks of a QM470-family personality consult.
#pragma once
// The check context of a QM470-family personality: what the cross-checks of
// its blocks consult of the rest of the codeplug (channels, scan lists,
// decoders, multicall blocks, the radio-wide and emergency blocks and the
// option-board bytes). A block finds it through its image holder, whose
// personality the container sets; a private holder of an editing window has
// none, and its blocks then apply only the rules that need nothing else.
//
// Everything is read from the codeplug the block belongs to, never from
// another one, and reading changes nothing in the image.

#include <cstdint>
#include <span>

#include "dm/rw_check.h"
#include "dm/scan_con.h"
#include "dm/sigcheck.h"

namespace kvt {

class C_PERSONALITY_KVTW;

class C_PERSONALITY_CHECKS : public C_RADIO_WIDE_CHECK_CONTEXT,
                             public C_SCAN_CHECK_CONTEXT,
                             public C_SIGNALLING_CHECK_CONTEXT {
public:
  explicit C_PERSONALITY_CHECKS(C_PERSONALITY_KVTW& personality) : personality_(personality) {}
  C_PERSONALITY_CHECKS(const C_PERSONALITY_CHECKS&) = delete;
  C_PERSONALITY_CHECKS& operator=(const C_PERSONALITY_CHECKS&) = delete;

  std::uint16_t ChannelCount() override;
  C_CHANNEL_RECORD* Channel(std::uint16_t number) override;
  C_SCAN_CONFIGURATION* ScanConfiguration(int which) override;
  C_RADIO_WIDE_BLOCK* RadioWideBlock() override;
  C_EMERGENCY_BLOCK* EmergencyBlock() override;
  // The option-board bytes of this codeplug: kind 3 the internal option
  // board (640..661), kind 4 the option-board data block of the radio type
  // in force (3528..3592 in type 1, 512..576 in types 2-4), taken straight
  // from the image. 0 for another kind or a buffer too short.
  std::int16_t StoreOptionBoard(std::uint16_t kind, std::span<std::uint8_t> buffer) override;
  std::int32_t DecoderAutoAck(std::uint16_t decoder) override;
  std::int32_t ChannelTxSignallingIndex(std::uint16_t number) override;
  std::int32_t ChannelRxDKQMode(std::uint16_t number) override;
  C_MULTICALL_BLOCK* MulticallBlock(int configuration) override;
  C_ENCODER_SEQUENCE_TABLE* EncoderSequences() override;

private:
  C_PERSONALITY_KVTW& personality_;
};

// Points the blocks' check-context lookups at the personality of their
// holder. The personality installs them when it is built; tests that
// install lookups of their own call it to put them back.
void InstallPersonalityCheckContexts();

}  // namespace kvt
