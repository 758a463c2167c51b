// The print dialog as the print command opens it: the choices it takes into
// the main window's print settings, the file names it refuses (it then stays
// open), the fields that follow the to-file box and the section list, and
// its keys.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/codes.h"
#include "kit/printer.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/print_dialog.h"
#include "platform/variant.h"
#include "tests/mmi/road/road_fixture.h"
#include "tests/support/fake_printer.h"

namespace kvt {
namespace {

// Drives the print dialog as a user does and checks what reaches the main window's print settings.
// Each test opens the dialog by posting the print command, fills its fields, and ends it with a
// button or a key. OK copies the choices into the main window and closes the dialog, while Cancel,
// Escape and a refused file name leave the stored settings alone. Those settings also fill the
// next dialog, so tests that depend on a starting value store it before opening one. The last test
// builds the dialog directly, on settings of its own.
constexpr MessageId kTextFileName = kIsQm230 ? 118 : 119;

class PrintDialog : public test::RoadTest {
protected:
  // OK starts a printout: relative file names land in the test's folder,
  // and no report reaches a real printer.
  void SetUp() override {
    RoadTest::SetUp();
    // Read before the change below, as TearDown needs the old directory to go back to.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so it is put back for later tests, and
    // before the base tears down, while the test's folder is no longer the current one.
    std::filesystem::current_path(previous_);
    RoadTest::TearDown();
  }

  // Uses EXPECT and an explicit return because gtest's ASSERT macros work only in functions
  // returning void. Callers therefore have to check for null themselves.
  UIW_WINDOW* OpenDialog() {
    Post(kCommandPrint);
    UIW_WINDOW* dialog = Front();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return nullptr;
    EXPECT_EQ(std::string(dialog->StringId()), "W_PRINT_START");
    return dialog;
  }
  // A click toggles the box, so it is sent only when the state differs from the one wanted: asking
  // for on when the box is already ticked does nothing. This matters because a dialog may open
  // with the box ticked from earlier settings.
  void TickToFile(UIW_WINDOW* dialog, bool on) {
    UI_WINDOW_OBJECT* box = In(dialog, "WFI_PRINT_TO_FILE");
    ASSERT_NE(box, nullptr);
    if (((box->Status() & kStatusSelected) != 0) != on) ClickIn(dialog, "WFI_PRINT_TO_FILE");
  }
  static std::string StoredName() { return mainWindow->printFileName.data(); }

