// The codeplug file store: files saved and loaded byte for byte, every refused
// file with its message and without a change to the codeplugs or the radio
// type, and the header's description.

#include <gtest/gtest.h>

#include "tests/vud/personality_file_fixture.h"

namespace kvt::test {
namespace {

TEST_F(PersonalityFile, ACodeplugSavedAndLoadedAgainIsTheSameByteForByte) {
  for (const auto& kind : SampleKinds()) {
    SCOPED_TRACE(kind.type);
    const Bytes image = Normalised(kind, SampleImage(kind, static_cast<unsigned>(kind.type)));
    const std::string path = dir.File("plug.per");
    ASSERT_EQ(SaveFile(path, "bench radio"), 0);
    const Bytes file = ReadFile(path);
    ASSERT_EQ(file.size(), kCodeplugFileSize);
    EXPECT_EQ(ImageOf(file), image) << "the file holds the codeplug as it is in memory";

    // Other contents go in first, so a load that did nothing could not pass the comparisons below.
    PutInCodeplugs(SampleKinds().front(), SampleImage(SampleKinds().front(), 99));  // something else
    ResetCodeplugLayout();
    ASSERT_EQ(LoadFile(path), 0);
    const auto state = CodeplugState::Take();
    if (kIsQm230 && kind.type == 1) {
      EXPECT_EQ(Bytes(state.saved.begin(), state.saved.begin() + 512), Bytes(image.begin(), image.begin() + 512));
    } else {
      EXPECT_EQ(state.saved, image);
    }
    EXPECT_EQ(state.working, state.saved);
    EXPECT_EQ(state.savedState, kIsQm230 ? (kind.type == 2 ? 1 : 2) : 1);
    EXPECT_EQ(state.workingState, state.savedState);
    if constexpr (!kIsQm230) {
      EXPECT_EQ(state.type, kind.type);
    }

    // Saved again unchanged, the file is the same but for its time.
    ASSERT_EQ(SaveFile(dir.File("again.per"), "bench radio"), 0);
    const Bytes again = ReadFile(dir.File("again.per"));
    EXPECT_EQ(ImageOf(again), ImageOf(file));
    // Stops before offset 215, where the save time starts. The header check and the file check are
    // sums that include the time, so they can differ between two saves as well.
    EXPECT_EQ(Bytes(again.begin(), again.begin() + 215), Bytes(file.begin(), file.begin() + 215));
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PersonalityFile, SavingCommitsTheWorkingCodeplugWithItsChecksumsUpToDate) {
  const SampleKind kind = SampleKinds().front();
  PutInCodeplugs(kind, Normalised(kind, SampleImage(kind)));
  // An edit that has not reached the checksums or the saved codeplug.
  const std::uint16_t at = kIsQm230 ? 320 : 160;
  // XOR with a value other than 0 is sure to change the byte. The edit goes into the working
  // codeplug alone, so SaveFile has to bring the checksums up to date and copy the result to the
  // saved one.
  workingCodeplug.GetRawData()->SetByte(at, workingCodeplug.GetRawData()->GetByte(at) ^ 0x5A);
  ASSERT_EQ(SaveFile(dir.File("plug.per"), ""), 0);
  const Bytes image = ImageOf(ReadFile(dir.File("plug.per")));
  EXPECT_EQ(image[at], workingCodeplug.GetRawData()->GetByte(at));
  EXPECT_EQ(SavedBytes(), WorkingBytes());
  if constexpr (!kIsQm230) {
    // (The second model's personality checksum comes with its own blocks.)
    EXPECT_EQ(image[339], FileCheckByte(std::span(image).first(339)))
        << "the personality checksum covers the edit";
  }
}

TEST_F(PersonalityFile, ASaveThatCannotBeWrittenLeavesTheOldFile) {
  const std::string path = dir.File("sub/plug.per");
  EXPECT_EQ(SaveFile(path, ""), 1);
  // 37 comes from opening the stream and 52 from the seek that follows. A write would have added
  // 55, so the save stops at the first failed step.
  EXPECT_EQ(Boxes(), (std::vector<Box>{Msg(37), Msg(52)}));
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(PersonalityFile, TheDescriptionIsReadFromTheHeaderUnchecked) {
  Bytes file = SampleFile(SampleKinds().front());
  std::string text(250, 'x');
  // Thirty characters go in at offset 11, where the description starts. The zero that ends the
  // text is already in the sample file; none is written here.
  std::copy(text.begin(), text.begin() + 30, file.begin() + 11);
  file[kHeaderCheckOffset] ^= 0xFF;  // not looked at
  WriteFile(dir.File("d.per"), file);
  C_FILE_STREAM stream(dir.File("d.per"), false);
  C_PERSONALITY_FILE store(&stream);
  std::string description;
  EXPECT_EQ(store.ReadDescription(description), 0);
  EXPECT_EQ(description, std::string(30, 'x'));

  // 218 bytes stop short of the header check at offset 219, so the header cannot be read whole;
  // the caller gets 1 and no message.
  WriteFile(dir.File("short.per"), Bytes(218, 0));
  C_FILE_STREAM shortStream(dir.File("short.per"), false);
  C_PERSONALITY_FILE shortStore(&shortStream);
  EXPECT_EQ(shortStore.ReadDescription(description), 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PersonalityFile, TheProbeAcceptsOnlyThisProgramsWholeFiles) {
  const Bytes good = SampleFile(SampleKinds().front());
  auto probe = [&](const Bytes& file) {
    WriteFile(dir.File("p.per"), file);
    C_FILE_STREAM stream(dir.File("p.per"), false);
    return ProbeCodeplugFile(stream);
  };
  EXPECT_TRUE(probe(good));
  EXPECT_FALSE(probe(Bytes(good.begin(), good.end() - 1)));
  Bytes other = good;
  other[211] = static_cast<std::uint8_t>(kIsQm230 ? 0 : 0);
  other[212] = static_cast<std::uint8_t>(kIsQm230 ? 0 : 1);
  // With the checks mended, the reserved word is the one thing that can refuse this file. The next
  // one is left unmended, so the file check refuses it.
  MendChecks(other);
  EXPECT_FALSE(probe(other)) << "the other program's file";
  Bytes spoiled = good;
  spoiled[kHeaderSize + 7] ^= 1;
  EXPECT_FALSE(probe(spoiled));
  EXPECT_TRUE(Boxes().empty());
}

// Refused files. Each starts from a good file of the kind, which the spoiling
// changes; the checks are mended afterwards unless the case spoils them.
struct Refusal {
  const char* name;
  // Taken modulo the number of kinds when used, so an index fits however many SampleKinds() holds.
  std::size_t kindIndex;
  void (*spoil)(Bytes&);
  bool mend;
  std::vector<MessageId> messages;  // KVTW numbers
};

// Image offsets start after the header in the file, hence kHeaderSize.
void SetVersion(Bytes& file, std::uint8_t v) { file[kHeaderSize + kImageVersion] = v; }

std::vector<Refusal> Refusals() {
  // A wrong magic or header check gives 43 twice: CheckFileHeader shows one and the load adds
  // another. For a wrong version or reserved word CheckFileHeader is silent, which leaves one.
  std::vector<Refusal> cases = {
      {"one byte short", 0, [](Bytes& f) { f.pop_back(); }, false, {43}},
      {"empty", 0, [](Bytes& f) { f.clear(); }, false, {43}},
      {"file check wrong", 0, [](Bytes& f) { f[kFileCheckOffset] ^= 1; }, false, {43}},
      {"an image byte changed", 0, [](Bytes& f) { f[kHeaderSize + 10] ^= 1; }, false, {43}},
      {"header check wrong",
       0,
       [](Bytes& f) {
         f[kHeaderCheckOffset] ^= 1;
         // Mends the file check by hand, or the file would be wrong in two places. MendChecks
         // would repair the header check too, so mend is false.
         f[kFileCheckOffset] = FileCheckByte(std::span(f).first(kFileCheckOffset));
       },
       false,
       {43, 43}},
      {"magic wrong", 0, [](Bytes& f) { f[0] = 0x9C; }, true, {43, 43}},
      {"version 2 in the header", 0, [](Bytes& f) { f[9] = 2; }, true, {43}},
      {"the other program's file",
       0,
       [](Bytes& f) {
         f[211] = 0;
         f[212] = kIsQm230 ? 0 : 1;
       },
       true,
       {43}},
  };
  if constexpr (!kIsQm230) {
    // 223 refuses a version without a type: 0x01 is 0.1, 0x60 is 3.0 and 0x43 is 2.3. 73 refuses a
    // pool pointer or a mode. 400, about the model, does not end the checks, since a second
    // message follows it.
    const std::vector<Refusal> kvtw = {
        {"codeplug version 0.x", 0, [](Bytes& f) { SetVersion(f, 0x01); }, true, {223}},
        {"codeplug version 3.0", 0, [](Bytes& f) { SetVersion(f, 0x60); }, true, {223}},
        {"codeplug version 2.3", 1, [](Bytes& f) { SetVersion(f, 0x43); }, true, {223}},
        {"codeplug version 2.3 of a type-1 model", 0, [](Bytes& f) { SetVersion(f, 0x43); }, true, {400, 223}},
        {"channel pool pointer 327", 1, [](Bytes& f) { SetPointer(f, kImageChannelPool, 327); }, true, {73}},
        {"signalling pool pointer 4095",
         2,
         [](Bytes& f) { SetPointer(f, kImageSignallingPool, 4095); },
         true,
         {73}},
        {"call-list pool pointer 0", 3, [](Bytes& f) { SetPointer(f, kImageCallListPool, 0); }, true, {73}},
        // Mode bits 10 and 11 name no mode; a type-2 image with its pools
        // elsewhere than the codeplug in memory must not be taken with
        // that codeplug's pools.
        {"mode bits 10", 0, [](Bytes& f) { f[kHeaderSize + kImageModeByte] = 0x80; }, true, {73}},
        {"mode bits 11 with pools at 400",
         1,
         [](Bytes& f) {
           f[kHeaderSize + kImageModeByte] = 0xC0;
           // 400 lies within 328 to 4094, so the pointer check has no objection and the mode bits
           // must refuse the image.
           SetPointer(f, kImageChannelPool, 400);
           f[kHeaderSize + 400 + 641] = 6;
         },
         true,
         {73}},
        {"two pointers out of range, one message",
         1,
         [](Bytes& f) {
           // Both are above 4094, yet one message is expected: the check speaks once for the whole
           // image, not once for each pointer.
           SetPointer(f, kImageChannelPool, 5000);
           SetPointer(f, kImageCallListPool, 5000);
         },
         true,
         {73}},
        {"a model of another kind and a pointer out of range",
         1,
         [](Bytes& f) {
           SetModel(f, 0x0701);
           SetPointer(f, kImageChannelPool, 100);
         },
         true,
         {400, 73}},
    };
    cases.insert(cases.end(), kvtw.begin(), kvtw.end());
  }
  return cases;
}

TEST_F(PersonalityFile, ARefusedFileIsSaidAndLeavesTheCodeplugsAndTheRadioTypeAsTheyWere) {
  const auto kinds = SampleKinds();
  for (const auto& c : Refusals()) {
    SCOPED_TRACE(c.name);
    Bytes file = SampleFile(kinds[c.kindIndex % kinds.size()], 3);
    c.spoil(file);
    if (c.mend) MendChecks(file);
    // What is in memory beforehand: a type-1 codeplug (the small one).
    PutInCodeplugs(kinds.front(), Normalised(kinds.front(), SampleImage(kinds.front(), 8)));
    // The whole state is compared, so a file refused late, such as for its pool pointers, must not
    // have left a part of itself in either codeplug.
    const auto before = CodeplugState::Take();
    recorder.Clear();
    EXPECT_EQ(LoadBytes(file), 1);
    std::vector<Box> expected;
    for (MessageId m : c.messages) expected.push_back(Msg(m));
    EXPECT_EQ(Boxes(), expected);
    EXPECT_TRUE(CodeplugState::Take() == before);
  }
}

TEST_F(PersonalityFile, ALoadSetsTheModeTheImageAsksForOnBothCodeplugs) {
  if constexpr (kIsQm230) {
    const auto kinds = SampleKinds();
    for (const auto& kind : kinds) {
      ASSERT_EQ(LoadBytes(SampleFile(kind)), 0);
      EXPECT_EQ(savedCodeplug.GetImageState(), kind.type == 2 ? 1 : 2);
      EXPECT_EQ(workingCodeplug.GetImageState(), savedCodeplug.GetImageState());
    }
  } else {
    const SampleKind kind = SampleKinds().front();
    Bytes file = SampleFile(kind);
    file[kHeaderSize + kImageModeByte] &= 0x3F;  // mode 2
    // The sample asks for mode 1, so clearing its two mode bits changes the sum, and without
    // mending the file check would refuse the file.
    MendChecks(file);
    ASSERT_EQ(LoadBytes(file), 0);
    EXPECT_EQ(savedCodeplug.GetImageState(), 2);
    EXPECT_EQ(workingCodeplug.GetImageState(), 2);
  }
}

}  // namespace
}  // namespace kvt::test
