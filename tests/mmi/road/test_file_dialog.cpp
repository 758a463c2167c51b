// The file dialog: drives, folders and files of this machine, the filters,
// typed names and patterns, the description preview, and the questions and
// refusals of loading and saving.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <fstream>

#include "dm/validrec.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/road/road_fixture.h"
#include "vud/filestrm.h"
#include "vud/vazodiz.h"

namespace kvt::test {
namespace {

TEST(FileDialogPaths, NormalPathsAndNames) {
  struct Case {
    const char* path;
    const char* normal;
    const char* parent;
    const char* name;
  };
  const Case cases[] = {{"/", "/", "/", ""},
                        {"/home//tech/./jobs/", "/home/tech/jobs", "/home/tech", "jobs"},
                        {"/home/tech/../x.per", "/home/x.per", "/home", "x.per"},
                        {"/../..", "/", "/", ""},
                        {"/a b/Fleet 7 ALL.PER", "/a b/Fleet 7 ALL.PER", "/a b", "Fleet 7 ALL.PER"}};
  for (const Case& c : cases) {
    const std::string normal = C_FILE_DIALOG::NormalPath(c.path);
    EXPECT_EQ(normal, c.normal) << c.path;
    EXPECT_EQ(C_FILE_DIALOG::ParentOf(normal), c.parent) << c.path;
    EXPECT_EQ(C_FILE_DIALOG::NameOf(normal), c.name) << c.path;
  }
  EXPECT_TRUE(C_FILE_DIALOG::IsValidFileName("a very long codeplug name~with tilde.per"));
  EXPECT_FALSE(C_FILE_DIALOG::IsValidFileName(""));
  EXPECT_FALSE(C_FILE_DIALOG::IsValidFileName(".."));
  EXPECT_FALSE(C_FILE_DIALOG::IsValidFileName("a/b"));
  EXPECT_FALSE(C_FILE_DIALOG::IsValidFileName(std::string(300, 'n')));
}

TEST(FileDialogDrives, RootAndHomeComeFirst) {
  const auto drives = C_FILE_DIALOG::Drives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives[0].letter, 'A');
  EXPECT_EQ(drives[0].root, "/");
  const char* home = std::getenv("HOME");
  if (home != nullptr && C_FILE_DIALOG::IsDirectory(home) && C_FILE_DIALOG::NormalPath(home) != "/") {
    ASSERT_GE(drives.size(), 2u);
    EXPECT_EQ(drives[1].root, C_FILE_DIALOG::NormalPath(home));
  }
}

class FileDialogTest : public RoadTest {
protected:
  void SetUp() override {
    RoadTest::SetUp();
    if constexpr (kIsKvtw) {
      LoadCodeplug(2);
    } else {
      LoadQm230Codeplug();
    }
    std::filesystem::create_directories(folder / "Sub");
    WriteCodeplugFile(folder / "a.per", "Depot A");
    WriteCodeplugFile(folder / "B.PER", "Depot B");
    std::ofstream(folder / "c.fre") << "frequencies";
    std::ofstream(folder / "notes.txt") << "not a codeplug";
    std::ofstream(folder / ".hidden.per") << "hidden";
    boxes.Clear();
  }
  static void WriteCodeplugFile(const std::filesystem::path& path, const std::string& description) {
    C_FILE_STREAM stream(path.string(), true);
    ASSERT_TRUE(stream.IsOpen());
    C_PERSONALITY_FILE file(&stream);
    ASSERT_EQ(file.Save(description), 0);
  }
  UIW_WINDOW* OpenDialog(EVENT_TYPE command) {
    Post(command);
    UIW_WINDOW* dialog = Front();
    EXPECT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog != nullptr ? dialog->StringId() : ""),
              command == kCommandFileOpen ? "W_FILE_OPEN" : "W_FILE_SAVE");
    return dialog;
  }
};

