// The main window driven as a technician drives it: menus after codeplugs of
// each radio type, exit, the dispatcher's rows, child windows and their close
// paths, a language switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/group.h"
#include "kit/menu.h"
#include "kit/text.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "platform/variant.h"
#include "resfile/langtab.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {
namespace {

[[maybe_unused]] bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

using MainWindow = MainScreenTest;

// ---- Construction and the status line ----------------------------------------

TEST_F(MainWindow, StartsWithoutCodeplugAndWithoutTheHiddenFields) {
  EXPECT_EQ(mainWindow->NumberId(), 255);
  EXPECT_EQ(mainWindow->ModelText(), "");
  EXPECT_EQ(mainWindow->SourceText(), "");
  EXPECT_EQ(mainWindow->radioDataValid, 0);
  EXPECT_EQ(mainWindow->personalityValid, 0);
  EXPECT_FALSE(Enabled("M_FILE_SAVE"));
  EXPECT_FALSE(Enabled("M_PER_CHANNEL"));
  EXPECT_TRUE(Enabled("M_FILE_OPEN"));
  EXPECT_TRUE(Enabled("M_RADIO_READ"));
  EXPECT_TRUE(Enabled("M_PROGRAM_DEFAULT"));
  if constexpr (kIsKvtw) {
    EXPECT_FALSE(Has(Entries("TOOL_BAR"), "TBB_SECRET"));
    for (const char* id : {"TXT_CP_VER", "TXT_POOL_INFO", "WFD_CODEPLUG_VERSION", "WFD_POOL_INFO"}) {
      EXPECT_EQ(mainWindow->GetOptional(id), nullptr) << id;
    }
    EXPECT_FALSE(Has(Entries("WFM_EDIT"), "M_ADD_CHANNEL"));
    EXPECT_FALSE(Enabled("M_USER_MANUAL"));
  }
}

// ---- Notifications ---------------------------------------------------------------

TEST_F(MainWindow, TransferNotificationsAndDataChanges) {
  struct Case {
    EVENT_TYPE event;
    const char* caption;
    const char* text;
  };
  for (const Case& c :
       std::vector<Case>{{EVT_RADIO_READ_DONE, "Read from radio", "The transfer finished successfully."},
                         {EVT_RADIO_WRITE_DONE, "Write to radio", "The transfer finished successfully."}}) {
    SCOPED_TRACE(c.event);
    boxes.Clear();
    Post(c.event);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption.value_or(""), c.caption);
    EXPECT_EQ(boxes.Boxes()[0].text, c.text);
  }
  // A failed transfer shows the error record, whatever it holds.
  for (EVENT_TYPE failed : {EVT_TRANSFER_FAILED, EVT_WRITE_FAILED}) {
    boxes.Clear();
    Post(failed);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << failed;
  }
  EXPECT_EQ(mainWindow->modified, 0);
  Post(EVT_DATA_CHANGED);
  EXPECT_EQ(mainWindow->modified, 1);
  // A port index the program does not have changes nothing and says nothing.
  boxes.Clear();
  UI_EVENT port(EVT_PORT_CHANGED);
  port.rawCode = 4;
  app->eventManager->Put(port);
  Settle();
  EXPECT_TRUE(boxes.Boxes().empty());
}

// ---- Exit -------------------------------------------------------------------------

TEST_F(MainWindow, ExitAsksAndCancelKeepsTheProgramRunning) {
  boxes.Answer(false);
  Choose("M_EXIT");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Exit the program?");
  EXPECT_TRUE(boxes.Boxes()[0].askOkCancel);
  EXPECT_EQ(app->eventManager->ExitRequested(), 0);
  // The frame's close box asks the same question.
  boxes.Answer(false);
  mainWindow->TopWidget()->close();
  Settle();
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "Exit the program?");
  EXPECT_EQ(app->eventManager->ExitRequested(), 0);
  boxes.Answer(true);
  Choose("M_EXIT");
  EXPECT_EQ(app->eventManager->ExitRequested(), kEvExit);
  app->eventManager->ClearExitRequest();
}

