// The QM230 family's printout as the print dialog starts it: the header and
// the channel list (mode 0), the full report (mode 1) for a large and a
// small codeplug, the user manual (mode 2); the marks and values of the
// channel tables; the printer, in its own font, and a PDF.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dm/scan_con.h"
#include "kit/printer.h"
#include "mmi/printing/print_dialog.h"
#include "qm230/dm/chan_tab.h"
#include "tests/mmi/printing/printout_fixture.h"
#include "tests/support/fake_printer.h"
#include "tests/support/qm230_image.h"

namespace kvt::test {
namespace {

// Prints a loaded codeplug in each print mode and compares the result, character for character,
// with texts put together from the constants below. Load sets up the codeplug, changes channels 2
// and 3 through Vary and clears the traces of loading; it must come first in a test, since the
// expected tables show those changes. PrintToText then gives the report as text, while Choose with
// RunPrintout serves the printer and the PDF. The constants are cut at section borders, so that
// the large and the small report share all but the header and the scan lists.
class Qm230Printout : public PrintoutTest {
protected:
  void Load(bool large) {
    QM230_CODEPLUG_PLAN plan;
    plan.large = large;
    LoadQm230Codeplug(plan);
    // Vary writes into the codeplug just loaded, so it cannot come earlier. The two resets come
    // last, so that a box shown or a mark set up to this point is not taken for the work of the
    // printing.
    Vary();
    boxes.Clear();
    mainWindow->modified = 0;
  }
  // n counts from 1 as the printed rows do, and the table must hold that channel, since the record
  // is dereferenced at once.
  static C_CHANNEL_RECORD_QM230& Channel(std::uint16_t n) {
    return *workingCodeplug.personality.channelTable->Record(n);
  }
  // Channel 2 receive only with TX KQ 100.0 Hz and RX DKQ 023 inverted;
  // channel 3 not selectable, with an alias, the second power level and
  // tones: what the tables print differently.
  static void Vary() {
    C_CHANNEL_RECORD_QM230& two = Channel(2);
    two.RxOnly.Set(1);
    two.TxDKQMode.Set(1);
    two.TxDKQCode.Set(1200);
    // 0x13 is 19, octal 23; with mode 3 the list prints it as 23 DKQ-. The transmit side, in mode
    // 1, prints its 1200 as 100.0 Hz, so the mode decides how a code is read.
    two.RxDKQMode.Set(3);
    two.RxDKQCode.Set(0x13);
    two.Monitor1Squelch.Set(5);
    two.RxSquelch.Set(1);
    C_CHANNEL_RECORD_QM230& three = Channel(3);
    three.InhibitChannelSelection.Set(1);
    three.SetAliasText("A C");
    // The level counts from 0: 1 picks Power level 2, which is 5, while the other two channels
    // print the 25 of Power level 1.
    three.PowerLevel.Set(1);
    three.PTTKeyupMode.Set(1);
    // Tones count from 0 through J, K, L, M, so 2 prints as L. Tone 0 in Call2Tone is therefore a
    // real tone, and only Call2Enable tells it from none; Call1, left alone here, prints a dash.
    three.PTTKeyupTone.Set(2);
    three.PTTDekeyEnable.Set(1);
    three.PTTDekeyTone.Set(3);
    three.Call2Enable.Set(1);
    three.Call2Tone.Set(0);
    three.TxTOT.Set(1);
    // Turns the AP column to N, where channels 1 and 2 print Y; the 3 below gives Fr+Cod under TA
    // and the 2 gives M2 under AR.
    three.AutoResetTxInhibit.Set(1);
    three.TxInhibitMode.Set(3);
    three.AutoResetMode.Set(2);
    // List B differs from list A, so that each prints its own fields.
    if (C_SCAN_CONFIGURATION* b = workingCodeplug.personality.scanB.get()) b->Talkback.Set(1);
    // Copied last, so that the saved codeplug holds every change made above and the two start out
    // alike.
    savedCodeplug.CopyFrom(workingCodeplug);
  }
};

// The report of the fixture's codeplug, piece by piece, as the file holds
// it. The tables print in the printer's own font, so their columns are the
// row formats' and nothing else.
const std::string kLargeHeader = R"(---------------------------------------------------------------
QM230 codeplug report
Large codeplug

Model number: QM230-B0220A00                   Serial number: 4711000123
Codeplug version: 1.2

Bench test.
---------------------------------------------------------------
)";
// Constants in one file are initialised in order of definition, so kLargeHeader must stay above
// this one. 14 is the length of "Large codeplug"; the rest of the header is the same for both
// sizes.
const std::string kSmallHeader = [] {
  std::string text = kLargeHeader;
  text.replace(text.find("Large codeplug"), 14, "Small codeplug");
  return text;
}();
// The raw string starts with a line feed, which is the empty line printed ahead of a section
// title; kLargeHeader has none because it opens the report. Values stand after 40 columns, as
// PrintLabelValue pads them.
const std::string kRadioWideAndLines = R"(
Radio-wide options
------------------
Button 1                                None
Button 2                                None
Button 3                                ---
Button 4                                ---
Button 5                                ---
Button 6                                ---
Transmit LED                            No
Time-out warning                        Off
Forced monitor                          Off
Forced monitor alert                    Off
Time-out time (s)                       0
Power level 1                           25
Power level 2                           5
Time-out rekey (s)                      0
Channel busy LED                        No
Channel spacing                         20 KHz
Monitor alert                           Off
External alarm                          Off
Auto-reset time (s)                     0
Alarm duration (s)                      0
Power-up mode                           Last channel
Hook                                    None
Handset audio                           No
Power-up alert                          Off
Invalid button alert                    Off
Valid button alert                      Off
Volume set alert                        Off
Call reminder alert                     Off
Individual call alert                   Off
Power-up channel                        1
Memory channel 1                        1
Memory 1 user-programmable              No
Memory channel 2                        1
Memory 2 user-programmable              No
Variable volume                         0
Minimum volume                          0
Microphone gain                         0
Fixed volume                            0
Side-button volume                      0

General-purpose lines
---------------------
Option board                            None
Line 1 function                         Not used
Line 1 active level                     Active low
Line 2 function                         Not used
Line 2 active level                     Active low
Line 3 function                         Not used
Line 3 active level                     Active high
Line 4 function                         Not used
Line 4 active level                     Active high
Line 5 function                         Not used
Line 5 active level                     Active high
Line 6 function                         Not used
Line 6 active level                     Active high
Receive audio                           Speaker
Power-up delay (ms)                     0
)";
const std::string kScanAlerts = R"(
Scan lists
----------
Priority channel alert                  Off
Scan start alert                        Off
)";
// List A's rows; list B's differ by its talkback.
const std::string kScanListRows = R"(Scan LED                                No
Talkback                                No
Mute override                           No
Include current channel                 No
Nuisance reset                          No
Transmit mode                           Selected channel
Designated channel                      1
Reset time (s)                          0
Sweep time (s)                          0
Priority channel                        1
Priority time (ms)                      0
Channel 1                               1
Channel 2                               1
Channel 3                               1
Channel 4                               1
Channel 5                               1
Channel 6                               1
Channel 7                               1
Channel 8                               1
Channel 9                               1
Channel 10                              1
Channel 11                              1
Channel 12                              1
Channel 13                              1
Channel 14                              1
Channel 15                              1
Channel 16                              1
)";
// The 42 characters replaced are the 40 columns of label and blanks plus No; Yes is one longer,
// which replace allows. The change is made on a copy, so list A keeps its No.
const std::string kScanLists = [] {
  std::string b = kScanListRows;
  b.replace(b.find("Talkback                                No"), 42,
            "Talkback                                Yes");
  return kScanAlerts + "\nScan list A\n-----------\n" + kScanListRows + "\nScan list B\n-----------\n" + b;
}();
// The pre-time and decode-time labels repeat without a tone letter, so only the order of the rows
// ties them to a tone: each group of four belongs to the tone named at its top.
const std::string kSingleTones = R"(
Single tones
------------
Tone hold time (ms)                     0
Tone J duration (ms)                    0
Tone J frequency (Hz)                   2485
Pre-time (ms)                           0
Minimum decode time (ms)                0
Tone K duration (ms)                    0
Tone K frequency (Hz)                   2485
Pre-time (ms)                           0
Minimum decode time (ms)                0
Tone L duration (ms)                    0
Tone L frequency (Hz)                   2485
Pre-time (ms)                           0
Minimum decode time (ms)                0
Tone M duration (ms)                    0
Tone M frequency (Hz)                   2485
Pre-time (ms)                           0
Minimum decode time (ms)                0
)";
// Kept apart from the two tables below because mode 0 prints this one alone, while the full report
// prints all three.
const std::string kChannelList = R"(
Channels
--------

