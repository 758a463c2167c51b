#pragma once
// LoadBenchCodeplug: the QM470-family codeplug the channel benchmarks work
// on (radio type 4, 128 channels, 8 signalling systems), handed over as a
// file load hands it over.

#include "dm/c_nbx_co.h"
#include "mmi/frame/c_main.h"
#include "tests/bench/bench_screen.h"
#include "tests/dm/codeplug_images.h"

namespace kvt::bench {

inline void LoadBenchCodeplug(UI_APPLICATION& app) {
  test::IMAGE_PLAN plan;
  plan.radioType = 4;
  plan.channels = 128;
  plan.signallingSystems = 8;
  test::IMAGE image(plan);
  test::LoadImage(savedCodeplug, workingCodeplug, image.Bytes(), plan.radioType);
  workingCodeplug.UpdateChecksums();
  savedCodeplug.CopyFrom(workingCodeplug);
  mainWindow->AcceptCodeplug(2, "bench.per");
  Settle(app);
}

}  // namespace kvt::bench
