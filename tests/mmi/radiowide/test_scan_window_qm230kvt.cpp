// The QM230 family's scan window as the technician opens it (Edit > Scan
// lists, large codeplug only): lists A and B side by side from the working
// codeplug; OK commits both lists and the two scan alerts and marks the
// codeplug changed only when something differed; Cancel restores both
// lists; the store-all step leaves the open window alone; F1 on each field
// shows its topic.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>

#include "dm/c_nbx_co.h"
#include "dm/scan_con.h"
#include "kit/codes.h"
#include "kit/window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/w_scan.h"
#include "tests/mmi/radiowide/qm230_window_test.h"

namespace kvt::test {
namespace {

class Qm230ScanWindow : public Qm230WindowTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    QM230_CODEPLUG_PLAN plan;
    plan.channels = 6;
    LoadQm230Codeplug(plan);
  }
  C_PER_SCAN_WINDOW* Open() {
    Choose("M_SCAN");
    return dynamic_cast<C_PER_SCAN_WINDOW*>(FindWindowByCommand(kCommandScan)->openWindow);
  }
  static C_SCAN_CONFIGURATION& Working(int list) {
    return list == 0 ? *workingCodeplug.personality.scanA : *workingCodeplug.personality.scanB;
  }
  static C_SCAN_CONFIGURATION& Saved(int list) {
    return list == 0 ? *savedCodeplug.personality.scanA : *savedCodeplug.personality.scanB;
  }
  static std::string TextOf(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* field = window->GetOptional(id);
    if (field == nullptr) return "(missing)";
    return field->ClassId() == kClassSpinControl ? field->First()->Text() : field->Text();
  }
  static void Type(UIW_WINDOW* window, const char* id, const char* text) {
    UI_WINDOW_OBJECT* field = window->GetOptional(id);
    ASSERT_NE(field, nullptr) << id;
    UI_WINDOW_OBJECT* inner = field->ClassId() == kClassSpinControl ? field->First() : field;
    inner->SetText(text);
  }
};

TEST_F(Qm230ScanWindow, BothListsShowSideBySide) {
  Working(0).ListEntry(1).Set(3);
  Working(1).ListEntry(16).Set(6);
  Working(1).PriorityChannel.Set(2);
  Working(0).Talkback.Set(1);
  Working(0).ListEntry(2).Set(255);
  C_PER_SCAN_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(TextOf(window, "WFI_SCAN_CHANNEL1"), "3");
  EXPECT_EQ(TextOf(window, "WFI_SCAN_CHANNEL16_B"), "6");
  EXPECT_EQ(TextOf(window, "WFI_SCAN_PRI_CHN_B"), "2");
  EXPECT_EQ(TextOf(window, "WFI_SCAN_CHANNEL2"), "") << "an empty slot";
  EXPECT_NE(window->GetOptional("WFI_SCAN_TALKBACK")->Status() & kStatusSelected, 0);
  EXPECT_EQ(window->GetOptional("WFI_SCAN_TALKBACK_B")->Status() & kStatusSelected, 0);
  EXPECT_EQ(window->Bindings().size(), 2u * 27u + 2u);
}

// OK without a change marks nothing; a change of an alert alone is a change
// of the codeplug like a change of a list.
TEST_F(Qm230ScanWindow, OkMarksTheCodeplugOnlyWhenSomethingDiffered) {
  mainWindow->modified = 0;
  ASSERT_NE(Open(), nullptr);
  Post(EVT_OK);
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
  EXPECT_EQ(mainWindow->modified, 0);

  C_PER_SCAN_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  FieldTableEntry* row = FindField("WFI_SCAN_PRI_CHAN_ALERT");
  const std::int32_t other = row->savedElement->Value() == 1 ? 2 : 1;
  ASSERT_TRUE(SelectOptionItem(window->GetOptional("WFI_SCAN_PRI_CHAN_ALERT"), other));
  Post(EVT_OK);
  EXPECT_EQ(row->savedElement->Value(), other);
  EXPECT_EQ(mainWindow->modified, 1);
}

