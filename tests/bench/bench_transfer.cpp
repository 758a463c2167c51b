// A full read and a full write of the QM470 codeplug through the radio
// transfer window, against the simulated radio paced at 9600 baud 8N1: the
// window's questions answered, its progress bar drawn and the kit's events
// handled between requests, as a technician's read and write go. Prints the
// wall time, the wire time of the bytes on the line, their ratio and the CPU
// time of the program's thread, so that they can be set beside bench_link's
// figures for the bare radio memory stream.
//
//   bench_transfer_kvtw [runs]

#include <QApplication>
#include <QStyleFactory>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "dm/rawdata.h"
#include "kit/app.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/object_table.h"
#include "mmi/frame/program.h"
#include "mmi/road/c_radio.h"
#include "resfile/datafile.h"
#include "rif/dazided.h"
#include "rif/radmem.h"
#include "tests/bench/bench_screen.h"
#include "tests/sim/demo_radio.h"
#include "tests/sim/radiosim.h"

namespace {

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WireSeconds(const kvt::sim::RadioSim& radio) {
  std::size_t bytes = 0;
  for (const auto& e : radio.Journal()) {
    if (e.direction == kvt::sim::Direction::kRequest || e.direction == kvt::sim::Direction::kReply) {
      bytes += e.bytes.size();
    }
  }
  return static_cast<double>(bytes) * static_cast<double>(kvt::sim::kByteTimeNs) / 1e9;
}

using kvt::bench::Settle;

struct Figures {
  double wall = 0;
  double wire = 0;
  double cpu = 0;
  // The memory requests alone, from the first request to the end of the
  // last reply: what bench_link measures of the bare stream.
  double memoryWall = 0;
  double memoryWire = 0;
};

Figures Run(kvt::UI_APPLICATION& app, kvt::sim::RadioSim& radio, std::int32_t command) {
  radio.ClearJournal();
  const double cpuBefore = ThreadCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  kvt::mainWindow->DispatchCommand(command);
  Settle(app);
  Figures f;
  f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.cpu = ThreadCpuSeconds() - cpuBefore;
  f.wire = WireSeconds(radio);
  const kvt::sim::MemoryPhaseFigures memory = kvt::sim::MemoryPhase(radio.Journal());
  f.memoryWall = memory.wallSeconds;
  f.memoryWire = memory.wireSeconds;
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf(
      "%-18s command: wall %5.2f s wire %5.2f s wall/wire %.3f | memory requests: wall %5.2f s wire %5.2f s "
      "wall/wire %.3f | cpu %.2f s (%.1f %% of wall)\n",
      what, f.wall, f.wire, f.wire > 0 ? f.wall / f.wire : 0.0, f.memoryWall, f.memoryWire,
      f.memoryWire > 0 ? f.memoryWall / f.memoryWire : 0.0, f.cpu, f.wall > 0 ? 100.0 * f.cpu / f.wall : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  kvt::bench::PrepareEnvironment();
  const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
  QApplication qt(argc, argv);
  kvt::bench::BenchScreen screen(KVT_DATA_DIR);
  if (!screen.Ok()) return 1;
  kvt::UI_APPLICATION* app = &screen.App();

  kvt::sim::RadioSim radio(true);
  if (!radio.Ok()) return 1;
  kvt::sim::SetUpDemoRadio(radio);
  setenv("KVT_COM1", radio.SlavePath().c_str(), 1);
  if (!kvt::OpenSerialPort(0)) return 1;

  int status = 0;
  for (int i = 0; i < runs; ++i) {
    const Figures read = Run(*app, radio, kvt::kCommandRadioRead);
    std::vector<std::uint8_t> image(kvt::kImageBufferSize);
    kvt::workingCodeplug.Store(kvt::TRANSFER_WHOLE_IMAGE, image);
    if (image != radio.Memory(kvt::kImageRadioAddress, kvt::kImageBufferSize)) {
      std::fprintf(stderr, "the read did not bring the radio's codeplug\n");
      status = 1;
    }
    Print("full read, paced", read);
    const std::size_t writtenBefore = radio.BytesWritten();
    const Figures write = Run(*app, radio, kvt::kCommandRadioWrite2);
    if (radio.BytesWritten() - writtenBefore < kvt::kImageBufferSize) {
      std::fprintf(stderr, "the write did not reach the radio\n");
      status = 1;
    }
    Print("full write, paced", write);
  }

  delete kvt::serialPort;
  kvt::serialPort = nullptr;
  return status;
}
