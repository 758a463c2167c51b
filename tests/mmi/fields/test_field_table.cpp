// The field table's lookups and texts, the spin fields' stepping rules, the
// binders' value conversions and the tuning-field table.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "mmi/fields/field_table.h"
#include "platform/variant.h"
#include "tests/support/qm230_image.h"

namespace kvt {
namespace {

// Checks the field table and the plain functions around it without a window or a control. Lookups
// by name or id answer a failure with one shared empty row instead of null, so callers can read
// the result without a test. The stepping, range and conversion functions take all they need as
// arguments and are checked with tables of numbers. The field table and the codeplugs are shared
// by the whole program, so tests that write to them reset or rebind them. Which named rows exist
// depends on the variant being built.
TEST(FieldTable, LookupsThatFailGiveTheEmptyRow) {
  // The names fail for different reasons: a wrong prefix, no prefix, an unknown name, a prefix
  // with nothing after it, an empty string, and lower case, since the lookup minds case.
  for (const char* name : {"WFP_MIC_VOL", "MIC_VOL", "WFI_NO_SUCH_FIELD", "WFI_", "", "WFI_mic_vol"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FindField(name)->kind, kFieldNone);
    EXPECT_EQ(FindField(name), EmptyFieldRow());
  }
  EXPECT_EQ(FindField(nullptr)->kind, kFieldNone);
  // These ids lie just outside the valid ranges: below zero, one past the static rows, and on
  // either side of the dynamic rows 32000 to 32009.
  for (std::int32_t id : {-1, kStaticFieldRows, 31999, 32010, 65535}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(FieldEntryById(id), EmptyFieldRow());
  }
}

TEST(FieldTable, TheEmptyRowForgetsWhatACallerWroteIntoIt) {
  // The empty row can be written to, and every failed lookup returns the same one. It is cleared
  // when it is handed out again, so kind and caption written here do not reach the next caller. A
  // pointer to it should not be kept across another lookup.
  FieldTableEntry* row = FindField("WFI_NOTHING");
  row->kind = kFieldInteger;
  row->caption = "stale";
  EXPECT_EQ(FindField("WFI_NOTHING_EITHER")->kind, kFieldNone);
  EXPECT_TRUE(FieldEntryById(-5)->caption.empty());
}

TEST(FieldTable, StaticAndDynamicIds) {
  // The row behind the named rows is the zero row; its id is its index.
  FieldTableEntry* zero = FieldEntryById(kNamedFieldRows);
  EXPECT_EQ(zero->kind, kFieldNone);
  EXPECT_EQ(zero->id, kNamedFieldRows);
  EXPECT_NE(zero, EmptyFieldRow());
  // The dynamic rows lie next to each other, so the id minus 32000 is the index of the row.
  EXPECT_EQ(FieldEntryById(32009), FieldEntryById(32000) + 9);
}

TEST(FieldTable, DynamicRowsFillInOrderAndStopAtTen) {
  // Rows stored earlier would use up places, so the count has to start from zero; the reset at the
  // end does the same for later tests.
  ResetFieldTexts();
  // An empty text takes no row: all ten places are still free for the loop that follows.
  EXPECT_FALSE(StoreDynamicFieldText("", 20100));
  for (int i = 0; i < kDynamicFieldRows; ++i) {
    EXPECT_TRUE(StoreDynamicFieldText("Field " + std::to_string(i), static_cast<std::uint16_t>(20100 + i)));
  }
  EXPECT_FALSE(StoreDynamicFieldText("one too many", 20200));
  EXPECT_EQ(DynamicFieldCount(), 10);
  EXPECT_EQ(FieldEntryById(32009)->caption, "Field 9");
  EXPECT_EQ(FieldEntryById(32009)->kind, kFieldDynamicText);
  // The row keeps the command passed with its text, here 20100 + 3 for the fourth row.
  EXPECT_EQ(FieldEntryById(32003)->ownerCommand, 20103);
  ResetFieldTexts();
  EXPECT_EQ(DynamicFieldCount(), 0);
  EXPECT_TRUE(StoreDynamicFieldText("again", 20100));
  // After a reset, filling starts at 32000 again.
  EXPECT_EQ(FieldEntryById(32000)->caption, "again");
  ResetFieldTexts();
}

#if defined(KVT_VARIANT_QM230KVT)
TEST(FieldTable, NamedRowsAreSortedAndEachHasItsId) {
  ASSERT_EQ(kNamedFieldRows, 81);
  for (std::int32_t i = 0; i < kNamedFieldRows; ++i) {
    FieldTableEntry* row = FieldEntryById(i);
    ASSERT_NE(row->name, nullptr);
    EXPECT_EQ(row->id, i);
    EXPECT_EQ(FindField(("WFI_" + std::string(row->name)).c_str()), row) << row->name;
    if (i > 0) {
      // Strictly less, not less or equal, so the order also rules out two rows with the same name.
      EXPECT_LT(std::strcmp(FieldEntryById(i - 1)->name, row->name), 0) << row->name;
    }
  }
}

TEST(FieldTable, KindsAndFlagsOfTheSecondModelsRows) {
  struct Case {
    const char* name;
    std::uint16_t kind;
    std::uint32_t flags;
  };
  // TONE_J_DURATION is a bignum while TONE_K_DURATION is a plain integer; the former takes two
  // bytes of the image, 338 and 339. A name missing from the table would give kFieldNone and fail
  // the kind check.
  const std::vector<Case> cases = {
      {"TONE_J_DURATION", kFieldBignum, 0},
      {"TONE_K_DURATION", kFieldInteger, 0},
      {"TONE_M_FREQUENCY", kFieldRedrawInteger, 0},
      {"POWER_UP_CHANNEL", kFieldChannel, 0},
      {"MEMORY_CHANNEL2", kFieldChannel, 0x04000000},
      {"MEMORY_CHANNEL1_PROGRAM", kFieldCheck, 0x04000000},
      {"TX_LED", kFieldCheck, 0},
      {"MIC_VOL", kFieldInteger, 0},
      {"TONE_L_PRETIME", kFieldInteger, 0},
      {"CHAN_SPACING_20KHZ", kFieldCombo, 0x00800000},
      {"GP2_MODE", kFieldCombo, 0x04000000},
      {"GP3_MODE", kFieldCombo, 0},
      {"EXT_ALARM_DURATION", kFieldInteger, 0x04000000},
      {"VOL_SET_ALERT", kFieldCombo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldTableEntry* row = FindField(("WFI_" + std::string(c.name)).c_str());
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->flags, c.flags);
  }
}

TEST(FieldTable, TwoNamesOfOneElementShareIt) {
  int element = 0;  // stands for an element: the rows only hold the pointer
  // The pointer is only stored and compared, never followed, so the address of an int will do.
  auto* e = reinterpret_cast<C_CODEPLUG_ELEMENT*>(&element);
  EXPECT_TRUE(SetFieldElements("MIC_VOL", e, e));
  EXPECT_TRUE(SetFieldElements("MIC_GAIN_ADJUST", e, e));
  EXPECT_EQ(FindField("WFI_MIC_VOL")->element, FindField("WFI_MIC_GAIN_ADJUST")->element);
  EXPECT_FALSE(SetFieldElements("NO_SUCH", e, e));
  // Puts the real elements back. Without this the two rows would go on pointing at a local
  // variable that is gone once the test ends.
  BindCodeplugFields();
}

// Each named row on its own element of each codeplug: writing the working
// element changes the working image only, at the row's bytes, and the saved
// element the saved image only.
TEST(FieldTable, EveryNamedRowEditsItsElementOfEachCodeplug) {
  BindCodeplugFields();
  const std::vector<std::uint8_t> image = test::Qm230CodeplugImage({});
  // Takes a copy, so the bytes from before a write stay as they were while the codeplug changes.
  auto bytes = [](C_CODEPLUG_CONTAINER& codeplug) {
    const auto b = codeplug.GetRawData()->Bytes();
    return std::vector<std::uint8_t>(b.begin(), b.end());
  };
  auto changed = [](const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    std::set<std::size_t> at;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
      if (before[i] != after[i]) at.insert(i);
    }
    return at;
  };
  // Where some rows must write (bytes of the image).
  const std::map<std::string, std::set<std::size_t>> places = {
      {"OPTION_BOARD", {308}},      {"POWER_UP_CHANNEL", {311}}, {"TX_TOT", {313}},
      {"CHN_SPACING", {314}},       {"TONE_HOLD_TIME", {315}},   {"BUTTON1", {317}},
      {"BUTTON6", {319}},           {"MINIMUM_VOLUME", {323}},   {"RF_POWER_2", {325}},
      {"MIC_GAIN_ADJUST", {326}},   {"GP1_LEVEL", {327}},        {"GP6_MODE", {332}},
      {"MEMORY_CHANNEL2", {334}},   {"PWR_UP_DELAY", {335}},     {"TONE_J_DURATION", {338, 339}},
      {"TONE_K_MIN_TIME", {349}},   {"TONE_M_PRETIME", {373}},   {"SCAN_START_ALERT", {374, 376}},
      {"PWR_UP_ALERT", {375, 377}}, {"MON_ALERT", {375, 377}},
  };
  // A set counts an element once even when two names lead to it, which the total after the loop
  // relies on.
  std::set<C_CODEPLUG_ELEMENT*> seen;
  for (std::int32_t id = 0; id < kNamedFieldRows; ++id) {
    FieldTableEntry* row = FieldEntryById(id);
    SCOPED_TRACE(row->name);
    ASSERT_NE(row->element, nullptr);
    ASSERT_NE(row->savedElement, nullptr);
    seen.insert(row->element);
    // Both codeplugs start from the same image, so any difference found later comes from the write
    // below.
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
      codeplug->SetMode(CODEPLUG_MODE_LARGE);
      ASSERT_EQ(codeplug->Load(TRANSFER_WHOLE_IMAGE, image), 1);
    }
    for (const bool working : {true, false}) {
      C_CODEPLUG_ELEMENT* element = working ? row->element : row->savedElement;
      C_CODEPLUG_CONTAINER& own = working ? workingCodeplug : savedCodeplug;
      C_CODEPLUG_CONTAINER& other = working ? savedCodeplug : workingCodeplug;
      const std::vector<std::uint8_t> before = bytes(own);
      std::int32_t minimum = 0, maximum = 0, step = 0;
      element->GetRange(minimum, maximum, step, false);
      // Writes the maximum, or the minimum if the maximum is already there. The value therefore
      // changes whenever the two limits differ, and at least one byte has to follow.
      element->Set(element->Value() != maximum ? maximum : minimum);
      const std::set<std::size_t> at = changed(before, bytes(own));
      EXPECT_FALSE(at.empty());
      // The other codeplug must still match the loaded image byte for byte; a row bound to the
      // wrong codeplug would show up here.
      EXPECT_EQ(bytes(other), image);
      // Only rows listed in places have their exact bytes checked. Some write two bytes that are
      // not neighbours, such as 374 and 376, and PWR_UP_ALERT and MON_ALERT change the same pair,
      // 375 and 377.
      if (auto place = places.find(row->name); place != places.end()) {
        EXPECT_EQ(at, place->second);
      }
      // Undoes the write, so the pass for the saved element finds the working image unchanged.
      own.Load(TRANSFER_WHOLE_IMAGE, image);
    }
  }
  // Five pairs of names show one element each.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kNamedFieldRows - 5));
  for (const auto& [first, second] :
       std::vector<std::pair<const char*, const char*>>{{"WFI_CHAN_SPACING_20KHZ", "WFI_CHN_SPACING"},
                                                        {"WFI_HOLD_TIME", "WFI_TONE_HOLD_TIME"},
                                                        {"WFI_VARI_VOL", "WFI_VARIABLE_VOLUME"},
                                                        {"WFI_MIN_VOL", "WFI_MINIMUM_VOLUME"},
                                                        {"WFI_MIC_VOL", "WFI_MIC_GAIN_ADJUST"}}) {
    EXPECT_EQ(FindField(first)->element, FindField(second)->element) << first;
    EXPECT_EQ(FindField(first)->savedElement, FindField(second)->savedElement) << first;
  }
}
#else
TEST(FieldTable, TheFirstModelHasNoNamedRows) {
  EXPECT_EQ(kNamedFieldRows, 0);
  EXPECT_EQ(FindField("WFI_MIC_VOL")->kind, kFieldNone);
  // With no named rows the zero row moves to index 0, and id 1 is already past the static rows.
  EXPECT_EQ(FieldEntryById(0)->kind, kFieldNone);
  EXPECT_EQ(FieldEntryById(1), EmptyFieldRow());
}
#endif

