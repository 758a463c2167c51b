// The help window as a technician uses it: the index, topics by context and
// by name with their fallback, the search and its deferred action, the
// Window-menu entry and closing; and the built help files, which must hold
// every topic that field help and the windows can ask for.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/display.h"
#include "kit/list.h"
#include "kit/menu.h"
#include "kit/text.h"
#include "kit/timer.h"
#include "kit/wndmgr.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "resfile/writable.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/recorders.h"
#include "tests/support/scratch_folder.h"

namespace kvt {
namespace {

// ---- The built help files ------------------------------------------------

std::vector<std::string> TopicsTheProgramAsksFor() {
  // A set, because several windows or fields may share one topic; each name is then looked up once
  // and a missing one reported once.
  std::set<std::string> topics;
  for (const std::string& topic : RuleHelpTopics()) topics.insert(topic);
  // The last row of the table is left out, and a table of no rows gives no pass at all.
  for (std::uint16_t i = 0; i + 1 < windowTableRows; ++i) {
    if (windowTable[i].windowName != nullptr) topics.insert(WindowHelpName(windowTable[i].windowName));
  }
  // In this family the fields' topics are asked for by name as well. The table holds the names
  // without their WFI_ prefix, so it is put back before the topic is worked out.
  if constexpr (kIsQm230) {
    for (std::int32_t id = 0; id < kNamedFieldRows; ++id) {
      const std::string field = std::string("WFI_") + FieldEntryById(id)->name;
      topics.insert(MapHelpTopicQm230(Qm230FieldTopic(field, field)));
    }
  }
  return {topics.begin(), topics.end()};
}

TEST(HelpFiles, HoldEveryTopicThatFieldHelpAndTheWindowsAskFor) {
  const std::vector<std::string> files =
      kIsQm230 ? std::vector<std::string>{"help.en"} : std::vector<std::string>{"help.en", "help2.en"};
  const std::vector<std::string> wanted = TopicsTheProgramAsksFor();
  // An empty or nearly empty list would let the search below pass without testing anything.
  ASSERT_GT(wanted.size(), 50u);
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    C_DATA_FILE file((std::string(KVT_DATA_DIR) + "/" + name).c_str());
    ASSERT_EQ(file.Error(), 0);
    // The topics are then looked up by bare name, which works only from inside their directory.
    ASSERT_EQ(file.ChangeDirectory("~UI_HELP"), 0);
    // Missing names are gathered instead of stopping at the first, so one run tells which topics
    // still have to be written.
    std::vector<std::string> missing;
    for (const std::string& topic : wanted) {
      if (file.FindFirst(topic.c_str()) == nullptr) missing.push_back(topic);
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
  }
}

TEST(HelpFiles, EveryTopicHasATitleAndAText) {
  std::vector<std::string> files = {"help.en"};
  // The user manual is checked here and not in the test above: it need not hold the topics the
  // program asks for, but its entries must be complete.
  files.push_back(kIsQm230 ? "nbxum.en" : "help2.en");
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    C_DATA_FILE file((std::string(KVT_DATA_DIR) + "/" + name).c_str());
    ASSERT_EQ(file.Error(), 0);
    ASSERT_EQ(file.ChangeDirectory("~UI_HELP"), 0);
    std::vector<std::string> names;
    // The walk is finished before an object is opened, since FindNext goes on from a place kept in
    // the file object.
    for (const char* entry = file.FindFirst("*"); entry != nullptr; entry = file.FindNext()) {
      if (std::string(entry) != "." && std::string(entry) != "..") names.push_back(entry);
    }
    ASSERT_FALSE(names.empty());
    // Both sets are made anew for each file, so a number or title may occur again in the other
    // file, but not twice in one.
    std::set<std::uint16_t> numbers;
    std::set<std::string> titles;
    for (const std::string& topic : names) {
      C_DATA_FILE_OBJECT object(&file, ("~UI_HELP~" + topic).c_str(), 0);
      ASSERT_EQ(object.Error(), 0) << topic;
      char title[257] = {};
      // The title is read first and the text after it, the order in which they are stored. The
      // buffer has one byte more than the limit passed.
      ASSERT_GT(object.LoadString(title, 256), 2) << topic;
      std::unique_ptr<char[]> text;
      ASSERT_GT(object.LoadNewString(text), 2) << topic;
      // DisplayHelp picks a topic by its number, so with a shared number one of the two topics
      // could not be reached that way.
      EXPECT_TRUE(numbers.insert(object.ObjectId()).second) << topic << " shares its number";
      // Two entries of one title in the index could not be told apart.
      EXPECT_TRUE(titles.insert(title).second) << topic << " shares its title " << title;
    }
  }
}

// ---- The window on a small help file --------------------------------------

struct TopicSource {
  // The name is what ShowTopicByName looks for; the title is what the index lists and the search
  // compares.
  const char* name;
  const char* title;
  const char* text;
};

// Writes a help file of the given topics (numbered 1, 2, ... in order).
std::string WriteHelpFile(const std::vector<TopicSource>& topics) {
  // The counter gives each call a file of its own, and the folder lasts until the test program
  // ends, so the returned path outlives this call.
  static int serial = 0;
  static const test::ScratchFolder folder("kvt-help");
  const std::filesystem::path path = folder.File("help_" + std::to_string(++serial) + ".en");
  C_WRITABLE_DATA_FILE file(path.c_str(), kDataFileCreate | kDataFileWritable);
  EXPECT_EQ(file.Error(), 0);
  EXPECT_EQ(file.MakeDirectory("~UI_HELP"), 0);
  // Numbering starts at 1 because DisplayHelp takes 0 as the request for the index.
  std::uint16_t number = 0;
  for (const TopicSource& topic : topics) {
    // The object lives for one pass only, so each topic is finished before the next begins and
    // before the file is saved.
    C_WRITABLE_DATA_FILE_OBJECT object(&file, (std::string("~UI_HELP~") + topic.name).c_str(), ++number,
                                       kObjectWrite | kObjectTruncate | kObjectCreate);
    // Title before text: the readers take the two strings in this order.
    object.StoreString(topic.title);
    object.StoreString(topic.text);
  }
  EXPECT_EQ(file.Save(0), 0);
  return path.string();
}

// The titles are deliberately out of alphabetical order, so file order and sorted order can be
// told apart. "Channel" is also the start of "Channel spacing", which separates an exact match
// from a partial one.
const std::vector<TopicSource> kTopics = {
    {"HELP_RADIO", "Radio", "Radio-wide settings."},
    {"HLP_CHANNEL_SPACING", "Channel spacing", "12.5 or 25 kHz."},
    {"HLP_ALARM", "Alarm", "The external alarm."},
    {"HLP_CHANNEL", "Channel", "One channel."},
};

std::map<MessageId, std::string> HelpMessages() {
  // The QM230 family's numbers for these texts lie one lower: "Show" is 88 in one family and 87 in
  // the other.
  const MessageId d = kIsQm230 ? 1 : 0;
  std::map<MessageId, std::string> texts = {
      {static_cast<MessageId>(81 - d), "Help"},         {static_cast<MessageId>(83 - d), "Help"},
      {static_cast<MessageId>(84 - d), "Close"},        {static_cast<MessageId>(85 - d), "Index"},
      {static_cast<MessageId>(86 - d), "Type a topic"}, {static_cast<MessageId>(87 - d), "then press Show."},
      {static_cast<MessageId>(88 - d), "Show"},
  };
  if constexpr (kIsQm230) {
    texts[79] = "User manual";
    texts[80] = "Help";
  }
  return texts;
}

// Holds the help window over a small file of four topics, with a table of messages in place of the
// program's own. A test opens one window at most, since help keeps a single pointer.
class HelpWindow : public test::KitFixture {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    // The texts must be in place before a test opens the window, which takes its title and button
    // labels from them.
    messages_ = std::make_unique<test::FakeMessageTable>(HelpMessages());
    path_ = WriteHelpFile(kTopics);
  }
  void TearDown() override {
    // The window goes while the kit and the messages still exist, then the kit, then the messages.
    // Deleting null does nothing, so a test may have deleted the window itself if it also cleared
    // the pointer.
    delete help;
    help = nullptr;
    KitFixture::TearDown();
    messages_.reset();
    std::filesystem::remove(path_);
  }
  void Open(EVENT_TYPE command = kCommandFieldHelp) { help = new C_HELP_WINDOW(nullptr, command, path_.c_str()); }
  std::vector<std::string> IndexTexts() const {
    std::vector<std::string> texts;
    for (UI_WINDOW_OBJECT* entry : help->TopicList()->Children()) texts.push_back(entry->Text());
    return texts;
  }
  // The entries carry the topic's name as their string id. No current entry gives an empty name.
  std::string CurrentTopicName() const {
    UI_WINDOW_OBJECT* current = help->TopicList()->Current();
    return current != nullptr ? current->StringId() : "";
  }
  // Lets the window's timer give its tick (the deferred action).
  void Tick() {
    // qWait keeps the event loop running while it waits, so the timer can fire; a plain sleep
    // would hold it up.
    QTest::qWait(260);
    Settle();
  }
  void DoubleClickTopic(int row) {
    auto* widget = qobject_cast<QListWidget*>(help->TopicList()->Peer());
    ASSERT_NE(widget, nullptr);
    // Rows count from 0 in the order the index shows, so the same row is a different topic in the
    // two families.
    const QRect place = widget->visualItemRect(widget->item(row));
    widget->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(widget->window(), 1000);
    // A person's double click starts with the click that takes the focus.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, place.center());
    Settle();
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, place.center());
    Settle();
  }

  C_HELP_WINDOW* help = nullptr;
  std::string path_;
  std::unique_ptr<test::FakeMessageTable> messages_;
};

