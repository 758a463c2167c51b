// PrintOutput, PrintWrapped, MaskToText, TableRow: the line output of a printout and the text builders for print views.
#pragma once
// A printout writes line by line, either to a plain text file ("%s\n" a line,
// no page breaks) or to the kit's printer, where every line starts at x = 0
// and a new page begins once the next line would start at or below the page
// length. The printout window derives from PrintOutput so that its sections
// print through these members.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kvt {

class C_CODEPLUG_ELEMENT;
class UI_PRINTER;
class UI_WINDOW_OBJECT;

// Labels are padded with blanks to this column; longer ones are written whole.
inline constexpr std::size_t kPrintValueColumn = 40;
// The longest rule PrintRule draws.
inline constexpr int kMaxPrintRule = 255;

class PrintOutput {
public:
  // One line of text.
  void PrintLine(const std::string& text);
  // An empty line.
  void NewLine();
  // A page break when the printer page is full (printer only).
  void NewPageIfFull();
  // A page break now: a form feed in a file, the next page on the printer.
  void NewPage();
  // A line of min(n, 255) '-' characters (none for n <= 0).
  void PrintRule(int n);
  // The label, padded to column 40, then the value.
  void PrintLabelValue(const std::string& label, const std::string& value);

  // One label and value line for the field of that name in the view. A null
  // label: a check box prints its own text, a spin control prints nothing,
  // anything else prints "???".
  void FieldText(UI_WINDOW_OBJECT* view, const char* fieldName, const char* label);
  // The value text of the field in the view ("---" when there is none);
  // prints nothing. withLiterals: a formatted string as shown, else only its
  // entered characters.
  static std::string FieldTextEx(UI_WINDOW_OBJECT* view, const char* fieldName, bool withLiterals);
  // FieldTextEx, except that a plain string field gives its text: the
  // windows keep tone digits, identities and aliases in plain strings, and
  // their text is what the window shows.
  static std::string ShownText(UI_WINDOW_OBJECT* view, const char* fieldName, bool withLiterals);
  // "-" when the enable element holds 0, else the value element's value + 1.
  static std::string OptionalNumberText(C_CODEPLUG_ELEMENT* enable, C_CODEPLUG_ELEMENT* value);
  // The same of two values read already (bits of a record).
  static std::string OptionalNumberText(std::int32_t enable, std::int32_t value);
  // The text wrapped at width columns: lines break only at a blank, which
  // goes; a line feed ends a line; carriage returns are dropped; a word
  // longer than the width stays whole.
  static std::vector<std::string> PrintWrapped(const std::string& text, int width);

  std::int16_t LineY() const { return lineY; }

protected:
  // The destination: outFile while printing to a text file, printer while
  // printing to the printer; neither is owned here.
  std::FILE* outFile = nullptr;
  UI_PRINTER* printer = nullptr;
  // Where the next printer line starts on the current page.
  std::int16_t lineY = 0;

private:
  int LineHeight() const;
};

// Seven characters for bits 0 to 6 of value, bit 0 first: 'X' set, '-' clear.
std::string MaskToText(std::int32_t value);
// The line of a table row: format with its arguments, each of them bounded
// by its column, so that a row never passes 511 characters.
std::string TableRow(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kvt