TEST(FieldAvailability, ExclusionAndRequirementBits) {
  struct Case {
    std::uint32_t flags;
    std::uint32_t mask;
    bool unavailable;
  };
  // A required bit and an excluding bit work in opposite ways: 0x04000000 greys the field when the
  // mask lacks it, 0x00800000 when the mask has it. With two required bits, 0x06000000 against
  // 0x02000000, one match is enough.
  const std::vector<Case> cases = {
      {0, 0x80000000, false},
      {0x04000000, 0x80000000 | 0x08000000, true},  // required bit missing
      {0x04000000, 0x80000000 | 0x04000000, false},
      {0x06000000, 0x02000000, false},  // one of the required bits is enough
      {0x00800000, 0x80800000, true},   // 12.5 kHz model excludes the 20 kHz row
      {0x00800000, 0x80000000, false},
      {0x00010005, 0x80000000, false},  // the dependent id is no feature
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.mask);
    EXPECT_EQ(FieldUnavailable(c.flags, c.mask), c.unavailable);
  }
}

TEST(SpinRules, GridMovesToTheNextPointAndWraps) {
  struct Case {
    std::int32_t value, minimum, maximum, step;
    bool up;
    std::int32_t expected;
  };
  // Points are counted from the minimum, not from zero. For -7 in -10..10 with step 5 the offset
  // is 3, so the neighbours are -5 above and -10 below. A value between two points goes to the
  // nearer point in the chosen direction, not a full step on. From a limit the step wraps to the
  // other end.
  const std::vector<Case> cases = {
      {7, 0, 100, 5, true, 10},     {7, 0, 100, 5, false, 5},  {10, 0, 100, 5, true, 15},
      {10, 0, 100, 5, false, 5},    {100, 0, 100, 5, true, 0}, {0, 0, 100, 5, false, 100},
      {290, 0, 300, 10, true, 300},                          // 4:50 to 5:00 in seconds
      {3, 1, 16, -1, true, 4},                               // no step: by one
      {1, 1, 16, -1, false, 16},    {5, 0, 10, 0, true, 6},  // a zero step moves by one instead of dividing by zero
      {5, 0, 10, 0, false, 4},      {5, 0, 10, -3, true, 6},  // a negative step does not turn the arrows round
      {-7, -10, 10, 5, true, -5},                             // remainder takes the sign of v - minimum
      {-7, -10, 10, 5, false, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.minimum << ".." << c.maximum << " step " << c.step
                                    << (c.up ? " up" : " down"));
    EXPECT_EQ(GridStep(c.value, c.minimum, c.maximum, c.step, c.up), c.expected);
  }
}

