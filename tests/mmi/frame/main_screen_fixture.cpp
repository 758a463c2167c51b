#include "tests/mmi/frame/main_screen_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "kit/display.h"
#include "kit/menu.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/program.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "tests/dm/codeplug_images.h"

#ifndef KVT_DATA_DIR
#error "the window tests need KVT_DATA_DIR, the folder of the built data files"
#endif

namespace kvt::test {

int StandInWindow::cancels = 0;
int StandInWindow::created = 0;
bool StandInWindow::failNext = false;

StandInWindow::StandInWindow(EVENT_TYPE command, int width, int height)
    : UIW_WINDOW(0, 0, width, height), row_(FindWindowByCommand(command)) {
  SetStringId(row_->windowName);
  SetTitle((std::string("Stand-in ") + row_->windowName).c_str());
  ++created;
  if (failNext) {
    SetStatus(kStatusReadError);
    failNext = false;
  }
}

StandInWindow::~StandInWindow() {
  if (row_->openWindow == this) row_->openWindow = nullptr;
}

EVENT_TYPE StandInWindow::Event(const UI_EVENT& event) {
  // Registration waits for the load event, so a window that is built but not shown leaves its row
  // alone. The event still goes on to the base class below.
  if (event.type == kEvLoad) row_->openWindow = this;
  if (event.type == EVT_CANCEL) {
    ++cancels;
    // The close request is queued, not carried out here, so the window still exists when this call
    // returns. The base class does not see the cancel.
    UI_EVENT close(EVT_CLOSE_WINDOW);
    eventManager->Put(close);
    return event.type;
  }
  return UIW_WINDOW::Event(event);
}

UIW_WINDOW* BuildStandIn(C_MAIN_WINDOW*, std::int32_t command) {
  auto* window = new StandInWindow(command);
  // Dialogs put themselves on the screen, as the real ones do.
  if (FindWindowByCommand(command)->kind == kKindDialog && (window->Status() & kStatusReadError) == 0) {
    // A dialog with the failed mark is returned without being added, so the caller meets it off
    // the screen with its status set.
    UI_WINDOW_OBJECT::windowManager->Add(window);
  }
  return window;
}

void MainScreenTest::SetUp() {
  StandInWindow::cancels = 0;
  StandInWindow::created = 0;
  StandInWindow::failNext = false;
  SetProgramDirectory(KVT_DATA_DIR);
  programDirectory = std::string(KVT_DATA_DIR) + "/";
  audits.clear();
  // Hooked in before the application exists, so lookups made while the main window is being built
  // are recorded too.
  oldAudit_ = SetLayoutAuditHook([this](UI_AUDIT_KIND, const std::string& window, const std::string& name) {
    audits.push_back(window + ": " + name);
  });
  app = new UI_APPLICATION();
  app->display->SetCellSize(8, 24);
  UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
  ResetCodeplugLayout();
  workingCodeplug.Clear();
  savedCodeplug.Clear();
  ASSERT_TRUE(C_MAIN_WINDOW::SwitchLanguage("en"));
  ASSERT_NE(mainWindow, nullptr);
  Settle();
  // Boxes raised during start-up are dropped, so a test counts only its own.
  boxes.Clear();
}

void MainScreenTest::TearDown() {
  for (auto& [command, builder] : installed_) C_MAIN_WINDOW::SetWindowBuilder(command, builder);
  installed_.clear();
  // Fetched first because it is reached through the application, and deleted only after the
  // application has closed its windows.
  C_DATA_FILE* screen = app->windowManager->DefaultDataFile();
  delete app;  // closes the main window and whatever else is open
  app = nullptr;
  delete screen;
  mainWindow = nullptr;
  ResetCodeplugLayout();
  InstallMessageTable(nullptr);
  // The hook stays in until the windows are gone, so names missed while closing also fail the test
  // below.
  SetLayoutAuditHook(oldAudit_);
  EXPECT_TRUE(audits.empty()) << ::testing::PrintToString(audits);
}

void MainScreenTest::Settle() {
  // Qt events can queue kit events and the other way round, so the two are run in turn. An empty
  // queue is checked again after one more Qt pass, as that pass may have filled it. The limit of
  // 100 rounds turns endless posting into a failure, not a hang.
  for (int round = 0; round < 100; ++round) {
    QApplication::processEvents();
    app->eventManager->Drain();
    if (app->eventManager->QueuedCount() == 0) {
      QApplication::processEvents();
      if (app->eventManager->QueuedCount() == 0) return;
    }
  }
  ADD_FAILURE() << "the kit's queue did not come to rest";
}

void MainScreenTest::Post(EVENT_TYPE type) {
  UI_EVENT event(type);
  app->eventManager->Put(event);
  Settle();
}

void MainScreenTest::Choose(const char* id) {
  UI_WINDOW_OBJECT* object = mainWindow->Get(id);
  ASSERT_NE(object, nullptr) << id;
  ASSERT_TRUE(Enabled(id)) << id << " is greyed";
  if (object->ClassId() == kClassPopUpItem) {
    QAction* action = static_cast<UIW_POP_UP_ITEM*>(object)->Action();
    ASSERT_NE(action, nullptr);
    action->trigger();
  } else {
    QWidget* peer = object->Peer();
    ASSERT_NE(peer, nullptr);
    QMetaObject::invokeMethod(peer, "click");
  }
  Settle();
}

std::vector<std::string> MainScreenTest::Entries(const char* containerId) {
  std::vector<std::string> ids;
  UI_WINDOW_OBJECT* container = mainWindow->Get(containerId);
  if (container == nullptr) return ids;
  for (UI_WINDOW_OBJECT* child : container->Children()) ids.emplace_back(child->StringId());
  return ids;
}

bool MainScreenTest::Enabled(const char* id) {
  UI_WINDOW_OBJECT* object = mainWindow->Get(id);
  // An unknown identifier also gives false, so false alone does not prove that the entry is there
  // and greyed.
  return object != nullptr && (object->Flags() & kFlagNonSelectable) == 0;
}

void MainScreenTest::LoadCodeplug(std::int16_t radioType, bool answerInvalid) {
  IMAGE_PLAN plan;
  plan.radioType = radioType;
  IMAGE image(plan);
  LoadCodeplugImage(image, answerInvalid);
}

void MainScreenTest::LoadCodeplugImage(IMAGE& image, bool answerInvalid) {
  LoadImage(savedCodeplug, workingCodeplug, image.Bytes(), image.Plan().radioType);
  // As a codeplug file holds it: checksums right.
  workingCodeplug.UpdateChecksums();
  // Copied after the checksums are updated, so both codeplugs hold the same bytes.
  savedCodeplug.CopyFrom(workingCodeplug);
  // The answer is scripted first, because a box may come up inside AcceptCodeplug.
  boxes.Answer(answerInvalid);
  mainWindow->AcceptCodeplug(2, "bench.per");
  Settle();
}

void MainScreenTest::LoadQm230Codeplug(const QM230_CODEPLUG_PLAN& plan) {
  const std::vector<std::uint8_t> image = Qm230CodeplugImage(plan);
  // The bytes first, then the mode, which builds the channel table from the
  // image's own count.
  for (C_CODEPLUG_CONTAINER* codeplug : {&savedCodeplug, &workingCodeplug}) {
    codeplug->SetMode(CODEPLUG_MODE_LARGE);
    codeplug->Load(TRANSFER_WHOLE_IMAGE, image);
    codeplug->SetMode(plan.large ? CODEPLUG_MODE_LARGE : CODEPLUG_MODE_SMALL);
  }
  mainWindow->AcceptCodeplug(3, "bench.per");
  Settle();
}

std::vector<std::string> MainScreenTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const BoxCall& box : boxes.Boxes()) texts.push_back(box.text);
  return texts;
}