  // As a member it is there before SetUp runs and until after TearDown, so it covers every
  // printout a test starts.
  test::PrinterSeam printers;
  std::filesystem::path previous_;
  static std::string StoredComment() { return mainWindow->printComment.data(); }
  // The fill removes the rest of a longer earlier name and supplies the terminating zero that
  // StoredName relies on, so the name has to be shorter than the array.
  static void StoreName(const std::string& name) {
    mainWindow->printFileName.fill('\0');
    std::memcpy(mainWindow->printFileName.data(), name.data(), name.size());
  }
};

TEST_F(PrintDialog, OkTakesTheChoicesAndClosesTheDialog) {
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // The dialog offers no port field, yet OK still sets the port to 1, as checked below.
  EXPECT_EQ(In(dialog, "WFI_PRINTER_PORT"), nullptr);
  EXPECT_EQ(EntryTexts(dialog, "WFI_PRINT_SECTION"),
            (std::vector<std::string>{"Header and channel list", "Full report", "Help file"}));
  ChooseEntry(dialog, "WFI_PRINT_SECTION", "Full report");
  TickToFile(dialog, true);
  TypeInto(dialog, "WFI_PRINT_FILENAME", (folder / "report.txt").string());
  // Longer than the settings take: of the 600 characters, only the first MaxCommentLength are
  // stored.
  In(dialog, "WFI_COMMENT")->SetText(std::string(600, 'c').c_str());
  ClickIn(dialog, "BTN_OK");

  // The dialog has closed by now, so its pointer is only compared and must not be followed.
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(mainWindow->printDialog, nullptr);
  EXPECT_EQ(mainWindow->printSections, kPrintFullReport);
  EXPECT_EQ(mainWindow->printerPort, 1);
  EXPECT_EQ(StoredName(), (folder / "report.txt").string());
  EXPECT_EQ(StoredComment(), std::string(MaxCommentLength, 'c'));

  // The next dialog opens with those choices.
  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(In(dialog, "WFI_PRINT_SECTION")->Text(), "Full report");
  EXPECT_NE(In(dialog, "WFI_PRINT_TO_FILE")->Status() & kStatusSelected, 0);
  EXPECT_EQ(TextOf(dialog, "WFI_PRINT_FILENAME"), (folder / "report.txt").string());
  ClickIn(dialog, "BTN_CANCEL");
  EXPECT_NE(Front(), dialog);
}

TEST_F(PrintDialog, AnUnusableFileNameIsRefusedAndTheDialogStaysOpen) {
  StoreName("previous.txt");
  // Each name fails in its own way: empty, one character over 255, a path ending in a folder, the
  // parent folder, and 304 characters with the extension counted.
  const std::vector<std::string> refused = {"", std::string(256, 'n'), (folder / "sub/").string(), "..",
                                            std::string(300, 'a') + ".txt"};
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // The name counts only when printing to a file; with the box off, OK would close the dialog and
  // store an empty name.
  TickToFile(dialog, true);
  for (const std::string& name : refused) {
    SCOPED_TRACE(name.substr(0, 20));
    // Cleared for each name, so that a message left from the one before cannot satisfy the check.
    boxes.Clear();
    In(dialog, "WFI_PRINT_FILENAME")->SetText(name.c_str());
    ClickIn(dialog, "BTN_OK");
    EXPECT_TRUE(Shown(kTextFileName)) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Front(), dialog);
    // A refusal must not touch the stored name, not even in part.
    EXPECT_EQ(StoredName(), "previous.txt");
  }
  // 255 characters is the longest name a folder takes.
  const std::string longest = std::string(251, 'l') + ".txt";
  // 251 letters and the 4 of the extension make exactly 255, one less than the shortest overlong
  // name above.
  In(dialog, "WFI_PRINT_FILENAME")->SetText(longest.c_str());
  boxes.Clear();
  ClickIn(dialog, "BTN_OK");
  EXPECT_FALSE(Shown(kTextFileName)) << ::testing::PrintToString(BoxTexts());
  EXPECT_EQ(StoredName(), longest);
  EXPECT_NE(Front(), dialog);
}

TEST_F(PrintDialog, AFileNameOutsideAsciiIsTakenAsItsUtf8Bytes) {
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  TickToFile(dialog, true);
  TypeInto(dialog, "WFI_PRINT_FILENAME", "Bericht ");
  auto* edit = qobject_cast<QLineEdit*>(In(dialog, "WFI_PRINT_FILENAME")->Peer());
  ASSERT_NE(edit, nullptr);
  // Goes in at the cursor, after the typed part. The whole name has 22 characters but 27 bytes, as
  // the two umlauts and three Cyrillic letters take two bytes each.
  edit->insert(QString::fromUtf8("K\u00e4n\u00e4le \u041a\u0430\u043d.txt"));
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog) << ::testing::PrintToString(BoxTexts());
  // A hex escape runs on for as long as hex digits follow, so the character after each one here
  // must not be 0 to 9 or a to f.
  EXPECT_EQ(StoredName(), "Bericht K\xc3\xa4n\xc3\xa4le \xd0\x9a\xd0\xb0\xd0\xbd.txt");
}