TEST(SpinRules, SearchReachesTheNextValueTheElementHolds) {
  std::int32_t stored = 4;
  auto evenOnly = [&stored](std::int32_t candidate) {
    stored = candidate - (candidate % 2);  // the element keeps even values only
    return stored;
  };
  // Going up from 4, the candidate 5 is kept as 4, which is no change, so the search goes on to 6.
  // Going down, 3 is kept as 2 and the search ends there. From 10 it wraps to 0.
  EXPECT_EQ(SearchStep(4, 0, 10, true, evenOnly), 6);
  EXPECT_EQ(SearchStep(4, 0, 10, false, evenOnly), 2);
  EXPECT_EQ(SearchStep(10, 0, 10, true, evenOnly), 0);
}

TEST(SpinRules, SearchEndsWhenNothingChanges) {
  int writes = 0;
  auto stuck = [&writes](std::int32_t) {
    ++writes;
    return 7;
  };
  EXPECT_EQ(SearchStep(7, 0, 20, true, stuck), 7);
  // The number of tries is limited to the number of values in the range, 21 for 0..20. Without
  // that limit, an element that always keeps the same value would make the search run forever.
  EXPECT_EQ(writes, 21);
  writes = 0;
  EXPECT_EQ(SearchStep(7, 7, 7, false, stuck), 7);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(SearchStep(7, 9, 3, true, stuck), 7);  // an empty range writes nothing
}

