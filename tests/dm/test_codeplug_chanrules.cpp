// The channel rules, each failure with its message and the channel's closing
// message 194, and the renumbering of stored channel references when channels
// are inserted or deleted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dm/chanrule.h"
#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

// One bit field of a channel record: its byte offset and mask.
struct FIELD {
  std::uint32_t offset;
  std::uint8_t mask;
};
constexpr FIELD RxOnly{0, 0x40}, AutoResetTxInhibit{0, 0x10}, TalkAround{0, 0x08}, ForcedMonitor{0, 0x04},
    AutoResetMode{0, 0x03}, TxInhibitMode{1, 0x03}, DecodeEnable2{5, 0x02}, AutoResetDeauthorises{6, 0x80},
    AuthorisationRequest{6, 0x40}, PttKeyupMode{6, 0x30}, PttDekey{6, 0x08}, Call1{6, 0x04}, Call2{6, 0x02},
    Call3{6, 0x01}, RxSquelch{7, 0xC0}, Monitor1{7, 0x38}, Monitor2{7, 0x07}, SideTone{9, 0x04}, TxTot{9, 0x02},
    OptionBoard{10, 0x80}, Toc{10, 0x40}, TxDkqMode{10, 0x30}, BusyLockout{12, 0x80}, KqOverride{12, 0x40},
    RxDkqMode{12, 0x30}, RxSignalling{19, 0x3F}, TxSignalling{20, 0x3F};

struct SETTING {
  FIELD field;
  std::uint8_t value;  // unshifted
};

struct RULE_CASE {
  const char* name;
  std::vector<SETTING> channel;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> image;  // other bytes
  std::vector<std::int16_t> messages;                         // before the closing 194
};

std::uint8_t Shifted(const FIELD& f, std::uint8_t value) {
  std::uint8_t mask = f.mask;
  while ((mask & 1) == 0) {
    mask = static_cast<std::uint8_t>(mask >> 1);
    value = static_cast<std::uint8_t>(value << 1);
  }
  return static_cast<std::uint8_t>(value & f.mask);
}

const RULE_CASE kRuleCases[] = {
    {"EveryFieldZero", {}, {}, {}},
    {"ReceiveOnlyWithTransmitDkq", {{RxOnly, 1}, {TxDkqMode, 1}}, {}, {265}},
    {"SignallingSquelchWithoutDkq", {{RxSquelch, 3}, {Monitor1, 7}, {Monitor2, 5}}, {}, {255, 172, 172, 172}},
    {"BusyLockoutAlone", {{AutoResetTxInhibit, 1}, {BusyLockout, 1}}, {}, {176, 210, 210, 211, 219, 220}},
    {"BusyLockoutSatisfied",
     {{BusyLockout, 1}, {RxSquelch, 1}, {Monitor1, 1}, {Monitor2, 5}, {TxInhibitMode, 2}, {RxDkqMode, 1}},
     {},
     {}},
    {"TalkaroundWithoutKeyOnOneFrequency", {{TalkAround, 1}}, {}, {174, 173}},
    {"TalkaroundWithKeyAndTwoFrequencies", {{TalkAround, 1}}, {{161, 8}, {17, 0x11}}, {}},
    {"ForcedMonitorWithoutAutoReset", {{ForcedMonitor, 1}}, {}, {188}},
    {"TransmitInhibitWithoutDkq", {{TxInhibitMode, 3}}, {}, {171}},
    {"ReceiveOnlyWithEveryTransmitFeature",
     {{RxOnly, 1},
      {PttKeyupMode, 2},
      {PttDekey, 1},
      {Call1, 1},
      {Call2, 1},
      {Call3, 1},
      {TalkAround, 1},
      {AuthorisationRequest, 1},
      {TxTot, 1}},
     {},
     {174, 173, 266, 267, 268, 179, 269, 180, 270, 242, 272, 273, 271}},
    {"CallsWithTheirKeys", {{Call1, 1}, {Call2, 1}, {Call3, 1}, {TxSignalling, 1}, {RxSignalling, 1}}, {}, {}},
    {"CallsByButtonAndGpLine", {{Call1, 1}, {Call2, 1}}, {{159, 2}, {173, 78}}, {}},
    {"CallWithoutKey", {{Call3, 1}}, {{159, 2}, {173, 78}}, {242}},
    {"DeauthoriseWithoutAutoResetOrAuthorisation", {{AutoResetDeauthorises, 1}}, {}, {254, 256}},
    {"SidetoneWithoutSignalling", {{SideTone, 1}}, {}, {191}},
    {"SidetoneWithKeyup", {{SideTone, 1}, {PttKeyupMode, 1}}, {}, {}},
    {"OptionBoardWithoutGpLine", {{OptionBoard, 1}}, {}, {192}},
    {"OptionBoardWithGpLine", {{OptionBoard, 1}}, {{172, 0x85}}, {}},
    {"TocWithoutDkqTwoOrThree", {{Toc, 1}, {TxDkqMode, 1}}, {}, {167}},
    {"KqOverrideWithoutDkqSquelch", {{KqOverride, 1}}, {}, {193}},
    {"SignallingSystemBeyondThePool", {{TxSignalling, 3}, {RxSignalling, 3}}, {}, {411}},
    {"SignallingOnOneSideOnly", {{TxSignalling, 1}}, {}, {416}},
    {"KeyupIdWithoutRepeatTime", {{PttKeyupMode, 3}}, {{156, 0}}, {280}},
    {"DecoderStartsAutoResetThatIsOff", {{DecodeEnable2, 1}}, {{832 + 12 + 9, 0x08}}, {283}},
    {"AutoResetWithoutTime", {{AutoResetMode, 1}}, {}, {282}},
    {"AutoResetWithTime", {{AutoResetMode, 1}}, {{158, 1}}, {}},
    {"DkqWithSignallingSquelch", {{RxDkqMode, 1}, {RxSquelch, 2}}, {}, {255, 395}},
    {"OwnCheckOnly", {}, {{14, 0x3E}, {15, 0x80}}, {}},
};

