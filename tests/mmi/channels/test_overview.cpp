// The channel overview as a technician uses it: what each row shows of the
// channel's bytes, what leaving a row and Enter store, the KQ/DKQ question,
// and the commit and undo of every channel.

#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "kit/table.h"
#include "mmi/channels/overview_window.h"
#include "mmi/frame/c_help.h"
#include "tests/mmi/channels/channel_fixture.h"

namespace kvt::test {
namespace {

// The squelch words of a channel: TX at bytes 10-11, RX at 12-13, the mode
// in bits 13-12 and the code in the low twelve bits.
constexpr std::uint16_t kTxSquelch = 10;
// Both offsets count from the start of the channel record; OpenOverview writes there and
// WorkingWord reads there.
constexpr std::uint16_t kRxSquelch = 12;

// Word(1, 1200) gives 0x14B0. The code must stay below 4096, or its upper bits would run into the
// mode and turn one case into another.
std::uint16_t Word(std::uint16_t mode, std::uint16_t code) {
  return static_cast<std::uint16_t>(mode << 12 | code);
}

// OpenOverview loads a fresh codeplug and opens the window, ToRow and the fixture's input helpers
// act on it, and Cell and WorkingWord read back what is shown and what is stored. The window must
// be open before ToRow, Cell, Ok or Cancel is used.
class OverviewTest : public ChannelNotebookTest {
protected:
  // Loads a codeplug whose channel 2 has the given squelch words and opens
  // the overview from its menu item.
  C_OVERVIEW_WINDOW* OpenOverview(std::uint16_t tx, std::uint16_t rx, std::int16_t type = 4,
                                  std::uint16_t channels = 3) {
    LoadPlan({.radioType = type, .channels = channels}, [&](IMAGE& bytes) {
      bytes.Word(bytes.Channel(2) + kTxSquelch, tx);
      bytes.Word(bytes.Channel(2) + kRxSquelch, rx);
      bytes.ChannelFrequencies(2, 446'010'000, 456'025'000);
    });
    Choose("M_OVERVIEW");
    // The cast gives null when no overview opened, so tests assert the result before they touch
    // the table.
    overview = dynamic_cast<C_OVERVIEW_WINDOW*>(Open(kCommandOverview));
    return overview;
  }
  // Null when there is no window, no table or a peer of another class, so that ToRow can fail with
  // a message instead of crashing.
  QTableWidget* View() const {
    return overview != nullptr && overview->table != nullptr ? qobject_cast<QTableWidget*>(overview->table->Peer())
                                                             : nullptr;
  }
  // The user clicks a cell of the row (0-based).
  void ToRow(int row) {
    ASSERT_NE(View(), nullptr);
    View()->setCurrentCell(row, 0);
    Settle();
  }
  // The text a row shows in a column, captured or, for the current row, in
  // the template's field.
  std::string Cell(int row, const char* id) const {
    // The current row is edited in the template's fields, so its text is read there; the other
    // rows are read from the table items. The order of the names below is the column order of the
    // table.
    if (overview->table->CurrentRecord() == row) return TextOf(overview, id);
    const char* const columns[] = {"WFI_OVERVIEW_TX_FREQ",        "WFI_OVERVIEW_ENCODE_KQ_CODE",
                                   "WFI_OVERVIEW_ENCODE_KQ_FREQ", "WFI_OVERVIEW_RX_FREQ",
                                   "WFI_OVERVIEW_DECODE_KQ_CODE", "WFI_OVERVIEW_DECODE_KQ_FREQ"};
    for (int c = 0; c < 6; ++c) {
      if (std::string(columns[c]) == id && View()->item(row, c) != nullptr) {
        return View()->item(row, c)->text().toStdString();
      }
    }
    // Differs from the \"None\" that a row without squelch shows, so a wrong id or an absent item
    // cannot pass for an empty squelch.
    return "<none>";
  }
  std::uint16_t WorkingWord(std::uint16_t channel, std::uint16_t at) const {
    const std::vector<std::uint8_t> bytes = ChannelBytes(false, channel);
    // The high byte comes first: bytes 0x14 and 0xB0 make 0x14B0. A record too short for the
    // offset throws in at() rather than giving a stray value.
    return static_cast<std::uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1u));
  }
  void Ok() { ClickIn(overview, "BTN_OK"); }
  void Cancel() { ClickIn(overview, "BTN_CANCEL"); }

  // Nothing here resets it when the window closes, so it is to be used between OpenOverview and
  // the OK or Cancel that ends that round.
  C_OVERVIEW_WINDOW* overview = nullptr;
};

