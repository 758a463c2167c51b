// RadioStore: the radio store on a simulated radio whose memory around the codeplug is patterned.
#pragma once

#include <cstdint>
#include <vector>

#include "rif/radmem.h"
#include "tests/vud/codeplug_state.h"
#include "tests/vud/vud_support.h"
#include "vud/rovididu.h"

namespace kvt::test {

// Radio memory around the codeplug, filled with a pattern of its own so that
// a stray write shows.
inline constexpr std::uint32_t kAroundFirst = kIsQm230 ? 0xFFB000 : 0x0000;
inline constexpr std::uint32_t kAroundEnd = kIsQm230 ? 0xFFC400 : 0x2400;
inline constexpr std::uint32_t kImageAt = kIsQm230 ? 0xFFB600 : 0x0D80;

class RadioStore : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    ResetCodeplugLayout();
    around = Pattern(kAroundEnd - kAroundFirst, 77);
    radio.LoadImage(kAroundFirst, around);
  }
  void TearDown() override { ResetCodeplugLayout(); }

  // The radio holds a codeplug of the kind as the program writes it; its
  // radio type is selected as the transfer window does from the radio's
  // version.
  Bytes PutInRadio(const SampleKind& kind, unsigned seed) {
    const Bytes image = Normalised(kind, SampleImage(kind, seed));
    const std::size_t n = kIsQm230 && kind.type == 1 ? 512 : image.size();
    radio.LoadImage(kImageAt, Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n)));
    if constexpr (kIsQm230) {
      // A small codeplug leaves the second part of the radio's memory alone.
      if (n == 512)
        radio.LoadImage(kImageAt + 512,
                        Bytes(around.begin() + (0xB800 - 0xB000), around.begin() + (0xC000 - 0xB000)));
    }
    PutInCodeplugs(SampleKinds().front(),
                   SampleImage(SampleKinds().front(), seed + 50));  // something else in memory
    if constexpr (!kIsQm230) UseRadioType(kind.type);
    radio.ClearJournal();
    return image;
  }

  std::vector<std::uint8_t> Memory() const { return radio.Memory(kAroundFirst, kAroundEnd - kAroundFirst); }

  // Radio addresses of the bytes the write requests carried, in order.
  std::vector<std::uint32_t> WrittenAddresses() const {
    std::vector<std::uint32_t> out;
    for (const auto& request : radio.Requests()) {
      const auto frame = sim::DecodeFrame(request);
      if (!frame.ok || frame.opcode != kOpMemoryWrite || frame.data.size() < 3) continue;
      const std::uint32_t at =
          (std::uint32_t{frame.data[0]} << 16) | (std::uint32_t{frame.data[1]} << 8) | frame.data[2];
      for (std::size_t i = 3; i < frame.data.size(); ++i) out.push_back(at + static_cast<std::uint32_t>(i - 3));
    }
    return out;
  }

  std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t n) const {
    std::vector<std::uint32_t> out(n);
    for (std::uint32_t i = 0; i < n; ++i) out[i] = first + i;
    return out;
  }

  Bytes around;
  C_RADIO_STREAM stream{port.get()};
  C_RADIO_STORE store{&stream};
  AssertRecorder asserts;
};

}  // namespace kvt::test