TEST_F(HelpWindow, IndexListsTheTopics) {
  Open();
  // Opening the window reads the file and fills the index, but does not yet put the window on the
  // screen.
  EXPECT_FALSE(help->Failed());
  EXPECT_FALSE(help->Shown());
  if constexpr (kIsQm230) {
    // The help sorts by title; no indent.
    EXPECT_EQ(IndexTexts(), (std::vector<std::string>{"Alarm", "Channel", "Channel spacing", "Radio"}));
  } else {
    // File order; the topics under a section are indented by two blanks.
    EXPECT_EQ(IndexTexts(), (std::vector<std::string>{"Radio", "  Channel spacing", "  Alarm", "  Channel"}));
  }
  auto* first = static_cast<UIW_BUTTON*>(help->TopicList()->First());
  // An entry's value is its topic number in the file, not its row: the sorted list begins with
  // Alarm, number 3, the other with Radio, number 1.
  EXPECT_EQ(first->Value(), kIsQm230 ? 3 : 1);
  EXPECT_EQ(help->LowerLeftButton()->Text(), "Show");
}

#if defined(KVT_VARIANT_QM230KVT)
TEST_F(HelpWindow, TheUserManualKeepsFileOrder) {
  Open(kCommandUserManual);
  // Neither sorted nor indented, unlike the help of either family.
  EXPECT_EQ(IndexTexts(), (std::vector<std::string>{"Radio", "Channel spacing", "Alarm", "Channel"}));
  EXPECT_EQ(help->Title(), "User manual");
}
#endif

