// C_PRINTOUT_WINDOW: the printout's progress window and print driver.
#pragma once
// The main window makes it when the print dialog asks for a printout. Once
// on the screen it prints the chosen sections of the working codeplug to the
// printer, a PDF file (a name ending ".pdf") or a plain text file, then
// closes itself, whether printing succeeded, failed or was cancelled.
//
// Ownership: the window manager owns the window once it is on the screen;
// a window that failed to load is deleted by its creator. The printer, the
// output file and the wrapped comment live only while Print runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mmi/fields/c_window.h"
#include "mmi/printing/print_output.h"

namespace kvt {

class C_MAIN_WINDOW;

class C_PRINTOUT_WINDOW : public C_WINDOW, public PrintOutput {
public:
  C_PRINTOUT_WINDOW(UI_WINDOW_OBJECT* parent, const char* name, std::uint16_t sectionMode, std::uint16_t toFile,
                    const char* fileName, const char* comment);
  ~C_PRINTOUT_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  // Opens the destination, prints the sections of the mode, closes it.
  void Print();
  // The report header: title, model, serial number, version, the comment.
  void PrintHeader();

  // True for a file name the PDF writer takes ("report.pdf", any case).
  static bool IsPdfName(const std::string& fileName);

  std::int16_t failed = 0;
  std::uint16_t sectionMode = 0;
  std::uint16_t toFile = 0;
  std::string fileName;
  std::string comment;
  std::vector<std::string> wrappedComment;

private:
  bool OpenDestination();
  void CloseDestination();

  std::unique_ptr<UI_PRINTER> printer_;
};

// Makes the printout of the main window's print settings and puts it on the
// screen; null when it could not be made (it has said why).
C_PRINTOUT_WINDOW* StartPrintout(C_MAIN_WINDOW* owner);

}  // namespace kvt
