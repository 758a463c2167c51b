// The QM230 family's main window: its menus grey what the model lacks, and
// a codeplug taken over sets the channel tables' maximum by model.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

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
  mainWindow->UpdateMenusQm230(false, true, true, true);
  EXPECT_FALSE(Enabled("M_PER_CHANNEL"));
  EXPECT_FALSE(Enabled("M_SQUELCH_20KHZ"));
  EXPECT_TRUE(Enabled("M_PROGRAM_DEFAULT"));
}

// The channel maximum of both tables follows the model and the codeplug's
// size, and the scan lists are offered with the large codeplug only.
TEST_F(MainWindow, Qm230TakingACodeplugOverSetsTheChannelMaximumByModel) {
  struct Case {
    std::uint16_t modelCode;
    bool large;
    std::uint16_t maximum;
  };
  const Case cases[] = {
      {0x0801, true, 64},   // a large codeplug of an ordinary model
      {0x0801, false, 16},  // small: the table's own maximum
      {0x0809, false, 12},  // 2057
      {0x080B, false, 12},  // 2059
      {0x0809, true, 64},   // the large codeplug's rule comes second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.modelCode << (c.large ? " large" : " small"));
    QM230_CODEPLUG_PLAN plan;
    plan.large = c.large;
    plan.modelCode = c.modelCode;
    // Channels outside the 300 MHz models' band: the question is answered OK.
    boxes.Answer(true);
    LoadQm230Codeplug(plan);
    EXPECT_EQ(workingCodeplug.personality.channelTable->MaximumSize(), c.maximum);
    EXPECT_EQ(savedCodeplug.personality.channelTable->MaximumSize(), c.maximum);
    EXPECT_EQ(Enabled("M_SCAN"), c.large);
    EXPECT_TRUE(Enabled("M_PER_CHANNEL"));
  }
}

// A new codeplug rebuilds the scan lists an open scan window edits, and the
// two part reads replace the codeplug as a read does: all wait for the
// editing windows to be closed.
TEST_F(MainWindow, Qm230EditingWindowRefusesANewCodeplugAndThePartReads) {
  UseStandIn(kCommandScan);
  for (EVENT_TYPE command : {kCommandFileNew, kCommandRadioRead2, kCommandRadioRead3}) UseStandIn(command);
  Post(kCommandScan);
  ASSERT_TRUE(mainWindow->AnyEditingWindowOpen());
  const int created = StandInWindow::created;
  for (EVENT_TYPE command : {kCommandFileNew, kCommandRadioRead2, kCommandRadioRead3}) {
    boxes.Clear();
    EXPECT_EQ(mainWindow->DispatchCommand(command), 0) << command;
    ASSERT_EQ(boxes.Boxes().size(), 1u) << command;
    EXPECT_EQ(boxes.Boxes()[0].text, "Close the editing windows before using this command.");
  }
  EXPECT_EQ(StandInWindow::created, created);
}

// The model flags of the codeplug taken over reach the field binding: a
// model with all six buttons and 12.5 kHz spacing, then one without.
TEST_F(MainWindow, Qm230TakingACodeplugOverSetsTheModelFlags) {
  struct Case {
    std::uint16_t modelCode;
    std::uint16_t flags;
  };
  for (const Case& c : {Case{0x0806, 0x9680}, Case{0x0801, 0x9000}}) {
    SCOPED_TRACE(c.modelCode);
    QM230_CODEPLUG_PLAN plan;
    plan.modelCode = c.modelCode;
    LoadQm230Codeplug(plan);
    EXPECT_EQ(modelFlags, c.flags);
    EXPECT_EQ(modelFeatureMask, static_cast<std::uint32_t>(c.flags) << 16);
  }
}

}  // namespace
}  // namespace kvt::test
