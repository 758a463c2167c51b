// The data-file writer: new files byte for byte, round trips through the
// reader, deletes, truncation, backups and the limits of the format.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resfile/datafile.h"
#include "resfile/writable.h"
#include "tests/resfile/builder.h"

namespace kvt {
namespace {

using test::Pattern;
using test::ReadFileBytes;
using test::ScratchDirectory;

// A fixed clock value makes the time stamps in the header and the inodes predictable, so a new
// file can be compared byte for byte.
constexpr std::uint32_t kNow = 0x12345678;

std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The upper half is widened before the shift: shifted as an int, a word such as 0xCAFE would not
  // fit after moving up 16 bits.
  return U16At(b, at) | (static_cast<std::uint32_t>(U16At(b, at + 2)) << 16);
}

// Tests write through C_WRITABLE_DATA_FILE in an inner scope, so that the file is closed, and then
// look at the result through the plain reader or as raw bytes. WriteObject and IsPattern agree on
// the data by size and seed, which stands in for keeping the expected bytes.
class WriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock is shared by the whole process. SetDataFileClock returns the previous one, which
    // TearDown puts back.
    previousClock_ = SetDataFileClock([] { return kNow; });
  }
  void TearDown() override { SetDataFileClock(previousClock_); }

  std::string Path(const std::string& name) const { return dir / name; }

  // Writes `size` pattern bytes into a new object.
  static void WriteObject(C_WRITABLE_DATA_FILE& file, const char* name, std::uint32_t size, std::uint32_t seed,
                          std::uint16_t id = 4100) {
    // The object is closed when the helper returns, so the caller can save, delete or reopen it
    // afterwards.
    C_WRITABLE_DATA_FILE_OBJECT object(&file, name, id, kObjectWrite | kObjectCreate);
    ASSERT_EQ(object.Error(), 0) << name;
    std::vector<std::uint8_t> data(size);
    for (std::uint32_t i = 0; i < size; ++i) data[i] = Pattern(i, seed);
    // In uneven pieces, so that writes start and end inside blocks.
    std::uint32_t done = 0;
    // The pieces are 1, 103, 409, 1,327 and so on, which start at offsets 0, 1, 104, 513 and
    // 1,840. With size 0 the loop does not run and an empty object is left behind.
    for (std::uint32_t piece = 1; done < size; piece = piece * 3 + 100) {
      const std::uint32_t n = std::min(piece, size - done);
      ASSERT_EQ(object.Store(data.data() + done, 1, n), static_cast<std::int32_t>(n));
      done += n;
    }
  }

  static std::vector<std::uint8_t> ReadObject(C_DATA_FILE& file, const char* name) {
    C_DATA_FILE_OBJECT object(&file, name, 0);
    // A failed open or a short read gives an empty vector, the same as an object of size 0.
    // Callers that expect data compare the length as well.
    if (object.Error() != 0) return {};
    std::vector<std::uint8_t> data(object.Size());
    if (object.Load(data.data(), 1, object.Size()) != static_cast<std::int32_t>(object.Size())) return {};
    return data;
  }

  static bool IsPattern(const std::vector<std::uint8_t>& data, std::uint32_t size, std::uint32_t seed) {
    if (data.size() != size) return false;
    for (std::uint32_t i = 0; i < size; ++i) {
      if (data[i] != Pattern(i, seed)) return false;
    }
    return true;
  }

  // Every block on the free-block list of a saved file: heads and slots.
  static std::set<std::uint16_t> FreeBlocks(const std::vector<std::uint8_t>& bytes) {
    std::set<std::uint16_t> free;
    // The list is a chain of head blocks, starting from the header word at 0x56. A head holds 127
    // slots with free block numbers and, at offset 254, the number of the next head. Heads are
    // free blocks too and go into the set, and a head that is already in the set ends the walk, so
    // a circular list cannot loop forever.
    for (std::uint16_t head = U16At(bytes, 0x56); head != 0 && free.insert(head).second;) {
      const std::size_t at = static_cast<std::size_t>(head) * 256;
      for (std::size_t i = 0; i < 127; ++i) {
        // A slot of 0 is empty. Block 0 is the header and cannot be free, so 0 can serve as the
        // mark.
        if (std::uint16_t n = U16At(bytes, at + 2 * i)) free.insert(n);
      }
      head = U16At(bytes, at + 254);
    }
    return free;
  }

  ScratchDirectory dir;
  DataFileClock previousClock_;
};

