#pragma once
// RecordingPrinter: a UI_PRINTER that keeps every page it is given, for the
// printout tests (CI has no printer). Install it with a PrinterSeam; each
// printer the program creates then records into the seam's pages.

#include <memory>
#include <string>
#include <vector>

#include "kit/printer.h"

namespace kvt::test {

struct PrintedText {
  int x;
  int y;
  std::string text;
  int font;
  bool operator==(const PrintedText&) const = default;
};

struct PrintLog {
  bool installed = true;
  int jobResult = 1;
  int lineHeight = 12;  // TextHeight of any text
  int jobs = 0;
  bool jobOpen = false;
  std::vector<std::vector<PrintedText>> pages;
  std::vector<UI_PRINTER_FONT> fontsSet;  // logical font 1 as each job found it
};

class RecordingPrinter : public UI_PRINTER {
public:
  explicit RecordingPrinter(PrintLog& log) : log_(log) {}
  bool Installed() const override { return log_.installed; }
  int BeginJob(int, const char*) override {
    if (log_.jobResult != 1) return log_.jobResult;
    ++log_.jobs;
    log_.jobOpen = true;
    log_.fontsSet.push_back(Font(1));
    return 1;
  }
  void BeginPage() override { log_.pages.emplace_back(); }
  void EndPage() override {}
  void EndJob() override { log_.jobOpen = false; }
  void DrawText(int x, int y, const char* text, int length, int font) override {
    if (log_.pages.empty()) log_.pages.emplace_back();
    std::string t = text != nullptr ? std::string(text) : std::string();
    if (length >= 0 && static_cast<std::size_t>(length) < t.size()) t.resize(static_cast<std::size_t>(length));
    log_.pages.back().push_back({x, y, t, font});
  }
  int TextHeight(const char*, int) const override { return log_.lineHeight; }

private:
  PrintLog& log_;
};

// Puts RecordingPrinters in place of the real one while it lives.
class PrinterSeam {
public:
  PrinterSeam() {
    old_ = UI_PRINTER::SetFactory([this] { return std::make_unique<RecordingPrinter>(log); });
  }
  ~PrinterSeam() { UI_PRINTER::SetFactory(old_); }
  PrinterSeam(const PrinterSeam&) = delete;
  PrinterSeam& operator=(const PrinterSeam&) = delete;
  PrintLog log;

private:
  UI_PRINTER::FACTORY old_;
};

}  // namespace kvt::test
