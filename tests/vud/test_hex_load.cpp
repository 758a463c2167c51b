// Loading hex-digit files into the codeplugs: only the option-board area and
// the two radio-wide settings change, in both codeplugs; a file that is not of
// the store's type is refused with a message and changes nothing.

#include <gtest/gtest.h>

#include "tests/vud/codeplug_state.h"
#include "tests/vud/vud_support.h"
#include "vud/hexfile.h"

namespace kvt::test {
namespace {

class HexLoad : public MessagesTest {
protected:
  void SetUp() override {
    ResetCodeplugLayout();
    const SampleKind kind = SampleKinds().front();
    PutInCodeplugs(kind, Normalised(kind, SampleImage(kind, 4)));
    // "Serial download" (148 bit 7) and "Option Board Interface type" (185
    // bits 7-6) off.
    C_RAW_DATA& raw = *workingCodeplug.GetRawData();
    // Both settings start off, so a later check that finds them on proves that the load set them.
    raw.SetByte(148, raw.GetByte(148) & 0x7F);
    raw.SetByte(185, raw.GetByte(185) & 0x3F);
    // Copied after the edits, so that both codeplugs start out the same and can be compared with
    // each other after a load.
    savedCodeplug.CopyFrom(workingCodeplug);
  }
  void TearDown() override { ResetCodeplugLayout(); }

  std::int16_t Load(const Bytes& file, std::int16_t type) {
    WriteFile(dir.File("board.hex"), file);
    C_FILE_STREAM stream(dir.File("board.hex"), false);
    C_HEX_FILE store(&stream, type);
    return store.Load();
  }

  // The image bytes that differ from before, by address.
  std::map<std::size_t, std::uint8_t> Changes(const Bytes& before, const Bytes& after) {
    std::map<std::size_t, std::uint8_t> out;
    // Walks the length of before and indexes after with it, so the two must be equally long.
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] != after[i]) out[i] = after[i];
    }
    return out;
  }

  void ExpectSettings(C_CODEPLUG_CONTAINER& c, std::uint8_t interfaceType) {
    EXPECT_EQ(c.GetRawData()->GetByte(148) >> 7, 1) << "serial download";
    // The shift leaves bits 7 and 6 as a number: an internal board file must give 1, an
    // option-board data file 2.
    EXPECT_EQ(c.GetRawData()->GetByte(185) >> 6, interfaceType) << "option board interface type";
  }

  ScratchDir dir;
};

TEST_F(HexLoad, AnInternalBoardFileFillsTheInternalOptionBoard) {
  Bytes file(42);
  for (std::size_t i = 0; i < 42; ++i) file[i] = static_cast<std::uint8_t>(i & 0x0F);
  const Bytes before = SavedBytes();
  ASSERT_EQ(Load(file, kHexFileInternal), 0);
  const Bytes after = SavedBytes();
  // The mark stands at 640 and digit pair k at 641 + k: 648 holds digits 14 and 15, 661 the last
  // pair, 40 and 41, which count modulo 16 as 8 and 9.
  EXPECT_EQ(after[640], 0x21);
  EXPECT_EQ(after[641], 0x01);
  EXPECT_EQ(after[648], 0xEF);
  EXPECT_EQ(after[661], 0x89);  // digits 40 and 41
  // A changed byte outside the 22 of the area and the two setting bytes fails here.
  for (const auto& [at, value] : Changes(before, after)) {
    EXPECT_TRUE((at >= 640 && at <= 661) || at == 148 || at == 185) << at;
  }
  ExpectSettings(savedCodeplug, 1);
  ExpectSettings(workingCodeplug, 1);
  EXPECT_EQ(WorkingBytes(), after);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(HexLoad, AnOptionBoardDataFileFillsItsArea) {
  const Bytes before = SavedBytes();
  ASSERT_EQ(Load(Bytes(10, 0x11), kHexFileData), 0);
  const Bytes after = SavedBytes();
  Bytes area = {0x31, 5, 0x11, 0x11, 0x11, 0x11, 0x11};
  area.resize(65, 0);
  // The area is 65 bytes, 3528 to 3592, and is written whole: the bytes after the data become zero
  // and are not left as they were.
  EXPECT_EQ(Bytes(after.begin() + 3528, after.begin() + 3593), area);
  for (const auto& [at, value] : Changes(before, after)) {
    EXPECT_TRUE((at >= 3528 && at <= 3592) || at == 148 || at == 185) << at;
  }
  ExpectSettings(savedCodeplug, 2);
  ExpectSettings(workingCodeplug, 2);
  EXPECT_EQ(WorkingBytes(), after);
}

TEST_F(HexLoad, AFileThatIsNotOfTheStoresTypeIsRefused) {
  Bytes lastTwo(10, 0x11);
  lastTwo.back() = 0x21;
  // Type 5 comes with 42 bytes that would pass as an internal board file, so it is the type that
  // is refused; likewise the first two rows hold good files of the other type.
  const std::pair<const char*, std::pair<Bytes, std::int16_t>> cases[] = {
      {"an option-board data file as an internal one", {Bytes(10, 0x11), kHexFileInternal}},
      {"an internal board file as option-board data", {Bytes(42, 0x03), kHexFileData}},
      {"no hex-digit file", {lastTwo, kHexFileData}},
      {"too long for any type", {Bytes(200, 0x11), kHexFileData}},
      {"empty", {Bytes{}, kHexFileData}},
      {"an unknown type", {Bytes(42, 0x03), 5}},
  };
  for (const auto& [name, c] : cases) {
    SCOPED_TRACE(name);
    recorder.Clear();
    const auto before = CodeplugState::Take();
    EXPECT_EQ(Load(c.first, c.second), 1);
    EXPECT_EQ(Boxes(), std::vector<Box>{Msg(57)});
    EXPECT_TRUE(CodeplugState::Take() == before);
  }
}

TEST_F(HexLoad, AFileThatChangedSinceItWasProbedIsReadAgainAndRefused) {
  const std::string path = dir.File("board.hex");
  WriteFile(path, Bytes(10, 0x11));
  {
    C_FILE_STREAM probe(path, false);
    ASSERT_EQ(C_HEX_FILE::Probe(probe), kHexFileData);
  }
  C_FILE_STREAM stream(path, false);
  C_HEX_FILE store(&stream, kHexFileData);
  // Six bytes of 0x11 are a good data file in themselves, so what refuses them is the length no
  // longer matching.
  WriteFile(path, Bytes(6, 0x11));  // shorter than when the store took its length
  const auto before = CodeplugState::Take();
  EXPECT_EQ(store.Load(), 1);
  EXPECT_EQ(Boxes(), std::vector<Box>{Msg(57)});
  EXPECT_TRUE(CodeplugState::Take() == before);
}

TEST_F(HexLoad, AFileLongerThanSixteenBitsIsNoHexDigitFile) {
  // 65578 bytes would be 42 if its length were kept in sixteen bits.
  Bytes file(65578, 0x03);
  const auto before = CodeplugState::Take();
  // With high nibble 0 in each byte, a length cut to 42 would pass as an internal board file and
  // fill the option board.
  EXPECT_EQ(Load(file, kHexFileInternal), 1);
  EXPECT_TRUE(CodeplugState::Take() == before);
}

}  // namespace
}  // namespace kvt::test
