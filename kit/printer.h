#pragma once
// UI_PRINTER: the kit's printer object, on the system's default printer or
// the one the user chose (QPrinter), or a PDF file (CreatePdf, or
// KVT_PRINT_PDF); a factory seam lets tests put a recording printer in its
// place.
//
// The page model is the one the printouts are written against: a logical
// page 612 units wide and 792 long (8.5 by 11 inches at 72 units an inch),
// a character cell of 8 x 23 units; the page width is scaled to the
// printer's printable width and the length to its printable height.
// Ownership: Create hands the printer to the caller, who deletes it; a job
// still running then is ended first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kvt {

// A logical font of the printer; an empty family with fixedPitch takes the
// system's fixed-pitch font, one without it the printer's default font.
struct UI_PRINTER_FONT {
  std::string family;
  int pointSize = 10;
  bool fixedPitch = false;
  bool operator==(const UI_PRINTER_FONT&) const = default;
};

class UI_PRINTER {
public:
  static constexpr int kPageWidth = 612;
  static constexpr int kPageLength = 792;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 23;
  static constexpr int kFontCount = 4;

  using FACTORY = std::function<std::unique_ptr<UI_PRINTER>()>;
  // The printer for a printout: the factory's when one is set, else the
  // Qt printer. Never null.
  static std::unique_ptr<UI_PRINTER> Create();
  // A printer that writes the pages to the PDF file of that name, with the
  // same page model; the factory's printer when one is set.
  static std::unique_ptr<UI_PRINTER> CreatePdf(const std::string& fileName);
  // Replaces the factory; returns the one it replaces (empty: Qt's).
  static FACTORY SetFactory(FACTORY factory);

  // Lets the user choose the printer that later printouts go to, in the
  // system's print dialog; true when one was chosen. With a chooser set,
  // the chooser answers instead; with only a factory set (a test), nothing
  // is shown and the answer is false.
  using CHOOSER = std::function<bool()>;
  static bool ChoosePrinter();
  static CHOOSER SetChooser(CHOOSER chooser);
  // The printer chosen last; "" for the system's default printer.
  static const std::string& ChosenPrinter();
  static void SetChosenPrinter(const std::string& name);

  virtual ~UI_PRINTER();

  // False when there is no printer to print on (no default printer).
  virtual bool Installed() const = 0;
  // Logical fonts 0 to 3; the printouts draw with font 1.
  virtual void SetFont(int index, const UI_PRINTER_FONT& font);
  const UI_PRINTER_FONT& Font(int index) const;
  bool HasFont(int index) const;

  // Starts a job: 1 on success, 0 when the printer refuses it.
  virtual int BeginJob(int mode, const char* fileName) = 0;
  virtual void BeginPage() = 0;
  virtual void EndPage() = 0;
  virtual void EndJob() = 0;
  // Draws length characters of text (-1: all) with its top-left corner at
  // (x, y) in page units, in logical font font.
  virtual void DrawText(int x, int y, const char* text, int length, int font) = 0;
  // Height of a line of text in logical font font, in page units.
  virtual int TextHeight(const char* text, int font) const = 0;

  int PageWidth() const { return kPageWidth; }
  int PageLength() const { return kPageLength; }
  int CellWidth() const { return kCellWidth; }
  int CellHeight() const { return kCellHeight; }

protected:
  UI_PRINTER();

private:
  UI_PRINTER_FONT fonts_[kFontCount];
  bool set_[kFontCount] = {};
};

}  // namespace kvt