TEST(SpinRules, ChannelStepTakes255AsNoChannel) {
  // 255 lies outside 1..16 and has no neighbour, so up enters the range at its first channel and
  // down at its last.
  EXPECT_EQ(ChannelStep(255, 1, 16, 1, true), 1);
  EXPECT_EQ(ChannelStep(255, 1, 16, 1, false), 16);
  EXPECT_EQ(ChannelStep(16, 1, 16, 1, true), 1);
  EXPECT_EQ(ChannelStep(1, 1, 16, 1, false), 16);
  EXPECT_EQ(ChannelStep(7, 1, 16, 1, true), 8);
}

TEST(SpinRules, SteppedIntegerWrapsAndAligns) {
  // The last argument turns alignment on. With it, 7 is first brought down to 5 and then moved to
  // 10; without it, 7 + 5 gives 12, which stays off the grid.
  EXPECT_EQ(StepInRange(16, 1, 16, 1, true, true), 1);
  EXPECT_EQ(StepInRange(1, 1, 16, 1, false, true), 16);
  EXPECT_EQ(StepInRange(7, 0, 100, 5, true, true), 10);   // aligned down to 5 first
  EXPECT_EQ(StepInRange(7, 0, 100, 5, true, false), 12);  // the second model does not align
  EXPECT_EQ(StepInRange(7, 0, 100, 0, true, true), 8);    // zero step: by one, no division
}

