// The QM230 family's codeplug on file and in the radio: a valid codeplug
// loaded, checked and saved byte for byte in both modes, a small file with
// bytes beyond its image, channel counts from outside that no table can hold
// refused with nothing changed, the exact file length, reads and writes
// against the simulated radio, and the per-model default file names.

#include <gtest/gtest.h>

#include "qm230/vud/model_files.h"
#include "rif/radmem.h"
#include "tests/qm230/qm230_fixture.h"
#include "tests/sim/qm230_codeplug.h"
#include "tests/vud/codeplug_state.h"
#include "tests/vud/vud_support.h"
#include "vud/rovididu.h"
#include "vud/vazodiz.h"

namespace kvt::test {
namespace {

// The refusal of a channel count: the codeplug-mismatch message.
const Box kMismatch{"50", "72"};

class Qm230File : public MessagesTest {
protected:
  void SetUp() override {
    ResetCodeplugLayout();
    ResetRangeNotes();
  }
  void TearDown() override { ResetCodeplugLayout(); }

  std::int16_t LoadBytes(const Bytes& file) {
    WriteFile(dir.File("in.per"), file);
    C_FILE_STREAM stream(dir.File("in.per"), false);
    C_PERSONALITY_FILE store(&stream);
    return store.Load();
  }
  std::int16_t Save(const std::string& path) {
    C_FILE_STREAM stream(path, true);
    C_PERSONALITY_FILE store(&stream);
    return store.Save("bench");
  }
  bool Probe(const Bytes& file) {
    WriteFile(dir.File("probe.per"), file);
    C_FILE_STREAM stream(dir.File("probe.per"), false);
    return ProbeCodeplugFile(stream);
  }

  ScratchDir dir;
};

TEST_F(Qm230File, AValidCodeplugLoadsChecksAndSavesByteForByte) {
  for (const QM230_CODEPLUG_PLAN& plan : {Qm230Plan(true, 12), Qm230Plan(false, 16)}) {
    SCOPED_TRACE(plan.large);
    const Bytes image = Qm230CodeplugImage(plan);
    ASSERT_EQ(LoadBytes(FileAround(image, "valid")), 0);
    for (C_CODEPLUG_CONTAINER* codeplug : {&savedCodeplug, &workingCodeplug}) {
      EXPECT_EQ(codeplug->GetImageState(), plan.large ? 1 : 2);
      ASSERT_NE(codeplug->personality.channelTable, nullptr);
      EXPECT_EQ(codeplug->personality.channelTable->CurrentSize(), plan.channels);
      EXPECT_EQ(codeplug->personality.channelTable->Record(plan.channels)->Address(),
                Qm230ChannelAddress(plan, plan.channels));
      EXPECT_EQ(codeplug->personality.channelTable->Record(1)->Holder(), &codeplug->image);
    }
    EXPECT_EQ(workingCodeplug.personality.channelTable->IsEqual(*savedCodeplug.personality.channelTable), 1);
    EXPECT_EQ(workingCodeplug.Validate(), 1);
    EXPECT_EQ(Logged(workingCodeplug.GetLog()), (std::vector<LOGGED>{{21, SEVERITY_INFORMATION, {}}}));

    ASSERT_EQ(Save(dir.File("out.per")), 0);
    const Bytes file = ReadFile(dir.File("out.per"));
    ASSERT_EQ(file.size(), 2781u);
    const std::size_t n = plan.large ? 2560 : 512;
    EXPECT_EQ(Bytes(file.begin() + 220, file.begin() + 220 + static_cast<std::ptrdiff_t>(n)),
              Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_TRUE(Probe(file));
  }
  EXPECT_EQ(Boxes(), None());
}

TEST_F(Qm230File, ASmallCodeplugTakesOnlyItsFirst512Bytes) {
  // The same small codeplug, once with nothing and once with data beyond its
  // 512 bytes, each loaded over the same large codeplug.
  const Bytes clean = Qm230CodeplugImage(Qm230Plan(false, 2));
  Bytes more = clean;
  for (std::size_t i = 512; i < more.size(); ++i) more[i] = static_cast<std::uint8_t>(i * 13 + 1);
  std::vector<Bytes> loaded;
  for (const Bytes& image : {clean, more}) {
    ASSERT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(true, 20)), "large first")), 0);
    ASSERT_EQ(LoadBytes(FileAround(image, "small")), 0);
    EXPECT_EQ(savedCodeplug.GetImageState(), 2);
    EXPECT_EQ(workingCodeplug.GetImageState(), 2);
    EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), 2);
    EXPECT_EQ(workingCodeplug.Validate(), 1);
    loaded.push_back(SavedBytes());
  }
  EXPECT_EQ(Bytes(loaded[0].begin(), loaded[0].begin() + 512), Bytes(clean.begin(), clean.begin() + 512));
  EXPECT_EQ(loaded[1], loaded[0]);
}

