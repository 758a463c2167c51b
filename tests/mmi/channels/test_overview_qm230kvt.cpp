// The channel overview of the QM230 family, over its channel table: what a
// row shows, a chosen mode stored without the KQ/DKQ question, OK and Cancel.

#include <gtest/gtest.h>

#include <QTableWidget>

#include <string>

#include "dm/c_nbx_co.h"
#include "kit/table.h"
#include "mmi/channels/overview_window.h"
#include "mmi/frame/commands.h"
#include "qm230/dm/chan_tab.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {
namespace {

// Edits go through the window, and the results are read from the elements of channel 2 in the
// working and saved codeplugs instead of from raw bytes.
class Qm230Overview : public RoadTest {
protected:
  static C_CHANNEL_RECORD_QM230* Channel(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t n) {
    return codeplug.personality.channelTable->Record(n);
  }
  static std::int32_t Value(C_CODEPLUG_ELEMENT& element) {
    // The -1 is none of the values expected here, so a Get that leaves v alone fails the
    // comparison.
    std::int32_t v = -1;
    element.Get(v);
    return v;
  }
  C_OVERVIEW_WINDOW* OpenOverview() {
    LoadQm230Codeplug({.channels = 3});
    C_CHANNEL_RECORD_QM230* channel = Channel(workingCodeplug, 2);
    channel->TxDKQMode.Set(1);
    channel->TxDKQCode.Set(1200);
    channel->RxDKQMode.Set(2);
    channel->RxDKQCode.Set(0x13);
    // Both codeplugs must start with the same channel 2, since Cancel is expected to restore mode
    // 2 and code 0x13. The modified count and the boxes are cleared afterwards, so that the tests
    // count from the opening of the window.
    savedCodeplug.CopyFrom(workingCodeplug);
    mainWindow->modified = 0;
    boxes.Clear();
    Choose("M_OVERVIEW");
    overview = dynamic_cast<C_OVERVIEW_WINDOW*>(Open(kCommandOverview));
    return overview;
  }
  // Does not check for a null overview, so OpenOverview has to be asserted first.
  QTableWidget* View() const { return qobject_cast<QTableWidget*>(overview->table->Peer()); }

  C_OVERVIEW_WINDOW* overview = nullptr;
};

TEST_F(Qm230Overview, RowsShowTheTableAndAChosenModeIsStored) {
  ASSERT_NE(OpenOverview(), nullptr);
  ASSERT_EQ(View()->rowCount(), 3);
  // Columns 1 and 2 hold the TX mode and code, column 5 the RX code: 1200 / 12 is 100.0, and 0x13
  // in octal is 023.
  EXPECT_EQ(View()->item(1, 1)->text().toStdString(), "KQ");
  EXPECT_EQ(View()->item(1, 2)->text().toStdString(), "100.0");
  EXPECT_EQ(View()->item(1, 5)->text().toStdString(), "023");
  View()->setCurrentCell(1, 0);
  Settle();
  // DKQ against the KQ of the other side: this program does not ask.
  ChooseEntry(overview, "WFI_OVERVIEW_ENCODE_KQ_CODE", "DKQ");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(Value(Channel(workingCodeplug, 2)->TxDKQMode), 2);
  ClickIn(overview, "BTN_OK");
  EXPECT_EQ(Open(kCommandOverview), nullptr);
  // The working codeplug already held the mode before OK; the saved one shows that OK committed
  // it.
  EXPECT_EQ(Value(Channel(savedCodeplug, 2)->TxDKQMode), 2);
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(Qm230Overview, CancelTakesEveryChannelBack) {
  ASSERT_NE(OpenOverview(), nullptr);
  View()->setCurrentCell(1, 0);
  Settle();
  ChooseEntry(overview, "WFI_OVERVIEW_DECODE_KQ_CODE", "None");
  View()->setCurrentCell(0, 0);
  Settle();
  // Leaving the row has stored None as mode 0, so the Cancel below must undo a stored change.
  EXPECT_EQ(Value(Channel(workingCodeplug, 2)->RxDKQMode), 0);
  ClickIn(overview, "BTN_CANCEL");
  EXPECT_EQ(Open(kCommandOverview), nullptr);
  EXPECT_EQ(Value(Channel(workingCodeplug, 2)->RxDKQMode), 2);
  EXPECT_EQ(Value(Channel(workingCodeplug, 2)->RxDKQCode), 0x13);
  EXPECT_EQ(mainWindow->modified, 0);
}

}  // namespace
}  // namespace kvt::test