class ChannelRuleTest : public FirstModelCodeplugTest, public ::testing::WithParamInterface<RULE_CASE> {
protected:
  // A type-2 codeplug of one channel and two signalling systems, with the
  // case's settings.
  std::vector<LOGGED> Check(const RULE_CASE& c, std::int16_t type = 2, std::uint16_t mode = 1) {
    IMAGE image({.radioType = type, .channels = 1});
    const std::uint32_t at = image.Channel(1);
    for (const SETTING& s : c.channel) image.Bits(at + s.field.offset, s.field.mask, Shifted(s.field, s.value));
    for (const auto& [address, value] : c.image) {
      // Offsets below 24 are channel bytes, the rest image addresses.
      image.Set(address < 24 ? at + address : address, {value});
    }
    LoadImage(saved_, working_, image.Bytes(), type);
    working_.SetMode(mode);
    C_VALIDATION_LOG log;
    result_ = Blocks(working_).ValidateChannels(log, false);
    return Logged(&log);
  }

  C_CODEPLUG_CONTAINER saved_;
  C_CODEPLUG_CONTAINER working_;
  std::int16_t result_ = -1;
};

TEST_P(ChannelRuleTest, MessagesInRuleOrderThenTheChannel) {
  const RULE_CASE& c = GetParam();
  std::vector<LOGGED> expected;
  for (std::int16_t m : c.messages) expected.push_back(Rule(m));
  const bool ownCheckFails = std::string(c.name) == "OwnCheckOnly";
  if (!expected.empty() || ownCheckFails) expected.push_back(Entry(194, 1));
  EXPECT_EQ(Check(c), expected);
  EXPECT_EQ(result_, expected.empty() ? 1 : 0);
}

std::string RuleName(const ::testing::TestParamInfo<RULE_CASE>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Rules, ChannelRuleTest, ::testing::ValuesIn(kRuleCases), RuleName);

TEST_F(ChannelRuleTest, TypeOneNeverComparesSignallingIndexes) {
  // In the 20-byte record both indexes share byte 19.
  EXPECT_EQ(Check({"", {{RxSignalling, 5}}, {}, {}}, 1), std::vector<LOGGED>{});
  EXPECT_EQ(result_, 1);
}

TEST_F(ChannelRuleTest, ButtonSevenCountsOnlyInImageStateOne) {
  const RULE_CASE talkaround{"", {{TalkAround, 1}}, {{184, 8}, {17, 0x11}}, {}};
  EXPECT_EQ(Check(talkaround, 2, 1), std::vector<LOGGED>{});
  EXPECT_EQ(Check(talkaround, 2, 2), (std::vector<LOGGED>{Rule(174), Entry(194, 1)}));
}