// The file's bytes beyond a small image come from the save's own buffer:
// two saves of one codeplug are the same file, and nothing of a large
// codeplug that was in memory before shows in them.
TEST_F(Qm230File, TwoSavesOfOneSmallCodeplugAreTheSameFile) {
  ASSERT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(true, 20)), "large first")), 0);
  ASSERT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(false, 3)), "small")), 0);
  ASSERT_EQ(Save(dir.File("first.per")), 0);
  ASSERT_EQ(Save(dir.File("second.per")), 0);
  const Bytes first = ReadFile(dir.File("first.per"));
  ASSERT_EQ(first.size(), 2781u);
  EXPECT_EQ(ReadFile(dir.File("second.per")), first);
  EXPECT_EQ(Bytes(first.begin() + 220 + 512, first.end() - 1), Bytes(2781 - 220 - 512 - 1, 0));
}

// A new or cleared codeplug is in one mode, and its image says which: what
// is set in it, saved and loaded back, comes back where it was.
TEST_F(Qm230File, AClearedCodeplugComesBackInItsOwnMode) {
  for (std::uint16_t mode : {std::uint16_t{1}, std::uint16_t{2}}) {
    SCOPED_TRACE(mode);
    for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
      codeplug->SetMode(mode);
      codeplug->Clear();
      codeplug->personality.channelTable->SetCurrentSize(1);
    }
    workingCodeplug.personality.channelTable->Record(1)->TalkAround.Set(1);
    ASSERT_EQ(Save(dir.File("cleared.per")), 0);
    workingCodeplug.personality.channelTable->Record(1)->TalkAround.Set(0);
    ASSERT_EQ(LoadBytes(ReadFile(dir.File("cleared.per"))), 0);
    EXPECT_EQ(workingCodeplug.GetImageState(), mode);
    EXPECT_EQ(workingCodeplug.personality.channelTable->Record(1)->TalkAround.Value(), 1);
  }
}

TEST_F(Qm230File, AChannelCountNoTableHoldsIsRefusedAndChangesNothing) {
  ASSERT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(true, 4)), "in memory")), 0);
  struct CASE {
    const char* name;
    bool large;
    std::uint8_t count;
  };
  for (const CASE& c : {CASE{"no channel", true, 0}, CASE{"81 in the large mode", true, 81},
                        CASE{"17 in the small mode", false, 17}, CASE{"the byte's top", false, 255}}) {
    SCOPED_TRACE(c.name);
    Bytes image = Qm230CodeplugImage(Qm230Plan(c.large, 3));
    image[312] = c.count;
    Qm230UpdateChecksums(image, c.large);
    const CodeplugState before = CodeplugState::Take();
    recorder.Clear();
    EXPECT_EQ(LoadBytes(FileAround(image, "damaged")), 1);
    EXPECT_EQ(Boxes(), std::vector<Box>{kMismatch});
    EXPECT_EQ(CodeplugState::Take(), before);
    EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), 4);
  }
  // The largest counts each mode holds are taken.
  recorder.Clear();
  EXPECT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(true, 80)), "full")), 0);
  EXPECT_EQ(LoadBytes(FileAround(Qm230CodeplugImage(Qm230Plan(false, 16)), "full")), 0);
  EXPECT_EQ(Boxes(), None());
}

TEST_F(Qm230File, OnlyAFileOfExactlyItsLengthIsACodeplugFile) {
  const Bytes file = FileAround(Qm230CodeplugImage({}), "probe");
  EXPECT_TRUE(Probe(file));
  Bytes longer = file;
  longer.push_back(0);
  EXPECT_FALSE(Probe(longer));
  EXPECT_FALSE(Probe(Bytes(file.begin(), file.end() - 1)));
  // Nor does a longer one load.
  const CodeplugState before = CodeplugState::Take();
  EXPECT_EQ(LoadBytes(longer), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{(Box{"50", "42"})});
  EXPECT_EQ(CodeplugState::Take(), before);
}

