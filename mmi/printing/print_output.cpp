/*
 * Writes a printout line by line to a text file or to the printer, and turns window fields into
 * the text of those lines. The output methods test outFile before printer, so an open file wins,
 * and with neither set nothing is written. On the printer a line is drawn at lineY, lineY moves
 * down by the text height, and a full page is closed at once. FieldText finds a field by name,
 * chooses its value by class name and prints it, while FieldTextEx and ShownText return the value
 * for table rows. Fields must be loaded beforehand, since their current content is read.
 */
#include "mmi/printing/print_output.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dm/cp_base.h"
#include "kit/button.h"
#include "kit/codes.h"
#include "kit/number.h"
#include "kit/object.h"
#include "kit/printer.h"
#include "kit/text.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr const char* kNoValue = "---";
constexpr const char* kNoLabel = "???";

// Texts of a check box in the label-value lines and in the caller's own
// columns.
constexpr MessageId kMsgNotSelected = kIsQm230 ? 229 : 289;
// Label-value lines take message 228 or 290 for a ticked box, depending on the variant.
// FieldTextEx uses 291 and 292 in both variants, so the two sets have to be changed separately.
constexpr MessageId kMsgSelected = kIsQm230 ? 228 : 290;
constexpr MessageId kMsgColumnNotSelected = 291;
constexpr MessageId kMsgColumnSelected = 292;

// A missing table or message becomes an empty text, because a std::string must not be built from a
// null pointer.
std::string TableText(MessageId id) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(id, false) : nullptr;
  return text != nullptr ? text : "";
}

bool IsClass(const UI_WINDOW_OBJECT* field, const char* className) {
  return std::strcmp(field->ClassName(), className) == 0;
}

// A check box counts as ticked only when selected is the one status bit it
// carries, as the printout has always read it; the kit's mark of the
// window's current field is no state of the box and does not count.
bool ButtonSelected(const UI_WINDOW_OBJECT* button) {
  return (button->Status() & ~kStatusCurrent) == kStatusSelected;
}

std::string ComboText(const UI_WINDOW_OBJECT* combo) {
  const UI_WINDOW_OBJECT* item = ComboCurrentItem(combo);
  return item != nullptr ? item->Text() : kNoValue;
}

// The callers have matched the class name already; the cast covers an object that bears the name
// but is no UIW_INTEGER, which then reads ---.
std::string IntegerText(const UI_WINDOW_OBJECT* field) {
  const auto* integer = dynamic_cast<const UIW_INTEGER*>(field);
  return integer != nullptr ? std::to_string(integer->Value()) : kNoValue;
}

}  // namespace

// Uses printer without a test, so the callers have to check it first.
int PrintOutput::LineHeight() const { return printer->TextHeight("A", 1); }

void PrintOutput::PrintLine(const std::string& text) {
  if (outFile != nullptr) {
    std::fprintf(outFile, "%s\n", text.c_str());
    return;
  }
  if (printer == nullptr) return;
  printer->DrawText(0, lineY, text.c_str(), static_cast<int>(text.size()), 1);
  // Advancing before the test means that the line which fills a page also opens the next one. With
  // a height of 10 and a page length of 60, the line drawn at 50 moves lineY to 60 and starts a
  // new page.
  lineY = static_cast<std::int16_t>(lineY + LineHeight());
  NewPageIfFull();
}

void PrintOutput::NewLine() {
  if (outFile != nullptr) {
    std::fputc('\n', outFile);
    return;
  }
  if (printer == nullptr) return;
  lineY = static_cast<std::int16_t>(lineY + LineHeight());
  NewPageIfFull();
}

void PrintOutput::NewPageIfFull() {
  if (printer != nullptr && lineY >= printer->PageLength()) NewPage();
}

void PrintOutput::NewPage() {
  if (outFile != nullptr) {
    std::fputc('\f', outFile);
    return;
  }
  if (printer == nullptr) return;
  // The finished page has to be closed before the next one begins, and lineY returns to 0 so that
  // drawing restarts at the top.
  printer->EndPage();
  printer->BeginPage();
  lineY = 0;
}

void PrintOutput::PrintRule(int n) {
  // Clamping comes before the cast, as a negative n would turn into a huge length. With n at 0 or
  // below an empty line is still printed.
  PrintLine(std::string(static_cast<std::size_t>(std::clamp(n, 0, kMaxPrintRule)), '-'));
}

void PrintOutput::PrintLabelValue(const std::string& label, const std::string& value) {
  if (outFile != nullptr) {
    std::string line = label;
    // The size test keeps resize from cutting a longer label; such a label is followed by its
    // value with no blank between.
    if (line.size() < kPrintValueColumn) line.resize(kPrintValueColumn, ' ');
    line += value;
    std::fprintf(outFile, "%s\n", line.c_str());
    return;
  }
  if (printer == nullptr) return;
  printer->DrawText(0, lineY, label.c_str(), static_cast<int>(label.size()), 1);
  // Label and value share one lineY, which moves on after both are drawn. The column number
  // becomes a position through the cell width.
  printer->DrawText(static_cast<int>(kPrintValueColumn) * printer->CellWidth(), lineY, value.c_str(),
                    static_cast<int>(value.size()), 1);
  lineY = static_cast<std::int16_t>(lineY + LineHeight());
  NewPageIfFull();
}