TEST(SpinRules, RangeOutcomes) {
  // The outcomes are 2 for a value outside the range, 1 for a value inside it but off the step,
  // and 0 for neither. For 7 with step 5 the remainder is 2, so the answer is 1; a step of 0
  // leaves that test out.
  EXPECT_EQ(RangeOutcome(200, 0, 128, 1, true), 2);
  EXPECT_EQ(RangeOutcome(200, 0, 128, 1, false), 0);  // the range is only checked when reported
  EXPECT_EQ(RangeOutcome(7, 0, 100, 5, true), 1);
  EXPECT_EQ(RangeOutcome(10, 0, 100, 5, true), 0);
  EXPECT_EQ(RangeOutcome(7, 0, 100, 0, true), 0);
  EXPECT_EQ(RangeText(0, 128), "0..128");
  EXPECT_EQ(RangeText(-5, 5), "-5..5");
}

TEST(BinderConversions, MegahertzRadixAndScaled) {
  // 146.0125 has no exact binary form, yet the result must be right to the last hertz.
  EXPECT_EQ(HzFromMhz(146.0125), 146012500);
  EXPECT_EQ(HzFromMhz(403.0), 403000000);
  EXPECT_EQ(HzFromMhz(1e12), INT32_MAX);  // no wrap into a negative frequency

  std::int32_t value = -1;
  EXPECT_TRUE(ParseRadix("fa", 16, value));
  EXPECT_EQ(value, 250);
  EXPECT_EQ(RadixText(value, 16, 2), "FA");
  EXPECT_FALSE(ParseRadix("G1", 16, value));
  EXPECT_FALSE(ParseRadix("102", 2, value));
  // An empty text counts as zero and is accepted, so clearing the field is a valid entry.
  EXPECT_TRUE(ParseRadix("", 2, value));
  EXPECT_EQ(value, 0);
  // Ten hex digits need 40 bits and do not fit the 32-bit result, so the text is refused rather
  // than cut.
  EXPECT_FALSE(ParseRadix("FFFFFFFFFF", 16, value));
  EXPECT_EQ(RadixText(5, 2, 7), "0000101");
  // 129 needs eight binary digits and the width of nine adds one zero in front. A negative value
  // is shown as all zeros.
  EXPECT_EQ(RadixText(129, 2, 9), "010000001");
  EXPECT_EQ(RadixText(-3, 2, 7), "0000000");

  EXPECT_TRUE(ScaledFromReal(1.25, 100, value));
  EXPECT_EQ(value, 125);
  // 1.255 times 100 is 125.5, so there is no whole unit to store.
  EXPECT_FALSE(ScaledFromReal(1.255, 100, value));
}

TEST(SpinStepTable, FindsByTheNameFromItsNinthCharacter) {
  // The first eight characters, "WFI_TUNE", are skipped and the rest, "FP3L", is the key.
  SpinStepEntry* fp3l = FindSpinStep("WFI_TUNEFP3L");
  EXPECT_STREQ(fp3l->key, "FP3L");
  EXPECT_EQ(fp3l->kind, 1);
  EXPECT_EQ(fp3l->point, 2);
  EXPECT_EQ(fp3l->byte, 0);
  // The four characters after the prefix are not compared, so "ABCD" does as well as "TUNE", and
  // the prefix WFP_ is accepted too.
  SpinStepEntry* mpt = FindSpinStep("WFP_ABCDMPT");
  EXPECT_STREQ(mpt->key, "MPT");
  EXPECT_EQ(mpt->kind, Pick<std::int16_t>(1, 6));
  // A failed search returns a row of kind 0 instead of null. "WFI_FP3L" fails because it has just
  // eight characters, which leaves no key; the others have a wrong prefix, a key in lower case, an
  // empty key or no name.
  for (const char* name :
       std::vector<const char*>{"WFX_TUNEFP3L", "WFI_FP3L", "WFI_TUNEfp3l", "WFI_TUNE", nullptr}) {
    SCOPED_TRACE(name != nullptr ? name : "null");
    EXPECT_EQ(FindSpinStep(name)->kind, 0);
  }
}

TEST(HelpTexts, CompareTextNoCase) {
  // When one text is the start of the other, the longer one counts as greater.
  EXPECT_EQ(CompareTextNoCase("abc", "ab"), 1);
  EXPECT_EQ(CompareTextNoCase("ab", "abc"), -1);
  EXPECT_EQ(CompareTextNoCase("Ab", "aB"), 0);
  // The underscore is 0x5F, between the capitals and the small letters. It sorts before "a" only
  // because letters are folded to lower case; folded to capitals, "A" at 0x41 would come first.
  EXPECT_LT(CompareTextNoCase("_", "a"), 0);
  EXPECT_NE(CompareTextNoCase("\xC4", "\xE4"), 0);  // bytes from 128 up are not folded
}

}  // namespace
}  // namespace kvt
