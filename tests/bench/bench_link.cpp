// A full read and a full write of the KVTW codeplug range against the
// simulated radio, paced at 9600 baud and unpaced. Reports the wall time
// against the time the same bytes take on the wire, and the CPU time that the
// program's thread used (the simulator's thread is not counted). The program
// talks through its own serial port (COM1 pointed at the simulator).
//
//   bench_link [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <cstdlib>

#include "rif/dazided.h"
#include "rif/radmem.h"
#include "tests/sim/radiosim.h"

namespace kvt {
namespace {

constexpr std::uint32_t kImageAddress = 3456;
constexpr std::int32_t kImageSize = 4736;

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Request and reply bytes: the echo comes back while the request goes out.
double WireSeconds(const sim::RadioSim& radio) {
  std::size_t bytes = 0;
  for (const auto& e : radio.Journal()) {
    if (e.direction == sim::Direction::kRequest || e.direction == sim::Direction::kReply) bytes += e.bytes.size();
  }
  return static_cast<double>(bytes) * static_cast<double>(sim::kByteTimeNs) / 1e9;
}

std::vector<std::uint8_t> Image() {
  std::vector<std::uint8_t> image(kImageSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return image;
}

void Transfer(benchmark::State& state, bool write) {
  const bool paced = state.range(0) != 0;
  sim::RadioSim radio(paced);
  const auto image = Image();
  if (!write) radio.LoadImage(kImageAddress, image);
  setenv("KVT_COM1", radio.SlavePath().c_str(), 1);
  C_SERIAL_PORT port(0, 9600);
  C_RADIO_STREAM stream(&port);
  std::vector<std::uint8_t> buffer(kImageSize);
  double wall = 0, cpu = 0, wire = 0;
  for (auto _ : state) {
    radio.ClearJournal();
    const double cpuBefore = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    stream.Seek(kImageAddress);
    const std::int32_t moved =
        write ? stream.Write(image.data(), kImageSize) : stream.Read(buffer.data(), kImageSize);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = ThreadCpuSeconds() - cpuBefore;
    wire = WireSeconds(radio);
    state.SetIterationTime(wall);
    if (moved != kImageSize) state.SkipWithError("transfer failed");
    if (!write && buffer != image) state.SkipWithError("data differ");
    if (write && radio.Memory(kImageAddress, kImageSize) != image) state.SkipWithError("radio memory differs");
  }
  state.counters["wall_s"] = wall;
  state.counters["wire_s"] = wire;
  state.counters["wall_per_wire"] = wire > 0 ? wall / wire : 0;
  state.counters["cpu_s"] = cpu;
  state.counters["cpu_pct_of_wall"] = wall > 0 ? 100.0 * cpu / wall : 0;
}

void BM_FullRead(benchmark::State& state) { Transfer(state, false); }
void BM_FullWrite(benchmark::State& state) { Transfer(state, true); }

BENCHMARK(BM_FullRead)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullWrite)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt

BENCHMARK_MAIN();