Channel     Tx Freq     Tx KQ/DKQ   Pwr  Rx Freq     Rx KQ/DKQ
----------  ----------  ----------  ---  ----------  ----------
   1 (000)  450.000         None     25  450.000         None
   2 (000)    0.000     100.0 Hz     25  450.012      23 DKQ-
-  3 (A C)  450.025         None      5  450.025         None
)";
const std::string kChannelTonesAndOptions = R"(
Channel     Key Tone  DeKey Tone  Call1  Call2
----------  --------  ----------  -----  -----
   1 (000)  -  Off        -         -      -
   2 (000)  -  Off        -         -      -
-  3 (A C)  L  Mode1      M         -      J

(FM = Forced Monitor, TA = Transmit Allowed, FL = FullLockout,
 AP = In Autoreset Period, AR = Autoreset)

Chan  TOT  FM    TA     FL  AP  Rx Sq    Mon1 Sq  Mon2 Sq  AR
----  ---  --  -------  --  --  -------  -------  -------  --
   1   N   N   Always   N   Y   Carrier  Off      Off      No
   2   N   N   Always   N   Y   KQ/DKQ   KQ/DKQ   Off      No
-  3   Y   N   Fr+Cod   N   N   Carrier  Off      Off      M2
)";
// No header block comes first, unlike in the other modes, even with a codeplug loaded.
const std::string kUserManual = R"(
This program reads, edits, checks and writes the codeplug of QM230
family radios, saves codeplugs to files and prints them. It also
aligns the radio.

