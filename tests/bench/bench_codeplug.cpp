// A full validation and a copy of the working codeplug into the saved one,
// on a 4736-byte QM470-family codeplug that passes every check: radio type 1
// with 128 channels in the plain table, and radio type 4 with 128 channels,
// 8 signalling systems and 20 call-list entries in its pools. Both are pure
// in-memory work.
//
//   bench_codeplug [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include "dm/e_clksft.h"
#include "tests/dm/codeplug_images.h"

namespace kvt {
namespace {

struct LOADED {
  C_CODEPLUG_CONTAINER saved;
  C_CODEPLUG_CONTAINER working;
};

bool Load(LOADED& codeplugs, std::int16_t type) {
  ResetCodeplugLayout();
  ResetRangeNotes();
  test::IMAGE image({.radioType = type, .channels = 128, .signallingSystems = 8, .callListEntries = 20});
  test::LoadImage(codeplugs.saved, codeplugs.working, image.Bytes(), type);
  return codeplugs.working.Validate() == 1;
}

void BM_FullValidation(benchmark::State& state) {
  const auto type = static_cast<std::int16_t>(state.range(0));
  LOADED codeplugs;
  if (!Load(codeplugs, type)) {
    state.SkipWithError("the benchmark codeplug does not pass its checks");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(codeplugs.working.Validate());
  ResetCodeplugLayout();
}
BENCHMARK(BM_FullValidation)->ArgName("radioType")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_WorkingToSavedCopy(benchmark::State& state) {
  const auto type = static_cast<std::int16_t>(state.range(0));
  LOADED codeplugs;
  if (!Load(codeplugs, type)) {
    state.SkipWithError("the benchmark codeplug does not pass its checks");
    return;
  }
  for (auto _ : state) {
    codeplugs.saved.CopyFrom(codeplugs.working);
    benchmark::ClobberMemory();
  }
  ResetCodeplugLayout();
}
BENCHMARK(BM_WorkingToSavedCopy)->ArgName("radioType")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvt

BENCHMARK_MAIN();
