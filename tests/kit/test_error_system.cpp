// The kit's message box behind the message service: caption, text, icon,
// buttons, the one beep, and the real box answered as a user would.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "kit/errsys.h"
#include "mmi/frame/c_msg.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "resfile/writable.h"
#include "tests/support/kit_fixture.h"

namespace kvt::test {
namespace {

class ErrorSystem : public KitFixture {};

TEST_F(ErrorSystem, TheMessageServiceShowsItsBoxesThroughTheKit) {
  // The display may have beeped before, so the test compares against this count instead of
  // expecting an absolute one.
  const std::int32_t beepsBefore = App().display->BeepCount();
  // Stands for a user who cancels; the false expected next is this answer passed back through the
  // message service.
  Answer(false);
  EXPECT_FALSE(ShowMessageText("Write", "Write the codeplug to the radio?", true));
  // Stops the test when the count is wrong, because the lines below index into the list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Write");
  EXPECT_EQ(boxes[0].text, "Write the codeplug to the radio?");
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_EQ(boxes[0].okText, "OK");
  EXPECT_EQ(boxes[0].cancelText, "Cancel");
  EXPECT_EQ(boxes[0].icon, UI_BOX_ICON::Information);
  EXPECT_EQ(App().display->BeepCount(), beepsBefore + 1) << "one beep per box";
  EXPECT_TRUE(ShowMessageText("Read", "Done.", false));
}

TEST_F(ErrorSystem, ReportsFillPlaceholdersAndNameTheProgramWithoutACaption) {
  UI_ERROR_SYSTEM& errors = *Wm().errorSystem;
  EXPECT_TRUE(
      errors.ReportFormatted("\"%s\" is out of range. Please enter a value in the range %s.", "1000", "1..128"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "\"1000\" is out of range. Please enter a value in the range 1..128.");
  // ReportFormatted takes no caption, so the box falls back to the program's name, which differs
  // between the two builds.
  EXPECT_EQ(boxes[0].caption, Pick("KVTW", "QM230KVT"));
  struct Case {
    const char* text;
    const char* arg1;
    const char* arg2;
    const char* expected;
  };
  // A percent sign without an s after it stays as text, and a null argument fills its place with
  // nothing. The format is therefore not handed to printf as it is, where missing arguments would
  // be undefined.
  const std::vector<Case> cases = {
      {"%s-%s", "a", "b", "a-b"},
      {"%s and %s and %s", "a", "b", "a and b and "},  // a third place stays empty
      {"100%", nullptr, nullptr, "100%"},
      {"%s", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPlaceholders(c.text, c.arg1, c.arg2), c.expected) << c.text;
  EXPECT_EQ(UI_ERROR_SYSTEM::IconByName("HAND"), UI_BOX_ICON::Stop);
  EXPECT_EQ(UI_ERROR_SYSTEM::IconByName("EXCLAMATION"), UI_BOX_ICON::Exclamation);
  EXPECT_EQ(UI_ERROR_SYSTEM::IconByName("QUESTION"), UI_BOX_ICON::Question);
  EXPECT_EQ(UI_ERROR_SYSTEM::IconByName("NONE"), UI_BOX_ICON::None);
}

TEST_F(ErrorSystem, ButtonTextsFollowTheSelectedLanguage) {
  // The row with the null text ends the table and is not counted in the 4 passed to TakeBuiltIn.
  // The ICON_NAME text is not shown to the user; it picks the icon, here HAND for the stop sign.
  static const LanguageEntry kGerman[] = {{"Fehler", 0, "ERROR_CAPTION"},
                                          {"OK", 1, "BUTTON_OK"},
                                          {"Abbrechen", 2, "BUTTON_CANCEL"},
                                          {"HAND", 3, "ICON_NAME"},
                                          {nullptr, 0, ""}};
  C_WRITABLE_DATA_FILE i18n("i18n", kDataFileMemoryOnly);
  // The order matters: the kind's directory is made and entered first, then the one for the
  // language, so that the object created below lands in the place where a lookup for German
  // searches.
  ASSERT_EQ(C_INTERNATIONAL_OBJECT::OpenKindDirectory(&i18n, kLanguageKind, true), 0);
  ASSERT_EQ(i18n.MakeDirectory("de"), 0);
  ASSERT_EQ(i18n.ChangeDirectory("de"), 0);
  {
    C_WRITABLE_DATA_FILE_OBJECT object(&i18n, kErrorSystemClass, kMessageTableObjectId, kObjectCreate);
    C_LANGUAGE_TABLE german(kErrorSystemClass, "de");
    german.TakeBuiltIn(kGerman, 4);
    ASSERT_EQ(german.Store(object), 0);
  }
  ASSERT_EQ(i18n.ChangeDirectory("~"), 0);
  // The international file is a setting shared by the whole process, while i18n lives only in this
  // test. The old one must be put back before i18n is destroyed, or later lookups would use a dead
  // object.
  C_DATA_FILE* previous = InternationalFile();
  SetInternationalFile(&i18n);
  ShowMessageText("Fehler", "Ende?", true);  // English until the language changes
  // The second box differs from the first only through this call, so its texts and icon must be
  // looked up after the selection and not kept from the first box.
  languageDirectory.SelectLanguage("de");
  ShowMessageText("Fehler", "Ende?", true);
  languageDirectory.SelectLanguage("en");
  SetInternationalFile(previous);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].cancelText, "Cancel");
  EXPECT_EQ(boxes[0].icon, UI_BOX_ICON::Information);
  EXPECT_EQ(boxes[1].cancelText, "Abbrechen");
  EXPECT_EQ(boxes[1].icon, UI_BOX_ICON::Stop);
}

TEST_F(ErrorSystem, TheRealBoxIsOkOnlyWhenOkIsPressed) {
  // Null switches to the real message box. The returned presenter is the fixture's recording one,
  // which is put back at the end.
  UI_BOX_PRESENTER recording = UI_ERROR_SYSTEM::SetBoxPresenter(nullptr);
  struct Case {
    bool pressOk;  // else the user closes the box with Escape
    bool expected;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    std::string shownText;
    // ReportError blocks until the box is closed, so the answer must be scheduled beforehand; it
    // fires inside the box's own event loop. The captured references stay valid because
    // ReportError returns within the same pass.
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      shownText = box->text().toStdString();
      if (c.pressOk) {
        for (QAbstractButton* b : box->buttons()) {
          // The button is found by its role, so the test does not depend on its text, which
          // follows the language.
          if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
        }
      } else {
        // This is the call that Escape leads to in a Qt dialog.
        box->reject();
      }
    });
    EXPECT_EQ(Wm().errorSystem->ReportError("Exit", "Exit the program?", true), c.expected);
    // The text is filled in only by the timer's code, so this also shows that a real box was on
    // the screen.
    EXPECT_EQ(shownText, "Exit the program?");
  }
  UI_ERROR_SYSTEM::SetBoxPresenter(recording);
}

TEST_F(ErrorSystem, TheWaitCursorFollowsOnlyTheOutermostBusyPair) {
  // Starts the nesting count from zero, whatever earlier code left open.
  ResetBusy();
  auto cursor = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    // No override counts as the arrow here. That is why the last check of the test looks at the
    // override itself: an arrow left on the stack would pass the shape check.
    return c == nullptr ? Qt::ArrowCursor : c->shape();
  };
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
  BeginBusy();
  BeginBusy();
  EXPECT_EQ(cursor(), Qt::WaitCursor);
  EndBusy();
  // Two begins and one end leave one pair open, so the wait cursor must stay; the next end closes
  // the outermost pair and removes it.
  EXPECT_EQ(cursor(), Qt::WaitCursor);
  EndBusy();
  EXPECT_EQ(cursor(), Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no override left stacked";
}

}  // namespace
}  // namespace kvt::test