void MainScreenTest::UseStandIn(EVENT_TYPE command) {
  // SetWindowBuilder hands back the earlier builder, kept here for TearDown to reinstall.
  installed_.emplace_back(command, C_MAIN_WINDOW::SetWindowBuilder(command, &BuildStandIn));
}

namespace {

std::filesystem::path ScreenshotFolder() {
  // A folder from the environment is used as it stands, without the per-program subfolder the
  // other two choices add.
  if (const char* dir = std::getenv("KVT_SCREENSHOT_DIR")) return dir;
#ifdef KVT_SCREENSHOT_ROOT
  return std::filesystem::path(KVT_SCREENSHOT_ROOT) / Pick("kvtw", "qm230kvt");
#else
  return std::filesystem::current_path() / "screenshots" / Pick("kvtw", "qm230kvt");
#endif
}

void CollectMenus(UI_WINDOW_OBJECT* object, std::vector<QMenu*>& menus) {
  for (UI_WINDOW_OBJECT* child : object->Children()) {
    if (child->ClassId() == kClassPullDownItem || child->ClassId() == kClassPopUpMenu) {
      if (QMenu* menu = static_cast<UI_MENU_CONTAINER*>(child)->Menu()) menus.push_back(menu);
    }
    // Every child is searched, menu or not, so nested menus are found and follow their parent in
    // the list.
    CollectMenus(child, menus);
  }
}

void SavePicture(const QPixmap& picture, const std::string& name) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = ScreenshotFolder();
  std::filesystem::create_directories(folder);
  const std::string file =
      (folder / (std::string(info->test_suite_name()) + "." + info->name() + "." + name + ".png")).string();
  EXPECT_FALSE(picture.isNull()) << file;
  EXPECT_TRUE(picture.save(QString::fromStdString(file))) << file;
}

}  // namespace