// A slot of each list and an alert changed: OK commits all three and marks
// the codeplug; the same edits and Cancel restore both lists and the alert.
TEST_F(Qm230ScanWindow, OkCommitsBothListsAndCancelRestoresThem) {
  const std::int32_t slotA = Saved(0).ListEntry(5).Value();
  const std::int32_t slotB = Saved(1).ListEntry(5).Value();
  const std::int32_t presetB = Saved(1).DesignatedTxChannel.Value();
  const std::int32_t alert = FindField("WFI_SCAN_START_ALERT")->savedElement->Value();
  ASSERT_NE(slotA, 4);
  ASSERT_NE(slotB, 5);
  ASSERT_NE(presetB, 6);
  ASSERT_NE(alert, 2);
  for (EVENT_TYPE close : {EVT_CANCEL, EVT_OK}) {
    SCOPED_TRACE(close);
    mainWindow->modified = 0;
    C_PER_SCAN_WINDOW* window = Open();
    ASSERT_NE(window, nullptr);
    Type(window, "WFI_SCAN_CHANNEL5", "4");
    Type(window, "WFI_SCAN_CHANNEL5_B", "5");
    Type(window, "WFI_SCAN_PRESET_CHN_B", "6");
    ASSERT_TRUE(SelectOptionItem(window->GetOptional("WFI_SCAN_START_ALERT"), 2));
    Post(close);
    EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
    const bool kept = close == EVT_OK;
    EXPECT_EQ(Saved(0).ListEntry(5).Value(), kept ? 4 : slotA);
    EXPECT_EQ(Saved(1).ListEntry(5).Value(), kept ? 5 : slotB);
    EXPECT_EQ(Saved(1).DesignatedTxChannel.Value(), kept ? 6 : presetB);
    EXPECT_EQ(FindField("WFI_SCAN_START_ALERT")->savedElement->Value(), kept ? 2 : alert);
    EXPECT_EQ(Working(0).Equals(Saved(0)), 1);
    EXPECT_EQ(Working(1).Equals(Saved(1)), 1);
    EXPECT_EQ(FindField("WFI_SCAN_START_ALERT")->element->Value(),
              FindField("WFI_SCAN_START_ALERT")->savedElement->Value());
    EXPECT_EQ(mainWindow->modified, kept ? 1 : 0);
  }
}

// The validation log's store-all step stores nothing of an open scan window
// and leaves it in the Window menu.
TEST_F(Qm230ScanWindow, StoreAllLeavesTheOpenWindowAlone) {
  C_PER_SCAN_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  const std::int32_t slot = Working(0).ListEntry(3).Value();
  Type(window, "WFI_SCAN_CHANNEL3", slot == 2 ? "3" : "2");
  const std::vector<std::string> before = Entries("WFM_WINDOW");
  StoreAllWindows();
  EXPECT_EQ(Working(0).ListEntry(3).Value(), slot);
  EXPECT_EQ(Entries("WFM_WINDOW"), before);
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, window);
  Post(EVT_CANCEL);
}

// The small codeplug has no scan lists: the item is greyed, and the command
// builds no window.
TEST_F(Qm230ScanWindow, TheSmallCodeplugHasNone) {
  QM230_CODEPLUG_PLAN plan;
  plan.large = false;
  LoadQm230Codeplug(plan);
  EXPECT_FALSE(Enabled("M_SCAN"));
  Post(kCommandScan);
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
}

TEST_F(Qm230ScanWindow, F1OnEveryFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  C_PER_SCAN_WINDOW* window = Open();
  ASSERT_NE(window, nullptr);
  for (const C_PER_SCAN_WINDOW::Binding& b : window->Bindings()) {
    UI_WINDOW_OBJECT* field = b.field;
    // A spin's field: the spin is the field the topic is named after.
    UI_WINDOW_OBJECT* named = field->Parent()->ClassId() == kClassSpinControl ? field->Parent() : field;
    const std::string id = named->StringId();
    // The channel slots share their window's topic.
    const bool slot = id.find("WFI_SCAN_CHANNEL") == 0;
    ExpectF1ShowsTopic(window, field->Peer(), id, slot ? "HLP_SCAN" : MapHelpTopicQm230(Qm230FieldTopic(id, id)));
  }
  Post(EVT_CANCEL);
}

}  // namespace
}  // namespace kvt::test
