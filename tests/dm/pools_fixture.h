// PoolCodeplug, PoolTest: a codeplug image with its pools for the pool tests.
#pragma once
// A codeplug image with a pool directory and the pools of one radio type,
// registered as the pools' owner the way the personality does it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dm/chanpool.h"
#include "dm/fba_unit.h"
#include "dm/layout.h"
#include "dm/pooldir.h"
#include "dm/sigpool.h"
#include "tests/dm/dm_fixture.h"

namespace kvt::test {

class PoolCodeplug : public C_POOL_OWNER {
public:
  PoolCodeplug() { SetPoolOwner(&radio.holder, this); }
  ~PoolCodeplug() override { SetPoolOwner(&radio.holder, nullptr); }
  PoolCodeplug(const PoolCodeplug&) = delete;
  PoolCodeplug& operator=(const PoolCodeplug&) = delete;

  C_POOL_DIRECTORY* PoolDirectory() override { return &directory; }
  C_CHANNEL_POOL* ChannelPool() override { return channels.get(); }
  C_SIGNALLING_POOL* SignallingPool() override { return signalling.get(); }
  C_CALL_LIST_POOL* CallListPool() override { return callList.get(); }

  C_CODEPLUG_IMAGE* Holder() { return &radio.holder; }
  C_RAW_DATA& Raw() { return radio.Raw(); }

  // A type 2-4 image: the pointers at 142, 144, 146, each pool's count byte
  // at pointer + 641, and the records filled with a pattern that differs for
  // every byte of every pool; then the pools are built on it.
  void BuildPooled(std::uint16_t channelPointer, std::uint16_t channelCount, std::uint16_t signallingPointer,
                   std::uint16_t signallingCount, std::uint16_t callListPointer, std::uint16_t callListCount) {
    WritePointer(142, channelPointer);
    WritePointer(144, signallingPointer);
    WritePointer(146, callListPointer);
    Fill(channelPointer, channelCount, 24, 0x10);
    Fill(signallingPointer, signallingCount, 23, 0x50);
    Fill(callListPointer, callListCount, 13, 0x90);
    BuildPools();
  }

  // The pools on whatever the image holds now, as the personality's mode
  // change builds them.
  void BuildPools() {
    channels = std::make_unique<C_CHANNEL_POOL>(Holder(), static_cast<std::uint16_t>(Pointer(142) + 642),
                                                POOL_KIND_CHANNEL, &radio.base);
    signalling =
        std::make_unique<C_SIGNALLING_POOL>(Holder(), static_cast<std::uint16_t>(Pointer(144) + 640), &radio.base);
    callList =
        std::make_unique<C_CALL_LIST_POOL>(Holder(), static_cast<std::uint16_t>(Pointer(146) + 640), &radio.base);
  }

  // A type-1 table of count channels at channelTableBase, its count in the
  // radio-wide block.
  void BuildTable(std::uint16_t count) {
    Raw().SetByte(kRadioWideChannelCountAddress, count);
    for (std::uint32_t a = channelTableBase; a < channelTableBase + count * 20u; ++a) {
      Raw().SetByte(a, static_cast<std::uint8_t>(a * 7u + 3u));
    }
    channels = std::make_unique<C_CHANNEL_POOL>(Holder(), channelTableBase, POOL_KIND_CHANNEL_TABLE, &radio.base);
  }

  void WritePointer(std::uint16_t address, std::uint16_t pointer) {
    Raw().SetByte(address, pointer >> 8);
    Raw().SetByte(address + 1u, pointer & 0xFF);
  }
  std::uint16_t Pointer(std::uint16_t address) { return radio.Word(address); }

  // The bytes of one record of a pool as they are now.
  static std::vector<std::uint8_t> RecordBytes(C_FBA_UNIT& pool, std::uint16_t number) {
    std::vector<std::uint8_t> bytes;
    const C_RAW_DATA& raw = *pool.Holder()->GetRawData();
    for (std::uint32_t i = 0; i < pool.RecordSize(); ++i)
      bytes.push_back(raw.GetByte(pool.RecordAddress(number) + i));
    return bytes;
  }
  static std::vector<std::vector<std::uint8_t>> AllRecords(C_FBA_UNIT& pool) {
    std::vector<std::vector<std::uint8_t>> records;
    for (std::uint16_t i = 1; i <= pool.Count(); ++i) records.push_back(RecordBytes(pool, i));
    return records;
  }
  std::vector<std::uint8_t> Image() {
    auto bytes = Raw().Bytes();
    return {bytes.begin(), bytes.end()};
  }

  RadioFixture radio;
  C_POOL_DIRECTORY directory{&radio.holder};
  std::unique_ptr<C_CHANNEL_POOL> channels;
  std::unique_ptr<C_SIGNALLING_POOL> signalling;
  std::unique_ptr<C_CALL_LIST_POOL> callList;

private:
  void Fill(std::uint16_t pointer, std::uint16_t count, std::uint16_t stride, std::uint8_t seed) {
    Raw().SetByte(pointer + 640u, seed);  // the header's first byte
    Raw().SetByte(pointer + 641u, count);
    for (std::uint32_t i = 0; i < std::uint32_t{count} * stride; ++i) {
      Raw().SetByte(pointer + 642u + i, static_cast<std::uint8_t>(seed + i * 3u + i / 7u));
    }
  }
};

// Pools exist only in the QM470 program; every pool test keeps the radio
// type it sets from leaking into the next test.
class PoolTest : public ::testing::Test {
protected:
  void SetUp() override { UseRadioType(2); }
  void TearDown() override { ResetCodeplugLayout(); }
};

}  // namespace kvt::test
