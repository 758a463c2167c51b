// The radio store against the simulated radio: a codeplug read and written
// back leaves the radio's memory as it was, each write kind touches exactly
// its radio addresses, and a read that fails part way leaves the codeplugs as
// they were.

#include <gtest/gtest.h>

#include <set>

#include "tests/vud/radio_store_fixture.h"

namespace kvt::test {
namespace {

TEST_F(RadioStore, ACodeplugReadAndWrittenBackLeavesTheRadioAsItWas) {
  for (const auto& kind : SampleKinds()) {
    SCOPED_TRACE(kind.type);
    // The seed is the kind's type, so the sample kinds put different bytes in the radio.
    const Bytes image = PutInRadio(kind, static_cast<unsigned>(kind.type));
    const Bytes before = Memory();
    ASSERT_EQ(store.Load(kTransferWhole), 0);
    const auto state = CodeplugState::Take();
    // A small codeplug is read in its first part only, 16 requests of 32 bytes, so only 512 bytes
    // of the saved image can be compared with what the radio held.
    const std::size_t n = kIsQm230 && kind.type == 1 ? 512 : image.size();
    EXPECT_EQ(Bytes(state.saved.begin(), state.saved.begin() + static_cast<std::ptrdiff_t>(n)),
              Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(state.working, state.saved);

    radio.ClearJournal();
    ASSERT_EQ(store.Save(kTransferWhole), 0);
    EXPECT_EQ(Memory(), before);
    // A save that returned 0 without sending anything would also leave the memory unchanged, so
    // the journal must show that blocks really were written.
    EXPECT_FALSE(WrittenAddresses().empty());
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RadioStore, TheReadCoversTheCodeplugAndNothingElse) {
  const SampleKind kind = SampleKinds().back();
  PutInRadio(kind, 3);
  ASSERT_EQ(store.Load(kTransferWhole), 0);
  const auto requests = radio.Requests();
  if constexpr (kIsQm230) {
    ASSERT_EQ(requests.size(), 80u);  // 512 then 2048 bytes, 32 a request
    // A request's data is the byte count followed by a three-byte address, high byte first. The
    // first part fills requests 0 to 15, and 0xFFB600 + 512 = 0xFFB800 is where request 16 starts
    // the second.
    EXPECT_EQ(sim::DecodeFrame(requests[0]).data, (Bytes{32, 0xFF, 0xB6, 0x00}));
    EXPECT_EQ(sim::DecodeFrame(requests[16]).data, (Bytes{32, 0xFF, 0xB8, 0x00}));
    PutInRadio(SampleKinds().front(), 4);  // small: the first part only
    ASSERT_EQ(store.Load(kTransferWhole), 0);
    // The expected 16 counts the small codeplug's load alone, not 80 + 16.
    EXPECT_EQ(radio.Requests().size(), 16u);
  } else {
    // 4736 / 32 = 148 requests, and the last one starts at 0x0D80 + 147 * 32 = 0x1FE0.
    ASSERT_EQ(requests.size(), 148u);
    EXPECT_EQ(sim::DecodeFrame(requests[0]).data, (Bytes{32, 0x00, 0x0D, 0x80}));
    EXPECT_EQ(sim::DecodeFrame(requests.back()).data, (Bytes{32, 0x00, 0x1F, 0xE0}));
  }
}

// What each write kind of each codeplug kind writes: the runs of radio
// addresses in order.
struct WriteCase {
  const char* name;
  std::size_t kindIndex;
  std::uint16_t transfer;
  // Runs may overlap: an address listed in two runs is expected to be written twice, in the order
  // given.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // first, count
};

std::vector<WriteCase> WriteCases() {
  if constexpr (kIsQm230) {
    // The 379-byte run stops just before image byte 379, where the model code starts. In the whole
    // write the first run already reaches 0xFFBFFF, so the second repeats its last 2048 bytes.
    return {
        {"small, whole", 0, 1, {{0xFFB600, 512}}},
        {"small, personality", 0, 3, {{0xFFB600, 379}}},
        {"large, whole (the second part twice)", 1, 1, {{0xFFB600, 2560}, {0xFFB800, 2048}}},
        {"large, personality and the second part", 1, 3, {{0xFFB600, 379}, {0xFFB800, 2048}}},
        {"large, network", 1, 2, {{0xFFB800, 2048}}},
    };
  } else {
    // A personality write leaves out the image from byte 340, the model code, up to the next run.
    // Types 2 and 4 also write the 128 bytes at image offset 0x0F80 - 0x0D80 = 512; type 1 goes
    // straight on to offset 640.
    return {
        {"type 1, whole", 0, 1, {{0x0D80, 4736}}},
        {"type 1, personality", 0, 2, {{0x0D80, 340}, {0x1000, 4096}}},
        {"type 2, whole", 1, 1, {{0x0D80, 4736}}},
        {"type 2, personality", 1, 2, {{0x0D80, 340}, {0x0F80, 128}, {0x1000, 4096}}},
        {"type 4, personality", 3, 2, {{0x0D80, 340}, {0x0F80, 128}, {0x1000, 4096}}},
    };
  }
}

TEST_F(RadioStore, EachWriteKindTouchesExactlyItsAddresses) {
  const auto kinds = SampleKinds();
  for (const auto& c : WriteCases()) {
    SCOPED_TRACE(c.name);
    // The surroundings are loaded afresh for each case, otherwise bytes written by the case before
    // would look like writes outside this case's runs.
    radio.LoadImage(kAroundFirst, around);
    const SampleKind kind = kinds[c.kindIndex];
    const Bytes image = Normalised(kind, SampleImage(kind, 9));  // in both codeplugs now
    if constexpr (!kIsQm230) UseRadioType(kind.type);
    radio.ClearJournal();
    ASSERT_EQ(store.Save(c.transfer), 0);

    // The vector keeps order and repeats for comparison with the journal, while the set only
    // answers whether an address may have changed at all.
    std::vector<std::uint32_t> expected;
    std::set<std::uint32_t> touched;
    for (const auto& [first, count] : c.runs) {
      const auto run = Range(first, count);
      expected.insert(expected.end(), run.begin(), run.end());
      touched.insert(run.begin(), run.end());
    }
    EXPECT_EQ(WrittenAddresses(), expected);
    const Bytes memory = Memory();
    for (std::uint32_t a = kAroundFirst; a < kAroundEnd; ++a) {
      const std::size_t i = a - kAroundFirst;
      // A touched address must hold its image byte, any other the byte loaded before the save. In
      // a type 1 personality write 0x0F80 belongs to no run, so it must keep its old value.
      const std::uint8_t want = touched.count(a) != 0 ? image[a - kImageAt] : around[i];
      if (memory[i] != want) {
        ADD_FAILURE() << "radio address " << std::hex << a;
        // One failure a case is enough; a shifted run would otherwise report thousands of
        // addresses.
        break;
      }
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(RadioStore, AnUnknownWriteKindIsRefusedAndWritesNothing) {
  const SampleKind kind = SampleKinds().front();
  Normalised(kind, SampleImage(kind, 2));
  // The byte is set in the working codeplug alone. A save that committed before it checked the
  // write kind would carry it into the saved codeplug, and the comparison at the end would show
  // it.
  workingCodeplug.GetRawData()->SetByte(200, 0x42);
  const auto before = CodeplugState::Take();
  std::vector<std::uint16_t> unknown = {0, 4, 7};
  if constexpr (kIsQm230) {
    unknown.push_back(2);  // network: a small codeplug has no second part
  } else {
    unknown.push_back(3);
  }
  for (const std::uint16_t transfer : unknown) {
    EXPECT_EQ(store.Save(transfer), 1) << transfer;
  }
  EXPECT_TRUE(radio.Requests().empty());
  EXPECT_TRUE(CodeplugState::Take() == before) << "nothing committed for a write that does not happen";
}

TEST_F(RadioStore, AReadThatFailsPartWayLeavesTheCodeplugsAsTheyWere) {
  const SampleKind kind = SampleKinds().back();
  struct Case {
    const char* name;
    sim::Fault fault;
    std::vector<MessageId> messages;
  };
  // The last number picks the request that fails, counted from 0: 79 is the last of 80 requests
  // and 147 the last of 148. Even then, with all other blocks read, nothing may reach the
  // codeplugs.
  const std::vector<Case> cases = {
      {"short data in the middle", {sim::FaultKind::kShortData, 2, 0, 0, 20}, {50}},
      {"the last block refused", {sim::FaultKind::kNotSupported, 2, 0, 0, kIsQm230 ? 79 : 147}, {69}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutInRadio(kind, 5);
    const auto before = CodeplugState::Take();
    radio.Inject(c.fault);
    recorder.Clear();
    EXPECT_EQ(store.Load(kTransferWhole), 1);
    EXPECT_TRUE(CodeplugState::Take() == before);
    std::vector<Box> expected;
    for (MessageId m : c.messages) expected.push_back(Msg(m));
    EXPECT_EQ(Boxes(), expected);
    // A fault left in place could stop the next case before its own fault is reached.
    radio.ClearFaults();
  }
}

TEST_F(RadioStore, AWriteThatFailsPartWaySaysSo) {
  const SampleKind kind = SampleKinds().front();
  Normalised(kind, SampleImage(kind, 2));
  if constexpr (!kIsQm230) UseRadioType(kind.type);
  // Index 3 is the fourth block, so three blocks are accepted and the fourth is sent but refused:
  // 4 * 32 addresses in the journal.
  radio.Inject({sim::FaultKind::kWriteRefused, 2, 0, 0, 3});
  EXPECT_EQ(store.Save(kTransferWhole), 1);
  EXPECT_EQ(WrittenAddresses().size(), 4u * 32u) << "the refused block was sent, nothing after it";
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(71)});
}

TEST_F(RadioStore, TheStoreBaseLoadsAndSavesNothing) {
  // Load and Save without a transfer kind are called through the base and must fail with 1 before
  // any request goes out.
  C_CODEPLUG_STORE& base = store;
  EXPECT_EQ(base.Load(), 1);
  EXPECT_EQ(base.Save(), 1);
  EXPECT_TRUE(radio.Requests().empty());
}

}  // namespace
}  // namespace kvt::test
