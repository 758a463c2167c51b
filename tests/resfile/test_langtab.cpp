// Message tables: loading, lookup, refusal of damaged tables, storing and
// the path to ShowMessage.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mmi/frame/c_msg.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "tests/resfile/builder.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::Concat;
using test::EntryBytes;
using test::FileImage;
using test::ScratchDirectory;

// Builds small data files with a message table laid out by hand, loads them through
// C_LANGUAGE_TABLE and checks lookup, refusal, storing and display. TableBytes turns RawEntry
// values into the stored table, MessageFile wraps those bytes in a file with a ~UI_MESSAGE
// directory, and C_DATA_FILE opens the result. A table that cannot be loaded ends up empty, and a
// lookup in it gives null. InstallMessageTable keeps a pointer beyond the call, so the table must
// stay alive until another one or null is installed.
struct RawEntry {
  std::uint16_t number;
  std::string identifier;
  std::string text;
};

// The layout is a two-byte count, then number, identifier and text for each entry, with a two-byte
// length before both strings and low bytes first. The entry 7, "EMPTY", "" becomes 07 00, 05 00,
// the five letters and 00 00, together 11 bytes. A count of 0 or more is written as given, so a
// table can claim more entries than it has.
std::vector<std::uint8_t> TableBytes(const std::vector<RawEntry>& entries, int count = -1) {
  std::vector<std::uint8_t> b;
  auto u16 = [&b](std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  auto str = [&](const std::string& s) {
    u16(static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  u16(count < 0 ? static_cast<std::uint32_t>(entries.size()) : static_cast<std::uint32_t>(count));
  for (const RawEntry& e : entries) {
    u16(e.number);
    str(e.identifier);
    str(e.text);
  }
  return b;
}

// A message file: root (block 5), "~UI_MESSAGE" (block 6) holding the
// object NBX_MSG_TABLE (blocks 7 and 8).
std::string MessageFile(const std::string& path, const std::vector<std::uint8_t>& table) {
  // Nine blocks of 256 bytes: the header, four of inodes, the root, ~UI_MESSAGE and two for the
  // table, which can therefore take at most 512 bytes.
  FileImage image(9);
  auto root = Concat({EntryBytes(0, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(1, 0, "UI_MESSAGE")});
  image.Bytes(5 * 256, root);
  image.Inode(0, static_cast<std::uint32_t>(root.size()), 0x8003, {5});
  auto messages = Concat({EntryBytes(1, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(2, 4100, "NBX_MSG_TABLE")});
  image.Bytes(6 * 256, messages);
  image.Inode(1, static_cast<std::uint32_t>(messages.size()), 0x8002, {6});
  image.Bytes(7 * 256, table);
  image.Inode(2, static_cast<std::uint32_t>(table.size()), 0x0001, {7, 8});
  image.bytes.resize(9 * 256);
  return image.Save(path);
}

// 51 appears twice and the numbers are out of order, so a lookup has to go from front to back to
// return "Error" and not "Second".
const std::vector<RawEntry> kSample = {
    {51, "CAP_ERROR", "Error"}, {12, "E_LAYOUT", "Layout missing"}, {51, "CAP_AGAIN", "Second"}, {7, "EMPTY", ""}};

class LanguageTableTest : public ::testing::Test {
protected:
  ScratchDirectory dir;
};

TEST_F(LanguageTableTest, LookupTakesTheFirstEqualNumber) {
  C_DATA_FILE file(MessageFile(dir / "nbxmsg.en", TableBytes(kSample)).c_str());
  ASSERT_EQ(file.Error(), 0);
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(table.LoadError(), 0);
  EXPECT_STREQ(table.Message(51, false), "Error");
  EXPECT_STREQ(table.Message(12, false), "Layout missing");
  EXPECT_EQ(table.Message(7, false), nullptr);  // an empty text, loaded by name
  EXPECT_EQ(table.Message(999, false), nullptr);
  // With true, a missing number yields the text of the first entry, here that of 51. The empty
  // table further down has no first entry and gives null even so.
  EXPECT_STREQ(table.Message(999, true), "Error");
  EXPECT_STREQ(table.Entries()[1].identifier, "E_LAYOUT");
  EXPECT_EQ(table.ClassName(), "NBX_MSG_TABLE");

  // Load from an open object keeps empty texts as "".
  ASSERT_EQ(file.ChangeDirectory("~UI_MESSAGE"), 0);
  C_DATA_FILE_OBJECT object(&file, "NBX_MSG_TABLE", 0);
  C_LANGUAGE_TABLE kit("UI_TEST", "en");
  ASSERT_EQ(kit.Load(object), 0);
  EXPECT_STREQ(kit.Message(7, false), "");
  EXPECT_TRUE(kit.OwnsData());

  C_LANGUAGE_TABLE empty("UI_EMPTY", "en");
  EXPECT_EQ(empty.Message(999, false), nullptr);
  EXPECT_EQ(empty.Message(999, true), nullptr);
}

TEST_F(LanguageTableTest, NamesFindTheObjectInTheirDirectoryOrInUiMessage) {
  const std::string path = MessageFile(dir / "tables.en", TableBytes(kSample));
  C_DATA_FILE file(path.c_str());
  struct Case {
    std::string name;
    bool withFile;
  };
  const Case cases[] = {
      {"nbx_msg_table", true},  // upper-cased, looked up in ~UI_MESSAGE
      {"tables.en~UI_MESSAGE~NBX_MSG_TABLE", true},
      {"tables.en~NBX_MSG_TABLE", true},
      {dir / "tables.en~UI_MESSAGE~NBX_MSG_TABLE", false},  // opens tables.dat
  };
  // Without an open file, the tables.en in the name leads to tables.dat, so the same bytes must
  // also exist under that extension.
  test::WriteFileBytes(dir / "tables.dat", test::ReadFileBytes(path));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C_LANGUAGE_TABLE table(c.name.c_str(), c.withFile ? &file : nullptr, nullptr);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_STREQ(table.Message(12, false), "Layout missing");
  }
}

TEST_F(LanguageTableTest, MissingFilesDirectoriesAndObjectsGiveAnEmptyTable) {
  // The message file of a language that is not there.
  C_DATA_FILE missing((dir / "nbxmsg.de").c_str());
  EXPECT_NE(missing.Error(), 0);
  // A file object that failed to open may still be passed in; the table then stays empty.
  C_LANGUAGE_TABLE fromMissing("NBX_MSG_TABLE", &missing, nullptr);
  EXPECT_EQ(fromMissing.Count(), 0);
  EXPECT_EQ(fromMissing.Message(51, false), nullptr);

  C_DATA_FILE file(MessageFile(dir / "nbxmsg.en", TableBytes(kSample)).c_str());
  C_LANGUAGE_TABLE wrongObject("OTHER_TABLE", &file, nullptr);
  EXPECT_EQ(wrongObject.Count(), 0);
  EXPECT_EQ(wrongObject.LoadError(), kDataFileNotFound);

  // A file whose root has no ~UI_MESSAGE.
  FileImage bare(6);
  auto root = Concat({EntryBytes(0, 0, "."), EntryBytes(0, 0, ".."), EntryBytes(1, 4100, "NBX_MSG_TABLE")});
  bare.Bytes(5 * 256, root);
  bare.Inode(0, static_cast<std::uint32_t>(root.size()), 0x8002, {5});
  bare.Inode(1, 0, 1, {});
  C_DATA_FILE bareFile(bare.Save(dir / "bare.en").c_str());
  ASSERT_EQ(bareFile.Error(), 0);
  C_LANGUAGE_TABLE noDirectory("NBX_MSG_TABLE", &bareFile, nullptr);
  EXPECT_EQ(noDirectory.Count(), 0);

  C_LANGUAGE_TABLE noName(nullptr, &file, nullptr);
  EXPECT_EQ(noName.Count(), 0);
}

TEST_F(LanguageTableTest, DamagedTablesAreRefusedWhole) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> cut = TableBytes(kSample);
  // The last entry is EMPTY without a text, so the 3 bytes cut off are its text length and the Y
  // of its identifier.
  cut.resize(cut.size() - 3);
  std::vector<std::uint8_t> wideCount = TableBytes(kSample);
  wideCount[0] = 0x00;
  wideCount[1] = 0x80;  // 32,768: negative as the table's signed count
  // 0x7FFF is the largest count that is still positive as a signed 16-bit number, so it has to
  // fail on the missing bytes and not on its sign. The identifier of 32 characters is followed by
  // a sound entry, which must not be kept either.
  const Case cases[] = {
      {"negative count", wideCount},
      {"count larger than the entries", TableBytes(kSample, 100)},
      {"count far beyond the object", TableBytes(kSample, 0x7FFF)},
      {"identifier of 32 characters", TableBytes({{1, std::string(32, 'I'), "x"}, {2, "OK", "y"}})},
      {"text cut off", cut},
      {"no count", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    C_DATA_FILE file(MessageFile(dir / "bad.en", c.bytes).c_str());
    ASSERT_EQ(file.Error(), 0);
    C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Entries(), nullptr);
    EXPECT_EQ(table.LoadError(), kDataFileBadFormat);
    // Even the fallback to the first entry finds nothing, so entries that were readable before the
    // damage are not kept.
    EXPECT_EQ(table.Message(51, true), nullptr);
  }
  // A longest identifier of 31 characters is fine.
  C_DATA_FILE file(MessageFile(dir / "ok.en", TableBytes({{1, std::string(31, 'I'), "x"}})).c_str());
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  EXPECT_EQ(table.Count(), 1);
}

TEST_F(LanguageTableTest, ShowMessageReadsTheInstalledTable) {
  C_DATA_FILE file(MessageFile(dir / "nbxmsg.en", TableBytes(kSample)).c_str());
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  test::MessageRecorder boxes;
  InstallMessageTable(&table);
  EXPECT_TRUE(ShowMessage(51, 12, false));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, std::optional<std::string>("Error"));
  EXPECT_EQ(boxes.Boxes()[0].text, "Layout missing");
  EXPECT_FALSE(boxes.Boxes()[0].askOkCancel);
  // A text that the table lacks shows nothing and counts as Cancel; a
  // missing caption leaves the default caption.
  EXPECT_FALSE(ShowMessage(51, 999, true));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  // Sets the recorder's reply, so the false below comes from a box that was shown and cancelled,
  // unlike the one above, where no box appeared.
  boxes.Answer(false);
  EXPECT_FALSE(ShowMessage(998, 12, true));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].caption, std::nullopt);
  // The table is a local variable, so the installed pointer must be cleared before the table is
  // destroyed.
  InstallMessageTable(nullptr);
}

