#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dm/channel.h"
#include "dm/layout.h"
#include "dm/scan_con.h"
#include "tests/dm/dm_fixture.h"

namespace kvt {
namespace {

using test::RadioFixture;

constexpr std::uint16_t kFirstChannel = 970;

std::vector<std::int16_t> Identifiers(const C_VALIDATION_LOG& log) {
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

class ScanTest : public ::testing::Test {
protected:
  void SetUp() override {
    if constexpr (kIsQm230) GTEST_SKIP() << "the second model has no scan rules of its own";
  }
};

struct RuleCase {
  const char* name;
  std::function<void(ScanCodeplug&)> setup;
  std::vector<std::int16_t> messages;
};

TEST_F(ScanTest, CrossCheckRules) {
  const std::vector<RuleCase> cases = {
      {"passing block", [](ScanCodeplug&) {}, {}},
      {"transmit mode 1 without designated channel",
       [](ScanCodeplug& c) { c.scan.ScanTxMode.Set(1); c.scan.AcknowledgeEnable.Set(1); }, {217}},
      {"transmit mode 1, designated channel beyond the pool",
       [](ScanCodeplug& c) { c.scan.ScanTxMode.Set(1); c.scan.DesignatedTxChannel.Set(11); }, {217}},
      {"transmit mode 0, designated channel beyond the pool",
       [](ScanCodeplug& c) { c.scan.DesignatedTxChannel.Set(11); }, {}},
      {"priority channel n + 1", [](ScanCodeplug& c) { c.scan.PriorityChannel.Set(11); }, {145}},
      {"priority channel n", [](ScanCodeplug& c) { c.scan.PriorityChannel.Set(10); }, {}},
      {"list beyond the pool twice", [](ScanCodeplug& c) { c.List({11, 12, kNoChannel}); }, {147}},
      {"empty list without the current channel",
       [](ScanCodeplug& c) { c.scan.IncludeCurrentChannel.Set(0); }, {399}},
      {"one entry without the current channel",
       [](ScanCodeplug& c) { c.scan.IncludeCurrentChannel.Set(0); c.List({4}); }, {}},
      {"16 entries and the current channel",
       [](ScanCodeplug& c) { c.List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6}); }, {153}},
      {"15 entries and the current channel",
       [](ScanCodeplug& c) { c.List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5}); }, {}},
      {"receive-only entry, transmit mode 3 and talkback",
       [](ScanCodeplug& c) {
         c.records[6]->RxOnly.Set(1);
         c.List({2, 7});
         c.scan.ScanTxMode.Set(3);
         c.scan.Talkback.Set(1);
       },
       {245, 246}},
      {"receive-only entry, transmit mode 2",
       [](ScanCodeplug& c) { c.records[0]->RxOnly.Set(1); c.List({1}); c.scan.ScanTxMode.Set(2); }, {245}},
      {"receive-only entry, transmit mode 0",
       [](ScanCodeplug& c) { c.records[0]->RxOnly.Set(1); c.List({1}); }, {}},
      {"entries beyond the pool are not looked at for receive-only",
       [](ScanCodeplug& c) { c.List({11}); c.scan.Talkback.Set(1); c.scan.ScanTxMode.Set(3); }, {147}},
      {"receive-only designated channel",
       [](ScanCodeplug& c) {
         c.records[2]->RxOnly.Set(1);
         c.scan.ScanTxMode.Set(1);
         c.scan.DesignatedTxChannel.Set(3);
       },
       {244}},
      {"designated channel decodes with an acknowledging decoder",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.AcknowledgeEnable.Set(1);
         c.scan.DesignatedTxChannel.Set(3);
         c.records[2]->DecodeEnable3.Set(1);
       },
       {}},
      {"designated channel decodes with a decoder that does not acknowledge",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.AcknowledgeEnable.Set(1);
         c.scan.DesignatedTxChannel.Set(3);
         c.records[2]->DecodeEnable3.Set(1);
         c.autoAck[2] = 0;
       },
       {396}},
      {"designated channel decodes with no decoder",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.AcknowledgeEnable.Set(1);
         c.scan.DesignatedTxChannel.Set(3);
       },
       {396}},
      {"acknowledgement off: decoders are not looked at",
       [](ScanCodeplug& c) { c.scan.ScanTxMode.Set(1); c.scan.DesignatedTxChannel.Set(3); }, {}},
      {"several rules fail in rule order",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.PriorityChannel.Set(12);
         c.List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11});
         c.records[4]->RxOnly.Set(1);
         c.scan.Talkback.Set(1);
       },
       {217, 145, 147, 153, 246}},
  };
  for (const RuleCase& c : cases) {
    ScanCodeplug codeplug;
    c.setup(codeplug);
    EXPECT_EQ(codeplug.Check(c.messages.empty() ? 1 : 0), c.messages) << c.name;
  }
}