TEST_F(ChannelRuleTest, EveryChannelIsCheckedAndNumbered) {
  IMAGE image({.radioType = 1, .channels = 4});
  image.Bits(image.Channel(2) + 0, 0x04, 0x04);  // forced monitor without auto reset
  image.Bits(image.Channel(4) + 9, 0x04, 0x04);  // sidetone without signalling
  LoadImage(saved_, working_, image.Bytes(), 1);
  C_VALIDATION_LOG log;
  EXPECT_EQ(Blocks(working_).ValidateChannels(log, false), 0);
  EXPECT_EQ(Logged(&log), (std::vector<LOGGED>{Rule(188), Entry(194, 2), Rule(191), Entry(194, 4)}));
}

TEST(RenumberChannel, DeletionAndInsertion) {
  struct CASE {
    std::uint16_t position, count, operation, oldCount;
    std::vector<std::int32_t> before, after;
  };
  const CASE cases[] = {
      // Channels 3 and 4 of 6 deleted.
      {3, 2, CHANNELS_DELETED, 6, {1, 2, 3, 4, 5, 6}, {1, 2, 0, 0, 3, 4}},
      // Two channels inserted in front of channel 3.
      {3, 2, CHANNELS_INSERTED, 6, {1, 2, 3, 6}, {1, 2, 5, 8}},
      // None, the "no channel" marker and numbers no channel had never move.
      {1, 2, CHANNELS_INSERTED, 6, {0, 255, 7, 128}, {0, 255, 7, 128}},
      {1, 2, CHANNELS_DELETED, 6, {0, 255, 7, 128}, {0, 255, 7, 128}},
      // An operation that is neither changes nothing.
      {1, 2, 7, 6, {1, 2, 3}, {1, 2, 3}},
  };
  for (const CASE& c : cases) {
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      EXPECT_EQ(RenumberChannel(c.before[i], c.position, c.count, c.operation, c.oldCount), c.after[i])
          << "v=" << c.before[i] << " op=" << c.operation;
    }
  }
}

class ChannelReferenceTest : public FirstModelCodeplugTest {
protected:
  // A codeplug of six channels whose references name channels 1 to 6.
  void Load(std::int16_t type) {
    IMAGE image({.radioType = type, .channels = 6, .signallingSystems = 2, .callListEntries = 3});
    if (type >= 2) {
      image.Set(image.CallListEntry(1) + 3, {2});
      image.Set(image.CallListEntry(2) + 3, {3});
      image.Set(image.CallListEntry(3) + 3, {5});
    }
    image.Set(192, {3});                  // emergency: channel 4
    image.Set(604, {6});                  // XKD emergency: channel 6
    image.Set(151, {4});                  // power-up channel 5
    image.Bits(178, 0x7F, 0);             // memory channel 1: channel 1
    image.Bits(179, 0x7F, 2);             // memory channel 2: channel 3
    image.Set(662 + 3, {5, 1, 2, 3, 4});  // scan A: designated 6, priority 2, list 3, 4, 5
    image.Set(928 + 1, {3});              // auto-acknowledge 1: channel 4
    LoadImage(saved_, working_, image.Bytes(), type);
  }

  // The references as their elements read them: the emergency block's and
  // the auto-acknowledge entry's as stored (channel number minus 1), the
  // others as channel numbers.
  std::vector<std::int32_t> References() {
    C_PERSONALITY_KVTW& p = Blocks(working_);
    std::vector<std::int32_t> out;
    if (p.callListPool) {
      for (std::uint16_t i = 1; i <= p.callListPool->Count(); ++i)
        out.push_back(p.callListPool->Get(i)->RevertChannel.Value());
    }
    for (C_CODEPLUG_ELEMENT* e : std::initializer_list<C_CODEPLUG_ELEMENT*>{
             &p.emergency.RevertChannel, &p.xkdEmergency.RevertChannel, &p.radioWide.DesignatedPowerUpChannel,
             &p.radioWide.MemoryChannel1, &p.radioWide.MemoryChannel2, &p.scanA.DesignatedTxChannel,
             &p.scanA.PriorityChannel, &p.scanA.ChannelList[0], &p.scanA.ChannelList[1], &p.scanA.ChannelList[2],
             &p.scanA.ChannelList[3], &p.autoAcks.GetRecord(0)->RevertChannel}) {
      out.push_back(e->Value());
    }
    return out;
  }

  C_CODEPLUG_CONTAINER saved_;
  C_CODEPLUG_CONTAINER working_;
};

