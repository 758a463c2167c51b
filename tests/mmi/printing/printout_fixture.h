#pragma once
// PrintoutTest: the main screen with a constructed codeplug of a radio type
// loaded as a file load hands it over, and a printout run as the print
// dialog's OK starts one (the main window's print settings, then its print
// request); the file it wrote, or the lines the recording printer got.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/commands.h"
#include "mmi/printing/print_dialog.h"
#include "mmi/printing/printout_window.h"
#include "tests/dm/codeplug_images.h"
#include "tests/mmi/radiowide/radiowide_fixture.h"
#include "tests/support/fake_printer.h"

namespace kvt::test {

inline constexpr std::uint32_t kDecoders = 832;
inline constexpr std::uint32_t kStatusEntries = 610;

// Bench values that show each binding of the 5-tone and XKD windows:
// sequences with digits, pretime and EFT; a telegram of three sequences; a
// multicall digit mask; decoders with digits, masks, numbered options and a
// function; an auto-acknowledge entry; group and repeat digits; in radio
// types 2 to 4 identities of 0 and a call ID, in types 3 and 4 status
// aliases and message formats.
inline void SignallingBench(IMAGE& image) {
  image.Set(736, {0x51, 0x23, 0x45, 0x00, 2, 3});
  image.Set(742, {0x7A, 0xBC, 0xDE, 0xF0, 0, 0});
  image.Set(704, {0x31, 0x23});
  image.Set(952, {0x85});
  image.Set(kDecoders, {0xD1, 0x23, 0x45, 0x00, 1, 0x13, 0x00, 0x95, 0x8F, 0x08, 0x85, 0x42});
  image.Set(kDecoders + 12, {0x39, 0x87, 0x00, 0x00, 0, 0x05, 0x00, 0x10, 0x7F, 0x44, 0x7F, 0x00});
  image.Set(928, {3, 2, 0xB5});
  image.Set(193, {0x4A, 0xF0});
  if (image.Xkd()) {
    image.Word(image.SignallingSystem(2) + 9, 0);
    image.Word(image.SignallingSystem(2) + 11, 0);
    image.Word(image.CallListEntry(1) + 11, 0x0A1F);
  }
  if (image.Plan().radioType >= 3) {
    image.Set(kStatusEntries, {0xAB, 0xC8, 7});
    image.Set(kStatusEntries + 3, {0x12, 0x34, 255});
  }
}

class PrintoutTest : public RadioWideTest {
protected:
  // A codeplug file of that radio type, its bytes first changed by edit,
  // with no box shown yet.
  void LoadPlan(std::int16_t type, std::uint16_t channels = 3, const std::function<void(IMAGE&)>& edit = {}) {
    RadioWideTest::LoadPlan(type, edit, channels);
    boxes.Clear();
  }
  void LoadPlan(const IMAGE_PLAN& plan, const std::function<void(IMAGE&)>& edit = {}) {
    RadioWideTest::LoadPlan(plan, edit);
    boxes.Clear();
  }

  // The main window's print settings, as the dialog's OK leaves them.
  static void Choose(std::uint16_t mode, const std::string& fileName, const std::string& comment = "") {
    mainWindow->printSections = mode;
    mainWindow->printFileName.fill('\0');
    std::memcpy(mainWindow->printFileName.data(), fileName.data(),
                std::min(fileName.size(), mainWindow->printFileName.size() - 1));
    mainWindow->printComment.fill('\0');
    std::memcpy(mainWindow->printComment.data(), comment.data(),
                std::min(comment.size(), mainWindow->printComment.size() - 1));
  }

  // The print request as the dialog puts it; the printout runs and closes.
  void RunPrintout() { Post(EVT_PRINT_START); }

  // The printout to a text file in the test's folder; what the file holds.
  std::string PrintToText(std::uint16_t mode, const std::string& comment = "") {
    const std::filesystem::path path = folder / "report.txt";
    std::filesystem::remove(path);
    Choose(mode, path.string(), comment);
    RunPrintout();
    return ReadText(path);
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The printed lines of every page as a text file has them: a label and
  // its value (at x = 320) joined at column 40, an empty line for every line
  // height passed over, and every page but the last filled to its end, where
  // the page breaks once a line reaches the page length.
  static std::string PrintedLines(const PrintLog& log) {
    const int height = log.lineHeight;
    const int perPage = (UI_PRINTER::kPageLength + height - 1) / height;
    std::string text;
    for (std::size_t p = 0; p < log.pages.size(); ++p) {
      const auto& page = log.pages[p];
      int slot = 0;
      for (std::size_t i = 0; i < page.size(); ++i) {
        for (; slot * height < page[i].y; ++slot) text += "\n";
        std::string line = page[i].text;
        if (i + 1 < page.size() && page[i + 1].y == page[i].y && page[i + 1].x == 40 * UI_PRINTER::kCellWidth) {
          if (line.size() < 40) line.resize(40, ' ');
          line += page[++i].text;
        }
        text += line + "\n";
        ++slot;
      }
      if (p + 1 < log.pages.size()) {
        for (; slot < perPage; ++slot) text += "\n";
      }
    }
    return text;
  }

  bool PrintoutOpen() const {
    const UIW_WINDOW* front = Front();
    return front != nullptr && std::string(front->StringId()) == "W_PRINT_PROGRESS";
  }
};

}  // namespace kvt::test