// Resident memory in bytes (Linux).
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST_F(FileDialogTest, OpeningTheDialogAgainAndAgainCostsNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  // Freed memory stays resident under AddressSanitizer's quarantine, and the
  // openings take minutes there: the plain build measures.
  GTEST_SKIP() << "measured in the plain build";
#endif
  for (int i = 0; i < 400; ++i) std::ofstream(folder / ("file" + std::to_string(i) + ".per")) << "x";
  // As the program runs: nobody listens to the layout audit.
  UI_AUDIT_HOOK listening = SetLayoutAuditHook({});
  auto openAndCancel = [this] {
    UIW_WINDOW* dialog = OpenDialog(kCommandFileOpen);
    ASSERT_NE(dialog, nullptr);
    ClickIn(dialog, "BTN_CANCEL");
  };
  for (int i = 0; i < 5; ++i) openAndCancel();
  const std::size_t before = ResidentBytes();
  for (int i = 0; i < 100; ++i) openAndCancel();
  const std::size_t after = ResidentBytes();
  SetLayoutAuditHook(std::move(listening));
  EXPECT_LT(after, before + 2u * 1024u * 1024u) << "grew by " << (after - before) / 1024 << " KiB";
}

TEST_F(FileDialogTest, BrowsesFoldersFiltersAndDescriptions) {
  UIW_WINDOW* dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), folder.string());
  EXPECT_EQ(TextOf(dialog, "WFI_FILENAME"), "*.per");
  // Names as they are, case kept, hidden ones left out, matched without case.
  EXPECT_EQ(EntryTexts(dialog, "WFI_FILE_LIST"), (std::vector<std::string>{"B.PER", "a.per"}));
  // The folder's path from the root, one blank deeper per level, then its
  // subfolders.
  const std::vector<std::string> dirs = EntryTexts(dialog, "WFI_DIR_LIST");
  ASSERT_GE(dirs.size(), 2u);
  EXPECT_EQ(dirs.front(), "/");
  const std::size_t depth = static_cast<std::size_t>(std::distance(folder.begin(), folder.end())) - 1;
  EXPECT_EQ(dirs.back(), std::string(depth + 1, ' ') + "Sub");
  EXPECT_EQ(dirs[depth], std::string(depth, ' ') + folder.filename().string());

  ChooseEntry(dialog, "WFI_FILE_FILTERS", "Frequency files (*.fre)");
  EXPECT_EQ(EntryTexts(dialog, "WFI_FILE_LIST"), std::vector<std::string>{"c.fre"});
  EXPECT_EQ(TextOf(dialog, "WFI_FILENAME"), "*.fre");
  ChooseEntry(dialog, "WFI_FILE_FILTERS", "All files (*.*)");
  EXPECT_EQ(EntryTexts(dialog, "WFI_FILE_LIST"),
            (std::vector<std::string>{"B.PER", "a.per", "c.fre", "notes.txt"}));

  // A typed pattern is the filter.
  TypeInto(dialog, "WFI_FILENAME", "*.PER");
  EnterIn(dialog, "WFI_FILENAME");
  EXPECT_EQ(EntryTexts(dialog, "WFI_FILE_LIST"), (std::vector<std::string>{"B.PER", "a.per"}));

  // Choosing a file shows its description.
  UI_WINDOW_OBJECT* list = In(dialog, "WFI_FILE_LIST");
  ASSERT_NE(list, nullptr);
  UI_EVENT select(kEvSelect);
  select.target = list->Last();
  select.fromInput = true;
  app->eventManager->Put(select);
  Settle();
  EXPECT_EQ(TextOf(dialog, "WFI_FILENAME"), "a.per");
  EXPECT_EQ(TextOf(dialog, "WFI_DESCRIPTION"), "Depot A");

  // Into the subfolder, and back up by the path's own entry.
  DoubleClickEntry(dialog, "WFI_DIR_LIST", std::string(depth + 1, ' ') + "Sub");
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), (folder / "Sub").string());
  EXPECT_TRUE(EntryTexts(dialog, "WFI_FILE_LIST").empty());
  DoubleClickEntry(dialog, "WFI_DIR_LIST", std::string(depth, ' ') + folder.filename().string());
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), folder.string());

  // A typed folder path goes there.
  TypeInto(dialog, "WFI_FILENAME", (folder / "Sub").string());
  EnterIn(dialog, "WFI_FILENAME");
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), (folder / "Sub").string());
  SaveWindowPicture(dialog, "file_open_browsing");

  // "~" is the home folder, and the drive list follows to its entry.
  const char* home = std::getenv("HOME");
  const auto drives = C_FILE_DIALOG::Drives();
  if (home != nullptr && drives.size() > 1 && drives[1].root == C_FILE_DIALOG::NormalPath(home)) {
    TypeInto(dialog, "WFI_FILENAME", "~");
    EnterIn(dialog, "WFI_FILENAME");
    EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), drives[1].root);
    UI_WINDOW_OBJECT* driveList = In(dialog, "WFI_DRIVE_LIST");
    ASSERT_NE(driveList, nullptr);
    ASSERT_NE(driveList->Current(), nullptr);
    EXPECT_EQ(std::string(driveList->Current()->StringId()), "WFB_DRIVE_ITEM_B");
    // Choosing the root drive goes to the root.
    ChooseEntry(dialog, "WFI_DRIVE_LIST", "/");
    EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), "/");
  }
  ClickIn(dialog, "BTN_CANCEL");
  EXPECT_NE(Front(), dialog);
}