TEST_F(ChannelReferenceTest, DeletionRenumbersEveryReferenceAndDropsTheDeletedOnes) {
  Load(2);
  //                                call list  emer xkd pwr m1 m2 des pri list....... ack
  EXPECT_EQ(References(), (std::vector<std::int32_t>{2, 3, 5, 3, 6, 5, 1, 3, 6, 2, 3, 4, 5, 255, 3}));
  C_PERSONALITY_KVTW& p = Blocks(working_);
  ASSERT_EQ(p.channelPool->DeleteRange(2, 3), 1);
  p.AdjustChannelReferences(3, 2, CHANNELS_DELETED);
  EXPECT_EQ(References(), (std::vector<std::int32_t>{2, 0, 3, 128, 4, 3, 1, 128, 4, 2, 255, 255, 3, 255, 128}));
  // The emergency block's deleted revert channel is stored as channel 129,
  // which its range holds and its check reports when the revert is on.
  EXPECT_EQ(working_.GetRawData()->GetByte(192), 128);

  // Two channels in front of channel 1: what was deleted stays deleted.
  ASSERT_EQ(p.channelPool->InsertCopies(1, 1, 1, 2, 1), 1);
  p.AdjustChannelReferences(1, 2, CHANNELS_INSERTED);
  EXPECT_EQ(References(), (std::vector<std::int32_t>{4, 0, 5, 128, 6, 5, 3, 128, 6, 4, 255, 255, 5, 255, 128}));
  EXPECT_EQ(working_.GetRawData()->GetByte(192), 128);
}

TEST_F(ChannelReferenceTest, TypeOneRenumbersItsOwnReferences) {
  Load(1);
  C_PERSONALITY_KVTW& p = Blocks(working_);
  ASSERT_EQ(p.channelPool->InsertCopies(1, 6, 2, 1, 1), 1);  // channel 6 again in front of channel 2
  p.AdjustChannelReferences(2, 1, CHANNELS_INSERTED);
  //                                 emer xkd pwr m1 m2 des pri list....... ack
  EXPECT_EQ(References(), (std::vector<std::int32_t>{4, 6, 6, 1, 4, 7, 3, 4, 5, 6, 255, 4}));
  // The XKD emergency record is no part of a type-1 codeplug.
  EXPECT_EQ(working_.GetRawData()->GetByte(604), 6);
}

// After channels are deleted every reference either still names a channel
// or holds a value its field accepts and whose block, when the reference is
// in use, says so in the log; a failed validation never leaves the log
// without a message.
class RenumberedValidationTest : public FirstModelCodeplugTest,
                                 public ::testing::WithParamInterface<std::int16_t> {
protected:
  std::vector<LOGGED> ValidateWorking() {
    working_.Validate(0);
    return Logged(working_.GetLog());
  }
  static bool Names(const std::vector<LOGGED>& log, std::int16_t id) {
    for (const LOGGED& m : log) {
      if (m.id == id) return true;
    }
    return false;
  }

  C_CODEPLUG_CONTAINER saved_;
  C_CODEPLUG_CONTAINER working_;
};

TEST_P(RenumberedValidationTest, DeletingTheChannelEveryReferenceNamesIsReportedByTheBlocksThatUseIt) {
  const std::int16_t type = GetParam();
  // The base image: every reference names channel 1, none of them in use
  // but the two memory channels, which are always checked.
  IMAGE image({.radioType = type, .channels = 3});
  LoadImage(saved_, working_, image.Bytes(), type);
  ASSERT_EQ(working_.Validate(0), 1);

  C_PERSONALITY_KVTW& p = Blocks(working_);
  ASSERT_EQ(p.channelPool->DeleteRange(1, 1), 1);
  p.AdjustChannelReferences(1, 1, CHANNELS_DELETED);
  const C_RAW_DATA& raw = *working_.GetRawData();
  EXPECT_EQ(raw.GetByte(151), 127);         // power-up: channel 128
  EXPECT_EQ(raw.GetByte(178) & 0x7F, 127);  // memory channel 1: 128
  EXPECT_EQ(raw.GetByte(179) & 0x7F, 127);  // memory channel 2: 128
  EXPECT_EQ(raw.GetByte(192), 128);         // emergency revert: channel 129
  EXPECT_EQ(raw.GetByte(929), 128);         // auto-acknowledge revert: channel 129
  EXPECT_EQ(ValidateWorking(), (std::vector<LOGGED>{Rule(201), Rule(202)}));
}