TEST_F(OverviewTest, RowsShowTheChannelsSquelchAndFrequencies) {
  struct Case {
    const char* what;
    std::uint16_t tx, rx;
    const char *txMode, *txCode, *rxMode, *rxCode;
  };
  // A KQ code is twelve times the tone, so 1200 shows as 100.0 and 3060 as 255.0. A DKQ code shows
  // as three octal digits: 0x13 is 19, or 2 * 8 + 3, and shows as 023, while 0x1EC is 492 and
  // shows as 754.
  const Case cases[] = {
      {"KQ 100.0 Hz and DKQ 023", Word(1, 1200), Word(2, 0x13), "KQ", "100.0", "DKQ", "023"},
      {"none and inverted DKQ 754", Word(0, 0), Word(3, 0x1EC), "None", "0.0", "DKQ inv.", "754"},
      {"a code outside the DKQ table shows as 023", Word(2, 0x1FF), Word(1, 3060), "DKQ", "023", "KQ", "255.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(OpenOverview(c.tx, c.rx), nullptr);
    ASSERT_EQ(View()->rowCount(), 3);
    // Rows count from 0 and channels from 1, so channel 2, the one OpenOverview fills, is row 1.
    EXPECT_EQ(View()->verticalHeaderItem(1)->text().toStdString(), "2");
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_ENCODE_KQ_CODE"), c.txMode);
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_ENCODE_KQ_FREQ"), c.txCode);
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_DECODE_KQ_CODE"), c.rxMode);
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_DECODE_KQ_FREQ"), c.rxCode);
    // Ten characters hold three digits, the point and six decimals; whatever the field shows after
    // them is not compared.
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_TX_FREQ").substr(0, 10), "446.010000");
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_RX_FREQ").substr(0, 10), "456.025000");
    // The same when the row is the current one, in the real fields.
    ToRow(1);
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_ENCODE_KQ_FREQ"), c.txCode);
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_DECODE_KQ_FREQ"), c.rxCode);
    Cancel();
  }
}

TEST_F(OverviewTest, LeavingARowOrEnterStoresWhatWasTyped) {
  struct Case {
    const char* what;
    std::uint16_t tx;
    const char* typed;
    bool enter;
    std::uint16_t stored;
    const char* shownAfter;
  };
  // The limits are held in tone, not in code: 300 becomes 255.0 and is stored as 255 * 12 = 3060,
  // and 10 becomes 65.0, stored as 780. For DKQ the typed digits are octal, so 754 is stored as
  // 0x1EC, and a refused code leaves the stored word as it was.
  const Case cases[] = {
      {"a KQ tone above 255 Hz is held at 255.0", Word(1, 1200), "300", false, Word(1, 3060), "255.0"},
      {"a KQ tone below 65 Hz is held at 65.0", Word(1, 1200), "10", true, Word(1, 780), "65.0"},
      {"a DKQ code of the table", Word(2, 0x13), "754", false, Word(2, 0x1EC), "754"},
      {"Enter stores a DKQ code", Word(2, 0x13), "754", true, Word(2, 0x1EC), "754"},
      // 089 is no octal code: its digits would run into each other.
      {"a DKQ code outside the table keeps the old code", Word(2, 0x13), "089", true, Word(2, 0x13), "023"},
      {"left with a code outside the table", Word(2, 0x13), "089", false, Word(2, 0x13), "023"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(OpenOverview(c.tx, Word(0, 0)), nullptr);
    ToRow(1);
    TypeInto(overview, "WFI_OVERVIEW_ENCODE_KQ_FREQ", c.typed);
    // With Enter the word must be stored while the row is still current, so it is checked before
    // ToRow(2) could store it by leaving the row.
    if (c.enter) {
      EnterIn(overview, "WFI_OVERVIEW_ENCODE_KQ_FREQ");
      EXPECT_EQ(WorkingWord(2, kTxSquelch), c.stored);
      EXPECT_EQ(Cell(1, "WFI_OVERVIEW_ENCODE_KQ_FREQ"), c.shownAfter);
    }
    ToRow(2);
    EXPECT_EQ(WorkingWord(2, kTxSquelch), c.stored);
    // Row 1 is no longer current, so this reads the table item and proves that the captured text
    // was renewed along with the bytes.
    EXPECT_EQ(Cell(1, "WFI_OVERVIEW_ENCODE_KQ_FREQ"), c.shownAfter);
    Cancel();
  }
}

TEST_F(OverviewTest, AChosenModeIsStoredAndTheKqDkqConflictAsked) {
  struct Case {
    const char* what;
    std::uint16_t tx, rx;
    const char* field;
    const char* choice;
    bool asked, answer;
    std::uint16_t txMode, rxMode;
  };
  // The last two columns are the modes expected afterwards. Where KQ is chosen for TX against a
  // DKQ on RX, OK turns RX from 2 into 1, while Cancel puts TX back to 0 and leaves RX at 2.
  const Case cases[] = {
      {"DKQ chosen on a row without squelch", Word(0, 0), Word(0, 0), "WFI_OVERVIEW_DECODE_KQ_CODE", "DKQ", false,
       true, 0, 2},
      {"KQ against DKQ, OK: the other side follows", Word(0, 0), Word(2, 0x13), "WFI_OVERVIEW_ENCODE_KQ_CODE",
       "KQ", true, true, 1, 1},
      {"KQ against DKQ, Cancel: the row as stored", Word(0, 0), Word(2, 0x13), "WFI_OVERVIEW_ENCODE_KQ_CODE", "KQ",
       true, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(OpenOverview(c.tx, c.rx), nullptr);
    ToRow(1);
    // The answer has to be waiting before the entry is chosen, because the question comes up
    // during that choice.
    if (c.asked) boxes.Answer(c.answer);
    ChooseEntry(overview, c.field, c.choice);
    Settle();
    EXPECT_EQ(Shown(275), c.asked);
    EXPECT_EQ(WorkingWord(2, kTxSquelch) >> 12, c.txMode);
    EXPECT_EQ(WorkingWord(2, kRxSquelch) >> 12, c.rxMode);
    // Leaving the row stores it once more, which must neither change the modes again nor bring
    // back a choice that was cancelled.
    ToRow(0);
    EXPECT_EQ(WorkingWord(2, kTxSquelch) >> 12, c.txMode);
    EXPECT_EQ(WorkingWord(2, kRxSquelch) >> 12, c.rxMode);
    Cancel();
    // Shown looks at the boxes collected so far, so a question left over from this case would
    // count for the next one.
    boxes.Clear();
  }
}

TEST_F(OverviewTest, OkCommitsEveryChannelAndCancelTakesThemBack) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_NE(OpenOverview(Word(1, 1200), Word(0, 0)), nullptr);
    // Taken from the saved codeplug before any edit, this is what Cancel has to bring the working
    // channel back to.
    const std::vector<std::uint8_t> channelBefore = ChannelBytes(true, 2);
    ToRow(1);
    // A row left, then one typed in and left by OK or Cancel at once.
    ChooseEntry(overview, "WFI_OVERVIEW_DECODE_KQ_CODE", "KQ");
    ToRow(0);
    ToRow(1);
    TypeInto(overview, "WFI_OVERVIEW_ENCODE_KQ_FREQ", "123.0");
    if (ok) {
      Ok();
      EXPECT_EQ(Open(kCommandOverview), nullptr);
      // 123.0 was typed and the row not left, so OK itself must store it: 123 * 12 = 1476. The RX
      // mode checked next was stored earlier, when the row was left.
      EXPECT_EQ(WorkingWord(2, kTxSquelch), Word(1, 1476));
      EXPECT_EQ(WorkingWord(2, kRxSquelch) >> 12, 1);
      EXPECT_EQ(mainWindow->modified, 1);
    } else {
      Cancel();
      EXPECT_EQ(Open(kCommandOverview), nullptr);
      EXPECT_EQ(ChannelBytes(false, 2), channelBefore);
      EXPECT_EQ(mainWindow->modified, 0);
    }
    // Both ways out must leave the two codeplugs alike, after OK with the edits in both and after
    // Cancel with them in neither. Channels 1 and 3 are compared too, though they were not edited.
    for (std::uint16_t n = 1; n <= 3; ++n) EXPECT_EQ(ChannelBytes(true, n), ChannelBytes(false, n)) << n;
    EXPECT_TRUE(Enabled("M_PER_CHANNEL"));
  }
}

// OK marks the codeplug as modified without comparing anything. The channel menu item is disabled
// while the overview is open, and the test above sees it enabled again after closing.
TEST_F(OverviewTest, OkWithoutEditsStillSaysTheCodeplugChanged) {
  ASSERT_NE(OpenOverview(Word(0, 0), Word(0, 0), 1), nullptr);
  EXPECT_FALSE(Enabled("M_PER_CHANNEL"));
  Ok();
  EXPECT_EQ(Open(kCommandOverview), nullptr);
  EXPECT_EQ(mainWindow->modified, 1);
}

TEST_F(OverviewTest, F1OnARowFieldShowsItsTopic) {
  // The help window is opened first and kept, so that F1 changes the topic of a window the test
  // already holds.
  mainWindow->OpenHelpWindow();
  auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
  ASSERT_NE(help, nullptr);
  ASSERT_NE(OpenOverview(Word(1, 1200), Word(0, 0)), nullptr);
  ToRow(1);
  for (const auto& [field, title] : {std::pair{"WFI_OVERVIEW_TX_FREQ", "Transmit frequency"},
                                     std::pair{"WFI_OVERVIEW_DECODE_KQ_FREQ", "KQ and DKQ squelch"}}) {
    SCOPED_TRACE(field);
    PressIn(overview, field, Qt::Key_F1);
    EXPECT_EQ(help->TopicTitle(), title);
  }
}

TEST_F(OverviewTest, EscapeIsCancel) {
  ASSERT_NE(OpenOverview(Word(1, 1200), Word(0, 0)), nullptr);
  const std::vector<std::uint8_t> before = ChannelBytes(true, 2);
  ToRow(1);
  TypeInto(overview, "WFI_OVERVIEW_ENCODE_KQ_FREQ", "123.0");
  // Leaving the row stores the typed tone in the working channel, so Escape has a stored edit to
  // take back and not just a field to drop.
  ToRow(0);
  PressIn(overview, nullptr, Qt::Key_Escape);
  EXPECT_EQ(Open(kCommandOverview), nullptr);
  EXPECT_EQ(ChannelBytes(false, 2), before);
  EXPECT_EQ(mainWindow->modified, 0);
}

}  // namespace
}  // namespace kvt::test
