// The simulated radio as a program: prints the path of its serial line and
// answers on it until it is interrupted or its standard input ends.
//
//   radiosim [--paced] [--demo] [--image FILE ADDRESS] [--qm230 [small]] [--report]
//
// --demo sets the radio up as a QM470-family radio holding a valid codeplug
// (tests/sim/demo_radio.h); --image then loads further bytes over it.
// --qm230 gives it a QM230-family radio holding a valid large codeplug of
// three channels (with "small", a small one), for qm230kvt.
// --report prints, when it stops, how long the memory requests it answered
// took against their wire time (tools/bench-transfer reads it).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include "tests/sim/demo_radio.h"
#include "tests/sim/qm230_codeplug.h"
#include "tests/sim/radiosim.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  bool paced = false;
  bool demo = false;
  const char* imagePath = nullptr;
  unsigned long imageAddress = 0;
  bool qm230 = false;
  bool report = false;
  kvt::test::QM230_CODEPLUG_PLAN plan;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--paced") == 0) {
      paced = true;
    } else if (std::strcmp(argv[i], "--report") == 0) {
      report = true;
    } else if (std::strcmp(argv[i], "--demo") == 0) {
      demo = true;
    } else if (std::strcmp(argv[i], "--image") == 0 && i + 2 < argc) {
      imagePath = argv[++i];
      imageAddress = std::strtoul(argv[++i], nullptr, 0);
    } else if (std::strcmp(argv[i], "--qm230") == 0) {
      qm230 = true;
      if (i + 1 < argc && std::strcmp(argv[i + 1], "small") == 0) {
        plan.large = false;
        ++i;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--paced] [--demo] [--image FILE ADDRESS] [--qm230 [small]] [--report]\n",
                   argv[0]);
      return 2;
    }
  }
  kvt::sim::RadioSim radio(paced);
  if (!radio.Ok()) {
    std::fprintf(stderr, "radiosim: no pseudo-terminal\n");
    return 1;
  }
  if (demo) kvt::sim::SetUpDemoRadio(radio);
  if (qm230) kvt::sim::FillQm230Codeplug(radio, plan);
  if (imagePath != nullptr) {
    std::ifstream in(imagePath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "radiosim: cannot read %s\n", imagePath);
      return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    radio.LoadImage(static_cast<std::uint32_t>(imageAddress), bytes);
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("%s\n", radio.SlavePath().c_str());
  std::fflush(stdout);
  while (!stopRequested) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 200) > 0) {
      char c;
      if (read(STDIN_FILENO, &c, 1) <= 0) break;
    }
  }
  if (report) {
    const kvt::sim::MemoryPhaseFigures memory = kvt::sim::MemoryPhase(radio.Journal());
    std::printf("memory requests %d wall %.4f s wire %.4f s wall/wire %.4f turnaround mean %.2f ms max %.2f ms\n",
                memory.requests, memory.wallSeconds, memory.wireSeconds,
                memory.wireSeconds > 0 ? memory.wallSeconds / memory.wireSeconds : 0.0, memory.meanTurnaroundMs,
                memory.maxTurnaroundMs);
    std::fflush(stdout);
  }
  return 0;
}
