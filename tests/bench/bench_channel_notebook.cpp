// The channel notebook on a 128-channel codeplug of radio type 4: opening it
// from its menu command until it shows, one step to the next channel, and OK
// with every channel changed (the commit of all 128 channels, the
// revalidation and the close). Prints the median and the spread of each over
// the runs; the aim is an open under 100 ms and a step under 10 ms.
//
//   bench_channel_notebook [runs]

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/event.h"
#include "mmi/channels/w_chan.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/bench/bench_codeplug.h"
#include "tests/bench/bench_screen.h"

namespace {

using kvt::bench::Clock;
using kvt::bench::Milliseconds;
using kvt::bench::Print;

kvt::C_PER_CHANNEL_WINDOW* Notebook() {
  return dynamic_cast<kvt::C_PER_CHANNEL_WINDOW*>(kvt::FindWindowByCommand(kvt::kCommandPerChannel)->openWindow);
}

}  // namespace

int main(int argc, char** argv) {
  kvt::bench::PrepareEnvironment();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  QApplication qt(argc, argv);
  kvt::bench::BenchScreen screen(KVT_DATA_DIR);
  if (!screen.Ok()) return 1;
  kvt::UI_APPLICATION* app = &screen.App();
  using kvt::bench::Settle;

  kvt::bench::LoadBenchCodeplug(*app);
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
  return status;
}