TEST_F(PrintDialog, FieldsFollowTheToFileBoxAndTheSection) {
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  UI_WINDOW_OBJECT* name = In(dialog, "WFI_PRINT_FILENAME");
  UI_WINDOW_OBJECT* comment = In(dialog, "WFI_COMMENT");
  TickToFile(dialog, true);
  EXPECT_EQ(IsNonSelectable(name), 0);
  TypeInto(dialog, "WFI_PRINT_FILENAME", "kept.txt");
  // Unticking only locks the name field; its text stays for when the box is ticked again.
  TickToFile(dialog, false);
  EXPECT_NE(IsNonSelectable(name), 0);
  EXPECT_EQ(name->Text(), "kept.txt");

  comment->SetText("for the workshop");
  // Unlike the file name, the comment is emptied when its field is locked, and choosing another
  // section later does not bring it back.
  ChooseEntry(dialog, "WFI_PRINT_SECTION", "Help file");
  EXPECT_NE(IsNonSelectable(comment), 0);
  EXPECT_EQ(comment->Text(), "");
  ChooseEntry(dialog, "WFI_PRINT_SECTION", "Header and channel list");
  EXPECT_EQ(IsNonSelectable(comment), 0);
  EXPECT_EQ(comment->Text(), "");

  // Not to a file: the printer, whatever name the field still holds.
  StoreName("old.txt");
  ClickIn(dialog, "BTN_OK");
  // The field still holds kept.txt and the settings held old.txt, so an empty result shows that OK
  // cleared the name and took neither.
  EXPECT_EQ(StoredName(), "");
  EXPECT_EQ(mainWindow->printSections, kPrintHeaderAndChannels);
}

TEST_F(PrintDialog, EscapeCancelsAndEnterIsOk) {
  StoreName("");
  mainWindow->printSections = kPrintHeaderAndChannels;
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // Differs from the stored section, so an Escape that saved the choice would show.
  ChooseEntry(dialog, "WFI_PRINT_SECTION", "Full report");
  PressIn(dialog, "WFI_PRINT_SECTION", Qt::Key_Escape);
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(mainWindow->printSections, kPrintHeaderAndChannels);

  // Escape closed the first dialog, so Enter needs a new one.
  dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  TickToFile(dialog, true);
  TypeInto(dialog, "WFI_PRINT_FILENAME", "enter.txt");
  PressIn(dialog, "WFI_PRINT_FILENAME", Qt::Key_Return);
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(StoredName(), "enter.txt");
}

TEST_F(PrintDialog, F1OnEachFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  // With the box off the name field is not selectable, and F1 is to be pressed in that field too.
  TickToFile(dialog, true);
  for (const auto& [field, title] :
       {std::pair{"WFI_PRINT_SECTION", "What to print"}, std::pair{"WFI_PRINT_TO_FILE", "Print to a file"},
        std::pair{"WFI_PRINT_FILENAME", "File name"}, std::pair{"WFI_COMMENT", "Comment"}}) {
    SCOPED_TRACE(field);
    PressIn(dialog, field, Qt::Key_F1);
    EXPECT_TRUE(help->ShowingTopic());
    // The help window stays open through the loop, and since each title differs, a topic left from
    // the previous field would fail.
    EXPECT_EQ(help->TopicTitle(), title);
  }
  ClickIn(dialog, "BTN_CANCEL");
}

TEST_F(PrintDialog, ThePrinterButtonAsksTheSystemForAnotherPrinter) {
  int asked = 0;
  UI_PRINTER::CHOOSER old = UI_PRINTER::SetChooser([&asked] {
    ++asked;
    return true;
  });
  UIW_WINDOW* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  ClickIn(dialog, "BTN_PRINTER");
  // Put back right after the click, because the lambda refers to the local asked, which must not
  // be used once the test has ended.
  UI_PRINTER::SetChooser(old);
  EXPECT_EQ(asked, 1);
  // Choosing a printer is no choice of the dialog's: it stays open.
  EXPECT_EQ(Front(), dialog);
  ClickIn(dialog, "BTN_CANCEL");
}

TEST_F(PrintDialog, AMissingLayoutSaysSoAsEveryWindowDoes) {
  std::uint16_t section = 0;
  std::uint16_t port = 0;
  std::array<char, 256> name{};
  std::array<char, 513> comment{};
  boxes.Clear();
  // Built with a name that has no layout and with local settings, so the main window's are not
  // involved.
  C_PRINT_DIALOG dialog("W_NO_SUCH_PRINT_DIALOG", section, name, port, comment);
  EXPECT_EQ(dialog.failed, 1);
  EXPECT_TRUE(Shown(kIsQm230 ? 11 : 12)) << ::testing::PrintToString(BoxTexts());
  EXPECT_FALSE(Shown(kIsQm230 ? 36 : 37));
  audits.clear();
}

}  // namespace
}  // namespace kvt
