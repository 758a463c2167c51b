// The alias characters of a channel, the table of each program.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dm/channel.h"
#include "dm/layout.h"
#include "tests/dm/dm_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

TEST(ChannelAlias, TableOfThisProgram) {
  const std::string expected = Pick<const char*>("0123456789G-AbCd", "0123456789ACEFH ");
  std::string shown;
  for (std::uint32_t code = 0; code < 16; ++code) shown += AliasCharacter(code);
  EXPECT_EQ(shown, expected);
  // The way back needs a table without repeats and minds the case: in the table with 'b' at 13,
  // 'B' has no code and gives -1.
  for (std::uint32_t code = 0; code < 16; ++code) EXPECT_EQ(AliasCode(expected[code]), code);
  // A search that ran on to the string's terminator would give 16 here.
  EXPECT_EQ(AliasCode('\0'), -1);
  EXPECT_EQ(AliasCode(Pick('B', 'b')), -1);
  EXPECT_EQ(AliasCharacter(16), '?');
}

}  // namespace
}  // namespace kvt