void MainScreenTest::Screenshot(const std::string& name, bool withMenus) {
  Settle();
  QWidget* top = mainWindow->TopWidget();
  ASSERT_NE(top, nullptr);
  QPixmap window = top->grab();
  std::vector<QPixmap> menus;
  if (withMenus) {
    UI_WINDOW_OBJECT* bar = mainWindow->Get("MENU_BAR");
    std::vector<QMenu*> found;
    if (bar != nullptr) CollectMenus(bar, found);
    for (QMenu* menu : found) {
      // A menu that has not been shown has no settled size yet, so it is styled and sized before
      // the grab.
      menu->ensurePolished();
      menu->adjustSize();
      menus.push_back(menu->grab());
    }
  }
  // The menus in rows under the window, each row as wide as the window (or
  // as the widest menu).
  int width = window.width();
  for (const QPixmap& menu : menus) width = std::max(width, menu.width());
  std::vector<QPoint> places;
  int x = 0;
  int y = window.height() + 8;
  int rowHeight = 0;
  for (const QPixmap& menu : menus) {
    // With a sheet 640 wide and menus 300, 300 and 200 wide, the first two start at 0 and 308. The
    // third would reach 616 + 200 = 816, so it opens a new row, 8 below the tallest menu of the
    // row before.
    if (x > 0 && x + menu.width() > width) {
      x = 0;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += menu.width() + 8;
    rowHeight = std::max(rowHeight, menu.height());
  }
  // Without menus the gap of 8 is left out, and the picture is exactly the window.
  const int height = menus.empty() ? window.height() : y + rowHeight;
  QPixmap sheet(width, height);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.drawPixmap(0, 0, window);
  for (std::size_t i = 0; i < menus.size(); ++i) painter.drawPixmap(places[i], menus[i]);
  painter.end();
  SavePicture(sheet, name);
}

void MainScreenTest::SaveWindowPicture(UIW_WINDOW* window, const std::string& name) {
  // Queued events run here, so the window must be one that they do not close.
  Settle();
  SaveWindowPictureNow(window, name);
}

void MainScreenTest::SaveWindowPictureNow(UIW_WINDOW* window, const std::string& name) {
  QCoreApplication::processEvents();
  ASSERT_NE(window, nullptr);
  QWidget* top = window->TopWidget();
  ASSERT_NE(top, nullptr);
  SavePicture(top->grab(), name);
}

}  // namespace kvt::test