TEST_F(MainWindow, MenusOpenFromTheKeyboardAndEscapeLeavesTheProgramAlone) {
  QWidget* frame = mainWindow->TopWidget();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame, 1000));
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* menu;
  };
  for (const Case& c :
       {Case{Qt::Key_F, Qt::AltModifier, "WFM_FILE"}, Case{Qt::Key_R, Qt::AltModifier, "WFM_RADIO"},
        Case{Qt::Key_E, Qt::AltModifier, "WFM_EDIT"}, Case{Qt::Key_H, Qt::AltModifier, "WFM_HELP"},
        Case{Qt::Key_F10, Qt::NoModifier, "WFM_FILE"}}) {
    SCOPED_TRACE(c.menu);
    auto* menu = dynamic_cast<UI_MENU_CONTAINER*>(mainWindow->Get(c.menu));
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(frame, c.key, c.modifiers);
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(menu->Menu()));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Settle();
  }
  // In the open File menu, x is Exit: it asks.
  boxes.Answer(false);
  QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
  Settle();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Exit the program?");
  // Escape in the main window is no way out of the program.
  QTest::keyClick(frame, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(app->eventManager->ExitRequested(), 0);
}

TEST_F(MainWindow, ExitStaysPossibleWithoutItsQuestionText) {
  // A message table that lacks the question: exit must not count as Cancel.
  FakeMessageTable table({{Pick<MessageId>(1, 0), "Question"}});
  boxes.Answer(true);
  EXPECT_EQ(C_MAIN_WINDOW::ConfirmExit(*app->windowManager), kEvExit);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Exit the program?");
}

// ---- Dispatcher ----------------------------------------------------------------------

TEST_F(MainWindow, OpenWindowComesToTheFrontInsteadOfASecondOne) {
  const EVENT_TYPE scan = kCommandScan;
  UseStandIn(scan);
  UseStandIn(kCommandPerRadio);
  Post(scan);
  ASSERT_NE(FindWindowByCommand(scan)->openWindow, nullptr);
  UIW_WINDOW* scanWindow = FindWindowByCommand(scan)->openWindow;
  Post(kCommandPerRadio);
  EXPECT_NE(mainWindow->Current(), scanWindow);
  scanWindow->SetStatus(kStatusMinimized);
  Post(scan);
  EXPECT_EQ(StandInWindow::created, 2);
  EXPECT_EQ(mainWindow->Current(), scanWindow);
  EXPECT_EQ(scanWindow->Status() & kStatusMinimized, 0);
  // One Window-menu item per open window, with its title; choosing one
  // brings its window to the front.
  const auto window = Entries("WFM_WINDOW");
  EXPECT_EQ(window.size(), 4u + 2u);
  Post(kCommandPerRadio);
  ASSERT_NE(mainWindow->Current(), scanWindow);
  auto* item = static_cast<UIW_POP_UP_ITEM*>(FindMenuItem(mainWindow->Get("WFM_WINDOW"), scan));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Text(), "Stand-in " + std::string(Pick("W_PER_SCAN", "W_SCAN")));
  item->Action()->trigger();
  Settle();
  EXPECT_EQ(mainWindow->Current(), scanWindow);
  EXPECT_EQ(StandInWindow::created, 2);
}

TEST_F(MainWindow, EditingWindowRefusesTransfersAndTheCursorComesBack) {
  UseStandIn(kCommandPerRadio);
  Post(kCommandPerRadio);
  ASSERT_TRUE(mainWindow->AnyEditingWindowOpen());
  for (EVENT_TYPE command : {kCommandRadioRead, kCommandFileOpen, kCommandConfigure, kCommandPrint}) {
    boxes.Clear();
    EXPECT_EQ(mainWindow->DispatchCommand(command), 0) << command;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << command;
    EXPECT_EQ(boxes.Boxes()[0].text, "Close the editing windows before using this command.");
    EXPECT_EQ(BusyDepth(), 0);
  }
}

TEST_F(MainWindow, LowSystemResourcesRefuseEveryBuild) {
  UseStandIn(kCommandScan);
  SetFreeResourcesProbe([](std::int32_t which) { return which == 1 ? 30 : 90; });
  Post(kCommandScan);
  SetFreeResourcesProbe(nullptr);
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
  EXPECT_TRUE(Contains(BoxTexts(), "Not enough memory or system resources"));
  EXPECT_EQ(BusyDepth(), 0);
}