TEST_F(WriterTest, NewFileHoldsHeaderInodeBlockAndRoot) {
  {
    C_WRITABLE_DATA_FILE file(Path("new.dat").c_str(), kDataFileWritable | kDataFileCreate);
    ASSERT_EQ(file.Error(), 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  const std::vector<std::uint8_t> b = ReadFileBytes(Path("new.dat"));
  // The six blocks are the header (0), inode block 0 (1 to 4) and the root's entries (5).
  ASSERT_EQ(b.size(), 6u * 256);
  // Header.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 26), "Zinc Data File Version 4.0");
  EXPECT_EQ(b[26], 0x1A);
  for (std::size_t i = 27; i < 0x40; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[0x40], 4);
  EXPECT_EQ(b[0x41], 0);
  EXPECT_EQ(U16At(b, 0x42), 0x05AF);
  EXPECT_EQ(U32At(b, 0x44), kNow);
  EXPECT_EQ(U32At(b, 0x48), kNow);
  EXPECT_EQ(U32At(b, 0x4C), 0u);
  EXPECT_EQ(U16At(b, 0x50), 0);
  EXPECT_EQ(U16At(b, 0x52), 1);  // opened once
  EXPECT_EQ(U16At(b, 0x54), 1);  // the free-inode list starts at 1
  EXPECT_EQ(U16At(b, 0x56), 0);
  EXPECT_EQ(U16At(b, 0x58), 1);  // inode block 0 in blocks 1-4
  for (std::size_t at = 0x5A; at < 0x100; at += 2) EXPECT_EQ(U16At(b, at), 0) << at;
  // Inode 0: the root, 23 bytes ("." and ".."), in block 5.
  EXPECT_EQ(U32At(b, 256), 23u);
  EXPECT_EQ(U32At(b, 256 + 4), kNow);
  EXPECT_EQ(U32At(b, 256 + 8), kNow);
  EXPECT_EQ(U16At(b, 256 + 12), 5);
  // The directory flag plus two links: in a root without subdirectories these are its own "." and
  // "..".
  EXPECT_EQ(U16At(b, 256 + 60), 0x8002);
  // The other 15 inodes are free and chained 2, 3, ... 16.
  for (std::uint32_t slot = 1; slot < 16; ++slot) {
    const std::size_t at = 256 + slot * 64;
    EXPECT_EQ(U16At(b, at + 60), 0) << slot;
    EXPECT_EQ(U16At(b, at + 58), 0) << slot;
    // Inode 15 points to 16, a number this file does not hold yet because its single inode block
    // ends at 15.
    EXPECT_EQ(U16At(b, at + 62), slot + 1) << slot;
  }
  const std::vector<std::uint8_t> root = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0,   '.', 0,
                                          0, 0, 0, 0, 0, 0, 0, 2, 0, '.', '.'};
  // The entries take 11 and 12 bytes: inode number, id, four more bytes, a length word and the
  // name.
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 5 * 256, b.begin() + 5 * 256 + 23), root);

  C_DATA_FILE reader(Path("new.dat").c_str());
  EXPECT_EQ(reader.Error(), 0);
  EXPECT_STREQ(reader.FindFirst("*"), ".");
}

TEST_F(WriterTest, ObjectsOfEverySizeComeBackThroughTheReader) {
  // 21 direct blocks, then 128 through the single-indirect block, then the
  // double-indirect block.
  const std::uint32_t sizes[] = {0, 1, 255, 256, 257, 21 * 256, 21 * 256 + 1, 149 * 256, 149 * 256 + 1, 100000};
  {
    C_WRITABLE_DATA_FILE file(Path("objects.dat").c_str(), kDataFileCreate);
    ASSERT_EQ(file.MakeDirectory("~OBJECTS"), 0);
    ASSERT_EQ(file.ChangeDirectory("OBJECTS"), 0);
    std::uint32_t seed = 0;
    // Every object gets its own seed. The reading loop below runs over the sizes in the same
    // order, so its seeds match.
    for (std::uint32_t size : sizes) WriteObject(file, ("O" + std::to_string(size)).c_str(), size, seed++);
    ASSERT_EQ(file.Save(0), 0);
  }
  C_DATA_FILE reader(Path("objects.dat").c_str());
  ASSERT_EQ(reader.Error(), 0);
  std::uint32_t seed = 0;
  for (std::uint32_t size : sizes) {
    const std::string name = "~OBJECTS~O" + std::to_string(size);
    EXPECT_TRUE(IsPattern(ReadObject(reader, name.c_str()), size, seed++)) << name;
  }
}

