// Pictures of the printing windows for the gallery (a person looks at them):
// the print dialog with a file chosen and a comment typed, and the printout
// window as it stands while a report prints.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kit/wndmgr.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/printout_window.h"
#include "tests/mmi/road/road_fixture.h"
#include "tests/support/fake_printer.h"

namespace kvt::test {
namespace {

using PrintGallery = RoadTest;

TEST_F(PrintGallery, PrintDialog) {
  Post(kCommandPrint);
  UIW_WINDOW* dialog = Front();
  ASSERT_NE(dialog, nullptr);
  ChooseEntry(dialog, "WFI_PRINT_SECTION", "Full report");
  ClickIn(dialog, "WFI_PRINT_TO_FILE");
  TypeInto(dialog, "WFI_PRINT_FILENAME", "workshop/report.pdf");
  In(dialog, "WFI_COMMENT")->SetText("Set up for the depot fleet, channels 1 to 16 checked on the bench.");
  Settle();
  SaveWindowPicture(dialog, "print_dialog");
  ClickIn(dialog, "BTN_CANCEL");
}

// The picture is taken while the report prints, when its printer starts the
// job: the window stands on the screen then, as the user sees it.
class PicturePrinter : public RecordingPrinter {
public:
  PicturePrinter(PrintLog& log, std::function<void()> take) : RecordingPrinter(log), take_(std::move(take)) {}
  int BeginJob(int mode, const char* fileName) override {
    take_();
    return RecordingPrinter::BeginJob(mode, fileName);
  }

private:
  std::function<void()> take_;
};

TEST_F(PrintGallery, PrintoutWindow) {
  LoadCodeplug(2);
  PrinterSeam seam;
  bool taken = false;
  UI_PRINTER::FACTORY recording = UI_PRINTER::SetFactory([&] {
    return std::make_unique<PicturePrinter>(seam.log, [&] {
      UIW_WINDOW* front = app->windowManager->FrontWindow();
      ASSERT_NE(front, nullptr);
      EXPECT_EQ(std::string(front->StringId()), "W_PRINT_PROGRESS");
      SaveWindowPictureNow(front, "printout_window");
      taken = true;
    });
  });
  mainWindow->printSections = 0;
  mainWindow->printFileName.fill('\0');
  Post(EVT_PRINT_START);
  UI_PRINTER::SetFactory(recording);
  EXPECT_TRUE(taken);
  EXPECT_EQ(seam.log.jobs, 1);
}

}  // namespace
}  // namespace kvt::test
