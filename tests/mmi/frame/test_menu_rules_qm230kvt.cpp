// The QM230 family's menu rules on a model of the main window's menus.

#include <gtest/gtest.h>

#include <vector>

#include "mmi/frame/menu_rules.h"
#include "tests/mmi/frame/menu_model.h"

namespace kvt {
namespace {

using test::MenuModel;

class Qm230MenuRules : public ::testing::Test {};

TEST_F(Qm230MenuRules, ConditionsOfTheFlaggedItems) {
  struct Case {
    bool present, scan, wide, m300;
  };
  // The first row sets every flag without a codeplug, so presence has to win over them all. The
  // last one switches off the wide spacing alone, which parts the 20 kHz items from the scan and
  // 300 items.
  for (const Case& c : std::vector<Case>{{false, true, true, true},
                                         {true, false, false, false},
                                         {true, true, true, true},
                                         {true, true, false, true}}) {
    // No menus are laid out, because only the disabled ids are looked at.
    MenuModel model;
    model.Apply(MenuPlanQm230(c.present, c.scan, c.wide, c.m300));
    auto on = [&](const char* item) { return !model.disabled.count(item); };
    EXPECT_EQ(on("M_PER_CHANNEL"), c.present);
    EXPECT_EQ(on("M_SCAN"), c.present && c.scan);
    EXPECT_EQ(on("M_BIAS_VOLTAGE_300"), c.present && c.m300);
    for (const char* item : {"M_DEVIATION_LIMIT_20KHZ", "M_MODULATION_BALANCE_20KHZ", "M_SQUELCH_20KHZ"}) {
      EXPECT_EQ(on(item), c.present && c.wide) << item;
    }
    EXPECT_EQ(on("TBB_DELETE_CHANNEL"), c.present);
    EXPECT_TRUE(on("M_PROGRAM_DEFAULT"));
    EXPECT_TRUE(on("WFM_TX_ALIGN"));
  }
}

// The model flags by model row: the word at byte 6, the option and variant
// words, the spacing.
TEST_F(Qm230MenuRules, ModelFlagsByRow) {
  struct Case {
    const char* model;
    std::uint16_t flags;
  };
  // The values add up: with 0x9000 as the base, the B row adds 0x0600 and the 0212 row 0x0080,
  // giving 0x9680 for both together.
  for (const Case& c : std::vector<Case>{{"QM230-B0220A00", 0x9000},
                                         {"QM230-B0220B00", 0x9600},
                                         {"QM230-B0212A00", 0x9080},
                                         {"QM230-B0212B00", 0x9680},
                                         {"", 0x8800}}) {
    EXPECT_EQ(ModelFlagsQm230(FindModelByNumber(c.model)), c.flags) << c.model;
  }
  // Works on a copy, so the model table stays as it is. The two changes turn 0x9000 into 0x8A00:
  // 0x1000 goes, and 0x0800 and 0x0200 come in.
  MODEL_ROW optionOnly = FindModelByNumber("QM230-B0220A00");
  optionOnly.option = 1;
  optionOnly.matchFirst12 = 0;
  EXPECT_EQ(ModelFlagsQm230(optionOnly), 0x8A00);
}

}  // namespace
}  // namespace kvt