TEST_F(WriterTest, StoresAndLoadsOfEveryKind) {
  {
    C_WRITABLE_DATA_FILE file(Path("kinds.dat").c_str(), kDataFileCreate);
    C_WRITABLE_DATA_FILE_OBJECT o(&file, "K", 7, kObjectCreate);
    // The results count bytes written. The stores must keep the order of the loads below, because
    // the object carries no type marks between values.
    EXPECT_EQ(o.Store(std::int8_t{-3}), 1);
    EXPECT_EQ(o.Store(std::uint8_t{200}), 1);
    EXPECT_EQ(o.Store(std::int16_t{-2}), 2);
    EXPECT_EQ(o.Store(std::uint16_t{0xBEEF}), 2);
    EXPECT_EQ(o.Store(std::int32_t{-70000}), 4);
    EXPECT_EQ(o.Store(std::uint32_t{0xCAFEF00Du}), 4);
    EXPECT_EQ(o.StoreString("text"), 6);
    // A null string is stored as a zero count word, two bytes, and comes back from LoadNewString
    // as a null pointer.
    EXPECT_EQ(o.StoreString(nullptr), 2);
    // Inode 70000 needs the long form: 6 bytes for the number, 2 for the id, 4 more, 2 for the
    // length and 3 for the name give 17. 65534 is the last number in the short form, since 0xFFFF
    // marks the long one. A name of 65 characters is over the limit of 64 and is refused.
    EXPECT_EQ(o.StoreDirectoryEntry(DataFileDirectoryEntry{70000, 4100, {0, 0}, "FAR"}), 17);
    EXPECT_EQ(o.StoreDirectoryEntry(DataFileDirectoryEntry{65534, 1, {5, 6}, "N"}), 11);
    EXPECT_EQ(o.StoreDirectoryEntry(DataFileDirectoryEntry{1, 1, {0, 0}, std::string(65, 'x')}), -1);
    file.Save(0);
  }
  C_DATA_FILE reader(Path("kinds.dat").c_str());
  C_DATA_FILE_OBJECT o(&reader, "K", 0);
  EXPECT_EQ(o.ObjectId(), 7);
  std::int8_t s8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t s16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t s32 = 0;
  std::uint32_t u32 = 0;
  o.Load(&s8);
  o.Load(&u8);
  o.Load(&s16);
  o.Load(&u16);
  o.Load(&s32);
  o.Load(&u32);
  EXPECT_EQ(s8, -3);
  EXPECT_EQ(u8, 200);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(u16, 0xBEEF);
  EXPECT_EQ(s32, -70000);
  EXPECT_EQ(u32, 0xCAFEF00Du);
  char text[8];
  EXPECT_EQ(o.LoadString(text, 7), 6);
  EXPECT_STREQ(text, "text");
  std::unique_ptr<char[]> none;
  EXPECT_EQ(o.LoadNewString(none), 2);
  EXPECT_FALSE(none);
  // The long form above 65,534: 0xFFFF, then the u32.
  std::uint8_t entry[17];
  ASSERT_EQ(o.Load(entry, 1, 17), 17);
  const std::uint8_t expected[17] = {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00, 0x04, 0x10, 0,
                                     0,    0,    0,    3,    0,    'F',  'A',  'R'};
  EXPECT_EQ(std::vector<std::uint8_t>(entry, entry + 17), std::vector<std::uint8_t>(expected, expected + 17));
  std::uint8_t shortEntry[11];
  ASSERT_EQ(o.Load(shortEntry, 1, 11), 11);
  EXPECT_EQ(U16At(std::vector<std::uint8_t>(shortEntry, shortEntry + 11), 0), 65534);
}