TEST_F(MainWindow, CommandWhoseWindowIsNotBuiltYetSaysSo) {
  // The print dialog stands in for any window a program does not have.
  const WindowBuilder printDialog = C_MAIN_WINDOW::SetWindowBuilder(kCommandPrint, nullptr);
  Post(kCommandPrint);
  C_MAIN_WINDOW::SetWindowBuilder(kCommandPrint, printDialog);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Print: this window is not available in this version of the program yet.");
  EXPECT_EQ(BusyDepth(), 0);
  // The same for the help window.
  boxes.Clear();
  Choose("M_HELP_INDEX");
  EXPECT_EQ(
      BoxTexts(),
      (std::vector<std::string>{"Help index: this window is not available in this version of the program yet."}));
  // Rows that build nothing in this program: silent without a menu item,
  // said when the menus offer one (Edit > Find field...).
  if constexpr (kIsKvtw) {
    boxes.Clear();
    Post(kCommandGroup);
    EXPECT_TRUE(boxes.Boxes().empty());
    Post(kCommandFindField);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Find field: this program has no such window; it belongs to the "
                                        "other radio family's program."}));
  }
}

TEST_F(MainWindow, TuningVariantsTakeTheirTitleAndARefusingOneIsDropped) {
  UseStandIn(kCommandBiasVoltage);
  UseStandIn(kCommandBiasVoltage2);
  Post(kCommandBiasVoltage2);
  UIW_WINDOW* second = FindWindowByCommand(kCommandBiasVoltage2)->openWindow;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Title(), "Bias Voltage 2");
  // Tuning windows stand on the screen by themselves, not in the Window menu.
  EXPECT_EQ(second->Parent(), nullptr);
  EXPECT_EQ(Entries("WFM_WINDOW").size(), 4u);
  UI_EVENT close(kEvClose);
  close.target = second;
  app->eventManager->Put(close);
  Settle();
  // A tuning window that refuses to start has said why; it is only dropped.
  StandInWindow::failNext = true;
  boxes.Clear();
  Post(kCommandBiasVoltage);
  EXPECT_EQ(FindWindowByCommand(kCommandBiasVoltage)->openWindow, nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
  Post(kCommandBiasVoltage);
  ASSERT_NE(FindWindowByCommand(kCommandBiasVoltage)->openWindow, nullptr);
  EXPECT_EQ(FindWindowByCommand(kCommandBiasVoltage)->openWindow->Title(), "Stand-in W_BIAS_VOLTAGE");
}

// A tuning window that refuses through the usual load-failed mark, and
// counts what it was sent: shown it would key the radio's tuning mode (-9),
// and only its detach (-20) would end it.
class RefusingTuneWindow : public C_WINDOW {
public:
  // Any layout that loads: the refusal is the window's own.
  RefusingTuneWindow() : C_WINDOW("W_CONFIGURE") { loadFailed = 1; }
  void LoadData(EVENT_TYPE&, std::int16_t&) override { ++loads; }
  void Detach(EVENT_TYPE&, std::int16_t&) override { ++detaches; }
  static int loads;
  static int detaches;
};
int RefusingTuneWindow::loads = 0;
int RefusingTuneWindow::detaches = 0;

TEST_F(MainWindow, ATuningWindowThatRefusesIsNeverShown) {
  RefusingTuneWindow::loads = RefusingTuneWindow::detaches = 0;
  installed_.emplace_back(kCommandBiasVoltage,
                          C_MAIN_WINDOW::SetWindowBuilder(kCommandBiasVoltage, [](C_MAIN_WINDOW*, std::int32_t) {
                            return static_cast<UIW_WINDOW*>(new RefusingTuneWindow);
                          }));
  Post(kCommandBiasVoltage);
  EXPECT_EQ(RefusingTuneWindow::loads, 0) << "the refusing window was put on the screen";
  EXPECT_EQ(RefusingTuneWindow::detaches, RefusingTuneWindow::loads);
  EXPECT_EQ(FindWindowByCommand(kCommandBiasVoltage)->openWindow, nullptr);
  EXPECT_EQ(app->windowManager->FrontWindow(), mainWindow);
}

