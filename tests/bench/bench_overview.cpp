// The channel overview on a 128-channel codeplug of radio type 4: opening it
// from its menu command until it shows (every row captured), and its OK (the
// bound row stored, the revalidation, the commit of all 128 channels and the
// close). Prints the median and the spread of each over the runs; the aim is
// under 150 ms for each.
//
//   bench_overview [runs]

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/event.h"
#include "kit/table.h"
#include "mmi/channels/overview_window.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/bench/bench_codeplug.h"
#include "tests/bench/bench_screen.h"

namespace {

using kvt::bench::Clock;
using kvt::bench::Milliseconds;
using kvt::bench::Print;

kvt::C_OVERVIEW_WINDOW* Overview() {
  return dynamic_cast<kvt::C_OVERVIEW_WINDOW*>(kvt::FindWindowByCommand(kvt::kCommandOverview)->openWindow);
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

  std::vector<double> open, ok;
  int status = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = Clock::now();
    kvt::mainWindow->DispatchCommand(kvt::kCommandOverview);
    Settle(*app);
    kvt::C_OVERVIEW_WINDOW* overview = Overview();
    if (overview == nullptr || overview->TopWidget() == nullptr || !overview->TopWidget()->isVisible() ||
        overview->table == nullptr || overview->table->RecordCount() != 128) {
      std::fprintf(stderr, "the overview did not open on 128 channels\n");
      return 1;
    }
    open.push_back(Milliseconds(start));

    start = Clock::now();
    app->eventManager->Put(kvt::UI_EVENT(kvt::EVT_OK));
    Settle(*app);
    ok.push_back(Milliseconds(start));
    if (Overview() != nullptr) {
      std::fprintf(stderr, "OK did not close the overview\n");
      status = 1;
    }
  }
  Print("open (menu command to shown)", open);
  Print("OK on 128 channels", ok);
  return status;
}
