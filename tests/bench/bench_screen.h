#pragma once
// What the window benchmarks share: the main screen of the program built as
// start-up builds it, under Qt's offscreen platform, in a scratch folder for
// the configuration, every question answered with OK; and a settle that lets
// Qt and the kit's queue run until both are idle.
//
// Ownership: the caller keeps the Qt application; BenchScreen owns the kit's
// application and the screen file and deletes both with itself.

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/app.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/program.h"
#include "resfile/datafile.h"

namespace kvt::bench {

// Before the QApplication: the offscreen platform and a scratch folder.
inline void PrepareEnvironment() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char folder[] = "/tmp/kvt-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::exit(2);
  setenv("KVT_CONFIG", (std::string(folder) + "/kvt.cfg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder, 1);
}

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The median and the spread of one operation's times over the runs.
inline void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms   min %7.2f ms   max %7.2f ms   (%zu runs)\n", what, ms[ms.size() / 2],
              ms.front(), ms.back(), ms.size());
}

inline void Settle(UI_APPLICATION& app) {
  for (int round = 0; round < 1000; ++round) {
    QApplication::processEvents();
    app.eventManager->Drain();
    if (app.eventManager->QueuedCount() == 0) {
      QApplication::processEvents();
      if (app.eventManager->QueuedCount() == 0) return;
    }
  }
}

class BenchScreen {
public:
  explicit BenchScreen(const char* dataFolder) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    SetProgramDirectory(dataFolder);
    programDirectory = std::string(dataFolder) + "/";
    app_ = new UI_APPLICATION();
    UI_WINDOW_OBJECT::SetDefaultTables(ProgramObjectTable(), ProgramUserTable());
    // Every question is answered with OK; notices are passed over.
    SetMessageBoxHook([](const char*, const char*, bool) { return true; });
    SetBeepHook([] {});
    ok_ = C_MAIN_WINDOW::SwitchLanguage("en");
    if (!ok_) std::fprintf(stderr, "no main window (data files in %s?)\n", dataFolder);
    Settle(*app_);
  }
  ~BenchScreen() {
    C_DATA_FILE* screen = app_->windowManager->DefaultDataFile();
    delete app_;
    delete screen;
  }
  BenchScreen(const BenchScreen&) = delete;
  BenchScreen& operator=(const BenchScreen&) = delete;

  bool Ok() const { return ok_; }
  UI_APPLICATION& App() { return *app_; }

private:
  UI_APPLICATION* app_ = nullptr;
  bool ok_ = false;
};

}  // namespace kvt::bench
