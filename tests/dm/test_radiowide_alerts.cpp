// The alert control block of both programs: enable and volume bits, names,
// checks, copy and dump.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dm/alertblk.h"
#include "dm/radwide.h"
#include "tests/dm/radiowide_fixture.h"

namespace kvt {
namespace {

using test::RadioFixture;

// Alerts are numbered from 1 and spread over two enable bytes, with two volume bytes of the same
// layout behind them. If the first byte holds six alerts, alert 8 is bit 1, value 0x02, of the
// second byte, and its volume bit is in the fourth.
TEST(AlertControlBlock, EnableAndVolumeBitsOfEveryAlert) {
  for (int alert = 1; alert <= kAlertCount; ++alert) {
    RadioFixture f;
    C_ALERT_CONTROL_BLOCK block(&f.holder);
    const std::uint16_t a = kAlertControlAddress;
    const bool first = alert <= kAlertsInFirstByte;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (first ? alert - 1 : alert - 1 - kAlertsInFirstByte));
    const std::uint16_t enable = first ? a : a + 1;
    const std::uint16_t volume = first ? a + 2 : a + 3;
    // A pair handles both bits as one number: 0 is off, 1 enabled, 2 enabled with the volume bit.
    // Going from 2 to 1 must clear the volume bit alone.
    block.Pair(alert).Set(2);
    EXPECT_EQ(f.Raw().GetByte(enable), bit) << alert;
    EXPECT_EQ(f.Raw().GetByte(volume), bit) << alert;
    EXPECT_EQ(block.Pair(alert).Value(), 2);
    block.Pair(alert).Set(1);
    EXPECT_EQ(f.Raw().GetByte(enable), bit) << alert;
    EXPECT_EQ(f.Raw().GetByte(volume), 0) << alert;
    EXPECT_EQ(block.Pair(alert).Value(), 1);
    // Both bits are set again first, so that 0 has to clear the two of them.
    block.Pair(alert).Set(2);
    block.Pair(alert).Set(0);
    EXPECT_EQ(f.Bytes(a, 4), (std::vector<std::uint8_t>{0, 0, 0, 0})) << alert;
  }
}

TEST(AlertControlBlock, AlertNames) {
  // Names go by alert number from 1, and a number just off either end gives a null pointer.
  EXPECT_STREQ(AlertName(1), "ScanStart");
  EXPECT_STREQ(AlertName(5), "IndividualCall");
  // The second model has no group call alert: the rest move up by one.
  EXPECT_STREQ(AlertName(6), kIsQm230 ? "PowerUp" : "GroupCall");
  EXPECT_STREQ(AlertName(kAlertCount), "Monitor");
  EXPECT_EQ(AlertName(0), nullptr);
  EXPECT_EQ(AlertName(kAlertCount + 1), nullptr);
}

TEST(AlertControlBlock, ValidAnyContentsAndCopiedPairwise) {
  RadioFixture from;
  RadioFixture to;
  C_ALERT_CONTROL_BLOCK source(&from.holder);
  C_ALERT_CONTROL_BLOCK target(&to.holder);
  const std::uint16_t a = kAlertControlAddress;
  // 0x5A and 0xA5 have no bit in common, so each volume bit set in the fourth byte lacks its
  // enable bit. The 0xFF bytes also fill the bits that belong to no alert.
  from.Bytes(a, {0xFF, 0x5A, 0xFF, 0xA5});
  EXPECT_EQ(source.Validate(true), 1);
  EXPECT_EQ(source.CrossCheck(*std::make_unique<C_VALIDATION_LOG>(), true), 1);
  // The target's two top bits are set beforehand and must survive: the first byte becomes 0xFF
  // with six alerts and 0xDF with five. The third byte has them clear and must not gain them from
  // the source's 0xFF.
  to.Raw().SetByte(a, 0xC0);
  target.CopyFrom(source);
  // The bits above the first byte's alerts carry no field and are not copied;
  // a volume bit without its enable bit reads as off, and is copied as it
  // stands all the same, so that a copy written back changes nothing.
  const std::uint8_t firstAlerts = kIsQm230 ? 0x1F : 0x3F;
  EXPECT_EQ(to.Raw().GetByte(a), 0xC0 | firstAlerts);
  EXPECT_EQ(to.Raw().GetByte(a + 1), 0x5A);
  EXPECT_EQ(to.Raw().GetByte(a + 2), firstAlerts);
  EXPECT_EQ(to.Raw().GetByte(a + 3), 0xA5);
}

TEST(AlertControlBlock, DumpShowsTheBitsNotThePairs) {
  RadioFixture f;
  C_ALERT_CONTROL_BLOCK block(&f.holder);
  // The priority channel alert has its enable bit clear and its volume bit set: its pair would
  // read 0, but the dump shows the stored volume bit as 1.
  f.Bytes(kAlertControlAddress, {0xA5, 0x3C, 0xC3, 0x96});
  std::ostringstream out;
  block.Dump(out);
  // One of the two programs is expected to dump nothing, even though the block holds set bits.
  if constexpr (kIsQm230) {
    EXPECT_EQ(out.str(), "");
    return;
  }
  EXPECT_EQ(out.str(),
            "ScanStartAlertEnable           = 1\n"
            "ScanPriorityChannelAlertEnable = 0\n"
            "VolumeSetAlertEnable           = 1\n"
            "CallReminderAlertEnable        = 0\n"
            "IndividualCallAlertEnable      = 0\n"
            "GroupCallAlertEnable           = 1\n"
            "PowerUpAlertEnable             = 0\n"
            "ROMCheckSumErrorAlertEnable    = 0\n"
            "ButtonErrorAlertEnable         = 1\n"
            "ForcedMonitorAlertEnable       = 1\n"
            "AcceptButtonPressAlertEnable   = 1\n"
            "HardwareErrorAlertEnable       = 1\n"
            "TOTPreAlertAlertEnable         = 0\n"
            "MonitorAlertEnable             = 0\n"
            "ScanStartAlertVolume           = 1\n"
            "ScanPriorityChannelAlertVolume = 1\n"
            "VolumeSetAlertVolume           = 0\n"
            "CallReminderAlertVolume        = 0\n"
            "IndividualCallAlertVolume      = 0\n"
            "GroupCallAlertVolume           = 0\n"
            "PowerUpAlertVolume             = 0\n"
            "ROMCheckSumErrorAlertVolume    = 1\n"
            "ButtonErrorAlertVolume         = 1\n"
            "ForcedMonitorAlertVolume       = 0\n"
            "AcceptButtonPressAlertVolume   = 1\n"
            "HardwareErrorAlertVolume       = 0\n"
            "TOTPreAlertAlertVolume         = 0\n"
            "MonitorAlertVolume             = 1\n");
}

}  // namespace
}  // namespace kvt
