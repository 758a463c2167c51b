// The QM470 family's main window on codeplugs of each radio type: the menus
// follow the type and the model, a refused personality offers no per-type
// window, and a language switch keeps the codeplug's state.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {
namespace {

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
// A missing id gives -1, which sorts before every real position, so comparing two results proves
// an order only if both ids are known to be present.
std::ptrdiff_t IndexOf(const std::vector<std::string>& ids, const std::string& id) {
  auto at = std::find(ids.begin(), ids.end(), id);
  return at == ids.end() ? -1 : at - ids.begin();
}
// Looks for the part anywhere inside a text, so a test can name the telling words of a box without
// repeating its whole message.
bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

using MainWindow = MainScreenTest;

// ---- Menus by radio type ------------------------------------------------------

TEST_F(MainWindow, MenusFollowTheRadioTypeOfTheLoadedCodeplug) {
  struct Case {
    std::int16_t type;
    bool status, vote, addChannel, rssi, xkdDeviation;
  };
  // Type 1 is the one row with the channel items, where the others have ADD instead. Type 4 alone
  // has voting and the RSSI threshold.
  for (const Case& c : std::vector<Case>{{1, false, false, true, false, false},
                                         {2, false, false, false, false, true},
                                         {3, true, false, false, false, true},
                                         {4, true, true, false, true, true}}) {
    SCOPED_TRACE("radio type " + std::to_string(c.type));
    // The four types are loaded one after another within one test, so a row also shows that the
    // items of the row before have gone. Type 4 comes last and needs M_VOTE_DATA in the menu after
    // three types without it.
    LoadCodeplug(c.type);
    EXPECT_EQ(mainWindow->personalityValid, 1) << testing::PrintToString(BoxTexts());
    const auto edit = Entries("WFM_EDIT");
    EXPECT_EQ(Has(edit, "M_STATUS"), c.status);
    EXPECT_EQ(Has(edit, "M_VOTE_DATA"), c.vote);
    EXPECT_EQ(Has(edit, "M_ADD_CHANNEL"), c.addChannel);
    EXPECT_EQ(Has(edit, "ADD"), !c.addChannel);
    EXPECT_EQ(Has(Entries("WFM_RX_ALIGN"), "M_RSSI_THRESHOLD"), c.rssi);
    EXPECT_EQ(Has(Entries("WFM_TX_ALIGN"), "M_XKD_DEVIATION"), c.xkdDeviation);
    EXPECT_EQ(Has(Entries("TOOL_BAR"), "TBB_ADD_CHANNEL"), c.addChannel);
    // The order is checked only where M_VOTE_DATA belongs. A missing M_VOTE_DATA would give -1 and
    // pass this comparison, but the check of c.vote above has already caught that.
    if (c.vote) {
      EXPECT_LT(IndexOf(edit, "M_VOTE_DATA"), IndexOf(edit, "M_GP_LINES"));
    }
    // Has() would accept a doubled item, so the neighbour of M_VOTE_DATA is counted instead.
    EXPECT_EQ(std::count(edit.begin(), edit.end(), "M_GP_LINES"), 1);
    EXPECT_TRUE(Enabled("M_PER_CHANNEL"));
    EXPECT_NE(mainWindow->ModelText(), "");
    EXPECT_EQ(mainWindow->SourceText(), "bench.per");
  }
}

TEST_F(MainWindow, ClearingAfterALoadGreysTheCodeplugItemsAndDropsTheChannelItems) {
  LoadCodeplug(1);
  // The second load of the same type must not add the channel items again, which the count of one
  // below shows.
  LoadCodeplug(1);
  auto edit = Entries("WFM_EDIT");
  EXPECT_EQ(std::count(edit.begin(), edit.end(), "M_ADD_CHANNEL"), 1);
  // The answer is set before the command, because the question is asked while the command runs.
  boxes.Answer(true);
  Choose("M_CLEAR");
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_TRUE(boxes.Boxes()[0].askOkCancel);
  // The list taken earlier is a copy and does not follow the menu, so it is fetched again after
  // the clearing.
  edit = Entries("WFM_EDIT");
  EXPECT_FALSE(Has(edit, "M_ADD_CHANNEL"));
  EXPECT_FALSE(Has(edit, "M_DELETE_CHANNEL"));
  // These items are checked for being greyed, unlike the channel items above, which have to leave
  // the menu altogether.
  for (const char* id : {"M_FILE_SAVE", "M_PER_CHANNEL", "M_SCAN", "M_LOG", "TBB_WRITE"}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  EXPECT_EQ(mainWindow->ModelText(), "");
}

TEST_F(MainWindow, RefusedPersonalityOffersNoPerTypeWindow) {
  IMAGE_PLAN plan;
  plan.radioType = 3;
  IMAGE image(plan);
  // A channel frequency outside every band: the personality does not pass.
  image.ChannelFrequencies(1, 10'000'000, 10'000'000);
  LoadImage(savedCodeplug, workingCodeplug, image.Bytes(), 3);
  workingCodeplug.UpdateChecksums();
  // The copy comes after the checksums are updated, so that both codeplugs carry the same ones.
  savedCodeplug.CopyFrom(workingCodeplug);
  boxes.Answer(false);  // Cancel to "go on all the same?"
  mainWindow->AcceptCodeplug(2, "bad.per");
  Settle();
  EXPECT_EQ(mainWindow->personalityValid, 0);
  EXPECT_TRUE(Contains(BoxTexts(), "not valid"));
  // Items of type 3 stand here beside M_PER_CHANNEL, which the accepted types offer too: a refusal
  // greys both kinds.
  for (const char* id : {"M_XKD_RADIO_WIDE", "M_STATUS", "M_SIGNALLING", "ADD", "DELETE", "M_PER_CHANNEL"}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
}

TEST_F(MainWindow, TwentyKilohertzItemFollowsTheModelSpacing) {
  LoadCodeplug(2);
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(0x0701));
  // The expected state is worked out from the model's row, so it moves with the table: 20000
  // enables the item, while 12500 would grey it.
  EXPECT_EQ(Enabled("M_SQUELCH_20KHZ"), row.channelSpacing == 20000);
}

// ---- Dispatcher ----------------------------------------------------------------------

TEST_F(MainWindow, FailedPerChannelWindowLeavesTheOverviewItemEnabled) {
  LoadCodeplug(1);
  UseStandIn(kCommandPerChannel);
  // The failure covers a single opening: the second Post below opens its window without the flag
  // being reset.
  StandInWindow::failNext = true;
  Post(kCommandPerChannel);
  // A failed opening must leave neither a window in the table nor a greyed overview, since no
  // window would then close to enable the item again.
  EXPECT_EQ(FindWindowByCommand(kCommandPerChannel)->openWindow, nullptr);
  EXPECT_TRUE(Enabled("M_OVERVIEW"));
  // Opened for real, it greys the overview until it closes.
  Post(kCommandPerChannel);
  ASSERT_NE(FindWindowByCommand(kCommandPerChannel)->openWindow, nullptr);
  EXPECT_FALSE(Enabled("M_OVERVIEW"));
  UI_EVENT cancel(EVT_CANCEL);
  FindWindowByCommand(kCommandPerChannel)->openWindow->Event(cancel);
  Settle();
  EXPECT_TRUE(Enabled("M_OVERVIEW"));
}

// ---- Language -------------------------------------------------------------------------------

TEST_F(MainWindow, LanguageSwitchKeepsPlaceAndCodeplugState) {
  LoadCodeplug(2);
  // Marked by hand, so that the check after the switch can see the mark carried over.
  mainWindow->modified = 1;
  const std::string model = mainWindow->ModelText();
  // Kept for comparing addresses after the switch. Region and status are read through it
  // beforehand, while it is still the current window.
  C_MAIN_WINDOW* before = mainWindow;
  // The main window starts maximised; the new one takes its place and that state.
  const UI_REGION place = before->Region();
  const std::uint16_t maximised = before->Status() & kStatusMaximized;
  // Without this, the later comparison of the maximised state could pass as 0 against 0.
  EXPECT_NE(maximised, 0);
  // No screen file for "de": the program goes on in English and says so.
  ASSERT_TRUE(C_MAIN_WINDOW::SwitchLanguage("de"));
  Settle();
  EXPECT_NE(mainWindow, before);
  EXPECT_TRUE(Contains(BoxTexts(), "goes on in English"));
  EXPECT_EQ(mainWindow->Region(), place);
  EXPECT_EQ(mainWindow->Status() & kStatusMaximized, maximised);
  EXPECT_EQ(mainWindow->modified, 1);
  EXPECT_EQ(mainWindow->personalityValid, 1);
  EXPECT_EQ(mainWindow->ModelText(), model);
  EXPECT_EQ(mainWindow->SourceText(), "bench.per");
  EXPECT_TRUE(Enabled("M_PER_CHANNEL"));
  // ADD belongs to type 2, so the new window's menus have to follow the loaded type again.
  EXPECT_TRUE(Has(Entries("WFM_EDIT"), "ADD"));
}

}  // namespace
}  // namespace kvt::test