TEST_F(HelpWindow, WithoutAFileItIsFailedAndFindsNothing) {
  // A name that no folder of the search path holds either: once a program
  // has started, "help.en" is found in its data folder whatever the path.
  help = new C_HELP_WINDOW(nullptr, kCommandFieldHelp, "/no/such/nohelp.en");
  EXPECT_TRUE(help->Failed());
  // The window exists all the same, with an empty index, and the calls below must cope with that.
  EXPECT_EQ(help->TopicList()->First(), nullptr);
  help->ShowTopicByName("HLP_ALARM", "HLP_CHANNEL", &Wm());
  EXPECT_FALSE(help->ShowingTopic());
  // A failed search still brings the window up, so the user sees an answer to the request.
  EXPECT_TRUE(help->Shown());
}

TEST_F(HelpWindow, ContextNumbersShowTheirTopic) {
  Open();
  // Numbers follow the order of kTopics, so 3 is Alarm.
  help->DisplayHelp(&Wm(), 3);
  Settle();
  EXPECT_TRUE(help->Shown());
  EXPECT_TRUE(help->ShowingTopic());
  EXPECT_EQ(help->TopicTitle(), "Alarm");
  EXPECT_EQ(help->TopicText(), "The external alarm.");
  // One button serves both views: "Show" beside the index, "Index" beside a topic. Its value
  // changes with its label, or the click would start the wrong action.
  EXPECT_EQ(help->LowerLeftButton()->Text(), "Index");
  EXPECT_EQ(help->LowerLeftButton()->Value(), kEvHelpIndex);
  Screenshot(help, "topic");

  // A number without a topic beeps and leaves the topic on screen.
  const std::int32_t beeps = UI_WINDOW_OBJECT::display->BeepCount();
  help->DisplayHelp(&Wm(), 99);
  EXPECT_EQ(UI_WINDOW_OBJECT::display->BeepCount(), beeps + 1);
  EXPECT_EQ(help->TopicTitle(), "Alarm");
  EXPECT_TRUE(help->ShowingTopic());

  // 0: the index with its first topic selected.
  help->DisplayHelp(&Wm(), 0);
  Settle();
  EXPECT_FALSE(help->ShowingTopic());
  EXPECT_EQ(help->TopicList()->Current(), help->TopicList()->First());
  // Current and selected are separate states; the first entry must have both, so that the user
  // sees where a search will begin.
  EXPECT_NE(help->TopicList()->First()->Status() & kStatusSelected, 0);
  Screenshot(help, "index");
}

