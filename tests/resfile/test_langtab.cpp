// Message tables: loading, lookup, refusal of damaged tables, storing, the
// path to ShowMessage, and the message file that the build makes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mmi/c_msg.h"
#include "platform/variant.h"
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

struct RawEntry {
  std::uint16_t number;
  std::string identifier;
  std::string text;
};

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
  cut.resize(cut.size() - 3);
  std::vector<std::uint8_t> wideCount = TableBytes(kSample);
  wideCount[0] = 0x00;
  wideCount[1] = 0x80;  // 32,768: negative as the table's signed count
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
  boxes.Answer(false);
  EXPECT_FALSE(ShowMessage(998, 12, true));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].caption, std::nullopt);
  InstallMessageTable(nullptr);
}

TEST_F(LanguageTableTest, StoredTablesLoadBackByName) {
  const LanguageEntry entries[] = {{"Error", 51, "CAP_ERROR"}, {"Channel %d has errors.", 194, "V_CHANNEL"},
                                   {"", 5, "EMPTY"}, {nullptr, 0, ""}};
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
  EXPECT_EQ(file.FindNext(), nullptr);
  EXPECT_STREQ(file.FindFirstById(kMessageTableObjectId), "NBX_MSG_TABLE");
  C_LANGUAGE_TABLE loaded("NBX_MSG_TABLE", &file, nullptr);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_STREQ(loaded.Message(194, false), "Channel %d has errors.");
  EXPECT_STREQ(loaded.Entries()[1].identifier, "V_CHANNEL");
  EXPECT_EQ(loaded.Message(5, false), nullptr);

  // Without a file: "<path>/<file>.dat", made when missing and saved.
  ASSERT_EQ(source.StoreByName((dir / "direct.en~UI_MESSAGE~TABLE").c_str(), nullptr, nullptr), 0);
  C_LANGUAGE_TABLE again((dir / "direct.en~UI_MESSAGE~TABLE").c_str(), nullptr, nullptr);
  EXPECT_EQ(again.Count(), 3);
}

TEST_F(LanguageTableTest, AssignSharesTheEntries) {
  C_DATA_FILE file(MessageFile(dir / "nbxmsg.en", TableBytes(kSample)).c_str());
  C_LANGUAGE_TABLE target("UI_TARGET", "en");
  {
    C_LANGUAGE_TABLE loaded("NBX_MSG_TABLE", &file, nullptr);
    target.Assign(loaded);
  }
  // The texts stay valid after the source is gone.
  EXPECT_EQ(target.Count(), 4);
  EXPECT_STREQ(target.Message(12, false), "Layout missing");
}

// ---- The message file that the build makes -------------------------------------

#ifdef KVT_DATA_DIR
struct Numbered {
  MessageId kvtw;
  MessageId qm230;  // -1: not a message of QM230KVT
};

