#pragma once
// Qm230ChannelTest: the main screen with a QM230-family codeplug of a chosen
// size and channel count loaded as a file load hands it over; helpers that
// set a channel's 15 bytes in both codeplugs and read them back from each
// image at the address the table gives the channel.

#include <array>
#include <cstdint>
#include <vector>

#include "dm/c_nbx_co.h"
#include "mmi/frame/commands.h"
#include "qm230/dm/chan_tab.h"
#include "tests/mmi/radiowide/qm230_window_test.h"
#include "tests/mmi/road/road_fixture.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {

using ChannelBytes = std::array<std::uint8_t, kQm230ChannelRecordSize>;

class Qm230ChannelTest : public Qm230WindowTestOn<RoadTest> {
protected:
  // The codeplug loaded, nothing modified, no box shown yet.
  void Load(const QM230_CODEPLUG_PLAN& plan) {
    plan_ = plan;
    LoadQm230Codeplug(plan);
    boxes.Clear();
    mainWindow->modified = 0;
  }
  static C_CHANNEL_TABLE& Table(C_CODEPLUG_CONTAINER& codeplug) { return *codeplug.personality.channelTable; }
  // Channel n of both codeplugs holds these bytes.
  static void SetChannel(std::uint16_t n, const ChannelBytes& bytes) {
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug})
      Table(*codeplug).Record(n)->SetBytes(bytes);
  }
  // The bytes of channel n of the loaded plan's table, straight from the
  // image of the saved or the working codeplug.
  ChannelBytes ImageChannel(bool saved, int n) const {
    QM230_CODEPLUG_PLAN plan = plan_;
    plan.channels = (saved ? Table(savedCodeplug) : Table(workingCodeplug)).CurrentSize();
    const std::vector<std::uint8_t> image = saved ? SavedBytes() : WorkingBytes();
    ChannelBytes bytes{};
    const std::uint32_t at = Qm230ChannelAddress(plan, static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = image.at(at + i);
    return bytes;
  }
  // The receive frequency code of a channel: the fixture's channels differ
  // by it, so it tells which channel went where.
  static std::uint16_t FrequencyCode(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t n) {
    const ChannelBytes bytes = Table(codeplug).Record(n)->Bytes();
    return static_cast<std::uint16_t>(bytes[13] << 8 | bytes[14]);
  }
  std::vector<std::uint16_t> FrequencyCodes(C_CODEPLUG_CONTAINER& codeplug) const {
    std::vector<std::uint16_t> codes;
    for (std::uint16_t n = 1; n <= Table(codeplug).CurrentSize(); ++n) codes.push_back(FrequencyCode(codeplug, n));
    return codes;
  }
  // The fixture's own code of its channel i.
  static std::uint16_t FixtureCode(std::uint16_t i) {
    return static_cast<std::uint16_t>(0x8000 + 8000 + 2 * (i - 1));
  }

  QM230_CODEPLUG_PLAN plan_;
};

}  // namespace kvt::test
