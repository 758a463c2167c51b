// The log lines, the radio information texts, the serial-number window and
// the configuration dialog.

#include <gtest/gtest.h>

#include <QTest>

#include <variant>

#include "dm/validrec.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/commands.h"
#include "mmi/road/c_log.h"
#include "mmi/road/c_prg_cp.h"
#include "mmi/road/c_rinfo.h"
#include "rif/models.h"
#include "tests/mmi/road/road_fixture.h"
#include "tests/support/recorders.h"

namespace kvt::test {
namespace {

// Checks the windows by what they leave behind. The formatting helpers are called directly with
// made-up texts and rows. The window tests then go through the fixture: post a command, find the
// window, type or click in it, and compare message boxes, working bytes and the simulated radio's
// written bytes. Answers to questions are queued before the click that raises them, because the
// box comes up while the click is handled. Pick takes the KVTW value first and the other variant's
// second, so one body serves both numberings.
constexpr MessageId kError = Pick<MessageId>(205, 204);
constexpr MessageId kWarning = Pick<MessageId>(206, 205);
constexpr MessageId kInformation = Pick<MessageId>(207, 206);

// Each case gives a severity, a message number, the arguments and the line they must make.
// Severities 1, 2 and 3 put the word and a colon in front; 0 and 9 have no word, and the line
// starts with the message itself.
TEST(LogLine, PlaceholdersTakeTheArgumentsInOrder) {
  FakeMessageTable table({{kError, "Error"},
                          {kWarning, "Warning"},
                          {kInformation, "Information"},
                          {500, "Channel %d uses %d"},
                          {501, "Ends in %"},
                          {502, "Name %s here"},
                          {503, "%d and %d and %d"},
                          {504, "No placeholder"}});
  // Arguments are used up from left to right, one for each placeholder, whatever letter follows
  // the percent sign: %s takes the integer 12 as "12", and a lone % at the end takes the 7.
  // Placeholders left without an argument become empty, so {1} in "%d and %d and %d" gives "1 and
  // and ". Surplus arguments are dropped. Message 599 is not in the table and leaves only the
  // prefix.
  struct Case {
    std::uint16_t severity;
    std::int16_t message;
    std::vector<std::variant<int, std::string>> arguments;
    std::string line;
  };
  const Case cases[] = {
      {1, 500, {3, 16}, "Error: Channel 3 uses 16"},
      {2, 501, {7}, "Warning: Ends in 7"},
      {3, 501, {}, "Information: Ends in "},
      {1, 502, {12}, "Error: Name 12 here"},
      {1, 502, {std::string("Depot")}, "Error: Name Depot here"},
      {1, 503, {1}, "Error: 1 and  and "},
      {1, 504, {1, 2}, "Error: No placeholder"},
      {0, 500, {1, 2}, "Channel 1 uses 2"},
      {9, 500, {1, 2}, "Channel 1 uses 2"},
      {1, 599, {1}, "Error: "},
  };
  for (const Case& c : cases) {
    C_VALIDATION_RECORD record(c.message, c.severity);
    for (const auto& a : c.arguments) {
      // The record has a separate call for each kind of argument. The calls must follow the order
      // of the case's list, since that order decides which placeholder gets which value.
      if (std::holds_alternative<int>(a)) {
        record.AddInteger(static_cast<std::int16_t>(std::get<int>(a)));
      } else {
        record.AddString(std::get<std::string>(a).c_str());
      }
    }
    EXPECT_EQ(C_LOG_WINDOW::FormatLine(record), c.line) << c.message;
  }
}

// The expected line has 908 characters: 7 for "Error: ", 600 of message text, a blank and 300 of
// argument. A fixed line buffer sized for ordinary messages would fail here.
TEST(LogLine, LongTextsAndArgumentsAreNotCut) {
  const std::string longText(600, 'x');
  FakeMessageTable table({{kError, "Error"}, {500, longText + " %s"}});
  C_VALIDATION_RECORD record(500, 1);
  const std::string argument(300, 'y');
  record.AddString(argument.c_str());
  EXPECT_EQ(C_LOG_WINDOW::FormatLine(record), "Error: " + longText + " " + argument);
}

TEST(RadioInformationTexts, DescriptionSpacingAndFrequencies) {
  // The five texts sit in a row from the base number, so each variant needs only its own base. The
  // description adds up to three of them: family or exact, then the option, then one of the two
  // variant texts.
  const MessageId base = Pick<MessageId>(89, 88);
  FakeMessageTable table({{base, "Family"},
                          {static_cast<MessageId>(base + 1), "Exact"},
                          {static_cast<MessageId>(base + 2), "+option"},
                          {static_cast<MessageId>(base + 3), "+variant with option"},
                          {static_cast<MessageId>(base + 4), "+variant"}});
  // The same row is changed step by step, so each expectation depends on the assignments before
  // it. With matchFirst12 set the text starts from base, otherwise from base + 1. The variant
  // takes base + 4 alone but base + 3 once the option is set too.
  MODEL_ROW row = emptyModelRow;
  row.matchFirst12 = 1;
  row.variant = 1;
  EXPECT_EQ(C_RADIO_INFO_WINDOW::Description(row), "Family+variant");
  row.option = 1;
  EXPECT_EQ(C_RADIO_INFO_WINDOW::Description(row), "Family+option+variant with option");
  row.matchFirst12 = 0;
  row.variant = 0;
  // The option is still set from the step above, so base + 2 stays while the variant's text goes.
  EXPECT_EQ(C_RADIO_INFO_WINDOW::Description(row), "Exact+option");
  row.channelSpacing = 12500;
  // The spacing is stored in hertz: 12500 reads as 12.5 kHz, while 20000 stands for both 20 and
  // 25.
  EXPECT_EQ(C_RADIO_INFO_WINDOW::Spacing(row), "12.5");
  row.channelSpacing = 20000;
  EXPECT_EQ(C_RADIO_INFO_WINDOW::Spacing(row), "20/25");
  if constexpr (kIsKvtw) {
    // The KVTW variant drops trailing zeros, and the point with them for a whole number; the other
    // keeps six decimals.
    EXPECT_EQ(C_RADIO_INFO_WINDOW::Megahertz(403'000'000u), "403");
    EXPECT_EQ(C_RADIO_INFO_WINDOW::Megahertz(433'525'000u), "433.525");
  } else {
    EXPECT_EQ(C_RADIO_INFO_WINDOW::Megahertz(403'000'000u), "403.000000");
  }
}

// The result is ten characters whatever the input: "1234" gets six blanks, and fourteen digits
// lose the last four. Without the blanks, a short number stored over a longer one would keep the
// old tail.
TEST(SerialNumberText, ShorterTextsLeaveNothingOfTheOldNumber) {
  EXPECT_EQ(C_PROGRAM_CODEPLUG_WINDOW::ImageText("1234"), "1234      ");
  EXPECT_EQ(C_PROGRAM_CODEPLUG_WINDOW::ImageText(""), "          ");
  EXPECT_EQ(C_PROGRAM_CODEPLUG_WINDOW::ImageText("12345678901234"), "1234567890");
}

using RoadWindows = RoadTest;

TEST_F(RoadWindows, RadioInformationOfAFileCodeplugDoesNotAskTheRadio) {
  if constexpr (kIsKvtw) LoadCodeplug(2);
  radio->ClearJournal();
  Post(kCommandRadioInfo);
  UIW_WINDOW* info = Open(kCommandRadioInfo);
  ASSERT_NE(info, nullptr) << ::testing::PrintToString(BoxTexts());
  EXPECT_TRUE(radio->Requests().empty());
  // The software version stays blank, as no request went out that could have fetched it.
  EXPECT_EQ(TextOf(info, "WFD_SW_VER"), "");
  if constexpr (kIsKvtw) {
    // The test image's model: 403-470 MHz, 5 - 25 W.
    EXPECT_EQ(TextOf(info, "WFD_FREQ_MIN"), "403");
    EXPECT_EQ(TextOf(info, "WFD_FREQ_MAX"), "470");
    EXPECT_EQ(TextOf(info, "WFD_RAD_POWER"), "5 - 25");
  }
  Post(EVT_CANCEL);
  EXPECT_EQ(Open(kCommandRadioInfo), nullptr);
}

TEST_F(RoadWindows, RadioInformationWithoutAPortSaysSo) {
  // Marking the codeplug as read from the radio is what makes the window need the line; a file
  // codeplug opens without asking the radio.
  mainWindow->fromRadio = 1;
  delete serialPort;
  serialPort = nullptr;
  Post(kCommandRadioInfo);
  EXPECT_EQ(Open(kCommandRadioInfo), nullptr);
  EXPECT_TRUE(Shown(Pick<MessageId>(14, 13))) << ::testing::PrintToString(BoxTexts());
}

TEST_F(RoadWindows, SerialNumberWindowShowsAndStoresTheNumber) {
  if constexpr (kIsKvtw) LoadCodeplug(2);
  workingCodeplug.radioData.model.SerialNumber.SetText("ABCDEFGHIJ");
  const std::vector<std::uint8_t> before = WorkingBytes();
  // Offset of the serial number's ten bytes in the working image, which differs between the
  // variants.
  const std::size_t at = Pick<std::size_t>(342, 381);

  // Cancel changes nothing.
  Post(kCommandProgramDefault);
  UIW_WINDOW* window = Front();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(std::string(window->StringId()), "W_PROGRAM_DEFAULT");
  if constexpr (kIsKvtw) {
    EXPECT_EQ(TextOf(window, "WFI_SERIAL_NUM"), "ABCDEFGHIJ");
  }
  // The field must differ from the stored number before Cancel, or the unchanged bytes would prove
  // nothing.
  TypeInto(window, "WFI_SERIAL_NUM", "XYZ");
  ClickIn(window, "BTN_CANCEL");
  EXPECT_NE(std::string(Front()->StringId()), "W_PROGRAM_DEFAULT");
  EXPECT_EQ(WorkingBytes(), before);

  // OK with four characters: the ten bytes hold them and blanks, then the
  // whole-image write asks its first question (answered No here).
  Post(kCommandProgramDefault);
  window = Front();
  TypeInto(window, "WFI_SERIAL_NUM", "1234");
  boxes.Clear();
  boxes.Answer(false);
  ClickIn(window, "BTN_OK");
  const std::vector<std::uint8_t> after = WorkingBytes();
  EXPECT_EQ(std::string(after.begin() + static_cast<long>(at), after.begin() + static_cast<long>(at) + 10),
            "1234      ");
  EXPECT_EQ(radio->BytesWritten(), 0u);
  // The No stops only the write. The number was stored before the question, so the codeplug now
  // counts as modified.
  EXPECT_EQ(mainWindow->modified, 1);
  if constexpr (kIsKvtw) {
    EXPECT_TRUE(Shown(21)) << ::testing::PrintToString(BoxTexts());
  }
}

TEST_F(RoadWindows, ConfigurationDialogShowsTheStoredChoicesAndPostsOnlyChanges) {
  {
    C_CONFIG_FILE config;
    config.Open();
    // Ports are stored counting from zero: 2 is COM3, and the 1 read back further down is COM2.
    // The setters return nonzero on success, Close returns zero.
    ASSERT_NE(config.SetPort(2), 0);
    ASSERT_NE(config.SetLanguage("en"), 0);
    ASSERT_EQ(config.Close(), 0);
  }
  Post(kCommandConfigure);
  UIW_WINDOW* dialog = Front();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
  UI_WINDOW_OBJECT* ports = In(dialog, "WFI_PORT_COMBO");
  ASSERT_NE(ports, nullptr);
  ASSERT_NE(ports->Current(), nullptr);
  EXPECT_EQ(std::string(ports->Current()->StringId()), "WFB_COM3");
  // Only languages whose files are all there are offered: English, with
  // no German files in the build.
  EXPECT_TRUE(LanguageFilesPresent("en"));
  EXPECT_FALSE(LanguageFilesPresent("de"));
  EXPECT_EQ(EntryTexts(dialog, "WFI_LANGUAGE_COMBO"), std::vector<std::string>{"English"});
  SaveWindowPicture(dialog, "configuration");

  // OK without a change: the dialog closes, nothing is stored.
  boxes.Clear();
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());

