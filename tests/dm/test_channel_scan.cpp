// The scan block's fields: scaled timers, the checks of each field, the copy
// and the dump.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/layout.h"
#include "dm/scan_con.h"
#include "tests/dm/dm_fixture.h"

namespace kvt {
namespace {

// ---- fields ----------------------------------------------------------------

TEST(ScanFields, TimersShowTheirScaledValues) {
  C_CODEPLUG_IMAGE holder;
  C_SCAN_CONFIGURATION scan(&holder, kScanConfigurationB);
  C_RAW_DATA& raw = *holder.GetRawData();
  struct Case {
    std::uint8_t stored;
    std::int32_t resetShown;
    bool resetValid;
    std::int32_t priorityShown;
  };
  // The reset and sweep timers show twice the stored value up to 9 (9 gives 18) and two more than
  // that from 10 up (10 gives 22, 15 gives 32). The priority timer has no such step: it is 264
  // times the stored value throughout, so 14 gives 3696.
  const std::vector<Case> cases = {
      {0, 0, true, 0},      {1, 2, true, 264},    {9, 18, true, 2376},
      {10, 22, true, 2640}, {14, 30, true, 3696}, {15, 32, false, 3960},
  };
  for (const Case& c : cases) {
    // Two timers share this byte, reset in the high nibble and sweep in the low one: stored 9
    // writes 0x99 and both must show 18.
    raw.SetByte(kScanConfigurationB + 1u, static_cast<std::uint32_t>(c.stored << 4 | c.stored));
    raw.SetByte(kScanConfigurationB + 2u, static_cast<std::uint32_t>(c.stored << 4));
    EXPECT_EQ(scan.ResetTimer.Value(), c.resetShown) << int{c.stored};
    EXPECT_EQ(scan.SweepTimer.Value(), c.resetShown) << int{c.stored};
    EXPECT_EQ(scan.PriorityTimer.Value(), c.priorityShown) << int{c.stored};
    EXPECT_EQ(scan.ResetTimer.IsValid(false), c.resetValid ? 1 : 0) << int{c.stored};
    // Storing the shown value gives the stored value back.
    scan.ResetTimer.Set(c.resetShown);
    scan.PriorityTimer.Set(c.priorityShown);
    EXPECT_EQ(raw.GetByte(kScanConfigurationB + 1u) >> 4, c.stored);
    EXPECT_EQ(raw.GetByte(kScanConfigurationB + 2u) >> 4, c.stored);
  }
}

TEST(ScanFields, ValidateChecksEveryFieldButTheSpareOnes) {
  C_CODEPLUG_IMAGE holder;
  C_SCAN_CONFIGURATION scan(&holder, kScanConfigurationA);
  C_RAW_DATA& raw = *holder.GetRawData();
  auto set = [&](std::uint16_t offset, std::uint32_t value) { raw.SetByte(kScanConfigurationA + offset, value); };
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) set(i, 0xFF);
  set(1, 0x00);
  set(2, 0x1F);                        // priority timer 1, spare nibble all ones
  EXPECT_EQ(scan.Validate(false), 1);  // every channel entry is "none", bit 7 and the spares are free

