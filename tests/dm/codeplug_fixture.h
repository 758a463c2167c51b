// CodeplugTest, LOGGED: the fixture of the container and personality tests.
#pragma once
// The fixture of the container and personality tests: the layout of program
// start around every test, access to each model's blocks, and the
// validation log as a list of messages. The images are in codeplug_images.h;
// the tests put in the faults they look for.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/e_clksft.h"
#include "dm/layout.h"
#include "platform/variant.h"
#include "tests/dm/codeplug_images.h"
#include "tests/support/recorders.h"

namespace kvt::test {

// The QM470 family's blocks of a personality; nullptr in the second model's
// build, whose personality has other blocks.
template <typename P>
C_PERSONALITY_KVTW* FirstModelBlocks(P& personality) {
  if constexpr (std::is_base_of_v<C_PERSONALITY_KVTW, P>) {
    return &personality;
  } else {
    return nullptr;
  }
}

// The QM230 family's blocks; nullptr in the first model's build.
template <typename P>
C_PERSONALITY_QM230* SecondModelBlocks(P& personality) {
  if constexpr (std::is_base_of_v<C_PERSONALITY_QM230, P>) {
    return &personality;
  } else {
    return nullptr;
  }
}

// The image bytes that hold the clock-shift flags (bit 3) of the second
// model's channels: a refresh of the channels, which every store and
// validation makes, derives them from the receive frequency. Empty in the
// first model.
template <typename P>
std::set<std::uint32_t> ClockShiftBytes(P& personality) {
  std::set<std::uint32_t> bytes;
  if constexpr (std::is_base_of_v<C_PERSONALITY_QM230, P>) {
    if (personality.channelTable) {
      for (std::uint16_t i = 1; i <= personality.channelTable->CurrentSize(); ++i) {
        bytes.insert(personality.channelTable->Record(i)->Address() + 6u);
      }
    }
  }
  return bytes;
}

// The image with those flags cleared, to compare what else a step changed.
inline std::vector<std::uint8_t> WithoutClockShift(std::vector<std::uint8_t> image,
                                                   const std::set<std::uint32_t>& bytes) {
  for (std::uint32_t at : bytes) {
    if (at < image.size()) image[at] = static_cast<std::uint8_t>(image[at] & ~0x08u);
  }
  return image;
}

// One message of a validation log.
struct LOGGED {
  std::int16_t id;
  std::uint16_t severity;
  std::vector<std::int16_t> arguments;
  std::vector<std::string> texts{};  // the string arguments
  bool operator==(const LOGGED&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LOGGED& m) {
  out << m.id << "/" << m.severity;
  for (std::int16_t a : m.arguments) out << " " << a;
  for (const std::string& t : m.texts) out << " \"" << t << "\"";
  return out;
}

inline std::vector<LOGGED> Logged(const C_VALIDATION_LOG* log) {
  std::vector<LOGGED> out;
  if (!log) return out;
  for (const C_VALIDATION_RECORD& r : log->Records()) {
    LOGGED m{r.Identifier(), r.Severity(), {}};
    for (const C_VALIDATION_ARGUMENT& a : r.Arguments().Items()) {
      if (a.Type() == C_VALIDATION_ARGUMENT::TYPE_STRING) {
        m.texts.emplace_back(a.Text() ? a.Text() : "");
      } else {
        m.arguments.push_back(a.Integer());
      }
    }
    out.push_back(m);
  }
  return out;
}

// A failed rule (severity 1) and the closing record of a numbered entry
// (severity 3 with its number).
inline LOGGED Rule(std::int16_t id) { return {id, SEVERITY_ERROR, {}}; }
inline LOGGED Entry(std::int16_t id, std::int16_t number) { return {id, SEVERITY_INFORMATION, {number}}; }
// A block whose own field checks failed.
inline LOGGED BlockValues(const char* block) { return {kBlockValuesMessage, SEVERITY_ERROR, {}, {block}}; }

// The tests of the data model's containers: each starts and ends with the
// layout of program start and no range notes.
class CodeplugTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetCodeplugLayout();
    ResetRangeNotes();
    InstallPersonalityCheckContexts();
  }
  void TearDown() override {
    ResetCodeplugLayout();
    ResetRangeNotes();
  }

  static C_PERSONALITY_KVTW& Blocks(C_CODEPLUG_CONTAINER& codeplug) {
    if (C_PERSONALITY_KVTW* blocks = FirstModelBlocks(codeplug.personality)) return *blocks;
    // Only the first model's tests ask, and the second model's build skips
    // them before they do.
    static C_CODEPLUG_IMAGE unused;
    static C_PERSONALITY_KVTW none(&unused);
    return none;
  }

  static std::vector<std::uint8_t> ImageOf(C_CODEPLUG_CONTAINER& codeplug) {
    const auto bytes = codeplug.GetRawData()->Bytes();
    return {bytes.begin(), bytes.end()};
  }
};

// The same for the tests that need the QM470 family's blocks.
class FirstModelCodeplugTest : public CodeplugTest {};

}  // namespace kvt::test