// Every caption and text number that the program's code uses.
const Numbered kUsed[] = {
    // captions
    {1, 0}, {2, 1}, {3, 2}, {51, 50}, {63, 62}, {98, 97}, {222, 264}, {159, -1}, {227, -1}, {229, -1},
    {274, 272}, {276, 275},
    // shell, files, link and windows
    {4, 3}, {5, 4}, {7, 6}, {8, 7}, {10, 9}, {11, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15},
    {17, 16}, {21, 20}, {22, 21}, {23, 22}, {24, 23}, {26, 25}, {27, 26}, {28, 27}, {29, 28}, {30, 29},
    {37, 36}, {40, 39}, {43, 42}, {50, 49}, {52, 51}, {55, 54}, {57, 56}, {58, 57}, {64, 63}, {65, 64},
    {66, 65}, {67, 66}, {68, 67}, {69, 68}, {71, 70}, {73, 72}, {75, 74}, {77, 76}, {81, 80}, {82, 81},
    {83, 82}, {84, 83}, {85, 84}, {86, 85}, {87, 86}, {88, 87}, {89, 88}, {90, 89}, {91, 90}, {92, 91},
    {93, 92}, {112, 111}, {119, 118}, {200, 199}, {205, 204}, {206, 205}, {207, 206}, {215, 214},
    {221, 263}, {223, 222}, {225, 224}, {226, 268}, {228, -1}, {234, 233}, {236, 235}, {237, 236},
    {238, 237}, {275, 273}, {277, 276}, {278, 277}, {279, -1}, {400, 399}, {401, 400}, {404, -1},
    {405, -1}, {409, -1}, {414, -1}, {415, -1}, {-1, 53},
    // validation
    {123, -1}, {139, -1}, {141, -1}, {142, -1}, {145, 144}, {147, 146}, {153, -1}, {167, -1}, {171, -1},
    {172, -1}, {173, -1}, {174, -1}, {176, -1}, {179, -1}, {180, -1}, {188, -1}, {191, -1}, {192, -1},
    {193, -1}, {194, -1}, {201, -1}, {202, -1}, {203, -1}, {210, -1}, {211, -1}, {217, -1}, {219, -1},
    {220, -1}, {241, -1}, {242, -1}, {243, -1}, {244, -1}, {245, -1}, {246, -1}, {247, -1}, {248, -1},
    {249, -1}, {250, -1}, {251, -1}, {252, -1}, {253, -1}, {254, -1}, {255, -1}, {256, -1}, {260, -1},
    {261, -1}, {262, -1}, {263, -1}, {264, -1}, {265, -1}, {266, -1}, {267, -1}, {268, -1}, {269, -1},
    {270, -1}, {271, -1}, {272, -1}, {273, -1}, {280, -1}, {281, -1}, {282, -1}, {283, -1}, {395, -1},
    {396, -1}, {397, -1}, {398, -1}, {399, -1}, {402, -1}, {403, -1}, {406, -1}, {408, -1}, {410, -1},
    {411, -1}, {412, -1}, {413, -1}, {416, -1}, {418, -1}, {419, -1}, {-1, 258}, {-1, 259},
    // the second model's channels and radio-wide options
    {-1, 122}, {-1, 125}, {-1, 160}, {-1, 166}, {-1, 170}, {-1, 171}, {-1, 172}, {-1, 173}, {-1, 175},
    {-1, 178}, {-1, 179}, {-1, 180}, {-1, 181}, {-1, 182}, {-1, 183}, {-1, 187}, {-1, 188}, {-1, 189},
    {-1, 190}, {-1, 191}, {-1, 192}, {-1, 193}, {-1, 194}, {-1, 195}, {-1, 196}, {-1, 197}, {-1, 200},
    {-1, 201}, {-1, 202}, {-1, 251}, {-1, 252}, {-1, 253}, {-1, 254}, {-1, 261}, {-1, 262},
};

TEST(BuiltMessageFile, HoldsATextForEveryNumberTheProgramUses) {
  C_DATA_FILE file(KVT_DATA_DIR "/nbxmsg.en");
  ASSERT_EQ(file.Error(), 0) << KVT_DATA_DIR;
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  ASSERT_GT(table.Count(), 0);
  for (const Numbered& n : kUsed) {
    const MessageId number = Pick(n.kvtw, n.qm230);
    if (number < 0) continue;
    const char* text = table.Message(number, false);
    ASSERT_NE(text, nullptr) << "message " << number;
    EXPECT_GT(std::strlen(text), 0u) << "message " << number;
  }
  // Numbered entries carry the entry's number as their argument.
  if constexpr (kIsKvtw) {
    for (int n : {194, 241, 406}) EXPECT_NE(std::strstr(table.Message(static_cast<MessageId>(n), false), "%d"), nullptr) << n;
  } else {
    EXPECT_NE(std::strstr(table.Message(193, false), "%d"), nullptr);
  }
  // The severity words of the validation log.
  EXPECT_STREQ(table.Message(Pick<MessageId>(205, 204), false), "Error");
  EXPECT_STREQ(table.Message(Pick<MessageId>(207, 206), false), "Information");
}

TEST(BuiltMessageFile, ShowMessageTakesCaptionAndTextFromIt) {
  C_DATA_FILE file(KVT_DATA_DIR "/nbxmsg.en");
  C_LANGUAGE_TABLE table("NBX_MSG_TABLE", &file, nullptr);
  test::MessageRecorder boxes;
  InstallMessageTable(&table);
  EXPECT_TRUE(ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(12, 11), false));
  InstallMessageTable(nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, std::optional<std::string>("Error"));
  EXPECT_NE(boxes.Boxes()[0].text.find("layout"), std::string::npos);
}

TEST(BuiltMessageFile, LanguageFileHoldsTheErrorSystemTable) {
  C_DATA_FILE file(KVT_DATA_DIR "/i18n.dat");
  ASSERT_EQ(file.Error(), 0);
  C_LANGUAGE_TABLE table(kErrorSystemClass, "en");
  table.LoadFromFile(&file, nullptr);
  EXPECT_EQ(table.LoadError(), 0);
  ASSERT_EQ(table.Count(), 6);
  EXPECT_STREQ(table.Message(0, false), "Error");
  EXPECT_STREQ(table.Message(3, false), "ASTERISK");
}
#endif

}  // namespace
}  // namespace kvt
