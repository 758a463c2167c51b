// PersonalityFile: codeplug files saved and loaded in a scratch directory.
#pragma once

#include <cstdint>
#include <string>

#include "tests/vud/codeplug_state.h"
#include "tests/vud/vud_support.h"
#include "vud/vazodiz.h"

namespace kvt::test {

class PersonalityFile : public MessagesTest {
protected:
  void SetUp() override { ResetCodeplugLayout(); }
  void TearDown() override { ResetCodeplugLayout(); }

  std::int16_t LoadFile(const std::string& path) {
    C_FILE_STREAM stream(path, false);
    C_PERSONALITY_FILE store(&stream);
    return store.Load();
  }
  std::int16_t LoadBytes(const Bytes& file) {
    WriteFile(dir.File("in.per"), file);
    return LoadFile(dir.File("in.per"));
  }
  std::int16_t SaveFile(const std::string& path, const std::string& description) {
    C_FILE_STREAM stream(path, true);
    C_PERSONALITY_FILE store(&stream);
    return store.Save(description);
  }
  // A file of the sample kind as the program would have written it.
  Bytes SampleFile(const SampleKind& kind, unsigned seed = 1) {
    return FileAround(Normalised(kind, SampleImage(kind, seed)), "sample");
  }

  ScratchDir dir;
  AssertRecorder asserts;
};

// The model code and a pool pointer in a file's image, high byte first.
inline void SetModel(Bytes& file, std::uint16_t model) {
  file[kHeaderSize + kImageModelCode] = static_cast<std::uint8_t>(model >> 8);
  file[kHeaderSize + kImageModelCode + 1] = static_cast<std::uint8_t>(model);
}
inline void SetPointer(Bytes& file, std::uint16_t at, std::uint16_t p) {
  file[kHeaderSize + at] = static_cast<std::uint8_t>(p >> 8);
  file[kHeaderSize + at + 1] = static_cast<std::uint8_t>(p);
}

}  // namespace kvt::test