Connect the programming lead to the radio's accessory connector and
to a serial port of the computer, switch the radio on, and choose the
port in Configuration.

Choose Read in the Radio menu. The codeplug is read, checked and
shown. The validation log lists anything the check found.

Open the editing windows from the Edit menu. Each field shows its
range below the fields while it is selected. OK keeps the changes of
a window, Cancel drops them.

Choose Write in the Radio menu. A codeplug with errors is not
written; the log says which fields to correct.

Save keeps the codeplug in a file with a description; Open loads it
again. A 42-byte file is loaded as an internal option-board file.

The alignment windows change the radio's tuning values at once. OK
stores the new values, Cancel puts the old ones back.
)";

TEST_F(Qm230Printout, EachModeOfALargeAndASmallCodeplug) {
  struct Case {
    bool large;
    std::uint16_t mode;
    std::string text;
  };
  // The small codeplug has no scan lists: no scan view, no section.
  const std::vector<Case> cases = {
      {true, kPrintHeaderAndChannels, kLargeHeader + kChannelList},
      {false, kPrintHeaderAndChannels, kSmallHeader + kChannelList},
      {true, kPrintFullReport,
       kLargeHeader + kRadioWideAndLines + kScanLists + kSingleTones + kChannelList + kChannelTonesAndOptions},
      {false, kPrintFullReport,
       kSmallHeader + kRadioWideAndLines + kSingleTones + kChannelList + kChannelTonesAndOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.large ? "large, mode " : "small, mode ") + std::to_string(c.mode));
    Load(c.large);
    // Taken after Load and before the printout, so that a difference found below can come from
    // printing alone.
    const std::vector<std::uint8_t> working = WorkingBytes();
    const std::vector<std::uint8_t> saved = SavedBytes();
    EXPECT_EQ(PrintToText(c.mode, "Bench test."), c.text);
    EXPECT_FALSE(PrintoutOpen());
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    // Printing reads: neither codeplug changes, nothing is marked.
    EXPECT_EQ(WorkingBytes(), working);
    EXPECT_EQ(SavedBytes(), saved);
    EXPECT_EQ(mainWindow->modified, 0);
  }
}

