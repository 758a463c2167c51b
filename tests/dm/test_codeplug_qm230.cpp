// The second model's personality as the shared data model knows it: its
// modes, the scan configurations of the large codeplug checked against the
// channel table's size, and the seam its own channel table plugs into.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/dm/codeplug_fixture.h"

namespace kvt::test {
namespace {

// A channel table that only has a size, and says how it was used.
class FakeChannelTable : public C_SECOND_MODEL_CHANNEL_TABLE {
public:
  // Lives in the test fixture, not in the table, because a mode switch replaces the table and the
  // record has to span its successors.
  struct Calls {
    std::vector<std::uint16_t> modes;  // one per table built
    std::vector<std::uint16_t> sizes;  // every SetCurrentSize
    int validations = 0;
  };

  FakeChannelTable(Calls& calls, std::uint16_t size) : calls_(calls), size_(size) {}

  // A size of 0 is recorded but changes nothing. The return value is the size in force afterwards.
  std::uint16_t SetCurrentSize(std::uint16_t size) override {
    calls_.sizes.push_back(size);
    if (size != 0) size_ = size;
    return size_;
  }
  std::uint16_t CurrentSize() override { return size_; }
  std::uint16_t MaximumSize() override { return 80; }
  void RefreshAll() override {}
  // Passes unless failWith names a rule, which is then logged as an error and fails the codeplug.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool) override {
    ++calls_.validations;
    if (failWith == 0) return 1;
    log.Add(C_VALIDATION_RECORD(failWith, SEVERITY_ERROR));
    return 0;
  }
  void AssignFrom(C_SECOND_MODEL_CHANNEL_TABLE& source) override { size_ = source.CurrentSize(); }
  std::ostream& Dump(std::ostream& out) override { return out << "channels " << size_; }

  // Static, so a test can make the table fail without reaching the object the codeplug owns. It
  // outlasts a test, which is why SetUp sets it back to 0.
  static inline std::int16_t failWith = 0;

private:
  Calls& calls_;
  std::uint16_t size_;
};

class SecondModelTest : public CodeplugTest {
protected:
  void SetUp() override {
    if constexpr (kIsKvtw) GTEST_SKIP() << "the first model's personality has its own channel pool";
    CodeplugTest::SetUp();
    FakeChannelTable::failWith = 0;
    // The lambda captures the fixture and reads size_ each time a table is built. TearDown has to
    // remove it, or a later codeplug would call into a destroyed fixture.
    SetSecondModelChannelTableFactory([this](C_CODEPLUG_IMAGE*, std::uint16_t mode) {
      calls_.modes.push_back(mode);
      return std::make_unique<FakeChannelTable>(calls_, size_);
    });
  }
  void TearDown() override {
    SetSecondModelChannelTableFactory({});
    CodeplugTest::TearDown();
  }

  // A codeplug whose radio data pass.
  static void KnownModel(C_CODEPLUG_CONTAINER& codeplug) {
    for (std::uint32_t address : {379u, 498u}) {
      codeplug.GetRawData()->SetByte(address, 0x08);
      codeplug.GetRawData()->SetByte(address + 1, 0x01);
    }
    codeplug.GetRawData()->SetByte(496, 100);
  }

  static C_PERSONALITY_QM230& Blocks(C_CODEPLUG_CONTAINER& codeplug) {
    // SecondModelBlocks gives null when the personality is not this model's. The static pair below
    // then keeps the returned reference valid, and the image comes first because the personality
    // is built on its address.
    if (C_PERSONALITY_QM230* blocks = SecondModelBlocks(codeplug.personality)) return *blocks;
    // The first model's build skips these tests before they ask.
    static C_CODEPLUG_IMAGE unused;
    static C_PERSONALITY_QM230 none(&unused);
    return none;
  }

