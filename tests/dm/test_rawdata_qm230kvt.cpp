// The second model's image: it shrinks to 512 bytes in its small mode, and
// the areas and the dump follow its size.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dm/rawdata.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

using test::AssertRecorder;

constexpr const char* kRaw = "dm/rawdata";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RawData, ShrunkSecondModelImageRefusesBytesAboveItsSize) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  raw.SetByte(600, 7);
  raw.SetState(2);
  EXPECT_EQ(raw.GetByte(600), 0);
  EXPECT_TRUE(asserts.Saw(kRaw, 42));
  raw.SetState(1);
  EXPECT_EQ(raw.GetByte(600), 7);  // the bytes stay in the buffer
}

TEST(RawDataAreas, SecondModelLargeAreaInSmallModeAssertsAndStillCopies) {
  AssertRecorder asserts;
  C_RAW_DATA raw;
  raw.SetState(2);
  std::vector<std::uint8_t> buffer(2560, 0x33);
  EXPECT_EQ(raw.LoadArea(4, buffer), 1);
  EXPECT_EQ(asserts.Calls(), (std::vector<test::AssertCall>{{kRaw, 131}}));
  EXPECT_EQ(raw.Bytes()[512], 0x33);
  raw.StoreArea(4, buffer);
  EXPECT_TRUE(asserts.Saw(kRaw, 214));
}

TEST(RawDataDump, SmallSecondModelImageDumpsItsOwnSize) {
  C_RAW_DATA raw;
  raw.SetState(2);
  std::ostringstream out;
  raw.Dump(out);
  EXPECT_EQ(Lines(out.str()).size(), 33u);
}

}  // namespace
}  // namespace kvt
