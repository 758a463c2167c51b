// The printout window as the print dialog starts it: the destinations (text
// file byte for byte, PDF, the printer), what each failure says, cancelling,
// the help file, the header, and that printing changes neither codeplug nor
// the window table.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dm/chanpool.h"
#include "dm/rawdata.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/printer.h"
#include "mmi/frame/window_table.h"
#include "mmi/printing/printout_plan.h"
#include "resfile/datafile.h"
#include "tests/mmi/printing/printout_fixture.h"

namespace kvt::test {
namespace {

const std::string kRule(63, '-');
// The kit's style of a check box.
constexpr std::uint8_t kCheckStyle = 1;

std::string Header(const std::string& version, const std::string& commentLines) {
  return kRule + "\n" + "Codeplug report\n" + "QM470 mobile radio programming software\n" + "\n" +
         "                   Model number: QM471-UHF20A00 \n" +
         "                    Serial number: 1234567890 \n" +
         "                         Codeplug version: " + version + "\n" + "\n" + commentLines + kRule + "\n";
}

using Printout = PrintoutTest;

TEST_F(Printout, TheHeaderOfEachRadioTypeWithItsComment) {
  struct Case {
    std::int16_t type;
    std::string comment;
    std::string version;
    std::string commentLines;
  };
  const std::string paragraph =
      "Set up for the depot fleet: every channel was checked on the bench against the site list before it went "
      "out.";
  const std::vector<Case> cases = {
      {1, "", "1.0", ""},
      {2, "One line.", "2.0", "One line.\n"},
      {3, paragraph + "\nSecond paragraph.", "2.1",
       "Set up for the depot fleet: every channel was checked on the bench\n"
       "against the site list before it went out.\n"
       "Second paragraph.\n"},
      {4, "crlf\r\nend", "2.2", "crlf\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LoadPlan(c.type, 0);
    const std::string text = PrintToText(kPrintHeaderAndChannels, c.comment);
    const std::string header = Header(c.version, c.commentLines);
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(text.find('\f'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_FALSE(PrintoutOpen());
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
  }
}

TEST_F(Printout, ThePrinterGetsTheLinesOfTheFileInItsFixedPitchFont) {
  LoadPlan(2, 8);
  const std::string file = PrintToText(kPrintFullReport, "For the printer.");
  PrinterSeam seam;
  Choose(kPrintFullReport, "", "For the printer.");
  RunPrintout();
  EXPECT_EQ(seam.log.jobs, 1);
  EXPECT_FALSE(seam.log.jobOpen);
  ASSERT_EQ(seam.log.fontsSet.size(), 1u);
  EXPECT_EQ(seam.log.fontsSet[0], (UI_PRINTER_FONT{"", 10, true}));
  ASSERT_GT(seam.log.pages.size(), 1u);
  EXPECT_EQ(PrintedLines(seam.log), file);
  for (const auto& page : seam.log.pages) {
    for (const PrintedText& line : page) {
      EXPECT_LT(line.y, UI_PRINTER::kPageLength);
      EXPECT_EQ(line.font, 1);
    }
  }
}

TEST_F(Printout, ANameEndingInPdfIsWrittenAsAPdfFile) {
  LoadPlan(1, 2);
  const std::filesystem::path path = folder / "Report.PDF";
  Choose(kPrintHeaderAndChannels, path.string());
  RunPrintout();
  const std::string pdf = ReadText(path);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(Printout, EachFailureSaysWhyPrintsNothingAndTheWindowCloses) {
  LoadPlan(1, 2);
  struct Case {
    const char* what;
    std::function<void(PrintLog&)> printer;  // null: to a file
    std::string fileName;
    MessageId message;
  };
  const std::vector<Case> cases = {
      {"file not opened", nullptr, (folder / "missing" / "report.txt").string(), 37},
      {"no printer", [](PrintLog& log) { log.installed = false; }, "", 38},
      {"job refused", [](PrintLog& log) { log.jobResult = 0; }, "", 208},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.Clear();
    PrinterSeam seam;
    if (c.printer) c.printer(seam.log);
    Choose(kPrintFullReport, c.fileName);
    RunPrintout();
    EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(seam.log.jobs, 0);
    EXPECT_TRUE(seam.log.pages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_FALSE(PrintoutOpen());
  }
}

TEST_F(Printout, TheHelpFilePrintsEveryTopicWrappedWithoutTitles) {
  LoadPlan(1, 0);
  // What the help file holds, read on its own.
  C_DATA_FILE help("help.en");
  ASSERT_EQ(help.Error(), 0);
  ASSERT_EQ(help.ChangeDirectory("~UI_HELP"), 0);
  std::vector<std::string> names;
  for (const char* name = help.FindFirst("*"); name != nullptr; name = help.FindNext()) {
    if (std::string(name) != "." && std::string(name) != "..") names.push_back(name);
  }
  ASSERT_GT(names.size(), 3u);

  const std::string text = PrintToText(kPrintHelpFile, "");
  std::size_t topics = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.empty()) ++topics;
    // A line breaks only at a blank: a longer one is one word.
    if (line.size() > 70) {
      EXPECT_EQ(line.find(' '), std::string::npos) << line;
    }
    at = end + 1;
  }
  EXPECT_GE(topics, names.size());
  EXPECT_EQ(text.substr(0, 1), "\n");
  EXPECT_TRUE(boxes.Boxes().empty());

  // A help file that cannot be opened prints nothing and says so.
  const std::string language = languageCode;
  std::snprintf(languageCode, sizeof languageCode, "xx");
  const std::string none = PrintToText(kPrintHelpFile, "");
  std::snprintf(languageCode, sizeof languageCode, "%s", language.c_str());
  EXPECT_EQ(none, "");
  EXPECT_TRUE(Shown(39)) << ::testing::PrintToString(BoxTexts());
  EXPECT_FALSE(PrintoutOpen());
}

// A printer that presses the progress window's Cancel while the first
// line is being drawn, as a user would while the report prints.
class CancellingPrinter : public RecordingPrinter {
public:
  explicit CancellingPrinter(PrintLog& log) : RecordingPrinter(log) {}
  void DrawText(int x, int y, const char* text, int length, int font) override {
    if (!pressed_) {
      pressed_ = true;
      UI_EVENT cancel(EVT_CANCEL);
      cancel.target = UI_WINDOW_OBJECT::windowManager->FrontWindow();
      UI_WINDOW_OBJECT::eventManager->Put(cancel);
    }
    RecordingPrinter::DrawText(x, y, text, length, font);
  }

private:
  bool pressed_ = false;
};

TEST_F(Printout, ACancelAlreadyQueuedPrintsNothing) {
  LoadPlan(2, 3);
  for (std::uint16_t mode : {kPrintHeaderAndChannels, kPrintFullReport, kPrintHelpFile}) {
    SCOPED_TRACE(mode);
    const std::filesystem::path path = folder / "cancelled.txt";
    std::filesystem::remove(path);
    Choose(mode, path.string());
    C_PRINTOUT_WINDOW* printout = StartPrintout(mainWindow);
    ASSERT_NE(printout, nullptr);
    // The window's arrival has queued events of its own ahead of the Cancel.
    UI_EVENT cancel(EVT_CANCEL);
    cancel.target = printout;
    app->eventManager->Put(cancel);
    Settle();
    EXPECT_FALSE(PrintoutOpen());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadText(path), "");
  }
}

TEST_F(Printout, ACancelWhileTheHelpFilePrintsStopsAfterTheTopic) {
  LoadPlan(1, 0);
  // The first topic's text, read on its own.
  C_DATA_FILE help("help.en");
  ASSERT_EQ(help.ChangeDirectory("~UI_HELP"), 0);
  std::string first;
  for (const char* name = help.FindFirst("*"); name != nullptr && first.empty(); name = help.FindNext()) {
    if (std::string(name) == "." || std::string(name) == "..") continue;
    first = name;
  }
  C_DATA_FILE_OBJECT topic(&help, first.c_str(), 0);
  std::unique_ptr<char[]> title;
  std::unique_ptr<char[]> body;
  topic.LoadNewString(title);
  topic.LoadNewString(body);
  ASSERT_NE(body, nullptr);
  std::string expected = "\n";
  for (const std::string& line : PrintOutput::PrintWrapped(body.get(), 70)) expected += line + "\n";

  PrinterSeam seam;
  UI_PRINTER::FACTORY recording =
      UI_PRINTER::SetFactory([&seam] { return std::make_unique<CancellingPrinter>(seam.log); });
  Choose(kPrintHelpFile, "");
  RunPrintout();
  UI_PRINTER::SetFactory(recording);
  EXPECT_EQ(seam.log.jobs, 1);
  EXPECT_FALSE(seam.log.jobOpen);
  EXPECT_EQ(PrintedLines(seam.log), expected);
  EXPECT_FALSE(PrintoutOpen());
}

TEST_F(Printout, AnUnknownModePrintsNothingAndCloses) {
  LoadPlan(1, 1);
  EXPECT_EQ(PrintToText(7), "");
  EXPECT_FALSE(PrintoutOpen());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Printout, TheViewsOfEachRadioTypeAreBuiltAndNeverShown) {
  for (std::int16_t type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    LoadPlan(type, 2);
    C_PRINTOUT_WINDOW printout(mainWindow, "W_PRINT_PROGRESS", kPrintHeaderAndChannels, 0, "", "");
    ASSERT_EQ(printout.failed, 0);
    for (const PRINT_VIEW_ROW& row : PrintViewTable()) {
      const bool wanted = row.make != nullptr && type >= row.firstType && type <= row.lastType;
      PRINT_VIEW* view = printout.View(row.index);
      EXPECT_EQ(view != nullptr, wanted) << row.command;
      if (view == nullptr) continue;
      EXPECT_EQ(std::string(view->Window()->StringId()), FindWindowByCommand(row.command)->windowName);
      EXPECT_EQ(app->windowManager->FrontWindow() == view->Window(), false);
    }
    // Its start event goes with it.
    app->windowManager->Subtract(&printout);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(audits.empty()) << ::testing::PrintToString(audits);
}

// The views load from the working codeplug: an edit that only the working
// codeplug holds is printed, and afterwards both codeplugs are byte for byte
// as they were and a real window of a viewed command is still its row's.
TEST_F(Printout, PrintingChangesNeitherCodeplugNorTheWindowTable) {
  for (std::int16_t type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    LoadPlan(type, 4);
    Post(kCommandEmergency);
    UIW_WINDOW* emergency = Open(kCommandEmergency);
    ASSERT_NE(emergency, nullptr);
    // Emergency transmit cycles: working 7, saved as loaded.
    C_CODEPLUG_ELEMENT& cycles = workingCodeplug.personality.emergency.Cycles;
    cycles.Set(7);
    // Channel 1 transmits on 460 MHz in the working codeplug only (5 kHz
    // steps above the 400 MHz base).
    const std::uint32_t channel = workingCodeplug.personality.ChannelPool()->RecordAddress(1);
    workingCodeplug.GetRawData()->SetByte(channel + 14, 0x2E);
    workingCodeplug.GetRawData()->SetByte(channel + 15, 0xE0);
    std::vector<UIW_WINDOW*> rows;
    for (std::uint16_t i = 0; i < windowTableRows; ++i) rows.push_back(windowTable[i].openWindow);
    const std::vector<std::uint8_t> working = WorkingBytes();
    const std::vector<std::uint8_t> saved = SavedBytes();
    ASSERT_NE(working, saved);

    const std::string text = PrintToText(kPrintFullReport);
    // The views whose sections come later load just as safely.
    {
      C_PRINTOUT_WINDOW printout(mainWindow, "W_PRINT_PROGRESS", kPrintFullReport, 0, "", "");
      for (const auto& view : printout.views) {
        if (view != nullptr) view->LoadFields();
      }
      app->windowManager->Subtract(&printout);
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(WorkingBytes(), working);
    EXPECT_EQ(SavedBytes(), saved);
    for (std::uint16_t i = 0; i < windowTableRows; ++i)
      EXPECT_EQ(windowTable[i].openWindow, rows[i]) << windowTable[i].commandCode;
    EXPECT_EQ(Open(kCommandEmergency), emergency);
    EXPECT_NE(text.find("\nCycles" + std::string(34, ' ') + "7 cycles\n"), std::string::npos);
    EXPECT_NE(text.find("\n  1     -    460.000000    450.000000 "), std::string::npos);
    ClickIn(emergency, "BTN_CANCEL");
    EXPECT_EQ(Open(kCommandEmergency), nullptr);
  }
}

// A check box of a view carries the selected bit or nothing: the value
// column reads it as ticked only when that is its whole status.
TEST_F(Printout, AViewsCheckBoxesCarryNoOtherStatusBit) {
  LoadPlan(4, 2, [](IMAGE& image) { image.Bits(171, 0xFF, 0xFF); });
  C_PRINTOUT_WINDOW printout(mainWindow, "W_PRINT_PROGRESS", kPrintFullReport, 0, "", "");
  int boxesSeen = 0;
  for (std::size_t index : {kViewRadioWide, kViewScan, kViewEmergency, kViewChannel}) {
    PRINT_VIEW* view = printout.View(index);
    ASSERT_NE(view, nullptr);
    view->LoadFields();
    std::vector<UI_WINDOW_OBJECT*> walk = {view->Window()};
    while (!walk.empty()) {
      UI_WINDOW_OBJECT* object = walk.back();
      walk.pop_back();
      for (UI_WINDOW_OBJECT* child : object->Children()) walk.push_back(child);
      auto* button = dynamic_cast<UIW_BUTTON*>(object);
      if (button == nullptr || button->Style() != kCheckStyle) continue;
      ++boxesSeen;
      EXPECT_TRUE(object->Status() == 0 || object->Status() == kStatusSelected)
          << object->StringId() << " " << object->Status();
    }
  }
  EXPECT_GT(boxesSeen, 20);
  app->windowManager->Subtract(&printout);
}

}  // namespace
}  // namespace kvt::test