  // COM2 (a second simulated radio's line): the main window opens it and
  // stores it.
  sim::RadioSim second;
  ASSERT_TRUE(second.Ok());
  // The variable has to be set before the OK, because the main window opens the port while
  // handling it.
  setenv("KVT_COM2", second.SlavePath().c_str(), 1);
  Post(kCommandConfigure);
  dialog = Front();
  C_SERIAL_PORT* before = serialPort;
  ChooseEntry(dialog, "WFI_PORT_COMBO", "COM2");
  ClickIn(dialog, "BTN_OK");
  EXPECT_NE(serialPort, before);
  C_CONFIG_FILE config;
  config.Open();
  // Starts from a value that is no expected port, so a GetPort that leaves it untouched cannot
  // pass.
  std::uint16_t port = 9;
  config.GetPort(port);
  EXPECT_EQ(port, 1);
  config.Close();
  // The port is open on the second radio's line, so it goes before that radio does at the end of
  // the test.
  delete serialPort;
  serialPort = nullptr;
  unsetenv("KVT_COM2");
}

TEST_F(RoadWindows, DialogsTakeEnterAsOkAndEscapeAsCancel) {
  if constexpr (kIsKvtw) LoadCodeplug(2);
  workingCodeplug.radioData.model.SerialNumber.SetText("ABCDEFGHIJ");
  const std::vector<std::uint8_t> before = WorkingBytes();

  // Escape leaves the serial number as it was; Enter in the field is OK.
  Post(kCommandProgramDefault);
  UIW_WINDOW* dialog = Front();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(std::string(dialog->StringId()), "W_PROGRAM_DEFAULT");
  TypeInto(dialog, "WFI_SERIAL_NUM", "XYZ");
  PressIn(dialog, "WFI_SERIAL_NUM", Qt::Key_Escape);
  EXPECT_NE(Front(), dialog);
  EXPECT_EQ(WorkingBytes(), before);
  Post(kCommandProgramDefault);
  dialog = Front();
  TypeInto(dialog, "WFI_SERIAL_NUM", "1234");
  boxes.Clear();
  // The No keeps the write that follows OK from going ahead; only the stored number and the
  // question matter here.
  boxes.Answer(false);
  PressIn(dialog, "WFI_SERIAL_NUM", Qt::Key_Return);
  EXPECT_NE(WorkingBytes(), before) << "OK stored the typed number";
  EXPECT_FALSE(boxes.Boxes().empty()) << "the write that follows asks first";

  // The configuration dialog: Escape and Enter from the port list both close
  // it; nothing changed, so nothing is said.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    boxes.Clear();
    Post(kCommandConfigure);
    dialog = Front();
    ASSERT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
    PressIn(dialog, "WFI_PORT_COMBO", key);
    EXPECT_NE(Front(), dialog);
    EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
  }