void PrintOutput::FieldText(UI_WINDOW_OBJECT* view, const char* fieldName, const char* label) {
  // These defaults stand when the view or field is missing or the class is none of those below, so
  // the line is still printed, with --- as its value.
  std::string value = kNoValue;
  std::string labelText = label != nullptr ? label : "";
  bool haveLabel = label != nullptr;
  UI_WINDOW_OBJECT* field = view != nullptr ? FindChildObject(view, fieldName) : nullptr;
  if (field != nullptr) {
    if (IsClass(field, "UIW_SPIN_CONTROL")) {
      if (!haveLabel) return;
      value = field->Text();
    } else if (IsClass(field, "UIW_BUTTON")) {
      value = TableText(ButtonSelected(field) ? kMsgSelected : kMsgNotSelected);
      if (!haveLabel) {
        labelText = field->Text();
        haveLabel = true;
      }
    } else if (IsClass(field, "UIW_COMBO_BOX")) {
      value = ComboText(field);
    } else if (IsClass(field, "UIW_INTEGER")) {
      value = IntegerText(field);
    }
  }
  PrintLabelValue(haveLabel ? labelText : kNoLabel, value);
}

std::string PrintOutput::FieldTextEx(UI_WINDOW_OBJECT* view, const char* fieldName, bool withLiterals) {
  UI_WINDOW_OBJECT* field = view != nullptr ? FindChildObject(view, fieldName) : nullptr;
  if (field == nullptr) return kNoValue;
  if (IsClass(field, "UIW_SPIN_CONTROL") || IsClass(field, "UIW_BIGNUM") || IsClass(field, "UIW_REAL"))
    return field->Text();
  if (IsClass(field, "UIW_BUTTON"))
    return TableText(ButtonSelected(field) ? kMsgColumnSelected : kMsgColumnNotSelected);
  if (IsClass(field, "UIW_COMBO_BOX")) return ComboText(field);
  if (IsClass(field, "UIW_INTEGER")) return IntegerText(field);
  if (IsClass(field, "UIW_FORMATTED_STRING")) {
    const auto* formatted = dynamic_cast<const UIW_FORMATTED_STRING*>(field);
    if (formatted == nullptr) return kNoValue;
    return withLiterals ? formatted->Text() : formatted->Data();
  }
  return kNoValue;
}

std::string PrintOutput::ShownText(UI_WINDOW_OBJECT* view, const char* fieldName, bool withLiterals) {
  UI_WINDOW_OBJECT* field = view != nullptr ? FindChildObject(view, fieldName) : nullptr;
  // Plain strings are picked out here because FieldTextEx does not handle their class and would
  // return ---.
  if (field != nullptr && IsClass(field, "UIW_STRING")) return field->Text();
  return FieldTextEx(view, fieldName, withLiterals);
}

std::string PrintOutput::OptionalNumberText(C_CODEPLUG_ELEMENT* enable, C_CODEPLUG_ELEMENT* value) {
  std::int32_t enabled = 0;
  if (enable != nullptr) enable->Get(enabled);
  std::int32_t number = 0;
  // A null enable counts as off. An enabled entry with a null value keeps number at 0 and so
  // prints 1.
  if (enabled != 0 && value != nullptr) value->Get(number);
  return OptionalNumberText(enabled, number);
}

std::string PrintOutput::OptionalNumberText(std::int32_t enable, std::int32_t value) {
  if (enable == 0) return "-";
  // Widening first keeps the largest value from overflowing: 2147483647 gives 2147483648.
  return std::to_string(static_cast<std::int64_t>(value) + 1);
}

// A break overwrites the last blank with a NUL once the column count passes the width. At width 5
// the text "ab cd ef" passes it at the second blank, so the first blank goes and the lines are
// "ab" and "cd ef".
std::vector<std::string> PrintOutput::PrintWrapped(const std::string& text, int width) {
  // The lines are built in place, one NUL after each, as the report has
  // always wrapped them: the column count after a break at a blank is what
  // followed the blank, and a carriage return counts before it is dropped.
  std::string buffer(text.size() + 2, '\0');
  // Signed, because a carriage return at the very start takes j to -1 before the increment brings
  // it back to 0.
  std::ptrdiff_t j = 0;
  std::ptrdiff_t lastBlank = -1;
  int column = 0;
  for (char c : text) {
    buffer[static_cast<std::size_t>(j)] = c;
    ++column;
    if (column > width && lastBlank >= 0) {
      buffer[static_cast<std::size_t>(lastBlank)] = '\0';
      column = static_cast<int>(j - lastBlank);
      lastBlank = -1;
    }
    if (c == ' ') {
      lastBlank = j;
    } else if (c == '\n') {
      buffer[static_cast<std::size_t>(j)] = '\0';
      column = 0;
      // Forgetting the blank keeps a later overflow from breaking the line that has just ended.
      lastBlank = -1;
    } else if (c == '\r') {
      --j;
    }
    ++j;
  }
  buffer[static_cast<std::size_t>(j)] = '\0';
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Running up to and including j takes in the final NUL, which ends the last line. An empty text
  // therefore gives one empty line, the case PrintHeader tests for.
  for (std::size_t i = 0; i <= static_cast<std::size_t>(j); ++i) {
    if (buffer[i] == '\0') {
      lines.emplace_back(buffer, start, i - start);
      start = i + 1;
    }
  }
  return lines;
}

std::string MaskToText(std::int32_t value) {
  // Bits above 6 are ignored: 5 gives X-X----, and so does 133.
  std::string text(7, '-');
  for (int bit = 0; bit < 7; ++bit)
    if ((value & (1 << bit)) != 0) text[static_cast<std::size_t>(bit)] = 'X';
  return text;
}

std::string TableRow(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // At most 511 characters and a NUL are written and the rest is cut. Pointers passed for %s must
  // stay valid until this call returns.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

}  // namespace kvt
