// ScanCodeplug: a scan block on a codeplug of ten channels, for the scan rules.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "dm/channel.h"
#include "dm/layout.h"
#include "dm/scan_con.h"
#include "tests/dm/dm_fixture.h"

namespace kvt::test {

inline constexpr std::uint16_t kFirstChannel = 970;

inline std::vector<std::int16_t> Identifiers(const C_VALIDATION_LOG& log) {
  std::vector<std::int16_t> ids;
  for (const auto& record : log.Records()) {
    EXPECT_EQ(record.Severity(), SEVERITY_ERROR);
    EXPECT_EQ(record.Arguments().First(), nullptr);
    ids.push_back(record.Identifier());
  }
  return ids;
}

// A codeplug with ten channels and a decoder table, reached from the holder
// through the installed lookup as the personality will.
class ScanCodeplug : public C_SCAN_CHECK_CONTEXT {
public:
  explicit ScanCodeplug(std::uint16_t channels = 10) {
    radioType = 2;
    for (std::uint16_t i = 0; i < channels; ++i) {
      records.push_back(std::make_unique<C_CHANNEL_RECORD>(
          &radio.holder, static_cast<std::uint16_t>(kFirstChannel + 24 * i), &radio.base));
    }
    autoAck.fill(1);
    SetScanCheckContextLookup([this](C_CODEPLUG_IMAGE& holder) -> C_SCAN_CHECK_CONTEXT* {
      return &holder == &radio.holder ? this : nullptr;
    });
    // A block that passes every rule: no designated or priority channel, an
    // empty list that includes the current channel.
    scan.IncludeCurrentChannel.Set(1);
    scan.DesignatedTxChannel.Set(kNoChannel);
    scan.PriorityChannel.Set(kNoChannel);
    for (auto& entry : scan.ChannelList) entry.Set(kNoChannel);
  }
  ~ScanCodeplug() override {
    SetScanCheckContextLookup(nullptr);
    ResetCodeplugLayout();
  }

  std::uint16_t ChannelCount() override { return static_cast<std::uint16_t>(records.size()); }
  C_CHANNEL_RECORD* Channel(std::uint16_t number) override {
    return number >= 1 && number <= records.size() ? records[number - 1u].get() : nullptr;
  }
  std::int32_t DecoderAutoAck(std::uint16_t decoder) override { return autoAck.at(decoder - 1u); }

  std::vector<std::int16_t> Check(std::int16_t expectedResult) {
    C_VALIDATION_LOG log;
    EXPECT_EQ(scan.CrossCheck(log, false), expectedResult);
    return Identifiers(log);
  }
  void List(std::initializer_list<std::int32_t> channels) {
    int entry = 1;
    for (std::int32_t channel : channels) scan.ListEntry(entry++).Set(channel);
  }

  RadioFixture radio;
  std::vector<std::unique_ptr<C_CHANNEL_RECORD>> records;
  std::array<std::int32_t, 8> autoAck{};
  C_SCAN_CONFIGURATION scan{&radio.holder, kScanConfigurationA};
};

}  // namespace kvt::test
