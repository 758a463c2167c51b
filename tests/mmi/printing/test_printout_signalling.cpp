// The 5-tone, XKD and voting sections of the full printout: their order by
// radio type, the golden text of empty XKD pools, and the columns these
// sections build on their own from the record bits: the decoder numbers and masks,
// the column cuts, the signalling identities and call type, the call ID,
// the status alias and message format, the section rules, and the numbers
// of a call list longer than 99 entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/mmi/printing/printout_fixture.h"

namespace kvt::test {
namespace {

std::filesystem::path GoldenFile(const std::string& name) {
  return std::filesystem::path(QT_TESTCASE_SOURCEDIR) / "mmi/printing/golden" / name;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Row n (1-based) of the table under the first heading line that equals
// heading: the heading, its underline, then the rows.
std::string RowUnder(const std::string& text, const std::string& heading, std::size_t n) {
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == heading) return i + 1 + n < lines.size() ? lines[i + 1 + n] : std::string();
  }
  return {};
}

// The text from the first line that equals from up to the line that equals
// to (or the end).
std::string Cut(const std::string& text, const std::string& from, const std::string& to = {}) {
  const std::size_t start = text.find("\n" + from + "\n");
  if (start == std::string::npos) return {};
  const std::size_t end = to.empty() ? std::string::npos : text.find("\n" + to + "\n", start + 1);
  return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

class PrintoutSignalling : public PrintoutTest {
protected:
  std::string FullReport(const IMAGE_PLAN& plan, const std::function<void(IMAGE&)>& edit = SignallingBench) {
    LoadPlan(plan, edit);
    return PrintToText(kPrintFullReport, "Bench codeplug.");
  }
  std::string FullReport(std::int16_t type, const std::function<void(IMAGE&)>& edit = SignallingBench) {
    IMAGE_PLAN plan;
    plan.radioType = type;
    return FullReport(plan, edit);
  }
  static std::string Heading(MessageId id) { return C_PRINTOUT_WINDOW::Message(id); }
  // The first character of a check box's column text, as a %1.1s column cuts it.
  static std::string Box(bool ticked) { return C_PRINTOUT_WINDOW::Message(ticked ? 292 : 291).substr(0, 1); }
};

// The full report of each radio type is test_printout_sections' golden text.
TEST_F(PrintoutSignalling, EmptyXkdPoolsPrintTheirSentenceInTheGoldenText) {
  IMAGE_PLAN plan;
  plan.radioType = 2;
  plan.signallingSystems = 0;
  plan.callListEntries = 0;
  const std::string text = FullReport(plan, {});
  const std::string golden = ReadText(GoldenFile("kvtw_type2_empty_pools_mode1.txt"));
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(text, golden);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

TEST_F(PrintoutSignalling, TheSectionsOfEachRadioTypeFollowEachOtherInPrintOrder) {
  const std::vector<std::string> fiveTone = {"5-tone encoder sequences",
                                             "Multicall configuration 1 (M1)",
                                             "Multicall configuration 2 (M2)",
                                             "5-tone telegrams",
                                             "5-tone decoders",
                                             "5-tone auto-acknowledge",
                                             "Signalling standard table 1",
                                             "Signalling standard table 2",
                                             "Single tones",
                                             "Group and repeat tones",
                                             "Channels"};
  const std::vector<std::string> xkd = {"XKD Radio Wide Data", "XKD Emergency Data", "Signalling Data",
                                        "Call List Data",      "Status Data",        "Voting data"};
  struct Case {
    std::int16_t type;
    std::size_t xkdSections;
  };
  for (const Case c : {Case{1, 0}, Case{2, 4}, Case{3, 5}, Case{4, 6}}) {
    SCOPED_TRACE(c.type);
    const std::string text = FullReport(c.type);
    std::vector<std::string> expected = fiveTone;
    expected.insert(expected.end(), xkd.begin(), xkd.begin() + static_cast<std::ptrdiff_t>(c.xkdSections));
    std::vector<std::string> found;
    std::vector<std::string> titles = fiveTone;
    titles.insert(titles.end(), xkd.begin(), xkd.end());
    for (const std::string& line : Lines(text)) {
      for (const std::string& title : titles)
        if (line == title) found.push_back(line);
    }
    EXPECT_EQ(found, expected);
  }
}

TEST_F(PrintoutSignalling, EachXkdTitleHasARuleOfItsOwnLength) {
  const std::vector<std::pair<std::string, std::size_t>> titles = {
      {"XKD Radio Wide Data", 19}, {"XKD Emergency Data", 18}, {"Signalling Data", 15},
      {"Call List Data", 14},      {"Status Data", 11},        {"Voting data", 11}};
  const std::vector<std::string> lines = Lines(FullReport(4));
  for (const auto& [title, length] : titles) {
    SCOPED_TRACE(title);
    const auto at = std::find(lines.begin(), lines.end(), title);
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), std::string(length, '-'));
  }
}

// Decoder record bytes and the columns they print: the masks (bit 7 is
// another field's), the numbered options (enable bit 4, value bits 0-3).
TEST_F(PrintoutSignalling, DecoderMasksAndNumberedOptionsFollowTheRecordBits) {
  struct Case {
    std::uint8_t byte5, byte7, byte8, byte10;
    const char *maskA, *maskB, *numberA, *numberB;
  };
  const std::vector<Case> cases = {
      {0x00, 0x00, 0x00, 0x00, "-------", "-------", "-", "-"},
      {0x10, 0x10, 0x7F, 0x7F, "XXXXXXX", "XXXXXXX", "1", "1"},
      {0x0F, 0x07, 0x80, 0x80, "-------", "-------", "-", "-"},
      {0x17, 0x15, 0x05, 0x41, "X-X----", "X-----X", "8", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maskA + std::string("/") + c.numberA);
    const std::string text = FullReport(2, [&c](IMAGE& image) {
      for (std::uint32_t d = 0; d < 8; ++d) {
        const std::uint32_t at = kDecoders + 12 * d;
        image.Set(at + 5, {c.byte5});
        image.Set(at + 7, {c.byte7});
        image.Set(at + 8, {c.byte8});
        image.Set(at + 10, {c.byte10});
      }
    });
    for (std::size_t d = 1; d <= 8; ++d) {
      const std::string masks = RowUnder(text, Heading(320), d);
      ASSERT_GE(masks.size(), 37u);
      EXPECT_EQ(masks.substr(19, 7), c.maskA) << masks;
      EXPECT_EQ(masks.substr(30, 7), c.maskB) << masks;
      const std::string numbers = RowUnder(text, Heading(326), d);
      ASSERT_EQ(numbers.size(), 61u);
      EXPECT_EQ(numbers.substr(52, 1), c.numberA) << numbers;
      EXPECT_EQ(numbers.substr(60, 1), c.numberB) << numbers;
    }
  }
}

TEST_F(PrintoutSignalling, DecoderColumnsAreCutToTheirWidths) {
  const std::string text = FullReport(1);
  // Decoder 1: five digits, the function "Auto reset start" of 16
  // characters, the LED ticked; decoder 2: three digits, emergency exit
  // ticked.
  EXPECT_EQ(RowUnder(text, Heading(320), 1).substr(8, 7), "12345  ");
  EXPECT_EQ(RowUnder(text, Heading(320), 1).substr(49), "Auto reset st");
  EXPECT_EQ(RowUnder(text, Heading(320), 2).substr(8, 7), "987    ");
  const std::string exits = RowUnder(text, Heading(326), 1);
  EXPECT_EQ(exits.substr(8, 13), "None         ");
  EXPECT_EQ(exits.substr(27, 1), Box(false));
  EXPECT_EQ(RowUnder(text, Heading(326), 2).substr(27, 1), Box(true));
  EXPECT_EQ(RowUnder(text, Heading(336), 1).substr(10, 1), Box(true));
  EXPECT_EQ(RowUnder(text, Heading(336), 2).substr(10, 1), Box(false));
}

TEST_F(PrintoutSignalling, SignallingIdentitiesOfZeroAndTheCallTypeByRadioType) {
  const std::string heading = "SIG  PID   VID  CON  APT   CALL TYPE         CRM  DeD";
  struct Case {
    std::int16_t type;
    const char* callType;
  };
  for (const Case c : {Case{2, "Type 0          "}, Case{3, " N/A            "}, Case{4, " N/A            "}}) {
    SCOPED_TRACE(c.type);
    const std::string text = FullReport(c.type);
    const std::string first = RowUnder(text, heading, 1);
    const std::string second = RowUnder(text, heading, 2);
    ASSERT_GE(second.size(), 43u);
    EXPECT_EQ(first.substr(0, 14), "  1  1111  000");
    EXPECT_EQ(second.substr(0, 14), "  2   -     - ");
    EXPECT_EQ(first.substr(27, 16), c.callType);
    EXPECT_EQ(second.substr(27, 16), c.callType);
  }
}

TEST_F(PrintoutSignalling, TheCallIdPrintsAsFourHexDigits) {
  const std::string heading = " CL    ALIAS    REV   SIG   ACK   CALL SERVICE      ID";
  const std::string row = RowUnder(FullReport(3), heading, 1);
  ASSERT_GE(row.size(), 4u);
  EXPECT_EQ(row.substr(row.size() - 4), "0A1F");
}

// More entries than the number column was laid out for: rows 100 and on
// push their row one column to the right, as they always have.
TEST_F(PrintoutSignalling, ACallListOfMoreThan99EntriesIsItsGoldenText) {
  IMAGE_PLAN plan;
  plan.radioType = 2;
  plan.channels = 1;
  plan.signallingSystems = 1;
  plan.callListEntries = 101;
  const std::string text = FullReport(plan, {});
  const std::string golden = ReadText(GoldenFile("kvtw_call_list_101.txt"));
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Cut(text, "Call List Data"), golden);
}

