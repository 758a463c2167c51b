// The printout's line output on both destinations (text file and recording
// printer with page breaks) and the text builders: label-value lines, rules,
// wrapping, masks, optional numbers and the value text of each field class.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/codes.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/spin.h"
#include "kit/text.h"
#include "kit/window.h"
#include "mmi/printing/print_output.h"
#include "platform/variant.h"
#include "tests/mmi/fields/field_fixture.h"
#include "tests/support/fake_printer.h"
#include "tests/support/kit_fixture.h"
#include "tests/support/recorders.h"

namespace kvt {
namespace {

// The output with a destination of the test's choosing.
class TestOutput : public PrintOutput {
public:
  void ToFile(std::FILE* file) { outFile = file; }
  void ToPrinter(UI_PRINTER* p) { printer = p; }
};

// Runs write against a temporary file and gives back what it holds.
template <typename WRITE>
std::string FileText(WRITE write) {
  // tmpfile opens in binary for writing and reading, so a line feed comes back as one character;
  // the file vanishes on close.
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  TestOutput out;
  out.ToFile(file);
  write(out);
  // C requires a flush or a repositioning between writing and reading one stream; without the
  // rewind the loop would start at the end and return nothing.
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(PrintOutput, LabelValueLinesInAFile) {
  const std::string longValue(300, 'v');
  struct Case {
    std::string label, value, expected;
  };
  // The value starts after 40 columns: a label of 3 characters gets 37 blanks, one of 39 a single
  // blank, and from 40 on the value follows directly with nothing cut.
  const std::vector<Case> cases = {
      {"abc", "1", "abc" + std::string(37, ' ') + "1\n"},
      {std::string(39, 'L'), "x", std::string(39, 'L') + " x\n"},
      {std::string(40, 'L'), "x", std::string(40, 'L') + "x\n"},
      {std::string(45, 'L'), "x", std::string(45, 'L') + "x\n"},
      {"", "", std::string(40, ' ') + "\n"},
      // Label and value together beyond 255 characters stay whole.
      {std::string(200, 'L'), longValue, std::string(200, 'L') + longValue + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.substr(0, 10) + "|" + c.value.substr(0, 10));
    EXPECT_EQ(FileText([&](PrintOutput& out) { out.PrintLabelValue(c.label, c.value); }), c.expected);
  }
}

TEST(PrintOutput, RulesAndLinesInAFile) {
  // The width is held between 0 and 255: 300 prints 255 dashes, while 0 and -3 leave just the line
  // end.
  const std::vector<std::pair<int, std::string>> rules = {{300, std::string(255, '-') + "\n"},
                                                          {255, std::string(255, '-') + "\n"},
                                                          {5, "-----\n"},
                                                          {0, "\n"},
                                                          {-3, "\n"}};
  for (const auto& rule : rules) {
    const int n = rule.first;
    SCOPED_TRACE(n);
    EXPECT_EQ(FileText([n](PrintOutput& out) { out.PrintRule(n); }), rule.second);
  }
  EXPECT_EQ(FileText([](PrintOutput& out) {
              out.PrintLine("Title");
              out.NewLine();
              out.PrintLine(std::string(300, 'a'));
            }),
            "Title\n\n" + std::string(300, 'a') + "\n");
}

TEST(PrintOutput, WrappingBreaksOnlyAtBlanks) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // A word longer than the width stays whole, 16 letters at width 5 making one line. Two feeds
  // keep the empty line between them, and a text that is empty or ends with a feed still yields a
  // last, empty line.
  const std::vector<Case> cases = {
      {"abc def ghi", 5, {"abc", "def", "ghi"}},
      {"abcdefghijklmnop", 5, {"abcdefghijklmnop"}},
      {"one two\r\nthree", 70, {"one two", "three"}},
      {"a\n\nb", 70, {"a", "", "b"}},
      {"ends with a feed\n", 70, {"ends with a feed", ""}},
      {"", 70, {""}},
      // A blank counts to the line it ends; after a break the next line
      // counts what followed the blank.
      {"aa bb cc dd", 5, {"aa", "bb", "cc dd"}},
      {"word averyverylongword x", 6, {"word", "averyverylongword", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PrintOutput::PrintWrapped(c.text, c.width), c.lines);
  }
}

TEST(PrintOutput, MaskAndOptionalNumberTexts) {
  // Bit 0 is the leftmost of seven places: 5 has bits 0 and 2 and gives X-X----. Higher bits are
  // ignored, so 0xFF80 prints no X.
  const std::vector<std::pair<std::int32_t, std::string>> masks = {
      {5, "X-X----"}, {0, "-------"}, {0x7F, "XXXXXXX"}, {0xFF80, "-------"}, {0x41, "X-----X"}};
  for (const auto& [value, text] : masks) EXPECT_EQ(MaskToText(value), text) << value;

  struct Case {
    std::int32_t enable, value;
    std::string text;
  };
  // A value counts from 0 and prints one higher, 15 as 16; enable 0 puts a dash in its place.
  // Enable 0x100 has a zero low byte and still counts as on, so it must not be narrowed before the
  // check.
  for (const Case& c : std::vector<Case>{{0, 7, "-"}, {1, 0, "1"}, {1, 15, "16"}, {0x100, 3, "4"}}) {
    test::TestElement enable(c.enable, 0, 0xFFFF);
    test::TestElement value(c.value, 0, 0xFFFF);
    EXPECT_EQ(PrintOutput::OptionalNumberText(&enable, &value), c.text) << c.enable << "/" << c.value;
  }
}

TEST(PrintOutput, PrinterLinesBreakPagesAtThePageLength) {
  // Stands before Create, because the printer made there must be the one that records into
  // seam.log.
  test::PrinterSeam seam;
  seam.log.lineHeight = 12;  // 66 lines fill the 792 units of a page
  auto printer = UI_PRINTER::Create();
  ASSERT_EQ(printer->BeginJob(0, nullptr), 1);
  printer->BeginPage();
  TestOutput out;
  out.ToPrinter(printer.get());
  for (int i = 0; i < 65; ++i) out.PrintLine("line " + std::to_string(i));
  ASSERT_EQ(seam.log.pages.size(), 1u);
  out.PrintLabelValue("label", "value");  // the 66th line fills the page
  ASSERT_EQ(seam.log.pages.size(), 2u);
  EXPECT_EQ(out.LineY(), 0);
  out.NewLine();
  out.PrintRule(3);
  printer->EndPage();
  printer->EndJob();

  const auto& first = seam.log.pages[0];
  // 65 lines give one entry each and the label-value line two: the label unpadded at x 0 and the
  // value at its own x of 320.
  ASSERT_EQ(first.size(), 67u);
  EXPECT_EQ(first[0], (test::PrintedText{0, 0, "line 0", 1}));
  EXPECT_EQ(first[64], (test::PrintedText{0, 768, "line 64", 1}));
  EXPECT_EQ(first[65], (test::PrintedText{0, 780, "label", 1}));
  EXPECT_EQ(first[66], (test::PrintedText{320, 780, "value", 1}));
  EXPECT_EQ(seam.log.pages[1], (std::vector<test::PrintedText>{{0, 12, "---", 1}}));
}

class PrintFieldTexts : public test::KitFixture {
protected:
  void SetUp() override {
    KitFixture::SetUp();
    view = new UIW_WINDOW(0, 0, 60, 12);
    auto add = [&](UI_WINDOW_OBJECT* field, const char* id) {
      field->SetStringId(id);
      view->Add(field);
      return field;
    };
    box = static_cast<UIW_BUTTON*>(add(new UIW_BUTTON(0, 0, 16, "Beep", 0, 0, nullptr, kButtonCheck), "WFI_BOX"));
    combo = static_cast<UIW_COMBO_BOX*>(add(new UIW_COMBO_BOX(0, 1, 16), "WFI_COMBO"));
    emptyCombo = add(new UIW_COMBO_BOX(0, 2, 16), "WFI_EMPTY_COMBO");
    for (const char* text : {"Low", "High"}) {
      auto* item = new UIW_BUTTON(0, 0, 10, text);
      item->SetStringId(text);
      combo->Add(item);
    }
    combo->Add(combo->Get("High"));
    add(new UIW_INTEGER(0, 3, 10, -42), "WFI_NUMBER");
    add(new UIW_SPIN_CONTROL(0, 4, 10, new UIW_INTEGER(0, 0, 8, 17), 1), "WFI_SPIN");
    add(new UIW_STRING(0, 5, 20, "plain", 20), "WFI_STRING");
    add(new UIW_PROMPT(0, 6, "Power level"), "TXT_POWER");
  }
  void TearDown() override {
    // The view goes while the kit is still up, the reverse of SetUp; box, combo and emptyCombo
    // point to its fields and are not to be used afterwards.
    delete view;
    KitFixture::TearDown();
  }

  // The numbers of Yes and No depend on which program is built, 228 and 229 or 290 and 289, while
  // On and Off share theirs; the expected words are therefore the same in both builds.
  test::FakeMessageTable messages{
      {{kIsQm230 ? 228 : 290, "Yes"}, {kIsQm230 ? 229 : 289, "No"}, {292, "On"}, {291, "Off"}}};
  UIW_WINDOW* view = nullptr;
  UIW_BUTTON* box = nullptr;
  UIW_COMBO_BOX* combo = nullptr;
  UI_WINDOW_OBJECT* emptyCombo = nullptr;
};

TEST_F(PrintFieldTexts, ValueTextByClass) {
  struct Case {
    const char* field;
    std::string text, textEx;
  };
  // A string field, an empty combo box and an id the view lacks all print three dashes. The box
  // differs by call: FieldText words it Yes or No, FieldTextEx On or Off.
  const std::vector<Case> cases = {
      {"WFI_COMBO", "High", "High"}, {"WFI_EMPTY_COMBO", "---", "---"}, {"WFI_NUMBER", "-42", "-42"},
      {"WFI_SPIN", "17", "17"},      {"WFI_STRING", "---", "---"},      {"WFI_MISSING", "---", "---"},
      {"WFI_BOX", "No", "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(FileText([&](PrintOutput& out) { out.FieldText(view, c.field, "Label"); }),
              "Label" + std::string(35, ' ') + c.text + "\n");
    EXPECT_EQ(PrintOutput::FieldTextEx(view, c.field, true), c.textEx);
  }
}

TEST_F(PrintFieldTexts, LabelsOfCheckBoxesSpinsAndMissingPrompts) {
  box->SetStatus(kStatusSelected);
  // A ticked box carries no other bit of its own; the kit's mark of the
  // view's current field is the one it may carry beside it.
  EXPECT_EQ(box->Status() & ~kStatusCurrent, kStatusSelected);
  ASSERT_EQ(view->Current(), box);
  EXPECT_EQ(FileText([&](PrintOutput& out) { out.FieldText(view, "WFI_BOX", nullptr); }),
            "Beep" + std::string(36, ' ') + "Yes\n");
  EXPECT_EQ(PrintOutput::FieldTextEx(view, "WFI_BOX", false), "On");
  EXPECT_EQ(FileText([&](PrintOutput& out) {
              out.FieldText(view, "WFI_SPIN", nullptr);
              out.FieldText(view, "WFI_NUMBER", nullptr);
              out.FieldText(view, "WFI_MISSING", nullptr);
            }),
            "???" + std::string(37, ' ') + "-42\n???" + std::string(37, ' ') + "---\n");
}

TEST_F(PrintFieldTexts, ACheckBoxWithAnyOtherStatusBitPrintsAsNotTicked) {
  box->SetStatus(kStatusSelected | 0x0004);
  // The selected bit is still set, so the No below comes from the extra bit 0x0004 alone: a box
  // counts as ticked only if its status, the current mark aside, equals kStatusSelected.
  ASSERT_NE(box->Status() & kStatusSelected, 0);
  EXPECT_EQ(FileText([&](PrintOutput& out) { out.FieldText(view, "WFI_BOX", "Beep"); }),
            "Beep" + std::string(36, ' ') + "No\n");
}

}  // namespace
}  // namespace kvt