  // The radio information (Escape is its Cancel) and the log (no Cancel:
  // Escape is its close box; Enter on its OK).
  Post(kCommandRadioInfo);
  ASSERT_NE(Open(kCommandRadioInfo), nullptr) << ::testing::PrintToString(BoxTexts());
  PressIn(Open(kCommandRadioInfo), nullptr, Qt::Key_Escape);
  EXPECT_EQ(Open(kCommandRadioInfo), nullptr);
  Choose("M_LOG");
  ASSERT_NE(Open(kCommandLog), nullptr);
  PressIn(Open(kCommandLog), "WFI_LOG", Qt::Key_Escape);
  EXPECT_EQ(Open(kCommandLog), nullptr);
  Choose("M_LOG");
  ASSERT_NE(Open(kCommandLog), nullptr);
  PressIn(Open(kCommandLog), "BTN_OK", Qt::Key_Return);
  EXPECT_EQ(Open(kCommandLog), nullptr);
}

TEST_F(RoadWindows, TwoQuickOksCloseTheDialogAndNothingBehindIt) {
  if constexpr (kIsKvtw) {
    LoadCodeplug(2);
  } else {
    LoadQm230Codeplug();
  }
  // An ASSERT in here leaves only the lambda, and the test goes on after it.
  auto doubleClick = [this](UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* button = In(window, id);
    ASSERT_NE(button, nullptr) << id;
    // A child window has no activation of its own, so the top-level widget around it is the one
    // activated.
    window->TopWidget()->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(window->TopWidget()->window(), 1000);
    // No pause between the clicks: both are queued before the first runs.
    QTest::mouseClick(button->Peer(), Qt::LeftButton);
    QTest::mouseClick(button->Peer(), Qt::LeftButton);
    Settle();
  };
  // A top-level dialog in front of the main window.
  Post(kCommandConfigure);
  UIW_WINDOW* dialog = Front();
  ASSERT_EQ(std::string(dialog->StringId()), "W_CONFIGURE");
  doubleClick(dialog, "BTN_OK");
  EXPECT_NE(Front(), dialog);
  EXPECT_TRUE(mainWindow->IsAttached()) << "the second close reached the main window";
  EXPECT_EQ(app->eventManager->ExitRequested(), 0);

  // A child of the main window in front of another child.
  Post(kCommandRadioInfo);
  ASSERT_NE(Open(kCommandRadioInfo), nullptr) << ::testing::PrintToString(BoxTexts());
  Choose("M_LOG");
  UIW_WINDOW* log = Open(kCommandLog);
  ASSERT_NE(log, nullptr);
  // The log is in front of the radio information, so a second close that acted on whatever is
  // current would take the window behind. That one must still be open afterwards.
  doubleClick(log, "BTN_OK");
  EXPECT_EQ(Open(kCommandLog), nullptr);
  EXPECT_NE(Open(kCommandRadioInfo), nullptr) << "the second close-child closed the radio information";
  EXPECT_TRUE(mainWindow->IsAttached());
}

