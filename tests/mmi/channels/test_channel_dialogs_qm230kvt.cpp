// The QM230 family's add and delete channel dialogs over the channel table:
// the requests carried out and refused (the table's maximum, the last
// channel that always stays, a table above its model's maximum), the order
// of the channels after them, the commit into the saved table and the
// modified mark; F1 on their fields.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mmi/channels/pool_dialogs.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/menu_rules.h"
#include "tests/mmi/channels/qm230_channel_fixture.h"

namespace kvt::test {
namespace {

class Qm230ChannelDialogs : public Qm230ChannelTest {
protected:
  UIW_WINDOW* OpenDialog(const char* item) {
    Choose(item);
    dialog = dynamic_cast<C_POOL_DIALOG*>(Front());
    return dialog;
  }
  std::int32_t Value(const char* id) const { return C_POOL_DIALOG::FieldValue(In(dialog, id)); }
  bool DialogOpen() const { return dynamic_cast<C_POOL_DIALOG*>(Front()) != nullptr; }

  C_POOL_DIALOG* dialog = nullptr;
};

struct Typed {
  const char* field;
  const char* text;
};

struct DialogCase {
  const char* name;
  bool large;
  std::uint16_t channels;
  std::uint16_t model;
  const char* item;
  std::vector<Typed> typed;          // in this order; none: the dialog's defaults
  std::vector<std::uint16_t> after;  // the fixture's channels, in order; empty: refused
};

const DialogCase kDialogCases[] = {
    {"a full small table takes no copy", false, 16, 0x0801, "M_ADD_CHANNEL", {}, {}},
    {"15 of 16 take one copy of the last",
     false,
     15,
     0x0801,
     "M_ADD_CHANNEL",
     {},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}},
    {"a run copied twice after the first",
     true,
     5,
     0x0801,
     "M_ADD_CHANNEL",
     {{"WFI_COPY_LIST_START", "2"},
      {"WFI_COPY_LIST_FINISH", "3"},
      {"WFI_COPY_MULTIPLE_CHANNELS", "2"},
      {"WFI_PLACE_DESIG_CHANNEL_NUMBER", "1"}},
     {1, 2, 3, 2, 3, 2, 3, 4, 5}},
    // Model 2057 allows 12 in the small codeplug: a file with more keeps
    // them, but takes no more.
    {"above the model's maximum no copy fits", false, 14, 0x0809, "M_ADD_CHANNEL", {}, {}},
    {"every channel cannot go",
     true,
     3,
     0x0801,
     "M_DELETE_CHANNEL",
     {{"WFI_DELETE_FROM", "1"}, {"WFI_DELETE_TO", "3"}},
     {}},
    {"a run from the middle",
     true,
     5,
     0x0801,
     "M_DELETE_CHANNEL",
     {{"WFI_DELETE_FROM", "2"}, {"WFI_DELETE_TO", "3"}},
     {1, 4, 5}},
    {"the last channel by default",
     false,
     16,
     0x0801,
     "M_DELETE_CHANNEL",
     {},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    // In the small table every record moves when the count changes.
    {"a small table above its maximum shrinks to it",
     false,
     14,
     0x0809,
     "M_DELETE_CHANNEL",
     {{"WFI_DELETE_FROM", "3"}, {"WFI_DELETE_TO", "4"}},
     {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
};

TEST_F(Qm230ChannelDialogs, RequestsCarriedOutOrRefused) {
  for (const DialogCase& c : kDialogCases) {
    SCOPED_TRACE(c.name);
    QM230_CODEPLUG_PLAN plan;
    plan.large = c.large;
    plan.channels = c.channels;
    plan.modelCode = c.model;
    Load(plan);
    const std::vector<std::uint16_t> before = FrequencyCodes(workingCodeplug);
    ASSERT_NE(OpenDialog(c.item), nullptr);
    for (const Typed& t : c.typed) TypeInto(dialog, t.field, t.text);
    ClickIn(dialog, "BTN_OK");
    if (c.after.empty()) {
      // Refused: nothing changed, nothing marked, the dialog stays with its
      // fields within the table.
      EXPECT_TRUE(DialogOpen());
      EXPECT_EQ(FrequencyCodes(workingCodeplug), before);
      EXPECT_EQ(FrequencyCodes(savedCodeplug), before);
      EXPECT_EQ(mainWindow->modified, 0);
      for (UI_WINDOW_OBJECT* field : dialog->Children()) {
        if (std::string(field->StringId()).rfind("WFI_", 0) != 0) continue;
        const std::int32_t value = C_POOL_DIALOG::FieldValue(field);
        EXPECT_GE(value, 1) << field->StringId();
        EXPECT_LE(value, c.channels) << field->StringId();
      }
      ClickIn(dialog, "BTN_CANCEL");
      EXPECT_FALSE(DialogOpen());
      continue;
    }
    EXPECT_FALSE(DialogOpen());
    std::vector<std::uint16_t> expected;
    for (std::uint16_t i : c.after) expected.push_back(FixtureCode(i));
    EXPECT_EQ(FrequencyCodes(workingCodeplug), expected);
    // Committed: the saved table is the working one, to the byte.
    EXPECT_EQ(FrequencyCodes(savedCodeplug), expected);
    EXPECT_EQ(Table(savedCodeplug).IsEqual(Table(workingCodeplug)), 1);
    for (std::uint16_t n = 1; n <= expected.size(); ++n) {
      EXPECT_EQ(ImageChannel(true, n), ImageChannel(false, n)) << n;
      EXPECT_EQ(FrequencyCode(savedCodeplug, n), expected[n - 1u]) << n;
    }
    // The main window knows: a later open, read or exit asks first.
    EXPECT_EQ(mainWindow->modified, 1);
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
  }
}

TEST_F(Qm230ChannelDialogs, FieldsOpenOnTheLastChannelAndFinishNeverStaysBelowStart) {
  QM230_CODEPLUG_PLAN plan;
  plan.channels = 6;
  Load(plan);
  ASSERT_NE(OpenDialog("M_ADD_CHANNEL"), nullptr);
  EXPECT_EQ(Value("WFI_COPY_LIST_START"), 6);
  EXPECT_EQ(Value("WFI_COPY_LIST_FINISH"), 6);
  EXPECT_EQ(Value("WFI_COPY_MULTIPLE_CHANNELS"), 1);
  EXPECT_EQ(Value("WFI_PLACE_DESIG_CHANNEL_NUMBER"), 6);
  TypeInto(dialog, "WFI_COPY_LIST_START", "2");
  TypeInto(dialog, "WFI_COPY_LIST_FINISH", "4");
  TypeInto(dialog, "WFI_COPY_LIST_START", "5");
  EXPECT_EQ(Value("WFI_COPY_LIST_FINISH"), 5);
  ClickIn(dialog, "BTN_CANCEL");
  ASSERT_NE(OpenDialog("M_DELETE_CHANNEL"), nullptr);
  EXPECT_EQ(Value("WFI_DELETE_FROM"), 6);
  EXPECT_EQ(Value("WFI_DELETE_TO"), 6);
  ClickIn(dialog, "BTN_CANCEL");
  EXPECT_EQ(mainWindow->modified, 0);
}

TEST_F(Qm230ChannelDialogs, RefusedWhileTheChannelWindowIsOpen) {
  Load({});
  Choose("M_PER_CHANNEL");
  ASSERT_NE(Open(kCommandPerChannel), nullptr);
  Choose("M_ADD_CHANNEL");
  EXPECT_TRUE(Shown(263));
  EXPECT_FALSE(DialogOpen());
}

TEST_F(Qm230ChannelDialogs, F1OnEveryFieldShowsItsTopic) {
  Load({});
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  struct Case {
    const char* item;
    const char* field;
  };
  for (const Case& c :
       {Case{"M_ADD_CHANNEL", "WFI_COPY_LIST_START"}, Case{"M_ADD_CHANNEL", "WFI_COPY_LIST_FINISH"},
        Case{"M_ADD_CHANNEL", "WFI_COPY_MULTIPLE_CHANNELS"},
        Case{"M_ADD_CHANNEL", "WFI_PLACE_DESIG_CHANNEL_NUMBER"}, Case{"M_DELETE_CHANNEL", "WFI_DELETE_FROM"},
        Case{"M_DELETE_CHANNEL", "WFI_DELETE_TO"}}) {
    SCOPED_TRACE(c.field);
    ASSERT_NE(OpenDialog(c.item), nullptr);
    PressIn(dialog, c.field, Qt::Key_F1);
    const std::string shown = help->TopicTitle();
    help->ShowTopicByName(MapHelpTopicQm230(Qm230FieldTopic(c.field, c.field)).c_str(), "", nullptr);
    EXPECT_TRUE(help->ShowingTopic());
    EXPECT_EQ(shown, help->TopicTitle());
    ClickIn(dialog, "BTN_CANCEL");
  }
}

}  // namespace
}  // namespace kvt::test
