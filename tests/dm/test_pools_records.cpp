/*
 * Checks single call-list entries and signalling systems, and then the call-list pool, against
 * bytes written by hand. A record is laid over an address in a radio image, so setting a field
 * changes the image, and the tests read either side. Validate on a record looks at field ranges
 * alone, while rules that compare fields or pools have checks of their own; the pool's Validate
 * covers both and logs what fails. The type chosen with UseRadioType decides which fields of a
 * system count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/calllist.h"
#include "dm/layout.h"
#include "dm/sigsys.h"
#include "tests/dm/pools_fixture.h"

namespace kvt {
namespace {

using test::PoolCodeplug;
using test::PoolTest;
using test::RadioFixture;

constexpr std::uint16_t kAt = 2000;

// Flattens a log into pairs of message identifier and integer arguments, in log order, so that a
// whole log can be compared at once. Severities are appended to the second vector when one is
// given.
std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>> Log(
    const C_VALIDATION_LOG& log, std::vector<std::uint16_t>* severities = nullptr) {
  std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>> out;
  for (const auto& record : log.Records()) {
    std::vector<std::int16_t> arguments;
    for (const auto& argument : record.Arguments().Items()) arguments.push_back(argument.Integer());
    out.emplace_back(record.Identifier(), arguments);
    if (severities) severities->push_back(record.Severity());
  }
  return out;
}

// ---- Call-list entries ------------------------------------------------------

// Bytes of an entry: type 40, digits A 5 3 (spare 12), revert channel 7,
// call flag and ACK expected set, system 5, spares 0x55 0x66, GRBs 0x830D
// and 42, call id 0xE100.
const std::initializer_list<std::uint8_t> kEntryBytes = {40,   0xA5, 0x3C, 7,    0xC5, 0x55, 0x66,
                                                         0x83, 0x0D, 0x00, 0x2A, 0xE1, 0x00};

// The call flag and the spares are in the bytes but not in the dump. Words are stored high byte
// first: 0x83 0x0D is shown as 33549 and 0xE1 0x00 as 57600.
TEST_F(PoolTest, CallListEntryDumpsItsTenLabelledFields) {
  RadioFixture radio;
  radio.Bytes(kAt, kEntryBytes);
  C_CALL_LIST_ENTRY entry(&radio.holder, kAt);
  std::ostringstream dump;
  entry.Dump(dump, 9);
  EXPECT_EQ(dump.str(),
            "SignallingType     = 40\n"
            "LeftDigit          = 10\n"
            "MiddleDigit       \t= 5\n"
            "RightDigit         = 3\n"
            "RevertChannel      = 7\n"
            "ACKExpected        = 1\n"
            "SignallingIndex    = 5\n"
            "CallAlertGRB       = 33549\n"
            "SelCallGRB         = 42\n"
            "CallID             = 57600\n");
}

TEST_F(PoolTest, CallListEntryDefaultsLeaveTheUnlabelledFieldsAlone) {
  RadioFixture radio;
  // The bits set beforehand mark what the defaults must keep: spare 0x0F beside the right digit
  // gives 0x1F, and call flag 0x80 gives 0xC1 with the ACK bit and system 1. The last byte, 0x77,
  // lies behind the 13-byte entry and must not change.
  radio.Bytes(kAt, {0, 0, 0x0F, 0, 0x80, 0xAA, 0xAA, 0, 0, 0, 0, 0, 0, 0x77});
  C_CALL_LIST_ENTRY entry(&radio.holder, kAt);
  entry.SetDefaults();
  EXPECT_EQ(radio.Bytes(kAt, 14), (std::vector<std::uint8_t>{46, 0x11, 0x1F, 0, 0xC1, 0xAA, 0xAA, 0x83, 0x0D, 0x80,
                                                             0x15, 0x11, 0x11, 0x77}));
  EXPECT_EQ(entry.Validate(false), 1);
}

TEST_F(PoolTest, CallListEntryValidatesItsLabelledFieldsOnly) {
  struct Case {
    const char* what;
    std::uint16_t offset;
    std::uint8_t byte;
    std::int16_t valid;
  };
  // Byte 4 is shared: 0x80 is the call flag, 0x40 ACK expected and the low six bits the system. So
  // 0x61 is system 33 and refused, while 0xE0 is system 32 and accepted.
  for (const Case& c :
       {Case{"type below 33", 0, 32, 0}, Case{"type above 46", 0, 47, 0}, Case{"type 33", 0, 33, 1},
        Case{"revert channel 129", 3, 129, 0}, Case{"revert channel 128", 3, 128, 1}, Case{"system 0", 4, 0x40, 0},
        Case{"system 33", 4, 0x61, 0}, Case{"system 32 with the call flag", 4, 0xE0, 1}}) {
    RadioFixture radio;
    radio.Bytes(kAt, kEntryBytes);
    radio.Bytes(static_cast<std::uint16_t>(kAt + c.offset), {c.byte});
    C_CALL_LIST_ENTRY entry(&radio.holder, kAt);
    EXPECT_EQ(entry.Validate(false), c.valid) << c.what;
  }
}

TEST_F(PoolTest, AcknowledgementIsNotExpectedOfBroadcastIdentities) {
  struct Case {
    std::int32_t callId;
    std::int32_t ack;
    std::int16_t passes;
  };
  RadioFixture radio;
  C_CALL_LIST_ENTRY entry(&radio.holder, kAt);
  // Broadcast identities are 0xFFFF and 0xE000 to 0xEFFF; the neighbours 0xDFFF, 0xF000 and 0xFFFE
  // are ordinary. With no acknowledgement expected the rule passes for broadcast identities too.
  for (const Case& c :
       {Case{0xFFFF, 1, 0}, Case{0xFFFF, 0, 1}, Case{0xE000, 1, 0}, Case{0xEFFF, 1, 0}, Case{0xE123, 0, 1},
        Case{0xDFFF, 1, 1}, Case{0xF000, 1, 1}, Case{0xFFFE, 1, 1}, Case{0x1111, 1, 1}}) {
    entry.CallID.Set(c.callId);
    entry.ACKExpected.Set(c.ack);
    EXPECT_EQ(entry.CheckAckExpected(), c.passes) << std::hex << c.callId << " ack " << c.ack;
  }
}

TEST_F(PoolTest, EntryRulesCompareWithTheCodeplugsPools) {
  PoolCodeplug cp;
  // Five channels, three systems and one entry, so channel 6 and system 4 are the first without a
  // record.
  cp.BuildPooled(328, 5, 500, 3, 700, 1);
  C_CALL_LIST_ENTRY& entry = *cp.callList->Get(1);
  entry.SetDefaults();
  entry.SignallingIndex.Set(3);
  EXPECT_EQ(entry.CheckSignallingIndex(), 1);
  entry.SignallingIndex.Set(4);
  // System 4 is inside the field's own range of 1 to 32, so Validate passes and only the
  // comparison with the pool fails.
  EXPECT_EQ(entry.Validate(false), 1);
  EXPECT_EQ(entry.CheckSignallingIndex(), 0);
  for (std::int32_t channel : {0, 5}) {
    entry.RevertChannel.Set(channel);
    EXPECT_EQ(entry.CheckRevertChannel(), 1) << channel;
  }
  entry.RevertChannel.Set(6);
  EXPECT_EQ(entry.CheckRevertChannel(), 0);
}

TEST_F(PoolTest, EntryRulesOfAPrivateCopyWithoutPersonalityPass) {
  RadioFixture radio;  // an editing window's holder: no pools are known
  radio.Bytes(kAt, kEntryBytes);
  C_CALL_LIST_ENTRY entry(&radio.holder, kAt);
  // These are the highest values the fields allow, yet both rules pass, since there are no counts
  // to compare with. The last check fails because the bytes expect an acknowledgement from 0xE100.
  entry.RevertChannel.Set(128);
  entry.SignallingIndex.Set(32);
  EXPECT_EQ(entry.CheckSignallingIndex(), 1);
  EXPECT_EQ(entry.CheckRevertChannel(), 1);
  EXPECT_EQ(entry.CheckAckExpected(), 0);  // needs nothing but the entry
}

TEST_F(PoolTest, EntriesThatDifferOnlyInSparesAreEqualAndAssignCopiesEverything) {
  RadioFixture a;
  RadioFixture b;
  a.Bytes(kAt, kEntryBytes);
  b.Bytes(kAt, kEntryBytes);
  C_CALL_LIST_ENTRY mine(&a.holder, kAt);
  C_CALL_LIST_ENTRY theirs(&b.holder, kAt);
  // Equality leaves out the call flag as well as the spares, but Assign copies them, so the images
  // match byte for byte afterwards.
  theirs.EntrySpare5.Set(0x12);
  theirs.EntrySpare2.Set(1);
  theirs.CallFlag.Set(0);
  EXPECT_EQ(mine.Equals(theirs), 1);
  theirs.SelCallGRB.Set(43);
  EXPECT_EQ(mine.Equals(theirs), 0);
  mine.Assign(theirs);
  EXPECT_EQ(a.Bytes(kAt, 13), b.Bytes(kAt, 13));
}

TEST_F(PoolTest, CallListPoolReportsEachRuleThenTheEntryNumber) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 2, 500, 1, 700, 3);
  for (std::uint16_t i = 1; i <= 3; ++i) {
    C_CALL_LIST_ENTRY& entry = *cp.callList->Get(i);
    entry.SetDefaults();
    entry.CallID.Set(0x1234);
  }
  // Entry 1: an acknowledgement from a broadcast identity, a second system.
  cp.callList->Get(1)->CallID.Set(0xFFFF);
  cp.callList->Get(1)->SignallingIndex.Set(2);
  // Entry 3: a bad type and a revert channel beyond the two channels.
  cp.callList->Get(3)->SignallingType.Set(0);
  cp.callList->Get(3)->RevertChannel.Set(3);

  C_VALIDATION_LOG log;
  std::vector<std::uint16_t> severities;
  EXPECT_EQ(cp.callList->Validate(log, false), 0);
  using Entries = std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>>;
  // Entry 1 breaks two rules: their messages come first, then 406 with the entry number. Entry 2
  // adds nothing. Entry 3 has two wrong fields but one message before its 406. Rule messages have
  // severity 1, the closing ones 3.
  EXPECT_EQ(Log(log, &severities), (Entries{{408, {}}, {413, {}}, {406, {1}}, {412, {}}, {406, {3}}}));
  EXPECT_EQ(severities, (std::vector<std::uint16_t>{1, 1, 3, 1, 3}));

  // Only the values at fault are replaced, with 33 as the lowest type and 2 as the last channel of
  // this codeplug.
  cp.callList->Get(1)->CallID.Set(0x1234);
  cp.callList->Get(1)->SignallingIndex.Set(1);
  cp.callList->Get(3)->SignallingType.Set(33);
  cp.callList->Get(3)->RevertChannel.Set(2);
  C_VALIDATION_LOG clean;
  EXPECT_EQ(cp.callList->Validate(clean, false), 1);
  EXPECT_EQ(clean.First(), nullptr);
}

// ---- Signalling systems -----------------------------------------------------

// Bytes of a system: 37, keyup 2 with ack pretime 5, DOS holdoff 10, PTT
// pretime 3, retry wait 2, flags 1 1 0 1 and call type 3, flags 1 0 1 and
// retry duration 7, spares, ids 0x1234 and 0xE123, spare, DOS enable with
// coast time 6, 0x8001, polite time 20, SC decode tone with preamble 10,
// spares.
const std::initializer_list<std::uint8_t> kSystemBytes = {0x25, 0x85, 10,   3,    2,    0xD3, 0xA7, 0xEE,
                                                          0xDD, 0x12, 0x34, 0xE1, 0x23, 0xCC, 0x86, 0x80,
                                                          0x01, 20,   0x4A, 1,    2,    3,    4};

// Several fields are shown converted, not as stored: DOS holdoff 10 gives 80, PTT pretime 3 gives
// 48, ack pretime 5 gives 165 and polite time 20 gives 21.
std::string SystemDump(bool withCallType) {
  return std::string(
             "SignallingSystem       = 37\n"
             "KeyupMode       \t    = 2\n"
             "AckPretime             = 165\n"
             "DOSHoldoff             = 80\n"
             "PTTPretime             = 48\n"
             "FixedRetryWaitTime     = 132\n"
             "Sidetone               = 1\n"
             "ShortSidetone          = 0\n"
             "PostPTT_ID             = 1\n") +
         (withCallType ? "CallType               = 3\n" : "") +
         "DecodeDisplay          = 1\n"
         "Console                = 0\n"
         "CallReminder           = 1\n"
         "RetryDuration_M        = 7\n"
         "PrimaryID              = 4660\n"
         "VariableID             = 57635\n"
         "DOSEnable              = 1\n"
         "DOSBoth                = 0\n"
         "DOSCoastTime           = 48\n"
         "ReqFuncSubRegister     = 32769\n"
         "PolitePatientTime      = 21\n"
         "CADecodeTone           = 0\n"
         "SCDecodeTone           = 1\n"
         "PreambleBitSyncNo      = 10\n";
}

TEST_F(PoolTest, SignallingSystemDumpsItsFieldsWithCallTypeOnlyInTypeTwo) {
  for (std::int16_t type : {std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
    UseRadioType(type);
    RadioFixture radio;
    radio.Bytes(kAt, kSystemBytes);
    C_SIGNALLING_SYSTEM system(&radio.holder, kAt);
    std::ostringstream dump;
    system.Dump(dump, 1);
    EXPECT_EQ(dump.str(), SystemDump(type == 2)) << "type " << type;
    EXPECT_EQ(system.Validate(false), 1) << "type " << type;
  }
}

TEST_F(PoolTest, SignallingSystemChecksCallTypeOnlyInTypeTwo) {
  RadioFixture radio;
  radio.Bytes(kAt, kSystemBytes);
  C_SIGNALLING_SYSTEM system(&radio.holder, kAt);
  system.CallType.Set(5);
  // The system was built before the type is chosen, so the type has to be looked up on each call
  // and not kept from construction.
  UseRadioType(2);
  EXPECT_EQ(system.Validate(false), 0);
  UseRadioType(3);
  EXPECT_EQ(system.Validate(false), 1);
}

TEST_F(PoolTest, SignallingSystemIdentitiesHaveTheirRanges) {
  struct Case {
    std::int32_t primary, variable;
    std::int16_t valid;
  };
  RadioFixture radio;
  radio.Bytes(kAt, kSystemBytes);
  C_SIGNALLING_SYSTEM system(&radio.holder, kAt);
  // PrimaryID runs from 1 to 57070, which is 0xDEEE, and VariableID from 0xE000 to 0xEEEE. Each
  // refused pair has just one value out of range, so the refusal can be put down to it.
  for (const Case& c : {Case{0, 0xE000, 0}, Case{57071, 0xE000, 0}, Case{1, 0xE000, 1}, Case{57070, 0xEEEE, 1},
                        Case{0x1111, 0xDFFF, 0}, Case{0x1111, 0xEEEF, 0}}) {
    system.PrimaryID.Set(c.primary);
    system.VariableID.Set(c.variable);
    EXPECT_EQ(system.Validate(false), c.valid) << c.primary << " " << std::hex << c.variable;
  }
}

TEST_F(PoolTest, SignallingSystemDefaultsAreShownValuesOnTheScale) {
  for (std::int16_t type : {std::int16_t{2}, std::int16_t{3}}) {
    UseRadioType(type);
    RadioFixture radio;
    C_SIGNALLING_SYSTEM system(&radio.holder, kAt);
    system.SetDefaults();
    // Value gives the shown number, the image the stored one: a holdoff of 8 is stored as 1, a PTT
    // pretime of 16 as 1 and a coast time of 16 as 2, which with the DOS enable bit makes 0x82.
    EXPECT_EQ(system.AckPretime.Value(), 0);
    EXPECT_EQ(system.DOSHoldoff.Value(), 8);
    EXPECT_EQ(system.PTTPretime.Value(), 16);
    EXPECT_EQ(system.DOSCoastTime.Value(), 16);
    EXPECT_EQ(radio.Bytes(kAt, 5), (std::vector<std::uint8_t>{46, 0x40, 1, 1, 0}));
    EXPECT_EQ(radio.Raw().GetByte(kAt + 14u), 0x82);
    EXPECT_EQ(system.SystemFlag.Value(), type == 3 ? 1 : 0) << type;
    EXPECT_EQ(system.PrimaryID.Value(), 0x1111);
    EXPECT_EQ(system.VariableID.Value(), 0xE000);
    EXPECT_EQ(system.ReqFuncSubRegister.Value(), 0x8000);
    EXPECT_EQ(system.Validate(false), 1) << type;
  }
}

TEST_F(PoolTest, SignallingSystemsCompareWhatTheRadioTypeUses) {
  RadioFixture a;
  RadioFixture b;
  a.Bytes(kAt, kSystemBytes);
  b.Bytes(kAt, kSystemBytes);
  C_SIGNALLING_SYSTEM mine(&a.holder, kAt);
  C_SIGNALLING_SYSTEM theirs(&b.holder, kAt);
  // Of the two types tried, CallType counts in type 2 alone and SystemFlag in type 3 alone; spare
  // 13 counts in neither. At the last comparison the flags still differ, and type 2 calls the
  // systems equal.
  theirs.SystemSpare13.Set(0);
  theirs.CallType.Set(1);
  UseRadioType(2);
  EXPECT_EQ(mine.Equals(theirs), 0);
  UseRadioType(3);
  EXPECT_EQ(mine.Equals(theirs), 1);
  theirs.SystemFlag.Set(0);
  EXPECT_EQ(mine.Equals(theirs), 0);
  UseRadioType(2);
  theirs.CallType.Set(3);
  EXPECT_EQ(mine.Equals(theirs), 1);

  theirs.PolitePatientTime.Set(100);
  // Type 2 ignores the flag and the spare when comparing, yet the copy must carry all 23 bytes.
  mine.Assign(theirs);
  EXPECT_EQ(a.Bytes(kAt, 23), b.Bytes(kAt, 23));
}

}  // namespace
}  // namespace kvt
