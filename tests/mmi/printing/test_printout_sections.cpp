// The sections of the printout for a bench codeplug of each radio type, in
// each section mode, against the golden texts in golden/ byte for byte (one
// comparison a section, so that a difference names its section), and the
// cases the sections decide on their own: the 20 kHz line, the external
// alarm delay, an empty channel pool.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/mmi/printing/printout_fixture.h"

namespace kvt::test {
namespace {

// Bench values that show each binding: scan list 1 holds channels 1 and 2;
// channel 1 has an alias and KQ / DKQ squelch on new frequencies, channel 2
// the second power level, scan list 2, every numbered option, option flags
// and (types 2 to 4) a signalling system; channel 3 no scan list and TOT.
void Bench(IMAGE& image) {
  image.Set(667, {0, 1});
  const std::uint32_t c1 = image.Channel(1);
  const std::uint32_t c2 = image.Channel(2);
  const std::uint32_t c3 = image.Channel(3);
  image.ChannelFrequencies(1, 451'125'000, 456'125'000);
  image.Bits(c1 + 1, 0x08, 0x08);
  image.Set(c1 + 8, {0x12});
  image.Bits(c1 + 9, 0xF0, 0x30);
  image.Bits(c1 + 10, 0x30, 0x10);
  image.Set(c1 + 11, {0x40});
  image.Bits(c1 + 12, 0x30, 0x20);
  image.Set(c1 + 13, {0x13});
  image.Bits(c2 + 1, 0x04, 0x04);
  image.Bits(c2 + 4, 0x3F, 0x13);
  image.Set(c2 + 6, {0x1F});
  image.Set(c2 + 3, {0x52});
  image.Set(c2 + 2, {0x61});
  image.Set(c2 + 5, {0xA5});
  image.Bits(c2 + 10, 0x30, 0x20);
  image.Set(c2 + 11, {0x25});
  if (image.Xkd()) {
    image.Bits(c2 + 19, 0x3F, 2);
    image.Bits(c3 + 20, 0x3F, 3);
  }
  image.Bits(c3 + 4, 0x30, 0x20);
  image.Bits(c3 + 9, 0x02, 0x02);
  SignallingBench(image);
}

std::filesystem::path GoldenFile(std::int16_t type, std::uint16_t mode) {
  return std::filesystem::path(QT_TESTCASE_SOURCEDIR) / "mmi/printing/golden" /
         ("kvtw_type" + std::to_string(type) + "_mode" + std::to_string(mode) + ".txt");
}

// The text cut where each section's title line begins: the header first.
std::vector<std::pair<std::string, std::string>> Sections(const std::string& text) {
  static const char* const kTitles[] = {"Radio-wide options",
                                        "Scan list 1",
                                        "Scan list 2",
                                        "General-purpose lines",
                                        "Emergency",
                                        "Channels",
                                        "Channel details",
                                        "5-tone encoder sequences",
                                        "Multicall configuration 1 (M1)",
                                        "Multicall configuration 2 (M2)",
                                        "5-tone telegrams",
                                        "5-tone decoders",
                                        "5-tone auto-acknowledge",
                                        "Signalling standard table 1",
                                        "Signalling standard table 2",
                                        "Single tones",
                                        "Group and repeat tones",
                                        "XKD Radio Wide Data",
                                        "XKD Emergency Data",
                                        "Signalling Data",
                                        "Call List Data",
                                        "Status Data",
                                        "Voting data"};
  std::vector<std::pair<std::string, std::string>> sections;
  std::string name = "header";
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (const char* title : kTitles) {
      if (line == title) {
        sections.emplace_back(name, text.substr(start, at - start));
        name = title;
        start = at;
      }
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  sections.emplace_back(name, text.substr(start));
  return sections;
}

using PrintoutSections = PrintoutTest;

TEST_F(PrintoutSections, EachSectionOfEachRadioTypeAndModeIsItsGoldenText) {
  for (std::int16_t type = 1; type <= 4; ++type) {
    for (std::uint16_t mode : {kPrintHeaderAndChannels, kPrintFullReport}) {
      SCOPED_TRACE(GoldenFile(type, mode).filename().string());
      LoadPlan(type, 3, Bench);
      const std::string text = PrintToText(mode, "Bench codeplug.");
      const std::string golden = ReadText(GoldenFile(type, mode));
      ASSERT_FALSE(golden.empty());
      const auto printed = Sections(text);
      const auto expected = Sections(golden);
      ASSERT_EQ(printed.size(), expected.size());
      for (std::size_t i = 0; i < printed.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(printed[i].first, expected[i].first);
        EXPECT_EQ(printed[i].second, expected[i].second);
      }
      EXPECT_EQ(text, golden);
      EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
    }
  }
  EXPECT_TRUE(audits.empty()) << ::testing::PrintToString(audits);
}

TEST_F(PrintoutSections, LinesThatDependOnTheModelAndTheRadioType) {
  const std::string spacing = "\n20 kHz channel spacing ";
  const std::string delay = "\nAlarm delay ";
  struct Case {
    std::int16_t type;
    std::uint16_t model;
    bool spacingLine, delayLine;
  };
  // 0x0705 is a 12.5 kHz model; 0x7FFF no model the table knows.
  const std::vector<Case> cases = {
      {1, 0x0701, true, false}, {2, 0x0701, true, true}, {2, 0x0705, false, true}, {4, 0x7FFF, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.model));
    LoadPlan(c.type, 1, [&c](IMAGE& image) { image.Word(340, c.model); });
    const std::string text = PrintToText(kPrintFullReport);
    EXPECT_EQ(text.find(spacing) != std::string::npos, c.spacingLine);
    EXPECT_EQ(text.find(delay) != std::string::npos, c.delayLine);
  }
}

TEST_F(PrintoutSections, AnEmptyChannelPoolPrintsEveryHeadingAndNoRow) {
  LoadPlan(2, 0);
  const std::string text = PrintToText(kPrintFullReport);
  for (const char* heading : {"Chn    Ali ", "Chn  Tx tone", "Chn     Tx admit", "Chn   Rx squelch", "Chn   KO ",
                              "Chn   Standard", "Chn     N5"}) {
    EXPECT_NE(text.find(std::string("\n") + heading), std::string::npos) << heading;
  }
  const std::size_t channels = text.find("\nChannels\n");
  const std::string channelSections = text.substr(channels, text.find("\nXKD Radio Wide Data\n") - channels);
  EXPECT_EQ(channelSections.find("\n  1 "), std::string::npos);
}

// The full report as a PDF beside the gallery's pictures, for a person to
// render (pdftoppm) and read: the same lines as the text file, on pages.
TEST_F(PrintoutSections, TheFullReportAsAPdfFileForTheGallery) {
  LoadPlan(4, 40, Bench);
  const std::filesystem::path path =
      std::filesystem::path(KVT_SCREENSHOT_ROOT) / "kvtw" / "PrintoutSections.full_report.pdf";
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::remove(path);
  Choose(kPrintFullReport, path.string(), "Bench codeplug, forty channels.");
  RunPrintout();
  const std::string pdf = ReadText(path);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_GT(pages, 3u);
  EXPECT_TRUE(boxes.Boxes().empty()) << ::testing::PrintToString(BoxTexts());
}

}  // namespace
}  // namespace kvt::test
