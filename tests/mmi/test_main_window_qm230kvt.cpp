// The QM230 family's main window: its menus grey what the model lacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mmi/c_main.h"
#include "tests/mmi/main_screen_fixture.h"

namespace kvt::test {
namespace {

// Calls UpdateMenusQm230 directly with two sets of flags and reads the menus back in two ways:
// Enabled for items that stay in place but turn grey, and Has over Entries for items that are left
// out of a menu altogether.
bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

using MainWindow = MainScreenTest;

TEST_F(MainWindow, Qm230MenusGreyWhatTheModelLacks) {
  mainWindow->UpdateMenusQm230(true, false, false, true);
  for (const char* id : {"M_PER_CHANNEL", "M_ADD_CHANNEL", "TBB_DELETE_CHANNEL", "M_BIAS_VOLTAGE_300", "M_LOG"}) {
    EXPECT_TRUE(Enabled(id)) << id;
  }
  for (const char* id : {"M_SCAN", "M_DEVIATION_LIMIT_20KHZ", "M_MODULATION_BALANCE_20KHZ", "M_SQUELCH_20KHZ"}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  const auto tx = Entries("WFM_TX_ALIGN");
  EXPECT_FALSE(Has(tx, "M_REFERENCE_DEVIATION"));
  EXPECT_FALSE(Has(tx, "M_CONTROL_VOLTAGE_LIMIT"));
  EXPECT_TRUE(Has(tx, "M_REFERENCE_DEVIATION_2"));
  // The other three flags are all true here, so the grey items show that a false first flag
  // outweighs them.
  mainWindow->UpdateMenusQm230(false, true, true, true);
  EXPECT_FALSE(Enabled("M_PER_CHANNEL"));
  EXPECT_FALSE(Enabled("M_SQUELCH_20KHZ"));
  EXPECT_TRUE(Enabled("M_PROGRAM_DEFAULT"));
}

}  // namespace
}  // namespace kvt::test
