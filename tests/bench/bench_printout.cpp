// The full printout (section mode 1) of a QM470-family codeplug of radio
// type 4 with 128 channels, from the print request until the printout window
// has closed, to a text file and to a PDF file. Prints the median and the
// spread of each over the runs; the aim is under 1 s for each.
//
//   bench_printout [runs]

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/event.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/print_dialog.h"
#include "tests/bench/bench_codeplug.h"
#include "tests/bench/bench_screen.h"

namespace {

using kvt::bench::Clock;
using kvt::bench::Milliseconds;
using kvt::bench::Print;

// The print settings as the dialog's OK leaves them, then the request.
double PrintOnce(kvt::UI_APPLICATION& app, const std::string& file) {
  kvt::mainWindow->printSections = kvt::kPrintFullReport;
  kvt::mainWindow->printFileName.fill('\0');
  std::memcpy(kvt::mainWindow->printFileName.data(), file.data(),
              std::min(file.size(), kvt::mainWindow->printFileName.size() - 1));
  kvt::mainWindow->printComment.fill('\0');
  const auto start = Clock::now();
  app.eventManager->Put(kvt::UI_EVENT(kvt::EVT_PRINT_START));
  kvt::bench::Settle(app);
  return Milliseconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  kvt::bench::PrepareEnvironment();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  QApplication qt(argc, argv);
  kvt::bench::BenchScreen screen(KVT_DATA_DIR);
  if (!screen.Ok()) return 1;
  kvt::UI_APPLICATION* app = &screen.App();
  kvt::bench::LoadBenchCodeplug(*app);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kvt-bench-printout";
  std::filesystem::create_directories(folder);
  const std::string text = (folder / "report.txt").string();
  const std::string pdf = (folder / "report.pdf").string();
  std::vector<double> toText, toPdf;
  int status = 0;
  for (int run = 0; run < runs; ++run) {
    toText.push_back(PrintOnce(*app, text));
    toPdf.push_back(PrintOnce(*app, pdf));
  }
  if (std::filesystem::file_size(text) < 10000 || std::filesystem::file_size(pdf) < 10000) {
    std::fprintf(stderr, "the printout did not write the report\n");
    status = 1;
  }
  std::printf("text file: %ju bytes, PDF: %ju bytes\n",
              static_cast<std::uintmax_t>(std::filesystem::file_size(text)),
              static_cast<std::uintmax_t>(std::filesystem::file_size(pdf)));
  Print("full printout to a text file", toText);
  Print("full printout to a PDF file", toPdf);
  std::filesystem::remove_all(folder);
  return status;
}
