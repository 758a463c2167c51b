#include <gtest/gtest.h>

#include <fstream>

#include "tests/mmi/printing/printout_fixture.h"

namespace kvt::test {
namespace {

using PrintoutSignalling = PrintoutTest;

TEST_F(PrintoutSignalling, Scratch) {
  for (std::int16_t type = 1; type <= 4; ++type) {
    LoadPlan(type, 3);
    const std::string text = PrintToText(kPrintFullReport, "Bench codeplug.");
    std::ofstream("/tmp/ps/type" + std::to_string(type) + ".txt") << text;
  }
  EXPECT_TRUE(audits.empty()) << ::testing::PrintToString(audits);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

}  // namespace
}  // namespace kvt::test
