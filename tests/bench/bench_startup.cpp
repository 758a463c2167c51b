// Start-up of a program to its main window on the screen, and the memory in
// use then: the program's own entry (KitMain, ProgramMain) with its real data
// files, under the offscreen platform unless a display is named. Prints one
// line: "<program> <ms to main window> <resident KiB>"; then asks the program
// to exit, answers its question with OK and ends with the program's exit code.
//
//   bench_startup_<program>      (tools/bench-startup runs it a few times)

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kit/app.h"
#include "kit/errsys.h"
#include "kit/event.h"
#include "mmi/frame/program.h"
#include "platform/variant.h"
#include "resfile/datafile.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point started;
bool reported = false;

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Sees the main window (the program's one QMainWindow) become visible.
class ShownWatch : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!reported && event->type() == QEvent::Show && qobject_cast<QMainWindow*>(watched) != nullptr) {
      reported = true;
      // Let the show finish painting before the clock stops.
      QTimer::singleShot(0, [] {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        std::printf("%s %.1f %ld\n", kvt::Pick("kvtw", "qm230kvt"), ms, ResidentKiB());
        std::fflush(stdout);
        if (auto* manager = kvt::UI_EVENT_MANAGER::Instance()) manager->Put(kvt::UI_EVENT(kvt::kEvAskExit));
      });
    }
    return false;
  }
};

}  // namespace

void kvt::KitHookStart() {
  static ShownWatch watch;
  qApp->installEventFilter(&watch);
}

int main(int argc, char** argv) {
  started = Clock::now();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A configuration of its own, not the user's.
  char folder[] = "/tmp/kvt-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 2;
  setenv("KVT_CONFIG", (std::string(folder) + "/kvt.cfg").c_str(), 1);
  setenv("KVT_INSTANCE_LOCK", (std::string(folder) + "/lock").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder, 1);
  kvt::SetProgramDirectory(KVT_DATA_DIR);
  // The exit question is answered with OK; any other box too.
  kvt::UI_ERROR_SYSTEM::SetBoxPresenter([](const kvt::UI_BOX&) { return true; });
  const int code = kvt::KitMain(argc, argv, kvt::ProgramMain);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!reported) std::fprintf(stderr, "bench_startup: the main window was never shown\n");
  return reported ? code : 3;
}