TEST_P(RenumberedValidationTest, EveryDeletionAndInsertionValidatesOrSaysWhy) {
  const std::int16_t type = GetParam();
  struct USE {
    const char* name;
    bool inUse;
  };
  for (const USE use : {USE{"references not in use", false}, USE{"references in use", true}}) {
    for (std::uint16_t position = 1; position <= 6; ++position) {
      for (std::uint16_t count = 1; position + count <= 7; ++count) {
        for (std::uint16_t operation : {CHANNELS_DELETED, CHANNELS_INSERTED}) {
          SCOPED_TRACE(::testing::Message() << use.name << ", p=" << position << " c=" << count
                                            << (operation == CHANNELS_DELETED ? " deleted" : " inserted"));
          IMAGE image({.radioType = type, .channels = 6, .signallingSystems = 2, .callListEntries = 2});
          // Memory channels 1 and 2 on channels 1 and 3, power-up on 5, the
          // emergency and auto-acknowledge revert channels 4 and 2, scan A
          // transmitting on 6 with channels 2, 3 and 4 listed, the XKD
          // emergency and the call list reverting to 6 and 2 and 5.
          image.Bits(178, 0x7F, 0);
          image.Bits(179, 0x7F, 2);
          image.Set(151, {4});
          image.Set(192, {3});
          image.Set(929, {1});
          image.Set(662 + 3, {5, 0xFF, 1, 2, 3});
          if (type >= 2) {
            // The XKD emergency channel transmits with signalling system 1.
            image.Bits(image.Channel(6) + 19, 0x3F, 1);
            image.Bits(image.Channel(6) + 20, 0x3F, 1);
            image.Set(604, {6});
            image.Set(image.CallListEntry(1) + 3, {2});
            image.Set(image.CallListEntry(2) + 3, {5});
          }
          if (use.inUse) {
            image.Bits(148, 0x08, 0x08);  // power up on the designated channel
            image.Bits(191, 0x20, 0x20);  // emergency channel revert
            image.Bits(930, 0x80, 0x80);  // auto-acknowledge revert
          }
          LoadImage(saved_, working_, image.Bytes(), type);
          ASSERT_EQ(working_.Validate(0), 1) << ::testing::PrintToString(ValidateWorking());

          C_PERSONALITY_KVTW& p = Blocks(working_);
          if (operation == CHANNELS_DELETED) {
            ASSERT_EQ(p.channelPool->DeleteRange(count, position), 1);
          } else {
            ASSERT_EQ(p.channelPool->InsertCopies(1, 1, position, count, 1), 1);
          }
          p.AdjustChannelReferences(position, count, operation);
          const std::vector<LOGGED> log = ValidateWorking();
          const bool valid = working_.Validate(0) == 1;
          // Renumbering never leaves a field outside its own range.
          EXPECT_FALSE(Names(log, kBlockValuesMessage)) << ::testing::PrintToString(log);
          if (operation == CHANNELS_INSERTED || !use.inUse) {
            // Only the memory channels are checked when nothing else is in
            // use; what they named may be gone.
            for (const LOGGED& m : log) {
              EXPECT_TRUE(m.id == kValidationPassedMessage || m.id == 201 || m.id == 202) << m;
            }
          }
          if (!valid) {
            EXPECT_FALSE(log.empty());
          }
          if (valid) {
            EXPECT_EQ(log, (std::vector<LOGGED>{{kValidationPassedMessage, SEVERITY_INFORMATION, {}}}));
          }
        }
      }
    }
  }
}

TEST_P(RenumberedValidationTest, ADeletedChannelThatOnlyADisabledEntryNamedLeavesAValidCodeplug) {
  const std::int16_t type = GetParam();
  IMAGE image({.radioType = type, .channels = 3});
  image.Set(929, {2});  // auto-acknowledge 1 names channel 3, its revert off
  image.Bits(178, 0x7F, 1);
  image.Bits(179, 0x7F, 1);
  image.Set(151, {1});
  image.Set(192, {1});
  LoadImage(saved_, working_, image.Bytes(), type);
  C_PERSONALITY_KVTW& p = Blocks(working_);
  ASSERT_EQ(p.channelPool->DeleteRange(1, 3), 1);
  p.AdjustChannelReferences(3, 1, CHANNELS_DELETED);
  EXPECT_EQ(working_.Validate(0), 1) << ::testing::PrintToString(ValidateWorking());
}

INSTANTIATE_TEST_SUITE_P(RadioTypes, RenumberedValidationTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace kvt::test
