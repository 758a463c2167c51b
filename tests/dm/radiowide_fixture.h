// RadioWideCodeplug: a codeplug as the radio-wide and emergency cross-checks see it.
#pragma once
// A codeplug as the radio-wide and emergency cross-checks see it: one image
// holder wired like a container's (dm_fixture.h), with the radio-wide,
// emergency and scan blocks, n channels, and the check context that hands
// them to the blocks. The context's option-board stores read this holder's
// own image.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "dm/channel.h"
#include "dm/emergncy.h"
#include "dm/radwide.h"
#include "dm/rw_check.h"
#include "dm/scan_con.h"
#include "tests/dm/dm_fixture.h"

namespace kvt::test {

// Channels at the addresses of a type-2 pool placed at pointer 328.
inline constexpr std::uint16_t kFirstChannelAddress = 970;
inline constexpr std::uint16_t kChannelStride = 24;

class RadioWideCodeplug : public C_RADIO_WIDE_CHECK_CONTEXT {
public:
  RadioWideCodeplug() {
    previous_ = SetRadioWideCheckContextLookup([this](C_CODEPLUG_IMAGE& holder) -> C_RADIO_WIDE_CHECK_CONTEXT* {
      return &holder == &radio.holder ? this : nullptr;
    });
    SetChannels(1);
    // Scan lists empty (every entry none), periodic identification on.
    for (C_SCAN_CONFIGURATION* scan : {&scanA, &scanB}) {
      for (int e = 1; e <= kScanListEntries; ++e) scan->ListEntry(e).Set(kNoChannel);
    }
  }
  ~RadioWideCodeplug() override { SetRadioWideCheckContextLookup(previous_); }
  RadioWideCodeplug(const RadioWideCodeplug&) = delete;
  RadioWideCodeplug& operator=(const RadioWideCodeplug&) = delete;

  void SetChannels(std::uint16_t n) {
    channels.clear();
    for (std::uint16_t i = 0; i < n; ++i) {
      channels.push_back(std::make_unique<C_CHANNEL_RECORD>(
          &radio.holder, static_cast<std::uint16_t>(kFirstChannelAddress + i * kChannelStride), &radio.base));
    }
    count = n;
  }
  C_CHANNEL_RECORD& Ch(std::uint16_t number) { return *channels.at(number - 1u); }

  std::uint16_t ChannelCount() override { return count; }
  C_CHANNEL_RECORD* Channel(std::uint16_t number) override {
    if (number < 1 || number > channels.size()) return nullptr;
    return channels[number - 1u].get();
  }
  C_SCAN_CONFIGURATION* ScanConfiguration(int which) override {
    if (!withScan) return nullptr;
    return which == 0 ? &scanA : which == 1 ? &scanB : nullptr;
  }
  C_RADIO_WIDE_BLOCK* RadioWideBlock() override { return withRadioWide ? &radioWide : nullptr; }
  C_EMERGENCY_BLOCK* EmergencyBlock() override { return withEmergency ? &emergency : nullptr; }
  std::int16_t StoreOptionBoard(std::uint16_t kind, std::span<std::uint8_t> buffer) override {
    stores.push_back(kind);
    if (!storeWorks) return 0;
    const std::uint16_t area = kind == kInternalOptionBoardTransfer ? 5 : kind == kOptionBoardDataTransfer ? 6 : 0;
    return radio.Raw().StoreArea(area, buffer);
  }

  RadioFixture radio;
  C_RADIO_WIDE_BLOCK radioWide{&radio.holder};
  C_EMERGENCY_BLOCK emergency{&radio.holder};
  C_SCAN_CONFIGURATION scanA{&radio.holder, kScanConfigurationA};
  C_SCAN_CONFIGURATION scanB{&radio.holder, kScanConfigurationB};
  std::vector<std::unique_ptr<C_CHANNEL_RECORD>> channels;
  // What the context tells; count may differ from the records it has.
  std::uint16_t count = 0;
  bool withScan = true;
  bool withRadioWide = true;
  bool withEmergency = true;
  bool storeWorks = true;
  std::vector<std::uint16_t> stores;

private:
  RadioWideCheckContextLookup previous_;
};

// The message numbers of a log, in order.
inline std::vector<std::int16_t> Messages(const C_VALIDATION_LOG& log) {
  std::vector<std::int16_t> ids;
  for (const C_VALIDATION_RECORD& record : log.Records()) ids.push_back(record.Identifier());
  return ids;
}

}  // namespace kvt::test
