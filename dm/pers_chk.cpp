/*
 * Answers what the cross-checks ask about the rest of their codeplug by forwarding each question
 * to the one personality held by reference; nothing is cached, so an answer follows the pools and
 * blocks as they stand at the call. Channel and decoder numbers count from 1, and one out of range
 * yields null, 0 or -1. InstallPersonalityCheckContexts registers the way in: from an image holder
 * to its personality to its checks.
 */
#include "dm/pers_chk.h"

#include "dm/cp_image.h"
#include "dm/personal.h"
#include "dm/rawdata.h"

namespace kvt {

std::uint16_t C_PERSONALITY_CHECKS::ChannelCount() { return personality_.ChannelCount(); }

C_CHANNEL_RECORD* C_PERSONALITY_CHECKS::Channel(std::uint16_t number) {
  C_CHANNEL_POOL* pool = personality_.ChannelPool();
  // Number 0 and numbers above the current count both end here, so with 16 channels 16 is looked
  // up and 17 gives null.
  if (!pool || number < 1 || number > pool->Count()) return nullptr;
  return pool->Get(number);
}

C_SCAN_CONFIGURATION* C_PERSONALITY_CHECKS::ScanConfiguration(int which) {
  if (which == 0) return &personality_.scanA;
  if (which == 1) return &personality_.scanB;
  return nullptr;
}

C_RADIO_WIDE_BLOCK* C_PERSONALITY_CHECKS::RadioWideBlock() { return &personality_.radioWide; }

C_EMERGENCY_BLOCK* C_PERSONALITY_CHECKS::EmergencyBlock() { return &personality_.emergency; }

std::int16_t C_PERSONALITY_CHECKS::StoreOptionBoard(std::uint16_t kind, std::span<std::uint8_t> buffer) {
  std::uint16_t first = 0;
  std::uint16_t length = 0;
  if (kind == kInternalOptionBoardTransfer) {
    first = kInternalOptionBoardAddress;
    length = kInternalOptionBoardDataBytes + 1;
  } else if (kind == kOptionBoardDataTransfer && personality_.optionBoardData) {
    // The base is asked for at each call because SetMode may have replaced the block by one at
    // another address.
    first = personality_.optionBoardData->Base();
    length = kOptionBoardBlockBytes;
  } else {
    return 0;
  }
  C_CODEPLUG_IMAGE* holder = personality_.Holder();
  const C_RAW_DATA* raw = holder ? holder->GetRawData() : nullptr;
  // Tested before the first byte is copied, so a refused call leaves the buffer untouched.
  if (!raw || buffer.size() < length) return 0;
  for (std::uint16_t i = 0; i < length; ++i) buffer[i] = raw->GetByte(static_cast<std::uint32_t>(first) + i);
  return 1;
}

std::int32_t C_PERSONALITY_CHECKS::DecoderAutoAck(std::uint16_t decoder) {
  if (decoder < 1 || decoder > kDecoderEntries) return 0;
  // Decoders count from 1 but records from 0: decoder 1 reads record 0.
  C_DECODER_RECORD* record = personality_.decoders.GetRecord(static_cast<std::uint16_t>(decoder - 1));
  return record ? record->AutoAckEnable.Value() : 0;
}

std::int32_t C_PERSONALITY_CHECKS::ChannelTxSignallingIndex(std::uint16_t number) {
  C_CHANNEL_RECORD* channel = Channel(number);
  return channel ? channel->TxSignallingIndex.Value() : -1;
}

std::int32_t C_PERSONALITY_CHECKS::ChannelRxDKQMode(std::uint16_t number) {
  C_CHANNEL_RECORD* channel = Channel(number);
  return channel ? channel->RxDKQMode.Value() : -1;
}

C_MULTICALL_BLOCK* C_PERSONALITY_CHECKS::MulticallBlock(int configuration) {
  if (configuration == 1) return &personality_.multicall1;
  if (configuration == 2) return &personality_.multicall2;
  return nullptr;
}

C_ENCODER_SEQUENCE_TABLE* C_PERSONALITY_CHECKS::EncoderSequences() { return &personality_.encoderSequences; }

namespace {

// Null for a holder without a personality; the lookups below pass that null on as the base class
// pointer.
C_PERSONALITY_CHECKS* ChecksOf(C_CODEPLUG_IMAGE& holder) {
  C_PERSONALITY* personality = holder.GetPersonality();
  return personality ? personality->Checks() : nullptr;
}

}  // namespace

void InstallPersonalityCheckContexts() {
  SetRadioWideCheckContextLookup(
      [](C_CODEPLUG_IMAGE& holder) -> C_RADIO_WIDE_CHECK_CONTEXT* { return ChecksOf(holder); });
  SetScanCheckContextLookup([](C_CODEPLUG_IMAGE& holder) -> C_SCAN_CHECK_CONTEXT* { return ChecksOf(holder); });
  SetSignallingCheckContextLookup(
      [](C_CODEPLUG_IMAGE& holder) -> C_SIGNALLING_CHECK_CONTEXT* { return ChecksOf(holder); });
}

}  // namespace kvt