// Every enabled item of every menu answers when chosen: a window opens, or a
// box says something. An item that does nothing would leave the technician
// guessing. Each state of the menus: no codeplug, and a codeplug of each
// radio type (the QM230 family: its one kind).
TEST_F(MainWindow, EveryEnabledMenuItemAnswers) {
  std::vector<std::function<void()>> states = {[] {}};
  if constexpr (kIsKvtw) {
    for (std::int16_t type = 1; type <= 4; ++type) states.emplace_back([this, type] { LoadCodeplug(type); });
  } else {
    states.emplace_back([this] { LoadQm230Codeplug(); });
  }
  std::vector<std::string> silent;
  for (std::size_t state = 0; state < states.size(); ++state) {
    states[state]();
    Settle();
    std::vector<UIW_POP_UP_ITEM*> items;
    std::function<void(UI_WINDOW_OBJECT*)> collect = [&](UI_WINDOW_OBJECT* object) {
      for (UI_WINDOW_OBJECT* child : object->Children()) {
        if (auto* item = dynamic_cast<UIW_POP_UP_ITEM*>(child); item != nullptr && !item->IsSeparator()) {
          items.push_back(item);
        } else if (child->ClassId() != kClassWindow) {
          collect(child);
        }
      }
    };
    collect(mainWindow->Get("MENU_BAR"));
    for (UIW_POP_UP_ITEM* item : items) {
      const std::string id = item->StringId();
      if (!Enabled(id.c_str()) || item->Action() == nullptr || !item->Action()->isEnabled()) continue;
      // The Window menu's own commands arrange and page the open children:
      // with none open (they are closed after each item here) they have
      // nothing to act on.
      const EVENT_TYPE value = item->Value();
      if (value == 0 || value == EVT_ARRANGE || value == EVT_RECORD_NEXT || value == EVT_RECORD_PREVIOUS) continue;
      // Each item's boxes are answered Cancel, and only by its own answers:
      // an answer left over from the loads (OK for a box a sound codeplug
      // never shows) would otherwise wait in the queue and, one day, say
      // OK to the question before leaving the program.
      boxes.ForgetAnswers();
      for (int i = 0; i < 4; ++i) boxes.Answer(false);
      boxes.Clear();
      const std::size_t topBefore = app->windowManager->Children().size();
      const std::size_t childrenBefore = mainWindow->Children().size();
      const EVENT_TYPE command = item->Value();
      item->Action()->trigger();
      Settle();
      const bool window = app->windowManager->Children().size() != topBefore ||
                          mainWindow->Children().size() != childrenBefore ||
                          FindWindowByCommand(command)->openWindow != nullptr;
      if (!window && boxes.Boxes().empty()) silent.push_back(std::to_string(state) + ": " + id);
      // Back to the main window alone.
      mainWindow->CloseEditingWindows();
      for (UI_WINDOW_OBJECT* child : std::vector<UI_WINDOW_OBJECT*>(mainWindow->Children())) {
        if (auto* open = dynamic_cast<UIW_WINDOW*>(child)) open->Close();
      }
      for (UI_WINDOW_OBJECT* top : std::vector<UI_WINDOW_OBJECT*>(app->windowManager->Children())) {
        if (top != mainWindow && top->IsTopLevel()) static_cast<UIW_WINDOW*>(top)->Close();
      }
      Settle();
      ASSERT_EQ(app->eventManager->ExitRequested(), 0) << id;
      if (mainWindow == nullptr) FAIL() << id << " took the main window away";
    }
  }
  EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

// ---- Child windows --------------------------------------------------------------------

TEST_F(MainWindow, CloseWindowEventClosesItsSenderNotTheLastChild) {
  UseStandIn(kCommandScan);
  UseStandIn(kCommandPerRadio);
  Post(kCommandScan);
  Post(kCommandPerRadio);
  UIW_WINDOW* scanWindow = FindWindowByCommand(kCommandScan)->openWindow;
  ASSERT_NE(scanWindow, nullptr);
  // The scan window asks to be closed while the per-radio window is in front.
  {
    UI_DISPATCH_SCOPE dispatching(scanWindow);
    app->eventManager->Put(UI_EVENT(EVT_CLOSE_WINDOW));
  }
  Settle();
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
  EXPECT_NE(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
  EXPECT_EQ(Entries("WFM_WINDOW").size(), 4u + 1u);
}

TEST_F(MainWindow, UserClosingAnEditingWindowCancelsItAndKeepsItsPlace) {
  UseStandIn(kCommandScan);
  Post(kCommandScan);
  UIW_WINDOW* scanWindow = FindWindowByCommand(kCommandScan)->openWindow;
  ASSERT_NE(scanWindow, nullptr);
  // Moved partly off the left edge: it comes back at the edge, its width kept.
  UI_REGION moved = scanWindow->Region();
  const int width = moved.right - moved.left;
  moved.left = static_cast<std::int16_t>(-3 * 8);
  moved.right = static_cast<std::int16_t>(moved.left + width);
  moved.top = 48;
  moved.bottom = static_cast<std::int16_t>(48 + 100);
  scanWindow->SetRegion(moved);
  // The close box of the child, as the user presses it.
  ASSERT_NE(scanWindow->TopWidget(), nullptr);
  scanWindow->TopWidget()->close();
  Settle();
  EXPECT_EQ(StandInWindow::cancels, 1);
  EXPECT_EQ(FindWindowByCommand(kCommandScan)->openWindow, nullptr);
  C_SCREEN_REGION* place = mainWindow->RegionOf(kCommandScan);
  ASSERT_NE(place, nullptr);
  // The QM230 family keeps the place as it was, off the edge or not.
  EXPECT_EQ(place->left, Pick(0, -3));
  EXPECT_EQ(place->top, 2);
  EXPECT_EQ(place->right - place->left, width / 8);
}

TEST_F(MainWindow, CascadeStepsThreeCellsAcrossAndOneDown) {
  const std::vector<EVENT_TYPE> commands =
      kIsQm230
          ? std::vector<EVENT_TYPE>{kCommandSignallingStandards, kCommandGpLines, kCommandPerRadio, kCommandScan}
          : std::vector<EVENT_TYPE>{kCommandSingleTone, kCommandGroupRedefinition, kCommandMulticall,
                                    kCommandScan};
  for (EVENT_TYPE command : commands) {
    UseStandIn(command);
    Post(command);
  }
  Post(EVT_ARRANGE);
  std::vector<UI_REGION> places;
  for (UI_WINDOW_OBJECT* child : mainWindow->Children()) {
    if (IsWindowObject(child)) places.push_back(child->Region());
  }
  ASSERT_EQ(places.size(), 4u);
  const int clientHeight = mainWindow->ClientRegion().Height();
  int y = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    const int height = places[i].bottom - places[i].top;
    if (y + height + 5 * 24 > clientHeight) y = 0;
    EXPECT_EQ(places[i].left, static_cast<int>(i) * 3 * 8);  // the fourth at nine cells
    EXPECT_EQ(places[i].top, y);
    y += 24;
  }
}

TEST_F(MainWindow, InvalidCodeplugClosesTheEditingWindowsSoLaterCommandsWork) {
  UseStandIn(kCommandPerRadio);
  Post(kCommandPerRadio);
  ASSERT_TRUE(mainWindow->AnyEditingWindowOpen());
  boxes.Answer(true);
  Choose("M_CLEAR");
  EXPECT_FALSE(mainWindow->AnyEditingWindowOpen());
  EXPECT_EQ(FindWindowByCommand(kCommandPerRadio)->openWindow, nullptr);
  EXPECT_EQ(Entries("WFM_WINDOW").size(), 4u);
  boxes.Clear();
  UseStandIn(kCommandFileOpen);
  EXPECT_EQ(mainWindow->DispatchCommand(kCommandFileOpen), kCommandFileOpen);
  EXPECT_FALSE(Contains(BoxTexts(), "Close the editing windows"));
}

// A record-paging window as the main window sees one: a program window that
// counts the scroll events it is sent.
class PagingWindow : public C_WINDOW {
public:
  explicit PagingWindow(const char* name) : C_WINDOW(name) {
    SetStringId(name);
    ClearStatus(kStatusReadError);
  }
  EVENT_TYPE Event(const UI_EVENT& event) override {
    if (event.type == kEvScrollVertical || event.type == kEvScrollHorizontal) {
      scrolls.emplace_back(event.type, event.scroll);
      return event.type;
    }
    return C_WINDOW::Event(event);
  }
  std::vector<std::pair<EVENT_TYPE, std::int32_t>> scrolls;
};

TEST_F(MainWindow, RecordPagingGoesToTheFocusedPagingWindowOnly) {
  // Neither window has a layout of its own here; only their names matter.
  auto* perRadio = new PagingWindow("W_PER_RADIO");
  auto* overview = new PagingWindow("W_OVERVIEW");
  audits.clear();
  mainWindow->Add(perRadio);
  Post(EVT_RECORD_NEXT);
  Post(EVT_RECORD_PREVIOUS);
  // Without scroll bars the toggled value is 0: the amount for "not above 0".
  EXPECT_EQ(perRadio->scrolls, (std::vector<std::pair<EVENT_TYPE, std::int32_t>>{{kEvScrollVertical, -1871},
                                                                                 {kEvScrollHorizontal, -1871}}));
  mainWindow->Add(overview);
  Post(EVT_RECORD_NEXT);
  EXPECT_TRUE(overview->scrolls.empty());
  EXPECT_EQ(perRadio->scrolls.size(), 2u);
}

// ---- Field help ---------------------------------------------------------------------

TEST_F(MainWindow, FieldHelpTopicFromTheFocusedFieldOfTheFrontEditingWindow) {
  UseStandIn(kCommandScan);
  Post(kCommandScan);
  UIW_WINDOW* scan = FindWindowByCommand(kCommandScan)->openWindow;
  ASSERT_NE(scan, nullptr);
  auto* lists = new UIW_GROUP(1, 1, 20, 3, "Scan lists");
  lists->SetStringId("LISTS");
  auto* listField = new UIW_STRING(1, 1, 10, "");
  listField->SetStringId("WFI_SCAN_LIST_3");
  lists->Add(listField);
  auto* plain = new UIW_STRING(1, 4, 10, "");
  plain->SetStringId(Pick("WFI_SCAN_RESET_TIME", "WFI_TX_FREQ"));
  auto* shortName = new UIW_STRING(12, 4, 10, "");
  shortName->SetStringId("AB");
  scan->Add(lists);
  scan->Add(plain);
  scan->Add(shortName);
  struct Case {
    UI_WINDOW_OBJECT* focus;
    const char* field;
  };
  for (const Case& c : std::vector<Case>{{listField, Pick("HELP_SCAN", "HLP_SCAN_LIST_3")},
                                         {plain, Pick("HLP_RESET_TIME", "HLP_TX_FREQUENCY")},
                                         {shortName, ""}}) {
    SCOPED_TRACE(c.focus->StringId());
    if (c.focus->Parent() != scan) {
      scan->Add(c.focus->Parent());
      c.focus->Parent()->Add(c.focus);
    } else {
      scan->Add(c.focus);
    }
    const C_MAIN_WINDOW::HelpTopics topics = mainWindow->FocusedHelpTopics();
    EXPECT_EQ(topics.field, c.field);
    EXPECT_EQ(topics.window, Pick("HLP_PER_SCAN", "HLP_SCAN"));
  }
  // Without the help window, the command says that help is not there yet.
  boxes.Clear();
  Post(kCommandFieldHelp);
  EXPECT_TRUE(Contains(BoxTexts(), "Help on field: this window is not available"));
}

// ---- Language -------------------------------------------------------------------------------

TEST_F(MainWindow, LanguageChangeThatCannotBeStoredSaysSo) {
  // The configuration file's place is taken by a folder: nothing can be written.
  const ScratchFolder scratch("kvt-main-window");
  const std::filesystem::path folder = scratch.File("config");
  std::filesystem::create_directories(folder);
  const char* old = std::getenv("KVT_CONFIG");
  const std::string saved = old != nullptr ? old : "";
  setenv("KVT_CONFIG", folder.c_str(), 1);
  UI_EVENT change(EVT_LANGUAGE_CHANGED);
  change.payload = std::make_shared<std::string>("en");
  app->eventManager->Put(change);
  Settle();
  if (old != nullptr) {
    setenv("KVT_CONFIG", saved.c_str(), 1);
  } else {
    unsetenv("KVT_CONFIG");
  }
  EXPECT_TRUE(Contains(BoxTexts(), "The configuration file could not be written"));
  EXPECT_EQ(BusyDepth(), 0);
}

TEST_F(MainWindow, MainWindowWithoutMessagesFailsStartUp) {
  // A screen file of its own for "xx", but no message file: the program must
  // not run on without texts.
  const ScratchFolder scratch("kvt-main-window");
  const std::filesystem::path folder = scratch.Path();
  const std::string screen = Pick("qm470", "w_dealer");
  std::filesystem::copy_file(std::string(KVT_DATA_DIR) + "/" + screen + ".en", folder / (screen + ".xx"),
                             std::filesystem::copy_options::overwrite_existing);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  C_MAIN_WINDOW* before = mainWindow;
  const bool switched = C_MAIN_WINDOW::SwitchLanguage("xx");
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(switched);
  EXPECT_EQ(mainWindow, before);
  EXPECT_TRUE(Contains(BoxTexts(), "The main window could not be built"));
  // The old window still has its texts, and the program its language.
  EXPECT_EQ(InstalledMessageTable(), static_cast<const C_MESSAGE_TABLE*>(before->MessageTable()));
  EXPECT_STREQ(languageCode, "en");
}

}  // namespace
}  // namespace kvt::test