TEST_F(HelpWindow, NamesFallBackToTheSecondNameThenTheIndex) {
  Open();
  help->ShowTopicByName("HLP_NO_SUCH_FIELD", "HLP_CHANNEL", &Wm());
  Settle();
  EXPECT_EQ(help->TopicTitle(), "Channel");
  // The index follows the topic shown even while it is hidden, so going back would land on the
  // right entry.
  EXPECT_EQ(CurrentTopicName(), "HLP_CHANNEL");
  EXPECT_NE(help->TopicList()->Current()->Status() & kStatusSelected, 0);

  // Both names exist here, and the first one wins.
  help->ShowTopicByName("HLP_CHANNEL_SPACING", "HLP_CHANNEL", &Wm());
  EXPECT_EQ(help->TopicTitle(), "Channel spacing");

  // With neither name found the topic shown before must not stay, as it would look like the
  // answer.
  help->ShowTopicByName("HLP_NOTHING", "HLP_NOTHING_EITHER", &Wm());
  EXPECT_FALSE(help->ShowingTopic());
  EXPECT_EQ(help->TopicList()->Current(), help->TopicList()->First());
  // Pattern characters are no topic names.
  help->ShowTopicByName("HLP_*", nullptr, &Wm());
  EXPECT_FALSE(help->ShowingTopic());
}

TEST_F(HelpWindow, TheShowButtonActsOnTheNextTickWithTheTypedText) {
  Open();
  // The index comes up with its first topic current, which gives the search a known starting
  // point.
  help->DisplayHelp(&Wm(), 0);
  Settle();
  Type("HELP_SEARCH", "chan");
  Click("HELP_LOWER_LEFT");
  // Nothing happens before the timer's tick.
  EXPECT_EQ(help->PendingAction(), kEvHelpSearch);
  // The current topic is still the first of the index: Alarm when sorted, Radio in file order.
  EXPECT_EQ(CurrentTopicName(), kIsQm230 ? "HLP_ALARM" : "HELP_RADIO");
  Tick();
  EXPECT_EQ(help->PendingAction(), 0);
  EXPECT_FALSE(help->ShowingTopic());
  // Sorted, "Alarm" lies below "chan" and "Channel" is the first that does not. In file order,
  // going on from Radio, "Channel spacing" contains the text and comes before "Channel".
  if constexpr (kIsQm230) {
    // The first title not below the text: Channel, which fills the field.
    EXPECT_EQ(CurrentTopicName(), "HLP_CHANNEL");
    EXPECT_EQ(help->SearchField()->Text(), "Channel");
  } else {
    // The first title that contains the text, from the current topic on.
    EXPECT_EQ(CurrentTopicName(), "HLP_CHANNEL_SPACING");
    EXPECT_EQ(help->SearchField()->Text(), "Channel spacing");
  }
}

TEST_F(HelpWindow, SearchCases) {
  struct Case {
    const char* text;
    bool showsTopic;
    const char* current;  // topic name, "" for unchanged
  };
  std::vector<Case> cases;
  if constexpr (kIsQm230) {
    // "CHANNEL" equals a title apart from case, so its topic opens; "chan" only moves the current
    // entry. "zzz" lies beyond the last title and changes nothing.
    cases = {{"chan", false, "HLP_CHANNEL"}, {"CHANNEL", true, "HLP_CHANNEL"}, {"zzz", false, ""}};
  } else {
    // "channel" is also contained in "Channel spacing", which stands earlier in the file, yet the
    // equal title wins and its topic opens.
    cases = {{"ALARM", true, "HLP_ALARM"},
             {"spac", false, "HLP_CHANNEL_SPACING"},
             {"zzz", false, ""},
             {"channel", true, "HLP_CHANNEL"}};
  }
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from the index with its first topic current, so no case depends on where
    // the one before it ended.
    help->DisplayHelp(&Wm(), 0);
    const std::string before = CurrentTopicName();
    // The two families search by different rules and through different methods.
    if constexpr (kIsQm230) {
      help->SearchTopic(c.text);
    } else {
      help->FindTopic(c.text, &Wm());
    }
    EXPECT_EQ(help->ShowingTopic(), c.showsTopic);
    // An empty name in the case means the current topic must be the one noted before the search.
    EXPECT_EQ(CurrentTopicName(), *c.current != 0 ? std::string(c.current) : before);
  }
  // An empty text brings back the index with its first topic current.
  help->DisplayHelp(&Wm(), 4);
  // Topic 4 was put on screen just before, so there is a topic to leave and an entry other than
  // the first to move away from.
  if constexpr (kIsQm230) {
    help->SearchTopic("");
  } else {
    help->FindTopic("", &Wm());
  }
  EXPECT_FALSE(help->ShowingTopic());
  EXPECT_EQ(help->TopicList()->Current(), help->TopicList()->First());
  EXPECT_EQ(help->SearchField()->Text(), "");
}

