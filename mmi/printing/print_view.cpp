#include "mmi/printing/print_view.h"

#include <algorithm>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/rawdata.h"
#include "mmi/frame/window_table.h"

namespace kvt {

namespace {

// The whole buffer, whatever size the image's mode gives it.
bool SameBytes(const C_RAW_DATA& a, const C_RAW_DATA& b) { return std::ranges::equal(a.Bytes(), b.Bytes()); }

}  // namespace

PRINT_VIEW::~PRINT_VIEW() = default;

// The codeplugs are their image bytes: every record and pool is a map of
// elements over them, so putting the bytes back puts the codeplug back.
struct PrintViewLoad::State {
  C_RAW_DATA working;
  C_RAW_DATA saved;
  bool savedSwapped = false;
  std::vector<UIW_WINDOW*> rows;
};

PrintViewLoad::PrintViewLoad() : state_(std::make_unique<State>()) {
  C_RAW_DATA& working = *workingCodeplug.GetRawData();
  C_RAW_DATA& saved = *savedCodeplug.GetRawData();
  state_->working.CopyFrom(working);
  // Editing windows take their block back from the saved codeplug when they
  // open; for the length of the load that block is the one being printed.
  if (!SameBytes(saved, working)) {
    state_->saved.CopyFrom(saved);
    saved.CopyFrom(working);
    state_->savedSwapped = true;
  }
  state_->rows.reserve(windowTableRows);
  for (std::uint16_t i = 0; i < windowTableRows; ++i) state_->rows.push_back(windowTable[i].openWindow);
}

PrintViewLoad::~PrintViewLoad() {
  C_RAW_DATA& working = *workingCodeplug.GetRawData();
  C_RAW_DATA& saved = *savedCodeplug.GetRawData();
  if (!SameBytes(working, state_->working)) working.CopyFrom(state_->working);
  if (state_->savedSwapped) {
    saved.CopyFrom(state_->saved);
  } else if (!SameBytes(saved, state_->working)) {
    saved.CopyFrom(state_->working);
  }
  for (std::uint16_t i = 0; i < windowTableRows && i < state_->rows.size(); ++i)
    windowTable[i].openWindow = state_->rows[i];
}

}  // namespace kvt