// A window's private copy has no codeplug behind its holder: the rules on
// the list itself still hold, the channel rules cannot be judged.
TEST_F(ScanTest, PrivateCopyChecksOnlyTheListItself) {
  C_CODEPLUG_IMAGE privateHolder;
  C_SCAN_CONFIGURATION copy(&privateHolder, kScanConfigurationA);
  copy.ScanTxMode.Set(1);
  copy.DesignatedTxChannel.Set(kNoChannel);
  copy.PriorityChannel.Set(100);
  for (auto& entry : copy.ChannelList) entry.Set(kNoChannel);
  copy.IncludeCurrentChannel.Set(0);
  C_VALIDATION_LOG log;
  EXPECT_EQ(copy.CrossCheck(log, false), 0);
  EXPECT_EQ(Identifiers(log), (std::vector<std::int16_t>{399}));

  copy.IncludeCurrentChannel.Set(1);
  copy.ListEntry(16).Set(3);
  C_VALIDATION_LOG second;
  EXPECT_EQ(copy.CrossCheck(second, false), 0);
  EXPECT_EQ(Identifiers(second), (std::vector<std::int16_t>{153}));

  copy.ListEntry(16).Set(kNoChannel);
  C_VALIDATION_LOG third;
  EXPECT_EQ(copy.CrossCheck(third, false), 1);
  EXPECT_EQ(third.First(), nullptr);
}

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
  const std::vector<Case> cases = {
      {0, 0, true, 0},       {1, 2, true, 264},     {9, 18, true, 2376},
      {10, 22, true, 2640},  {14, 30, true, 3696},  {15, 32, false, 3960},
  };
  for (const Case& c : cases) {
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
  set(2, 0x1F);  // priority timer 1, spare nibble all ones
  EXPECT_EQ(scan.Validate(false), 1);  // every channel entry is "none", bit 7 and the spares are free

  set(2, 0x0F);  // priority timer stored 0
  EXPECT_EQ(scan.Validate(false), kIsQm230 ? 1 : 0);
  set(2, 0x10);
  set(1, 0xF0);  // reset timer stored 15 shows 32
  EXPECT_EQ(scan.Validate(false), 0);
  set(1, 0x00);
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
  const std::uint8_t bytes[kScanConfigurationBytes] = {0xB5, 0xA3, 0x27, 0x04, 0x7F, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                       0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) {
    live.GetRawData()->SetByte(kScanConfigurationA + i, bytes[i]);
  }
  copy.CopyFrom(a);
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) {
    EXPECT_EQ(privateHolder.GetRawData()->GetByte(kScanConfigurationA + i), bytes[i]) << i;
  }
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
  if constexpr (kIsKvtw) {
    copy.AcknowledgeEnable.Set(0);
    EXPECT_EQ(copy.Equals(a), 0);
  }
}

TEST(ScanFields, Dump) {
  C_CODEPLUG_IMAGE holder;
  C_SCAN_CONFIGURATION scan(&holder, kScanConfigurationA);
  const std::uint8_t bytes[kScanConfigurationBytes] = {0xB5, 0xA3, 0x27, 0x04, 0xFF, 0x00, 0x01, 0x7F, 0x80, 0xFF, 0x09,
                                                       0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
  for (std::uint16_t i = 0; i < kScanConfigurationBytes; ++i) holder.GetRawData()->SetByte(kScanConfigurationA + i, bytes[i]);
  std::ostringstream out;
  scan.Dump(out);
  const std::string first = kIsQm230 ? "Spare1                = 1\n" : "AcknowledgeEnable     = 1\n";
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

// ---- the second model ------------------------------------------------------

TEST(ScanSecondModel, NoRulesOfItsOwn) {
  if constexpr (kIsKvtw) GTEST_SKIP() << "the second model's block";
  ScanCodeplug codeplug(2);
  codeplug.scan.ScanTxMode.Set(1);
  codeplug.scan.PriorityChannel.Set(50);
  codeplug.scan.IncludeCurrentChannel.Set(0);
  codeplug.List({40});
  EXPECT_EQ(codeplug.Check(1), std::vector<std::int16_t>{});
  EXPECT_EQ(kScanConfigurationA, 244);
  EXPECT_EQ(kScanConfigurationB, 265);
}

}  // namespace
}  // namespace kvt