TEST_F(FileDialogTest, LoadRefusesWhatItCannotLoadAndStaysOpen) {
  UIW_WINDOW* dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  const auto before = WorkingBytes();
  struct Case {
    const char* typed;
    MessageId message;
  };
  const Case cases[] = {{"nothere.per", Pick<MessageId>(17, 16)}, {"notes.txt", Pick<MessageId>(57, 56)}};
  for (const Case& c : cases) {
    boxes.Clear();
    TypeInto(dialog, "WFI_FILENAME", c.typed);
    EnterIn(dialog, "WFI_FILENAME");
    EXPECT_TRUE(Shown(c.message)) << c.typed << ": " << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Front(), dialog) << c.typed;
    EXPECT_EQ(WorkingBytes(), before) << c.typed;
  }
  // Unsaved changes: asked first; No keeps everything.
  mainWindow->modified = 1;
  boxes.Clear();
  boxes.Answer(false);
  TypeInto(dialog, "WFI_FILENAME", "a.per");
  EnterIn(dialog, "WFI_FILENAME");
  EXPECT_TRUE(Shown(Pick<MessageId>(5, 4)));
  EXPECT_EQ(Front(), dialog);
  EXPECT_EQ(mainWindow->modified, 1);
  // Yes loads it and closes the dialog.
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(mainWindow->modified, 0);
  EXPECT_EQ(mainWindow->SourceText(), "a.per");
}

TEST_F(FileDialogTest, AnOptionBoardFileLoadMarksTheCodeplugChanged) {
  // 42 bytes of digits: the internal option board (the QM230 family's
  // option-board text file has the same length, two characters a byte, the
  // low four bits of each).
  std::ofstream(folder / "board.hex", std::ios::binary) << std::string(42, '\x05');
  const auto saved = SavedBytes();
  UIW_WINDOW* dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  mainWindow->modified = 0;
  boxes.Clear();
  TypeInto(dialog, "WFI_FILENAME", "board.hex");
  EnterIn(dialog, "WFI_FILENAME");
  EXPECT_NE(Front(), dialog) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  const auto working = WorkingBytes();
  if constexpr (kIsKvtw) {
    EXPECT_EQ(working[641], 0x55);
  } else {
    // The block's identifier byte stays; its 21 data bytes are the file's;
    // the board is marked fitted, the rest of byte 308 as it was.
    EXPECT_EQ(working[286], saved[286]);
    for (std::size_t i = 287; i <= 307; ++i) EXPECT_EQ(working[i], 0x55) << i;
    EXPECT_EQ(working[308], saved[308] | 0x80);
  }
  // In memory only (this family's saved copy keeps what the file or radio
  // gave): a read asks before the change is given up.
  if constexpr (kIsQm230) {
    EXPECT_EQ(SavedBytes(), saved);
  }
  EXPECT_EQ(mainWindow->modified, 1);
  EXPECT_EQ(mainWindow->SourceText(), "bench.per");
  boxes.Clear();
  boxes.Answer(false);
  Post(kCommandRadioRead);
  EXPECT_TRUE(Shown(Pick<MessageId>(5, 4))) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(WorkingBytes(), working);
}