TEST_F(WriterTest, DeletingTheOnlyLinkFreesEveryBlock) {
  {
    C_WRITABLE_DATA_FILE file(Path("del.dat").c_str(), kDataFileCreate);
    WriteObject(file, "KEEP", 300, 9);
    // BIG is written between two other objects, so its blocks and its directory entry lie in the
    // middle. Deleting it must leave the neighbours on both sides intact.
    WriteObject(file, "BIG", 40000, 1);
    WriteObject(file, "AFTER", 10, 2);
    ASSERT_EQ(file.Save(0), 0);
  }
  const std::uint64_t before = std::filesystem::file_size(Path("del.dat"));
  {
    C_WRITABLE_DATA_FILE file(Path("del.dat").c_str(), kDataFileWritable);
    ASSERT_EQ(file.Error(), 0);
    ASSERT_EQ(file.DeleteObject("BIG"), 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  std::vector<std::uint8_t> bytes = ReadFileBytes(Path("del.dat"));
  const std::set<std::uint16_t> free = FreeBlocks(bytes);
  // 157 data blocks: 21 direct, 128 through the single-indirect block and 8
  // through a single-indirect block under the double-indirect block; all of
  // them and the three indirect blocks.
  EXPECT_EQ(free.size(), 157u + 3u);
  // Freed blocks hold zeros, except the list's own words.
  for (std::uint16_t block : free) {
    const std::size_t at = static_cast<std::size_t>(block) * 256;
    bool isHead = false;
    // Walks the chain of heads again to tell them from plain free blocks: a head carries slot
    // numbers and a link, so it is exempt from the zero check.
    for (std::uint16_t h = U16At(bytes, 0x56); h != 0; h = U16At(bytes, h * 256u + 254)) isHead |= h == block;
    if (!isHead) {
      for (std::size_t i = 0; i < 256; ++i) ASSERT_EQ(bytes[at + i], 0) << block;
    }
  }
  {
    C_DATA_FILE reader(Path("del.dat").c_str());
    C_DATA_FILE_OBJECT gone(&reader, "BIG", 0);
    EXPECT_EQ(gone.Error(), kDataFileNotFound);
    EXPECT_TRUE(IsPattern(ReadObject(reader, "KEEP"), 300, 9));
    EXPECT_TRUE(IsPattern(ReadObject(reader, "AFTER"), 10, 2));
    std::vector<std::string> names;
    for (const char* n = reader.FindFirst("*"); n != nullptr; n = reader.FindNext()) names.push_back(n);
    // The entry of BIG is gone and the remaining ones keep their order, so AFTER now follows KEEP
    // directly.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "KEEP", "AFTER"}));
  }
  // The next object of the same size takes exactly the freed blocks (and
  // the freed inode): the file does not grow.
  {
    C_WRITABLE_DATA_FILE file(Path("del.dat").c_str(), kDataFileWritable);
    WriteObject(file, "AGAIN", 40000, 3);
    ASSERT_EQ(file.Save(0), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(Path("del.dat")), before);
  bytes = ReadFileBytes(Path("del.dat"));
  // A head of 0 means the list is empty: the new object used up the head blocks as well as the
  // blocks named in their slots.
  EXPECT_EQ(U16At(bytes, 0x56), 0);
  C_DATA_FILE reader(Path("del.dat").c_str());
  EXPECT_TRUE(IsPattern(ReadObject(reader, "AGAIN"), 40000, 3));
  EXPECT_TRUE(IsPattern(ReadObject(reader, "KEEP"), 300, 9));
}

TEST_F(WriterTest, DeleteAndWriteErrors) {
  {
    C_WRITABLE_DATA_FILE file(Path("err.dat").c_str(), kDataFileCreate);
    ASSERT_EQ(file.MakeDirectory("~DIR"), 0);
    EXPECT_EQ(file.MakeDirectory("~DIR"), -1);
    EXPECT_EQ(file.Error(), kDataFileExists);
    // An error stays on the file until ClearError, so it is cleared between steps to show that
    // each later code comes from its own call.
    file.ClearError();
    // DeleteObject does not remove directories, not even an empty one, and reports this with the
    // same code as a file without write access.
    EXPECT_EQ(file.DeleteObject("~DIR"), -1);
    EXPECT_EQ(file.Error(), kDataFileNotWritable);
    file.ClearError();
    EXPECT_EQ(file.DeleteObject("~MISSING"), -1);
    EXPECT_EQ(file.Error(), kDataFileNotFound);
    file.ClearError();
    EXPECT_EQ(file.MakeDirectory("~NO~SUCH"), -1);
    EXPECT_EQ(file.Error(), kDataFileNotFound);
    file.ClearError();
    // Without kObjectCreate a missing name is an error and nothing is made. The error is read from
    // the object here, not from the file.
    C_WRITABLE_DATA_FILE_OBJECT missing(&file, "~DIR~X", 0, kObjectWrite);
    EXPECT_EQ(missing.Error(), kDataFileNotFound);
    C_WRITABLE_DATA_FILE_OBJECT longName(&file, std::string(65, 'n').c_str(), 0, kObjectCreate);
    EXPECT_EQ(longName.Error(), kDataFileBadFormat);
    WriteObject(file, "~DIR~X", 10, 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  // A file opened without write access refuses every change.
  C_WRITABLE_DATA_FILE readOnly(Path("err.dat").c_str(), kDataFileRead);
  ASSERT_EQ(readOnly.Error(), 0);
  {
    C_WRITABLE_DATA_FILE_OBJECT object(&readOnly, "~DIR~X", 0, kObjectWrite);
    // The request for write access is lowered to read access instead of failing the open. The
    // refusal comes with the first Store.
    EXPECT_EQ(object.Mode(), kObjectRead);
    EXPECT_EQ(object.Store(std::uint8_t{1}), -1);
    EXPECT_EQ(object.Error(), kDataFileNotWritable);
  }
  EXPECT_EQ(readOnly.MakeDirectory("~NEW"), -1);
  EXPECT_EQ(readOnly.Error(), kDataFileNotWritable);
  readOnly.ClearError();
  EXPECT_EQ(readOnly.DeleteObject("~DIR~X"), -1);
  readOnly.ClearError();
  EXPECT_EQ(readOnly.Save(0), -1);
  EXPECT_EQ(readOnly.Error(), kDataFileNotWritable);
}

TEST_F(WriterTest, DirectoriesCountTheirLinks) {
  {
    C_WRITABLE_DATA_FILE file(Path("dirs.dat").c_str(), kDataFileCreate);
    ASSERT_EQ(file.MakeDirectory("~A"), 0);
    ASSERT_EQ(file.MakeDirectory("~A~B"), 0);
    ASSERT_EQ(file.ChangeDirectory("~A~B"), 0);
    ASSERT_EQ(file.MakeDirectory("C"), 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  C_DATA_FILE reader(Path("dirs.dat").c_str());
  // The path goes down to C, up twice to A and down again, so it succeeds only if the ".." entries
  // written by MakeDirectory name the right parents.
  ASSERT_EQ(reader.ChangeDirectory("~A~B~C~..~..~B~C"), 0);
  struct Case {
    const char* path;
    std::uint16_t links;
  };
  // A directory is counted by its entry in the parent, its own "." and the ".." of each
  // subdirectory. That gives 3 for A and B and 2 for C. The root has no parent entry, but its ".."
  // names itself, so with A's ".." it also has 3.
  for (const Case& c : {Case{"~", 3}, Case{"~A", 3}, Case{"~A~B", 3}, Case{"~A~B~C", 2}}) {
    // The added "~" leaves the last component empty, which opens the directory itself. The object
    // must still be alive when its inode entry is looked up below, as the entry goes with its last
    // user.
    C_DATA_FILE_OBJECT d(&reader, (std::string(c.path) + "~").c_str(), 0);
    ASSERT_EQ(d.Error(), 0) << c.path;
    ASSERT_NE(reader.FindOpenInodeEntry(d.InodeNumber()), nullptr);
    EXPECT_EQ(reader.FindOpenInodeEntry(d.InodeNumber())->inode.LinkCount(), c.links) << c.path;
    EXPECT_TRUE(d.IsDirectory());
  }
}

TEST_F(WriterTest, TruncatingAnObjectThatIsOpenEmptiesItForEveryUser) {
  C_WRITABLE_DATA_FILE file(Path("trunc.dat").c_str(), kDataFileCreate);
  WriteObject(file, "T", 1000, 4);
  // This object stays open at position 300 while a second one truncates the same inode.
  C_DATA_FILE_OBJECT reader(&file, "T", 0);
  ASSERT_EQ(reader.Size(), 1000u);
  std::uint8_t first[300];
  ASSERT_EQ(reader.Load(first, 1, 300), 300);
  {
    C_WRITABLE_DATA_FILE_OBJECT again(&file, "T", 4100, kObjectWrite | kObjectTruncate);
    ASSERT_EQ(again.Error(), 0);
    EXPECT_EQ(again.Size(), 0u);
    // Both objects use one shared inode entry, so the new size shows at once. The reader's
    // position 300 is now beyond the end, and that reads as end of data (0), not as an error.
    EXPECT_EQ(reader.Size(), 0u);
    std::uint8_t b = 0;
    EXPECT_EQ(reader.Load(&b), 0);
    const std::uint8_t fresh[3] = {1, 2, 3};
    EXPECT_EQ(again.Store(fresh, 1, 3), 3);
  }
  // The three bytes were stored through the other object, which is closed by now. The first reader
  // sees the new size through the same shared entry.
  EXPECT_EQ(reader.Size(), 3u);
  ASSERT_EQ(file.Save(0), 0);
  C_DATA_FILE saved(Path("trunc.dat").c_str());
  EXPECT_EQ(ReadObject(saved, "T"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(WriterTest, SaveRotatesBackups) {
  // Each call is a session of its own that opens the file, or creates it the first time, adds one
  // object and saves. Objects pile up, so version 3 holds V1, V2 and V3.
  auto writeVersion = [this](int version, int backups) {
    C_WRITABLE_DATA_FILE file(Path("LAYOUT.EN").c_str(), kDataFileOpenForWrite);
    ASSERT_EQ(file.Error(), 0);
    WriteObject(file, ("V" + std::to_string(version)).c_str(), 10, 0);
    ASSERT_EQ(file.Save(backups), 0);
  };
  auto holds = [this](const std::string& name, int version) {
    C_DATA_FILE file(Path(name).c_str());
    if (file.Error() != 0) return false;
    C_DATA_FILE_OBJECT object(&file, ("V" + std::to_string(version)).c_str(), 0);
    C_DATA_FILE_OBJECT newer(&file, ("V" + std::to_string(version + 1)).c_str(), 0);
    // Since older objects stay in the file, a version is recognised by having its own object and
    // lacking the next one.
    return object.Error() == 0 && newer.Error() != 0;
  };
  writeVersion(1, 3);  // a new file: nothing to back up
  EXPECT_FALSE(std::filesystem::exists(Path("LAYOUT.bk1")));
  writeVersion(2, 3);
  writeVersion(3, 3);
  writeVersion(4, 3);
  // By now the saved states have moved along the chain: saving version 4 turned 3 into bk1, 2 into
  // bk2 and 1 into bk3. The backup number replaces the extension of the file name.
  EXPECT_TRUE(holds("LAYOUT.EN", 4));
  EXPECT_TRUE(holds("LAYOUT.bk1", 3));
  EXPECT_TRUE(holds("LAYOUT.bk2", 2));
  EXPECT_TRUE(holds("LAYOUT.bk3", 1));
  writeVersion(5, 3);  // bk3 (version 1) goes
  EXPECT_TRUE(holds("LAYOUT.bk3", 2));
  EXPECT_TRUE(holds("LAYOUT.bk1", 4));
  writeVersion(6, 0);  // removes and renames nothing
  EXPECT_TRUE(holds("LAYOUT.bk1", 4));
  EXPECT_TRUE(holds("LAYOUT.bk3", 2));
  EXPECT_TRUE(holds("LAYOUT.EN", 6));
  // Ten saves with nine backups fill the whole chain: after version 16, bk1 holds 15 and bk9 holds
  // 7.
  for (int v = 7; v <= 16; ++v) writeVersion(v, 9);
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(holds("LAYOUT.bk" + std::to_string(k), 16 - k)) << k;
  EXPECT_FALSE(std::filesystem::exists(Path("LAYOUT.bk0")));

  // Within one session only the first save makes a backup.
  C_WRITABLE_DATA_FILE file(Path("LAYOUT.EN").c_str(), kDataFileWritable);
  WriteObject(file, "V17", 10, 0);
  ASSERT_EQ(file.Save(2), 0);
  WriteObject(file, "V18", 10, 0);
  ASSERT_EQ(file.Save(2), 0);
  // The second save replaced the file without rotating. Had it rotated, bk1 would hold version 17,
  // the state from the middle of this session.
  EXPECT_TRUE(holds("LAYOUT.bk1", 16));
  EXPECT_TRUE(holds("LAYOUT.EN", 18));
  // Nine backups are the most that Save accepts, and a larger number is refused as a format error.
  EXPECT_EQ(file.Save(10), -1);
  EXPECT_EQ(file.Error(), kDataFileBadFormat);
}

TEST_F(WriterTest, UnsavedChangesAreLostAndTheWorkFileIsRemoved) {
  {
    C_WRITABLE_DATA_FILE file(Path("keep.dat").c_str(), kDataFileCreate);
    WriteObject(file, "OLD", 10, 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  const std::vector<std::uint8_t> saved = ReadFileBytes(Path("keep.dat"));
  {
    C_WRITABLE_DATA_FILE file(Path("keep.dat").c_str(), kDataFileWritable);
    ASSERT_EQ(file.Error(), 0);
    // Opening for writing creates a separate work file that takes the changes. The data file
    // itself is replaced only by Save.
    EXPECT_TRUE(std::filesystem::exists(file.WorkFileName()));
    WriteObject(file, "NEW", 5000, 0);
    ASSERT_EQ(file.DeleteObject("OLD"), 0);
    EXPECT_EQ(ReadFileBytes(Path("keep.dat")), saved);  // the file itself is untouched
  }
  EXPECT_EQ(ReadFileBytes(Path("keep.dat")), saved);
  // Closing without a save must also remove the work file, recognised by its ".kvtdf" prefix.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().rfind(".kvtdf", 0), std::string::npos) << entry.path();
  }
  // A save that cannot write its new file leaves the old one as it was.
  {
    C_WRITABLE_DATA_FILE file(Path("keep.dat").c_str(), kDataFileWritable);
    WriteObject(file, "NEW", 10, 0);
    // The directory loses its write permission after the file was opened, because opening already
    // needs to create the work file. Save then cannot create a new file or rename one.
    std::filesystem::permissions(dir.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool refused = file.Save(1) != 0;
    // The permissions come back before any check runs, so the scratch directory can be cleaned up
    // whatever the checks find.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    if (refused) {  // (root may write anyway)
      EXPECT_EQ(ReadFileBytes(Path("keep.dat")), saved);
      // A failed save must not leave a backup behind, which would mean the old file had been moved
      // already.
      EXPECT_FALSE(std::filesystem::exists(Path("keep.bk1")));
    }
  }
}

TEST_F(WriterTest, InodesBeyondTheHeaderMapUseTheIndirectInodeMaps) {
  // 82 x 16 = 1,312 inodes fit the header's map; 594 x 16 = 9,504 the single
  // indirect map. Objects spread over small directories keep this quick.
  constexpr int kObjects = 9600;
  // 9,600 objects in groups of 50 need 192 directories. With the root that makes 9,793 inodes,
  // past the 9,504 that the header's map and the single-indirect map can hold.
  constexpr int kPerDirectory = 50;
  {
    C_WRITABLE_DATA_FILE file(Path("many.dat").c_str(), kDataFileCreate);
    for (int i = 0; i < kObjects; ++i) {
      const std::string directory = "~D" + std::to_string(i / kPerDirectory);
      if (i % kPerDirectory == 0) {
        ASSERT_EQ(file.MakeDirectory(directory.c_str()), 0) << i;
        // The directory name starts with "~", so it does not depend on the current directory. The
        // objects below use plain names and land in the directory chosen here.
        ASSERT_EQ(file.ChangeDirectory(directory.c_str()), 0) << i;
      }
      C_WRITABLE_DATA_FILE_OBJECT o(&file, ("O" + std::to_string(i)).c_str(), 1, kObjectCreate);
      ASSERT_EQ(o.Error(), 0) << i;
      // The stored value is the object's own number, so a wrong inode lookup shows up as a wrong
      // value and not just as some readable object.
      ASSERT_EQ(o.Store(static_cast<std::uint32_t>(i)), 4);
    }
    ASSERT_EQ(file.Save(0), 0);
  }
  const std::vector<std::uint8_t> bytes = ReadFileBytes(Path("many.dat"));
  // The header words at 0xFC and 0xFE name the single- and double-indirect inode maps. Nonzero
  // values show that both were needed.
  EXPECT_NE(U16At(bytes, 0xFC), 0);
  EXPECT_NE(U16At(bytes, 0xFE), 0);
  C_DATA_FILE reader(Path("many.dat").c_str());
  ASSERT_EQ(reader.Error(), 0);
  for (int i : {0, 1300, 1400, 9400, 9599}) {
    const std::string name = "~D" + std::to_string(i / kPerDirectory) + "~O" + std::to_string(i);
    C_DATA_FILE_OBJECT o(&reader, name.c_str(), 0);
    ASSERT_EQ(o.Error(), 0) << name;
    std::uint32_t value = 0;
    EXPECT_EQ(o.Load(&value), 4);
    EXPECT_EQ(value, static_cast<std::uint32_t>(i));
  }
}

TEST_F(WriterTest, ObjectsCannotGrowBeyondTheLargestObject) {
  C_WRITABLE_DATA_FILE file(Path("max.dat").c_str(), kDataFileCreate);
  C_WRITABLE_DATA_FILE_OBJECT o(&file, "X", 1, kObjectCreate);
  // One byte more than the largest object can hold. The request is answered with -1 and not with a
  // short count for the part that would fit.
  std::vector<std::uint8_t> data(kMaxObjectBlocks * kDataBlockSize + 1, 0x5A);
  EXPECT_EQ(o.Store(data.data(), 1, static_cast<std::uint32_t>(data.size())), -1);
  EXPECT_EQ(o.Error(), kDataFileTooLarge);
}

TEST_F(WriterTest, FileKeptOnlyInMemory) {
  C_WRITABLE_DATA_FILE file("scratch", kDataFileMemoryOnly);
  ASSERT_EQ(file.Error(), 0);
  ASSERT_EQ(file.MakeDirectory("~UIW_WINDOW"), 0);
  WriteObject(file, "~UIW_WINDOW~W_COPY", 3000, 5);
  EXPECT_TRUE(IsPattern(ReadObject(file, "~UIW_WINDOW~W_COPY"), 3000, 5));
  // Save succeeds but writes nothing, so no file named "scratch" appears in the current directory.
  EXPECT_EQ(file.Save(0), 0);
  EXPECT_FALSE(std::filesystem::exists("scratch"));
  // Sixteen inodes: the root, the directory and the object leave thirteen.
  for (int i = 0; i < 13; ++i) {
    C_WRITABLE_DATA_FILE_OBJECT o(&file, ("N" + std::to_string(i)).c_str(), 1, kObjectCreate);
    ASSERT_EQ(o.Error(), 0) << i;
  }
  C_WRITABLE_DATA_FILE_OBJECT full(&file, "FULL", 1, kObjectCreate);
  // A file in memory keeps to its first block of 16 inodes. The next creation fails with an error
  // code and not with a larger inode table.
  EXPECT_EQ(full.Error(), kDataFileNoMemory);
}

TEST_F(WriterTest, DamagedFreeListsAreRefusedNotFollowed) {
  {
    C_WRITABLE_DATA_FILE file(Path("dmg.dat").c_str(), kDataFileCreate);
    WriteObject(file, "A", 10, 0);
    ASSERT_EQ(file.Save(0), 0);
  }
  struct Case {
    const char* what;
    std::size_t at;
    std::uint16_t value;
  };
  // Inode 1 is "A": a free-inode list that leads there, and a free-block
  // list whose head lies past the end of the file.
  for (const Case& c : {Case{"free inode in use", 0x54, 1}, Case{"free block past the end", 0x56, 999}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = ReadFileBytes(Path("dmg.dat"));
    // Overwrites one little-endian header word: 999 is 0x03E7, stored as E7 03. At 0x54 is the
    // head of the free-inode list, at 0x56 that of the free-block list.
    bytes[c.at] = static_cast<std::uint8_t>(c.value & 0xFF);
    bytes[c.at + 1] = static_cast<std::uint8_t>(c.value >> 8);
    test::WriteFileBytes(Path("bad.dat"), bytes);
    C_WRITABLE_DATA_FILE file(Path("bad.dat").c_str(), kDataFileWritable);
    // Opening succeeds because the damaged lists are not followed until an inode or a block is
    // needed.
    ASSERT_EQ(file.Error(), 0);
    C_WRITABLE_DATA_FILE_OBJECT o(&file, "B", 1, kObjectCreate);
    // The bad inode list can stop the creation itself, while the bad block list may show only when
    // the object needs its first block. Either way the file ends up with the format error.
    if (o.Error() == 0) {
      EXPECT_EQ(o.Store(std::uint8_t{1}), -1);
    }
    EXPECT_EQ(file.Error(), kDataFileBadFormat);
    // Object A must still read correctly: the refused change neither reused its inode nor reached
    // the file on disk.
    C_DATA_FILE check(Path("bad.dat").c_str());
    EXPECT_TRUE(IsPattern(ReadObject(check, "A"), 10, 0));
  }
}

}  // namespace
}  // namespace kvt
