// The scan block's rules against the channels and decoders of its codeplug.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/dm/scan_fixture.h"

namespace kvt {
namespace {

using test::Identifiers;
using test::ScanCodeplug;

// Runs the scan block's cross-check over a table of cases and compares the logged message numbers,
// in order, with the expected ones. Each case starts from a new codeplug that passes, changes a
// few settings through its setup function and is then checked as a whole, so a missing, extra or
// misplaced message fails it. A second test runs the check on a block with no codeplug behind it,
// where rules that need the channel pool stay silent.
class ScanTest : public ::testing::Test {};

struct RuleCase {
  const char* name;
  std::function<void(ScanCodeplug&)> setup;
  std::vector<std::int16_t> messages;
};

TEST_F(ScanTest, CrossCheckRules) {
  const std::vector<RuleCase> cases = {
      {"passing block", [](ScanCodeplug&) {}, {}},
      {"transmit mode 1 without designated channel",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.AcknowledgeEnable.Set(1);
       },
       {217}},
      {"transmit mode 1, designated channel beyond the pool",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         // The pool has ten channels here: 10 is accepted as a priority channel further down, and
         // 11 is the first number beyond it.
         c.scan.DesignatedTxChannel.Set(11);
       },
       {217}},
      {"transmit mode 0, designated channel beyond the pool",
       [](ScanCodeplug& c) { c.scan.DesignatedTxChannel.Set(11); },
       {}},
      {"priority channel n + 1", [](ScanCodeplug& c) { c.scan.PriorityChannel.Set(11); }, {145}},
      {"priority channel n", [](ScanCodeplug& c) { c.scan.PriorityChannel.Set(10); }, {}},
      {"list beyond the pool twice",
       [](ScanCodeplug& c) {
         // Entries 11 and 12 are both beyond the pool, yet 147 is logged once for the list, not
         // once per entry.
         c.List({11, 12, kNoChannel});
       },
       {147}},
      {"empty list without the current channel",
       [](ScanCodeplug& c) { c.scan.IncludeCurrentChannel.Set(0); },
       {399}},
      {"one entry without the current channel",
       [](ScanCodeplug& c) {
         c.scan.IncludeCurrentChannel.Set(0);
         c.List({4});
       },
       {}},
      {"16 entries and the current channel",
       [](ScanCodeplug& c) {
         // Channels may repeat in the list. What fails is using all sixteen entries while the
         // current channel is scanned too; the next case drops one entry and passes.
         c.List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6});
       },
       {153}},
      {"15 entries and the current channel",
       [](ScanCodeplug& c) {
         c.List({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5});
       },
       {}},
      {"receive-only entry, transmit mode 3 and talkback",
       [](ScanCodeplug& c) {
         // The records count from 0, so this is channel 7, the second one listed.
         c.records[6]->RxOnly.Set(1);
         c.List({2, 7});
         c.scan.ScanTxMode.Set(3);
         c.scan.Talkback.Set(1);
       },
       {245, 246}},
      {"receive-only entry, transmit mode 2",
       [](ScanCodeplug& c) {
         c.records[0]->RxOnly.Set(1);
         c.List({1});
         c.scan.ScanTxMode.Set(2);
       },
       {245}},
      {"receive-only entry, transmit mode 0",
       [](ScanCodeplug& c) {
         c.records[0]->RxOnly.Set(1);
         c.List({1});
       },
       {}},
      {"entries beyond the pool are not looked at for receive-only",
       [](ScanCodeplug& c) {
         // Channel 11 has no record that could be receive-only, so 147 stands alone, although
         // talkback and transmit mode 3 would add 245 and 246 for a receive-only entry.
         c.List({11});
         c.scan.Talkback.Set(1);
         c.scan.ScanTxMode.Set(3);
       },
       {147}},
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
         // This array counts from 0 as well: index 2 goes with decoder 3, the one the channel
         // enables.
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
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.DesignatedTxChannel.Set(3);
       },
       {}},
      {"several rules fail in rule order",
       [](ScanCodeplug& c) {
         c.scan.ScanTxMode.Set(1);
         c.scan.PriorityChannel.Set(12);
         // The sixteenth entry, 11, breaks two rules: it is beyond the pool (147) and it fills the
         // last slot beside the current channel (153). Channel 5 is listed and receive-only, so
         // talkback gives 246, while 245 stays out because the transmit mode is 1, not 2 or 3.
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
  // A stored 0 means channel 1, so an empty slot has to be written as "none" explicitly.
  for (auto& entry : copy.ChannelList) entry.Set(kNoChannel);
  copy.IncludeCurrentChannel.Set(0);
  C_VALIDATION_LOG log;
  EXPECT_EQ(copy.CrossCheck(log, false), 0);
  EXPECT_EQ(Identifiers(log), (std::vector<std::int16_t>{399}));

  copy.IncludeCurrentChannel.Set(1);
  // A single entry is enough for 153 when it sits in slot 16: the rule depends on the last slot
  // being used, not on how many slots are filled.
  copy.ListEntry(16).Set(3);
  C_VALIDATION_LOG second;
  EXPECT_EQ(copy.CrossCheck(second, false), 0);
  EXPECT_EQ(Identifiers(second), (std::vector<std::int16_t>{153}));

  // With the last slot empty again the current channel alone makes a valid list. Transmit mode 1
  // without a designated channel and priority channel 100 are still set, and neither is reported.
  copy.ListEntry(16).Set(kNoChannel);
  C_VALIDATION_LOG third;
  EXPECT_EQ(copy.CrossCheck(third, false), 1);
  EXPECT_EQ(third.First(), nullptr);
}

}  // namespace
}  // namespace kvt
