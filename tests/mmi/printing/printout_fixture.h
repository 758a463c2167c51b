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

class PrintoutTest : public RadioWideTest {
protected:
  // A codeplug file of that radio type, its bytes first changed by edit,
  // with no box shown yet.
  void LoadPlan(std::int16_t type, std::uint16_t channels = 3, const std::function<void(IMAGE&)>& edit = {}) {
    RadioWideTest::LoadPlan(type, edit, channels);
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
