// Pictures of the printing windows for the gallery (a person looks at them):
// the print dialog with a file chosen and a comment typed.

#include <gtest/gtest.h>

#include "mmi/frame/commands.h"
#include "tests/mmi/road/road_fixture.h"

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

}  // namespace
}  // namespace kvt::test
