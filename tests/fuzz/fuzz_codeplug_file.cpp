// Codeplug files of any content through the file store: load, probe and the
// description read. No input may crash them or read outside a buffer; a
// refused file must be said with a message and leave the codeplugs, the radio
// type and the layout as they were; an accepted one must be in both codeplugs
// byte for byte.
//
// The first input byte picks which of the file's own checks the target mends
// before the load, so that the run gets past the check bytes to the version,
// model and pool checks and into the codeplugs: bit 0 the magic and version,
// bit 1 the reserved word, bit 2 the header check, bit 3 the file check. The
// rest is the file.
//
// With KVT_FUZZ_SEEDS set to a directory, the target writes its seed files
// there and ends.

#include <algorithm>
#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/qm230_image.h"
#include "vud/vazodiz.h"

namespace kvt::fuzz {
namespace {

Bytes TypedImage(std::uint8_t version, std::uint16_t model, std::uint16_t pointer) {
  Bytes image = BaselineImage();
  if constexpr (!kIsQm230) {
    image[kImageVersion] = version;
    image[kImageModelCode] = static_cast<std::uint8_t>(model >> 8);
    image[kImageModelCode + 1u] = static_cast<std::uint8_t>(model);
    for (const std::uint16_t at : {kImageChannelPool, kImageSignallingPool, kImageCallListPool}) {
      image[at] = static_cast<std::uint8_t>(pointer >> 8);
      image[at + 1u] = static_cast<std::uint8_t>(pointer);
    }
    image[pointer + 641u] = 2;  // two channels, and the other pools overlap them
  } else {
    image[kQm230ImageLargeFlag] = version >= 0x40 ? 0x80 : 0;
    image[312] = 3;
  }
  return image;
}

void WriteSeeds(const std::string& dir) {
  const std::pair<const char*, Bytes> images[] = {
      {"type1", BaselineImage()},
      {"type2", TypedImage(0x40, 0x072B, 328)},
      {"type3", TypedImage(0x41, 0x072B, 1000)},
      {"type4", TypedImage(0x42, 0x075A, 4094)},
  };
  for (const auto& [name, image] : images) {
    Bytes seed = {0x00};
    const Bytes file = FileAround(image, name);
    seed.insert(seed.end(), file.begin(), file.end());
    WriteSeed(dir, name, seed);
  }
  // Codeplugs of the second model that pass every check, so that inputs
  // reach its channel tables with counts and channels that make sense.
  if constexpr (kIsQm230) {
    test::QM230_CODEPLUG_PLAN small;
    small.large = false;
    small.channels = 16;
    test::QM230_CODEPLUG_PLAN large;
    large.channels = 80;
    for (const auto& [name, plan] : {std::pair{"valid_small", small}, std::pair{"valid_large", large}}) {
      Bytes seed = {0x00};
      const Bytes file = FileAround(test::Qm230CodeplugImage(plan), name);
      seed.insert(seed.end(), file.begin(), file.end());
      WriteSeed(dir, name, seed);
    }
  }
}

std::int16_t Load(const std::string& path) {
  C_FILE_STREAM stream(path, false);
  C_PERSONALITY_FILE store(&stream);
  return store.Load();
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
  if (size == 0) return 0;

  const std::uint8_t mend = data[0];
  Bytes file(data + 1, data + size);
  if (file.size() >= kCodeplugFileSize) {
    if (mend & 1) {
      std::copy(kCodeplugFileMagic.begin(), kCodeplugFileMagic.end(), file.begin());
      file[9] = 1;
      file[10] = 0;
    }
    if (mend & 2) {
      file[211] = static_cast<std::uint8_t>(kReservedWord);
      file[212] = static_cast<std::uint8_t>(kReservedWord >> 8);
    }
    if (mend & 4) file[kHeaderCheckOffset] = FileCheckByte(std::span(file).first(kHeaderCheckOffset));
    if (mend & 8) file[kFileCheckOffset] = FileCheckByte(std::span(file).first(kFileCheckOffset));
  }
  input.Set(file.data(), file.size());

  Reset();
  const State before = State::Take();
  boxes.Clear();
  const std::int16_t result = Load(input.Path());
  if (result != 0) {
    Require(boxes.Any(), "a refused codeplug file is said with a message");
    Require(State::Take() == before, "a refused codeplug file changes nothing");
  } else {
    Require(file.size() >= kCodeplugFileSize, "only a whole file loads");
    const State after = State::Take();
    const std::size_t loaded = kIsQm230 && after.savedState != 1 ? 512 : kFileImageSize;
    Require(std::equal(after.saved.begin(), after.saved.begin() + static_cast<std::ptrdiff_t>(loaded),
                       file.begin() + kHeaderSize),
            "the saved codeplug holds the file's image");
    Require(after.working == after.saved, "the working codeplug is the saved one");
    C_FILE_STREAM probe(input.Path(), false);
    Require(ProbeCodeplugFile(probe), "a loaded file passes the probe");
  }

  C_FILE_STREAM stream(input.Path(), false);
  C_PERSONALITY_FILE store(&stream);
  std::string description;
  if (store.ReadDescription(description) == 0) {
    Require(description.size() <= kDescriptionSize, "a description within its field");
  }
  return 0;
}
