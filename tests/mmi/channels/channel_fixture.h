#pragma once
// ChannelNotebookTest: the main screen with a QM470-family codeplug of a
// chosen radio type, channel count and image state loaded as a file load
// hands it over, and the channel notebook opened from its menu item; helpers
// that turn its pages and read the channels' bytes in both codeplugs.

#include <QTabWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "dm/c_nbx_co.h"
#include "mmi/channels/w_chan.h"
#include "mmi/frame/commands.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {

struct NOTEBOOK_PLAN {
  std::int16_t radioType = 4;
  std::uint16_t channels = 3;
  std::uint16_t imageState = 1;
  std::uint16_t signallingSystems = 2;
  std::uint16_t callListEntries = 1;
};

class ChannelNotebookTest : public RoadTest {
protected:
  // Loads the codeplug (edit: changes to its bytes first) as a file load
  // hands it over, with nothing modified and no box shown yet.
  void LoadPlan(const NOTEBOOK_PLAN& plan = {}, const std::function<void(IMAGE&)>& edit = nullptr) {
    IMAGE_PLAN layout;
    layout.radioType = plan.radioType;
    layout.channels = plan.channels;
    layout.signallingSystems = plan.signallingSystems;
    layout.callListEntries = plan.callListEntries;
    image = std::make_unique<IMAGE>(layout);
    if (plan.imageState == 2) image->Bytes()[467] = 0x00;
    if (edit) edit(*image);
    LoadImage(savedCodeplug, workingCodeplug, image->Bytes(), plan.radioType);
    workingCodeplug.UpdateChecksums();
    savedCodeplug.CopyFrom(workingCodeplug);
    mainWindow->AcceptCodeplug(2, "bench.per");
    Settle();
    boxes.Clear();
    mainWindow->modified = 0;
  }

  // Loads the codeplug as LoadPlan does and opens the notebook from the menu.
  C_PER_CHANNEL_WINDOW* OpenNotebook(const NOTEBOOK_PLAN& plan = {},
                                     const std::function<void(IMAGE&)>& edit = nullptr) {
    LoadPlan(plan, edit);
    Choose("M_PER_CHANNEL");
    notebook = dynamic_cast<C_PER_CHANNEL_WINDOW*>(Open(kCommandPerChannel));
    return notebook;
  }

  QTabWidget* Tabs() const {
    UI_WINDOW_OBJECT* book = In(notebook, "WFI_CHAN_NOTEBOOK");
    return book != nullptr ? qobject_cast<QTabWidget*>(book->Peer()) : nullptr;
  }
  // Turns to the page as the user picks its tab.
  void TurnTo(int index) {
    QTabWidget* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(index);
    Settle();
  }
  int PageOf(const char* id) const {
    static const char* const pages[] = {"PG_SWITCHES",  "PG_TX_RX",     "PG_SQUELCH", "PG_DISPLAY",
                                        "PG_V5_ENCODE", "PG_V5_DECODE", "PG_TONE_KQ", "PG_SIGNALLING"};
    for (UI_WINDOW_OBJECT* at = In(notebook, id); at != nullptr; at = at->Parent()) {
      for (int i = 0; i < 8; ++i) {
        if (std::string(at->StringId()) == pages[i]) {
          return Tabs() != nullptr ? Tabs()->indexOf(at->Peer()) : -1;
        }
      }
    }
    return -1;
  }
  // Shows the field's page first, as a user would.
  void Reach(const char* id) {
    const int page = PageOf(id);
    if (page >= 0) TurnTo(page);
  }
  void ClickField(const char* id) {
    Reach(id);
    ClickIn(notebook, id);
  }
  void ChooseIn(const char* id, const std::string& text) {
    Reach(id);
    ChooseEntry(notebook, id, text);
  }
  void TypeIn(const char* id, const std::string& text) {
    Reach(id);
    TypeInto(notebook, id, text);
  }
  void Ok() { ClickIn(notebook, "BTN_OK"); }
  void Cancel() { ClickIn(notebook, "BTN_CANCEL"); }
  // The current entry's text of a list.
  std::string Chosen(const char* id) const {
    UI_WINDOW_OBJECT* list = In(notebook, id);
    return list != nullptr && list->Current() != nullptr ? list->Current()->Text() : std::string("<none>");
  }
  bool Ticked(const char* id) const {
    UI_WINDOW_OBJECT* box = In(notebook, id);
    return box != nullptr && (box->Status() & kStatusSelected) != 0;
  }
  // The bytes of channel n in the saved or the working codeplug.
  std::vector<std::uint8_t> ChannelBytes(bool saved, std::uint16_t n) const {
    const std::vector<std::uint8_t> all = saved ? SavedBytes() : WorkingBytes();
    const auto at = all.begin() + static_cast<std::ptrdiff_t>(image->Channel(n));
    return {at, at + image->ChannelSize()};
  }
  std::string ShownChannel() const { return TextOf(notebook, "WFI_CHAN_1_INT"); }

  std::unique_ptr<IMAGE> image;
  C_PER_CHANNEL_WINDOW* notebook = nullptr;
};

}  // namespace kvt::test
