// The QM230 family's find-field dialog: the labels the field windows give,
// sorted; a typed prefix makes the first label not below it current and
// the dialog stays; the exact label, or a chosen entry and OK, opens the
// field's window; without a codeplug the list is empty.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <algorithm>

#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/list.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_find.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {
namespace {

class FindFieldDialog : public MainScreenTest {
protected:
  C_FIND_FIELD_WINDOW* Open() {
    Choose("W_FIND_FIELD");
    return dynamic_cast<C_FIND_FIELD_WINDOW*>(FindWindowByCommand(kCommandFindField)->openWindow);
  }
  static std::vector<std::string> Labels(C_FIND_FIELD_WINDOW* window) {
    std::vector<std::string> labels;
    for (UI_WINDOW_OBJECT* entry : window->list->Children()) labels.push_back(entry->Text());
    return labels;
  }
  void Type(C_FIND_FIELD_WINDOW* window, const char* text) {
    window->text->SetText(text);
    Post(EVT_OK);
  }
};

// The main window's creation filled the labels from the field windows.
TEST_F(FindFieldDialog, TheLabelsComeFromTheFieldWindows) {
  EXPECT_EQ(FindField("WFI_TX_LED")->caption, "Transmit LED");
  EXPECT_EQ(FindField("WFI_TX_LED")->ownerCommand, kCommandPerRadio);
  EXPECT_EQ(FindField("WFI_TONE_K_PRETIME")->caption, "Tone K pre-time (ms)");
  EXPECT_EQ(FindField("WFI_TONE_K_PRETIME")->ownerCommand, kCommandSignallingStandards);
  EXPECT_EQ(FindField("WFI_GP3_LEVEL")->ownerCommand, kCommandGpLines);
  // A field no window shows has none.
  EXPECT_TRUE(FindField("WFI_SCAN_START_ALERT")->caption.empty());
}

// A codeplug whose personality failed its checks and was taken anyway:
// its fields are not offered.
TEST_F(FindFieldDialog, WithoutAValidPersonalityTheListIsEmpty) {
  std::vector<std::uint8_t> image = Qm230CodeplugImage({});
  image[311] = 50;  // a power-up channel beyond the three
  for (C_CODEPLUG_CONTAINER* codeplug : {&savedCodeplug, &workingCodeplug}) {
    codeplug->SetMode(CODEPLUG_MODE_LARGE);
    codeplug->Load(TRANSFER_WHOLE_IMAGE, image);
  }
  boxes.Answer(true);  // take it anyway
  mainWindow->AcceptCodeplug(3, "bench.per");
  Settle();
  ASSERT_EQ(mainWindow->personalityValid, 0);
  C_FIND_FIELD_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->list->Children().empty());
  EXPECT_EQ(window->text->Text(), "");
  Type(window, "Hook");
  EXPECT_EQ(FindWindowByCommand(kCommandFindField)->openWindow, window) << "nothing to find: it stays";
  Post(EVT_CANCEL);
  EXPECT_EQ(FindWindowByCommand(kCommandFindField)->openWindow, nullptr);
}

TEST_F(FindFieldDialog, APrefixMakesTheFirstLabelNotBelowItCurrentAndTheExactLabelOpensItsWindow) {
  LoadQm230Codeplug();
  C_FIND_FIELD_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  const std::vector<std::string> labels = Labels(window);
  ASSERT_GT(labels.size(), 40u);
  for (std::size_t i = 1; i < labels.size(); ++i) {
    EXPECT_LE(CompareTextNoCase(labels[i - 1].c_str(), labels[i].c_str()), 0) << labels[i];
  }
  EXPECT_EQ(window->text->Text(), labels.front());
  SaveWindowPicture(window, "find_field");

  struct Case {
    const char* typed;
    const char* current;  // the label made current; null: the window opened
    EVENT_TYPE opened;
  };
  for (const Case& c :
       {Case{"tone k", "Tone K decode time (ms)", 0}, Case{"LINE 3 F", "Line 3 function", 0},
        Case{"zzz", nullptr, 0}, Case{"tone k pre-time (MS)", nullptr, kCommandSignallingStandards}}) {
    SCOPED_TRACE(c.typed);
    UI_WINDOW_OBJECT* before = window->list->Current();
    Type(window, c.typed);
    if (c.opened != 0) {
      EXPECT_EQ(FindWindowByCommand(kCommandFindField)->openWindow, nullptr);
      EXPECT_NE(FindWindowByCommand(c.opened)->openWindow, nullptr);
      break;
    }
    ASSERT_EQ(FindWindowByCommand(kCommandFindField)->openWindow, window);
    if (c.current != nullptr) {
      ASSERT_NE(window->list->Current(), nullptr);
      EXPECT_EQ(window->list->Current()->Text(), c.current);
    } else {
      EXPECT_EQ(window->list->Current(), before) << "no label is not below it: nothing changes";
    }
  }
}

// Choosing an entry gives its label to the text; OK then opens its window.
TEST_F(FindFieldDialog, AChosenEntryIsFoundExactly) {
  LoadQm230Codeplug();
  C_FIND_FIELD_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  UI_WINDOW_OBJECT* entry = nullptr;
  for (UI_WINDOW_OBJECT* e : window->list->Children()) {
    if (e->Text() == "Line 2 active level") entry = e;
  }
  ASSERT_NE(entry, nullptr);
  // A click on its row, as the user makes it.
  auto* list = qobject_cast<QListWidget*>(window->list->Peer());
  ASSERT_NE(list, nullptr);
  const auto row = std::find(window->list->Children().begin(), window->list->Children().end(), entry) -
                   window->list->Children().begin();
  QListWidgetItem* item = list->item(static_cast<int>(row));
  ASSERT_NE(item, nullptr);
  list->scrollToItem(item);
  window->TopWidget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->TopWidget()));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  Settle();
  EXPECT_EQ(window->text->Text(), "Line 2 active level");
  Post(EVT_OK);
  EXPECT_EQ(FindWindowByCommand(kCommandFindField)->openWindow, nullptr);
  EXPECT_NE(FindWindowByCommand(kCommandGpLines)->openWindow, nullptr);
}

}  // namespace
}  // namespace kvt::test