  set(2, 0x0F);  // priority timer stored 0
  // The first model rejects a stored priority timer of 0, the second accepts it. Offset 2 then
  // goes back to 0x10 so that the next failure can come only from the reset timer.
  EXPECT_EQ(scan.Validate(false), kIsQm230 ? 1 : 0);
  set(2, 0x10);
  set(1, 0xF0);  // reset timer stored 15 shows 32
  EXPECT_EQ(scan.Validate(false), 0);
  set(1, 0x00);
  // Offsets 3 to 20 hold the designated channel, the priority channel and the sixteen list
  // entries. Each byte takes the top of its range and then stays at the bottom, so the check after
  // the loop sees a block without a single "none".
  for (std::uint16_t entry = 3; entry < kScanConfigurationBytes; ++entry) {
    set(entry, 0x7F);  // channel 128
    EXPECT_EQ(scan.Validate(false), 1) << entry;
    set(entry, 0x00);  // channel 1
  }
  EXPECT_EQ(scan.Validate(false), 1);
}

TEST(ScanFields, CopyFromCopiesTheSpareFieldsThatEqualsIgnores) {
  C_CODEPLUG_IMAGE live;
  C_CODEPLUG_IMAGE privateHolder;
  C_SCAN_CONFIGURATION a(&live, kScanConfigurationA);
  C_SCAN_CONFIGURATION copy(&privateHolder, kScanConfigurationA);
  const std::uint8_t bytes[kScanConfigurationBytes] = {0xB5, 0xA3, 0x27, 0x04, 0x7F, 0x00, 0x01,
                                                       0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                       0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) {
    live.GetRawData()->SetByte(kScanConfigurationA + i, bytes[i]);
  }
  copy.CopyFrom(a);
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) {
    EXPECT_EQ(privateHolder.GetRawData()->GetByte(kScanConfigurationA + i), bytes[i]) << i;
  }
  // The edits below are judged against this equality: changing a spare field keeps it, changing a
  // compared one breaks it until the old value is back.
  EXPECT_EQ(copy.Equals(a), 1);

  copy.Spare1.Set(kIsQm230 ? 0x2F : 0x0C);
  if constexpr (kIsQm230) copy.AcknowledgeEnable.Set(0);  // the second model's spare bit
  EXPECT_EQ(copy.Equals(a), 1);
  copy.ListEntry(16).Set(kNoChannel);
  EXPECT_EQ(copy.Equals(a), 0);
  copy.ListEntry(16).Set(16);
  copy.MuteOveride.Set(0);
  EXPECT_EQ(copy.Equals(a), 0);
  copy.MuteOveride.Set(1);
  EXPECT_EQ(copy.Equals(a), 1);
  // Here the acknowledge bit is compared; in the second model it is a spare, and clearing it above
  // left the blocks equal.
  if constexpr (kIsKvtw) {
    copy.AcknowledgeEnable.Set(0);
    EXPECT_EQ(copy.Equals(a), 0);
  }
}

TEST(ScanFields, Dump) {
  C_CODEPLUG_IMAGE holder;
  C_SCAN_CONFIGURATION scan(&holder, kScanConfigurationA);
  // 0xB5 is 1 01 1 0 1 0 1, matching the first seven dump lines with two bits for the transmit
  // mode. 0xA3 is reset 10, shown as 22, and sweep 3, shown as 6. Channel bytes store the number
  // minus 1, so 0x04 is 5 and 0x7F is 128, but 0x80 and 0xFF, with bit 7 set, both show 255.
  const std::uint8_t bytes[kScanConfigurationBytes] = {0xB5, 0xA3, 0x27, 0x04, 0xFF, 0x00, 0x01,
                                                       0x7F, 0x80, 0xFF, 0x09, 0x0A, 0x0B, 0x0C,
                                                       0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i)
    holder.GetRawData()->SetByte(kScanConfigurationA + i, bytes[i]);
  std::ostringstream out;
  scan.Dump(out);
  const std::string first = kIsQm230 ? "Spare1                = 1\n" : "AcknowledgeEnable     = 1\n";
  // In 0x27 the high nibble 2 is the priority timer, 528, and the low nibble 7 the first model's
  // spare. The second model shows the same 528 but dumps the whole byte, 39, as spare.
  const std::string spare = kIsQm230 ? "Spare2                = 39\n" : "Spare1                = 7\n";
  EXPECT_EQ(out.str(), first +
                           "ScanTxMode            = 1\n"
                           "IncludeCurrentChannel = 1\n"
                           "Talkback              = 0\n"
                           "MuteOveride           = 1\n"
                           "ScanLED               = 0\n"
                           "NuisanceReset         = 1\n"
                           "ResetTimer            = 22\n"
                           "SweepTimer            = 6\n"
                           "PriorityTimer         = 528\n" +
                           spare +
                           "DesignatedTxChannel   = 5\n"
                           "PriorityChannel       = 255\n"
                           "Channel list          = 1 2 128 255 255 10 11 12 13 14 15 16 17 18 19 20\n");
}

}  // namespace
}  // namespace kvt
