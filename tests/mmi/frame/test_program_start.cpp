// The program's start-up and shut-down through its real entry (KitMain and
// ProgramMain, in this process): the configuration file created or read, the
// main window and the start-up window up, the configured port opened, the
// exit question answered, everything torn down; and the exit codes of a
// second instance and of a program without its screen file.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "kit/app.h"
#include "kit/errsys.h"
#include "kit/event.h"
#include "kit/list.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/program.h"
#include "mmi/frame/startup.h"
#include "platform/comm.h"
#include "resfile/datafile.h"
#include "rif/dazided.h"
#include "tests/sim/radiosim.h"
#include "tests/support/environment.h"
#include "tests/vud/vud_support.h"

namespace kvt::test {
namespace {

// What the program showed while it ran, seen from inside its event loop.
struct Seen {
  bool mainWindow = false;
  bool startupWindow = false;
  bool serialPort = false;
  std::uint16_t modeWord = 0;
  std::string frontTitle;
  // The main window's icon: the sizes it has.
  int iconSizes = 0;
  std::string desktopEntry;
};

class ProgramStart : public ::testing::Test {
protected:
  void SetUp() override {
    env.Set("KVT_CONFIG", dir.File("kvt.cfg"));
    env.Set("KVT_INSTANCE_LOCK", dir.File("lock"));
    for (int n = 1; n <= 4; ++n) env.Set("KVT_COM" + std::to_string(n), dir.File("no-such-port"));
    SetProgramDirectory(KVT_DATA_DIR);
    oldPresenter = UI_ERROR_SYSTEM::SetBoxPresenter([this](const UI_BOX& box) {
      boxes.push_back(box.caption + "/" + box.text);
      return true;  // also the exit question
    });
  }
  void TearDown() override {
    UI_ERROR_SYSTEM::SetBoxPresenter(oldPresenter);
    SetProgramDirectory("");
  }

  // Runs the program; once its main window is up, notes what it sees and asks
  // it to exit as the menu's Exit does.
  int Run() {
    QTimer watch;
    int waited = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      UI_EVENT_MANAGER* events = UI_EVENT_MANAGER::Instance();
      if (events == nullptr) return;
      if (mainWindow == nullptr && ++waited < 300) return;
      if (stepping) {
        // A step acts; the kit's queue runs before the next one looks.
        if (!untilDone() && ++waited < 600) return;
        watch.stop();
        events->Put(UI_EVENT(kEvAskExit));
        return;
      }
      seen.mainWindow = mainWindow != nullptr;
      seen.serialPort = serialPort != nullptr;
      seen.modeWord = configModeWord;
      for (UI_WINDOW_OBJECT* w : UI_WINDOW_OBJECT::windowManager->Children()) {
        if (dynamic_cast<C_STARTUP_WINDOW*>(w) != nullptr) seen.startupWindow = true;
      }
      if (UIW_WINDOW* front = UI_WINDOW_OBJECT::windowManager->FrontWindow()) seen.frontTitle = front->Title();
      if (mainWindow != nullptr && mainWindow->TopWidget() != nullptr) {
        seen.iconSizes = static_cast<int>(mainWindow->TopWidget()->windowIcon().availableSizes().size());
      }
      seen.desktopEntry = QGuiApplication::desktopFileName().toStdString();
      if (onShown) onShown();
      if (untilDone && mainWindow != nullptr) {
        stepping = true;
        return;
      }
      watch.stop();
      events->Put(UI_EVENT(kEvAskExit));
    });
    watch.start(10);
    char name[] = "kvtw";
    char* argv[] = {name, nullptr};
    return KitMain(1, argv, ProgramMain);
  }

  ScratchDir dir;
  Environment env;
  std::vector<std::string> boxes;
  UI_BOX_PRESENTER oldPresenter;
  Seen seen;
  std::function<void()> onShown;
  // Called on every tick once the main window is up, until it returns true;
  // then the program is asked to exit.
  std::function<bool()> untilDone;
  bool stepping = false;
};

// Chooses a main-window menu item as the user does.
void ChooseItem(const char* id) {
  auto* item = dynamic_cast<UIW_POP_UP_ITEM*>(mainWindow->GetOptional(id));
  ASSERT_NE(item, nullptr) << id;
  ASSERT_NE(item->Action(), nullptr) << id;
  item->Action()->trigger();
}

// Saves a picture of a top-level window of the running program.
void Picture(UIW_WINDOW* window, const std::string& name) {
  if (window == nullptr || window->TopWidget() == nullptr) return;
  const QString folder =
      QString::fromLatin1(KVT_SCREENSHOT_ROOT) + "/" + QString::fromLatin1(Pick("kvtw", "qm230kvt"));
  QDir().mkpath(folder);
  window->TopWidget()->grab().save(folder + "/ProgramStart." + QString::fromStdString(name) + ".png");
}