#if defined(KVT_VARIANT_QM230KVT)
TEST_F(HelpWindow, TheManualStopsOnlyAtAnEqualTitle) {
  Open(kCommandUserManual);
  help->DisplayHelp(&Wm(), 0);
  // The manual is not sorted, so a partial text has no nearest title to go to, and the current
  // topic stays where it was.
  help->SearchTopic("chan");
  EXPECT_EQ(CurrentTopicName(), "HELP_RADIO");
  EXPECT_FALSE(help->ShowingTopic());
  help->SearchTopic("CHANNEL");
  EXPECT_TRUE(help->ShowingTopic());
  EXPECT_EQ(help->TopicTitle(), "Channel");
}
#endif

TEST_F(HelpWindow, DoubleClickOnATopicShowsIt) {
  Open();
  help->DisplayHelp(&Wm(), 0);
  Settle();
  // Row 2 is the third entry: "Channel spacing" in the sorted index, "Alarm" in file order.
  DoubleClickTopic(2);
  const std::string title = kIsQm230 ? "Channel spacing" : "Alarm";
  // The click fills the search field at once, while the topic itself waits for the timer's tick.
  EXPECT_EQ(help->SearchField()->Text(), title);
  Tick();
  EXPECT_TRUE(help->ShowingTopic());
  EXPECT_EQ(help->TopicTitle(), title);
}

TEST_F(HelpWindow, BackToTheIndexWithoutReadingTheFileAgain) {
  Open();
  help->DisplayHelp(&Wm(), 2);
  Settle();
  ASSERT_TRUE(help->ShowingTopic());
  // The address of the first entry is kept to show later that the list is the same one and was not
  // built again with equal contents.
  const UI_WINDOW_OBJECT* firstButton = help->TopicList()->First();
  // The file goes away: the index must come from the list the window holds.
  std::filesystem::remove(path_);
  Click("HELP_LOWER_LEFT");
  Tick();
  EXPECT_FALSE(help->ShowingTopic());
  EXPECT_EQ(help->TopicList()->First(), firstButton);
  EXPECT_EQ(help->TopicList()->Children().size(), kTopics.size());
  EXPECT_EQ(help->LowerLeftButton()->Text(), "Show");
}

TEST_F(HelpWindow, ControlsFollowTheWindowsSize) {
  Open();
  help->DisplayHelp(&Wm(), 0);
  Settle();
  const int cw = UI_WINDOW_OBJECT::display->cellWidth;
  const int ch = UI_WINDOW_OBJECT::display->cellHeight;
  UI_EVENT grow(kEvMove);
  // A region includes its right and bottom edge, so 90 cells of width end at 90 * cw - 1.
  grow.region = UI_REGION{0, 0, static_cast<std::int16_t>(90 * cw - 1), static_cast<std::int16_t>(16 * ch - 1)};
  // The event goes straight to the window instead of through the queue, so the new layout can be
  // measured right after it.
  help->Event(grow);
  Settle();
  const UI_REGION client = help->ClientRegion();
  const UI_REGION list = help->TopicList()->Region();
  const UI_REGION close = help->LowerRightButton()->Region();
  const UI_REGION show = help->LowerLeftButton()->Region();
  EXPECT_EQ(list.right, close.right) << "the list and the close button end at one right edge";
  // An edge beyond 80 cells shows that the list grew with the window and did not just keep its
  // first width.
  EXPECT_GT(list.right, 80 * cw);
  EXPECT_LT(close.right, client.right - client.left);
  EXPECT_EQ(close.top, show.top) << "both buttons on the bottom row";
  EXPECT_LT(list.bottom, show.top) << "the list stops above the buttons";
  EXPECT_GT(show.top, 12 * ch);
  Screenshot(help, "wide");

  // A window too small for its controls keeps them where they are.
  UI_EVENT shrink(kEvMove);
  shrink.region = UI_REGION{0, 0, static_cast<std::int16_t>(30 * cw - 1), static_cast<std::int16_t>(5 * ch - 1)};
  help->Event(shrink);
  EXPECT_EQ(help->TopicList()->Region().right, list.right);
}

