#pragma once
// What the tests of the QM230 family's codeplug share: the layout of program
// start around every test, a container holding a codeplug image in its mode,
// a channel table on a holder of its own, and records told apart by their
// bytes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "dm/c_nbx_co.h"
#include "tests/dm/codeplug_fixture.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {

using Bytes = std::vector<std::uint8_t>;
using RecordBytes = std::array<std::uint8_t, 15>;

// A container's image in the mode the image asks for (its large-codeplug
// flag), as a load leaves it: the bytes first, then the mode, which builds
// the channel table from the image's count.
inline void PutImage(C_CODEPLUG_CONTAINER& codeplug, const Bytes& image) {
  codeplug.SetMode(CODEPLUG_MODE_LARGE);
  codeplug.Load(TRANSFER_WHOLE_IMAGE, image);
  codeplug.SetMode((image[497] & 0x80) != 0 ? CODEPLUG_MODE_LARGE : CODEPLUG_MODE_SMALL);
}

inline std::vector<std::uint8_t> Image(C_CODEPLUG_CONTAINER& codeplug) {
  const auto b = codeplug.GetRawData()->Bytes();
  return {b.begin(), b.end()};
}

// Fifteen bytes that say which record they are, and keep every bit of the
// layout in use (the spare nibble and bit too).
inline RecordBytes Marked(std::uint8_t mark) {
  RecordBytes r{};
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(mark * 16u + i);
  return r;
}

// The valid image's plan in one mode with n channels.
inline QM230_CODEPLUG_PLAN Qm230Plan(bool large, std::uint16_t channels) {
  QM230_CODEPLUG_PLAN plan;
  plan.large = large;
  plan.channels = channels;
  return plan;
}

class Qm230Test : public ::testing::Test {
protected:
  void SetUp() override {
    ResetCodeplugLayout();
    ResetRangeNotes();
  }
  void TearDown() override {
    ResetCodeplugLayout();
    ResetRangeNotes();
  }
};

// A channel table of one kind on the holder of a container whose radio data
// are those of the valid image (so that frequencies and the model are known),
// with the marks of its records.
class TableTest : public Qm230Test {
protected:
  // n records marked 1..n in a table of the kind.
  C_CHANNEL_TABLE& Build(bool large, std::uint16_t n) {
    PutImage(codeplug, Qm230CodeplugImage(Qm230Plan(large, n)));
    C_CHANNEL_TABLE& table = Table();
    for (std::uint16_t i = 1; i <= n; ++i) table.Record(i)->SetBytes(Marked(static_cast<std::uint8_t>(i)));
    return table;
  }
  C_CHANNEL_TABLE& Table() { return *codeplug.personality.channelTable; }

  // The mark of each record, read from the image at its address.
  std::vector<std::uint8_t> Marks() {
    std::vector<std::uint8_t> marks;
    C_CHANNEL_TABLE& table = Table();
    for (std::uint16_t i = 1; i <= table.CurrentSize(); ++i) {
      const RecordBytes b = table.Record(i)->Bytes();
      marks.push_back(b == Marked(static_cast<std::uint8_t>(b[0] / 16u)) ? static_cast<std::uint8_t>(b[0] / 16u)
                                                                         : 0);
    }
    return marks;
  }

  C_CODEPLUG_CONTAINER codeplug;
};

}  // namespace kvt::test
