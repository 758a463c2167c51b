// The data-file reader on files built byte by byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resfile/datafile.h"
#include "tests/resfile/builder.h"

namespace kvt {
namespace {

using test::Concat;
using test::EntryBytes;
using test::FileImage;
using test::Pattern;
using test::ScratchDirectory;

// Both constants are values of one 16-bit link word in the inode: the top bit marks a directory
// and the lower bits count the links, so 0x8002 is the flag plus 2.
constexpr std::uint16_t kDir = 0x8002;  // directory, link count 2
constexpr std::uint16_t kObj = 0x0001;  // object, link count 1

// Root (inode 0, block 5) with two directories and three objects:
//   UI_MESSAGE (1, block 6), UIW_WINDOW (2, block 7),
//   SMALL (3): 100 bytes in block 8,
//   BIG (4): 30 blocks, the last 9 through a single-indirect block,
//   HUGE (5): 151 blocks, the last 2 through the double-indirect block.
// UIW_WINDOW holds W_MAIN (7), W_HELP (8), X_OTHER (9), all empty.
struct Sample {
  // The sizes stop inside a block, so a reader has to end by the byte count and not at a block
  // boundary. SMALL uses 100 of 256 bytes, BIG is 7,670 bytes with 246 in its 30th block, and HUGE
  // is 38,651 bytes with 251 in its 151st.
  static constexpr std::uint32_t kSmallSize = 100;
  static constexpr std::uint32_t kBigSize = 30 * 256 - 10;
  static constexpr std::uint32_t kHugeSize = 151 * 256 - 5;

  // The layout below uses block numbers up to 193. The damage tests count on numbers such as 900
  // and 4000 lying past the end of the image.
  FileImage image{195};

