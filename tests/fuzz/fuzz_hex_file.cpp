// Hex-digit files of any content through the probe and the load of either
// type. No input may crash them or read outside a buffer; a refused file must
// be said with a message and leave the codeplugs as they were; a loaded one
// must be of the type the probe gave, and change only its option-board area
// and the two radio-wide option-board settings, in both codeplugs alike.
//
// With KVT_FUZZ_SEEDS set to a directory, the target writes its seed files
// there and ends.

#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"
#include "vud/hexfile.h"

namespace kvt::fuzz {
namespace {

void WriteSeeds(const std::string& dir) {
  Bytes internal(42);
  for (std::size_t i = 0; i < internal.size(); ++i) internal[i] = static_cast<std::uint8_t>(i & 0x0F);
  WriteSeed(dir, "internal", internal);
  WriteSeed(dir, "data", Bytes(10, 0x11));
  Bytes full(124, 0x2A);
  full.back() = 0x13;
  WriteSeed(dir, "data-full", full);
}

// The bytes a load of the type may change: its area, and the bytes of
// "Serial download" (148) and "Option Board Interface type" (185).
bool MayChange(std::int16_t type, std::size_t at) {
  if (at == 148 || at == 185) return true;
  if (type == kHexFileInternal) return at >= 640 && at <= 661;
  return at >= 3528 && at <= 3592;
}

}  // namespace
}  // namespace kvt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("KVT_FUZZ_SEEDS")) {
    kvt::fuzz::WriteSeeds(dir);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kvt;
  using namespace kvt::fuzz;
  static test::FakeMessageTable table{NumberTexts()};
  static Boxes boxes;
  static InputFile input;
  input.Set(data, size);

  std::int16_t probed = 0;
  {
    C_FILE_STREAM stream(input.Path(), false);
    probed = C_HEX_FILE::Probe(stream);
  }
  for (const std::int16_t type : {kHexFileInternal, kHexFileData}) {
    Reset();
    const State before = State::Take();
    boxes.Clear();
    C_FILE_STREAM stream(input.Path(), false);
    C_HEX_FILE store(&stream, type);
    if (store.Load() != 0) {
      Require(boxes.Any(), "a refused hex-digit file is said with a message");
      Require(State::Take() == before, "a refused hex-digit file changes nothing");
      continue;
    }
    Require(probed == type, "only a file of the store's type loads");
    const State after = State::Take();
    Require(after.working == after.saved, "both codeplugs take the file alike");
    for (std::size_t i = 0; i < after.saved.size(); ++i) {
      if (after.saved[i] != before.saved[i]) Require(MayChange(type, i), "only the area and its settings change");
    }
  }
  return 0;
}