// The window manager holds a plain pointer to the help system. The window must clear it when it is
// destroyed, or the next request for help would go to freed memory.
TEST_F(HelpWindow, IsTheKitsHelpSystemUntilItGoes) {
  Open();
  Wm().helpSystem = help;
  Wm().helpSystem->DisplayHelp(&Wm(), 1);
  EXPECT_EQ(help->TopicTitle(), "Radio");
  delete help;
  // TearDown deletes whatever help points to, so the pointer is cleared to keep it from deleting
  // the window twice.
  help = nullptr;
  EXPECT_EQ(Wm().helpSystem, nullptr);
}

// ---- In the main window ------------------------------------------------

class HelpInMainWindow : public test::MainScreenTest {
protected:
  // Looks for the entry by its command, so the test does not depend on the label. A missing menu
  // counts as no entry, and children that are no pop-up items are passed over.
  static bool WindowMenuHas(EVENT_TYPE command) {
    UI_WINDOW_OBJECT* menu = mainWindow->GetOptional("WFM_WINDOW");
    if (menu == nullptr) return false;
    for (UI_WINDOW_OBJECT* item : menu->Children()) {
      auto* popUp = dynamic_cast<UIW_POP_UP_ITEM*>(item);
      if (popUp != nullptr && popUp->Value() == command) return true;
    }
    return false;
  }
};

TEST_F(HelpInMainWindow, HelpComesUpWithAWindowMenuEntryAndSurvivesItsClose) {
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->Failed());
  // From here on the kit's own requests for help reach this window.
  EXPECT_EQ(app->windowManager->helpSystem, help);
  // This family has two help windows. The second must have a title and a menu entry of its own and
  // must not take the place of the first.
  if constexpr (kIsQm230) {
    ASSERT_NE(mainWindow->secondHelpWindow, nullptr);
    EXPECT_EQ(mainWindow->secondHelpWindow->Title(), "User manual");
    EXPECT_EQ(help->Title(), "Help");
    Post(kCommandUserManual);
    EXPECT_TRUE(static_cast<C_HELP_WINDOW*>(mainWindow->secondHelpWindow)->Shown());
    EXPECT_TRUE(WindowMenuHas(kCommandUserManual));
  }

  Post(kCommandHelp);
  EXPECT_TRUE(help->Shown());
  // The window is a child of the main window only while it is shown; after its close the parent is
  // a different one.
  EXPECT_EQ(help->Parent(), mainWindow);
  EXPECT_TRUE(WindowMenuHas(kCommandHelp));
  // Here the window reads the program's real help file and not the small one of the tests above.
  EXPECT_GT(help->TopicList()->Children().size(), 50u);
  SaveWindowPicture(help, "help_index");

  // Its own close button: off the screen, entry gone, the window kept.
  UI_EVENT close(kEvHelpClose);
  // The event names its window, because the close event alone does not tell which of two help
  // windows is meant.
  close.target = help;
  app->eventManager->Put(close);
  Settle();
  EXPECT_FALSE(help->Shown());
  EXPECT_NE(help->Parent(), mainWindow);
  EXPECT_FALSE(WindowMenuHas(kCommandHelp));
  // The same pointer as before: closing took the window out of the main window without destroying
  // it, so the next Help can show it again.
  ASSERT_EQ(mainWindow->helpWindow, help);

  // And it comes back on the next Help.
  Post(kCommandHelp);
  EXPECT_TRUE(help->Shown());
  EXPECT_TRUE(WindowMenuHas(kCommandHelp));
  help->ShowTopicByName(kIsQm230 ? "HLP_TX_TOT" : "HLP_TX_FREQ", "HLP_PER_RADIO", app->windowManager);
  Settle();
  EXPECT_TRUE(help->ShowingTopic());
  SaveWindowPicture(help, "help_topic");
}

}  // namespace
}  // namespace kvt
