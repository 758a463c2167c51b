// Pictures of the channel notebook for the gallery (a person looks at them):
// every page for radio types 1 and 4, and for an image of state 2, on a
// channel with a KQ tone, a DKQ code and an alias.

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableWidget>

#include <string>

#include "tests/mmi/channels/channel_fixture.h"

namespace kvt::test {
namespace {

using ChannelGallery = ChannelNotebookTest;

TEST_F(ChannelGallery, EveryPage) {
  struct Case {
    const char* name;
    NOTEBOOK_PLAN plan;
  };
  const Case cases[] = {
      {"type1", {.radioType = 1, .channels = 5}},
      {"type4", {.radioType = 4, .channels = 5}},
      {"type4_state2", {.radioType = 4, .channels = 5, .imageState = 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(OpenNotebook(c.plan,
                           [](IMAGE& img) {
                             const std::uint32_t at = img.Channel(2);
                             img.Set(at + 8, {0xCD, 0xB0});   // alias "Ab_"
                             img.Set(at + 10, {0x14, 0xB0});  // TX KQ 100.0 Hz
                             img.Set(at + 12, {0x20, 0x13});  // RX DKQ 023
                             img.ChannelFrequencies(2, 446'012'500, 456'025'000);
                           }),
              nullptr);
    ClickIn(notebook, "WFI_CHAN_1_F");
    for (int page = 0; page < Tabs()->count(); ++page) {
      TurnTo(page);
      const std::string title = Tabs()->tabText(page).toStdString();
      SaveWindowPicture(notebook, std::string(c.name) + "_page" + std::to_string(page + 1));
      EXPECT_FALSE(title.empty());
    }
    Cancel();
  }
}

// The overview on 16 channels with every squelch mode, the second row
// current.
TEST_F(ChannelGallery, OverviewOfSixteenChannels) {
  LoadPlan({.radioType = 4, .channels = 16}, [](IMAGE& img) {
    for (std::uint16_t n = 1; n <= 16; ++n) {
      const std::uint32_t at = img.Channel(n);
      img.ChannelFrequencies(n, 446'000'000 + n * 25'000u, 456'000'000 + n * 25'000u);
      if (n % 4 == 1) img.Set(at + 10, {0x14, 0xB0});  // TX KQ 100.0 Hz
      if (n % 4 == 2) img.Set(at + 12, {0x20, 0x13});  // RX DKQ 023
      if (n % 4 == 3) img.Set(at + 10, {0x31, 0xEC});  // TX DKQ 754 inverted
    }
  });
  Choose("M_OVERVIEW");
  auto* overview = Open(kCommandOverview);
  ASSERT_NE(overview, nullptr);
  UI_WINDOW_OBJECT* table = In(overview, "WFI_CHAN_TAB");
  ASSERT_NE(table, nullptr);
  auto* view = qobject_cast<QTableWidget*>(table->Peer());
  ASSERT_NE(view, nullptr);
  view->setCurrentCell(1, 0);
  Settle();
  SaveWindowPicture(overview, "overview16");
  Screenshot("overview16_frame");
  ClickIn(overview, "BTN_CANCEL");
}

// The six add and delete dialogs as they open on a codeplug of type 4.
TEST_F(ChannelGallery, AddAndDeleteDialogs) {
  LoadPlan({.radioType = 4, .channels = 16, .signallingSystems = 3, .callListEntries = 2});
  for (const char* item : {"M_ADD_CHANNELS", "M_DELETE_CHANNELS", "M_ADD_SIGNALLING", "M_DELETE_SIGNALLING",
                           "M_ADD_CALL_LIST", "M_DELETE_CALL_LIST"}) {
    SCOPED_TRACE(item);
    Choose(item);
    UIW_WINDOW* dialog = Front();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(In(dialog, "BTN_CANCEL"), nullptr);
    SaveWindowPicture(dialog, dialog->StringId());
    ClickIn(dialog, "BTN_CANCEL");
  }
}

}  // namespace
}  // namespace kvt::test