TEST_F(LanguageTableTest, StoredTablesLoadBackByName) {
  const LanguageEntry entries[] = {{"Error", 51, "CAP_ERROR"},
                                   {"Channel %d has errors.", 194, "V_CHANNEL"},
                                   {"", 5, "EMPTY"},
                                   {nullptr, 0, ""}};
  C_LANGUAGE_TABLE source("", "");
  source.TakeBuiltIn(entries, 3);
  {
    C_WRITABLE_DATA_FILE file((dir / "stored.en").c_str(), kDataFileCreate);
    ASSERT_EQ(source.StoreByName("NBX_MSG_TABLE", &file, nullptr), 0);
    ASSERT_EQ(source.StoreByName("NBX_MSG_TABLE", &file, nullptr), 0);  // truncates, no second entry
    ASSERT_EQ(file.Save(0), 0);
  }
  C_DATA_FILE file((dir / "stored.en").c_str());
  ASSERT_EQ(file.ChangeDirectory("~UI_MESSAGE"), 0);
  EXPECT_STREQ(file.FindFirst("*"), ".");
  EXPECT_STREQ(file.FindNext(), "..");
  EXPECT_STREQ(file.FindNext(), "NBX_MSG_TABLE");
  // The table was stored twice and must be listed once: after the two dot entries comes one name,
  // then null.
  EXPECT_EQ(file.FindNext(), nullptr);
  EXPECT_STREQ(file.FindFirstById(kMessageTableObjectId), "NBX_MSG_TABLE");
  C_LANGUAGE_TABLE loaded("NBX_MSG_TABLE", &file, nullptr);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_STREQ(loaded.Message(194, false), "Channel %d has errors.");
  EXPECT_STREQ(loaded.Entries()[1].identifier, "V_CHANNEL");
  EXPECT_EQ(loaded.Message(5, false), nullptr);

  // Without a file: "<path>/<file>.dat", made when missing and saved.
  ASSERT_EQ(source.StoreByName((dir / "direct.en~UI_MESSAGE~TABLE").c_str(), nullptr, nullptr), 0);
  // Both calls turn direct.en into direct.dat, so this one reads what the store before it saved.
  C_LANGUAGE_TABLE again((dir / "direct.en~UI_MESSAGE~TABLE").c_str(), nullptr, nullptr);
  EXPECT_EQ(again.Count(), 3);
}

TEST_F(LanguageTableTest, AssignSharesTheEntries) {
  C_DATA_FILE file(MessageFile(dir / "nbxmsg.en", TableBytes(kSample)).c_str());
  C_LANGUAGE_TABLE target("UI_TARGET", "en");
  {
    C_LANGUAGE_TABLE loaded("NBX_MSG_TABLE", &file, nullptr);
    // After this, target and loaded share the entries, which must therefore outlive loaded when
    // the block ends and last as long as target needs them.
    target.Assign(loaded);
  }
  // The texts stay valid after the source is gone.
  EXPECT_EQ(target.Count(), 4);
  EXPECT_STREQ(target.Message(12, false), "Layout missing");
}

}  // namespace
}  // namespace kvt
