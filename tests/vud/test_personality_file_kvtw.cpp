// Codeplug files of the QM470 family: a file of the other codeplug kind loads
// and saves with a warning, and pool pointers at the ends of their range load.

#include <gtest/gtest.h>

#include "tests/vud/personality_file_fixture.h"

namespace kvt::test {
namespace {

TEST_F(PersonalityFile, AFileOfTheOtherKindLoadsWithAWarning) {
  const auto kinds = SampleKinds();
  Bytes file = SampleFile(kinds[3]);
  SetModel(file, 0x072B);  // a model of kind 2 with a version 2.2 codeplug
  MendChecks(file);
  EXPECT_EQ(LoadBytes(file), 0);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(400)});
  EXPECT_EQ(radioType, 4);
  EXPECT_EQ(channelRecordSize, 24);
}

TEST_F(PersonalityFile, PoolPointersAtTheEndsOfTheirRangeAreAccepted) {
  for (const std::uint16_t p : {std::uint16_t{328}, std::uint16_t{4094}}) {
    Bytes file = SampleFile(SampleKinds()[1]);
    SetPointer(file, kImageSignallingPool, p);
    MendChecks(file);
    EXPECT_EQ(LoadBytes(file), 0) << p;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PersonalityFile, SavingACodeplugOfTheOtherKindWarnsAndWritesAllTheSame) {
  const SampleKind kind{1, 0x20, 0x072B};  // a kind-2 model with a version 1 codeplug
  PutInCodeplugs(kind, Normalised(kind, SampleImage(kind)));
  recorder.Clear();
  EXPECT_EQ(SaveFile(dir.File("w.per"), ""), 0);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(400)});
  EXPECT_EQ(ReadFile(dir.File("w.per")).size(), kCodeplugFileSize);
}

}  // namespace
}  // namespace kvt::test