class Qm230Radio : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    ResetCodeplugLayout();
  }
  void TearDown() override { ResetCodeplugLayout(); }

  Bytes RadioImage(bool large) {
    Bytes b = radio.Memory(sim::kQm230RadioImageAddress, 512);
    if (large) {
      const Bytes rest = radio.Memory(sim::kQm230RadioImageAddress + 512, 2048);
      b.insert(b.end(), rest.begin(), rest.end());
    }
    return b;
  }

  C_RADIO_STREAM stream{port.get()};
  C_RADIO_STORE store{&stream};
};

TEST_F(Qm230Radio, TheSimulatedRadiosCodeplugIsReadCheckedAndWrittenBack) {
  for (bool large : {true, false}) {
    SCOPED_TRACE(large);
    const QM230_CODEPLUG_PLAN plan = Qm230Plan(large, 5);
    sim::FillQm230Codeplug(radio, plan);
    ASSERT_EQ(store.Load(kTransferWhole), 0);
    EXPECT_EQ(workingCodeplug.GetImageState(), large ? 1 : 2);
    EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), 5);
    EXPECT_EQ(workingCodeplug.Validate(), 1);
    EXPECT_EQ(Logged(workingCodeplug.GetLog()), (std::vector<LOGGED>{{21, SEVERITY_INFORMATION, {}}}));
    const Bytes image = Qm230CodeplugImage(plan);
    const auto n = static_cast<std::ptrdiff_t>(large ? 2560 : 512);
    const Bytes read = WorkingBytes();
    EXPECT_EQ(Bytes(read.begin(), read.begin() + n), Bytes(image.begin(), image.begin() + n));

    // A channel added and the codeplug written: the radio holds the edited
    // codeplug, which reads back as it was written.
    ASSERT_EQ(workingCodeplug.personality.channelTable->InsertCopies(1, 2, 1, 1), 1);
    ASSERT_EQ(store.Save(kTransferWhole), 0);
    const Bytes working = WorkingBytes();
    const Bytes written(working.begin(), working.begin() + n);
    EXPECT_EQ(RadioImage(large), written);
    EXPECT_EQ(written[312], 6);
    ASSERT_EQ(store.Load(kTransferWhole), 0);
    EXPECT_EQ(workingCodeplug.personality.channelTable->CurrentSize(), 6);
    EXPECT_EQ(workingCodeplug.Validate(), 1);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Qm230Radio, ARadioWhoseChannelCountNoTableHoldsIsRefused) {
  sim::FillQm230Codeplug(radio, Qm230Plan(true, 3));
  ASSERT_EQ(store.Load(kTransferWhole), 0);
  QM230_CODEPLUG_PLAN plan = Qm230Plan(false, 3);
  Bytes image = Qm230CodeplugImage(plan);
  image[312] = 40;  // fits the large table, not the small one
  Qm230UpdateChecksums(image, false);
  radio.LoadImage(sim::kQm230RadioImageAddress, Bytes(image.begin(), image.begin() + 512));
  const CodeplugState before = CodeplugState::Take();
  EXPECT_EQ(store.Load(kTransferWhole), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{(Box{"50", "72"})});
  EXPECT_EQ(CodeplugState::Take(), before);
}

TEST(Qm230ModelFiles, EachKnownModelHasItsDefaultFiles) {
  EXPECT_EQ(ModelPersonalityFileName("/opt/kvt", 0x0801), "/opt/kvt/0801.per");
  EXPECT_EQ(ModelPersonalityFileName("/opt/kvt/", 0x081D), "/opt/kvt/081D.per");
  EXPECT_EQ(ModelRadioFileName("/opt/kvt", 0x0822), "/opt/kvt/0822.rad");
  EXPECT_EQ(ModelNetworkFileName("/opt/kvt", 0x0822), "/opt/kvt/0822.net");
  EXPECT_EQ(ModelPersonalityFileName("/opt/kvt", 0x1234), "");
  EXPECT_EQ(ModelPersonalityFileName("/opt/kvt", 0), "");

  ResetModelRows();
  std::vector<std::uint16_t> codes;
  for (const MODEL_ROW* row = &NextModelRow(); row != &emptyModelRow; row = &NextModelRow()) {
    codes.push_back(row->modelCode);
  }
  ASSERT_EQ(codes.size(), 30u);
  EXPECT_EQ(codes.front(), ModelTable().front().modelCode);
  EXPECT_EQ(&NextModelRow(), &emptyModelRow);
  ResetModelRows();
  EXPECT_EQ(NextModelRow().modelCode, codes.front());
}

}  // namespace
}  // namespace kvt::test