TEST_F(RoadWindows, NoWholeImageGoesToTheRadioWithoutRadioDataInMemory) {
  // Nothing read or opened: the serial number is taken, the write is not.
  Post(kCommandProgramDefault);
  UIW_WINDOW* dialog = Front();
  ASSERT_EQ(std::string(dialog->StringId()), "W_PROGRAM_DEFAULT");
  TypeInto(dialog, "WFI_SERIAL_NUM", "1234");
  // Every question gets a Yes, so that nothing written means the program refused and not the user.
  for (int i = 0; i < 3; ++i) boxes.Answer(true);
  ClickIn(dialog, "BTN_OK");
  EXPECT_EQ(radio->BytesWritten(), 0u);
  // This is the notice a finished transfer shows, so it must be absent.
  EXPECT_FALSE(Shown(Pick<MessageId>(26, 25))) << ::testing::PrintToString(BoxTexts());
  if constexpr (kIsKvtw) {
    EXPECT_TRUE(Shown(880)) << ::testing::PrintToString(BoxTexts());
  }
}

TEST_F(RoadWindows, TheSerialNumberDialogShowsTheNumberAndRefusesAnEmptyOne) {
  // Both variants start from a loaded codeplug here, so the field's text is checked in both.
  if constexpr (kIsKvtw) {
    LoadCodeplug(2);
  } else {
    LoadQm230Codeplug();
  }
  workingCodeplug.radioData.model.SerialNumber.SetText("ABCDEFGHIJ");
  const std::vector<std::uint8_t> before = WorkingBytes();
  Post(kCommandProgramDefault);
  UIW_WINDOW* dialog = Front();
  ASSERT_EQ(std::string(dialog->StringId()), "W_PROGRAM_DEFAULT");
  EXPECT_EQ(TextOf(dialog, "WFI_SERIAL_NUM"), "ABCDEFGHIJ");
  // Blanks alone count as empty. The second text goes into the same dialog, which works only
  // because the first refusal left it open.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    boxes.Clear();
    TypeInto(dialog, "WFI_SERIAL_NUM", typed);
    ClickIn(dialog, "BTN_OK");
    EXPECT_TRUE(Shown(881)) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Front(), dialog) << "the dialog stays for a number";
    EXPECT_EQ(WorkingBytes(), before);
  }
  ClickIn(dialog, "BTN_CANCEL");
  EXPECT_EQ(WorkingBytes(), before);
}

}  // namespace
}  // namespace kvt::test
