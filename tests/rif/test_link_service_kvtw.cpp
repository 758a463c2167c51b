// The information flag, a service command of the QM470 family only.

#include <gtest/gtest.h>

#include "tests/rif/service_fixture.h"

namespace kvt::test {
namespace {

TEST_F(Service, TheInformationFlagIsAQm470Command) {
  radio.SetInfoFlag(true);
  EXPECT_EQ(service.ReadInfoFlag(0x0102), 1);
  EXPECT_EQ(LastRequest(), WithCheck({0xF4, 0x23, 0x08, 0x01, 0x02}));
  radio.SetInfoFlag(false);
  EXPECT_EQ(service.ReadInfoFlag(0), 0);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace kvt::test