  Sample() {
    // An entry takes an inode number, an object id and a name. The inode numbers must agree with
    // the Inode calls below, and the ids 77, 78 and 79 are the values the tests expect back from
    // ObjectId.
    auto root = Concat({EntryBytes(0, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(1, 0, "UI_MESSAGE"),
                        EntryBytes(2, 0, "UIW_WINDOW"), EntryBytes(3, 77, "SMALL"), EntryBytes(4, 78, "BIG"),
                        EntryBytes(5, 79, "HUGE")});
    image.Bytes(5 * 256, root);
    // The link word is the directory flag plus 4: the root's own "." and "..", and the ".."
    // entries of UI_MESSAGE and UIW_WINDOW, which both name inode 0.
    image.Inode(0, static_cast<std::uint32_t>(root.size()), 0x8004, {5});
    auto messages = Concat({EntryBytes(1, 0, "."), EntryBytes(0, 0, "..")});
    image.Bytes(6 * 256, messages);
    image.Inode(1, static_cast<std::uint32_t>(messages.size()), kDir, {6});
    auto windows = Concat({EntryBytes(2, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(7, 4000, "W_MAIN"),
                           EntryBytes(8, 4000, "W_HELP"), EntryBytes(9, 4001, "X_OTHER")});
    image.Bytes(7 * 256, windows);
    image.Inode(2, static_cast<std::uint32_t>(windows.size()), kDir, {7});
    for (std::uint32_t n = 7; n <= 9; ++n) image.Inode(n, 0, kObj, {});

    Fill(8, 0, kSmallSize, 0);
    image.Inode(3, kSmallSize, kObj, {8});

    std::vector<std::uint16_t> big;
    for (std::uint16_t b = 9; b <= 29; ++b) big.push_back(b);
    // The 21 direct slots take blocks 9 to 29. Block 30 becomes the single-indirect block and
    // holds block numbers instead of data, so the object's data goes on in block 31.
    image.Inode(4, kBigSize, kObj, big, 30);
    for (std::uint32_t i = 0; i < 9; ++i) image.Indirect(30, i, static_cast<std::uint16_t>(31 + i));
    // Object block 20 lies in block 29 and object block 21 in block 31, so the step over block 30
    // falls where the direct slots run out. The last one, 29, lands in 31 + 29 - 21 = 39.
    for (std::uint32_t ob = 0; ob < 30; ++ob) Fill(ob < 21 ? 9 + ob : 31 + ob - 21, ob * 256, 256, 1);

    std::vector<std::uint16_t> huge;
    for (std::uint16_t b = 40; b <= 60; ++b) huge.push_back(b);
    // Blocks 40 to 60 are direct, 61 is the single-indirect block and 190 the double-indirect
    // block.
    image.Inode(5, kHugeSize, kObj, huge, 61, 190);
    // One 256-byte indirect block has room for 128 two-byte numbers. Filling them all, with blocks
    // 62 to 189, forces the next object block through the double-indirect path.
    for (std::uint32_t i = 0; i < 128; ++i) image.Indirect(61, i, static_cast<std::uint16_t>(62 + i));
    // This path has two levels: entry 0 of block 190 names block 191, and the entries of block 191
    // name the data blocks 192 and 193.
    image.Indirect(190, 0, 191);
    image.Indirect(191, 0, 192);
    image.Indirect(191, 1, 193);
    for (std::uint32_t ob = 0; ob < 151; ++ob) {
      // The three ranges are direct (0 to 20), single-indirect (21 to 148) and double-indirect
      // (149 and 150). At the second border, object block 148 gives 62 + 127 = 189 and object
      // block 149 gives 192.
      std::uint32_t block = ob < 21 ? 40 + ob : ob < 149 ? 62 + ob - 21 : 192 + ob - 149;
      Fill(block, ob * 256, 256, 2);
    }
    image.U16(0x54, 10);  // first free inode
  }

  // Fills data block `block` with the pattern bytes from object offset `from`.
  void Fill(std::uint32_t block, std::uint32_t from, std::uint32_t count, std::uint32_t seed) {
    // The pattern runs by offset within the object, not within the block, so a test can check an
    // object in one sweep without knowing which blocks hold it.
    for (std::uint32_t i = 0; i < count; ++i) image.U8(block * 256 + i, Pattern(from + i, seed));
  }
};

// Gives a test its own scratch directory and its own Sample, because gtest constructs the fixture
// anew for each test. The usual path is to take or copy sample.image, change bytes in the copy,
// write it with Save and open the result as a C_DATA_FILE. ReadAll and MatchesPattern then compare
// an object with what Sample::Fill put there.
class ReaderTest : public ::testing::Test {
protected:
  // A second Save under the default name replaces the first file. A test that needs two files open
  // together passes another name, as the cache test does with other.dat.
  std::string Save(const FileImage& image, const std::string& name = "sample.dat") {
    return image.Save(dir / name);
  }
  static std::vector<std::uint8_t> ReadAll(C_DATA_FILE_OBJECT& object) {
    // Asking for 50 bytes more than Size() makes Load find the end of the object by itself: for
    // SMALL it is asked for 150 bytes and has to return 100.
    std::vector<std::uint8_t> data(object.Size() + 50, 0xEE);
    std::int32_t n = object.Load(data.data(), 1, static_cast<std::uint32_t>(data.size()));
    // A failed Load returns -1 and becomes an empty vector here. Cast to size_t without the check,
    // -1 would ask resize for an enormous length.
    data.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return data;
  }
  // Compares from object offset 0, so the data must come from a read that began there. An empty
  // vector matches, which leaves the length for the caller to check.
  static bool MatchesPattern(const std::vector<std::uint8_t>& data, std::uint32_t seed) {
    for (std::uint32_t i = 0; i < data.size(); ++i) {
      if (data[i] != Pattern(i, seed)) return false;
    }
    return true;
  }

  ScratchDirectory dir;
  Sample sample;
};

TEST_F(ReaderTest, HeaderVersionsAndMagic) {
  struct Case {
    std::uint8_t major, minor;
    std::uint16_t magic;
    std::int16_t error;
    int version;
  };
  // The version is reported as major * 100 + minor, so 3.5 gives 305, but 3.0 is reported as 302.
  // The fourth case fails on its version and the fifth on a magic number that is one too low.
  const Case cases[] = {
      {4, 0, 0x05AF, 0, 400},
      {3, 0, 0x05AF, 0, 302},
      {3, 5, 0x05AF, 0, 305},
      {2, 9, 0x05AF, kDataFileBadFormat, 0},
      {4, 0, 0x05AE, kDataFileBadFormat, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.major} << "." << int{c.minor} << " magic " << c.magic);
    // Each case changes a fresh copy, so it does not inherit the header or the free-inode word of
    // the case before it.
    FileImage image = sample.image;
    image.Header(c.major, c.minor, c.magic);
    image.U16(0x50, 7);  // free-inode high word; a 3.0 file has other data there
    C_DATA_FILE file(Save(image).c_str());
    EXPECT_EQ(file.Error(), c.error);
    if (c.error != 0) continue;
    EXPECT_EQ(file.Version(), c.version);
    // For a 3.0 file the header in memory differs from the bytes on disk: the last character of
    // the 26-character signature reads '2', and the high word is 0 although the image holds 7 at
    // 0x50. For 3.5 and 4.0 the 7 comes through.
    if (c.major == 3 && c.minor == 0) {
      EXPECT_EQ(file.Header().signature[25], '2');
      EXPECT_EQ(file.Header().freeInodeHigh, 0);
    } else {
      EXPECT_EQ(file.Header().freeInodeHigh, 7);
    }
    EXPECT_EQ(file.Header().openCount, 1);
  }
}

TEST_F(ReaderTest, ShortOrMissingFilesAreRefused) {
  C_DATA_FILE missing((dir / "nothing.dat").c_str());
  EXPECT_EQ(missing.Error(), kDataFileNotFound);
  // 100 bytes end inside the 256-byte header, so this file is refused before there is an inode map
  // to follow. That is a format error, unlike the missing file above.
  test::WriteFileBytes(dir / "short.dat",
                       std::vector<std::uint8_t>(sample.image.bytes.begin(), sample.image.bytes.begin() + 100));
  C_DATA_FILE shortFile((dir / "short.dat").c_str());
  EXPECT_EQ(shortFile.Error(), kDataFileBadFormat);
  // Header only: the root's inode block lies beyond the end.
  test::WriteFileBytes(dir / "header.dat",
                       std::vector<std::uint8_t>(sample.image.bytes.begin(), sample.image.bytes.begin() + 256));
  C_DATA_FILE headerOnly((dir / "header.dat").c_str());
  EXPECT_EQ(headerOnly.Error(), kDataFileBadFormat);
}

TEST_F(ReaderTest, ObjectsReadThroughDirectIndirectAndDoubleIndirectBlocks) {
  C_DATA_FILE file(Save(sample.image).c_str());
  ASSERT_EQ(file.Error(), 0);
  struct Case {
    const char* name;
    std::uint32_t size;
    std::uint32_t seed;
    std::uint16_t id;
  };
  // "~BIG" is looked up from the root and the other two names from the current directory, which is
  // also the root in a newly opened file. Together the objects cover the three ways to reach a
  // block.
  const Case cases[] = {
      {"SMALL", Sample::kSmallSize, 0, 77}, {"~BIG", Sample::kBigSize, 1, 78}, {"HUGE", Sample::kHugeSize, 2, 79}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C_DATA_FILE_OBJECT object(&file, c.name, 0);
    ASSERT_EQ(object.Error(), 0);
    EXPECT_EQ(object.ObjectId(), c.id);
    EXPECT_EQ(object.Size(), c.size);
    std::vector<std::uint8_t> data = ReadAll(object);
    EXPECT_EQ(data.size(), c.size);
    EXPECT_TRUE(MatchesPattern(data, c.seed));
    // ReadAll asked for 50 bytes beyond the end. The position must advance by the bytes delivered,
    // not by the bytes requested.
    EXPECT_EQ(object.Position(), c.size);
  }
}

TEST_F(ReaderTest, ReadsStopAtTheEndOfTheObject) {
  C_DATA_FILE file(Save(sample.image).c_str());
  C_DATA_FILE_OBJECT object(&file, "SMALL", 0);
  std::uint8_t skip[96];
  // This leaves 4 of the 100 bytes. The next request for 10 is cut to those 4, which start at
  // object offset 96. After that both the buffer form and the four-byte form return 0 and not -1,
  // since reaching the end is not an error.
  ASSERT_EQ(object.Load(skip, 1, sizeof skip), 96);
  std::uint8_t buffer[10];
  EXPECT_EQ(object.Load(buffer, 1, 10), 4);
  EXPECT_EQ(buffer[0], Pattern(96));
  EXPECT_EQ(object.Load(buffer, 1, 10), 0);
  std::uint32_t value = 0;
  EXPECT_EQ(object.Load(&value), 0);
}

TEST_F(ReaderTest, IntegersAreLittleEndianAndSignedFormsShareTheBytes) {
  FileImage image = sample.image;
  // The ten bytes are consumed in the order of the Load calls below: FE as one byte, 34 12 as
  // 0x1234, 78 56 34 12 as 0x12345678, FF FF as -1, and 80. The returned counts 1 + 2 + 4 + 2 + 1
  // add up to the ten.
  image.Bytes(8 * 256, {0xFE, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0x80});
  C_DATA_FILE file(Save(image).c_str());
  C_DATA_FILE_OBJECT object(&file, "SMALL", 0);
  std::int8_t s8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  std::int16_t s16 = 0;
  std::uint8_t u8 = 0;
  EXPECT_EQ(object.Load(&s8), 1);
  EXPECT_EQ(object.Load(&u16), 2);
  EXPECT_EQ(object.Load(&u32), 4);
  EXPECT_EQ(object.Load(&s16), 2);
  EXPECT_EQ(object.Load(&u8), 1);
  EXPECT_EQ(s8, -2);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(u32, 0x12345678u);
  EXPECT_EQ(s16, -1);
  EXPECT_EQ(u8, 0x80);
}

TEST_F(ReaderTest, StringsOfEightAndSixteenBitCharacters) {
  FileImage image = sample.image;
  // "abc" as 16-bit characters, then a 40-character string, then an empty one.
  std::vector<std::uint8_t> data = {0x03, 0x80, 'a', 0x01, 'b', 0x02, 'c', 0x03, 40, 0};
  for (int i = 0; i < 40; ++i) data.push_back(static_cast<std::uint8_t>('A' + i % 26));
  data.insert(data.end(), {0, 0});
  image.Bytes(8 * 256, data);
  C_DATA_FILE file(Save(image).c_str());
  C_DATA_FILE_OBJECT object(&file, "SMALL", 0);
  char buffer[64];
  // The result counts bytes consumed in the file, not characters stored: 2 for the count and 3 * 2
  // for the characters. Only the low byte of each character reaches the buffer.
  EXPECT_EQ(object.LoadString(buffer, 32), 8);
  EXPECT_STREQ(buffer, "abc");
  // The 40 characters do not fit the limit of 32. Such a refusal moves nothing and sets no error,
  // so the caller can take the same string with LoadNewString, which consumes 2 + 40 = 42 bytes.
  const std::uint32_t at = object.Position();
  EXPECT_EQ(object.LoadString(buffer, 32), -1);
  EXPECT_EQ(object.Position(), at);
  EXPECT_EQ(object.Error(), 0);
  std::unique_ptr<char[]> text;
  EXPECT_EQ(object.LoadNewString(text), 42);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::strlen(text.get()), 40u);
  // An empty string still consumes its two count bytes. It yields a null pointer, and the text
  // held from the previous call must be gone.
  EXPECT_EQ(object.LoadNewString(text), 2);
  EXPECT_FALSE(text);
}

TEST_F(ReaderTest, DirectoryEntriesInLongFormAndWithSixteenBitNames) {
  FileImage image = sample.image;
  // The first flag selects the long form, with 0xFFFF ahead of a 32-bit inode number, and the
  // second selects 16-bit name characters. SMALL shows that the long form is accepted for a number
  // that would fit the short one.
  auto root = Concat({EntryBytes(0, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(3, 77, "SMALL", true, false),
                      EntryBytes(4, 78, "BIG", false, true), EntryBytes(70000, 5, "FAR", true)});
  image.Bytes(5 * 256, root);
  // The new entry list is shorter than the one Sample put in block 5. Without the new size in
  // inode 0, leftover bytes of the old list would be read as further entries.
  image.Inode(0, static_cast<std::uint32_t>(root.size()), 0x8002, {5});
  C_DATA_FILE file(Save(image).c_str());
  ASSERT_EQ(file.Error(), 0);
  C_DATA_FILE_OBJECT small(&file, "SMALL", 0);
  EXPECT_EQ(small.Error(), 0);
  EXPECT_EQ(small.Size(), Sample::kSmallSize);
  C_DATA_FILE_OBJECT big(&file, "BIG", 0);
  EXPECT_EQ(big.Error(), 0);
  EXPECT_EQ(big.Name(), "BIG");
  // Inode 70,000 lies beyond the 17,696 a file can have.
  C_DATA_FILE_OBJECT far(&file, "FAR", 0);
  EXPECT_EQ(far.Error(), kDataFileBadFormat);
  // The bad inode number counts against the object alone: the file stays without error. A search
  // by id still returns FAR because it works from the directory entry and does not open the inode.
  EXPECT_EQ(file.Error(), 0);
  EXPECT_STREQ(file.FindFirstById(5), "FAR");
}

TEST_F(ReaderTest, InodesThroughTheSingleAndDoubleIndirectInodeMaps) {
  // Inode 1312 is slot 0 of inode block 82 (single-indirect map entry 0);
  // inode 9505 is slot 1 of inode block 594 (double-indirect map).
  FileImage image = sample.image;
  image.bytes.resize(195 * 256);
  // These numbers step by 4 because an inode block and an inode map each take four 256-byte
  // blocks: 16 inodes of 64 bytes, or 512 two-byte entries. The header maps inode blocks 0 to 81
  // and the single-indirect map the next 512, so the double-indirect map begins at 82 + 512 = 594.
  const std::uint16_t single = 195, singleBlock = 199, twice = 203, second = 207, twiceBlock = 211;
  image.bytes.resize(215 * 256);
  // The header's own map fills 0x58 to 0xFB with 82 words. The words behind it, at 0xFC and 0xFE,
  // name the single- and double-indirect maps.
  image.U16(0xFC, single);
  image.U16(single * 256u, singleBlock);
  image.U16(0xFE, twice);
  image.U16(twice * 256u, second);
  image.U16(second * 256u, twiceBlock);
  // This form of Inode takes a block and a slot instead of an inode number: 1312 is 82 * 16 + 0
  // and 9505 is 594 * 16 + 1. Both inodes point at data block 8, so both must read as SMALL's
  // bytes.
  image.Inode(singleBlock, 0, Sample::kSmallSize, kObj, {8});
  image.Inode(twiceBlock, 1, Sample::kSmallSize, kObj, {8});
  auto root = Concat({EntryBytes(0, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(1312, 0, "ONE"),
                      EntryBytes(9505, 0, "TWO"), EntryBytes(1313, 0, "UNMAPPED"), EntryBytes(17695, 0, "LAST"),
                      EntryBytes(17696, 0, "BEYOND")});
  image.Bytes(5 * 256, root);
  image.Inode(0, static_cast<std::uint32_t>(root.size()), 0x8002, {5});
  C_DATA_FILE file(Save(image).c_str());
  ASSERT_EQ(file.Error(), 0);
  for (const char* name : {"ONE", "TWO"}) {
    C_DATA_FILE_OBJECT object(&file, name, 0);
    EXPECT_EQ(object.Error(), 0) << name;
    EXPECT_TRUE(MatchesPattern(ReadAll(object), 0)) << name;
  }
  // A free slot of a mapped block has link count 0; unmapped blocks and
  // numbers past the last inode are format errors; none of them is opened.
  C_DATA_FILE_OBJECT unmapped(&file, "UNMAPPED", 0);
  EXPECT_EQ(unmapped.Error(), kDataFileNotFound);
  C_DATA_FILE_OBJECT last(&file, "LAST", 0);
  EXPECT_EQ(last.Error(), kDataFileBadFormat);
  C_DATA_FILE_OBJECT beyond(&file, "BEYOND", 0);
  EXPECT_EQ(beyond.Error(), kDataFileBadFormat);
}

// Damaged files: each is refused with an error code and nothing is read
// outside a buffer (the sanitizer build checks the latter).
TEST_F(ReaderTest, DamagedObjectsAreRefused) {
  // One kind of damage, applied to a private copy of the sample, and the point where it must be
  // noticed: at the file, at opening the object, or at reading it.
  struct Case {
    const char* what;
    void (*damage)(FileImage&);
    const char* object;
    std::int16_t openError;  // of the constructor
    std::int16_t readError;  // of a full read, when the open succeeded
  };
  // Inode n starts at 256 + n * 64, with the size at +0, the direct blocks at +12, the
  // single-indirect block at +54 and the link word at +60. So 256 + 3 * 64 + 12 = 460 is the word
  // that names SMALL's first block.
  const Case cases[] = {
      {"data block 0 inside the size", [](FileImage& i) { i.U16(256 + 3 * 64 + 12, 0); }, "SMALL", 0,
       kDataFileBadFormat},
      {"data block past the end", [](FileImage& i) { i.U16(256 + 3 * 64 + 12, 4000); }, "SMALL", 0,
       kDataFileBadFormat},
      {"indirect block past the end", [](FileImage& i) { i.U16(256 + 4 * 64 + 54, 60000); }, "BIG", 0,
       kDataFileBadFormat},
      {"entry in the indirect block past the end", [](FileImage& i) { i.Indirect(30, 3, 65535); }, "BIG", 0,
       kDataFileBadFormat},
      {"double-indirect entry 0", [](FileImage& i) { i.Indirect(190, 0, 0); }, "HUGE", 0, kDataFileBadFormat},
      {"size beyond the largest object", [](FileImage& i) { i.U32(256 + 3 * 64, 0xFFFFFFF0u); }, "SMALL", 0,
       kDataFileBadFormat},
      {"inode map entry past the end", [](FileImage& i) { i.U16(0x58, 900); }, nullptr, 0, 0},
      {"free inode named by an entry", [](FileImage& i) { i.U16(256 + 3 * 64 + 60, 0); }, "SMALL",
       kDataFileNotFound, 0},
      {"entry name longer than 64", [](FileImage& i) { i.U16(5 * 256 + 11 + 12 + 8, 65); }, "SMALL",
       kDataFileBadFormat, 0},
      {"directory entry cut off at the end", [](FileImage& i) { i.U32(256, 11 + 12 + 5); }, "SMALL",
       kDataFileBadFormat, 0},
      {"walk through an object", [](FileImage&) {}, "SMALL~X", kDataFileNotFound, 0},
  };
  // Two cases damage UI_MESSAGE, the third root entry, which starts after the 11 and 12 bytes of
  // "." and "..". Its length word is 8 bytes in, and a root size of 28 leaves it 5 bytes. SMALL
  // comes later in the list, so the search for it meets the damage first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileImage image = sample.image;
    c.damage(image);
    C_DATA_FILE file(Save(image).c_str());
    // A null object name marks damage that already stops the file from opening. Here it is the
    // first word of the inode map, which leads to the root.
    if (c.object == nullptr) {
      EXPECT_EQ(file.Error(), kDataFileBadFormat);
      continue;
    }
    ASSERT_EQ(file.Error(), 0);
    C_DATA_FILE_OBJECT object(&file, c.object, 0);
    EXPECT_EQ(object.Error(), c.openError);
    if (c.openError != 0) continue;
    std::vector<std::uint8_t> buffer(70000);
    // The damaged size can be 0xFFFFFFF0, so the request is held to the buffer's 70,000 bytes.
    // That still exceeds the whole of HUGE, the largest intact object.
    std::uint32_t size = std::min<std::uint32_t>(object.Size(), static_cast<std::uint32_t>(buffer.size()));
    // Load returns -1 and not a short count, even if good blocks come first: with entry 3 of block
    // 30 damaged, BIG still has 21 + 3 = 24 readable blocks.
    EXPECT_EQ(object.Load(buffer.data(), 1, size), -1);
    EXPECT_EQ(object.Error(), c.readError);
    std::uint8_t more = 0;
    EXPECT_EQ(object.Load(&more), -1);  // the error stays
  }
}

TEST_F(ReaderTest, FindWalksTheCurrentDirectoryInOrder) {
  C_DATA_FILE file(Save(sample.image).c_str());
  ASSERT_EQ(file.ChangeDirectory("~UIW_WINDOW"), 0);
  std::vector<std::string> found;
  // FindNext takes no pattern: the file object keeps the pattern and the place reached since
  // FindFirst. The next FindFirst therefore starts a new search from the first entry.
  for (const char* name = file.FindFirst("W_*"); name != nullptr; name = file.FindNext()) found.push_back(name);
  EXPECT_EQ(found, (std::vector<std::string>{"W_MAIN", "W_HELP"}));
  found.clear();
  for (const char* name = file.FindFirst("*"); name != nullptr; name = file.FindNext()) found.push_back(name);
  EXPECT_EQ(found, (std::vector<std::string>{".", "..", "W_MAIN", "W_HELP", "X_OTHER"}));
  EXPECT_STREQ(file.FindFirst("?_HE?P"), "W_HELP");
  EXPECT_EQ(file.FindFirst("w_*"), nullptr);  // names are compared exactly
  found.clear();
  // The search by id works the same way through its own pair of calls, and several entries may
  // share an id, as W_MAIN and W_HELP share 4000.
  for (const char* name = file.FindFirstById(4000); name != nullptr; name = file.FindNextById())
    found.push_back(name);
  EXPECT_EQ(found, (std::vector<std::string>{"W_MAIN", "W_HELP"}));
  EXPECT_STREQ(file.FindFirstById(4001), "X_OTHER");
  EXPECT_EQ(file.FindNextById(), nullptr);
}

TEST_F(ReaderTest, ChangeDirectoryAndPaths) {
  C_DATA_FILE file(Save(sample.image).c_str());
  ASSERT_EQ(file.CurrentDirectory()->InodeNumber(), 0u);
  EXPECT_EQ(file.ChangeDirectory("UIW_WINDOW"), 0);
  EXPECT_EQ(file.CurrentDirectory()->InodeNumber(), 2u);
  // An object is not a directory: the current directory stays.
  EXPECT_EQ(file.ChangeDirectory("W_MAIN"), -1);
  EXPECT_EQ(file.ChangeDirectory("~SMALL"), -1);
  EXPECT_EQ(file.ChangeDirectory("NOWHERE"), -1);
  EXPECT_EQ(file.CurrentDirectory()->InodeNumber(), 2u);
  EXPECT_EQ(file.ChangeDirectory(".."), 0);
  EXPECT_EQ(file.CurrentDirectory()->InodeNumber(), 0u);
  // A leading "~" starts at the root, and "." and ".." are followed as ordinary entries: into
  // UI_MESSAGE, back to the root, into UIW_WINDOW, and there to itself.
  EXPECT_EQ(file.ChangeDirectory("~UI_MESSAGE~..~UIW_WINDOW~."), 0);
  EXPECT_EQ(file.CurrentDirectory()->InodeNumber(), 2u);
  {
    // Object names resolve like directory paths. With UIW_WINDOW current, a plain name is looked
    // up there, "~" goes to the root and ".." to the parent.
    C_DATA_FILE_OBJECT relative(&file, "W_HELP", 0);
    EXPECT_EQ(relative.Error(), 0);
    C_DATA_FILE_OBJECT absolute(&file, "~SMALL", 0);
    EXPECT_EQ(absolute.Error(), 0);
    C_DATA_FILE_OBJECT up(&file, "..~BIG", 0);
    EXPECT_EQ(up.Error(), 0);
    C_DATA_FILE_OBJECT missing(&file, "~UI_MESSAGE~NBX_MSG_TABLE", 0);
    EXPECT_EQ(missing.Error(), kDataFileNotFound);
    // A missing directory on the way gives the same error as a missing last component. A null name
    // is reported as a format error instead.
    C_DATA_FILE_OBJECT noDirectory(&file, "~UI_HELP~HLP_INDEX", 0);
    EXPECT_EQ(noDirectory.Error(), kDataFileNotFound);
    C_DATA_FILE_OBJECT null(&file, nullptr, 0);
    EXPECT_EQ(null.Error(), kDataFileBadFormat);
    // The last component empty: the directory itself.
    C_DATA_FILE_OBJECT self(&file, "~UI_MESSAGE~", 0);
    EXPECT_EQ(self.Error(), 0);
    EXPECT_TRUE(self.IsDirectory());
    EXPECT_EQ(file.ChangeDirectory("~"), 0);
    EXPECT_EQ(file.CurrentDirectory()->InodeNumber(), 0u);
  }
}

TEST_F(ReaderTest, OpenInodeEntriesAreSharedAndFreedAgain) {
  C_DATA_FILE file(Save(sample.image).c_str());
  // The count is the number of table slots, not of inodes in use: at this point one slot is
  // needed, for the root as current directory.
  EXPECT_EQ(file.OpenInodeCount(), 5);
  {
    C_DATA_FILE_OBJECT a(&file, "SMALL", 0);
    C_DATA_FILE_OBJECT b(&file, "SMALL", 0);
    ASSERT_NE(file.FindOpenInodeEntry(3), nullptr);
    // Two objects on the same inode share one entry, and useCount records how many hold it.
    EXPECT_EQ(file.FindOpenInodeEntry(3)->useCount, 2);
    EXPECT_EQ(file.FindOpenInodeEntry(3)->reserved[0], 0x1111);
    std::vector<std::unique_ptr<C_DATA_FILE_OBJECT>> many;
    // With the root and SMALL these five make seven inodes in use, more than the first five slots
    // can hold.
    for (const char* name : {"BIG", "HUGE", "~UIW_WINDOW~W_MAIN", "~UIW_WINDOW~W_HELP", "~UIW_WINDOW~X_OTHER"}) {
      many.push_back(std::make_unique<C_DATA_FILE_OBJECT>(&file, name, 0));
      EXPECT_EQ(many.back()->Error(), 0);
    }
    EXPECT_EQ(file.OpenInodeCount(), 10);  // grown by five
  }
  // Destroying the last user of an inode must free its entry. The root's stays because the file
  // itself still uses it.
  EXPECT_EQ(file.FindOpenInodeEntry(3), nullptr);
  EXPECT_NE(file.FindOpenInodeEntry(0), nullptr);  // the current directory
}

TEST_F(ReaderTest, ObjectsOutlivingTheirFileAreCutOff) {
  auto file = std::make_unique<C_DATA_FILE>(Save(sample.image).c_str());
  C_DATA_FILE_OBJECT object(file.get(), "SMALL", 0);
  ASSERT_EQ(object.Error(), 0);
  // The object must not touch the destroyed file again, neither in the Load below nor in its own
  // destructor at the end of the test.
  file.reset();
  std::uint8_t b = 0;
  EXPECT_EQ(object.Load(&b), -1);
  EXPECT_EQ(object.Error(), kDataFileNotOpen);
}

TEST_F(ReaderTest, InMemoryObjectReaderServesTheWholeObject) {
  C_DATA_FILE file(Save(sample.image).c_str());
  auto big = std::make_unique<C_DATA_FILE_OBJECT>(&file, "BIG", 0);
  std::uint8_t skip[7];
  big->Load(skip, 1, 7);  // the copy starts at the beginning all the same
  // The memory object takes ownership of the reader it is given. It keeps the object id and serves
  // the data through the same interface, so ReadAll works on it unchanged.
  C_MEMORY_DATA_FILE_OBJECT memory(std::move(big));
  ASSERT_EQ(memory.Error(), 0);
  EXPECT_EQ(memory.ObjectId(), 78);
  std::vector<std::uint8_t> data = ReadAll(memory);
  EXPECT_EQ(data.size(), Sample::kBigSize);
  EXPECT_TRUE(MatchesPattern(data, 1));
}

// ---- Block cache ------------------------------------------------------------

TEST_F(ReaderTest, CacheReleaseGivesBackOnePin) {
  C_DATA_FILE file(Save(sample.image).c_str());
  // Each GetBlock adds a pin, also when the block is already cached, and returns the same address.
  // After one release a pin remains, and the address must stay valid until the second release
  // below.
  std::uint8_t* first = file.GetBlock(40);
  std::uint8_t* again = file.GetBlock(40);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first, again);
  ASSERT_EQ(file.ReleaseBlock(again, false), 0);
  // The block is still pinned by its first user: the next misses must take
  // other slots and leave its bytes alone.
  for (std::uint16_t b = 41; b < 41 + 40; ++b) {
    std::uint8_t* other = file.GetBlock(b);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    file.ReleaseBlock(other, false);
  }
  EXPECT_EQ(first[0], Pattern(0, 2));
  EXPECT_EQ(first[255], Pattern(255, 2));
  EXPECT_EQ(file.ReleaseBlock(first, false), 0);
  EXPECT_EQ(file.Error(), 0);
}

TEST_F(ReaderTest, CacheRefusesWhenEveryBlockIsPinnedAndForeignBuffers) {
  C_DATA_FILE file(Save(sample.image).c_str());
  EXPECT_EQ(file.GetBlock(0), nullptr);
  std::vector<std::uint8_t*> pinned;
  // Block 0, the header, was refused above without using up a slot, so 32 different blocks can
  // still be pinned at once. The 33rd finds no slot to reuse.
  for (std::uint16_t b = 1; b <= 32; ++b) {
    pinned.push_back(file.GetBlock(b));
    ASSERT_NE(pinned.back(), nullptr);
  }
  EXPECT_EQ(file.GetBlock(33), nullptr);
  EXPECT_EQ(file.Error(), kDataFileCacheExhausted);

  C_DATA_FILE other(Save(sample.image, "other.dat").c_str());
  std::uint8_t foreign[256];
  // ReleaseBlock has to recognise that the address is not one of its own buffers. It reports the
  // same code as a full cache.
  EXPECT_EQ(other.ReleaseBlock(foreign, false), -1);
  EXPECT_EQ(other.Error(), kDataFileCacheExhausted);
}

// ---- Names and the search path ----------------------------------------------------

TEST(DataFileNames, SplitIntoPathFileDirectoryAndObject) {
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* directory;
    const char* object;
  };
  // The first "~" ends the file part, the last "/" before it ends the path, and the last "~"
  // splits directory from object. Path and file are put in upper case and the object part keeps
  // its case. A "/" behind the "~" belongs to the object name, and a name without "~" is taken as
  // a file name.
  const Case cases[] = {
      {"nbxmsg.en", "", "NBXMSG.EN", "", ""},
      {"/opt/kvt/qm470.en~UIW_WINDOW~W_MAIN", "/OPT/KVT", "QM470.EN", "~UIW_WINDOW", "W_MAIN"},
      {"/help.en", "/", "HELP.EN", "", ""},
      {"i18n.dat~ZIL_INTERNATIONAL~LANGUAGE~en~UI_ERROR_SYSTEM", "", "I18N.DAT", "~ZIL_INTERNATIONAL~LANGUAGE~en",
       "UI_ERROR_SYSTEM"},
      {"NBX_MSG_TABLE", "", "NBX_MSG_TABLE", "", ""},
      {"~UI_MESSAGE~nbx", "", "", "~UI_MESSAGE", "nbx"},
      {"a/b~obj", "A", "B", "", "obj"},
      {"dir/caf\xE9~x/y", "DIR", "CAF\xC9", "", "x/y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileNameParts parts = SplitDataFileName(c.name);
    EXPECT_EQ(parts.path, c.path);
    EXPECT_EQ(parts.file, c.file);
    EXPECT_EQ(parts.objectDirectory, c.directory);
    EXPECT_EQ(parts.objectName, c.object);
  }
  EXPECT_EQ(SplitDataFileName("Dir/Name.en", false).file, "Name.en");
  // 0xE0 maps to 0xC0. 0xF7 is the division sign and has no case, and the capital of 0xFF does not
  // exist in Latin-1, so both stay as they are.
  EXPECT_EQ(UpperCaseLatin1("a\xF7\xFF\xE0z"), "A\xF7\xFF\xC0Z");
}

// Adds three directories to search in and moves the process into work. The current directory, the
// program directory and ZINC_PATH belong to the whole process, so TearDown has to put them back
// for later tests.
class SearchPathTest : public ReaderTest {
protected:
  void SetUp() override {
    const char* zinc = std::getenv("ZINC_PATH");
    savedZinc_ = zinc != nullptr ? zinc : "";
    // An unset variable and an empty one are different states, so the flag records whether there
    // was a value to restore.
    hadZinc_ = zinc != nullptr;
    std::filesystem::create_directories(dir / "program");
    std::filesystem::create_directories(dir / "zinc");
    std::filesystem::create_directories(dir / "work");
    previousCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir / "work");
  }
  void TearDown() override {
    // The process has to leave the scratch directory before the fixture's members are destroyed.
    std::filesystem::current_path(previousCwd_);
    SetProgramDirectory("");
    if (hadZinc_) {
      ::setenv("ZINC_PATH", savedZinc_.c_str(), 1);
    } else {
      ::unsetenv("ZINC_PATH");
    }
  }
  std::string savedZinc_;
  bool hadZinc_ = false;
  std::filesystem::path previousCwd_;
};

TEST_F(SearchPathTest, CurrentThenProgramDirectoryThenZincPath) {
  SetProgramDirectory(dir / "program");
  ::setenv("ZINC_PATH", ("/nonexistent:" + (dir / "zinc")).c_str(), 1);
  sample.image.Save(dir / "program/screen.en");
  sample.image.Save(dir / "zinc/screen.en");
  sample.image.Save(dir / "zinc/only.en");
  // The same name exists in program and in zinc, and the program directory wins. The open of
  // only.en then passes over a ZINC_PATH entry that does not exist.
  C_DATA_FILE fromProgram("screen.en");
  EXPECT_EQ(fromProgram.Error(), 0);
  EXPECT_EQ(fromProgram.DirectoryPath(), dir / "program");
  C_DATA_FILE fromZinc("only.en");
  EXPECT_EQ(fromZinc.Error(), 0);
  EXPECT_EQ(fromZinc.DirectoryPath(), dir / "zinc");
  // Once a copy exists in the current directory it is preferred to the two others.
  sample.image.Save(dir / "work/screen.en");
  C_DATA_FILE fromCurrent("screen.en");
  EXPECT_EQ(fromCurrent.DirectoryPath(), dir / "work");
  // A name with a path that lacks the file falls back to the search path.
  C_DATA_FILE fallback("nowhere/only.en");
  EXPECT_EQ(fallback.DirectoryPath(), dir / "zinc");
}

TEST_F(SearchPathTest, NamesAreFoundExactlyFirstThenWithoutRegardToCase) {
  sample.image.Save(dir / "work/NbxMsg.En");
  C_DATA_FILE caseless("NBXMSG.EN");
  EXPECT_EQ(caseless.Error(), 0);
  // The name asked for was in upper case. FileName and FullPath report the spelling found on disk.
  EXPECT_EQ(caseless.FileName(), "NbxMsg.En");
  EXPECT_EQ(caseless.FullPath(), dir / "work/NbxMsg.En");
  sample.image.Save(dir / "work/NBXMSG.EN");
  C_DATA_FILE exact("NBXMSG.EN");
  EXPECT_EQ(exact.FileName(), "NBXMSG.EN");
  // Neither file matches "nbxmsg.en" exactly, and both match without regard to case. 'B' (0x42)
  // sorts before 'b' (0x62), so the choice does not depend on the order in which the system lists
  // the directory.
  EXPECT_EQ(FindFileInDirectory(dir / "work", "nbxmsg.en"), "NBXMSG.EN");  // first in byte order
  EXPECT_EQ(FindFileInDirectory(dir / "work", "missing"), "");
}

}  // namespace
}  // namespace kvt