TEST_F(PrintoutSignalling, StatusRowsShowTheAliasColumnAndThePaddedMessageFormat) {
  const std::string heading = "Status ENA ALIAS  DAL  STATUS FORMAT   MSGID";
  const std::string text = FullReport(3);
  // Status 1: alias G_A, message format 7; status 2: alias 123, 255;
  // status 3: the bench codeplug's alias 000 and format 1.
  struct Case {
    std::size_t status;
    const char *dal, *format;
  };
  for (const Case c : {Case{1, "_    ", "007"}, Case{2, "2    ", "255"}, Case{3, "0    ", "001"}}) {
    SCOPED_TRACE(c.status);
    const std::string row = RowUnder(text, heading, c.status);
    EXPECT_NE(row.find("  " + std::string(c.dal) + "   "), std::string::npos) << row;
    EXPECT_TRUE(row.ends_with(std::string("   ") + c.format + " ")) << row;
  }
}

TEST(PrintoutStatusColumns, TheAliasColumnTakesOnlyTheCharactersTheTextHas) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "     "},        {"G_A", "_    "},       {"ABCDE", "B E  "},
      {"0123456", "1 4  "}, {"[G][_][A]", "G _ A"}, {"ABCDEFGHIJ", "B E H"},
  };
  for (const auto& [alias, column] : cases) EXPECT_EQ(StatusAliasColumn(alias), column) << alias;
}

TEST(PrintoutStatusColumns, TheMessageFormatIsPaddedWithZerosToThreeCharacters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "000"}, {"7", "007"}, {"42", "042"}, {"255", "255"}, {"1234", "1234"}, {"---", "---"}};
  for (const auto& [text, column] : cases) EXPECT_EQ(StatusFormatColumn(text), column) << text;
}

}  // namespace
}  // namespace kvt::test
