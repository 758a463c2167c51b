/*
 * Checks the record pools inside a codeplug image: channels, signalling systems and call list
 * entries. In the pooled layout a pointer p puts a header byte at p + 640, the record count at p +
 * 641 and record 1 at p + 642, while the type-one channel table starts at the fixed address 968.
 * Most tests build a layout through the fixture, save the image or the record bytes, make a change
 * and then compare results, addresses and bytes. The pools share one region, so an edit to one can
 * move the others, and records are fetched again after it. A refused edit returns 0, and in some
 * cases also raises an assert that the recorder matches by module and line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dm/layout.h"
#include "tests/dm/pools_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertRecorder;
using test::PoolCodeplug;
using test::PoolTest;
using Bytes = std::vector<std::uint8_t>;

// Asserts are matched by this module name plus a line number, so the numbers expected below must
// follow whatever lines that module reports.
constexpr const char* kModule = "dm/fba_unit";

TEST(PoolKinds, TableGivesMaximumAndStrideAndUnknownKindsRowZero) {
  struct Case {
    std::uint16_t kind, maximum, stride;
  };
  // Strides 24, 23 and 13 are the channel, signalling and call list record sizes used in the
  // address sums below; 20 is the record size of the type-one channel table.
  for (const Case& c : {Case{1, 128, 24}, Case{2, 32, 23}, Case{3, 128, 13}, Case{4, 128, 20}}) {
    EXPECT_EQ(PoolKindRow(c.kind).kind, c.kind);
    EXPECT_EQ(PoolKindRow(c.kind).maximum, c.maximum) << c.kind;
    EXPECT_EQ(PoolKindRow(c.kind).stride, c.stride) << c.kind;
  }
  // 0 and 5 lie just outside the known kinds and 0xFFFF is the largest 16-bit value. The zero row
  // gives a maximum of 0, which leaves such a pool no room for records.
  for (std::uint16_t unknown : {std::uint16_t{0}, std::uint16_t{5}, std::uint16_t{0xFFFF}}) {
    EXPECT_EQ(PoolKindRow(unknown).kind, 0);
    EXPECT_EQ(PoolKindRow(unknown).maximum, 0);
    EXPECT_EQ(PoolKindRow(unknown).stride, 0);
  }
}

TEST_F(PoolTest, PoolWithUnknownKindHasKindZeroAndNoRecords) {
  PoolCodeplug cp;
  // A count byte of 5 is planted so that the empty pool must follow from the unknown kind 9, not
  // from a count of zero.
  cp.Raw().SetByte(969, 5);
  C_CHANNEL_POOL pool(cp.Holder(), 970, 9, &cp.radio.base);
  EXPECT_EQ(pool.Kind(), 0);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(pool.InsertCopies(1, 1, 1, 1, 1), 0);
}

TEST_F(PoolTest, PoolsAreBuiltFromTheirPointersAndCountBytes) {
  PoolCodeplug cp;
  // The arguments are pointer and count pairs for channels, signalling systems and call list, in
  // that order.
  cp.BuildPooled(328, 3, 2000, 2, 3000, 1);
  EXPECT_EQ(cp.channels->Count(), 3);
  EXPECT_EQ(cp.channels->Base(), 970);
  // Record n starts at base + (n - 1) * stride, so channel 3 is two strides of 24 behind 970, at
  // 1018.
  EXPECT_EQ(cp.channels->Get(3)->Address(), 970 + 48);
  EXPECT_EQ(cp.signalling->Base(), 2642);
  EXPECT_EQ(cp.signalling->Get(2)->Address(), 2642 + 23);
  EXPECT_EQ(cp.callList->Count(), 1);
  EXPECT_EQ(cp.callList->Get(1)->Address(), 3642);
  // The area includes the two header bytes, which makes it the distance from one pool's pointer to
  // the next when pools are packed.
  EXPECT_EQ(cp.channels->AreaSize(), 3u * 24 + 2);
  // RecordAddress also answers for number 2 of a pool with one record; it is address arithmetic,
  // unlike Get, which returns null outside the count.
  EXPECT_EQ(cp.callList->RecordAddress(2), 3642u + 13);
}

TEST_F(PoolTest, RecordsAreNumberedFromOne) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 3, 2000, 2, 3000, 1);
  AssertRecorder asserts;
  EXPECT_EQ(cp.channels->Get(3), cp.channels->Get(cp.channels->Count()));
  EXPECT_TRUE(asserts.Calls().empty());
  for (std::uint16_t outside : {std::uint16_t{0}, std::uint16_t{4}, std::uint16_t{200}}) {
    // Cleared on each pass so that the assert found belongs to this number and not to the one
    // before it.
    asserts.Clear();
    EXPECT_EQ(cp.channels->Get(outside), nullptr) << outside;
    EXPECT_TRUE(asserts.Saw(kModule, 250)) << outside;
  }
}

TEST_F(PoolTest, ARelayoutPacksThePoolsBackToBackFromTheChannelPointer) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 3, 2000, 2, 3000, 1);
  const auto channels = PoolCodeplug::AllRecords(*cp.channels);
  const auto systems = PoolCodeplug::AllRecords(*cp.signalling);
  const auto entries = PoolCodeplug::AllRecords(*cp.callList);
  // Marks the final checksum byte, the last of the 4736 image bytes, to show that clearing the
  // tail stops short of it.
  cp.Raw().SetByte(4735, 0x5A);

  // Deleting no signalling system still lays the pools out anew.
  ASSERT_EQ(cp.signalling->DeleteRange(0, 1), 1);

  // The channel pointer is the anchor of the layout and stays; the other two pointers are derived
  // from it.
  EXPECT_EQ(cp.Pointer(142), 328);
  EXPECT_EQ(cp.Raw().GetByte(969), 3);
  EXPECT_EQ(cp.channels->Get(1)->Address(), 970);
  EXPECT_EQ(cp.channels->RecordAddress(3) + 23, 1041u);
  // 328 + 3 * 24 + 2 = 402: the last channel ends at 1041, so the next header starts at 1042,
  // which is 402 + 640.
  EXPECT_EQ(cp.Pointer(144), 402);
  EXPECT_EQ(cp.Raw().GetByte(1043), 2);
  EXPECT_EQ(cp.signalling->Get(1)->Address(), 1044);
  EXPECT_EQ(cp.signalling->RecordAddress(2) + 22, 1089u);
  // 402 + 2 * 23 + 2 = 450, by the same sum with the signalling stride.
  EXPECT_EQ(cp.Pointer(146), 450);
  EXPECT_EQ(cp.Raw().GetByte(1091), 1);
  // The single 13-byte entry fills 1092 to 1104, so the cleared part begins at 1105.
  EXPECT_EQ(cp.callList->Get(1)->Address(), 1092);

  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.channels), channels);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.signalling), systems);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.callList), entries);
  // Each header keeps its first byte.
  EXPECT_EQ(cp.Raw().GetByte(968), 0x10);
  EXPECT_EQ(cp.Raw().GetByte(1042), 0x50);
  EXPECT_EQ(cp.Raw().GetByte(1090), 0x90);
  // Behind the last pool the region is clear; the final checksum stays.
  for (std::uint32_t a = 1105; a <= 4734; ++a) ASSERT_EQ(cp.Raw().GetByte(a), 0) << a;
  EXPECT_EQ(cp.Raw().GetByte(4735), 0x5A);
}

TEST_F(PoolTest, InsertingCopiesOfARunMovesTheOtherPoolsUp) {
  PoolCodeplug cp;
  // 402 and 450 are already the packed pointers for these counts, so any shift seen afterwards
  // comes from the insertion alone.
  cp.BuildPooled(328, 3, 402, 2, 450, 1);
  const auto old = PoolCodeplug::AllRecords(*cp.channels);
  const auto systems = PoolCodeplug::AllRecords(*cp.signalling);
  const auto entries = PoolCodeplug::AllRecords(*cp.callList);

  // Two copies of channels 1-2 in front of channel 2.
  ASSERT_EQ(cp.channels->InsertCopies(2, 1, 2, 2, 1), 1);

  // The arguments are run length, first record of the run, position, number of copies and a mode,
  // where 1 copies records and 2 writes defaults. Two copies of a run of two add four records to
  // the three.
  ASSERT_EQ(cp.channels->Count(), 7);
  // The insertion point lies inside the copied run, so the copies must come from the records as
  // they were before anything moved.
  const std::vector<Bytes> expected = {old[0], old[0], old[1], old[0], old[1], old[1], old[2]};
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.channels), expected);
  EXPECT_EQ(cp.Raw().GetByte(969), 7);
  // The channel count is held twice, in the pool's own count byte and at the radio-wide address,
  // and both must follow an edit.
  EXPECT_EQ(cp.Raw().GetByte(kRadioWideChannelCountAddress), 7);
  // Four new channels of 24 bytes push everything behind them up by 96.
  EXPECT_EQ(cp.Pointer(144), 402 + 96);
  EXPECT_EQ(cp.Pointer(146), 450 + 96);
  EXPECT_EQ(cp.Raw().GetByte(1043 + 96), 2);
  EXPECT_EQ(cp.Raw().GetByte(1091 + 96), 1);
  EXPECT_EQ(cp.signalling->Base(), 1044 + 96);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.signalling), systems);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.callList), entries);
}

TEST_F(PoolTest, DeletingARangeClosesTheGap) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 5, 500, 3, 600, 4);
  const auto old = PoolCodeplug::AllRecords(*cp.callList);
  // The count comes first and the first record second: this removes entries 2 and 3 and keeps 1
  // and 4.
  ASSERT_EQ(cp.callList->DeleteRange(2, 2), 1);
  const std::vector<Bytes> expected = {old[0], old[3]};
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.callList), expected);
  // The count byte is looked up through the new pointer because the call list itself moved from
  // 600 when the pools were packed.
  EXPECT_EQ(cp.Raw().GetByte(cp.Pointer(146) + 641u), 2);
  // Channels are packed first, then systems, then the entries.
  EXPECT_EQ(cp.Pointer(144), 328 + 5 * 24 + 2);
  // 328 + 122 = 450 for the systems, then 450 + 71 = 521 for the entries.
  EXPECT_EQ(cp.Pointer(146), 328 + 5 * 24 + 2 + 3 * 23 + 2);
}

TEST_F(PoolTest, DeletingNoChannelChangesNothing) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 3, 2000, 2, 3000, 1);
  const Bytes image = cp.Image();
  // The channel pool returns success before any new layout, whereas the same call on the
  // signalling pool packs the pools. Pointer 144 therefore stays at 2000 instead of becoming 402.
  EXPECT_EQ(cp.channels->DeleteRange(0, 1), 1);
  EXPECT_EQ(cp.Image(), image);
  EXPECT_EQ(cp.Pointer(144), 2000);
}

TEST_F(PoolTest, FirstRecordOfAnEmptyPoolGetsItsDefaults) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 2, 400, 0, 420, 0);
  // Mode 2 takes no source record, hence first record 0. It is the way to fill an empty pool,
  // which has nothing to copy.
  ASSERT_EQ(cp.callList->InsertCopies(1, 0, 1, 1, 2), 1);
  ASSERT_EQ(cp.callList->Count(), 1);
  // This reference is used only until the next insert, which lays the pools out anew; the last
  // check calls Get again.
  C_CALL_LIST_ENTRY& entry = *cp.callList->Get(1);
  EXPECT_EQ(entry.SignallingType.Value(), 46);
  EXPECT_EQ(entry.CallID.Value(), 0x1111);
  ASSERT_EQ(cp.signalling->InsertCopies(1, 0, 1, 1, 2), 1);
  EXPECT_EQ(cp.signalling->Get(1)->PrimaryID.Value(), 0x1111);
  // The entry moved behind the new system and kept its defaults.
  EXPECT_EQ(cp.Pointer(146), 328 + 2 * 24 + 2 + 23 + 2);
  EXPECT_EQ(cp.callList->Get(1)->CallAlertGRB.Value(), 0x830D);
}

// Every refused change leaves the whole image, the counts and the records as
// they were.
TEST_F(PoolTest, RefusedChangesLeaveTheCodeplugUnchanged) {
  struct Case {
    const char* what;
    std::function<std::int16_t(PoolCodeplug&)> change;
    std::uint16_t assertLine;  // 0: none
  };
  // Starting from 3 channels, 2 systems and 1 entry: 2 + 31 = 33 systems exceed the maximum of 32.
  // 0x8000 copies of a run of two make 0x10000, which is 0 in 16 bits, so the total must be formed
  // in a wider type. Valid positions are 1 to 4. The 120 extra channels pass the limit of 128, but
  // from base 2142 a total of 123 * 24 = 2952 bytes ends far beyond 4734.
  const std::vector<Case> cases = {
      {"more systems than the kind holds",
       [](PoolCodeplug& cp) { return cp.signalling->InsertCopies(1, 1, 1, 31, 1); }, 482},
      {"a count that wraps in 16 bits",
       [](PoolCodeplug& cp) { return cp.channels->InsertCopies(0x8000, 1, 1, 2, 1); }, 482},
      {"position 0", [](PoolCodeplug& cp) { return cp.channels->InsertCopies(1, 1, 0, 1, 1); }, 486},
      {"position beyond count + 1", [](PoolCodeplug& cp) { return cp.channels->InsertCopies(1, 1, 5, 1, 1); },
       486},
      {"a run beyond the last record", [](PoolCodeplug& cp) { return cp.channels->InsertCopies(2, 3, 1, 1, 1); },
       486},
      {"a run from record 0", [](PoolCodeplug& cp) { return cp.channels->InsertCopies(1, 0, 1, 1, 1); }, 486},
      {"defaults into a pool that has records",
       [](PoolCodeplug& cp) { return cp.signalling->InsertCopies(1, 0, 1, 1, 2); }, 0},
      {"a range beyond the last record", [](PoolCodeplug& cp) { return cp.channels->DeleteRange(2, 3); }, 679},
      {"more records than the pool has", [](PoolCodeplug& cp) { return cp.callList->DeleteRange(5, 1); }, 679},
      {"a range from record 0", [](PoolCodeplug& cp) { return cp.channels->DeleteRange(1, 0); }, 679},
      {"pools that no longer fit below the checksum",
       [](PoolCodeplug& cp) { return cp.channels->InsertCopies(1, 1, 1, 120, 1); }, 0},
  };
  for (const Case& c : cases) {
    PoolCodeplug cp;
    cp.BuildPooled(1500, 3, 1700, 2, 1800, 1);
    const Bytes image = cp.Image();
    const auto channels = PoolCodeplug::AllRecords(*cp.channels);
    // Created after the build, so that only asserts raised by the change itself are judged.
    AssertRecorder asserts;
    EXPECT_EQ(c.change(cp), 0) << c.what;
    EXPECT_EQ(cp.Image(), image) << c.what;
    EXPECT_EQ(cp.channels->Count(), 3) << c.what;
    EXPECT_EQ(cp.signalling->Count(), 2) << c.what;
    EXPECT_EQ(cp.callList->Count(), 1) << c.what;
    EXPECT_EQ(PoolCodeplug::AllRecords(*cp.channels), channels) << c.what;
    // A zero is a strict expectation too: that refusal must raise no assert at all.
    if (c.assertLine) {
      EXPECT_TRUE(asserts.Saw(kModule, c.assertLine)) << c.what;
    } else {
      EXPECT_TRUE(asserts.Calls().empty()) << c.what;
    }
  }
}

// Inserting nothing succeeds and changes nothing, even at a position the
// pool does not have (which still asserts).
TEST_F(PoolTest, InsertingNothingSucceedsAndChangesNothing) {
  // With three channels, position 2 is valid while 0 and 9 are not, so the position is still
  // checked when there is nothing to insert.
  for (const std::uint16_t position : {std::uint16_t{2}, std::uint16_t{0}, std::uint16_t{9}}) {
    PoolCodeplug cp;
    cp.BuildPooled(1500, 3, 1700, 2, 1800, 1);
    const Bytes image = cp.Image();
    AssertRecorder asserts;
    EXPECT_EQ(cp.channels->InsertCopies(1, 1, position, 0, 1), 1) << position;
    EXPECT_EQ(cp.Image(), image) << position;
    EXPECT_EQ(cp.channels->Count(), 3) << position;
    EXPECT_EQ(asserts.Saw(kModule, 486), position == 0 || position == 9) << position;
  }
}

TEST_F(PoolTest, PoolsFillTheRegionUpToTheChecksumAndNoFurther) {
  // 128 channels from pointer 328 end at 970 + 3072; the call list can
  // then take entries up to byte 4734.
  PoolCodeplug cp;
  cp.BuildPooled(328, 128, 3500, 0, 3600, 0);
  ASSERT_EQ(cp.callList->InsertCopies(1, 0, 1, 1, 2), 1);
  // Packing puts the call list at pointer 328 + 3074 + 2 = 3404, so entry 1 occupies 4046 to 4058.
  const std::uint32_t last = cp.callList->RecordAddress(1) + 12;  // the entry's last byte
  // (4734 - 4058) / 13 = 52 with no remainder, so 52 more entries end exactly on 4734 and one more
  // must be refused.
  const std::uint32_t room = (4734 - last) / 13;                  // more entries that fit
  EXPECT_EQ(cp.callList->InsertCopies(1, 1, 1, static_cast<std::uint16_t>(room + 1), 1), 0);
  ASSERT_EQ(cp.callList->InsertCopies(1, 1, 1, static_cast<std::uint16_t>(room), 1), 1);
  EXPECT_LE(cp.callList->RecordAddress(cp.callList->Count()) + 12, 4734u);
}

TEST_F(PoolTest, PoolWithoutItsCodeplugRefusesToLayOutAnew) {
  // A private copy: no personality owns its holder.
  test::RadioFixture radio;
  // The pool is given the address of its header, 1040, and reads its count from the second header
  // byte.
  radio.Bytes(1041, {2});
  C_SIGNALLING_POOL pool(&radio.holder, 1040, &radio.base);
  ASSERT_EQ(pool.Count(), 2);
  const Bytes before = radio.Bytes(0, 4736);
  // Both requests are in range for two records, so the refusals come from the missing owner and
  // not from the arguments.
  EXPECT_EQ(pool.InsertCopies(1, 1, 1, 1, 1), 0);
  EXPECT_EQ(pool.DeleteRange(1, 1), 0);
  EXPECT_EQ(radio.Bytes(0, 4736), before);
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(PoolTest, PoolPointerOutsideTheRegionIsRefused) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 1, 400, 0, 420, 0);
  // Pointer 100 would put the header at 740, although the fixed blocks reach up to 967. It is
  // written after the pools are built, so the edit itself has to notice it.
  cp.WritePointer(142, 100);  // the pools would overlap the fixed blocks
  const Bytes image = cp.Image();
  EXPECT_EQ(cp.callList->InsertCopies(1, 0, 1, 1, 2), 0);
  EXPECT_EQ(cp.Image(), image);
}

// Counts and pointers come from a file or the radio.
TEST_F(PoolTest, CountsReadFromTheImageAreCutToWhatThePoolCanHold) {
  struct Case {
    const char* what;
    std::uint16_t pointer;
    std::uint8_t count;
    std::uint16_t expected;
  };
  // Each case meets a different limit. From 500 the records start at 1142 and 128 of them fit
  // easily, so the kind's maximum decides. From 4000 they start at 4642, leaving 93 bytes up to
  // 4734, or seven records of 13. From 4094 they would start at 4736, just past the image.
  for (const Case& c :
       {Case{"above the kind's maximum", 500, 200, 128}, Case{"records past the final checksum", 4000, 126, 7},
        Case{"records beyond the image", 4094, 3, 0}}) {
    PoolCodeplug cp;
    cp.WritePointer(142, 328);
    cp.WritePointer(144, 330);
    cp.WritePointer(146, c.pointer);
    cp.Raw().SetByte(c.pointer + 641u, c.count);
    cp.BuildPools();
    EXPECT_EQ(cp.callList->Count(), c.expected) << c.what;
    // Validation fails even in the last case, where no record is left whose contents could be at
    // fault.
    EXPECT_EQ(cp.callList->ValidateAll(false), 0) << c.what;
    if (c.expected) {
      EXPECT_LE(cp.callList->RecordAddress(c.expected) + 12, 4734u) << c.what;
    }
  }
}

TEST_F(PoolTest, TypeOneTableKeepsTheOptionBoardDataOfTheRadio) {
  UseRadioType(1);
  PoolCodeplug cp;
  // Storing the low byte of each address makes a shift by even one byte show up. The range starts
  // right behind the table, whose 128 records of 20 bytes end at 3527.
  for (std::uint32_t a = 3528; a <= 3592; ++a) cp.Raw().SetByte(a, static_cast<std::uint8_t>(a));
  cp.Raw().SetByte(967, 0x77);  // the multicall block's last byte
  cp.BuildTable(3);
  const auto old = PoolCodeplug::AllRecords(*cp.channels);

  // Puts two copies of channel 3 in front of channel 1.
  ASSERT_EQ(cp.channels->InsertCopies(1, 3, 1, 2, 1), 1);
  EXPECT_EQ(cp.channels->Count(), 5);
  // The table has no pointer and does not move; its count is kept at the radio-wide address only.
  EXPECT_EQ(cp.channels->Base(), 968);
  EXPECT_EQ(cp.Raw().GetByte(kRadioWideChannelCountAddress), 5);
  const std::vector<Bytes> expected = {old[2], old[2], old[0], old[1], old[2]};
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.channels), expected);
  // Removes the first four of the five channels, which leaves the old channel 3 as record 1.
  ASSERT_EQ(cp.channels->DeleteRange(4, 1), 1);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.channels), std::vector<Bytes>{old[2]});

  for (std::uint32_t a = 3528; a <= 3592; ++a) ASSERT_EQ(cp.Raw().GetByte(a), static_cast<std::uint8_t>(a)) << a;
  EXPECT_EQ(cp.Raw().GetByte(967), 0x77);
  // Record 1 fills 968 to 987; the slots vacated behind it must be zeroed up to the option board
  // data.
  for (std::uint32_t a = 988; a < 3528; ++a) ASSERT_EQ(cp.Raw().GetByte(a), 0) << a;
}

TEST_F(PoolTest, TypeOneTableHoldsAtMost128Channels) {
  UseRadioType(1);
  PoolCodeplug cp;
  cp.BuildTable(127);
  AssertRecorder asserts;
  // 127 + 2 = 129 is one too many, while the single insert below reaches exactly 128. Its position
  // 128 is count + 1, which appends.
  EXPECT_EQ(cp.channels->InsertCopies(1, 1, 1, 2, 1), 0);
  EXPECT_TRUE(asserts.Saw(kModule, 482));
  ASSERT_EQ(cp.channels->InsertCopies(1, 1, 128, 1, 1), 1);
  // 968 + 127 * 20 + 19 = 3527, the last byte in front of the option board data.
  EXPECT_EQ(cp.channels->RecordAddress(128) + 19, 3527u);
}

TEST_F(PoolTest, AssignTakesOverTheOtherCodeplugsPoolAndCounts) {
  PoolCodeplug source;
  source.BuildPooled(328, 2, 500, 2, 700, 3);
  PoolCodeplug target;
  target.BuildPooled(328, 2, 500, 1, 900, 1);
  AssertRecorder asserts;
  target.callList->Assign(*source.callList);
  // Here both the pointers (900 and 700) and the counts (1 and 3) differ, and both asserts appear.
  // For the signalling pools below only the counts differ, and 146 stays silent. Neither assert
  // stops the assignment.
  EXPECT_TRUE(asserts.Saw(kModule, 146));
  EXPECT_TRUE(asserts.Saw(kModule, 149));
  EXPECT_EQ(target.callList->Count(), 3);
  EXPECT_EQ(target.callList->Base(), 700 + 642);
  EXPECT_EQ(target.Raw().GetByte(900 + 641), 1);  // the old count byte is not the pool's any more
  // The count element has moved with the pool and now refers to the count byte of the new
  // location, 700 + 641.
  EXPECT_EQ(target.callList->CountElement().Value(), 3);
  EXPECT_EQ(target.callList->Equals(*source.callList), 1);
  EXPECT_EQ(PoolCodeplug::AllRecords(*target.callList), PoolCodeplug::AllRecords(*source.callList));

  asserts.Clear();
  target.signalling->Assign(*source.signalling);
  EXPECT_FALSE(asserts.Saw(kModule, 146));
  EXPECT_TRUE(asserts.Saw(kModule, 149));
  EXPECT_EQ(target.Raw().GetByte(500 + 641), 2);
  EXPECT_EQ(target.signalling->Equals(*source.signalling), 1);
}

TEST_F(PoolTest, AssignFromItselfOrWithoutHolderChangesNothing) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 2, 500, 2, 700, 3);
  const Bytes image = cp.Image();
  cp.callList->Assign(*cp.callList);
  EXPECT_EQ(cp.Image(), image);
  EXPECT_EQ(cp.callList->Count(), 3);

  // With a null holder there is no image to write to, so Assign must assert and leave the pool
  // empty.
  C_CALL_LIST_POOL orphan(nullptr, 1000, nullptr);
  AssertRecorder asserts;
  orphan.Assign(*cp.callList);
  EXPECT_TRUE(asserts.Saw(kModule, 166));
  EXPECT_EQ(orphan.Count(), 0);
}

TEST_F(PoolTest, EqualsComparesCountsThenRecords) {
  PoolCodeplug a;
  a.BuildPooled(328, 1, 400, 2, 500, 2);
  PoolCodeplug b;
  b.BuildPooled(328, 1, 400, 2, 500, 2);
  EXPECT_EQ(a.callList->Equals(*b.callList), 1);
  b.callList->Get(2)->CallID.Set(0x4242);
  EXPECT_EQ(a.callList->Equals(*b.callList), 0);
  // Undoes the one compared difference, so that the spare field changed next is the only one left.
  b.callList->Get(2)->CallID.CopyValue(a.callList->Get(2)->CallID);
  b.callList->Get(2)->EntrySpare5.Set(0x99);  // not compared
  EXPECT_EQ(a.callList->Equals(*b.callList), 1);
  // Drops the last entry; the remaining one still matches, so the count alone makes the pools
  // unequal.
  ASSERT_EQ(b.callList->DeleteRange(1, 2), 1);
  EXPECT_EQ(a.callList->Equals(*b.callList), 0);
}

TEST_F(PoolTest, DumpWritesTheCountThenEveryRecord) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 1, 400, 0, 500, 0);
  std::ostringstream empty;
  cp.callList->Dump(empty);
  EXPECT_EQ(empty.str(), "No of records = 0\n\n");

  ASSERT_EQ(cp.callList->InsertCopies(1, 0, 1, 1, 2), 1);
  // The second entry is a copy of the first, which lets one expected text serve for both.
  ASSERT_EQ(cp.callList->InsertCopies(1, 1, 2, 1, 1), 1);
  std::ostringstream dump;
  cp.callList->Dump(dump);
  // Values are printed in decimal: 4369 is the default 0x1111 and 33549 is 0x830D. The tab after
  // MiddleDigit is part of the output and must be matched exactly.
  const std::string entry =
      "SignallingType     = 46\nLeftDigit          = 1\nMiddleDigit       \t= 1\nRightDigit         = 1\n"
      "RevertChannel      = 0\nACKExpected        = 1\nSignallingIndex    = 1\nCallAlertGRB       = 33549\n"
      "SelCallGRB         = 32789\nCallID             = 4369\n";
  EXPECT_EQ(dump.str(), "No of records = 2\n\n" + entry + "\n" + entry + "\n");
}

TEST_F(PoolTest, AdjustReferencesAfterDeletingSignallingSystems) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 6, 500, 5, 700, 6);
  const std::vector<std::int32_t> stored = {1, 2, 3, 4, 5, 1};
  for (std::uint16_t i = 1; i <= 6; ++i) {
    cp.callList->Get(i)->SignallingIndex.Set(stored[i - 1u]);
    cp.channels->Get(i)->TxSignallingIndex.Set(stored[i - 1u]);
    // Channel 6 gets 0 here to show that a reference to no system stays 0 and is not shifted.
    cp.channels->Get(i)->RxSignallingIndex.Set(i == 6 ? 0 : stored[i - 1u]);
  }
  ASSERT_EQ(cp.signalling->DeleteRange(2, 2), 1);
  // Deleting does not renumber references by itself, so this call has to follow it. The last
  // argument is 1 after a deletion and 0 after an insertion.
  cp.signalling->AdjustReferences(2, 2, 1);

  // Systems 2 and 3 are gone, so 4 becomes 2 and 5 becomes 3. Entries that named a deleted system
  // fall back to system 1, while channels fall back to 0.
  const std::vector<std::int32_t> entries = {1, 1, 1, 2, 3, 1};
  const std::vector<std::int32_t> tx = {1, 0, 0, 2, 3, 1};
  const std::vector<std::int32_t> rx = {1, 0, 0, 2, 3, 0};
  for (std::uint16_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(cp.callList->Get(i)->SignallingIndex.Value(), entries[i - 1u]) << i;
    EXPECT_EQ(cp.channels->Get(i)->TxSignallingIndex.Value(), tx[i - 1u]) << i;
    EXPECT_EQ(cp.channels->Get(i)->RxSignallingIndex.Value(), rx[i - 1u]) << i;
  }
}

TEST_F(PoolTest, AdjustReferencesAfterInsertingSignallingSystems) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 4, 500, 3, 700, 4);
  for (std::uint16_t i = 1; i <= 4; ++i) {
    cp.callList->Get(i)->SignallingIndex.Set(i);
    cp.channels->Get(i)->TxSignallingIndex.Set(i - 1);
  }
  // Two copies of system 1 go in front of system 2, so the old systems 2 and 3 become 4 and 5.
  ASSERT_EQ(cp.signalling->InsertCopies(1, 1, 2, 2, 1), 1);
  cp.signalling->AdjustReferences(2, 2, 0);
  // Only references at or above the insertion position move up by two. The index 4 becomes 6
  // although there were just three systems, so it is shifted without regard to the count.
  const std::vector<std::int32_t> entries = {1, 4, 5, 6};
  const std::vector<std::int32_t> tx = {0, 1, 4, 5};
  for (std::uint16_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(cp.callList->Get(i)->SignallingIndex.Value(), entries[i - 1u]) << i;
    EXPECT_EQ(cp.channels->Get(i)->TxSignallingIndex.Value(), tx[i - 1u]) << i;
  }
}

TEST_F(PoolTest, SnapshotRebuildMovesAPoolAndItsPointer) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 1, 1000, 2, 1200, 1);
  const auto systems = PoolCodeplug::AllRecords(*cp.signalling);
  cp.signalling->RebuildFromSnapshot(2000);  // without a snapshot: nothing
  EXPECT_EQ(cp.Pointer(144), 1000);
  // The snapshot has to be taken before the rebuild and is used up by it; another move needs a new
  // one.
  cp.signalling->TakeSnapshot();
  EXPECT_TRUE(cp.signalling->HasSnapshot());
  cp.signalling->RebuildFromSnapshot(2000);
  EXPECT_FALSE(cp.signalling->HasSnapshot());
  // The argument is a pointer value, not an address: 2000 gives the count byte at 2641 and record
  // 1 at 2642.
  EXPECT_EQ(cp.Pointer(144), 2000);
  EXPECT_EQ(cp.signalling->Base(), 2642);
  EXPECT_EQ(cp.Raw().GetByte(2641), 2);
  EXPECT_EQ(PoolCodeplug::AllRecords(*cp.signalling), systems);
}

TEST(PoolDirectory, ValidatesItsPointersAndCopiesOnlyThem) {
  C_CODEPLUG_IMAGE a;
  C_CODEPLUG_IMAGE b;
  C_POOL_DIRECTORY mine(&a);
  C_POOL_DIRECTORY theirs(&b);
  mine.ChannelPoolPointer.Set(328);
  // 4095 is the largest value accepted. This is a range check only: records there would start at
  // 4737, behind the image, and the pool's own count limit deals with that.
  mine.SignallingPoolPointer.Set(4095);
  mine.CallListPoolPointer.Set(700);
  EXPECT_EQ(mine.Validate(false), 1);
  mine.SignallingPoolPointer.Set(4096);
  EXPECT_EQ(mine.Validate(false), 0);

  theirs.Count1.Set(2);
  theirs.ChannelPoolPointer.Set(400);
  theirs.SignallingPoolPointer.Set(500);
  theirs.CallListPoolPointer.Set(600);
  mine.CopyFrom(theirs);
  EXPECT_EQ(mine.ChannelPoolPointer.Value(), 400);
  EXPECT_EQ(mine.SignallingPoolPointer.Value(), 500);
  EXPECT_EQ(mine.CallListPoolPointer.Value(), 600);
  // The other directory holds 2 here; a copy takes over the three pointers and leaves this field
  // alone.
  EXPECT_EQ(mine.Count1.Value(), 0);
  // Pointers are stored high byte first: 400 is 0x0190, so byte 142 holds 0x01.
  EXPECT_EQ(a.GetRawData()->GetByte(142), 400 >> 8);
}

// Frequency codes that read back as they are (the patterns give codes far
// outside any band).
void PlainFrequencies(C_CHANNEL_POOL& pool) {
  C_RAW_DATA& raw = *pool.Holder()->GetRawData();
  for (std::uint16_t i = 1; i <= pool.Count(); ++i) {
    // Bytes 14 to 17 of each record are overwritten directly in the raw data, without passing
    // through the field conversion.
    std::uint32_t at = pool.RecordAddress(i) + 14;
    for (std::uint8_t b : {std::uint8_t{0x00}, std::uint8_t{0x10}, std::uint8_t{0x80}, std::uint8_t{0x08}}) {
      raw.SetByte(at++, b);
    }
  }
}

TEST_F(PoolTest, ChannelPoolAssignTakesOverCountByteAndRadioWideCount) {
  PoolCodeplug source;
  source.BuildPooled(400, 3, 1000, 0, 1100, 0);
  // Equals is expected to hold after Assign, so the source codes must survive being read and
  // written back.
  PlainFrequencies(*source.channels);
  source.Raw().SetByte(kRadioWideChannelCountAddress, 3);
  PoolCodeplug target;
  target.BuildPooled(328, 1, 1000, 0, 1100, 0);
  target.channels->Assign(*source.channels);
  EXPECT_EQ(target.channels->Count(), 3);
  // The target gives up its own pointer 328 and takes the source's: 400 + 642 = 1042.
  EXPECT_EQ(target.channels->Base(), 1042);
  EXPECT_EQ(target.channels->CountElement().Address(), 1041);
  EXPECT_EQ(target.Raw().GetByte(1041), 3);
  EXPECT_EQ(target.channels->Equals(*source.channels), 1);

  // The pooled codeplugs above are not used again after the radio type changes.
  UseRadioType(1);
  PoolCodeplug table;
  table.BuildTable(4);
  PlainFrequencies(*table.channels);
  PoolCodeplug copy;
  copy.BuildTable(1);
  copy.channels->Assign(*table.channels);
  EXPECT_EQ(copy.channels->Count(), 4);
  EXPECT_EQ(copy.Raw().GetByte(kRadioWideChannelCountAddress), 4);
  EXPECT_EQ(copy.Raw().GetByte(967), 0);  // no count byte in front of the table
  EXPECT_EQ(copy.channels->Equals(*table.channels), 1);
}

// A channel frequency on the 6.25 kHz raster that is also a multiple of
// 25 kHz reads the same through either code; moving records by their values
// would rewrite it on the 5 kHz raster. Moves keep the bytes.
TEST_F(PoolTest, MovedChannelsKeepTheirFrequencyCodes) {
  PoolCodeplug cp;
  cp.BuildPooled(328, 2, 1000, 0, 1100, 0);
  // Bytes 14 and 15 of channel 2, whose record starts at 994.
  cp.Raw().SetByte(970 + 24 + 14, 0x80);
  cp.Raw().SetByte(970 + 24 + 15, 0x04);
  ASSERT_EQ(cp.channels->InsertCopies(1, 2, 1, 1, 1), 1);
  // Record 1 is the new copy and record 3 is the original, moved up by one, so both copying and
  // shifting are checked.
  for (std::uint16_t number : {std::uint16_t{1}, std::uint16_t{3}}) {
    const auto bytes = PoolCodeplug::RecordBytes(*cp.channels, number);
    EXPECT_EQ(bytes[14], 0x80) << number;
    EXPECT_EQ(bytes[15], 0x04) << number;
  }
}

}  // namespace
}  // namespace kvt
