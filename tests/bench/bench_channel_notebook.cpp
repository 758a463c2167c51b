// The channel notebook on a 128-channel codeplug of radio type 4: opening it
// from its menu command until it shows, one step to the next channel, and OK
// with every channel changed (the commit of all 128 channels, the
// revalidation and the close). Prints the median and the spread of each over
// the runs; the aim is an open under 100 ms and a step under 10 ms.
//
//   bench_channel_notebook [runs]

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/app.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/channels/w_chan.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/program.h"
#include "mmi/frame/window_table.h"
#include "resfile/datafile.h"
#include "tests/dm/codeplug_images.h"

namespace {

using Clock = std::chrono::steady_clock;

void Settle(kvt::UI_APPLICATION& app) {
  for (int round = 0; round < 1000; ++round) {
    QApplication::processEvents();
    app.eventManager->Drain();
    if (app.eventManager->QueuedCount() == 0) {
      QApplication::processEvents();
      if (app.eventManager->QueuedCount() == 0) return;
    }
  }
}

double Milliseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms   min %7.2f ms   max %7.2f ms   (%zu runs)\n", what, ms[ms.size() / 2],
              ms.front(), ms.back(), ms.size());
}

kvt::C_PER_CHANNEL_WINDOW* Notebook() {
  return dynamic_cast<kvt::C_PER_CHANNEL_WINDOW*>(kvt::FindWindowByCommand(kvt::kCommandPerChannel)->openWindow);
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char folder[] = "/tmp/kvt-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 2;
  setenv("KVT_CONFIG", (std::string(folder) + "/kvt.cfg").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder, 1);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

  QApplication qt(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);

  kvt::SetProgramDirectory(KVT_DATA_DIR);
  kvt::programDirectory = std::string(KVT_DATA_DIR) + "/";
  auto* app = new kvt::UI_APPLICATION();
  kvt::UI_WINDOW_OBJECT::SetDefaultTables(kvt::ProgramObjectTable(), kvt::ProgramUserTable());
  kvt::SetMessageBoxHook([](const char*, const char*, bool) { return true; });
  kvt::SetBeepHook([] {});
  if (!kvt::C_MAIN_WINDOW::SwitchLanguage("en")) {
    std::fprintf(stderr, "no main window (data files in %s?)\n", KVT_DATA_DIR);
    return 1;
  }
  Settle(*app);

  kvt::test::IMAGE_PLAN plan;
  plan.radioType = 4;
  plan.channels = 128;
  plan.signallingSystems = 8;
  kvt::test::IMAGE image(plan);
  kvt::test::LoadImage(kvt::savedCodeplug, kvt::workingCodeplug, image.Bytes(), plan.radioType);
  kvt::workingCodeplug.UpdateChecksums();
  kvt::savedCodeplug.CopyFrom(kvt::workingCodeplug);
  kvt::mainWindow->AcceptCodeplug(2, "bench.per");
  Settle(*app);
  if (kvt::C_CHANNEL_WINDOW::ChannelCount(false) != 128) {
    std::fprintf(stderr, "the codeplug does not hold 128 channels\n");
    return 1;
  }

  std::vector<double> open, step, ok;
  int status = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = Clock::now();
    kvt::mainWindow->DispatchCommand(kvt::kCommandPerChannel);
    Settle(*app);
    kvt::C_PER_CHANNEL_WINDOW* notebook = Notebook();
    if (notebook == nullptr || notebook->TopWidget() == nullptr || !notebook->TopWidget()->isVisible()) {
      std::fprintf(stderr, "the channel notebook did not open\n");
      return 1;
    }
    open.push_back(Milliseconds(start));

    for (int i = 0; i < 10; ++i) {
      start = Clock::now();
      app->eventManager->Put(kvt::UI_EVENT(10011));
      Settle(*app);
      step.push_back(Milliseconds(start));
    }

    // Every channel changed in the working codeplug, as paging through
    // them with edits leaves it.
    for (std::uint16_t n = 1; n <= 128; ++n) {
      auto* channel = kvt::workingCodeplug.personality.ChannelPool()->Get(n);
      channel->TalkAround.Set(channel->TalkAround.Value() == 0 ? 1 : 0);
    }
    start = Clock::now();
    app->eventManager->Put(kvt::UI_EVENT(kvt::EVT_OK));
    Settle(*app);
    ok.push_back(Milliseconds(start));
    if (Notebook() != nullptr) {
      std::fprintf(stderr, "OK did not close the notebook\n");
      status = 1;
    }
  }
  Print("open (menu command to shown)", open);
  Print("one step to the next channel", step);
  Print("OK with all 128 channels changed", ok);

  kvt::C_DATA_FILE* screen = app->windowManager->DefaultDataFile();
  delete app;
  delete screen;
  return status;
}