#if defined(KVT_VARIANT_QM230KVT)
// The QM470 family asks instead.
TEST_F(FileDialogTest, Qm230SaveRefusesInvalidRadioDataAndWritesNothing) {
  // A model code the model table does not know.
  workingCodeplug.GetRawData()->SetByte(379, 0x00);
  workingCodeplug.GetRawData()->SetByte(380, 0x00);
  UIW_WINDOW* dialog = OpenDialog(kCommandFileSave);
  ASSERT_NE(dialog, nullptr);
  TypeInto(dialog, "WFI_FILENAME", "new.per");
  boxes.Clear();
  ClickIn(dialog, "BTN_OK");
  EXPECT_TRUE(Shown(22)) << ::testing::PrintToString(BoxTexts());
  EXPECT_FALSE(std::filesystem::exists(folder / "new.per"));
  EXPECT_EQ(Front(), dialog);
}
#endif

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingAndRemembersTheFolder) {
  const auto original = FileBytes(folder / "B.PER");
  UIW_WINDOW* dialog = OpenDialog(kCommandFileSave);
  ASSERT_NE(dialog, nullptr);
  TypeInto(dialog, "WFI_FILENAME", "B.PER");
  boxes.Clear();
  boxes.Answer(false);
  ClickIn(dialog, "BTN_OK");
  EXPECT_TRUE(Shown(Pick<MessageId>(8, 7))) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(FileBytes(folder / "B.PER"), original);
  EXPECT_EQ(Front(), dialog);

  // A new name in the subfolder, with a description.
  TypeInto(dialog, "WFI_FILENAME", "Sub/Fleet 7 all channels.per");
  TypeInto(dialog, "WFI_DESCRIPTION", "Fleet 7");
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(FileBytes(folder / "Sub" / "Fleet 7 all channels.per").size(), kCodeplugFileSize);
  EXPECT_EQ(mainWindow->modified, 0);

  // The next dialog opens where the last file was looked at, with it chosen.
  dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), folder.string());
  ClickIn(dialog, "BTN_CANCEL");
}

