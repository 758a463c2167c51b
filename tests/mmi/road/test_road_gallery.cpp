// Pictures of the main road's windows for the gallery (a person looks at
// them): the log with the findings of an empty codeplug, the radio
// information, the save dialog and the serial-number window, and the write
// progress.

#include <gtest/gtest.h>

#include <QTimer>

#include "mmi/frame/commands.h"
#include "mmi/road/c_radio.h"
#include "tests/mmi/road/road_fixture.h"

#if defined(KVT_VARIANT_KVTW)
#include "tests/sim/demo_radio.h"
#endif

namespace kvt::test {
namespace {

using RoadGallery = RoadTest;

TEST_F(RoadGallery, WindowsOfTheMainRoad) {
  // An empty codeplug has findings enough to fill the log.
  workingCodeplug.Clear();
  Post(kCommandLog);
  UIW_WINDOW* log = Open(kCommandLog);
  ASSERT_NE(log, nullptr);
  if constexpr (kIsKvtw) {
    EXPECT_FALSE(EntryTexts(log, "WFI_LOG").empty());
  }
  SaveWindowPicture(log, "log_with_findings");
  ClickIn(log, "BTN_OK");

  Post(kCommandRadioInfo);
  UIW_WINDOW* info = Open(kCommandRadioInfo);
  ASSERT_NE(info, nullptr);
  SaveWindowPicture(info, "radio_information");
  ClickIn(info, "BTN_CANCEL");

  Post(kCommandFileSave);
  UIW_WINDOW* save = Front();
  ASSERT_NE(save, nullptr);
  SaveWindowPicture(save, "file_save");
  ClickIn(save, "BTN_CANCEL");

  Post(kCommandProgramDefault);
  UIW_WINDOW* serial = Front();
  ASSERT_NE(serial, nullptr);
  SaveWindowPicture(serial, "serial_number");
  ClickIn(serial, "BTN_CANCEL");
}

#if defined(KVT_VARIANT_KVTW)
TEST_F(RoadGallery, WriteProgress) {
  sim::SetUpDemoRadio(*radio);
  Choose("M_RADIO_READ");
  bool pictured = false;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!C_RADIO_TRANSFER_WINDOW::TransferRunning() || pictured || Front() == nullptr) return;
    if (TextOf(Front(), "WFP_PERCENT_COMPLETE").find("||||||||||||||||||||||||||||||") == std::string::npos)
      return;
    pictured = true;
    SaveWindowPicture(Front(), "radio_write_progress");
  });
  timer.start();
  Post(kCommandRadioWrite);
  timer.stop();
  EXPECT_TRUE(pictured);
}
#endif

}  // namespace
}  // namespace kvt::test
