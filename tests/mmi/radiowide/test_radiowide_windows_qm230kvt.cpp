// The QM230 family's field windows as the technician opens them from the
// Edit menu: radio-wide options trimmed to the model by spacing and button
// set, single tones and lines; every field bound, F1 on every field shows
// its topic, a change is marked and committed by OK, undone by Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/window.h"
#include "mmi/fields/c_window.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/w_radio.h"
#include "tests/mmi/radiowide/qm230_window_test.h"

namespace kvt::test {
namespace {

class Qm230FieldWindows : public Qm230WindowTest {
protected:
  UIW_WINDOW* Open(const char* item, EVENT_TYPE command) {
    Choose(item);
    return FindWindowByCommand(command)->openWindow;
  }
  static bool Has(UIW_WINDOW* window, const std::string& id) { return window->GetOptional(id.c_str()) != nullptr; }
  static bool Greyed(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* field = window->GetOptional(id);
    return field != nullptr && (field->Flags() & kFlagNonSelectable) != 0;
  }
  // Every WFI_ field of a window that has a field-table row, in layout order.
  static std::vector<std::string> BoundFields(UIW_WINDOW* window) {
    std::vector<std::string> ids;
    C_FIELD_ITERATOR fields(window);
    for (UI_WINDOW_OBJECT* f = fields.First(); f != nullptr; f = fields.Next()) {
      if (FindField(f->StringId())->kind != kFieldNone) ids.emplace_back(f->StringId());
    }
    return ids;
  }
};

// Spacing and button set by model row: the spacing text of a 12.5 kHz model,
// the four buttons and eight functions a model without the variant word
// lacks, and what the model flags grey.
TEST_F(Qm230FieldWindows, RadioWideWindowIsTrimmedToTheModel) {
  struct Case {
    std::uint16_t model;
    bool narrow;
    bool allButtons;
  };
  for (const Case& c : {Case{0x0801, false, false}, Case{0x0805, true, false}, Case{0x0802, false, true},
                        Case{0x0806, true, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.model);
    QM230_CODEPLUG_PLAN plan;
    plan.modelCode = c.model;
    LoadQm230Codeplug(plan);
    UIW_WINDOW* window = Open("M_PER_RADIO", kCommandPerRadio);
    ASSERT_NE(dynamic_cast<C_PER_RADIO_WINDOW*>(window), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    UI_WINDOW_OBJECT* spacing = window->GetOptional("WFB_CHAN_SPACING_20KHZ_0");
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(spacing->Text(), c.narrow ? "12.5 KHz" : "20 KHz");
    EXPECT_EQ(Greyed(window, "WFI_CHAN_SPACING_20KHZ"), c.narrow);
    for (int b = 1; b <= 6; ++b) {
      EXPECT_EQ(Has(window, "WFI_BUTTON" + std::to_string(b)), b <= 2 || c.allButtons) << b;
    }
    for (const char* prompt : {"WFP_BUTTON3", "WFP_BUTTON4", "WFP_BUTTON5", "WFP_BUTTON6"}) {
      EXPECT_EQ(Has(window, prompt), c.allButtons) << prompt;
    }
    for (int b = 1; b <= 2; ++b) {
      UI_WINDOW_OBJECT* list = window->GetOptional(("WFI_BUTTON" + std::to_string(b)).c_str());
      ASSERT_NE(list, nullptr);
      std::vector<int> offered;
      for (UI_WINDOW_OBJECT* item : list->Children()) {
        const std::string id = item->StringId();
        offered.push_back(std::stoi(id.substr(id.rfind('_') + 1)));
      }
      const std::vector<int> reduced = {0, 1, 2, 3, 7};
      const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
      EXPECT_EQ(offered, c.allButtons ? all : reduced) << b;
    }
    // The memory channels and the external alarm need the variant word.
    EXPECT_EQ(Greyed(window, "WFI_EXT_ALARM_MODE"), !c.allButtons);
    EXPECT_EQ(Greyed(window, "WFI_MEMORY_CHANNEL1_PROGRAM"), !c.allButtons);
    Post(EVT_CANCEL);
    EXPECT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
  }
}

struct WindowCase {
  const char* item;
  EVENT_TYPE command;
  const char* check;   // a check box the test ticks
  std::size_t fields;  // bound fields of the layout (the larger model's)
};
const WindowCase kWindows[] = {
    {"M_PER_RADIO", kCommandPerRadio, "WFI_TX_LED", 44},
    {"M_SINGLE_TONE", kCommandSignallingStandards, nullptr, 17},
    {"M_GP_LINES", kCommandGpLines, nullptr, 14},
};

// Each window from its menu item, on a model with every field: all its
// fields bound, the window at its remembered place, Cancel closes it.
TEST_F(Qm230FieldWindows, EachWindowOpensFromItsItemWithEveryFieldBound) {
  QM230_CODEPLUG_PLAN plan;
  plan.modelCode = 0x0802;
  LoadQm230Codeplug(plan);
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.item);
    boxes.Clear();
    UIW_WINDOW* window = Open(c.item, c.command);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(window->Parent(), mainWindow);
    const std::vector<std::string> ids = BoundFields(window);
    EXPECT_EQ(ids.size(), c.fields);
    for (const std::string& id : ids) {
      FieldTableEntry* row = FindField(id.c_str());
      EXPECT_EQ(row->control, window->GetOptional(id.c_str())) << id;
      EXPECT_NE(row->binder, nullptr) << id;
      EXPECT_EQ(row->ownerCommand, c.command) << id << " has its label from this window";
      EXPECT_FALSE(row->caption.empty()) << id;
    }
    // A second choice brings the same window to the front.
    Choose(c.item);
    EXPECT_EQ(FindWindowByCommand(c.command)->openWindow, window);
    Post(EVT_CANCEL);
    EXPECT_EQ(FindWindowByCommand(c.command)->openWindow, nullptr);
  }
}

// A tick is a change of the codeplug: marked at once, committed by OK,
// undone by Cancel.
TEST_F(Qm230FieldWindows, AChangeIsMarkedCommittedByOkAndUndoneByCancel) {
  QM230_CODEPLUG_PLAN plan;
  plan.modelCode = 0x0802;
  LoadQm230Codeplug(plan);
  C_CODEPLUG_ELEMENT& working = workingCodeplug.personality.radioWide.TX_LED;
  C_CODEPLUG_ELEMENT& saved = savedCodeplug.personality.radioWide.TX_LED;
  const std::int32_t before = saved.Value();
  for (EVENT_TYPE close : {EVT_CANCEL, EVT_OK}) {
    SCOPED_TRACE(close);
    mainWindow->modified = 0;
    UIW_WINDOW* window = Open("M_PER_RADIO", kCommandPerRadio);
    ASSERT_NE(window, nullptr);
    QWidget* box = window->GetOptional("WFI_TX_LED")->Peer();
    ASSERT_NE(box, nullptr);
    window->TopWidget()->activateWindow();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    Settle();
    EXPECT_EQ(working.Value(), before == 0 ? 1 : 0);
    EXPECT_EQ(mainWindow->modified, 1) << "the next open, read or exit asks";
    Post(close);
    EXPECT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
    EXPECT_EQ(saved.Value(), close == EVT_OK ? (before == 0 ? 1 : 0) : before);
    EXPECT_EQ(working.Value(), saved.Value());
  }
}

// F1 on each field of each window shows that field's topic of the help.
TEST_F(Qm230FieldWindows, F1OnEveryFieldShowsItsTopic) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  QM230_CODEPLUG_PLAN plan;
  plan.modelCode = 0x0802;
  LoadQm230Codeplug(plan);
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.item);
    UIW_WINDOW* window = Open(c.item, c.command);
    ASSERT_NE(window, nullptr);
    for (const std::string& id : BoundFields(window)) {
      UI_WINDOW_OBJECT* field = window->GetOptional(id.c_str());
      if ((field->Flags() & kFlagNonSelectable) != 0) continue;
      // The spin's own number field takes the keys; the field's own topic,
      // not its window's.
      QWidget* peer = field->ClassId() == kClassSpinControl ? field->First()->Peer() : field->Peer();
      ExpectF1ShowsTopic(window, peer, id, MapHelpTopicQm230(Qm230FieldTopic(id, id)));
    }
    Post(EVT_CANCEL);
  }
}

}  // namespace
}  // namespace kvt::test
