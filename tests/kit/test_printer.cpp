// The printer object: the page model the printouts count on, on the real
// Qt printer writing a PDF, and the seam that puts a recording printer in
// its place.

#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/printer.h"
#include "resfile/datafile.h"
#include "tests/support/fake_printer.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {
namespace {

class Printer : public KitFixture {};

// Counts the page objects of a PDF ("/Type /Page", not "/Pages").
int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string pdf = bytes.str();
  if (pdf.rfind("%PDF", 0) != 0) return -1;
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

TEST_F(Printer, PdfJobBreaksPagesWhereThePageModelSays) {
  ScratchFolder scratch;
  const std::filesystem::path pdf = scratch / "print.pdf";
  ::setenv("KVT_PRINT_PDF", pdf.c_str(), 1);
  std::unique_ptr<UI_PRINTER> printer = UI_PRINTER::Create();
  ::unsetenv("KVT_PRINT_PDF");
  ASSERT_TRUE(printer->Installed());
  EXPECT_EQ(printer->PageLength(), 792);
  EXPECT_EQ(printer->CellWidth(), 8);
  printer->SetFont(1, UI_PRINTER_FONT{"", 10, true});
  ASSERT_EQ(printer->BeginJob(0, nullptr), 1);
  const int line = printer->TextHeight("A", 1);
  EXPECT_GE(line, 10) << "a 10-point line is at least 10 units of 1/72 inch";
  EXPECT_LE(line, 23);
  // A printout's loop: lines down the page, a new page when the page is full.
  printer->BeginPage();
  int y = 0;
  int lines = 0;
  const int wanted = 792 / line + 5;  // a little more than one page
  for (int i = 0; i < wanted; ++i) {
    printer->DrawText(0, y, "Channel 1", -1, 1);
    printer->DrawText(40 * printer->CellWidth(), y, "403.000000", -1, 1);
    ++lines;
    y += line;
    if (y >= printer->PageLength()) {
      printer->EndPage();
      printer->BeginPage();
      y = 0;
    }
  }
  printer->EndPage();
  printer->EndJob();
  printer.reset();
  EXPECT_EQ(PdfPages(pdf.string()), 2) << lines << " lines of " << line << " units";
}

TEST_F(Printer, NoDefaultPrinterMeansNotInstalledAndNoJob) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  ::unsetenv("KVT_PRINT_PDF");
  std::unique_ptr<UI_PRINTER> printer = UI_PRINTER::Create();
  EXPECT_FALSE(printer->Installed());
  EXPECT_EQ(printer->BeginJob(0, nullptr), 0);
  printer->DrawText(0, 0, "nothing", -1, 1);  // no job: nothing happens, nothing breaks
  printer->EndJob();
}

TEST_F(Printer, TheSeamPutsARecordingPrinterInPlaceAndGivesTheRealOneBack) {
  {
    PrinterSeam seam;
    std::unique_ptr<UI_PRINTER> printer = UI_PRINTER::Create();
    printer->SetFont(1, UI_PRINTER_FONT{"", 10, true});
    ASSERT_EQ(printer->BeginJob(0, nullptr), 1);
    printer->BeginPage();
    printer->DrawText(0, 0, "Model QM472xx", 11, 1);
    printer->EndPage();
    printer->EndJob();
    ASSERT_EQ(seam.log.pages.size(), 1u);
    EXPECT_EQ(seam.log.pages[0], (std::vector<PrintedText>{{0, 0, "Model QM472", 1}}));
    EXPECT_TRUE(seam.log.fontsSet.at(0).fixedPitch);
  }
  EXPECT_EQ(dynamic_cast<RecordingPrinter*>(UI_PRINTER::Create().get()), nullptr);
}

}  // namespace
}  // namespace kvt::test