// Names outside ASCII, as a user's folders hold them: shown as the file
// system's UTF-8, typed ones saved in it, and a name that is not UTF-8 still
// opens the file it belongs to.
TEST_F(FileDialogTest, NamesOutsideAsciiAreTheFileSystemsOwnBytes) {
  const std::string umlaut = "Kan\xc3\xa4le.per";  // Kanäle.per
  const std::string latin1 = "Alt\xe4.per";        // not UTF-8
  WriteCodeplugFile(folder / umlaut, "Umlaut");
  WriteCodeplugFile(folder / latin1, "Legacy");
  const auto listed = [](UIW_WINDOW* dialog) {
    QStringList texts;
    UI_WINDOW_OBJECT* list = dialog->GetOptional("WFI_FILE_LIST");
    auto* widget = list != nullptr ? qobject_cast<QListWidget*>(list->Peer()) : nullptr;
    if (widget == nullptr && list != nullptr && list->Peer() != nullptr) {
      widget = list->Peer()->findChild<QListWidget*>();
    }
    for (int row = 0; widget != nullptr && row < widget->count(); ++row) texts << widget->item(row)->text();
    return std::make_pair(widget, texts);
  };

  UIW_WINDOW* dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  auto [widget, texts] = listed(dialog);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(texts.contains(QString::fromUtf8("Kan\u00e4le.per"))) << texts.join('|').toStdString();
  // The folder's own name shows as it is too.
  EXPECT_EQ(TextOf(dialog, "WFP_DIRNAME"), folder.string());

  // The name that is not UTF-8: chosen from the list, it loads its own file.
  const int row = static_cast<int>(
      std::find_if(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Alt"); }) -
      texts.begin());
  ASSERT_LT(row, texts.size());
  widget->scrollToItem(widget->item(row));
  const QPoint at = widget->visualItemRect(widget->item(row)).center();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  Settle();
  EXPECT_EQ(TextOf(dialog, "WFI_DESCRIPTION"), "Legacy");
  boxes.Clear();
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
  Settle();
  EXPECT_NE(Front(), dialog) << ::testing::PrintToString(BoxTexts());
  // Loaded, not refused as missing: the status line shows the name as best
  // it can.
  EXPECT_FALSE(Shown(Pick<MessageId>(17, 16))) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(mainWindow->SourceText().rfind("Alt", 0), 0u) << mainWindow->SourceText();

  // The status line names a loaded file as the folder shows it.
  dialog = OpenDialog(kCommandFileOpen);
  ASSERT_NE(dialog, nullptr);
  TypeInto(dialog, "WFI_FILENAME", "Kan");
  {
    auto* edit = qobject_cast<QLineEdit*>(In(dialog, "WFI_FILENAME")->Peer());
    ASSERT_NE(edit, nullptr);
    edit->insert(QString::fromUtf8("\u00e4le.per"));
  }
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog) << ::testing::PrintToString(BoxTexts());
  UI_WINDOW_OBJECT* source = mainWindow->GetOptional("WFD_PERSONALITY_SOURCE");
  ASSERT_NE(source, nullptr);
  auto* sourceEdit = qobject_cast<QLineEdit*>(source->Peer());
  ASSERT_NE(sourceEdit, nullptr);
  EXPECT_EQ(sourceEdit->text(), QString::fromUtf8("Kan\u00e4le.per"));

  // Typed names with letters outside Latin-1 and inside it are saved under
  // their UTF-8 bytes.
  const std::pair<QString, std::string> typed[] = {{QString::fromUtf8("caf\u00e9.per"), "caf\xc3\xa9.per"},
                                                   {QString::fromUtf8("\u041a\u0430\u043d\u0430\u043b\u044b.per"),
                                                    "\xd0\x9a\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb\xd1\x8b.per"}};
  for (const auto& [text, bytes] : typed) {
    dialog = OpenDialog(kCommandFileSave);
    ASSERT_NE(dialog, nullptr);
    UI_WINDOW_OBJECT* field = In(dialog, "WFI_FILENAME");
    ASSERT_NE(field, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(field->Peer());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Typed as a keyboard layout or input method delivers such letters: a
    // key event that carries the text.
    for (const QChar letter : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(edit, &press);
    }
    Settle();
    boxes.Clear();
    ClickIn(dialog, "BTN_OK");
    EXPECT_NE(Front(), dialog) << bytes << ": " << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(FileBytes(folder / bytes).size(), kCodeplugFileSize) << bytes;
  }
}

TEST_F(FileDialogTest, ANameTheSystemRefusesIsNotSaved) {
  UIW_WINDOW* dialog = OpenDialog(kCommandFileSave);
  ASSERT_NE(dialog, nullptr);
  boxes.Clear();
  TypeInto(dialog, "WFI_FILENAME", std::string(300, 'n') + ".per");
  ClickIn(dialog, "BTN_OK");
  EXPECT_TRUE(Shown(Pick<MessageId>(119, 118))) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(Front(), dialog);
  if constexpr (kIsQm230) {
    boxes.Clear();
    TypeInto(dialog, "WFI_FILENAME", "codeplug.perx");
    ClickIn(dialog, "BTN_OK");
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, "Invalid filename");
    EXPECT_FALSE(std::filesystem::exists(folder / "codeplug.perx"));
  }
}

}  // namespace
}  // namespace kvt::test