  FakeChannelTable::Calls calls_;
  std::uint16_t size_ = 10;
};

// The factory hands out tables of 10 channels, so a count of 1 shows that the constructor set the
// size itself, with exactly one call.
TEST_F(SecondModelTest, NewCodeplugHasALargeModeTableOfOneChannel) {
  C_CODEPLUG_CONTAINER codeplug;
  EXPECT_EQ(codeplug.personality.GetMode(), CODEPLUG_MODE_LARGE);
  EXPECT_EQ(calls_.modes, std::vector<std::uint16_t>{CODEPLUG_MODE_LARGE});
  EXPECT_EQ(calls_.sizes, std::vector<std::uint16_t>{1});
  EXPECT_EQ(Blocks(codeplug).ChannelCount(), 1);
  EXPECT_NE(Blocks(codeplug).scanA, nullptr);
  EXPECT_EQ(codeplug.GetRawData()->GetByte(0), 59);
}

TEST_F(SecondModelTest, ScanConfigurationsExistOnlyInTheLargeMode) {
  C_CODEPLUG_CONTAINER codeplug;
  codeplug.SetMode(CODEPLUG_MODE_SMALL);
  EXPECT_EQ(Blocks(codeplug).scanA, nullptr);
  EXPECT_EQ(Blocks(codeplug).scanB, nullptr);
  EXPECT_EQ(codeplug.GetImageState(), 2);
  codeplug.SetMode(CODEPLUG_MODE_LARGE);
  ASSERT_NE(Blocks(codeplug).scanA, nullptr);
  ASSERT_NE(Blocks(codeplug).scanB, nullptr);
  EXPECT_EQ(Blocks(codeplug).scanA->Base(), 244);
  EXPECT_EQ(Blocks(codeplug).scanB->Base(), 265);
  // Each mode set builds one new table, the first of them during construction.
  EXPECT_EQ(calls_.modes, (std::vector<std::uint16_t>{1, 2, 1}));
}

TEST_F(SecondModelTest, ScanChannelsBeyondTheTableAreReported) {
  C_CODEPLUG_CONTAINER codeplug;
  KnownModel(codeplug);
  C_SCAN_CONFIGURATION& a = *Blocks(codeplug).scanA;
  C_SCAN_CONFIGURATION& b = *Blocks(codeplug).scanB;
  for (C_SCAN_CONFIGURATION* scan : {&a, &b}) {
    scan->DesignatedTxChannel.Set(0);  // none
    scan->PriorityChannel.Set(0);
    // Clears every channel number first, so that only the entries set below can be reported.
    for (C_CHANNEL_NUMBER_ELEMENT& entry : scan->ChannelList) entry.Set(0);
  }
  Blocks(codeplug).channelTable->SetCurrentSize(4);
  a.DesignatedTxChannel.Set(5);
  a.PriorityChannel.Set(4);  // the last channel: passes
  b.PriorityChannel.Set(9);
  b.ChannelList[3].Set(5);
  b.ChannelList[7].Set(6);  // reported once for the whole list
  EXPECT_EQ(codeplug.Validate(), 0);
  // The table has four channels. The 5, the 9 and the list with 5 and 6 exceed it, which makes
  // three reports for four bad entries.
  EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{Rule(259), Rule(144), Rule(146)}));

  // The small mode has no scan lists to check; the table still checks its
  // channels, after the scan configurations.
  FakeChannelTable::failWith = 300;
  EXPECT_EQ(codeplug.Validate(), 0);
  // The earlier three appear once, not twice, so each validation starts with an empty log.
  EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{Rule(259), Rule(144), Rule(146), Rule(300)}));
  codeplug.SetMode(CODEPLUG_MODE_SMALL);
  FakeChannelTable::failWith = 0;
  EXPECT_EQ(codeplug.Validate(), 1);
  // An information entry does not fail the validation.
  EXPECT_EQ(Logged(codeplug.GetLog()), (std::vector<LOGGED>{{21, SEVERITY_INFORMATION, {}}}));
}

TEST_F(SecondModelTest, CopyTakesTheWholeBufferInEitherMode) {
  C_CODEPLUG_CONTAINER source;
  C_CODEPLUG_CONTAINER target;
  // Neighbouring bytes differ by 7 modulo 256, so a copy that is shifted or cut short would show.
  for (std::uint32_t i = 0; i < kImageBufferSize; ++i) source.GetRawData()->SetByte(i, (i * 7u + 1u) & 0xFFu);
  source.SetMode(CODEPLUG_MODE_SMALL);
  target.SetMode(CODEPLUG_MODE_SMALL);
  target.CopyFrom(source);
  // Both codeplugs go through the same switch before they are compared, so bytes written by
  // SetMode cannot tell them apart.
  source.SetMode(CODEPLUG_MODE_LARGE);
  target.SetMode(CODEPLUG_MODE_LARGE);
  EXPECT_EQ(ImageOf(target), ImageOf(source));
}

TEST_F(SecondModelTest, WithoutTheSecondModelsTableNoChannelIsChecked) {
  // The factory is removed before the codeplug is built, since the constructor asks for the table.
  SetSecondModelChannelTableFactory({});
  C_CODEPLUG_CONTAINER codeplug;
  KnownModel(codeplug);
  EXPECT_EQ(Blocks(codeplug).channelTable, nullptr);
  EXPECT_EQ(Blocks(codeplug).ChannelCount(), 0);
  // Channel 5 would exceed a count of 0, yet it passes: without a table there is no size to check
  // against.
  Blocks(codeplug).scanA->DesignatedTxChannel.Set(5);
  EXPECT_EQ(codeplug.Validate(), 1);
}

}  // namespace
}  // namespace kvt::test