TEST_F(ProgramStart, AFirstStartCreatesTheConfigurationAndEndsCleanlyOnExit) {
  onShown = [] {
    Picture(mainWindow, "main-window");
    Picture(UI_WINDOW_OBJECT::windowManager->FrontWindow(), "front-window");
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(seen.mainWindow);
  EXPECT_TRUE(seen.startupWindow);
  EXPECT_EQ(seen.frontTitle, Pick("About KVTW", "About QM230KVT")) << "the start-up window comes last, in front";
  EXPECT_EQ(seen.modeWord, kOrdinaryMode);
  // The default port, COM2, is not there: said with its device, and the
  // program went on.
  EXPECT_FALSE(seen.serialPort);
  ASSERT_GE(boxes.size(), 2u);
  bool said = false;
  for (const std::string& box : boxes)
    said =
        said || box.find("COM2 reaches " + dir.File("no-such-port") + ", which is not there") != std::string::npos;
  EXPECT_TRUE(said) << ::testing::PrintToString(boxes);
  // The windows carry the program's icon, and the desktop learns its entry.
  EXPECT_GE(seen.iconSizes, 4);
  EXPECT_EQ(seen.desktopEntry, Pick("kvtw", "qm230kvt"));
  // Shut down: nothing of the run is left.
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(serialPort, nullptr);
  EXPECT_EQ(UI_WINDOW_OBJECT::windowManager, nullptr);

  const Bytes file = ReadFile(dir.File("kvt.cfg"));
  ASSERT_EQ(file.size(), kConfigRecordSize);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), kConfigHeaderText);
  EXPECT_EQ(file[30], 1);  // port index 1
  EXPECT_EQ(file[34], 'e');
  EXPECT_EQ(file[35], 'n');
}

TEST_F(ProgramStart, TheConfiguredPortIsOpenedAndTheFileKeptAsItWas) {
  sim::RadioSim radio;
  ASSERT_TRUE(radio.Ok());
  env.Set("KVT_COM4", radio.SlavePath());
  Bytes stored(kConfigRecordSize, 0);
  std::memcpy(stored.data(), kConfigHeaderText, 29);
  stored[30] = 3;  // COM4
  stored[32] = kIsQm230 ? 0 : static_cast<std::uint8_t>(kExtendedMode & 0xFF);
  stored[33] = kIsQm230 ? 0 : static_cast<std::uint8_t>(kExtendedMode >> 8);
  stored[34] = 'e';
  stored[35] = 'n';
  for (std::size_t i = 37; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(i);
  WriteFile(dir.File("kvt.cfg"), stored);
  chmod(dir.File("kvt.cfg").c_str(), 0444);

  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(seen.serialPort) << "port index 3 is COM4, the simulated radio";
  // The extended mode is the QM470 family's only.
  EXPECT_EQ(seen.modeWord, kIsQm230 ? kOrdinaryMode : kExtendedMode);
  EXPECT_EQ(ReadFile(dir.File("kvt.cfg")), stored);
  EXPECT_EQ(serialPort, nullptr) << "closed at shut-down";
}

// As a new user finds them after start-up: Help index opens the help, Help
// on field with no editing window open does nothing, User manual (the QM230
// family's) opens the manual.
TEST_F(ProgramStart, TheHelpItemsOpenTheirHelpWindows) {
  int step = 0;
  bool helpShown = false;
  bool manualShown = false;
  bool fieldHelpQuiet = false;
  untilDone = [&] {
    auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
    auto* manual = dynamic_cast<C_HELP_WINDOW*>(mainWindow->secondHelpWindow);
    switch (step++) {
      case 0: ChooseItem("M_HELP_INDEX"); return false;
      case 1:
        helpShown =
            help != nullptr && help->Shown() && !help->ShowingTopic() && !help->TopicList()->Children().empty();
        boxes.clear();
        ChooseItem("M_FIELD_HELP");
        return false;
      case 2:
        fieldHelpQuiet = boxes.empty();
        if constexpr (kIsQm230) ChooseItem("M_USER_MANUAL");
        return false;
      default:
        manualShown = manual != nullptr && manual->Shown() && !manual->TopicList()->Children().empty();
        return true;
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(helpShown);
  EXPECT_TRUE(fieldHelpQuiet);
  EXPECT_EQ(manualShown, kIsQm230);
}

TEST_F(ProgramStart, ThePortsFileBesideTheConfigurationNamesThePortsDevice) {
  sim::RadioSim radio;
  ASSERT_TRUE(radio.Ok());
  env.Set("KVT_COM2", std::nullopt);
  {
    std::FILE* ports = std::fopen(dir.File("kvt.ports").c_str(), "w");
    ASSERT_NE(ports, nullptr);
    std::fprintf(ports, "# the bench adapter\nCOM2=%s\n", radio.SlavePath().c_str());
    std::fclose(ports);
  }
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(seen.serialPort) << "COM2, the default port, reaches the device the ports file names";
  for (int n = 1; n <= 9; ++n) SetCommDevice(n, "", CommDeviceSource::kPortsFile);
}

TEST_F(ProgramStart, ASecondInstanceEndsAtOnceWithOne) {
  const int held = TakeInstanceLock(Pick("kvtw", "qm230kvt"));
  ASSERT_GE(held, 0);
  char name[] = "kvtw";
  char* argv[] = {name, nullptr};
  static bool ran = false;
  ran = false;
  EXPECT_EQ(KitMain(1, argv,
                    [](UI_APPLICATION&) -> std::int16_t {
                      ran = true;
                      return 0;
                    }),
            1);
  EXPECT_FALSE(ran) << "nothing of the program runs";
  ReleaseInstanceLock(held);
  EXPECT_FALSE(std::filesystem::exists(dir.File("kvt.cfg")));
}

TEST_F(ProgramStart, WithoutItsScreenFileTheProgramSaysSoAndEndsWith255) {
  // A program folder without data files (and no data files where the test runs).
  SetProgramDirectory(dir.Path());
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const int result = Run();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(result, 255);
  EXPECT_FALSE(seen.mainWindow);
  ASSERT_FALSE(boxes.empty());
  // No message table yet: the built-in text, without a caption.
  EXPECT_EQ(boxes.front(), "/KVT language file not found or incorrect version");
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(UI_WINDOW_OBJECT::windowManager, nullptr);
}

}  // namespace
}  // namespace kvt::test
