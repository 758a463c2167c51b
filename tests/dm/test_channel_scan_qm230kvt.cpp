// The second model's scan block: the same fields at its own addresses, and
// no rules of its own.

#include <gtest/gtest.h>

#include <vector>

#include "tests/dm/scan_fixture.h"

namespace kvt {
namespace {

using test::ScanCodeplug;

TEST(ScanSecondModel, NoRulesOfItsOwn) {
  ScanCodeplug codeplug(2);
  codeplug.scan.ScanTxMode.Set(1);
  codeplug.scan.PriorityChannel.Set(50);
  codeplug.scan.IncludeCurrentChannel.Set(0);
  codeplug.List({40});
  EXPECT_EQ(codeplug.Check(1), std::vector<std::int16_t>{});
  EXPECT_EQ(kScanConfigurationA, 244);
  EXPECT_EQ(kScanConfigurationB, 265);
}

}  // namespace
}  // namespace kvt