// A channel that cannot be chosen is marked in each of the three tables.
TEST_F(Qm230Printout, AnInhibitedChannelIsMarkedInEveryTable) {
  Load(true);
  const std::string text = PrintToText(kPrintFullReport);
  // One fragment for each table, long enough to occur in that table alone. The line feed put in
  // front ties it to the start of a line, so the dash has to stand in the first column.
  for (const char* row : {"-  3 (A C)  450.025", "-  3 (A C)  L  Mode1", "-  3   Y   N   Fr+Cod"}) {
    EXPECT_NE(text.find(std::string("\n") + row), std::string::npos) << row;
  }
  // The counterpart: channel 2 can be chosen and its rows begin with blanks. Without this check a
  // printout that marks every channel would pass.
  for (const char* row : {"   2 (000)    0.000", "   2 (000)  -  Off", "   2   N   N   Always"}) {
    EXPECT_NE(text.find(std::string("\n") + row), std::string::npos) << row;
  }
}

TEST_F(Qm230Printout, TheUserManualIsPrintedTopicByTopic) {
  Load(true);
  const std::string text = PrintToText(kPrintHelpFile);
  // Each topic after an empty line, wrapped at 70 columns, without its
  // title.
  EXPECT_EQ(text, kUserManual);
  // Implied by the comparison above, but EXPECT_EQ goes on after a failure, and this then tells
  // whether a topic title got into the text.
  EXPECT_EQ(text.find("Introduction"), std::string::npos);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

// The printer gets the lines of the text file, in the printer's own font.
TEST_F(Qm230Printout, ThePrinterGetsTheFilesLinesInItsOwnFont) {
  Load(true);
  // The same comment is used for both runs, since it prints in the header and a difference would
  // break the comparison at the end. This run ends before the seam exists.
  const std::string file = PrintToText(kPrintFullReport, "For the printer.");
  PrinterSeam seam;
  Choose(kPrintFullReport, "", "For the printer.");
  RunPrintout();
  EXPECT_EQ(seam.log.jobs, 1);
  // ASSERT, because entry 0 is read next. One entry means that the font is set once for the whole
  // job and not anew on each page.
  ASSERT_EQ(seam.log.fontsSet.size(), 1u);
  EXPECT_EQ(seam.log.fontsSet[0], UI_PRINTER_FONT{});
  // With a single page the comparison below would say nothing about the lines around a page break.
  EXPECT_GT(seam.log.pages.size(), 1u);
  EXPECT_EQ(PrintedLines(seam.log), file);
}

// One report as a PDF, turned into pictures of its pages for a person to
// look at (the columns in a proportional font).
TEST_F(Qm230Printout, APdfOfTheFullReport) {
  Load(true);
  const std::filesystem::path pdf = folder / "qm230.pdf";
  Choose(kPrintFullReport, pdf.string(), "Bench test.");
  RunPrintout();
  // Stops here if the file is no PDF, so that pdftoppm is not run on something else.
  ASSERT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
#ifdef KVT_SCREENSHOT_ROOT
  const std::filesystem::path pictures = std::filesystem::path(KVT_SCREENSHOT_ROOT) / "qm230kvt";
  std::filesystem::create_directories(pictures);
  // The last path is a prefix: pdftoppm adds the page number and the extension. Single quotes keep
  // a blank in a folder name from splitting an argument.
  const std::string command = "pdftoppm -r 60 -png '" + pdf.string() + "' '" +
                              (pictures / "Qm230Printout.APdfOfTheFullReport.page").string() + "' 2>/dev/null";
  // The pictures are for a person; a machine without pdftoppm only lacks them.
  if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
#endif
}

}  // namespace
}  // namespace kvt::test
